/*
 * Builds new, cleaned copies of wide text: dropping chosen characters, collapsing blanks and
 * repeated strings, removing menu ampersands and blanks before punctuation, cutting runs of line
 * breaks, trimming, and pairing lone CR and LF. Several routines allocate one result of the
 * input's length, write the kept characters at an advancing index and then cut it to size. This
 * works because none of them writes more characters than it has read. Several loops call the
 * process-wide yield routine once per character, and the line-end pairing is one template shared
 * by the 16-bit and 8-bit strings.
 */
#include "textproc/my_string_functions_cleaning.h"

#include <algorithm>

#include "foundation/my_kpSmall.h"
#include "intl/chartypes.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

bool IsWhiteSpace(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_SPACE) != 0;
}

// The length of s up to its first zero character.
template <class S> size_t LengthToZero(const S& s) {
    const size_t z = s.find(typename S::value_type{0});
    return z == S::npos ? s.size() : z;
}

// s without the characters for which drop is true; one buffer of the input's length, cut to
// the characters kept.
template <class Drop> rtl::String Stripped(const rtl::String& s, bool yield, Drop drop) {
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    for (char16_t c : s) {
        // The flag lets StrippedOfCommas run without yielding, while the other two callers yield
        // once per character.
        if (yield) {
            my_kpSmall::MyYieldProcess();
        }
        if (!drop(c)) {
            result[n++] = c;
        }
    }
    result.resize(n);
    return result;
}

template <class S> S UnixToWindows(int32_t& added, const S& s) {
    using C = typename S::value_type;
    const C cr = static_cast<C>('\r');
    const C lf = static_cast<C>('\n');
    const size_t len = LengthToZero(s);
    S result;
    // The reserve is an estimate of one inserted character in eight; the string still grows past
    // it when more are needed.
    result.reserve(len + len / 8 + 2);
    added = 0;
    for (size_t i = 0; i < len; ++i) {
        my_kpSmall::MyYieldProcess();
        const C c = s[i];
        // The character before is looked up in s, not in the result, so an existing CR LF pair is
        // left as it is.
        if (c == lf && (i == 0 || s[i - 1] != cr)) {
            result.push_back(cr);
            ++added;
        }
        result.push_back(c);
        // A CR that is the last character read gets no LF, because i + 1 < len fails: "a\r" stays
        // "a\r".
        if (c == cr && i + 1 < len && s[i + 1] != lf) {
            result.push_back(lf);
            ++added;
        }
    }
    return result;
}

// Blanks, control characters and white space, which the punctuation test steps over.
bool SkippedBeforeValidChar(char16_t c) {
    return c == u' ' || u_charType(c) == U_CONTROL_CHAR || IsWhiteSpace(c);
}

bool IsPunctuation(char16_t c) {
    return (U_GET_GC_MASK(c) & U_GC_P_MASK) != 0;
}

} // namespace

rtl::String StrippedOfChar(const rtl::String& s, char16_t c) {
    return Stripped(s, true, [c](char16_t x) { return x == c; });
}

rtl::String StrippedOfChars(const rtl::String& s, const rtl::String& chars) {
    return Stripped(s, true, [&chars](char16_t x) { return chars.find(x) != rtl::String::npos; });
}

rtl::String StrippedOfCommas(const rtl::String& s) {
    return Stripped(s, false, [](char16_t x) { return x == u','; });
}

rtl::String StrippedDoubleSpaces(const rtl::String& s) {
    // One buffer of the input's length; the kept characters are written in order.
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        my_kpSmall::MyYieldProcess();
        // The comparison is with the last kept character, so a whole run shrinks to its first
        // blank: "  a" gives " a". Tabs and other white space are never merged.
        if (s[i] == u' ' && n > 0 && result[n - 1] == u' ') {
            continue;
        }
        result[n++] = s[i];
    }
    result.resize(n);
    return result;
}

rtl::String StrippedDoubleStrs(const rtl::String& s, const rtl::String& x) {
    if (x.empty()) {
        return s;
    }
    rtl::String result = s;
    const rtl::String pair = x + x;
    size_t from = 0;
    for (;;) {
        const size_t p = result.find(pair, from);
        if (p == rtl::String::npos) {
            break;
        }
        // Trace for "a---b" with "-": the pair at 1 loses its second hyphen, leaving "a--b". The
        // search then resumes at 2, sees only "-b", and stops.
        result.erase(p + x.size(), x.size());
        from = p + 1;
    }
    return result;
}

rtl::String StrippedOfSingleAmpersands(const rtl::String& s) {
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            result[n++] = s[i];
        } else if (i + 1 < s.size() && s[i + 1] == u'&') {
            result[n++] = u'&';
            ++i;
        }
    }
    result.resize(n);
    return result;
}

