/*
 * Builds frequency lists of a text's words and of its word n-grams, compares two such lists, and
 * finds long fixed-length chunks that a text repeats. Word and n-gram counting both feed a
 * TFrequencyCounter. The counter gathers counts in its own tables and fills the target sorted
 * TStringList once, in Finish. TGramWalker drives the counter character by character for n-grams,
 * and a finished list can be re-sorted by descending count through the shared
 * global_descending_sort flag. BagOfWordsSimilar walks one word list against a word-sorted copy of
 * the other, while RepeatedXCharChunks fills a sorted TStringListWith2LongintRec by substring
 * searches.
 */
#include "textproc/my_string_functions_words_lists.h"

#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "intl/casing.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

using Useful_Classes_base::t2_long0;
using Useful_Classes_base::T2_longint_rec;
using Useful_Classes_stringlist_sorts::TStringListWith2LongintRec;

// Letters and decimal digits as ICU's u_isalnum classes them, which is narrower than the n-gram
// walk's word class, since that class also takes letter and other numbers. Each UTF-16 unit is
// tested alone, so a character outside the BMP arrives as two surrogate units, neither of them a
// letter.
bool IsLetterOrDigit(char16_t c) {
    return u_isalnum(c) != 0;
}

// Integer percentage, truncated: Percent(4, 11) is 400 / 11 = 36. A whole of 0 or less gives 0
// instead of a division by zero, and part * 100 is computed in 64 bits.
int32_t Percent(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<int32_t>(part * 100 / whole) : 0;
}

// Counts strings for a frequency list. Strings equal by the list's comparison share one entry,
// spelled as first met, as adding to the sorted list would give. A spelling met before is found
// in a hash table by its code units, so the comparison runs only for a spelling met for the
// first time, and then in a tree ordered by the list's comparison (its locale comparison is a
// total order, as a tree needs); the list is filled, in order, at the end.
class TFrequencyCounter {
public:
    // entries_ compares through a pointer to list, so the list decides which spellings merge; the
    // list must outlive the counter and keep its comparison until Finish.
    explicit TFrequencyCounter(rtl::TStringList& list) : list_(list), entries_(TListOrder{&list}) {}

    // Adds 1 to the count of s; true when s made a new entry.
    bool Count(const rtl::String& s) {
        // Fast path: this exact spelling was counted before, so its id is known without calling
        // CompareStrings.
        if (const auto it = ids_.find(s); it != ids_.end()) {
            ++counts_[static_cast<size_t>(it->second)];
            return false;
        }
        // New spelling: look it up by the list's comparison. If an equal word exists (say "CAT"
        // after "cat" under a case-free comparison), the old entry and id are reused and added is
        // false; otherwise the id is the next index of counts_.
        const auto [entry, added] = entries_.try_emplace(s, static_cast<int32_t>(counts_.size()));
        if (added) {
            counts_.push_back(0);
        }
        // Remember this spelling too, so its next occurrence takes the fast path even when it only
        // matched another spelling's entry.
        ids_.emplace(s, entry->second);
        ++counts_[static_cast<size_t>(entry->second)];
        return added;
    }

    // Adds each entry with its count to the list.
    void Finish() {
        // Entries come in the map's order, which is the list's own order, and the map's keys are
        // distinct by that comparison. Call once, after all counting.
        list_.BeginUpdate();
        for (const auto& [s, id] : entries_) {
            list_.AddObject(s, rtl::TObjectSlot::FromInt(counts_[static_cast<size_t>(id)]));
        }
        list_.EndUpdate();
    }

private:
    // Adapter giving std::map its strict ordering: a comes before b when the list's comparison
    // puts it first.
    struct TListOrder {
        const rtl::TStringList* list;
        bool operator()(const rtl::String& a, const rtl::String& b) const {
            return list->CompareStrings(a, b) < 0;
        }
    };

    rtl::TStringList& list_;
    // Distinct words by the list's comparison, keyed by their first spelling, each mapped to an
    // index into counts_.
    std::map<rtl::String, int32_t, TListOrder> entries_;
    // Every spelling met, by exact code units, mapped to its entry's index; several spellings can
    // share one index.
    std::unordered_map<rtl::String, int32_t> ids_;
    // One count per entry, indexed by the ids handed out in Count.
    std::vector<int32_t> counts_;
};

