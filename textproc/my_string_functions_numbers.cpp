/*
 * Classifies, converts and formats numbers held as text, and writes and reads compact number lists
 * such as "1-3,5,6,8". Writing goes through HumanAbbreviatedNumberListString, which joins
 * consecutive runs; reading goes through the one pass ReadHumanList, whose range and separator
 * callbacks let three readers build integers, an expanded string, or a single wanted number from
 * the same text, each expansion checked against kMaxExpandedNumbers as it grows.
 */
#include "textproc/my_string_functions_numbers.h"

#include <cmath>
#include <limits>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/WinGenOk.h"
#include "foundation/my_kpSmall.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "unicode/uchar.h"

namespace my_string_functions {

using basic_types::TAlternativeTypes;
using rtl::String;

namespace {

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool EndsInDigit(const String& s) {
    return !s.empty() && IsAsciiDigit(s.back());
}

// Appends x to a compact list, with "," first when the list ends in a digit.
void AppendToList(String& result, const String& x) {
    if (EndsInDigit(result)) {
        result += u',';
    }
    result += x;
}

// Reads "$" and the text as hexadecimal.
bool TryHexToInt(std::u16string_view digits, int32_t& value) {
    return rtl::TryStrToInt(u"$" + String(digits), value);
}

} // namespace

// Whole-string parses come first; only when both fail does the scan guess from the characters,
// each digit setting at_integer and each "." or "%" at_float, so the last of them decides: "12.5%"
// gives at_float, "%12" at_integer. A comma changes nothing, an ASCII letter or any character that
// is not a Unicode digit ends the scan with at_string, and a digit outside ASCII leaves the guess
// as it was.
TAlternativeTypes IsANumber(const String& s) {
    int32_t i = 0;
    if (rtl::TryStrToInt(s, i)) {
        return basic_types::at_integer;
    }
    double d = 0;
    if (rtl::TryStrToFloat(s, d, rtl::FormatSettings())) {
        return basic_types::at_float;
    }
    TAlternativeTypes result = basic_types::at_other;
    for (char16_t c : s) {
        if (IsAsciiDigit(c)) {
            result = basic_types::at_integer;
        } else if (c == u'.' || c == u'%') {
            result = basic_types::at_float;
        } else if (c == u',') {
        } else if (IsAsciiLetter(c) || !u_isdigit(c)) {
            return basic_types::at_string;
        }
    }
    return result;
}

int32_t NumberedStringValue(const String& s) {
    // Because the same parses are repeated, a kind that came only from IsANumber's character scan
    // always ends in -1; a value is returned only for text that parses whole.
    switch (IsANumber(s)) {
    case basic_types::at_integer: {
        int32_t i = 0;
        return rtl::TryStrToInt(s, i) ? i : -1;
    }
    case basic_types::at_float: {
        double d = 0;
        if (!rtl::TryStrToFloat(s, d, rtl::FormatSettings())) {
            return -1;
        }
        const float single = static_cast<float>(d);
        // The value must fit int32_t after rounding; comparing as float keeps 2147483648, which a
        // float holds exactly, out of range.
        if (!std::isfinite(single) || single < -2147483648.0f || single >= 2147483648.0f) {
            return -1;
        }
        return static_cast<int32_t>(rtl::Round(single));
    }
    default:
        return -1;
    }
}

String DigitsOnlyOf(const String& s) {
    int32_t i = 0;
    // Text that parses as an integer comes back unchanged, with anything the parser accepts such
    // as a sign; otherwise only ASCII digits are kept, so "a1-2" gives "12".
    if (rtl::TryStrToInt(s, i)) {
        return s;
    }
    String result;
    for (char16_t c : s) {
        if (IsAsciiDigit(c)) {
            result += c;
        }
    }
    return result;
}

int32_t PositionOfNumberInString(const String& s, int32_t from) {
    // Positions are 1-based and a from below 1 starts at 1: in "ab3" the digit is found at 3.
    for (int32_t i = std::max(from, 1); i <= rtl::Length(s); ++i) {
        if (IsAsciiDigit(s[i - 1])) {
            return i;
        }
    }
    return -1;
}

int32_t IntegerInsideSquareBrackets(const String& s) {
    const int32_t p = rtl::Pos(u"[", s);
    if (p == 0) {
        return 0;
    }
    // For "[12]" Pos gives 1, k runs from 2 to 4, and Copy(s, 2, 2) gives "12".
    int32_t k = p + 1;
    while (k < rtl::Length(s) && IsAsciiDigit(s[k - 1])) {
        ++k;
    }
    return rtl::StrToInt(rtl::Copy(s, p + 1, k - p - 1));
}

char16_t WideCharFromCardinal(uint32_t c) {
    return c < 65536 ? static_cast<char16_t>(c) : u'?';
}

String WideStringFromCardinal(uint32_t c) {
    return String(1, WideCharFromCardinal(c));
}

String FormattedWithDecimals(const Wdef::TNumberDisplayAndSinglesRec& rec, int32_t decimals,
                             bool thousands) {
    String picture = thousands ? u"###0,." : u"###0.";
    picture += rtl::StringOfChar(u'0', decimals);
    String result =
        rtl::FormatFloat(picture, rec.computed_value, WinGenOk::UserDefaultFormatSettings());
    switch (rec.number_display) {
    case Wdef::gdd_per_cent:
        result += u'%';
        break;
    case Wdef::gdd_per_thousand:
        result += u' ' + GeneralRuntime1Const::_QXPtw();
        break;
    case Wdef::gdd_per_million:
        result += u' ' + GeneralRuntime1Const::_QXPmw();
        break;
    default:
        break;
    }
    return result;
}

String EasiestNRepresentationOfLargeNumber(float x) {
    static const char16_t* const patterns[] = {u"%0.n", u"%.1nK", u"%.1nM", u"%.1nG", u"%.1nYikes"};
    int k = 0;
    // A value that stays above 1000 however often it is divided (infinity) stops at "Yikes".
    while (x >= 1000 && k < 1000) {
        x /= 1000;
        ++k;
    }
    // Each division by 1000 moves one suffix up, capped at the last pattern: 1234567 divides twice
    // to 1.234567 and uses the "M" pattern.
    return rtl::Format(patterns[std::min(k, 4)], {static_cast<double>(x)});
}

String ValueToByteStr(int64_t v) {
    constexpr int64_t kb = 1024;
    constexpr int64_t mb = kb * kb;
    constexpr int64_t gb = mb * kb;
    // Each larger unit is used only above eight of it, and between 1 and 8 MiB the count is in
    // KiB: 10485760 gives 10 with the megabyte text, 2097152 gives 2048 with the kilobyte text.
    if (v > 8 * gb) {
        return rtl::IntToStr(v / gb) + GeneralRuntime1Const::_QXGigabyte();
    }
    if (v > 8 * mb) {
        return rtl::IntToStr(v / mb) + GeneralRuntime1Const::_QXMegabyte();
    }
    if (v > mb) {
        return rtl::IntToStr(v / kb) + GeneralRuntime1Const::_QXKilobyte();
    }
    return rtl::IntToStr(v) + GeneralRuntime1Const::_QXByte();
}

String PValueStr(long double p) {
    // 0.05 first, then the powers of ten from 0.1 down to 1e-10.
    long double c = 0.05L;
    // A value within one ten-thousandth of a candidate, relative to it, is snapped to it exactly:
    // 0.0099995 lies in [0.009999, 0.010001) and becomes 0.01.
    if (!(p >= c - c / 10000 && p < c + c / 10000)) {
        c = 1.0L;
        for (int i = 1; i <= 10; ++i) {
            c /= 10;
            if (p >= c - c / 10000 && p < c + c / 10000) {
                p = c;
                break;
            }
        }
    } else {
        p = c;
    }
    const rtl::TFormatSettings& settings = WinGenOk::UserDefaultFormatSettings();
    String result = rtl::FloatToStrF(static_cast<double>(p), rtl::ffFixed, 17, 16, settings);
    // Trailing zeros of the fixed 16-decimal form are cut only when there is a decimal separator,
    // so the digits of a whole number are never removed.
    if (result.find(settings.DecimalSeparator) != String::npos) {
        while (!result.empty() && result.back() == u'0') {
            result.pop_back();
        }
    }
    return result;
}

String OrdinalFormatOf(int32_t n) {
    // 11, 12 and 13 in the last two digits take "th" whatever the last digit: 112 gives "%dth",
    // 122 "%dnd".
    const int32_t hundreds = n % 100;
    if (hundreds == 11 || hundreds == 12 || hundreds == 13) {
        return u"%dth";
    }
    switch (n % 10) {
    case 1:
        return u"%dst";
    case 2:
        return u"%dnd";
    case 3:
        return u"%drd";
    default:
        return u"%dth";
    }
}

String WithLeftZeros(int32_t width, int32_t value) {
    String result = rtl::IntToStr(value);
    // Only padding is added; a longer number is not cut, so (2, 123) gives "123" and (2, 7) gives
    // "07".
    if (rtl::Length(result) < width) {
        result.insert(0, static_cast<size_t>(width - rtl::Length(result)), u'0');
    }
    return result;
}

String BadgeString(int32_t n) {
    return n >= 8 ? u"\u2713" : u"\u25E6";
}

String ToHexNumStr(const String& s) {
    String result;
    for (char16_t c : s) {
        // Each unit is written as at least two hex digits and a comma: "AB" gives "41,42,".
        result += rtl::IntToHex(static_cast<int32_t>(c), 2) + u',';
    }
    return result;
}

String FromHexNumStr(const String& s) {
    String result;
    // Each three-character group is read as two hex digits and a separator, a partial group at the
    // end is ignored, and a group that does not read is dropped.
    for (int32_t i = 1; i <= rtl::Length(s) / 3; ++i) {
        int32_t code = 0;
        if (TryHexToInt(std::u16string_view(s).substr(3 * i - 3, 2), code)) {
            result += static_cast<char16_t>(code & 0xFFFF);
        }
    }
    return result;
}

String ToNumStr(const String& s) {
    static constexpr char16_t digits[] = u"0123456789abcdef";
    String result;
    result.reserve(s.size() * 4);
    for (char16_t c : s) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            // Four lowercase hex digits per unit, high digit first: "A" gives "0041".
            result += digits[(c >> shift) & 0xF];
        }
    }
    return result;
}

