// Small shared records and the word-position spans around a search-word hit.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/set.h"
#include "rtl/strings.h"

namespace basic_types {

enum TRightOrLeft : uint8_t { at_left, at_right };

// A word position around a hit: N words to the left is 50 - N, N to the right 50 + N.
// clang-format off
enum TConcordance_span : uint8_t {
    span_L50, span_L49, span_L48, span_L47, span_L46, span_L45, span_L44, span_L43, span_L42,
    span_L41, span_L40, span_L39, span_L38, span_L37, span_L36, span_L35, span_L34, span_L33,
    span_L32, span_L31, span_L30, span_L29, span_L28, span_L27, span_L26, span_L25, span_L24,
    span_L23, span_L22, span_L21, span_L20, span_L19, span_L18, span_L17, span_L16, span_L15,
    span_L14, span_L13, span_L12, span_L11, span_L10, span_L09, span_L08, span_L07, span_L06,
    span_L05, span_L04, span_L03, span_L02, span_L01,
    span_Centre,
    span_R01, span_R02, span_R03, span_R04, span_R05, span_R06, span_R07, span_R08, span_R09,
    span_R10, span_R11, span_R12, span_R13, span_R14, span_R15, span_R16, span_R17, span_R18,
    span_R19, span_R20, span_R21, span_R22, span_R23, span_R24, span_R25, span_R26, span_R27,
    span_R28, span_R29, span_R30, span_R31, span_R32, span_R33, span_R34, span_R35, span_R36,
    span_R37, span_R38, span_R39, span_R40, span_R41, span_R42, span_R43, span_R44, span_R45,
    span_R46, span_R47, span_R48, span_R49, span_R50, span_R51
};
// clang-format on
static_assert(span_R51 == 101);
using TConcordance_span_Set = rtl::Set<TConcordance_span>;

// The leftmost and rightmost positions of a collocation or context horizon (two bytes).
struct Tdouble_colloc_span {
    TConcordance_span leftmost = span_L50;
    TConcordance_span rightmost = span_L50;
};

struct TStringAndIntegerRec {
    rtl::String s;
    int32_t i = 0;
};

struct T2StringsAndIntegerRec {
    int32_t int_ = 0; // "int" in the shared vocabulary; a keyword here
    rtl::String s1;
    rtl::String s2;
};

struct T3_Strings {
    rtl::String s0;
    rtl::String s1;
    rtl::String s2;
};

// One file found by the folder walker.
struct TMySearchRec {
    double DateTime = 0; // TDateTime of the last write
    int64_t Size = 0;
    int32_t Attr = 0;
    int16_t Number_Within_Zip = 0; // entry number inside a zip file, 0 for a plain file
    rtl::String ShortName;
};

// Differences in types and tokens between two texts.
struct TTypeAndTokenAndSinglesDifferences {
    bool show_it = false;
    int32_t type_diffs = 0;
    int32_t token_diffs = 0;
    float type_diff_pc = 0;
    float token_diff_pc = 0;
};

// Two Int32 (a timeline date's two halves in the older per-text statistics).
using T2IntArr = std::array<int32_t, 2>;

// A mean and a standard deviation (stored as two Singles, 8 bytes).
struct TMeanAndSD_Rec {
    float mean = 0;
    float sd = 0;
};

// Fixed UTF-16 file names of stored settings: a path of up to 260 units, and up to 222 units,
// each followed by a zero unit.
using maxpathwidechar = std::array<char16_t, 261>;
using twohundred22widechar = std::array<char16_t, 223>;

} // namespace basic_types
