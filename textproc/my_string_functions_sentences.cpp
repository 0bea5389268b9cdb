/*
 * Finds sentence ends and starts, recognises headings, normalises CR LF line breaks and splits
 * paragraphs into sentences. Character classes come from ICU general-category masks. The automatic
 * splitter differs: it reads CT_CTYPE1 flags for the given LCID through GetStringTypeExNT2000 and
 * also requires ICU's Po category. SentencesFromParagraph either splits on a separator or hands
 * the paragraph to that splitter, while SentencesExtractedFromParagraph counts letters instead.
 * The exported functions take 1-based positions and turn them into 0-based indexes themselves.
 */
#include "textproc/my_string_functions_sentences.h"

#include <span>
#include <vector>

#include "foundation/WinGenOk_state.h"
#include "foundation/sentence_terminators.h"
#include "intl/chartypes.h"
#include "textproc/my_string_functions_case.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

// The largest number of characters after p that NextAutoFoundSentenceEnd examines.
constexpr int kLookAhead = 250;
// A hard line longer than this makes IsFlowingText treat the text as flowing.
constexpr int32_t kLongestHardLine = 120;
// The automatic splitter cuts only when the trimmed piece is longer than this. A shorter piece
// stays open and runs on into the next sentence.
constexpr int32_t kAutoMinLength = 20;
// Stands in for each CR LF CR LF while single breaks are joined. It holds no CR or LF, so the
// joining loop passes over it.
constexpr char16_t kParagraphPlaceholder[] = u"\u0008\u0007\u000B\u0007";
constexpr char16_t kParagraphBreak[] = u"\r\n\r\n";

// A lone surrogate code unit classifies as Cs, so characters outside the BMP are never letters or
// digits here.
uint32_t Gc(char16_t c) {
    return U_GET_GC_MASK(c);
}
// Only Nd counts as a digit; numbers in No or Nl do not.
bool IsLetterOrDigit(char16_t c) {
    return (Gc(c) & (U_GC_L_MASK | U_GC_ND_MASK)) != 0;
}
bool IsLower(char16_t c) {
    return (Gc(c) & U_GC_LL_MASK) != 0;
}
bool IsUpper(char16_t c) {
    return (Gc(c) & U_GC_LU_MASK) != 0;
}
bool IsDigit(char16_t c) {
    return (Gc(c) & U_GC_ND_MASK) != 0;
}

// Going through unsigned char turns a byte such as 0xE9 into U+00E9 instead of a sign-extended
// negative value.
template <class C> char16_t CharOf(C c) {
    if constexpr (sizeof(C) == 1) {
        return static_cast<char16_t>(static_cast<unsigned char>(c));
    } else {
        return c;
    }
}

// The order of the tests matters. "3.5" is refused at the digit right after p, while ". 5" passes
// the blank and accepts the 5. A caseless letter is not lower-case and also gives true.
template <class C> bool NextValidNotLowercase(const C* p, const C* limit) {
    for (const C* q = p + 1; q < limit; ++q) {
        const char16_t c = CharOf(*q);
        if (IsLower(c)) {
            return false;
        }
        if (q == p + 1 && IsDigit(c)) {
            return false;
        }
        if (IsLetterOrDigit(c)) {
            return true;
        }
    }
    return false;
}

template <class C> const C* NextAutoFoundSentenceEnd(const C* p) {
    if (p == nullptr || *p == C{0}) {
        return p;
    }
    const C* limit = p + 1;
    // The bound is tested before the dereference, so limit stops at the first zero or at p + 251
    // without reading beyond p + 250.
    while (limit <= p + kLookAhead && *limit != C{0}) {
        ++limit;
    }
    if (limit == p + 1) {
        return p;
    }
    // limit is passed on, so the following-letter test never looks past the stretch. For "Hi.
    // There" with p at "H", the "." is followed by an upper-case letter and the pointer to the
    // blank after it is returned.
    for (const C* q = p + 1; q < limit; ++q) {
        const char16_t c = CharOf(*q);
        if ((c == u'.' || c == u'!' || c == u'?') && NextValidNotLowercase(q, limit)) {
            return q + 1;
        }
    }
    return limit;
}

