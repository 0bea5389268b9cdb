/*
 * Implements Format: a Formatter walks the format string once, copying literal text, turning %%
 * into %, and expanding each specifier of the form [index:][-][width][.prec]type from the argument
 * list. Arguments are taken in order through a cursor, and an index before ':' moves that cursor,
 * so later specifiers continue from there. Float arguments are first rounded by ToDecimal into
 * digits and an exponent; the general, exponent, fixed, number and currency layouts are all built
 * from that Decimal with the separators and currency settings passed in. A malformed specifier, a
 * wrong argument type or a missing argument raises EConvertError.
 */
#include "rtl/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace rtl {

namespace {

// Highest number of significant digits a float text carries (the 80-bit Extended's).
constexpr int kMaxFloatDigits = 18;

// Widens each byte to one UTF-16 unit, which is exact for the ASCII digits and signs given to it
// here.
String Ascii(const std::string& s) {
    return String(s.begin(), s.end());
}

// A finite float as decimal digits: value = 0.digits * 10^exponent, digits without trailing
// zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Rounds half away from zero to at most `precision` significant digits and at most `decimals`
// digits after the decimal point.
Decimal ToDecimal(long double value, int precision, int decimals) {
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    // 40 significant digits: far more than the 18 kept, so the rounding below sees the value.
    char buf[64];
    // %.39Le prints one digit before the point and 39 after, then the exponent after 'e'.
    std::snprintf(buf, sizeof buf, "%.39Le", std::fabs(value));
    std::string all;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            all.push_back(*p);
    // %e shows d.ddd times 10^X, which is 0.dddd times 10^(X+1), hence the +1.
    int exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    // keep is the lower of the significant-digit limit and exponent + decimals; e.g. 123.456 with
    // decimals 2 gives exponent 3 and keep 5, so "12345" is kept and the next digit, 6, rounds it
    // to 12346, read as 123.46.
    long long keep = precision;
    if (static_cast<long long>(exponent) + decimals < keep)
        keep = static_cast<long long>(exponent) + decimals;
    // A negative keep means the first digit lies two or more places below the last decimal kept,
    // so the value rounds to zero; e.g. 0.05 with 0 decimals has exponent -1.
    if (keep < 0)
        return Decimal{};
    std::string digits = all.substr(0, static_cast<size_t>(keep));
    // Only the first dropped digit decides, and rounding acts on the magnitude, so halves go away
    // from zero; with keep 0, 0.6 and 0 decimals turns the empty digits into "1" with exponent 1.
    if (static_cast<size_t>(keep) < all.size() && all[static_cast<size_t>(keep)] >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        // Carries through trailing nines; all nines become a leading 1 and one more integer digit,
        // e.g. 9.96 kept to two digits gives "100" and exponent 2, stripped to "1", meaning 10.
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    // Trailing zeros are stripped to keep the Decimal invariant that no digit string ends in 0.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    // Everything rounded away: a plain zero, whose negative flag is false, so a tiny negative
    // value prints without a sign.
    if (digits.empty())
        return Decimal{};
    d.digits = std::move(digits);
    d.exponent = exponent;
    return d;
}

// Places before or past the stored digits read as '0', which lets the fixed layouts pad integer
// and decimal places.
char DigitAt(const Decimal& d, int i) {
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(i)]
                                                             : '0';
}

// E, a '-' for negative exponents or '+' when alwaysSign, then the magnitude zero-padded; e.g. -5
// with 3 digits gives E-005.
String ExponentText(int e, bool alwaysSign, int minDigits) {
    String s = u"E";
    if (e < 0) {
        s += u'-';
        e = -e;
    } else if (alwaysSign) {
        s += u'+';
    }
    String n = Ascii(std::to_string(e));
    if (static_cast<int>(n.size()) < minDigits)
        s.append(static_cast<size_t>(minDigits) - n.size(), u'0');
    return s + n;
}

// The unsigned digits of d in fixed form with `decimals` decimals, the integer part grouped by
// threes with `thousands` when it is not 0.
String FixedDigits(const Decimal& d, int decimals, char16_t decimal, char16_t thousands) {
    String intPart;
    // An exponent of 0 or less means the value is below 1, so the integer part is a single 0.
    if (d.exponent <= 0) {
        intPart = u"0";
    } else {
        for (int i = 0; i < d.exponent; ++i) {
            // A separator goes before digit i when the digits left (exponent - i) are a multiple
            // of 3; for exponent 7 that is before i = 1 and i = 4, giving 1,234,567.
            if (thousands != 0 && i > 0 && (d.exponent - i) % 3 == 0)
                intPart += thousands;
            intPart += static_cast<char16_t>(DigitAt(d, i));
        }
    }
    if (decimals > 0) {
        intPart += decimal;
        for (int i = 0; i < decimals; ++i)
            intPart += static_cast<char16_t>(DigitAt(d, d.exponent + i));
    }
    return intPart;
}

String GeneralText(long double value, int precision, int expDigits, const TFormatSettings& fs) {
    // The decimals limit of 9999 leaves only precision to bound the digits.
    Decimal d = ToDecimal(value, precision, 9999);
    if (d.digits.empty())
        return u"0";
    String s = d.negative ? u"-" : u"";
    const int n = static_cast<int>(d.digits.size());
    // Scientific when the integer part has more digits than precision, or when the value is below
    // 0.0001; e.g. 0.00001 has exponent -4 and prints as 1E-005 with 3 exponent digits.
    if (d.exponent > precision || d.exponent < -3) {
        s += static_cast<char16_t>(d.digits[0]);
        if (n > 1) {
            s += fs.DecimalSeparator;
            for (int i = 1; i < n; ++i)
                s += static_cast<char16_t>(d.digits[static_cast<size_t>(i)]);
        }
        return s + ExponentText(d.exponent - 1, false, expDigits);
    }
    // Only the digits past the integer part become decimals; 0.00123 is "123" with exponent -2, so
    // 5 decimals give 0.00123.
    int decimals = n - d.exponent;
    return s + FixedDigits(d, decimals > 0 ? decimals : 0, fs.DecimalSeparator, 0);
}

String ExponentFormText(long double value, int precision, int expDigits,
                        const TFormatSettings& fs) {
    // Unlike the general form, the mantissa always shows precision digits, padded with zeros, and
    // zero prints as 0 followed by zeros and E+000; e.g. 1234.5 at precision 3 gives 1.23E+003.
    Decimal d = ToDecimal(value, precision, 9999);
    String s = d.negative ? u"-" : u"";
    s += static_cast<char16_t>(DigitAt(d, 0));
    if (precision > 1) {
        s += fs.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            s += static_cast<char16_t>(DigitAt(d, i));
    }
    return s + ExponentText(d.digits.empty() ? 0 : d.exponent - 1, true, expDigits);
}

enum class FloatKind { General, Exponent, Fixed, Number, Currency };

String CurrencyText(const String& amount, bool negative, const TFormatSettings& fs) {
    const String& c = fs.CurrencyString;
    // Positive layouts 1 to 3 are chosen from CurrencyFormat; any other value takes the default,
    // the symbol directly before the amount.
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1:
            return amount + c;
        case 2:
            return c + u" " + amount;
        case 3:
            return amount + u" " + c;
        default:
            return c + amount;
        }
    }
    // The amount arrives unsigned, and NegCurrFormat 1 to 15 picks where the minus or the
    // parentheses go; any other value takes the default, parentheses around symbol and amount.
    switch (fs.NegCurrFormat) {
    case 1:
        return u"-" + c + amount;
    case 2:
        return c + u"-" + amount;
    case 3:
        return c + amount + u"-";
    case 4:
        return u"(" + amount + c + u")";
    case 5:
        return u"-" + amount + c;
    case 6:
        return amount + u"-" + c;
    case 7:
        return amount + c + u"-";
    case 8:
        return u"-" + amount + u" " + c;
    case 9:
        return u"-" + c + u" " + amount;
    case 10:
        return amount + u" " + c + u"-";
    case 11:
        return c + u" " + amount + u"-";
    case 12:
        return c + u" -" + amount;
    case 13:
        return amount + u"- " + c;
    case 14:
        return u"(" + c + u" " + amount + u")";
    case 15:
        return u"(" + amount + u" " + c + u")";
    default:
        return u"(" + c + amount + u")";
    }
}