String FromNumStr(const String& s) {
    String result;
    for (int32_t i = 1; i <= rtl::Length(s) / 4; ++i) {
        my_kpSmall::MyYieldProcess();
        int32_t code = 0;
        if (TryHexToInt(std::u16string_view(s).substr(4 * i - 4, 4), code)) {
            result += static_cast<char16_t>(code & 0xFFFF);
        }
    }
    return result;
}

std::unique_ptr<rtl::TStringList> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                               int32_t add) {
    auto list = std::make_unique<rtl::TStringList>();
    for (int32_t v : values) {
        // Adding through uint32_t wraps instead of overflowing: 2147483647 plus 1 gives
        // -2147483648.
        list->Add(rtl::IntToStr(static_cast<int32_t>(static_cast<uint32_t>(v) + add)));
    }
    return list;
}

String HumanAbbreviatedNumberListString(const rtl::TStrings& list) {
    constexpr int64_t maxInt = std::numeric_limits<int32_t>::max();
    // Starting from INT32_MAX, held in 64 bits, no first number can be last plus one, and v - 1
    // cannot overflow.
    int64_t last = maxInt;
    int64_t runStart = maxInt;
    String lastText;
    String result;
    auto endsInDash = [&result] { return !result.empty() && result.back() == u'-'; };
    // A run of exactly two numbers is written with "," in place of its "-".
    auto closeRun = [&](int64_t runEnd) {
        if (runEnd - runStart == 1) {
            result.back() = u',';
        }
    };
    const int32_t count = list.Count();
    for (int32_t i = 0; i < count; ++i) {
        const String text = list.Get(i);
        int32_t value = 0;
        if (!rtl::TryStrToInt(text, value)) {
            continue;
        }
        const int64_t v = value;
        // For 1,2,3,5,6,8: 2 opens a run with "-", 3 extends it, 5 closes it as "1-3,5", 6 opens
        // "5-", and 8 closes a two-number run, turning "-" into "," to give "1-3,5,6,8".
        if (v - 1 == last) {
            if (!endsInDash()) {
                runStart = last;
                result += u'-';
            }
            if (i == count - 1) {
                closeRun(v);
                AppendToList(result, text);
            }
        } else if (endsInDash()) {
            closeRun(last);
            AppendToList(result, lastText + u',' + text);
        } else {
            AppendToList(result, text);
        }
        last = v;
        lastText = text;
    }
    // A run left open by items after it that are not numbers ends at its last number.
    if (endsInDash()) {
        closeRun(last);
        AppendToList(result, lastText);
    }
    return result;
}

String HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t add) {
    return HumanAbbreviatedNumberListString(*TArrayOfIntegersToStringlist(values, add));
}

String HumanAbbreviatedNumberListStringToMonths(const String& s) {
    const rtl::TFormatSettings& settings = WinGenOk::UserDefaultFormatSettings();
    String result = s;
    for (int month = 1; month <= 12; ++month) {
        // The twelve two-digit forms "01" to "12" are each replaced in turn by the user's short
        // month name.
        result = rtl::StringReplace(result, WithLeftZeros(2, month),
                                    settings.ShortMonthNames[month - 1], {});
    }
    return result;
}

namespace {

// The one pass over a compact list shared by its readers: range(low, high) for each range
// whose ends read and are in order (low <= high), and separator(digits) at each "," with the
// digits gathered before it; the digits after the last "," are left in cur.
template <class Range, class Separator>
void ReadHumanList(const String& s, Range range, Separator separator, String& cur) {
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (IsAsciiDigit(c)) {
            cur += c;
        } else if (c == u',') {
            separator(cur);
            cur.clear();
        } else if (c == u'-') {
            // A "-" with no readable number before it starts at 0, so "-5" reads as 0-5; a
            // descending range such as "5-3" is dropped.
            int32_t low = 0;
            if (!rtl::TryStrToInt(cur, low)) {
                low = 0;
            }
            cur.clear();
            // The high end is read here, so "1-3,7" calls range(1, 3), then separator with empty
            // digits at the ",", and leaves "7" in cur.
            while (i + 1 < n && IsAsciiDigit(s[i + 1])) {
                cur += s[++i];
            }
            int32_t high = 0;
            if (rtl::TryStrToInt(cur, high) && high >= low) {
                range(low, high);
            }
            cur.clear();
        }
    }
}