// At a CR LF at 0-based index i.
bool CrLfAt(const rtl::String& s, size_t i) {
    return i + 1 < s.size() && s[i] == u'\r' && s[i + 1] == u'\n';
}

// The trimmed piece added to list when longer than minLength; whether it was.
bool AddTrimmedIfLonger(rtl::TStringList& list, std::u16string_view piece, int32_t minLength) {
    // With minLength 0, every piece that is not all whitespace is kept.
    const rtl::String trimmed = rtl::Trim(piece);
    if (rtl::Length(trimmed) <= minLength) {
        return false;
    }
    list.Add(trimmed);
    return true;
}

// Trimmed para[first, last] (0-based, inclusive) added to list when longer than minLength;
// whether it was.
bool AddIfLonger(rtl::TStringList& list, const rtl::String& para, size_t first, size_t last,
                 int32_t minLength) {
    if (last < first || first >= para.size()) {
        return false;
    }
    return AddTrimmedIfLonger(list, std::u16string_view(para).substr(first, last - first + 1),
                              minLength);
}

// Po characters that AutomaticSentences never cuts after, even though they pass its category
// tests.
bool NeverEndsSentence(char16_t c) {
    switch (c) {
    case u'"':
    case u'\'':
    case u'@':
    case u'\\':
    case u'#':
    case u'%':
    case u'&':
    case u'*':
    case u',':
    case u'/':
    case u':':
    case u';':
    case u'\u00A1':
    case u'\u00B7':
    case u'\u00BF':
        return true;
    default:
        return false;
    }
}

// Walks the Po punctuation of para with one flags entry per character. It cuts after each such
// character and the non-letters following it, unless the next word starts lower-case or the piece
// so far is too short.
std::unique_ptr<rtl::TStringList> AutomaticSentences(const rtl::String& para, uint32_t LCID,
                                                     int32_t maxTagLen) {
    auto result = std::make_unique<rtl::TStringList>();
    const size_t len = para.size();
    // One flag per character, then the sentinel after the text.
    std::vector<uint16_t> flags(len + 2, 0);
    // When the type flags cannot be read, the list is returned empty.
    if (!GetStringTypeExNT2000(true, LCID, intl::CT_CTYPE1, para.data(), static_cast<int32_t>(len),
                               std::span<uint16_t>(flags))) {
        return result;
    }
    // Tags become punctuation only, so the letter tests below do not see them.
    for (size_t open = para.find(u'<'); open != rtl::String::npos;
         open = para.find(u'<', open + 1)) {
        // Each "<" pairs with the next ">" after it, so several "<" inside one tag share it; once
        // one "<" has no ">", none after it can have one.
        const size_t close = para.find(u'>', open + 1);
        if (close == rtl::String::npos) {
            break;
        }
        // For "<b>" with maxTagLen 2, close - open is 2, so positions 0 and 1 become punctuation
        // and ">" keeps its own flags. A negative maxTagLen counts as 0, which masks no tag.
        if (close - open <= static_cast<size_t>(maxTagLen < 0 ? 0 : maxTagLen)) {
            for (size_t k = open; k < close; ++k) {
                flags[k] = intl::C1_PUNCT;
            }
        }
    }
    // The entry after the text reads as a letter, so the non-letter run below stops at len and
    // flags[i + 1] is set when i is the last index.
    flags[len] = intl::C1_ALPHA;
    const auto letterOrDigit = [&](size_t k) {
        return (flags[k] & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
    };

    size_t from = 0;
    // Starting at 1 means the first character never ends a sentence.
    for (size_t i = 1; i < len; ++i) {
        const char16_t c = para[i];
        if ((flags[i] & intl::C1_PUNCT) == 0 || (Gc(c) & U_GC_PO_MASK) == 0) {
            continue;
        }
        // Only characters above U+00BF are checked against IsPunctNotEndingSent.
        if (c > u'\u00BF' && sentence_terminators::IsPunctNotEndingSent(c)) {
            continue;
        }
        if (NeverEndsSentence(c)) {
            continue;
        }
        // A terminator directly followed by a lower-case letter or digit, as in "3.5", does not
        // cut.
        if (IsPotentialSentenceTerminator(c) &&
            (flags[i + 1] & (intl::C1_LOWER | intl::C1_DIGIT)) != 0) {
            continue;
        }
        // The sentence takes the following non-letters up to and including the first blank.
        size_t last = i;
        bool growing = true;
        size_t k = i + 1;
        // k runs on past last to the first letter or digit, or to the sentinel, so the test below
        // sees the next word's first character. For "end.) Next", last stops at the blank and k at
        // "N".
        for (; k < len && !letterOrDigit(k); ++k) {
            if (growing) {
                last = k;
                if ((flags[k] & (intl::C1_BLANK | intl::C1_SPACE | intl::C1_CNTRL)) != 0) {
                    growing = false;
                }
            }
        }
        // A following lower-case word, as in "Mr. smith", keeps the sentence open.
        if ((flags[k] & intl::C1_LOWER) != 0) {
            continue;
        }
        // from stays put when the piece is too short, so that piece is joined with the next one.
        if (AddIfLonger(*result, para, from, last, kAutoMinLength)) {
            from = last + 1;
        }
    }
    // Whatever follows the last cut is kept, however short, when any non-blank text is left.
    AddTrimmedIfLonger(*result, std::u16string_view(para).substr(from), 0);
    return result;
}

} // namespace

