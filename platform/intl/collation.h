// String comparison: by locale through ICU collators, and ordinal by code unit.
//
// The locale comparison is a word sort, as the platform's default: hyphens and apostrophes
// (U+002D, U+0027, U+2010, U+2011, U+2019) weigh little. Two strings are first compared with
// those characters left out; only when that finds them equal do the characters count, in the
// collator's ordinary order. So "coop" and "co-op" sort next to each other, not apart.
#pragma once

#include <cstdint>
#include <string_view>

namespace intl {

// Comparison flags.
constexpr uint32_t NORM_IGNORECASE = 0x00000001;
constexpr uint32_t NORM_IGNORENONSPACE = 0x00000002; // ignore accents, keep case
constexpr uint32_t NORM_IGNORESYMBOLS = 0x00000004;  // ignore spaces, punctuation, symbols
constexpr uint32_t LINGUISTIC_IGNORECASE = 0x00000010;
constexpr uint32_t LINGUISTIC_IGNOREDIACRITIC = 0x00000020;
constexpr uint32_t SORT_STRINGSORT = 0x00001000; // hyphens and apostrophes weigh as symbols

// The result of a failed comparison.
constexpr int kCompareFailed = -2;

// Compares a and b in the locale with the flags: -1, 0 or +1; kCompareFailed for an unknown
// locale or a flag outside those above. The collator of each locale and flag set is created
// once and kept.
int CompareLocale(uint32_t lcid, uint32_t flags, std::u16string_view a, std::u16string_view b);

// The same for 8-bit texts in the locale's ANSI code page (CodePageOfLCID).
int CompareLocaleA(uint32_t lcid, uint32_t flags, std::string_view a, std::string_view b);

// Ordinal comparison by UTF-16 code unit: -1, 0 or +1.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);

} // namespace intl
