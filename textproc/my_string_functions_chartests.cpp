/*
 * Answers questions about characters in wide text, mostly by walking from a 1-based position or
 * from one end and stopping at the first character that decides the answer. White space comes from
 * the character-type flags, while letters, digits, punctuation, numbers and currency come from the
 * Unicode general-category masks, through the small helpers in the unnamed namespace. Two pointer
 * routines share one template that finds the earlier of two first occurrences in zero-terminated
 * 8-bit or 16-bit text.
 */
#include "textproc/my_string_functions_chartests.h"

#include <algorithm>
#include <string_view>

#include "foundation/GeneralRuntime1Const.h"
#include "intl/chartypes.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

bool IsWhiteSpace(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_SPACE) != 0;
}

// Blanks and control characters count as spaces even where the white-space flag is not set for
// them, since everything up to U+0020 is refused.
bool IsNonSpace(char16_t c) {
    return c > u' ' && !IsWhiteSpace(c);
}

// U_GET_GC_MASK turns the character's general category into a single bit, so one AND tests a whole
// set of categories.
bool InCategories(char16_t c, uint32_t mask) {
    return (U_GET_GC_MASK(c) & mask) != 0;
}

constexpr uint32_t kLetterOrDigit = U_GC_L_MASK | U_GC_ND_MASK;
// The characters that decide LastCharIsNotPunctuation and FirstCharIsLowerCase.
constexpr uint32_t kCasedNumberOrCurrency =
    U_GC_LU_MASK | U_GC_LL_MASK | U_GC_LT_MASK | U_GC_N_MASK | U_GC_SC_MASK;

// An empty sub is treated as absent, because find would otherwise match it at position 0 of any
// text.
template <class C> const C* FirstOccurrence(std::basic_string_view<C> text, const C* sub) {
    if (sub == nullptr || *sub == C{0}) {
        return nullptr;
    }
    const size_t at = text.find(sub);
    return at == std::basic_string_view<C>::npos ? nullptr : text.data() + at;
}

template <class C> const C* Nearer(const C* p, const C* a, const C* b) {
    if (p == nullptr) {
        return nullptr;
    }
    // p is read up to its terminating zero. Both found pointers point into p, so comparing them
    // picks the earlier one.
    const std::basic_string_view<C> text(p);
    const C* pa = FirstOccurrence(text, a);
    const C* pb = FirstOccurrence(text, b);
    if (pa == nullptr) {
        return pb;
    }
    if (pb == nullptr) {
        return pa;
    }
    return std::min(pa, pb);
}

} // namespace

int32_t FirstCharPosAboveSpace(const rtl::String& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // Only the code unit value is tested, so tabs, line ends and other controls below U+0020
        // are skipped like blanks.
        if (s[i] > u' ') {
            return static_cast<int32_t>(i + 1);
        }
    }
    return -1;
}

int32_t NextOrLastNonSpaceCharPos(int32_t pos, const rtl::String& s, bool backwards) {
    // 64-bit arithmetic keeps pos - 1 and pos + 1 from overflowing at the ends of the int32_t
    // range.
    const int64_t len = static_cast<int64_t>(s.size());
    if (backwards) {
        // The search starts one before pos, clamped to the last position: from pos 100 in an
        // 8-character text it begins at 8. Position p is read at index p - 1.
        for (int64_t p = std::min<int64_t>(int64_t{pos} - 1, len); p >= 1; --p) {
            if (IsNonSpace(s[static_cast<size_t>(p - 1)])) {
                return static_cast<int32_t>(p);
            }
        }
    } else {
        // Going forward, the search starts one after pos, and at 1 when pos is 0 or negative.
        for (int64_t p = std::max<int64_t>(int64_t{pos} + 1, 1); p <= len; ++p) {
            if (IsNonSpace(s[static_cast<size_t>(p - 1)])) {
                return static_cast<int32_t>(p);
            }
        }
    }
    return -1;
}

char16_t NextOrLastNonSpaceChar(int32_t pos, const rtl::String& s, bool backwards) {
    const int32_t p = NextOrLastNonSpaceCharPos(pos, s, backwards);
    return p < 1 ? u'\0' : s[static_cast<size_t>(p - 1)];
}

bool NextValidCharIsPunctuation(int32_t pos, const rtl::String& s) {
    // Unlike the previous routine, this one examines the character at pos itself. A pos of 0 or
    // below starts at the first character, and a pos past the end gives false.
    for (size_t i = static_cast<size_t>(std::max(pos, 1) - 1); i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u' ' || u_charType(c) == U_CONTROL_CHAR || IsWhiteSpace(c)) {
            continue;
        }
        if (InCategories(c, kLetterOrDigit)) {
            return false;
        }
        // A symbol such as "+" is neither a letter, a digit nor punctuation, so it gives false
        // instead of being stepped over.
        return InCategories(c, U_GC_P_MASK);
    }
    return false;
}

bool LastCharIsNotPunctuation(const rtl::String& s) {
    for (size_t i = s.size(); i > 0; --i) {
        const char16_t c = s[i - 1];
        // With these two tests, "end" gives true and "end." gives false. Modifier and other
        // letters fall through both tests and are skipped.
        if (InCategories(c, kCasedNumberOrCurrency)) {
            return true;
        }
        if (InCategories(c, U_GC_P_MASK)) {
            return false;
        }
    }
    return false;
}

char16_t FirstCharIsLowerCase(const rtl::String& s) {
    for (char16_t c : s) {
        // The lower-case test must come first, because kCasedNumberOrCurrency also contains
        // lower-case letters.
        if (InCategories(c, U_GC_LL_MASK)) {
            return c;
        }
        if (InCategories(c, kCasedNumberOrCurrency)) {
            return u'\0';
        }
    }
    return u'\0';
}

bool ContainsAlphanumCharacter(const rtl::String& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char16_t c) { return InCategories(c, kLetterOrDigit); });
}

const char* FirstCharInBufferNotInQuotes(const char* p, char c) {
    if (p == nullptr) {
        return nullptr;
    }
    char quote = '\0'; // the quote that is open, or zero
    for (const char* q = p; *q != '\0'; ++q) {
        if (quote != '\0') {
            // Only one preceding character is checked for a backslash. q[-1] lies inside the text,
            // because the open quote was met at an earlier character.
            if (*q == quote && q[-1] != '\\') {
                quote = '\0';
            }
        } else if (*q == c) {
            return q;
        } else if (*q == '"' || *q == '\'') {
            quote = *q;
        }
    }
    return nullptr;
}

const char* StrPosNearerA(const char* p, const char* a, const char* b) {
    return Nearer(p, a, b);
}

const char16_t* StrPosNearerW(const char16_t* p, const char16_t* a, const char16_t* b) {
    return Nearer(p, a, b);
}

rtl::String FirstXCharactersOfString(const rtl::String& s, int32_t n, bool ellipsis) {
    // A negative n keeps nothing: the result is empty, or the ellipsis alone when ellipsis is set
    // and s is not empty.
    const size_t keep = static_cast<size_t>(std::max(n, 0));
    if (s.size() <= keep) {
        return s;
    }
    rtl::String result = s.substr(0, keep);
    if (ellipsis) {
        result.push_back(u'\u2026');
    }
    return result;
}

rtl::String YesorNo(bool b) {
    return b ? GeneralRuntime1Const::_QXYes() : GeneralRuntime1Const::_QXNo();
}

} // namespace my_string_functions
