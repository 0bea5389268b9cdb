// Small UTF-16 string routines (index scan, tab expansion, the fixed search-word buffer,
// character codes written in a text), and the replaceable text-extent routine of the painter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/colors.h"
#include "rtl/strings.h"

namespace gfx {
class TCanvas;
}

namespace my_Unicodenew {

// A search word of at most 80 units and its NUL (162 bytes).
using Search_word_type32 = std::array<char16_t, 81>;

// The 1-based index of the first c at or after start (a start below 1 counts as 1); 0 when
// there is none or start is beyond the end of s.
int32_t StrScanIndex(const rtl::String& s, char16_t c, int32_t start);

// Every tab replaced by tabWidth spaces (a fixed run, not a move to a tab stop); a width of 0
// or less removes the tabs.
rtl::String ExpandTabbedWideString(const rtl::String& s, int32_t tabWidth);

// A zero-filled buffer holding at most the first 80 units of s.
Search_word_type32 StringToSearch_word_type32(const rtl::String& s);
// The buffer's text up to its NUL (all 81 units at most).
rtl::String Search_word_type32ToString(const Search_word_type32& p);

// The unit 27 ($1B), into which the search-word syntax turns "#".
bool IsHashSymbol(char16_t c);
// "#" or "{".
bool IsHashOrBrace(char16_t c);

// Replaces character codes written in s by the characters: each "{CHR(n)}" (any letter case;
// n decimal, taken modulo 65536), then each "#" followed by decimal digits. Returns the last
// code replaced, -1 when none. Yields once per code looked at.
int32_t MyFormatValidNumberStr(rtl::String& s);

// Fills byteCount div 2 units at p with c.
void FillWChar(char16_t* p, uint32_t byteCount, char16_t c);

// The extent of length units of p in the canvas's font; zero when length is not positive,
// there is no canvas, or the measure fails.
void GetTextExtentW(gfx::TCanvas* dc, const char16_t* p, int32_t length, gfx::TSize& size);

// The platform's extended extent query: the size of the length units of text, how many fit in
// maxExtent (when fit is given) and each unit's extent from the start (when extents is given;
// one entry per unit). Non-zero on success.
using TGetTextExtentExPointW = int32_t (*)(gfx::TCanvas* dc, const char16_t* text, int32_t length,
                                           int32_t maxExtent, int32_t* fit,
                                           std::vector<int32_t>* extents, gfx::TSize& size);

// Set to DefaultGetTextExtentExPointW at start-up, cleared at unload; hosts may replace it.
extern TGetTextExtentExPointW MyGetTextExtentExPointW;
// Measures on the canvas in its current font.
int32_t DefaultGetTextExtentExPointW(gfx::TCanvas* dc, const char16_t* text, int32_t length,
                                     int32_t maxExtent, int32_t* fit, std::vector<int32_t>* extents,
                                     gfx::TSize& size);

void Initialize();
void Finalize();

} // namespace my_Unicodenew