// Raises when expanding a list would make more than kMaxExpandedNumbers numbers.
void CheckExpansion(int64_t numbers) {
    if (numbers > kMaxExpandedNumbers) {
        throw rtl::EConvertError(u"The number list expands to more than " +
                                 rtl::IntToStr(kMaxExpandedNumbers) + u" numbers");
    }
}

} // namespace

std::vector<int32_t> HumanAbbreviatedNumberListStringAsIntegers(const String& s, int32_t minus) {
    std::vector<int32_t> result;
    auto emit = [&](int32_t v) {
        // Subtracting through uint32_t wraps instead of overflowing; "1-3,7" with minus 1 gives 0,
        // 1, 2, 6.
        result.push_back(static_cast<int32_t>(static_cast<uint32_t>(v) - minus));
    };
    auto range = [&](int32_t low, int32_t high) {
        // The total is checked before any value of the range is added, so a list too large raises
        // with nothing of that range emitted.
        CheckExpansion(static_cast<int64_t>(result.size()) + high - low + 1);
        for (int64_t v = low; v <= high; ++v) {
            emit(static_cast<int32_t>(v));
        }
    };
    auto separator = [&](const String& digits) {
        int32_t v = 0;
        if (rtl::TryStrToInt(digits, v)) {
            emit(v);
        }
    };
    String cur;
    ReadHumanList(s, range, separator, cur);
    separator(cur);
    return result;
}

String HumanAbbreviatedNumberListStringExpanded(const String& s) {
    String result;
    int64_t expanded = 0;
    auto range = [&](int32_t low, int32_t high) {
        expanded += static_cast<int64_t>(high) - low + 1;
        CheckExpansion(expanded);
        for (int64_t v = low; v <= high; ++v) {
            AppendToList(result, rtl::IntToStr(static_cast<int32_t>(v)));
        }
    };
    auto separator = [&](const String& digits) {
        if (!digits.empty()) {
            CheckExpansion(++expanded);
        }
        // Digits go out with a "," even when empty, which is what separates a range from what
        // follows: "1-3,7" gives "1,2,3," and then "7".
        result += digits + u',';
    };
    String cur;
    ReadHumanList(s, range, separator, cur);
    result += cur;
    return result;
}

