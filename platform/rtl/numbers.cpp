/*
 * Converts numbers to and from text in the platform's formats. Floating values go through Decimal,
 * a digit string with a power of ten. ToDecimal builds it from an 18-digit printf expansion,
 * rounded half away from zero. FloatToStrF lays those digits out in general, exponent or
 * fixed-style form, and FormatFloat writes them into a picture of '0', '#', '.', ',' and exponent
 * placeholders, split into positive, negative and zero sections. Parsing follows the platform
 * grammar by hand: integers are built digit by digit with overflow checks, and float text is
 * rebuilt for std::from_chars. Round and Trunc raise EInvalidOp outside int64_t's range.
 */
#include "rtl/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

// A value as decimal digits: value = 0.d1d2d3... * 10^exponent. No trailing zeros; no digits
// means zero.
struct Decimal {
    bool negative = false;
    int32_t exponent = 0;
    std::string digits;
};

// kMaxPrecision is the most significant digits any format here can request; kUnlimited passed as
// decimals means no limit after the point.
constexpr int32_t kMaxPrecision = 18;
constexpr int32_t kUnlimited = 9999;

// The value's digits, rounded half away from zero to at most precision significant digits and
// at most decimals digits after the point.
Decimal ToDecimal(double value, int32_t precision, int32_t decimals) {
    Decimal d;
    if (value == 0.0) {
        return d;
    }
    char buf[64];
    // "%.*e" with 17 places prints 18 significant digits, so every request up to kMaxPrecision is
    // rounded from this one string. The sign is dropped here and restored from value at the end.
    std::snprintf(buf, sizeof buf, "%.*e", kMaxPrecision - 1, std::fabs(value));
    // buf: "d.ddddddddddddddddde[+-]xx"
    std::string all;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            all.push_back(*p);
        }
    }
    int32_t exp10 = (*p == 'e') ? static_cast<int32_t>(std::strtol(p + 1, nullptr, 10)) : 0;
    // exponent counts the digits before the point: 123.4 prints as 1.234e+02, so exponent is 3.
    int32_t exponent = exp10 + 1;

    // keep is the digit count both limits allow. With 123.456, precision 18 and decimals 2, keep =
    // min(18, 3 + 2) = 5, giving digits "12345"; the next digit, 6, rounds this up to "12346",
    // i.e. 123.46.
    int64_t keep = precision;
    if (static_cast<int64_t>(exponent) + decimals < keep) {
        keep = static_cast<int64_t>(exponent) + decimals;
    }
    // A negative keep means the first significant digit lies more than one place past the last
    // kept place, so rounding cannot reach it. For example, 0.001 with one decimal has exponent -2
    // and keep -1, so it is zero.
    if (keep < 0) {
        return d;
    }
    std::string digits = all.substr(0, static_cast<size_t>(keep));
    // At keep 0 the first digit itself decides the rounding. For example, 0.96 with no decimals
    // keeps nothing, sees 9, and carries into a new leading 1 with exponent 1, giving 1.
    if (static_cast<size_t>(keep) < all.size() && all[static_cast<size_t>(keep)] >= '5') {
        // Round up, carrying.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent; // the zeros after it go below
        } else {
            ++digits[i - 1];
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    // digits is empty only when keep was 0 and nothing carried. The return comes before negative
    // is set, so a value that rounds to zero carries no minus sign.
    if (digits.empty()) {
        return d;
    }
    d.negative = value < 0;
    d.exponent = exponent;
    d.digits = std::move(digits);
    return d;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

void AppendAscii(String& out, std::string_view s) {
    for (char c : s) {
        out.push_back(static_cast<Char>(c));
    }
}

// Digit i (0-based) of d, '0' past its end.
char DigitAt(const Decimal& d, int64_t i) {
    // A negative i also gives '0', which supplies the zeros between the point and the first digit
    // of a value below 0.1.
    return (i >= 0 && static_cast<size_t>(i) < d.digits.size()) ? d.digits[static_cast<size_t>(i)]
                                                                : '0';
}

// minDigits pads with leading zeros, e.g. exponent -5 with 2 gives "-05"; a longer exponent is
// never cut.
void AppendExponent(String& out, int32_t exponent, bool alwaysSign, int32_t minDigits) {
    if (exponent < 0) {
        out.push_back(u'-');
    } else if (alwaysSign) {
        out.push_back(u'+');
    }
    // The negation happens in int64_t, so the most negative int32_t does not overflow.
    std::string e = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    while (static_cast<int32_t>(e.size()) < minDigits) {
        e.insert(e.begin(), '0');
    }
    AppendAscii(out, e);
}

String NonFinite(double value) {
    if (std::isnan(value)) {
        return u"NAN";
    }
    return value < 0 ? u"-INF" : u"INF";
}

// Integer digits of d with thousands separators when sep is not 0; "0" for a zero part.
void AppendIntegerPart(String& out, const Decimal& d, Char sep) {
    // Writes the digits up to the point, padded with '0' by DigitAt: digits "12" with exponent 4
    // give 1200. left counts the digits still to come, so with ',' the value 1234567 reads
    // 1,234,567.
    const int64_t n = d.exponent > 0 ? d.exponent : 0;
    if (n == 0) {
        out.push_back(u'0');
        return;
    }
    for (int64_t i = 0; i < n; ++i) {
        out.push_back(static_cast<Char>(DigitAt(d, i)));
        const int64_t left = n - 1 - i;
        if (sep != 0 && left > 0 && left % 3 == 0) {
            out.push_back(sep);
        }
    }
}

void AppendFraction(String& out, const Decimal& d, int32_t decimals, Char decimalSep) {
    if (decimals <= 0) {
        return;
    }
    out.push_back(decimalSep);
    // Reads from the exponent on. For 0.05 (digits "5", exponent -1) and 2 places, that is index
    // -1, a '0', then '5', giving .05.
    for (int32_t k = 0; k < decimals; ++k) {
        out.push_back(static_cast<Char>(DigitAt(d, static_cast<int64_t>(d.exponent) + k)));
    }
}

String FormatGeneral(double value, int32_t precision, int32_t expDigits,
                     const TFormatSettings& fs) {
    Decimal d = ToDecimal(value, precision, kUnlimited);
    if (d.digits.empty()) {
        return u"0";
    }
    String out;
    if (d.negative) {
        out.push_back(u'-');
    }
    const int32_t count = static_cast<int32_t>(d.digits.size());
    // The scientific form is used when the integer part needs more digits than precision or the
    // value is below 0.0001. 0.0001 has exponent -3 and prints as 0.0001, while 0.00001 has
    // exponent -4 and prints as 1E-5.
    if (d.exponent > precision || d.exponent < -3) {
        out.push_back(static_cast<Char>(d.digits[0]));
        if (count > 1) {
            out.push_back(fs.DecimalSeparator);
            AppendAscii(out, std::string_view(d.digits).substr(1));
        }
        out.push_back(u'E');
        AppendExponent(out, d.exponent - 1, false, expDigits);
        return out;
    }
    AppendIntegerPart(out, d, 0);
    // Shows only the digits after the point, none when the digits end before it (count <=
    // exponent).
    const int32_t decimals = count - d.exponent;
    AppendFraction(out, d, decimals, fs.DecimalSeparator);
    return out;
}

String FormatExponent(double value, int32_t precision, int32_t expDigits,
                      const TFormatSettings& fs) {
    Decimal d = ToDecimal(value, precision, kUnlimited);
    String out;
    if (d.negative) {
        out.push_back(u'-');
    }
    // Always prints precision digits, padded with zeros, and a signed exponent: 1234.5 with
    // precision 3 and 2 exponent digits gives 1.23E+03. Zero has no digits and shows exponent 0.
    out.push_back(static_cast<Char>(DigitAt(d, 0)));
    if (precision > 1) {
        out.push_back(fs.DecimalSeparator);
        for (int32_t i = 1; i < precision; ++i) {
            out.push_back(static_cast<Char>(DigitAt(d, i)));
        }
    }
    out.push_back(u'E');
    AppendExponent(out, d.digits.empty() ? 0 : d.exponent - 1, true, expDigits);
    return out;
}

// The positive and negative placements of the currency string ('$') and the number ('1').
constexpr const char16_t* kCurrencyFormats[4] = {u"$1", u"1$", u"$ 1", u"1 $"};
constexpr const char16_t* kNegCurrencyFormats[16] = {
    u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)", u"-1$",  u"1-$",   u"1$-",
    u"-1 $", u"-$ 1", u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};