// Sorted from the start, so AddObject places each word by the list's comparison and Find can
// search it.
std::unique_ptr<rtl::TStringList> NewFrequencyList() {
    auto list = std::make_unique<rtl::TStringList>();
    list->SetSorted(true);
    return list;
}

// Most frequent first; equal counts in descending order of the string.
void SortByDescendingFrequency(rtl::TStringList& list) {
    // The flag is global, so it also steers any later sort that uses StringListCompare_Freq.
    // Sorted is cleared first, since a list reordered by count can no longer keep its word order.
    Useful_Classes_stringlist_sorts::global_descending_sort = true;
    list.SetSorted(false);
    list.CustomSort(Useful_Classes_stringlist_sorts::StringListCompare_Freq);
}

// How the n-gram walk treats a character.
enum TGramClass : uint8_t { gc_word, gc_punct, gc_symbol, gc_separator, gc_other };

TGramClass GramClassOf(char16_t c) {
    // Letters and all kinds of numbers build words. Marks count as punctuation and so break a
    // gram. Control, format, private-use, surrogate and unassigned units fall to gc_other, which
    // ends a word the way a blank does.
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return gc_word;
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
        return gc_punct;
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        return gc_symbol;
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return gc_separator;
    default:
        return gc_other;
    }
}

// Punctuation after which a gram runs on (the first word drops out) rather than starting anew.
bool SlidesOn(char16_t c) {
    // ',' belongs to ICU's other punctuation, like '.', so it is named here. Connector ('_') and
    // dash ('-') punctuation also slide; all other punctuation breaks the gram.
    const int8_t t = u_charType(c);
    return c == u',' || t == U_CONNECTOR_PUNCTUATION || t == U_DASH_PUNCTUATION;
}

// The n-gram walk: the gram buffer holds the words read so far joined by single blanks, the
// word being read at its end; k counts its finished words.
class TGramWalker {
public:
    // Holds text and progress by reference, so the walker must not outlive them. n is at least 1,
    // because SimpleNGramListOfTxt returns before building a walker for n < 1.
    TGramWalker(const rtl::String& text, int32_t n, int32_t maxTagLen, rtl::TStringList& list,
                const TPercentProgress& progress)
        : text_(text), n_(n), maxTagLen_(maxTagLen), counter_(list), progress_(progress) {}

    // Between characters k_ < n_ holds, and gram_ is empty, ends in a blank after a finished word,
    // or ends in the word being read. Trace of "a b c" with n = 2: "a", then the blank gives "a ",
    // "b" gives "a b", the next blank counts "a b" and slides to "b ", and the final WordEnd
    // counts "b c".
    void Run() {
        const size_t len = text_.size();
        while (i_ < len) {
            my_kpSmall::MyYieldProcess();
            const char16_t c = text_[i_];
            switch (GramClassOf(c)) {
            case gc_word:
                gram_.push_back(c);
                ++i_;
                break;
            case gc_punct:
                // Punctuation right after a word finishes that word. After a blank or at the start
                // it adds no word, so ". a b" still gives "a b".
                if (InWord()) {
                    ++k_;
                }
                Complete(SlidesOn(c));
                ++i_;
                SkipToWord();
                break;
            case gc_symbol:
                // A '<' reaches this point only straight after a word or symbol character, as in
                // "the<DT>". After a separator or punctuation, SkipToWord meets it instead.
                if (c == u'<') {
                    SkipTag(); // its ">" is read next, as a symbol
                    break;
                }
                // Other symbols, such as '$', end a word as a blank does and never break the gram.
                [[fallthrough]];
            case gc_separator:
            case gc_other:
                WordEnd();
                ++i_;
                SkipToWord();
                break;
            }
        }
        // The last word ends with the text. A gram still short of n words is dropped.
        WordEnd();
        counter_.Finish();
    }

private:
    bool InWord() const { return !gram_.empty() && gram_.back() != u' '; }