const char16_t* NextAutoFoundSentenceEndW(const char16_t* p) {
    return NextAutoFoundSentenceEnd(p);
}

bool NextValidNotLowercaseW(const char16_t* p, const char16_t* limit) {
    return NextValidNotLowercase(p, limit);
}

const char* NextAutoFoundSentenceEndA(const char* p) {
    return NextAutoFoundSentenceEnd(p);
}

bool NextValidNotLowercaseA(const char* p, const char* limit) {
    return NextValidNotLowercase(p, limit);
}

// Characters below "!" and from "@" to "}" are refused before any table is consulted. A character
// below the first entry of other_sent_terminators never reaches IsOtherSentTerminator.
bool IsPotentialSentenceTerminator(char16_t c) {
    if (c < u'!' || (c >= u'\u0040' && c <= u'\u007D')) {
        return false;
    }
    if (sentence_terminators::IsBasicSentTerminator(c)) {
        return true;
    }
    return c >= sentence_terminators::other_sent_terminators[0] &&
           sentence_terminators::IsOtherSentTerminator(c);
}

bool IsAHeading(const rtl::String& s, const rtl::String& headingEnd) {
    if (!headingEnd.empty()) {
        return s.ends_with(headingEnd);
    }
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == u')' || s[end - 1] == u']' || s[end - 1] == u'}')) {
        --end;
    }
    // For "Intro (part 1)" the ")" is skipped and "1" is no terminator, so it is a heading.
    // "Done.)" is not a heading, and neither is ")))", since nothing is left.
    return end > 0 && !IsPotentialSentenceTerminator(s[end - 1]);
}

int32_t EndOfSentence(int32_t from, const rtl::String& s) {
    const int32_t len = rtl::Length(s);
    if (from > len) {
        return -1;
    }
    bool seen = false;
    // i is 1-based, so s[i - 1] is its character and s[i] the next one. For "Hi. Yo" from 1, the
    // "." at 3 is followed by a blank and 3 is returned. In "3.5" the "." is followed by a digit,
    // so the end, 3, is returned instead.
    for (int32_t i = from < 1 ? 1 : from; i <= len; ++i) {
        const char16_t c = s[i - 1];
        if (IsLetterOrDigit(c)) {
            seen = true;
        }
        if (!seen) {
            continue;
        }
        if (i == len) {
            return len;
        }
        if (i > 1 && IsPotentialSentenceTerminator(c) && !IsLetterOrDigit(s[i])) {
            return i;
        }
    }
    return -1;
}

