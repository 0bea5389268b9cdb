/*
 * Whole-word tests, word searches, case-free positions, whole-word replacement, word counts and
 * word context, all on 1-based positions. Every test of what counts as part of a word goes through
 * LetterOrDigitAt, which reads positions outside the string as non-word characters. PosWordFoundIn
 * applies the bound flags to each hit through HitBounded. CharacterPositionsWordFoundIn calls it
 * both for the word itself and for its context words. The search loops restart one character past
 * each hit, so overlapping occurrences are all seen.
 */
#include "textproc/my_string_functions_words.h"

#include <algorithm>

#include "intl/casing.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

using my_types::myLeftBounded;
using my_types::myRightBounded;

// Each char16_t is tested on its own with ICU's u_isalnum.
bool IsLetterOrDigit(char16_t c) {
    return u_isalnum(c) != 0;
}

// Whether position p (1-based) of s holds a letter or digit; False outside s.
bool LetterOrDigitAt(const rtl::String& s, int32_t p) {
    // The range check makes positions 0 and Length(s) + 1 read as non-word characters, which the
    // edge tests below rely on.
    return p >= 1 && p <= rtl::Length(s) && IsLetterOrDigit(s[static_cast<size_t>(p - 1)]);
}

bool HitBounded(const rtl::String& word, const rtl::String& text, my_types::TMySearchFlags flags,
                int32_t p) {
    // p is passed as both start and finish because BoundedAtLeft reads only start.
    if (flags.Contains(myLeftBounded) && !BoundedAtLeft(text, p, p)) {
        return false;
    }
    // The last character of the hit is at p + Length(word) - 1; for "cat" at 5 that is 7, so
    // position 8 is checked.
    return !flags.Contains(myRightBounded) || BoundedAtRight(text, p, p + rtl::Length(word) - 1);
}

} // namespace

bool BoundedAtLeft(const rtl::String& s, int32_t start, int32_t /*finish*/) {
    // This comes before the range check, so start 1 is bounded even in an empty s.
    if (start == 1) {
        return true;
    }
    // start = Length(s) + 1 is still allowed; it tests the last character.
    if (start < 1 || start > rtl::Length(s) + 1) {
        return false;
    }
    return !LetterOrDigitAt(s, start - 1);
}

bool BoundedAtRight(const rtl::String& s, int32_t /*start*/, int32_t finish) {
    const int32_t len = rtl::Length(s);
    // Checked before the range test, so finish 0 in an empty s is bounded.
    if (finish == len) {
        return true;
    }
    // finish 0 in a non-empty s passes and tests position 1.
    if (finish > len || finish < 0) {
        return false;
    }
    return !LetterOrDigitAt(s, finish + 1);
}

bool BoundedWholeWord(const rtl::String& s, int32_t start, int32_t finish) {
    return BoundedAtLeft(s, start, finish) && BoundedAtRight(s, start, finish);
}

bool IsBoundedOnLeft(const rtl::String& s, int32_t start) {
    // Unlike BoundedAtLeft, a start below 1 counts as bounded here.
    return start <= 1 || BoundedAtLeft(s, start, start);
}

bool IsBoundedOnRight(const rtl::String& s, int32_t after) {
    if (after > rtl::Length(s)) {
        return true;
    }
    return after >= 1 && !LetterOrDigitAt(s, after);
}

bool IsWholeWord(const rtl::String& s, int32_t start, int32_t after) {
    return IsBoundedOnLeft(s, start) && IsBoundedOnRight(s, after);
}

int32_t WholeWordPositionOfXinText(int32_t from, const rtl::String& x, const rtl::String& text) {
    // PosEx returns 0 when nothing is found. Each retry starts at p + 1, so an overlapping later
    // occurrence is still tried.
    int32_t p = rtl::PosEx(x, text, std::max(from, 1));
    while (p > 0 && !IsWholeWord(text, p, p + rtl::Length(x))) {
        p = rtl::PosEx(x, text, p + 1);
    }
    return p;
}