    // With k_ = n_ words the gram is counted. With slide, its first word and blank are then
    // dropped, keeping n - 1 words; without slide it is cleared. Below n words, slide only closes
    // the current word with a blank and the gram runs on. Progress is reported only for a gram
    // that made a new entry, as the share of text read: for "a b a b a b" with n = 2, the new
    // grams complete at index 3 and 5, giving 400 / 11 = 36 and 600 / 11 = 54.
    void Complete(bool slide) {
        if (k_ >= n_) {
            if (counter_.Count(gram_) && progress_) {
                progress_(Percent(static_cast<int64_t>(i_) + 1, text_.size()));
            }
            if (slide) {
                const size_t blank = gram_.find(u' ');
                // npos means a one-word gram (n = 1), which is erased whole.
                gram_.erase(0, blank == rtl::String::npos ? gram_.size() : blank + 1);
                --k_;
                if (!gram_.empty()) {
                    gram_.push_back(u' ');
                }
                return;
            }
        } else if (slide) {
            if (InWord()) {
                gram_.push_back(u' ');
            }
            return;
        }
        gram_.clear();
        k_ = 0;
    }

    // A blank or symbol after a word counts that word. A full gram is then counted and slid;
    // otherwise a separating blank is appended. Nothing happens when no word is open, so runs of
    // blanks add nothing.
    void WordEnd() {
        if (!InWord()) {
            return;
        }
        ++k_;
        if (k_ >= n_) {
            Complete(true);
        } else {
            gram_.push_back(u' ');
        }
    }

    // From a "<" on: up to its ">", or once more than maxTagLen characters were passed, up to
    // the first character below U+0021; i_ is left there (or at the text end).
    void SkipTag() {
        // passed counts the characters after '<' before c, and only after more than maxTagLen of
        // them may a blank or control character end the tag. With maxTagLen 2, "<xyz b>" stops at
        // the blank after "xyz" (3 passed), so "b" is read as a word. A tag with no end runs i_ to
        // the text end.
        const size_t len = text_.size();
        int64_t passed = 0;
        for (++i_; i_ < len; ++i_, ++passed) {
            const char16_t c = text_[i_];
            if (c == u'>' || (passed > maxTagLen_ && c < u'\x21')) {
                return;
            }
        }
    }

    // Skips every character that is not a word character, tags included. After a tag, ++i_ steps
    // past its '>' or its stopping blank.
    void SkipToWord() {
        const size_t len = text_.size();
        while (i_ < len && GramClassOf(text_[i_]) != gc_word) {
            my_kpSmall::MyYieldProcess();
            if (text_[i_] == u'<') {
                SkipTag();
                if (i_ >= len) {
                    break;
                }
            }
            ++i_;
        }
    }

    const rtl::String& text_;
    const int32_t n_;
    const int32_t maxTagLen_;
    TFrequencyCounter counter_;
    const TPercentProgress& progress_;
    rtl::String gram_;
    int32_t k_ = 0;
    size_t i_ = 0;
};

} // namespace

Useful_Classes_base::TStringListAndInteger
SimpleWordListOfTxt(const rtl::String& text, const TWordAcceptFunction& accept, bool sortByFreq) {
    auto list = NewFrequencyList();
    int32_t tokens = 0;
    {
        TFrequencyCounter counter(*list);
        rtl::String word;
        // Every finished word goes through offer. An empty accept lets all words through. tokens
        // counts only accepted words, and a rejected word is still cleared.
        const auto offer = [&] {
            if (!accept || accept(word)) {
                ++tokens;
                counter.Count(word);
            }
            word.clear();
        };
        for (char16_t c : text) {
            my_kpSmall::MyYieldProcess();
            // Any unit that is not a letter or digit ends the current word. Several in a row start
            // no empty word, because offer runs only on a non-empty one.
            if (IsLetterOrDigit(c)) {
                word.push_back(c);
            } else if (!word.empty()) {
                offer();
            }
        }
        // A word that runs to the end of the text has no following separator to end it.
        if (!word.empty()) {
            offer();
        }
        counter.Finish();
    }
    if (sortByFreq) {
        SortByDescendingFrequency(*list);
    }
    Useful_Classes_base::TStringListAndInteger result;
    result.n = tokens;
    result.SLIst = list.release(); // the caller owns it
    return result;
}

Useful_Classes_base::TStringListAndInteger SimpleWordListOfTxt(const rtl::String& text,
                                                               int32_t minLength, bool sortByFreq) {
    // Example: with minLength 5, "an elephant, 12345 ants" keeps "elephant" and "12345" and gives
    // n = 2.
    return SimpleWordListOfTxt(
        text, [minLength](const rtl::String& w) { return rtl::Length(w) >= minLength; },
        sortByFreq);
}

