// Small array, string and character-type utilities, and markers for unhandled cases.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_grid_records.h"
#include "foundation/Wdef_language_records.h"
#include "rtl/strings.h"

namespace Wdef {

// Up to 30 characters and a NUL.
using thirtywidechar = std::array<char16_t, 31>;

// 8-bit text (at most its first 255 bytes) copied into Global_arrchar255, NUL-terminated; the
// buffer's address.
const char* PointerConvertedForUTF16(const char* p);
// p itself for UTF-16 text; PointerConvertedForUTF16 for 8-bit text.
const void* GetPCharPtr(const void* p, bool isUnicode);

// i when arr holds i, else -1.
int32_t ExportValueFromExportArray(const std::vector<int32_t>& arr, int32_t i);
// ExportValueFromExportArray when specified, else i.
int32_t ExportColOrRowValue(int32_t i, bool specified, const std::vector<int32_t>& arr);
// The index of the first / last True; 0 when none is.
int32_t FirstChosenInArrayOfBoolean(const std::vector<bool>& a);
int32_t LastChosenInArrayOfBoolean(const std::vector<bool>& a);

// Clears the array and copies at most 10 (30) characters of s.
void StringToTenWidechar(const rtl::String& s, tenwidechar& a);
void StringToThirtyWideChar(const rtl::String& s, thirtywidechar& a);
// The text up to the NUL (all 11 units when there is none).
rtl::String TenWideCharTostring(const tenwidechar& a);

void ExchangeTwoTTypeRecs(uint32_t& a, uint32_t& b);
// Swaps headings i and j; nothing happens when either is not an index of headings.
void ExchangeTwoHeadings(int32_t i, int32_t j, TGrid_header_array& headings);

// s without any c.
rtl::String ChrClearedFromString(char16_t c, const rtl::String& s);
// s with every sub removed, again and again until none is left; s itself for an empty sub.
rtl::String SubStrClearedFromString(const rtl::String& sub, const rtl::String& s);

// Character-type words: bit 31 ends a text, bit 30 a paragraph or heading, bit 29 a sentence,
// bit 28 is an end at punctuation; the low 28 bits are the value.
using TTypeRecArray = std::vector<uint32_t>;
bool TypeRecIsTextEnd(uint32_t x);
bool TypeRecIsParaHeadEnd(uint32_t x);
bool TypeRecIsSentEnd(uint32_t x);
bool TypeRecIsPunctEnd(uint32_t x);
bool TypeRecIsUnmarked(uint32_t x);
uint32_t TypeRecWithoutTextMarker(uint32_t x);

// The index of the first division greater than x; -1 when none is.
int32_t CorrectDivision(int64_t x, const std::vector<int64_t>& divisions);

// Whether a word pair's scores pass the tests: with test_all_procedures every tested measure
// must reach its threshold; otherwise one tested measure reaching it is enough (only the first
// tested measure is tried when test_all_words is False). No tested measure passes.
bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores);

// Markers called where a case is not handled; they do nothing.
void Unfinished();
void Yikes();
void Yikes(int32_t n);
// True.
bool testing();

// Raise the platform's integer-division-by-zero error (rtl::EDivByZero) and its invalid
// memory access error (rtl::EAccessViolation), to try out error reporting.
[[noreturn]] void CauseADivisionCrash();
[[noreturn]] void CauseAPointerCrash();

} // namespace Wdef
