/*
 * Implements the three-way comparisons and the exchanges. Every numeric and record comparison goes
 * through ThreeWay and so returns only -1, 0 or 1. The string comparisons are ordinal,
 * case-folded, crude zero-terminated, and locale-based through Pointer_UTILS.
 * ReversedComparisonInteger flips a result's direction, and every exchange is std::swap.
 */
#include "foundation/Useful_Classes_base_compares.h"

#include <utility>

#include "foundation/Pointer_UTILS.h"
#include "intl/casing.h"

namespace Useful_Classes_base {

namespace {

// Uses only operator<, tried both ways round. When neither holds, as with NaN, it returns 0.
// Example: ThreeWay(2, 5) gives -1, and ThreeWay(5, 2) gives 1.
template <class T> int32_t ThreeWay(T a, T b) {
    if (a < b) {
        return -1;
    }
    if (b < a) {
        return 1;
    }
    return 0; // equal, or unordered floats
}

} // namespace

int32_t CompareLongints(int32_t a, int32_t b) {
    return ThreeWay(a, b);
}
int32_t CompareCardinals(uint32_t a, uint32_t b) {
    return ThreeWay(a, b);
}
int32_t CompareInt64s(int64_t a, int64_t b) {
    return ThreeWay(a, b);
}
int32_t CompareSingles(float a, float b) {
    return ThreeWay(a, b);
}
int32_t CompareDoubles(double a, double b) {
    return ThreeWay(a, b);
}
// Dates are plain doubles, so they follow the float rules above.
int32_t CompareDates(double a, double b) {
    return ThreeWay(a, b);
}
int32_t CompareJulianDates(double a, double b) {
    return ThreeWay(a, b);
}
int32_t Compare16BitWords(uint16_t a, uint16_t b) {
    return ThreeWay(a, b);
}
int32_t Compare16Bit(uint16_t a, uint16_t b) {
    return ThreeWay(a, b);
}
int32_t CompareChars(char16_t a, char16_t b) {
    return ThreeWay(a, b);
}
int32_t CompareBytes(uint8_t a, uint8_t b) {
    return ThreeWay(a, b);
}

int32_t Compare2Strings(const rtl::String& a, const rtl::String& b) {
    const int c = a.compare(b); // char_traits<char16_t>: unsigned code units
    // compare may return any magnitude, so the result is squeezed to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t Compare2StringsCaseInsensitively(const rtl::String& a, const rtl::String& b) {
    // The equality test and the ordering use different casings. Example: "ß" against "SS":
    // SameText folds only ASCII letters, so they differ, yet both upper-case to "SS", and the call
    // gives -1 in either order.
    if (rtl::SameText(a, b)) {
        return 0;
    }
    // Full upper-casing, which may change the length: "ß" is "SS", "ﬁ" is "FI".
    return intl::FullUpperCased(0, a) > intl::FullUpperCased(0, b) ? 1 : -1;
}

int32_t CrudeStringComparison(const rtl::String& a, const rtl::String& b) {
    // c_str() ends with a zero unit, so the walk stops at the first zero of either string.
    const char16_t* p = a.c_str();
    const char16_t* q = b.c_str();
    // Example: "ab" against "ac" stops at 'b' and 'c' and gives -1. "a" against "ab" gives 0 -
    // 'b', which is -98. Units after an embedded zero are never compared.
    while (*p != 0 && *p == *q) {
        ++p;
        ++q;
    }
    // Both units lie in 0 .. 65535, so the int32 difference cannot overflow.
    return static_cast<int32_t>(*p) - static_cast<int32_t>(*q);
}

int32_t LCIDStringComparison(const rtl::String& a, const rtl::String& b, uint32_t LCID) {
    return Pointer_UTILS::CompareLCIDPchar(LCID, a.c_str(), b.c_str());
}

int32_t Compare2LongintRecs(const T2_longint_rec& a, const T2_longint_rec& b, T2LongintSort which) {
    // Any value of which other than t2_long0 compares long1.
    return which == t2_long0 ? ThreeWay(a.long0, b.long0) : ThreeWay(a.long1, b.long1);
}
int32_t Compare2CardinalsCard1(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b) {
    return ThreeWay(a.card1, b.card1);
}
int32_t Compare2CardinalsCard2(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b) {
    return ThreeWay(a.card2, b.card2);
}
int32_t CompareIntAnd3CardinalsCard1(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b) {
    return ThreeWay(a.value.card1, b.value.card1);
}
int32_t CompareIntAnd3CardinalsCard2(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b) {
    return ThreeWay(a.value.card2, b.value.card2);
}
int32_t CompareIntAnd3CardinalsCard3(const TIntegerAnd3CardinalsRec& a,
                                     const TIntegerAnd3CardinalsRec& b) {
    return ThreeWay(a.value.card3, b.value.card3);
}
int32_t CompareIntAnd3CardinalsFreq(const TIntegerAnd3CardinalsRec& a,
                                    const TIntegerAnd3CardinalsRec& b) {
    // Example: freq -1 becomes 4294967295 as unsigned, so against 5 it gives 1.
    return ThreeWay(static_cast<uint32_t>(a.freq), static_cast<uint32_t>(b.freq));
}
int32_t CompareIntAnd2CardinalsCard1(const TIntegerAnd2CardinalsRec& a,
                                     const TIntegerAnd2CardinalsRec& b) {
    return ThreeWay(a.value.card1, b.value.card1);
}
int32_t CompareIntAnd2CardinalsCard2(const TIntegerAnd2CardinalsRec& a,
                                     const TIntegerAnd2CardinalsRec& b) {
    return ThreeWay(a.value.card2, b.value.card2);
}
int32_t CompareIntAnd2CardinalsFreq(const TIntegerAnd2CardinalsRec& a,
                                    const TIntegerAnd2CardinalsRec& b) {
    // Unlike the three-cardinal form, freq is compared signed here, so -1 against 5 gives -1.
    return ThreeWay(a.freq, b.freq);
}

int32_t ReversedComparisonInteger(int32_t x) {
    // Two's-complement negation without overflow: INT32_MIN stays.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(x));
}

void ExchangeTwoIntegers(int32_t& a, int32_t& b) {
    std::swap(a, b);
}
void ExchangeTwoChars(char16_t& a, char16_t& b) {
    std::swap(a, b);
}
// std::swap moves the strings rather than copying their contents.
void ExchangeTwoStrings(rtl::String& a, rtl::String& b) {
    std::swap(a, b);
}
void ExchangeTwoPointers(void*& a, void*& b) {
    std::swap(a, b);
}
void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec& a, Tdouble_cardinal_rec& b) {
    std::swap(a, b);
}
void ExchangeTwoDoubleLongintRecs(T2_longint_rec& a, T2_longint_rec& b) {
    std::swap(a, b);
}
void ExchangeTwoSmallAndLongRecs(TSmallAndLongRec& a, TSmallAndLongRec& b) {
    std::swap(a, b);
}
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec& a, TPointerAnd2CardinalsRec& b) {
    std::swap(a, b);
}
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec& a, TIndexAndPointerRec& b) {
    std::swap(a, b);
}

} // namespace Useful_Classes_base