String FloatText(long double value, FloatKind kind, int precision, int digits,
                 const TFormatSettings& fs) {
    // NaN and infinities are caught before any layout, so ToDecimal only sees finite values.
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    switch (kind) {
    case FloatKind::General:
        return GeneralText(value, precision, digits, fs);
    case FloatKind::Exponent:
        return ExponentFormText(value, precision, digits, fs);
    default:
        break;
    }
    // Fixed, number and currency keep up to 18 significant digits and the requested decimals.
    Decimal d = ToDecimal(value, kMaxFloatDigits, digits);
    // More integer digits than can be shown exactly: the general form instead.
    if (d.exponent > kMaxFloatDigits)
        return GeneralText(value, kMaxFloatDigits, 0, fs);
    // Fixed has no grouping; number and currency group with ThousandSeparator.
    const char16_t thousands = kind == FloatKind::Fixed ? 0 : fs.ThousandSeparator;
    String amount = FixedDigits(d, digits, fs.DecimalSeparator, thousands);
    // Currency places the sign itself, so no leading '-' is added on that path.
    if (kind == FloatKind::Currency)
        return CurrencyText(amount, d.negative, fs);
    return d.negative ? u"-" + amount : amount;
}

String UnsignedText(uint64_t v, int base) {
    static const char kDigits[] = "0123456789ABCDEF";
    String s;
    do {
        // Digits are prepended least significant first, and the do-while makes 0 print as "0";
        // kDigits covers bases up to 16.
        s.insert(s.begin(), static_cast<char16_t>(kDigits[v % static_cast<uint64_t>(base)]));
        v /= static_cast<uint64_t>(base);
    } while (v != 0);
    return s;
}

