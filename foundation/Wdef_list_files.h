// The tests by which a tool decides whether a file on disk is a list file, of which type and
// version, from which tool, of the pre-32-bit generation, or a batch of lists in a zip.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_list_signature.h"
#include "foundation/Wdef_list_types.h"
#include "foundation/my_types_mini_tools.h"
#include "rtl/strings.h"

namespace Wdef {

// A file being tested and what the tests found.
struct TQX_MainFile_rec {
    rtl::String filename;
    bool OldModified = false;
    int32_t Number_within_Zipfile = 0; // entries of a batch zip
    TQuorvexList ListType = lt_none_in_use;
    std::array<uint8_t, 24> spare{};
};

// The list-type names of the pre-32-bit generation, by TQuorvexList ('' from 24 on).
extern const std::array<const char*, kQuorvexListCount> OldListTypeNames;

// The archive comment of a batch zip begins with this; the list type's default extension
// follows.
inline constexpr char kBatchZipCommentPrefix[] = "Qvex Batch file ";

// The list type a header names: the first list-type name equal to type_of_data; a header
// named "KeyWords Database (v. 2)32" is a keywords database; lt_none_in_use otherwise.
TQuorvexList DiskFileType(const TCheckSignature& Sig);

// The header tests need a file of at least 58 bytes (a header and a body); a missing or short
// file gives False (tt_no_tool_at_all) with ListType lt_none_in_use. A read error raises.
// The file is a list file of the tool's current version: ListType := its type (any type,
// lt_none_in_use included).
bool IsAQuorvex32BitFileForTool(TQX_MainFile_rec& rec, my_types_mini::tool_type tool);
// The same for the current tool.
bool IsAQuorvex32BitFile(TQX_MainFile_rec& rec);
// A list file of an older 32-bit version (35 up to the current one) of the current tool.
// A current file gets its ListType but answers False.
bool WasAQuorvex32BitFile(TQX_MainFile_rec& rec);
// The first tool (tt_wordlist to tt_shell) whose current version wrote the file.
my_types_mini::tool_type WhichToolsQuorvex32BitFile(TQX_MainFile_rec& rec);
// A list file of the pre-32-bit generation: its leading name (a length byte, the name from
// byte 1, or from byte 2 when byte 1 is 0) is one of OldListTypeNames. Needs 42 bytes.
bool IsAnOldQuorvexFile(TQX_MainFile_rec& rec);
// A zip archive of at least one file whose comment is kBatchZipCommentPrefix and more. When
// the rest is a list type's default extension, ListType := that type and
// Number_within_Zipfile := the entry count. A file that is not a zip answers False.
bool IsABatchZipFileForListType(TQX_MainFile_rec& rec);

// The tool of a file name's extension, or of an extension given with its dot (taken as it
// is); tt_no_tool_at_all for any other.
my_types_mini::tool_type ToolTypeFromFileExt(const rtl::String& name);

} // namespace Wdef
