// Character classes of kinds 1, 2 (bidirectional) and 3, as the platform's string-type service
// reports them, from tables built once from ICU properties: 64K entries per kind for UTF-16
// code units, 256 entries per kind and code page for 8-bit text. Classifying a buffer is one
// table lookup per unit, with no allocation and no ICU call; a surrogate pair's kind 1
// (ClassifyW) is a lookup in a 64K-entry table of its plane, built once, when a pair of that
// plane is first met.
//
// How the tables are derived from Unicode properties is written down in chartypes.cpp
// (Kind1Of, Kind2Of, Kind3Of), the one place that decides it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace intl {

// The kinds.
constexpr uint32_t CT_CTYPE1 = 0x0001;
constexpr uint32_t CT_CTYPE2 = 0x0002;
constexpr uint32_t CT_CTYPE3 = 0x0004;

// Kind 1 bits.
constexpr uint16_t C1_UPPER = 0x0001;
constexpr uint16_t C1_LOWER = 0x0002;
constexpr uint16_t C1_DIGIT = 0x0004;
constexpr uint16_t C1_SPACE = 0x0008;
constexpr uint16_t C1_PUNCT = 0x0010;
constexpr uint16_t C1_CNTRL = 0x0020;
constexpr uint16_t C1_BLANK = 0x0040;
constexpr uint16_t C1_XDIGIT = 0x0080;
constexpr uint16_t C1_ALPHA = 0x0100;
constexpr uint16_t C1_DEFINED = 0x0200;

// Kind 2 values (bidirectional classes).
constexpr uint16_t C2_NOTAPPLICABLE = 0;
constexpr uint16_t C2_LEFTTORIGHT = 1;
constexpr uint16_t C2_RIGHTTOLEFT = 2;
constexpr uint16_t C2_EUROPENUMBER = 3;
constexpr uint16_t C2_EUROPESEPARATOR = 4;
constexpr uint16_t C2_EUROPETERMINATOR = 5;
constexpr uint16_t C2_ARABICNUMBER = 6;
constexpr uint16_t C2_COMMONSEPARATOR = 7;
constexpr uint16_t C2_BLOCKSEPARATOR = 8;
constexpr uint16_t C2_SEGMENTSEPARATOR = 9;
constexpr uint16_t C2_WHITESPACE = 10;
constexpr uint16_t C2_OTHERNEUTRAL = 11;

// Kind 3 bits.
constexpr uint16_t C3_NONSPACING = 0x0001;
constexpr uint16_t C3_DIACRITIC = 0x0002;
constexpr uint16_t C3_VOWELMARK = 0x0004;
constexpr uint16_t C3_SYMBOL = 0x0008;
constexpr uint16_t C3_KATAKANA = 0x0010;
constexpr uint16_t C3_HIRAGANA = 0x0020;
constexpr uint16_t C3_HALFWIDTH = 0x0040;
constexpr uint16_t C3_FULLWIDTH = 0x0080;
constexpr uint16_t C3_IDEOGRAPH = 0x0100;
constexpr uint16_t C3_KASHIDA = 0x0200;
constexpr uint16_t C3_LEXICAL = 0x0400;
constexpr uint16_t C3_HIGHSURROGATE = 0x0800;
constexpr uint16_t C3_LOWSURROGATE = 0x1000;
constexpr uint16_t C3_ALPHA = 0x8000;

// Builds the UTF-16 tables now instead of on first use. Safe to call from any thread, any
// number of times.
void InitCharTypes();

// The 65,536-entry table of a kind (CT_CTYPE1, CT_CTYPE2 or CT_CTYPE3); nullptr for another
// value. Callers with their own hot loop index it by code unit.
const uint16_t* CharTypeTable(uint32_t kind);

// The class of one UTF-16 unit.
uint16_t CharTypes1(char16_t c);
uint16_t CharTypes2(char16_t c);
uint16_t CharTypes3(char16_t c);

// The 256-entry table of a kind for bytes in a code page (CP_ACP and CP_OEMCP allowed), built
// on first use of that page; nullptr for an unsupported page or kind. In a multi-byte page a
// byte that is no character by itself (a lead byte, a UTF-8 continuation) has kind 1
// C1_DEFINED | C1_ALPHA, so that it stays inside its word, and kinds 2 and 3 0.
const uint16_t* CodePageCharTypeTable(uint32_t codePage, uint32_t kind);

// Fills types[0..count) with the classes of text[0..count). The classes of UTF-16 text do not
// depend on the locale; 8-bit text is taken in the ANSI code page of the locale
// (CodePageOfLCID). False, and nothing written, for an unknown kind or page, or a null
// pointer with a non-zero count.
// In kind 1 both units of a well-formed surrogate pair get the classes of the code point they
// encode (a letter beyond U+FFFF is a letter, so its word does not split); a lone surrogate, a
// high one that ends the buffer, a low one that starts it, and a pair of an unassigned code
// point keep the unit's C1_DEFINED. Kinds 2 and 3 stay per unit (kind 3 keeps its surrogate
// bits), as do CharTypes1 to CharTypes3 and CharTypeTable.
bool ClassifyW(uint32_t lcid, uint32_t kind, const char16_t* text, size_t count, uint16_t* types);
bool ClassifyA(uint32_t lcid, uint32_t kind, const char* text, size_t count, uint16_t* types);
// The same for 8-bit text in an explicit code page.
bool ClassifyCodePageA(uint32_t codePage, uint32_t kind, const char* text, size_t count,
                       uint16_t* types);

// The columns a terminal gives code point c, from its Unicode properties (not the C library's
// wcwidth, whose answer hangs on the locale): 2 for East_Asian_Width Wide and Fullwidth; 0 for
// nonspacing and enclosing marks, format characters but the soft hyphen, the Hangul vowels and
// final consonants that join the syllable before them, and control characters; 1 for the rest.
int32_t TerminalColumns(char32_t c);

} // namespace intl