rtl::String StrippedSpacesBeforePunctuation(const rtl::String& s) {
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    // The answer for a blank holds for every blank up to the character that decided it.
    size_t decidedUpTo = 0;
    bool dropBlanks = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u' ') {
            // Every blank from i up to j shares one decision, so a run of blanks is scanned once
            // rather than once per blank. For "a  \t.", the blank at 1 looks past the second blank
            // and the tab to ".", so both blanks go and the tab stays.
            if (i >= decidedUpTo) {
                size_t j = i + 1;
                while (j < s.size() && SkippedBeforeValidChar(s[j])) {
                    ++j;
                }
                // A letter or digit there keeps the blanks; so does the end of the text.
                dropBlanks = j < s.size() && IsPunctuation(s[j]);
                decidedUpTo = j;
            }
            if (dropBlanks) {
                continue;
            }
        }
        result[n++] = s[i];
    }
    result.resize(n);
    return result;
}

rtl::String StrippedMultipleLineEnds(const rtl::String& s) {
    return StrippedMultipleLineEnds(s, 1);
}

rtl::String StrippedMultipleLineEnds(const rtl::String& s, int32_t n) {
    // 64-bit arithmetic keeps 2 * n from overflowing. n = 1 keeps 1 character of the run, which
    // with the CR makes one CR LF; n = 2 keeps 3.
    const size_t keep = static_cast<size_t>(2 * std::max<int64_t>(n, 1) - 1);
    rtl::String result(s.size(), u'\0');
    size_t w = 0;
    size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        result[w++] = c;
        ++i;
        if (c != kCR) {
            continue;
        }
        size_t j = i;
        // The run ends at the first character that is neither CR nor LF. A CR directly followed by
        // another character has an empty run, so nothing is added.
        while (j < s.size() && (s[j] == kCR || s[j] == kLF)) {
            ++j;
        }
        // The last characters of the run stay.
        const size_t kept = std::min(j - i, keep);
        // Trace for "a\r\n\r\n\r\nb" with n = 1: after the CR at index 1 the run has five
        // characters, and only the last "\n" is copied, giving "a\r\nb".
        for (size_t k = j - kept; k < j; ++k) {
            result[w++] = s[k];
        }
        i = j;
    }
    result.resize(w);
    return result;
}

rtl::String StripWhiteSpaceAndCRLFW(const rtl::String& s, int32_t maxLen) {
    if (maxLen <= 0) {
        return {};
    }
    // Only the first maxLen characters are read, and a zero character inside s ends the text
    // early.
    const size_t len = std::min(LengthToZero(s), static_cast<size_t>(maxLen));
    rtl::String result(len, u'\0');
    size_t n = 0;
    bool inRun = false;
    for (size_t i = 0; i < len; ++i) {
        // Everything up to U+0020 joins a run, including control characters that are not white
        // space. The first character of a run writes the blank, and the rest write nothing.
        if (s[i] > u' ') {
            result[n++] = s[i];
            inRun = false;
        } else if (!inRun) {
            result[n++] = u' ';
            inRun = true;
        }
    }
    result.resize(n);
    return result;
}

rtl::String WideTrimSpaceOnly(const rtl::String& s) {
    size_t first = 0;
    size_t last = s.size();
    // Only the Unicode white-space class is trimmed, so other control characters at the ends stay.
    while (first < last && IsWhiteSpace(s[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(s[last - 1])) {
        --last;
    }
    return s.substr(first, last - first);
}

rtl::String DoubleQuotesRemoved(const rtl::String& s) {
    size_t first = 0;
    size_t last = s.size();
    // Trimming comes before removing quotes, so blanks inside the quotes survive: "\" x \"" gives
    // " x ".
    while (first < last && s[first] <= u' ') {
        ++first;
    }
    while (last > first && s[last - 1] <= u' ') {
        --last;
    }
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    for (size_t i = first; i < last; ++i) {
        if (s[i] != u'"') {
            result[n++] = s[i];
        }
    }
    result.resize(n);
    return result;
}

rtl::String AnyAngleBracketsToHTML(const rtl::String& s) {
    rtl::String result;
    // The result is at least as long as s, and each bracket adds three characters.
    result.reserve(s.size());
    for (char16_t c : s) {
        if (c == u'<') {
            result += u"&lt;";
        } else if (c == u'>') {
            result += u"&gt;";
        } else {
            result.push_back(c);
        }
    }
    return result;
}

rtl::String UnixStringToWindowsStringW(int32_t& added, const rtl::String& s) {
    return UnixToWindows(added, s);
}

rtl::AnsiString UnixStringToWindowsString(int32_t& added, const rtl::AnsiString& s) {
    return UnixToWindows(added, s);
}

} // namespace my_string_functions