int32_t FirstLetterOrDigitPosAfterSentenceEnd(const rtl::String& s, int32_t from) {
    const int32_t len = rtl::Length(s);
    // The loop stops before the last position, so the last character is never tested: ".." gives
    // 2.
    for (int32_t i = from < 1 ? 1 : from; i < len; ++i) {
        if (IsLetterOrDigit(s[i - 1])) {
            return i;
        }
    }
    return len;
}

bool FirstCharAfterSentenceEndUpperCase(const rtl::String& s, int32_t pos) {
    // pos equal to the length also gives true, so the last character is never tested.
    if (pos >= rtl::Length(s) || pos < 1) {
        return true;
    }
    return !IsLower(s[pos - 1]);
}

int32_t FirstValidStartOfSentence(const rtl::String& s, int32_t from) {
    const int32_t len = rtl::Length(s);
    int32_t i = from < 1 ? 1 : from;
    while (i <= len) {
        while (i <= len && !IsLetterOrDigit(s[i - 1])) {
            ++i;
        }
        if (i > len) {
            return -1;
        }
        if (!IsLower(s[i - 1])) {
            return i;
        }
        // Past a lower-case start, the search resumes after that sentence's end: for "ok. Yes",
        // EndOfSentence(2) gives 3 and 5 is returned. An end at the last position puts i beyond
        // it, so -1 follows.
        const int32_t end = EndOfSentence(i + 1, s);
        if (end < 0) {
            return -1;
        }
        i = end + 1;
    }
    return -1;
}

bool FirstLetterIsCapitalised(const rtl::String& s) {
    return !s.empty() && IsUpper(s[0]);
}

bool NextWordCapitalised(const rtl::String& s, int32_t pos) {
    const int32_t len = rtl::Length(s);
    if (len == 0) {
        return false;
    }
    int32_t i = pos < 1 ? 1 : pos;
    while (i < len && !IsLetterOrDigit(s[i - 1])) {
        ++i;
    }
    // i stops at the last position without testing it, and a pos beyond the end is pulled back to
    // it, so with no earlier letter the last character decides.
    return IsUpper(s[(i > len ? len : i) - 1]);
}

bool IsFlowingText(const rtl::String& s) {
    size_t start = 0;
    for (size_t cr = s.find(WinGenOk::CRLF); cr != rtl::String::npos;
         cr = s.find(WinGenOk::CRLF, cr + 1)) {
        if (static_cast<int64_t>(cr - start) > kLongestHardLine) {
            return true;
        }
        // start becomes the LF's index, so a later line is measured one longer than its
        // characters. A 120-character second line counts 121 and makes the text flowing, while the
        // first line needs 121 of its own.
        start = cr + 1;
    }
    return false;
}

rtl::String FlowingTextWithLineBreaksHandled(const rtl::String& s) {
    if (IsFlowingText(s)) {
        return s;
    }
    const rtl::String marked =
        rtl::StringReplace(s, kParagraphBreak, kParagraphPlaceholder, {rtl::rfReplaceAll});
    rtl::String joined;
    joined.reserve(marked.size());
    for (size_t i = 0; i < marked.size(); ++i) {
        // A CR LF followed by a character above U+0020 becomes one blank, with ++i skipping the
        // LF. One at the end or before a blank or control character stays: "a\r\nb" gives "a b",
        // but "a\r\n b" is kept.
        if (CrLfAt(marked, i) && i + 2 < marked.size() && marked[i + 2] > u' ') {
            joined += u' ';
            ++i;
        } else {
            joined += marked[i];
        }
    }
    return rtl::StringReplace(joined, kParagraphPlaceholder, kParagraphBreak, {rtl::rfReplaceAll});
}