std::unique_ptr<rtl::TStringList> SimpleNGramListOfTxt(const rtl::String& text, int32_t n,
                                                       int32_t maxTagLen, bool sortByFreq,
                                                       const TPercentProgress& progress) {
    auto list = NewFrequencyList();
    if (n < 1) {
        return list;
    }
    // The walker fills list in Finish before Run returns, so the list is complete here.
    TGramWalker(text, n, maxTagLen, *list, progress).Run();
    if (sortByFreq) {
        SortByDescendingFrequency(*list);
    }
    return list;
}

TFreqDifference BagOfWordsSimilar(const rtl::String& a, const rtl::String& b, int32_t maxDiff,
                                  int32_t minFreq, int32_t minLength) {
    // Both texts are upper-cased first, so the words compared and the wd returned are upper-case
    // spellings. The lists are owned here and freed on return.
    const std::unique_ptr<rtl::TStringList> listA(
        SimpleWordListOfTxt(intl::PlainUpperCased(a), minLength, true).SLIst);
    const std::unique_ptr<rtl::TStringList> listB(
        SimpleWordListOfTxt(intl::PlainUpperCased(b), minLength, true).SLIst);
    // A tie in distinct words makes b the big list. For "the cat the cat the" against "the cat",
    // both have two words, so b's list is walked: THE counts 1 there and 3 in a, and with maxDiff
    // 1 the result is THE, 3, 1.
    const bool bigIsA = listA->Count() > listB->Count();
    const rtl::TStringList& big = bigIsA ? *listA : *listB;
    const rtl::TStringList& small = bigIsA ? *listB : *listA;
    // The small list again, sorted by word, for its counts.
    rtl::TStringList lookup;
    // Sorted, so Find below searches by word; small itself was re-sorted by count.
    lookup.SetSorted(true);
    for (int32_t i = 0; i < small.Count(); ++i) {
        lookup.AddObject(small.Get(i), small.GetObject(i));
    }
    TFreqDifference result;
    // Only the big list's words are walked, in descending count; a word found in the small list
    // alone is never checked.
    for (int32_t i = 0; i < big.Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        const int32_t f = big.GetObject(i).AsInt();
        // Words of the big list below minFreq are skipped, whatever their count in the other text.
        if (f < minFreq) {
            continue;
        }
        const rtl::String w = big.Get(i);
        int32_t j = 0;
        // A word missing from the small list counts 0 there. The difference is taken in 64 bits.
        const int32_t g = lookup.Find(w, j) ? lookup.GetObject(j).AsInt() : 0;
        if (std::abs(static_cast<int64_t>(f) - g) > maxDiff) {
            result.wd = w;
            // The counts go back to a and b, whichever list was the big one.
            result.first_text_freq = bigIsA ? f : g;
            result.second_text_freq = bigIsA ? g : f;
            break;
        }
    }
    return result;
}

