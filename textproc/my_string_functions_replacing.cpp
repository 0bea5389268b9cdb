/*
 * Replaces single characters and substrings in UTF-16 and 8-bit strings. The in-place character
 * replacers share one template that counts replacements and yields once for each. The pair
 * replacer runs that template twice in order, so the second pass also sees what the first wrote.
 * AnsiStringReplace searches either the text itself or upper-cased copies of the same length. It
 * copies bytes from the original text into one buffer sized up front, so the result keeps the case
 * of s.
 */
#include "textproc/my_string_functions_replacing.h"

#include <algorithm>
#include <string_view>

#include "foundation/bare_assemb.h"
#include "foundation/my_kpSmall.h"
#include "intl/casing.h"
#include "intl/locales.h"

namespace my_string_functions {

namespace {

// Each element is visited by reference, but the yield comes only after a changed element, so a
// string holding no c1 never yields.
template <class S, class C> int32_t ReplaceInPlace(C c1, C c2, S& s) {
    int32_t n = 0;
    for (auto& x : s) {
        if (x == c1) {
            x = c2;
            ++n;
            my_kpSmall::MyYieldProcess();
        }
    }
    return n;
}

} // namespace

int32_t Replace1With2In(char16_t c1, char16_t c2, rtl::String& s) {
    return ReplaceInPlace(c1, c2, s);
}

int32_t Replace1With2In(char c1, char c2, rtl::AnsiString& s) {
    return ReplaceInPlace(c1, c2, s);
}

// Unlike Replace1With2In this neither counts nor yields.
rtl::String ReplacedCharWithChar(char16_t c1, char16_t c2, const rtl::String& s) {
    rtl::String result = s;
    std::replace(result.begin(), result.end(), c1, c2);
    return result;
}

// The passes are not independent. For "ab" with a to b, then b to c, the first pass gives "bb" and
// 1, the second gives "cc" and 2, so 3 is returned.
int32_t Replace2With4In(char16_t a, char16_t b, char16_t c, char16_t d, rtl::String& s) {
    const int32_t n = Replace1With2In(a, c, s);
    return n + Replace1With2In(b, d, s);
}

// An empty chars matches nothing, so s comes back unchanged with i at 0.
basic_types::TStringAndIntegerRec ReplaceAnyOfTheseWithChar(const rtl::String& s,
                                                            const rtl::String& chars, char16_t c) {
    basic_types::TStringAndIntegerRec result{s, 0};
    for (auto& x : result.s) {
        if (chars.find(x) != rtl::String::npos) {
            x = c;
            ++result.i;
        }
    }
    return result;
}

void ReplaceEachOfTheseWithEachOfChar(rtl::String& s, const rtl::String& from,
                                      const rtl::String& to) {
    if (s.empty()) {
        return;
    }
    const size_t pairs = std::min(from.size(), to.size());
    // One call per pair, in the order of from, each over the whole current length of s.
    for (size_t k = 0; k < pairs; ++k) {
        bare_assemb::ReplaceChar1ByChar2(s.data(), from[k], to[k], rtl::Length(s));
    }
}

rtl::String UnderscoredStr(const rtl::String& s) {
    return ReplacedCharWithChar(u' ', u'_', s);
}

rtl::String RemovedInitialChar(const rtl::String& s, char16_t c) {
    if (!s.empty() && s.front() == c) {
        return s.substr(1);
    }
    return s;
}

rtl::AnsiString AnsiStringReplace(const rtl::AnsiString& s, const rtl::AnsiString& oldStr,
                                  const rtl::AnsiString& newStr, rtl::TReplaceFlags flags) {
    // When s holds no zero byte, find gives npos and the minimum is the full size. For "a-b\0-c"
    // the text is "a-b", and the bytes after the zero are left out of the result.
    const std::string_view text(s.data(), std::min(s.size(), s.find('\0')));
    // This early return hands back s whole, bytes after a zero included.
    if (text.empty() || oldStr.empty()) {
        return s;
    }
    // With ignore-case the search runs over upper-cased copies of the same length, so a
    // position found in the copy is the same position in the text.
    std::string upperText;
    std::string upperOld;
    std::string_view searched = text;
    std::string_view wanted = oldStr;
    if (flags.Contains(rtl::rfIgnoreCase)) {
        const uint32_t lcid = intl::UserDefaultLCID();
        upperText.assign(text);
        upperOld = oldStr;
        intl::UpperCaseInPlaceA(lcid, upperText.data(), upperText.size());
        intl::UpperCaseInPlaceA(lcid, upperOld.data(), upperOld.size());
        searched = upperText;
        wanted = upperOld;
    }
    // Sized once: enough for every possible replacement.
    const size_t capacity = newStr.size() > oldStr.size()
                                ? (text.size() / oldStr.size() + 1) * newStr.size()
                                : text.size();
    // For "----" with "-" to "==", (4/1+1)*2 gives 10 bytes for the 8 written. When newStr is not
    // longer than oldStr, no replacement grows the text, so text.size() is enough.
    rtl::AnsiString result(capacity, '\0');
    size_t w = 0;
    size_t from = 0;
    const bool all = flags.Contains(rtl::rfReplaceAll);
    for (;;) {
        // Each search starts after the previous match, so matches never overlap: "aaaa" with "aa"
        // matches at 0 and 2 only.
        const size_t p = searched.find(wanted, from);
        if (p == std::string_view::npos) {
            break;
        }
        // Bytes come from text, not from the upper-cased copy; this is what keeps the case of the
        // unmatched parts.
        text.copy(result.data() + w, p - from, from);
        w += p - from;
        newStr.copy(result.data() + w, newStr.size());
        w += newStr.size();
        // wanted has the length of oldStr, so stepping by oldStr.size() skips exactly the matched
        // bytes.
        from = p + oldStr.size();
        if (!all) {
            break;
        }
    }
    text.copy(result.data() + w, text.size() - from, from);
    w += text.size() - from;
    // Cuts off the unused rest of the capacity.
    result.resize(w);
    return result;
}

} // namespace my_string_functions