int32_t PosWordFoundIn(const rtl::String& word, const rtl::String& text,
                       my_types::TMySearchFlags flags, int32_t from) {
    // Returns -1, not 0, for no hit; callers test p > 0, which covers both.
    if (word.empty() || text.empty()) {
        return -1;
    }
    int32_t p = rtl::PosEx(word, text, std::max(from, 1));
    while (p > 0) {
        if (HitBounded(word, text, flags, p)) {
            return p;
        }
        p = rtl::PosEx(word, text, p + 1);
    }
    return -1;
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
CharacterPositionsWordFoundIn(const rtl::String& word, const rtl::String& leftContext,
                              const rtl::String& rightContext, const rtl::String& text,
                              int32_t horizon, my_types::TMySearchFlags flags,
                              my_types::TMySearchFlags contextFlags) {
    auto result = std::make_unique<Useful_Classes_base::T1LongintList>();
    if (word.empty() || text.empty()) {
        return result;
    }
    // The context word must start within horizon characters of p + 1, measured from the word's
    // start. For p 10 and horizon 5, q must be in 11..16.
    const auto rightNear = [&](int32_t p) {
        const int32_t q = PosWordFoundIn(rightContext, text, contextFlags, p + 1);
        return q > 0 && q <= p + 1 + horizon;
    };
    const auto leftNear = [&](int32_t p) {
        // Only the first context hit at or after p - horizon is looked at; it must start before p.
        // For p 20 and horizon 5 the search starts at 15.
        const int32_t q = PosWordFoundIn(leftContext, text, contextFlags, std::max(1, p - horizon));
        return q > 0 && q < p;
    };
    for (int32_t p = PosWordFoundIn(word, text, flags, 1); p > 0;
         p = PosWordFoundIn(word, text, flags, p + 1)) {
        bool wanted;
        if (leftContext.empty()) {
            wanted = rightContext.empty() || rightNear(p);
        } else if (rightContext.empty()) {
            wanted = leftNear(p);
        } else {
            // With both context words given, either one being near is enough.
            wanted = rightNear(p) || leftNear(p);
        }
        if (wanted) {
            result->AddOne(p);
        }
    }
    return result;
}

int32_t CaseInsensitivePos(const rtl::String& sub, const rtl::String& s) {
    return rtl::Pos(intl::PlainUpperCased(sub), intl::PlainUpperCased(s));
}

int32_t CaseInsensitivePosEx(const rtl::String& sub, const rtl::String& s, int32_t from) {
    return rtl::PosEx(intl::PlainUpperCased(sub), intl::PlainUpperCased(s), from);
}

int32_t CaseInsensitiveUpperedPos(const rtl::String& upperSub, const rtl::String& s) {
    return rtl::Pos(upperSub, intl::PlainUpperCased(s));
}

int32_t CaseInsensitiveUpperedPosEx(const rtl::String& upperSub, const rtl::String& s,
                                    int32_t from) {
    return rtl::PosEx(upperSub, intl::PlainUpperCased(s), from);
}

int32_t NearerOfTwo(int32_t a, int32_t b) {
    if (a >= 1 && b >= 1) {
        return std::min(a, b);
    }
    if (a == 0) {
        return b;
    }
    if (b == 0) {
        return a;
    }
    return 0;
}

int32_t PosExNearer(const rtl::String& s, const rtl::String& a, const rtl::String& b,
                    int32_t from) {
    return NearerOfTwo(rtl::PosEx(a, s, from), rtl::PosEx(b, s, from));
}

rtl::String ReplaceWholeWord(const rtl::String& s, const rtl::String& old,
                             const rtl::String& newText, bool caseSensitive, int32_t& count) {
    if (old.empty()) {
        return s;
    }
    const rtl::String searchIn = caseSensitive ? s : intl::PlainUpperCased(s);
    const rtl::String seek = caseSensitive ? old : intl::PlainUpperCased(old);
    const int32_t oldLen = rtl::Length(old);
    const int32_t change = rtl::Length(newText) - oldLen;
    rtl::String result = s;
    // shift is the total length change from replacements so far, which maps positions in searchIn
    // onto result. Replacing "ab" with "xyz" makes change 1, so a second hit at original position
    // 4 is written at 0-based index 4 instead of 3.
    int32_t shift = 0;
    int32_t freeFrom = 1; // the first position not inside a replaced hit
    for (int32_t p = rtl::Pos(seek, searchIn); p > 0; p = rtl::PosEx(seek, searchIn, p + 1)) {
        // A hit that starts before freeFrom overlaps text already replaced and is skipped. The
        // whole-word test reads the unmodified searchIn.
        if (p < freeFrom || !BoundedWholeWord(searchIn, p, p + oldLen - 1)) {
            continue;
        }
        result.replace(static_cast<size_t>(p - 1 + shift), static_cast<size_t>(oldLen), newText);
        shift += change;
        freeFrom = p + oldLen;
        // count is only incremented, so a caller's running total carries across calls.
        ++count;
    }
    return result;
}

int32_t WordsInCluster(const rtl::String& s) {
    // Only blanks are counted, so "a  b" with two blanks gives 3.
    return 1 + static_cast<int32_t>(std::count(s.begin(), s.end(), u' '));
}

int32_t BasicWordCount(const rtl::String& s) {
    int32_t words = 0;
    bool inWord = false;
    for (char16_t c : s) {
        const bool letter = IsLetterOrDigit(c);
        // A word is counted on each step from a non-word character into a word. "it's 2nd" gives
        // 3: "it", "s" and "2nd".
        if (letter && !inWord) {
            ++words;
        }
        inWord = letter;
    }
    return words;
}

int32_t BeginningOfSameLine(const rtl::String& s, int32_t pos) {
    if (pos < 1) {
        return -1;
    }
    // A pos past the end starts from the last character. The result is the position of the CR or
    // LF itself, not of the character after it.
    for (int32_t p = std::min(pos, rtl::Length(s)); p >= 1; --p) {
        const char16_t c = s[static_cast<size_t>(p - 1)];
        if (c == u'\r' || c == u'\n') {
            return p;
        }
    }
    return -1;
}

rtl::String NManyWordsContext(Wdef::TSearchRequirementSeeks seek, const rtl::String& text,
                              int32_t pos, int32_t n) {
    bool left = false;
    bool right = false;
    switch (seek) {
    case Wdef::ccp_FoundWithinNWordsOfSearchword:
    case Wdef::ccp_FoundWithinNWordsOf:
        left = right = true;
        break;
    case Wdef::ccp_FoundWithinNWordsToLeftOfSearchword:
    case Wdef::ccp_FoundWithinNWordsToLeftOf:
        left = true;
        break;
    case Wdef::ccp_FoundWithinNWordsToRightOfSearchword:
    case Wdef::ccp_FoundWithinNWordsToRightOf:
        right = true;
        break;
    // Any seek kind not listed here yields an empty string.
    default:
        return {};
    }
    const int32_t len = rtl::Length(text);
    int32_t leftEdge = pos;
    if (left) {
        // Back over the word at pos and then n more, stopping on the separator before the
        // last one counted (or at the text start).
        int32_t p = std::min(pos, len + 1);
        int32_t words = 0;
        for (;;) {
            while (p >= 1 && LetterOrDigitAt(text, p)) {
                --p;
            }
            if (++words > n) {
                break;
            }
            while (p >= 1 && !LetterOrDigitAt(text, p)) {
                --p;
            }
            if (p <= 0) {
                break;
            }
        }
        // p reaches 0 when the walk runs past the start of the text.
        leftEdge = std::max(p, 1);
    }
    int32_t rightEdge = pos;
    if (right) {
        // Forward over the word at pos and n more with the separators after them; the edge is
        // the first letter of the next word.
        int32_t p = std::max(pos, 1);
        int32_t words = 0;
        while (p <= len) {
            while (p <= len && LetterOrDigitAt(text, p)) {
                ++p;
            }
            ++words;
            while (p <= len && !LetterOrDigitAt(text, p)) {
                ++p;
            }
            if (words > n) {
                break;
            }
        }
        rightEdge = std::min(p, len + 1);
    }
    leftEdge = std::max(leftEdge, 1);
    // The copy ends just before rightEdge. For the to-left kinds rightEdge is pos itself, so the
    // character at pos is not included; for the to-right kinds the copy starts at pos.
    return rtl::Copy(text, leftEdge, rightEdge - leftEdge);
}

} // namespace my_string_functions
