// The three-way comparisons that every sort of the system is built on, and the exchange
// routines. Unless a comment says otherwise a comparison gives 0 when a equals b, 1 when a is
// greater and -1 when a is smaller. Two float values that are unordered (not a number) compare
// as equal.
#pragma once

#include <cstdint>

#include "foundation/Useful_Classes_base_records.h"
#include "rtl/strings.h"

namespace Useful_Classes_base {

int32_t CompareLongints(int32_t a, int32_t b);
int32_t CompareCardinals(uint32_t a, uint32_t b);
int32_t CompareInt64s(int64_t a, int64_t b);
int32_t CompareSingles(float a, float b);
int32_t CompareDoubles(double a, double b);
int32_t CompareDates(double a, double b);
int32_t CompareJulianDates(double a, double b);
int32_t Compare16BitWords(uint16_t a, uint16_t b);
int32_t Compare16Bit(uint16_t a, uint16_t b);
int32_t CompareChars(char16_t a, char16_t b);
int32_t CompareBytes(uint8_t a, uint8_t b);

// Ordinal UTF-16 code-unit order, never locale-aware.
int32_t Compare2Strings(const rtl::String& a, const rtl::String& b);
// 0 when the strings are equal apart from the case of the ASCII letters A to Z; otherwise 1
// when a's upper-case form (full Unicode upper-casing, which may change the length: "ß" is
// "SS") is ordinally greater than b's, and -1 in every other case (also when the two
// upper-case forms are equal). Not a strict weak order: sort with it only through the
// system's quicksorts.
int32_t Compare2StringsCaseInsensitively(const rtl::String& a, const rtl::String& b);
// The difference of the first differing code units, the strings taken as zero-terminated (any
// sign and size; 0 when equal).
int32_t CrudeStringComparison(const rtl::String& a, const rtl::String& b);
// The locale's comparison with the shared comparison flags: -1, 0 or 1.
int32_t LCIDStringComparison(const rtl::String& a, const rtl::String& b, uint32_t LCID);

int32_t Compare2LongintRecs(const T2_longint_rec& a, const T2_longint_rec& b, T2LongintSort which);
int32_t Compare2CardinalsCard1(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b);
int32_t Compare2CardinalsCard2(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b);
int32_t CompareIntAnd3CardinalsCard1(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b);
int32_t CompareIntAnd3CardinalsCard2(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b);
int32_t CompareIntAnd3CardinalsCard3(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b);
// freq compared as unsigned: a negative freq orders after every positive one.
int32_t CompareIntAnd3CardinalsFreq(const TIntegerAnd3CardinalsRec& a,
                                    const TIntegerAnd3CardinalsRec& b);
int32_t CompareIntAnd2CardinalsCard1(const TIntegerAnd2CardinalsRec& a,
                                     const TIntegerAnd2CardinalsRec& b);
int32_t CompareIntAnd2CardinalsCard2(const TIntegerAnd2CardinalsRec& a,
                                     const TIntegerAnd2CardinalsRec& b);
// freq compared as signed.
int32_t CompareIntAnd2CardinalsFreq(const TIntegerAnd2CardinalsRec& a,
                                    const TIntegerAnd2CardinalsRec& b);
// -x: turns an ascending result into a descending one (INT32_MIN stays as it is).
int32_t ReversedComparisonInteger(int32_t x);

// Each swaps its two arguments in place.
void ExchangeTwoIntegers(int32_t& a, int32_t& b);
void ExchangeTwoChars(char16_t& a, char16_t& b);
void ExchangeTwoStrings(rtl::String& a, rtl::String& b);
void ExchangeTwoPointers(void*& a, void*& b);
void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec& a, Tdouble_cardinal_rec& b);
void ExchangeTwoDoubleLongintRecs(T2_longint_rec& a, T2_longint_rec& b);
void ExchangeTwoSmallAndLongRecs(TSmallAndLongRec& a, TSmallAndLongRec& b);
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec& a, TPointerAnd2CardinalsRec& b);
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec& a, TIndexAndPointerRec& b);

} // namespace Useful_Classes_base
