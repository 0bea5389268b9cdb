/*
 * Writes integers digit by digit with the settings' thousands separator. Reals are formatted
 * through a fixed two-decimal pattern that gives "*" when formatting raises.
 */
#include "foundation/WinGenOk_numbers.h"

#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace WinGenOk {

rtl::String IntToDecStr(int32_t n, const rtl::TFormatSettings& settings) {
    // Widened to Int64 so that one routine writes both sizes.
    return IntToDecStr(static_cast<int64_t>(n), settings);
}

rtl::String IntToDecStr(int64_t n, const rtl::TFormatSettings& settings) {
    // Digits from the magnitude, so that the lowest Int64 has one too.
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // The lowest Int64 needs 19 digits, 6 separators and a sign, 26 units, well within 40.
    char16_t buf[40];
    size_t pos = sizeof buf / sizeof buf[0];
    int digits = 0;
    // The buffer is filled from its end; a separator goes before every fourth, seventh, ... digit.
    // The do-while makes 0 still write "0".
    do {
        if (digits > 0 && digits % 3 == 0 && settings.ThousandSeparator != 0)
            buf[--pos] = settings.ThousandSeparator;
        buf[--pos] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (n < 0)
        buf[--pos] = u'-';
    return rtl::String(buf + pos, sizeof buf / sizeof buf[0] - pos);
}

rtl::String RealToDecStr(double x, const rtl::TFormatSettings& settings) {
    try {
        return rtl::FormatFloat(u"####,.00", x, settings);
    } catch (const rtl::Exception&) {
        // Any library exception from formatting ends as "*".
        return u"*";
    }
}

float Int64ToSingle(int64_t n) {
    return static_cast<float>(n);
}

} // namespace WinGenOk
