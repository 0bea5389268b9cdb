// Numbers read from texts and shown as texts: classification, fixed decimals, large counts,
// byte sizes, p-values, ordinals, hexadecimal dumps, and the compact number lists ("1-3,5,7,8")
// in which a run of three or more consecutive numbers is written first-last.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/basic_types.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// at_integer when s reads whole as a 32-bit integer (so "$41" is one); else at_float when it
// reads whole as a floating-point number in the process's default settings; else at_other for
// an empty s; else the last ASCII digit (at_integer), "." or "%" (at_float) of s decides, a ","
// and other decimal digits change nothing, and an ASCII letter or any other character gives
// at_string at once. So "1,234" is at_integer, "12.5%" at_float, "12 kg" at_string.
basic_types::TAlternativeTypes IsANumber(const rtl::String& s);
// By IsANumber: the integer read from s, or the float read from s rounded to the nearest
// integer (halves to even); -1 for other classes and for texts that do not read as either.
int32_t NumberedStringValue(const rtl::String& s);
// s when it reads as an integer, else only its characters "0" to "9".
rtl::String DigitsOnlyOf(const rtl::String& s);
// The 1-based position of the first "0".."9" at or after from (below 1 counts as 1); -1 when
// there is none or from lies past the end.
int32_t PositionOfNumberInString(const rtl::String& s, int32_t from);
// 0 when s holds no "["; else the integer of the ASCII digits right after the first "[" (never
// taking the last character of s). Raises rtl::EConvertError when no digit follows the "[".
int32_t IntegerInsideSquareBrackets(const rtl::String& s);
// The UTF-16 unit c when c is below 65536, else "?".
char16_t WideCharFromCardinal(uint32_t c);
rtl::String WideStringFromCardinal(uint32_t c);

// computed_value with exactly `decimals` decimals (thousands separators when asked) in the
// user's default settings, then "%" for gdd_per_cent (the value is not multiplied), " ptw" for
// gdd_per_thousand and " pmw" for gdd_per_million (message texts).
rtl::String FormattedWithDecimals(const Wdef::TNumberDisplayAndSinglesRec& rec, int32_t decimals,
                                  bool thousands);
// x divided by 1000 while it is at least 1000, shown in the process's default settings with
// thousands separators and no decimals when undivided, else one decimal and "K", "M", "G", or
// "Yikes" after four or more divisions: 1500000 gives "1.5M".
rtl::String EasiestNRepresentationOfLargeNumber(float x);
// v in whole "Gb" above 8 GiB, "Mb" above 8 MiB, "Kb" above 1 MiB, else "bytes" (message texts,
// no blank before the unit; integer division).
rtl::String ValueToByteStr(int64_t v);
// p without float noise: a p within a relative 1/10000 of 0.05, or of 0.1, 0.01, ... 1e-10
// (tried in that order), is taken as that value; shown fixed-point with 16 decimals in the
// user's default settings, trailing zeros removed ("0." for 0).
rtl::String PValueStr(long double p);
// "%dst", "%dnd", "%drd" or "%dth" for n (11, 12, 13 and negative n take "th"); the caller
// formats the pattern with n.
rtl::String OrdinalFormatOf(int32_t n);
// The decimal text of value padded on the left with "0" to width (a minus sign stays behind
// the zeros; longer texts are kept whole).
rtl::String WithLeftZeros(int32_t width, int32_t value);
// A check mark for n of 8 or more, else a small circle.
rtl::String BadgeString(int32_t n);

// Each character as two or more upper-case hexadecimal digits and ",": "AB" gives "41,42,".
rtl::String ToHexNumStr(const rtl::String& s);
// The inverse for codes below 256: groups of three, the first two read as hexadecimal; a group
// that does not read adds nothing.
rtl::String FromHexNumStr(const rtl::String& s);
// Each character as exactly four lower-case hexadecimal digits.
rtl::String ToNumStr(const rtl::String& s);
// The inverse: groups of four hexadecimal digits of either case, each one character; a group
// that does not read adds nothing, a trailing incomplete group is ignored. Yields per group.
rtl::String FromNumStr(const rtl::String& s);

// A new list of the decimal texts of each value plus add.
std::unique_ptr<rtl::TStringList> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                               int32_t add);
// The compact list of the integer texts of list (expected ascending; other items are skipped).
// Item texts are copied as they stand.
rtl::String HumanAbbreviatedNumberListString(const rtl::TStrings& list);
// The same over values plus add (add = 1 turns 0-based indices into 1-based numbers).
rtl::String HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t add);
// s with the first "01" to "12" (tried in that order) each replaced by the short month name of
// the user's default settings.
rtl::String HumanAbbreviatedNumberListStringToMonths(const rtl::String& s);
// The most numbers that expanding a compact list may give: "1-2147483647" would otherwise
// ask for gigabytes.
constexpr int64_t kMaxExpandedNumbers = 1000000;
// The numbers of a compact list, each minus `minus`, ranges expanded, in the order met.
// Characters other than digits, "," and "-" are ignored ("1 2" reads as 12). More than
// kMaxExpandedNumbers numbers raise rtl::EConvertError.
std::vector<int32_t> HumanAbbreviatedNumberListStringAsIntegers(const rtl::String& s,
                                                                int32_t minus);
// The compact list written out in full: "1-3,5" gives "1,2,3,5". A range side without digits
// reads as 0 at the low end and makes the range empty at the high end. More than
// kMaxExpandedNumbers numbers raise rtl::EConvertError.
rtl::String HumanAbbreviatedNumberListStringExpanded(const rtl::String& s);
// The n-th number (1-based; below 1 counts as 1) of the expanded Trim(s), or its last number
// when it has fewer; "" when the text found is not an integer. Ranges are counted through,
// not expanded, so any range is found at once.
rtl::String ANumberInHumanString(const rtl::String& s, int32_t n);
// Makes sure the text of n is in a list of ascending integer texts: inserted before the first
// item above n whose predecessor (-1 before the first) is below n, else appended. Raises
// rtl::EConvertError for an item that is not an integer text.
void ForceItemsToInclude(rtl::TStrings& list, int32_t n);
// Clears every flag, then sets those a comma-separated range text names: "v" one element,
// "-v" the elements from index 1 to v's, "a-b" a's to b's. An element's index is v - 1, or v
// when zeroBased; clamped to the array. Pieces that are not numbers mark nothing. An empty
// array is left as it is. Yields once per piece.
void ConvertStringToRangeOfBoolean(const rtl::String& s, bool zeroBased, std::vector<bool>& flags);

} // namespace my_string_functions