basic_types::TTypeAndTokenAndSinglesDifferences
TypeAndTokenDifferences2SimpleWordLists(const rtl::TStringList& list1,
                                        const rtl::TStringList& list2, float typeThreshold,
                                        float tokenThreshold, rtl::String& lastWord) {
    basic_types::TTypeAndTokenAndSinglesDifferences r;
    // seen marks the list2 entries matched by a list1 word, so the second pass looks only at the
    // rest.
    std::vector<bool> seen(static_cast<size_t>(list2.Count()), false);
    int64_t total = 0;
    int64_t tokenDiffs = 0;
    int32_t onlyInList2 = 0;
    // IndexOf decides matches, so lists that compare without case match "a" with "A".
    for (int32_t i = 0; i < list1.Count(); ++i) {
        const rtl::String w = list1.Get(i);
        const int32_t f = list1.GetObject(i).AsInt();
        // total gets every list1 count and, in the second pass, the counts of list2-only words;
        // counts of matched list2 words are not added.
        total += f;
        const int32_t j = list2.IndexOf(w);
        if (j < 0) {
            // lastWord is overwritten at each word found on one side only, and keeps its old value
            // when there is no such word.
            lastWord = w;
            ++r.type_diffs;
            tokenDiffs += f;
        } else {
            seen[static_cast<size_t>(j)] = true;
            tokenDiffs += std::abs(static_cast<int64_t>(f) - list2.GetObject(j).AsInt());
        }
    }
    for (int32_t j = 0; j < list2.Count(); ++j) {
        if (seen[static_cast<size_t>(j)]) {
            continue;
        }
        const rtl::String w = list2.Get(j);
        // An unseen list2 entry can still equal a list1 word when list2 holds that word twice,
        // since IndexOf returns only the first match. Such an entry is skipped without its count.
        if (list1.IndexOf(w) >= 0) {
            continue;
        }
        const int32_t g = list2.GetObject(j).AsInt();
        lastWord = w;
        ++r.type_diffs;
        tokenDiffs += g;
        total += g;
        ++onlyInList2;
    }
    r.token_diffs = static_cast<int32_t>(tokenDiffs);
    // Types are list1's entries plus the words only in list2. Example: list1 a3 b2 c1 against
    // list2 A1 b2 d4 gives type_diffs 2 (c, d) of 4 types, which is 50%. It gives token_diffs 2 +
    // 0 + 1 + 4 = 7 of a total of 3 + 2 + 1 + 4 = 10, which is 70%.
    const int64_t types = static_cast<int64_t>(list1.Count()) + onlyInList2;
    r.type_diff_pc = types > 0 ? static_cast<float>(r.type_diffs * 100.0 / types) : 0.0f;
    r.token_diff_pc = total != 0 ? static_cast<float>(tokenDiffs * 100.0 / total) : 0.0f;
    // show_it is false only when both percentages are strictly above their thresholds.
    r.show_it = !(r.type_diff_pc > typeThreshold && r.token_diff_pc > tokenThreshold);
    return r;
}

std::unique_ptr<TStringListWith2LongintRec> RepeatedXCharChunks(int32_t chunkLen, int32_t minFreq,
                                                                int32_t maxItems,
                                                                const rtl::String& text,
                                                                const TPercentProgress& progress) {
    auto list = std::make_unique<TStringListWith2LongintRec>();
    // Sorted, so Find locates a chunk while its hits are counted.
    list->SetSorted(true);
    // pos advances by chunkLen, so a length below 1 would never end the walk.
    if (chunkLen < 1) {
        return list;
    }
    const int64_t len = rtl::Length(text);
    // Positions are 1-based, as Copy and PosEx take them.
    int64_t pos = 1;
    while (pos < len) {
        // pos is the chunk's start. It then moves to the next chunk, where the search for this
        // chunk's repeats begins, so a chunk never counts itself.
        const rtl::String chunk = rtl::Trim(rtl::Copy(text, static_cast<int32_t>(pos), chunkLen));
        pos += chunkLen;
        if (progress) {
            progress(Percent(pos, len));
        }
        // Only chunks longer than 100 characters after trimming are searched; shorter ones still
        // advance the walk.
        if (rtl::Length(chunk) > 100) {
            my_kpSmall::MyYieldProcess();
            // Each hit at or after pos adds 1 to long0, and the first hit of a new string gives
            // long1. Later chunks' searches add to the same entry, so for a text of four equal
            // 120-character chunks, long0 ends at 3 + 2 + 1 = 6.
            for (int32_t q = rtl::PosEx(chunk, text, static_cast<int32_t>(pos)); q > 0;
                 q = rtl::PosEx(chunk, text, q + 1)) {
                int32_t index = 0;
                if (list->Find(chunk, index)) {
                    list->IncOne(index, t2_long0);
                } else {
                    list->AddOne(chunk, T2_longint_rec{1, q});
                }
                // This ends only the current chunk's search, and the walk goes on. With maxItems
                // 1, the four-chunk text above ends with long0 4 instead of 6.
                if (list->Count() >= maxItems && list->Repeateds(t2_long0) >= maxItems) {
                    break;
                }
            }
        }
        // A last chunk shorter than chunkLen is never taken. For five 120-character chunks x x x y
        // y (600 characters), the walk stops after the chunk at 361, so y is found once, at 481.
        if (pos + chunkLen > len) {
            break;
        }
    }
    // A single string is kept whatever its count.
    if (list->Count() > 1) {
        list->SortOnFreq(t2_long0);
        // Deletes from the end, so the indexes still to be checked do not shift.
        for (int32_t i = list->Count() - 1; i >= 0; --i) {
            if (list->GetOne(i).long0 < minFreq) {
                list->Delete(i);
            }
        }
    }
    return list;
}

} // namespace my_string_functions