// Walks the pieces that the expanded text would have between its commas without writing
// them out: a range's values but its last each make a piece at once, and its last value stays
// open, as digits written after it would join it.
String ANumberInHumanString(const String& s, int32_t n) {
    // n is 1-based and anything below 1 means the first; for "1-3,7" n = 2 is found inside the
    // range as 1 + 1, n = 3 as the range's open last value completed by the ",", and n = 4 as "7".
    const int64_t wanted = static_cast<int64_t>(std::max(n, 1)) - 1;
    int64_t pieces = 0;
    String open; // the piece being written
    String last; // the last whole piece
    bool found = false;
    auto complete = [&](const String& piece) {
        if (found) {
            return;
        }
        last = piece;
        found = pieces == wanted;
        ++pieces;
    };
    auto range = [&](int32_t low, int32_t high) {
        if (!open.empty()) {
            complete(open); // the "," written before the range's first value
            open.clear();
        }
        if (found) {
            return;
        }
        const int64_t whole = static_cast<int64_t>(high) - low;
        if (wanted - pieces < whole) {
            last = rtl::IntToStr(static_cast<int32_t>(low + (wanted - pieces)));
            found = true;
            return;
        }
        if (whole > 0) {
            last = rtl::IntToStr(high - 1);
            pieces += whole;
        }
        open = rtl::IntToStr(high);
    };
    auto separator = [&](const String& digits) {
        open += digits;
        complete(open);
        open.clear();
    };
    String cur;
    ReadHumanList(rtl::Trim(s), range, separator, cur);
    open += cur;
    if (!open.empty()) {
        complete(open);
    }
    if (pieces == 0 && !found) {
        return u"";
    }
    int32_t v = 0;
    // When n is past the end, last holds the final piece, so the last number is returned; an empty
    // or unreadable piece gives an empty string.
    return rtl::TryStrToInt(last, v) ? last : String();
}

void ForceItemsToInclude(rtl::TStrings& list, int32_t n) {
    const String text = rtl::IntToStr(n);
    if (list.IndexOf(text) >= 0) {
        return;
    }
    // Items are read with StrToInt and taken as ascending; n goes before the first item larger
    // than it whose predecessor is smaller: for 1, 3, 5 and n = 4 it is inserted at index 2, and
    // otherwise appended.
    int32_t previous = -1;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const int32_t v = rtl::StrToInt(list.Get(i));
        if (v > n && previous < n) {
            list.Insert(i, text);
            return;
        }
        previous = v;
    }
    list.Add(text);
}

void ConvertStringToRangeOfBoolean(const String& s, bool zeroBased, std::vector<bool>& flags) {
    if (flags.empty()) {
        return;
    }
    std::fill(flags.begin(), flags.end(), false);
    const int64_t top = static_cast<int64_t>(flags.size()) - 1;
    auto index = [&](int32_t v) {
        // Numbers are 1-based unless zeroBased and are clamped into the vector: with ten flags,
        // 1-based "12" marks index 9 and "0" index 0.
        return std::clamp(static_cast<int64_t>(v) - (zeroBased ? 0 : 1), int64_t{0}, top);
    };
    auto mark = [&](int64_t from, int64_t to) {
        for (int64_t k = from; k <= to; ++k) {
            flags[static_cast<size_t>(k)] = true;
        }
    };
    size_t start = 0;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        // Pieces between commas are trimmed; "2-4" 1-based marks indices 1 to 3, a single number
        // one index, and a piece that does not read or a descending range such as "4-2" marks
        // nothing.
        const size_t comma = s.find(u',', start);
        const String piece = rtl::Trim(std::u16string_view(s).substr(
            start, comma == String::npos ? String::npos : comma - start));
        const size_t dash = piece.find(u'-');
        int32_t low = 0;
        int32_t high = 0;
        if (dash == String::npos) {
            if (rtl::TryStrToInt(piece, low)) {
                mark(index(low), index(low));
            }
        } else if (dash == 0) {
            if (rtl::TryStrToInt(piece.substr(1), high)) {
                mark(1, index(high));
            }
        } else if (rtl::TryStrToInt(piece.substr(0, dash), low) &&
                   rtl::TryStrToInt(piece.substr(dash + 1), high)) {
            mark(index(low), index(high));
        }
        if (comma == String::npos) {
            break;
        }
        start = comma + 1;
    }
}

} // namespace my_string_functions