rtl::String RemovedEmptyLinesOf(const rtl::String& s) {
    rtl::String result;
    result.reserve(s.size());
    size_t start = 0;
    for (size_t cr = s.find(WinGenOk::CRLF); cr != rtl::String::npos;
         cr = s.find(WinGenOk::CRLF, start)) {
        bool blank = true;
        for (size_t k = start; k < cr; ++k) {
            if (s[k] > u' ') {
                blank = false;
                break;
            }
        }
        // A blank line loses its content but keeps its CR LF, so the line count is unchanged:
        // "a\r\n \r\nb" gives "a\r\n\r\nb".
        if (!blank) {
            result.append(s, start, cr - start);
        }
        result += WinGenOk::CRLF;
        start = cr + 2;
    }
    result.append(s, start, rtl::String::npos);
    return result;
}

rtl::String StrippedSpacesAtLineStarts(const rtl::String& s) {
    rtl::String result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        result += s[i];
        // Only a CR LF pair starts a line here, and only U+0020 is skipped, not tabs.
        if (s[i] == u'\n' && i > 0 && s[i - 1] == u'\r') {
            while (i + 1 < s.size() && s[i + 1] == u' ') {
                ++i;
            }
        }
    }
    return result;
}

std::unique_ptr<rtl::TStringList> SentencesExtractedFromParagraph(bool includeUnterminated,
                                                                  int32_t minLength,
                                                                  const rtl::String& para) {
    auto result = std::make_unique<rtl::TStringList>();
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t start = kNone;
    int32_t letters = 0;
    const size_t len = para.size();
    // emit resets the letter count but not start; each caller decides what happens to start.
    const auto emit = [&](size_t last) {
        AddIfLonger(*result, para, start, last, minLength);
        letters = 0;
    };
    for (size_t i = 0; i < len; ++i) {
        // This is checked before the last character is classified, so the rest from start to the
        // end is emitted whole; without a start, nothing is emitted.
        if (i + 1 == len && includeUnterminated && start != kNone) {
            emit(len - 1);
            break;
        }
        const char16_t c = para[i];
        const uint32_t gc = Gc(c);
        // Lower-case and modifier letters and marks count but cannot begin a sentence. They count
        // even before any start, toward the next sentence's threshold.
        if ((gc & (U_GC_LL_MASK | U_GC_LM_MASK | U_GC_M_MASK)) != 0) {
            ++letters;
        } else if ((gc & (U_GC_LO_MASK | U_GC_LT_MASK | U_GC_LU_MASK | U_GC_N_MASK)) != 0) {
            ++letters;
            if (start == kNone) {
                start = i;
            }
        } else if ((gc & U_GC_PO_MASK) != 0) {
            // Below minLength letters the terminator is passed over and counting goes on. For "Hi
            // there. Ok" with minLength 3, "Hi there." (7 letters, length 9) is kept. With
            // includeUnterminated, "Ok" is emitted but dropped, being only 2 long.
            if (letters >= minLength && start != kNone && IsPotentialSentenceTerminator(c) &&
                (i + 1 == len || !IsDigit(para[i + 1]))) {
                emit(i);
                // start is cleared even when the piece was too short to keep, so that text is not
                // carried into the next sentence.
                start = kNone;
            }
        }
    }
    return result;
}

std::unique_ptr<rtl::TStringList> SentencesFromParagraph(const rtl::String& para,
                                                         const rtl::String& separator,
                                                         uint32_t LCID, int32_t maxTagLen) {
    if (separator.empty()) {
        return AutomaticSentences(para, LCID, maxTagLen);
    }
    auto result = std::make_unique<rtl::TStringList>();
    const std::u16string_view text(para);
    size_t start = 0;
    for (size_t at = para.find(separator); at != rtl::String::npos;
         at = para.find(separator, start)) {
        // The next search begins after the separator, so matches do not overlap; empty pieces
        // between adjacent separators are dropped.
        AddTrimmedIfLonger(*result, text.substr(start, at - start), 0);
        start = at + separator.size();
    }
    AddTrimmedIfLonger(*result, text.substr(start), 0);
    return result;
}

} // namespace my_string_functions