String FormatFixed(double value, TFloatFormat format, int32_t precision, int32_t decimals,
                   const TFormatSettings& fs) {
    Decimal d = ToDecimal(value, precision, decimals);
    // A value needing more integer digits than precision cannot be shown in fixed form, so the
    // general form is used instead.
    if (d.exponent > precision) {
        return FormatGeneral(value, precision, 0, fs);
    }
    String number;
    // Only ffFixed omits thousands separators; ffNumber and ffCurrency write them.
    AppendIntegerPart(number, d, format == ffFixed ? Char(0) : fs.ThousandSeparator);
    AppendFraction(number, d, decimals, fs.DecimalSeparator);
    if (format != ffCurrency) {
        // The sign comes from the rounded value, so -0.001 with two decimals gives 0.00.
        return d.negative ? u"-" + number : number;
    }
    // The format indexes wrap modulo the table sizes, so an out-of-range setting still picks an
    // entry.
    const char16_t* pattern = d.negative ? kNegCurrencyFormats[fs.NegCurrFormat % 16]
                                         : kCurrencyFormats[fs.CurrencyFormat % 4];
    String out;
    for (const char16_t* p = pattern; *p; ++p) {
        if (*p == u'$') {
            out += fs.CurrencyString;
        } else if (*p == u'1') {
            out += number;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

// ---- FormatFloat ----

// What one section of a picture asks for.
struct Picture {
    std::u16string_view text;
    int32_t digitCount = 0;   // '0' and '#' places, exponent zeros excluded
    int32_t decimalIndex = 0; // places before the first '.'
    int32_t minInteger = 0;   // integer places from the first '0' on
    int32_t minFraction = 0;  // fraction places up to the last '0'
    bool thousands = false;
    bool scientific = false;
};

bool IsExponentAt(std::u16string_view t, size_t i) {
    return (t[i] == u'E' || t[i] == u'e') && i + 1 < t.size() &&
           (t[i + 1] == u'+' || t[i + 1] == u'-');
}

// For example, "#,##0.00" gives digitCount 6, decimalIndex 4, minInteger 1 (first '0' at place 3),
// minFraction 2 (last '0' at place 6) and thousands set. Quoted text is skipped, and zeros after
// E+ or E- count only as exponent width.
Picture ScanPicture(std::u16string_view text) {
    Picture p;
    p.text = text;
    int32_t firstZero = -1;
    int32_t lastZero = 0;
    int32_t decimalIndex = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        Char c = text[i];
        if (c == u'\'' || c == u'"') {
            size_t close = text.find(c, i + 1);
            i = close == std::u16string_view::npos ? text.size() : close;
        } else if (c == u',') {
            p.thousands = true;
        } else if (c == u'.') {
            if (decimalIndex < 0) {
                decimalIndex = p.digitCount;
            }
        } else if (IsExponentAt(text, i)) {
            p.scientific = true;
            i += 1;
            while (i + 1 < text.size() && text[i + 1] == u'0') {
                ++i;
            }
        } else if (c == u'#') {
            ++p.digitCount;
        } else if (c == u'0') {
            if (firstZero < 0) {
                firstZero = p.digitCount;
            }
            ++p.digitCount;
            lastZero = p.digitCount;
        }
    }
    p.decimalIndex = decimalIndex < 0 ? p.digitCount : decimalIndex;
    // '#' places before the first '0' are optional, so only the integer places from the first '0'
    // up to the point are required.
    p.minInteger = firstZero < 0 || firstZero >= p.decimalIndex ? 0 : p.decimalIndex - firstZero;
    p.minFraction = lastZero > p.decimalIndex ? lastZero - p.decimalIndex : 0;
    return p;
}

// Splits a picture at ';' outside quotes into at most three sections.
int SplitSections(std::u16string_view format, std::u16string_view (&sections)[3]) {
    int count = 0;
    size_t start = 0;
    // The loop runs to i == size, so the text after the last ';' closes a section, and an empty
    // format gives one empty section. A quoted ';' does not split, and anything after a third
    // section is ignored.
    for (size_t i = 0; i <= format.size() && count < 3; ++i) {
        if (i < format.size() && (format[i] == u'\'' || format[i] == u'"')) {
            size_t close = format.find(format[i], i + 1);
            // An unterminated quote jumps to the last character, so the following increment
            // reaches the end and closes the section.
            i = close == std::u16string_view::npos ? format.size() - 1 : close;
            continue;
        }
        if (i == format.size() || format[i] == u';') {
            sections[count++] = format.substr(start, i - start);
            start = i + 1;
        }
    }
    return count;
}

Decimal DecimalFor(double magnitude, const Picture& p) {
    if (p.scientific) {
        // Scientific pictures round to as many significant digits as they have places; other
        // pictures round at the number of fraction places they show.
        return ToDecimal(magnitude, Clamp(p.digitCount, 1, kMaxPrecision), kUnlimited);
    }
    return ToDecimal(magnitude, kMaxPrecision, p.digitCount - p.decimalIndex);
}

// Writes the digits of d (a magnitude) into the picture.
String ApplyPicture(const Picture& p, const Decimal& d, bool minus, const TFormatSettings& fs) {
    std::string intDigits;
    std::string fracDigits;
    int32_t shownExponent = 0;
    if (p.scientific) {
        // In scientific form the first decimalIndex digits sit before the point, and the exponent
        // shrinks to match. For example, 1234.5 in "0.00E+00" has digits "123" and exponent 4, so
        // it shows 1, then 23, with exponent 3.
        const int32_t n = p.decimalIndex;
        for (int32_t i = 0; i < p.digitCount; ++i) {
            (i < n ? intDigits : fracDigits).push_back(DigitAt(d, i));
        }
        if (d.digits.empty()) {
            // For zero the integer digits are cleared, so only the '0' places counted in
            // minInteger show.
            intDigits.clear();
        } else {
            shownExponent = d.exponent - n;
        }
    } else {
        for (int32_t i = 0; i < d.exponent; ++i) {
            intDigits.push_back(DigitAt(d, i));
        }
        const int32_t places = p.digitCount - p.decimalIndex;
        for (int32_t k = 0; k < places; ++k) {
            fracDigits.push_back(DigitAt(d, static_cast<int64_t>(d.exponent) + k));
        }
    }
    // Pads to the required '0' places, then trims fraction zeros beyond the last '0' place, so '#'
    // places after it show nothing.
    while (static_cast<int32_t>(intDigits.size()) < p.minInteger) {
        intDigits.insert(intDigits.begin(), '0');
    }
    while (static_cast<int32_t>(fracDigits.size()) > p.minFraction && fracDigits.back() == '0') {
        fracDigits.pop_back();
    }
    const bool thousands = p.thousands && !p.scientific;
    const int64_t len = static_cast<int64_t>(intDigits.size());
    const int64_t places = p.decimalIndex;

    String out;
    if (minus) {
        out.push_back(u'-');
    }
    auto putInteger = [&](int64_t j) {
        out.push_back(static_cast<Char>(intDigits[static_cast<size_t>(j)]));
        const int64_t left = len - 1 - j;
        if (thousands && left > 0 && left % 3 == 0) {
            out.push_back(fs.ThousandSeparator);
        }
    };
    auto putAllInteger = [&]() {
        for (int64_t j = 0; j < len; ++j) {
            putInteger(j);
        }
    };
    const std::u16string_view t = p.text;
    int64_t place = 0; // placeholders met so far
    bool pointSeen = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const Char c = t[i];
        if (c == u'\'' || c == u'"') {
            size_t close = t.find(c, i + 1);
            size_t end = close == std::u16string_view::npos ? t.size() : close;
            out.append(t.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (place < places) {
                // Integer place: aligned on the right; the first takes any surplus digits.
                const int64_t j = place - (places - len);
                if (place == 0) {
                    for (int64_t k = 0; k <= j; ++k) {
                        putInteger(k);
                    }
                } else if (j >= 0) {
                    putInteger(j);
                }
            } else {
                const int64_t k = place - places;
                if (k < static_cast<int64_t>(fracDigits.size())) {
                    out.push_back(static_cast<Char>(fracDigits[static_cast<size_t>(k)]));
                }
            }
            ++place;
        } else if (c == u'.') {
            if (!pointSeen) {
                pointSeen = true;
                // A picture with no integer places, such as ".00", still gets its integer digits,
                // written at the point.
                if (places == 0) {
                    putAllInteger();
                }
                // No separator is written when every fraction digit was trimmed, e.g. 5 in "0.##"
                // gives 5.
                if (!fracDigits.empty()) {
                    out.push_back(fs.DecimalSeparator);
                }
            }
        } else if (c == u',') {
            // Only switches thousands separators on.
        } else if (p.scientific && IsExponentAt(t, i)) {
            out.push_back(c);
            const bool alwaysSign = t[i + 1] == u'+';
            i += 1;
            int32_t minDigits = 0;
            while (i + 1 < t.size() && t[i + 1] == u'0') {
                ++i;
                ++minDigits;
            }
            // The zeros after the exponent sign set the minimum exponent width, at most 4.
            AppendExponent(out, shownExponent, alwaysSign, Clamp(minDigits, 0, 4));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

[[noreturn]] void RaiseConvert(std::u16string_view s, const char16_t* what) {
    throw EConvertError(u"'" + String(s) + u"' is not a valid " + what);
}

// Parses the platform's integer text into T. A decimal magnitude must fit T's range; a
// hexadecimal one may use all of T's bits.
template <typename T> bool ParseInteger(std::u16string_view s, T& value) {
    using U = std::make_unsigned_t<T>;
    size_t i = 0;
    while (i < s.size() && s[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // Accepts the prefixes $, x, X and 0x. Only leading blanks are skipped, so a trailing blank or
    // any other character fails.
    bool hex = false;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it fails.
    if (i >= s.size()) {
        return false;
    }
    U magnitude = 0;
    const U maxU = static_cast<U>(~U(0));
    // The decimal limit is the type's largest value, one more for a negative: for int32_t,
    // 2147483647, or 2147483648 with '-'. Hexadecimal allows all bits, so "$FFFFFFFF" reads as -1
    // into int32_t.
    const U limit = hex ? maxU : static_cast<U>(static_cast<U>(maxU >> 1) + (negative ? 1 : 0));
    const unsigned base = hex ? 16 : 10;
    for (; i < s.size(); ++i) {
        const Char c = s[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return false;
        }
        // Checks for overflow without overflowing. "2147483648" fails at its last digit, since
        // 214748364 > (2147483647 - 8) / 10 = 214748363, while "-2147483648" passes with the limit
        // 2147483648.
        if (magnitude > (limit - digit) / base) {
            return false;
        }
        magnitude = static_cast<U>(magnitude * base + digit);
    }
    // Two's complement wrap: hexadecimal texts give the bits as written.
    value = static_cast<T>(negative ? static_cast<U>(U(0) - magnitude) : magnitude);
    return true;
}

} // namespace

String IntToStr(int32_t value) {
    return IntToStr(static_cast<int64_t>(value));
}

String IntToStr(int64_t value) {
    String out;
    AppendAscii(out, std::to_string(value));
    return out;
}

namespace {
// The do-while loop makes zero give one digit, "0"; digits only pads and never cuts.
String Hex(uint64_t bits, int32_t digits) {
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    String out;
    do {
        out.insert(out.begin(), kDigits[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int32_t>(out.size()) < digits) {
        out.insert(0, static_cast<size_t>(digits) - out.size(), u'0');
    }
    return out;
}
} // namespace

String IntToHex(int32_t value, int32_t digits) {
    // The cast to uint32_t keeps 32 bits, so -1 gives FFFFFFFF and not sixteen F's.
    return Hex(static_cast<uint32_t>(value), digits);
}

String IntToHex(int64_t value, int32_t digits) {
    return Hex(static_cast<uint64_t>(value), digits);
}

bool TryStrToInt(std::u16string_view s, int32_t& value) {
    return ParseInteger(s, value);
}

bool TryStrToInt64(std::u16string_view s, int64_t& value) {
    return ParseInteger(s, value);
}

int32_t StrToInt(std::u16string_view s) {
    int32_t v = 0;
    if (!TryStrToInt(s, v)) {
        RaiseConvert(s, u"integer value");
    }
    return v;
}

int64_t StrToInt64(std::u16string_view s) {
    int64_t v = 0;
    if (!TryStrToInt64(s, v)) {
        RaiseConvert(s, u"integer value");
    }
    return v;
}

int32_t StrToIntDef(std::u16string_view s, int32_t defaultValue) {
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : defaultValue;
}

String FloatToStr(double value) {
    return FloatToStr(value, FormatSettings());
}

String FloatToStr(double value, const TFormatSettings& settings) {
    // Uses 15 significant digits in general form, with no minimum exponent width.
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

String FloatToStrF(double value, TFloatFormat format, int32_t precision, int32_t digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

String FloatToStrF(double value, TFloatFormat format, int32_t precision, int32_t digits,
                   const TFormatSettings& settings) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // precision is limited to 1..18, and digits is clamped per format, so no argument can ask for
    // more digits than ToDecimal produces.
    precision = Clamp(precision, 1, kMaxPrecision);
    switch (format) {
    case ffExponent:
        return FormatExponent(value, precision, Clamp(digits, 0, 4), settings);
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        return FormatFixed(value, format, precision, Clamp(digits, 0, 18), settings);
    case ffGeneral:
    default:
        return FormatGeneral(value, precision, Clamp(digits, 0, 4), settings);
    }
}

String FormatFloat(std::u16string_view format, double value) {
    return FormatFloat(format, value, FormatSettings());
}

String FormatFloat(std::u16string_view format, double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    std::u16string_view sections[3];
    const int count = SplitSections(format, sections);
    // With no usable first section, the value falls back to FloatToStr.
    if (count == 0 || sections[0].empty()) {
        return FloatToStr(value, settings);
    }
    auto present = [&](int k) { return k < count && !sections[k].empty(); };
    const double magnitude = std::fabs(value);
    int section = 0;
    // A negative value with a negative section uses that section without a minus, since the
    // section writes its own sign; zero uses the zero section.
    if (value < 0 && present(1)) {
        section = 1;
    } else if (value == 0 && present(2)) {
        section = 2;
    }
    Picture p = ScanPicture(sections[section]);
    Decimal d = DecimalFor(magnitude, p);
    // For example, -0.4 with "0;(0)" rounds to no digits. With no zero section, the first picture
    // is used and shows 0, not (0); section keeps its value 1, so minus stays false.
    if (d.digits.empty() && section != 2) {
        // Rounds to zero: the zero section, or the first without a sign.
        if (present(2)) {
            p = ScanPicture(sections[2]);
            d = Decimal();
        } else if (section == 1) {
            p = ScanPicture(sections[0]);
        }
    }
    const bool minus = value < 0 && section == 0 && !d.digits.empty();
    return ApplyPicture(p, d, minus, settings);
}

namespace {
// For a nonzero C-form number text: the n with 10^(n-1) <= |value| < 10^n.
int64_t DecimalOrder(std::string_view text) {
    // Counts the integer digits from the first significant one, or, for a fraction, minus the
    // zeros between the point and its first significant digit; then it adds the exponent.
    // "0.00012e3" gives -3 + 3 = 0, matching 0.12, and "1e400" gives 401.
    int64_t order = 0;
    bool point = false;
    bool significant = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') {
                significant = true;
            }
            if (!point && significant) {
                ++order;
            } else if (point && !significant) {
                --order;
            }
            if (point && significant) {
                break;
            }
        }
    }
    const size_t e = text.find('e');
    if (e != std::string_view::npos) {
        int64_t exp = 0;
        bool negative = false;
        for (size_t k = e + 1; k < text.size(); ++k) {
            if (text[k] == '-') {
                negative = true;
            } else if (text[k] >= '0' && text[k] <= '9' && exp < 100000000) {
                exp = exp * 10 + (text[k] - '0');
            }
        }
        order += negative ? -exp : exp;
    }
    return order;
}
} // namespace

bool TryStrToFloat(std::u16string_view s, double& value, const TFormatSettings& settings) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && s[b] == u' ') {
        ++b;
    }
    while (e > b && s[e - 1] == u' ') {
        --e;
    }
    // Rebuild the text in the C form for from_chars, checking the platform's grammar.
    std::string text;
    // Accepts only a leading sign, digits, one DecimalSeparator (written as '.') and an exponent
    // with at least one digit. A '+' is dropped, and thousands separators or any other character
    // fail at the i != e check.
    size_t i = b;
    if (i < e && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') {
            text.push_back('-');
        }
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < e; ++i) {
        const Char c = s[i];
        if (c >= u'0' && c <= u'9') {
            text.push_back(static_cast<char>(c));
            anyDigit = true;
        } else if (c == settings.DecimalSeparator && !point) {
            text.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return false;
    }
    if (i < e && (s[i] == u'e' || s[i] == u'E')) {
        text.push_back('e');
        ++i;
        if (i < e && (s[i] == u'+' || s[i] == u'-')) {
            text.push_back(static_cast<char>(s[i]));
            ++i;
        }
        bool expDigit = false;
        for (; i < e && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            text.push_back(static_cast<char>(s[i]));
            expDigit = true;
        }
        if (!expDigit) {
            return false;
        }
    }
    if (i != e) {
        return false;
    }
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // chars_format::general accepts both plain and exponent forms, and ptr must reach the end of
    // the rebuilt text.
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ptr != last) {
        return false;
    }
    // On a range error, from_chars leaves v unset, so the order and sign of the text decide:
    // "1e-400" has order -399 and becomes 0, "-1e-400" becomes -0.0, and "1e400" fails.
    if (ec == std::errc::result_out_of_range) {
        // Too small gives zero; too large fails.
        if (DecimalOrder(text) > 0) {
            return false;
        }
        v = text[0] == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool TryStrToFloat(std::u16string_view s, double& value) {
    return TryStrToFloat(s, value, FormatSettings());
}

double StrToFloat(std::u16string_view s) {
    return StrToFloat(s, FormatSettings());
}

double StrToFloat(std::u16string_view s, const TFormatSettings& settings) {
    double v = 0;
    if (!TryStrToFloat(s, v, settings)) {
        RaiseConvert(s, u"floating point value");
    }
    return v;
}

namespace {
constexpr double kTwo63 = 9223372036854775808.0;

int64_t CheckedInt64(double integral) {
    // Written as a negated range test, so NaN, which fails every comparison, also raises.
    if (!(integral >= -kTwo63 && integral < kTwo63)) {
        throw EInvalidOp(u"Invalid floating point operation");
    }
    return static_cast<int64_t>(integral);
}
} // namespace

int64_t Round(double value) {
    double r = std::floor(value);
    const double diff = value - r; // exact
    // Rounds half to even: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and
    // becomes 4; -2.5 has floor -3, fmod -1, and becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) {
        r += 1.0;
    }
    return CheckedInt64(r);
}

int64_t Trunc(double value) {
    return CheckedInt64(std::trunc(value));
}

double Frac(double value) {
    // Keeps the sign: Frac(-1.25) is -0.25.
    return value - std::trunc(value);
}

} // namespace rtl
