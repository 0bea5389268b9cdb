// Word and n-gram frequency lists of a text, comparing two texts' words, and the long
// character chunks a text repeats.
//
// A frequency list is a TStringList whose object slot holds each string's count as an integer.
// The lists are built sorted with the platform's default comparison (locale, ignoring case),
// so words that differ only in letter case share one entry, spelled as first met.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Useful_Classes_stringlist_sorts.h"
#include "foundation/basic_types_records.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The first word whose counts in two texts differ by more than allowed.
struct TFreqDifference {
    int32_t first_text_freq = 0;
    int32_t second_text_freq = 0;
    rtl::String wd;
};

using TWordAcceptFunction = std::function<bool(const rtl::String& w)>;
using TPercentProgress = std::function<void(int32_t percent)>;

// The distinct words of text that accept lets through, with their counts, and in n the number
// of accepted word tokens. A word is a run of letters or decimal digits. With sortByFreq the
// list is re-sorted by descending count (global_descending_sort set True, then
// StringListCompare_Freq), equal counts in descending order of the word. Yields once per
// character. The caller owns SLIst.
Useful_Classes_base::TStringListAndInteger
SimpleWordListOfTxt(const rtl::String& text, const TWordAcceptFunction& accept, bool sortByFreq);
// The same, accepting the words of at least minLength characters.
Useful_Classes_base::TStringListAndInteger SimpleWordListOfTxt(const rtl::String& text,
                                                               int32_t minLength, bool sortByFreq);

// The distinct sequences of n consecutive words of text (joined by single blanks) with their
// counts. Words are runs of Unicode letters and numbers; blanks, symbols and control characters
// end a word; "," and connector or dash punctuation end a word and let the sequence run on,
// other punctuation and marks end the sequence. Tags ("<" to ">", or up to the first character
// below U+0021 once more than maxTagLen characters were passed) are skipped. progress, when
// set, gets the percentage of the text read each time a new sequence is added. With sortByFreq
// the list is re-sorted by descending count. Empty for n < 1. Yields once per character.
std::unique_ptr<rtl::TStringList> SimpleNGramListOfTxt(const rtl::String& text, int32_t n,
                                                       int32_t maxTagLen, bool sortByFreq,
                                                       const TPercentProgress& progress);

// Walks the word list of the upper-cased text that has more distinct words (b's on a tie), most
// frequent first, and returns the first word of count >= minFreq whose count in the other text
// differs by more than maxDiff, with its counts in a and in b. wd is empty (and both counts 0)
// when there is none. Words shorter than minLength are not counted. Yields once per word.
TFreqDifference BagOfWordsSimilar(const rtl::String& a, const rtl::String& b, int32_t maxDiff,
                                  int32_t minFreq, int32_t minLength);

// Compares two frequency lists: words only in one list are type differences (their counts
// token differences); words in both add the difference of their counts. lastWord is the last
// word found in one list only. The percentages are of the types of both lists and of all their
// tokens (0 when there are none); show_it is False when both exceed their thresholds.
basic_types::TTypeAndTokenAndSinglesDifferences
TypeAndTokenDifferences2SimpleWordLists(const rtl::TStringList& list1,
                                        const rtl::TStringList& list2, float typeThreshold,
                                        float tokenThreshold, rtl::String& lastWord);

// The chunks of chunkLen characters (trimmed of blanks and control characters) longer than 100
// characters that text repeats: long0 counts the repeats found after the chunk, long1 is the
// position of the first one. A walk in steps of chunkLen; a chunk's search stops early once
// maxItems strings are listed with at least maxItems of them repeated more than once. A list
// of more than one string is sorted by descending long0 (then ascending long1, then string)
// and loses its strings with long0 below minFreq. Empty for chunkLen < 1. progress, when set,
// gets the percentage walked at each step.
std::unique_ptr<Useful_Classes_stringlist_sorts::TStringListWith2LongintRec>
RepeatedXCharChunks(int32_t chunkLen, int32_t minFreq, int32_t maxItems, const rtl::String& text,
                    const TPercentProgress& progress);

} // namespace my_string_functions
