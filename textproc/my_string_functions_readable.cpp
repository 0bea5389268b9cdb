#include "textproc/my_string_functions_readable.h"

#include "foundation/WinGenOk.h"
#include "foundation/my_kpSmall.h"
#include "rtl/numbers.h"

namespace my_string_functions {

namespace {

bool IsOneOf(char16_t c, std::u16string_view chars) {
    return chars.find(c) != std::u16string_view::npos;
}

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t AsciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// The 0-based index of the first "{CHR(" at or after from, letters in either case; npos when
// there is none.
size_t FindBracedOpen(const rtl::String& s, size_t from) {
    static constexpr std::u16string_view open = u"{CHR(";
    for (size_t at = s.find(u'{', from); at != rtl::String::npos; at = s.find(u'{', at + 1)) {
        if (s.size() - at < open.size()) {
            break;
        }
        size_t n = 1;
        while (n < open.size() && AsciiUpper(s[at + n]) == open[n]) {
            ++n;
        }
        if (n == open.size()) {
            return at;
        }
    }
    return rtl::String::npos;
}

} // namespace

rtl::String BracedNumberStrToDigitalformat(const rtl::String& s) {
    rtl::String result = rtl::UpperCase(s);
    if (!result.empty() && result[0] == u'X') {
        result[0] = u'$';
    }
    if (!result.empty() && result.back() == u'H') {
        result.pop_back();
        result.insert(result.begin(), u'$');
    }
    return result;
}

rtl::String QXFormattedReadableStringToWorkString(const rtl::String& s) {
    // Each pass reads its input once and writes the kept text and the decoded characters to an
    // output, which gives the same text as replacing each code in place and searching again.

    // Braced codes, from left to right; after a code (read or not) the search goes on one
    // character after its "{".
    rtl::String work;
    work.reserve(s.size());
    size_t r = 0;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        const size_t i = FindBracedOpen(s, r);
        const size_t j = i == rtl::String::npos ? i : s.find(u")}", i);
        if (j == rtl::String::npos || j <= i + 5) {
            break;
        }
        int32_t code = 0;
        if (rtl::TryStrToInt(BracedNumberStrToDigitalformat(s.substr(i + 5, j - i - 5)), code)) {
            work.append(s, r, i - r);
            work += static_cast<char16_t>(code & 0xFFFF);
            r = j + 2;
        } else {
            work.append(s, r, i + 1 - r);
            r = i + 1;
        }
    }
    work.append(s, r, rtl::String::npos);

    // Hash codes, each time the first "#" of the text. A decoded character takes the place of
    // the code's last character and is read again, so a decoded "#" may begin another code, as
    // it would when the search starts again from the beginning.
    const std::u16string_view signals = WinGenOk::HexSignalStr;
    const std::u16string_view hexDigits = WinGenOk::HexCharactersStr;
    rtl::String result;
    result.reserve(work.size());
    r = 0;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        const size_t at = work.find(u'#', r);
        if (at == rtl::String::npos) {
            break;
        }
        size_t k = at;
        while (k + 1 < work.size() && IsOneOf(work[k + 1], signals)) {
            ++k;
        }
        size_t m;
        rtl::String number;
        if (k > at) {
            m = k;
            while (m + 1 < work.size() && IsOneOf(work[m + 1], hexDigits)) {
                ++m;
            }
            number = u"$" + work.substr(k + 1, m - k);
            if (m + 1 < work.size() && work[m + 1] == u';') {
                ++m;
            }
        } else {
            m = at;
            while (m + 1 < work.size() && IsAsciiDigit(work[m + 1])) {
                ++m;
            }
            number = work.substr(at + 1, m - at);
        }
        int32_t code = 0;
        if (!rtl::TryStrToInt(number, code)) {
            break;
        }
        result.append(work, r, at - r);
        work[m] = static_cast<char16_t>(code & 0xFFFF);
        r = m;
    }
    result.append(work, r, rtl::String::npos);
    return result;
}

rtl::String QXFormattedWorkStringToReadableString(const rtl::String& s, int32_t below) {
    rtl::String result;
    result.reserve(s.size());
    for (char16_t c : s) {
        if (static_cast<int32_t>(c) < below) {
            result += u"{CHR(" + rtl::IntToStr(static_cast<int32_t>(c)) + u")}";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace my_string_functions
