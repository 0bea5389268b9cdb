// Number texts: integers and floating-point values to and from String, with the platform's
// rules, and the platform's rounding routines.
//
// Floating-point texts are made from 18 significant decimal digits of the value, which are then
// rounded half away from zero to the digits asked for (so 2.5 with no decimals gives "3", while
// Round(2.5) gives 2). Values that round to zero lose their sign. Infinities and NaN give "INF",
// "-INF" and "NAN" in every format.
#pragma once

#include <cstdint>

#include "rtl/format_settings.h"
#include "rtl/strings.h"

namespace rtl {

String IntToStr(int32_t value);
String IntToStr(int64_t value);
// A Cardinal widens to Int64, as on the platform.
inline String IntToStr(uint32_t value) {
    return IntToStr(static_cast<int64_t>(value));
}

// Upper-case hexadecimal of the value's bits (32 or 64 of them), at least digits digits.
// IntToHex(-1, 2) is "FFFFFFFF".
String IntToHex(int32_t value, int32_t digits);
String IntToHex(int64_t value, int32_t digits);
inline String IntToHex(uint32_t value, int32_t digits) {
    return IntToHex(static_cast<int32_t>(value), digits);
}

// Integer texts: leading blanks (U+0020), an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Nothing may follow, not even a blank. Decimal values
// must fit the type; hexadecimal ones may use all its bits ("$FFFFFFFF" is -1 as an Integer).
bool TryStrToInt(std::u16string_view s, int32_t& value);
bool TryStrToInt64(std::u16string_view s, int64_t& value);
// Raise EConvertError "'<s>' is not a valid integer value".
int32_t StrToInt(std::u16string_view s);
int64_t StrToInt64(std::u16string_view s);
int32_t StrToIntDef(std::u16string_view s, int32_t defaultValue);

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// FloatToStrF(value, ffGeneral, 15, 0). The general form is fixed-point while the value has at
// most 15 integer digits and is at least 0.0001 in size; else scientific: 1E15, 1.5E-5.
String FloatToStr(double value);
String FloatToStr(double value, const TFormatSettings& settings);

// precision: significant digits (1..18). digits: for ffGeneral and ffExponent the least number
// of exponent digits (0..4); for the others the decimals (0..18).
//   ffGeneral   shortest of fixed and scientific (see FloatToStr); no trailing zeros.
//   ffExponent  "-d.dddE+dd": precision digits, an exponent sign always.
//   ffFixed     "-ddd.dd"; a value with more integer digits than precision goes ffGeneral.
//   ffNumber    as ffFixed with thousands separators.
//   ffCurrency  as ffNumber placed with CurrencyString by CurrencyFormat (0..3) or, when
//               negative, NegCurrFormat (0..15).
// Without a settings record the user-default settings (FormatSettings()) are used.
String FloatToStrF(double value, TFloatFormat format, int32_t precision, int32_t digits);
String FloatToStrF(double value, TFloatFormat format, int32_t precision, int32_t digits,
                   const TFormatSettings& settings);

// Formats value by a picture of up to three sections "positive;negative;zero":
//   0  a digit, shown always      #  a digit, shown when significant
//   .  the decimal separator (shown only when decimals follow)
//   ,  anywhere in a section: thousands separators in the integer part
//   E+ E- e+ e-  scientific; the zeros after the sign give the least exponent digits, E+ always
//      writes the exponent's sign, E- only a minus
//   'x' "x"  literal text; any other character is copied as it is.
// Digits beyond the picture's integer places all go to its first place. The negative section
// is written without a minus sign; when it is missing or empty the first section is used with
// a leading "-". A value that rounds to zero uses the zero section when there is one. An empty
// picture gives FloatToStr(value).
String FormatFloat(std::u16string_view format, double value);
String FormatFloat(std::u16string_view format, double value, const TFormatSettings& settings);

// Floating-point texts: blanks (U+0020) at either end, an optional sign, digits with at most one
// settings.DecimalSeparator (".5" and "5." are accepted), an optional exponent "E"/"e" with an
// optional sign and digits. No thousands separators. A value out of the Double range fails.
bool TryStrToFloat(std::u16string_view s, double& value, const TFormatSettings& settings);
bool TryStrToFloat(std::u16string_view s, double& value);
// Raise EConvertError "'<s>' is not a valid floating point value".
double StrToFloat(std::u16string_view s);
double StrToFloat(std::u16string_view s, const TFormatSettings& settings);

// Nearest integer, halves to the even neighbour (banker's rounding: Round(2.5) = 2,
// Round(-1.5) = -2). A value outside the Int64 range, or NaN, raises EInvalidOp.
int64_t Round(double value);
// Integer part, toward zero. A value outside the Int64 range, or NaN, raises EInvalidOp.
int64_t Trunc(double value);
// value - its integer part, with value's sign.
double Frac(double value);

} // namespace rtl
