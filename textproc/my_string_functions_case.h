// Case by language, title case, and the platform's character-type flags of a text buffer.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Wdef.h"
#include "rtl/strings.h"

namespace my_string_functions {

// Map the zero-terminated buffer in place with the case rules of the LCID's language (one
// character to one character), read as UTF-16 when isUnicode, else as 8-bit text in the
// LCID's ANSI code page; return the buffer. Nothing changes for a null buffer or an unknown
// LCID.
void* WinLowerCased(uint32_t LCID, void* buffer, bool isUnicode);
void* WinUpperCased(uint32_t LCID, void* buffer, bool isUnicode);
// The same upper-casing; the number of characters written, the terminating zero included,
// or 0 when nothing could be mapped (a null buffer, an unknown LCID).
int32_t Capitalise(uint32_t LCID, void* buffer, bool isUnicode);

// s lower-cased (plain per-character mapping); then the first letter of the text, and when
// firstWordOnly is false the first letter of every later word that follows a character below
// U+0021, upper-cased. A letter after punctuation ('(world)') keeps its case.
rtl::String TitleCasedString(const rtl::String& s, bool firstWordOnly);
rtl::String TitleCasedString(const rtl::String& s);

// s upper-cased or lower-cased in the user default locale, title-cased (every word), or as it
// is.
rtl::String OutputConvertedStr(Wdef::TOutput_results_case how, const rtl::String& s);
// The display name of the list type, in the given case.
rtl::String ListTypeAsStringCase(Wdef::TQuorvexList listType, Wdef::TOutput_results_case how);

// Fills types[0..length) with the platform's string-type flags (infoType CT_CTYPE1/2/3) of the
// first length characters of buffer, read as UTF-16 when isUnicode, else as 8-bit text in the
// code page of LCID. False when buffer is null with length > 0, length is negative, types is
// shorter than length, or the kind is unknown.
bool GetStringTypeExNT2000(bool isUnicode, uint32_t LCID, uint32_t infoType, const void* buffer,
                           int32_t length, std::span<uint16_t> types);

} // namespace my_string_functions
