// Words in a text: whole-word tests at a position, finding and replacing whole words, case-free
// positions, word counts and the words of context around a position.
//
// A word is a maximal run of characters that are Unicode letters or decimal digits (one UTF-16
// code unit at a time); every other character separates words. Positions are 1-based.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Wdef_search_records.h"
#include "foundation/my_types_search_flags.h"
#include "rtl/strings.h"

namespace my_string_functions {

// Whole-word tests. start and finish are the first and last positions of a candidate, after
// the position just past it. A neighbour position outside s (start > Length(s) + 1, or
// finish < 0, or after < 1) has no character: the test is False.
// True when start = 1; False when start < 1; else when the character before start is no
// letter or digit (finish is not read).
bool BoundedAtLeft(const rtl::String& s, int32_t start, int32_t finish);
// True when finish = Length(s); False when finish > Length(s); else when the character after
// finish is no letter or digit (start is not read).
bool BoundedAtRight(const rtl::String& s, int32_t start, int32_t finish);
bool BoundedWholeWord(const rtl::String& s, int32_t start, int32_t finish);
// True when start <= 1; else as BoundedAtLeft.
bool IsBoundedOnLeft(const rtl::String& s, int32_t start);
// True when after > Length(s); else when the character at after is no letter or digit.
bool IsBoundedOnRight(const rtl::String& s, int32_t after);
bool IsWholeWord(const rtl::String& s, int32_t start, int32_t after);

// The first position at or after from (at least 1) where x stands in text as a whole word
// (IsWholeWord(text, p, p + Length(x))); 0 when none. Case-sensitive.
int32_t WholeWordPositionOfXinText(int32_t from, const rtl::String& x, const rtl::String& text);

// The first position at or after from (at least 1) where word occurs in text, bounded at the
// left when myLeftBounded is in flags and at the right when myRightBounded is; each next try
// starts one character after the previous hit, so overlapping hits are seen. -1 when there is
// none or either string is empty. Case-sensitive.
int32_t PosWordFoundIn(const rtl::String& word, const rtl::String& text,
                       my_types::TMySearchFlags flags, int32_t from);

// Every position p, ascending, where word occurs in text with the bounds of flags (as
// PosWordFoundIn) and with its context words near it (horizon counts characters; contextFlags
// bound the context words):
// - rightContext found by PosWordFoundIn from p + 1 at a position q <= p + 1 + horizon;
// - leftContext found by PosWordFoundIn from max(1, p - horizon) at a position q < p.
// An empty context word asks for nothing; with both given, either one near p is enough. A new
// unsorted list; empty when word or text is empty.
std::unique_ptr<Useful_Classes_base::T1LongintList>
CharacterPositionsWordFoundIn(const rtl::String& word, const rtl::String& leftContext,
                              const rtl::String& rightContext, const rtl::String& text,
                              int32_t horizon, my_types::TMySearchFlags flags,
                              my_types::TMySearchFlags contextFlags);

// Positions of sub in s with both upper-cased by the plain per-character Unicode mapping; 0
// when absent. The Uppered forms take sub already upper-cased.
int32_t CaseInsensitivePos(const rtl::String& sub, const rtl::String& s);
int32_t CaseInsensitivePosEx(const rtl::String& sub, const rtl::String& s, int32_t from);
int32_t CaseInsensitiveUpperedPos(const rtl::String& upperSub, const rtl::String& s);
int32_t CaseInsensitiveUpperedPosEx(const rtl::String& upperSub, const rtl::String& s,
                                    int32_t from);

// Of two positions (0 = not found): the smaller when both are at least 1; the other when one
// is 0; else 0.
int32_t NearerOfTwo(int32_t a, int32_t b);
// NearerOfTwo of the positions of a and of b in s, searched from position from.
int32_t PosExNearer(const rtl::String& s, const rtl::String& a, const rtl::String& b, int32_t from);

// s with every whole-word occurrence of old replaced by newText; adds 1 to count per
// replacement (count is not reset). When not caseSensitive, the search runs on upper-cased
// copies of old and s and the replacement goes into s. Hits are found left to right, each
// next search one character after the previous hit; a hit that overlaps one already replaced
// is passed over.
rtl::String ReplaceWholeWord(const rtl::String& s, const rtl::String& old,
                             const rtl::String& newText, bool caseSensitive, int32_t& count);

// 1 plus the number of blanks in s (1 for an empty s).
int32_t WordsInCluster(const rtl::String& s);
// The number of words in s.
int32_t BasicWordCount(const rtl::String& s);
// The position of the nearest CR or LF at or before pos (pos past the end counts as the last
// position); -1 when pos < 1 or there is none.
int32_t BeginningOfSameLine(const rtl::String& s, int32_t pos);

// Up to n words of context around pos, with the separators between them: the word at pos and
// n words each side (with the separator before the first one when there is one) for
// ccp_FoundWithinNWordsOfSearchword and ccp_FoundWithinNWordsOf; the text from the left edge
// up to pos for the two to-left-of kinds; from pos up to the first letter of the (n + 1)th
// word after it for the two to-right-of kinds; '' for any other kind.
rtl::String NManyWordsContext(Wdef::TSearchRequirementSeeks seek, const rtl::String& text,
                              int32_t pos, int32_t n);

} // namespace my_string_functions
