// The default file extensions of the list types and the tools, and the maps between
// extensions, list types and tools.
#pragma once

#include "foundation/Wdef_list_types.h"
#include "foundation/basic_types.h"
#include "foundation/my_types_mini_tools.h"
#include "rtl/strings.h"

namespace Wdef {

// The list-type name of a list-file header without its trailing "32".
rtl::String ListSignature(TQuorvexList list);

// ".lst", ".kws", ".cnc" ...; '' for a type without a file of its own.
rtl::String DefaultExtFromListType(TQuorvexList list);
// The default extension without its dot.
rtl::String DotlessDefaultExtFromListType(TQuorvexList list);
// ext without its leading "." when it is longer than one character and begins with one.
rtl::String WithoutDotDefaultExt(const rtl::String& ext);
// The extension of an export format; as_default_for_list gives the list type's own.
rtl::String DefaultExtFromSaveASFormat(basic_types::TSave_as_format format, TQuorvexList list);
// The extension of a tool's main list; ".dat" for a tool without one.
rtl::String DefaultExtFromToolType(my_types_mini::tool_type tool);

// The list type of a file extension (any letter case); lt_bol7 for an unknown one.
TQuorvexList ListTypeFromFileExt(const rtl::String& ext);
// The tool that makes the list type; the current tool for notes and lt_bol7, tt_shell for
// the types no tool makes.
my_types_mini::tool_type ToolTypeFromListType(TQuorvexList list);

enum Tfile_Load_data_type : uint8_t { qvex_only_data, graphic_data, text_data };
// How a list type's file is loaded: the plots are graphics; file names, plain text, notes and
// source text are text; every other type is the suite's own data.
Tfile_Load_data_type ListTypeToFileDataType(TQuorvexList list);

// Every list-file extension, each followed by ";", then ".types;.base_index_cg": for open
// dialogs and file associations.
rtl::String QXFileExtensions();

} // namespace Wdef