// Leading zeros up to `minDigits` digits, after any sign.
String PadDigits(String digits, int minDigits) {
    // A minDigits of zero or less, as from an absent precision, leaves the digits as they are.
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), u'0');
    return digits;
}

// Holds references to the format string and settings and a pointer into the argument list, so it
// must not outlive any of them.
class Formatter {
public:
    Formatter(const String& fmt, TVarRecs args, const TFormatSettings& fs)
        : fmt_(fmt), args_(args.begin()), count_(args.size()), fs_(fs) {}

    String Run() {
        String out;
        size_t i = 0;
        const size_t n = fmt_.size();
        while (i < n) {
            char16_t c = fmt_[i++];
            if (c != u'%') {
                out += c;
                continue;
            }
            // A '%' as the last character of the format has no type and is invalid.
            if (i >= n)
                Invalid();
            if (fmt_[i] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            out += Specifier(i);
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const {
        throw EConvertError(u"Format '" + fmt_ + u"' invalid or incompatible with argument");
    }
    [[noreturn]] void Missing() const {
        throw EConvertError(u"No argument for format '" + fmt_ + u"'");
    }

    const TVarRec::Value& NextArg() {
        if (next_ >= count_)
            Missing();
        return args_[next_++].value();
    }

    // Digits or '*' (an Int32 argument); false when neither is there.
    bool Number(size_t& i, int64_t& value) {
        // A '*' takes its number from the next argument, which must be an Int32.
        if (i < fmt_.size() && fmt_[i] == u'*') {
            ++i;
            const auto* v = std::get_if<int32_t>(&NextArg());
            if (!v)
                Invalid();
            value = *v;
            return true;
        }
        if (i >= fmt_.size() || fmt_[i] < u'0' || fmt_[i] > u'9')
            return false;
        value = 0;
        while (i < fmt_.size() && fmt_[i] >= u'0' && fmt_[i] <= u'9') {
            // Further digits are still consumed but no longer accumulated, so the value stays
            // below 10^9 and cannot overflow.
            if (value < 100000000)
                value = value * 10 + (fmt_[i] - u'0');
            ++i;
        }
        return true;
    }

    String Specifier(size_t& i) {
        int64_t first = 0;
        bool haveFirst = Number(i, first);
        if (i < fmt_.size() && fmt_[i] == u':') {
            ++i;
            // A number before ':' is a zero-based index that moves the argument cursor, so "%1:s
            // %s" takes the second argument and then the third; a negative index from '*' becomes
            // 0.
            next_ = haveFirst && first > 0 ? static_cast<size_t>(first) : 0;
            haveFirst = false;
        }
        bool left = false;
        int64_t width = 0;
        // A leading number that was not an index is the width, so a '-' flag can only come before
        // the width.
        if (haveFirst) {
            width = first;
        } else {
            if (i < fmt_.size() && fmt_[i] == u'-') {
                left = true;
                ++i;
            }
            Number(i, width);
        }
        int64_t prec = -1;
        if (i < fmt_.size() && fmt_[i] == u'.') {
            ++i;
            // A '.' with no digits after it means precision 0.
            if (!Number(i, prec))
                prec = 0;
        }
        if (i >= fmt_.size())
            Invalid();
        char16_t type = fmt_[i++];
        // Upper-case types are folded to lower case, so %D works as %d.
        if (type >= u'A' && type <= u'Z')
            type = static_cast<char16_t>(type - u'A' + u'a');
        String text = Convert(type, prec);
        // Width only pads and never cuts; the '-' flag puts the spaces on the right.
        if (width > static_cast<int64_t>(text.size())) {
            size_t pad = static_cast<size_t>(width) - text.size();
            if (left)
                text.append(pad, u' ');
            else
                text.insert(0, pad, u' ');
        }
        return text;
    }

    String Convert(char16_t type, int64_t prec) {
        switch (type) {
        case u'd':
        case u'u':
        case u'x':
            return IntegerText(type, prec);
        case u'e':
        case u'f':
        case u'g':
        case u'n':
        case u'm':
            return FloatArgText(type, prec);
        case u'p': {
            const auto* v = std::get_if<const void*>(&NextArg());
            if (!v)
                Invalid();
            // Pointers print as upper-case hex zero-padded to two digits per byte of a pointer.
            return PadDigits(UnsignedText(reinterpret_cast<uintptr_t>(*v), 16),
                             static_cast<int>(sizeof(void*) * 2));
        }
        case u's': {
            const TVarRec::Value& a = NextArg();
            String s;
            if (const auto* str = std::get_if<String>(&a))
                s = *str;
            else if (const auto* ch = std::get_if<char16_t>(&a))
                s = String(1, *ch);
            else
                Invalid();
            // A precision shorter than the string cuts it to that many UTF-16 units.
            if (prec >= 0 && static_cast<size_t>(prec) < s.size())
                s.resize(static_cast<size_t>(prec));
            return s;
        }
        default:
            Invalid();
        }
    }

    String IntegerText(char16_t type, int64_t prec) {
        const TVarRec::Value& a = NextArg();
        bool negative = false;
        uint64_t magnitude = 0;
        if (const auto* i32 = std::get_if<int32_t>(&a)) {
            if (type == u'd') {
                negative = *i32 < 0;
                // The negation is done in uint64 so the most negative Int32 or Int64 still gets
                // its magnitude.
                magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(*i32))
                                     : static_cast<uint64_t>(*i32);
            } else {
                // For %u and %x a negative Int32 is read as its 32-bit unsigned value, e.g. -1
                // prints as FFFFFFFF, while Int64 values use all 64 bits.
                magnitude = static_cast<uint32_t>(*i32);
            }
        } else if (const auto* i64 = std::get_if<int64_t>(&a)) {
            if (type == u'd') {
                negative = *i64 < 0;
                magnitude =
                    negative ? 0 - static_cast<uint64_t>(*i64) : static_cast<uint64_t>(*i64);
            } else {
                magnitude = static_cast<uint64_t>(*i64);
            }
        } else {
            Invalid();
        }
        // The precision is a minimum digit count capped at 32, applied after the sign, so -5 with
        // %.4d gives -0005.
        int minDigits = prec > 32 ? 32 : static_cast<int>(prec);
        String s = PadDigits(UnsignedText(magnitude, type == u'x' ? 16 : 10), minDigits);
        return negative ? u"-" + s : s;
    }

    String FloatArgText(char16_t type, int64_t prec) {
        const TVarRec::Value& a = NextArg();
        long double value = 0;
        if (const auto* d = std::get_if<double>(&a))
            value = *d;
        else if (const auto* ld = std::get_if<long double>(&a))
            value = *ld;
        else
            Invalid();
        // An absent precision takes the default, a too-small one is raised to lo, and none goes
        // past 18.
        auto clamp = [](int64_t p, int64_t dflt, int64_t lo) {
            if (p < 0)
                p = dflt;
            if (p < lo)
                p = lo;
            return static_cast<int>(p > kMaxFloatDigits ? kMaxFloatDigits : p);
        };
        switch (type) {
        case u'e':
            // For %e and %g the precision counts significant digits and the exponent gets at least
            // 3 digits; for %f, %n and %m it counts decimals.
            return FloatText(value, FloatKind::Exponent, clamp(prec, 15, 1), 3, fs_);
        case u'g':
            return FloatText(value, FloatKind::General, clamp(prec, 15, 1), 3, fs_);
        case u'f':
            return FloatText(value, FloatKind::Fixed, kMaxFloatDigits, clamp(prec, 2, 0), fs_);
        case u'n':
            return FloatText(value, FloatKind::Number, kMaxFloatDigits, clamp(prec, 2, 0), fs_);
        default:
            return FloatText(value, FloatKind::Currency, kMaxFloatDigits,
                             clamp(prec, fs_.CurrencyDecimals, 0), fs_);
        }
    }

    const String& fmt_;
    const TVarRec* args_;
    size_t count_;
    size_t next_ = 0;
    const TFormatSettings& fs_;
};

} // namespace

String Format(const String& fmt, TVarRecs args, const TFormatSettings& settings) {
    return Formatter(fmt, args, settings).Run();
}

String Format(const String& fmt, TVarRecs args) {
    // Uses the settings that FormatSettings() returns.
    return Format(fmt, args, FormatSettings());
}

// Formats first, then delegates, so the message and its UTF-8 copy are set by the plain
// constructor.
Exception::Exception(const String& fmt, TVarRecs args) : Exception(Format(fmt, args)) {}

} // namespace rtl
