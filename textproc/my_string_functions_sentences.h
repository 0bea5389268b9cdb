// Sentence ends, sentence starts and headings in plain text; joining the hard line breaks of
// text that does not flow; splitting a paragraph into sentences. Positions are 1-based;
// letters, digits, lower- and upper-case are the Unicode general categories.
#pragma once

#include <cstdint>
#include <memory>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// Looks at most 250 characters beyond p (up to the terminating zero when nearer) for the first
// ".", "!" or "?" that NextValidNotLowercaseW accepts and returns the position just after it;
// the end of the looked-at stretch when there is none; p itself when the stretch is empty (also
// when p is the terminating zero). The character at p is not examined otherwise.
const char16_t* NextAutoFoundSentenceEndW(const char16_t* p);
// From the character after p towards limit: false at a lower-case character or a digit right
// after p; true at the first other letter or digit; false at limit.
bool NextValidNotLowercaseW(const char16_t* p, const char16_t* limit);
// The same over 8-bit text, each byte taken as the character of that code.
const char* NextAutoFoundSentenceEndA(const char* p);
bool NextValidNotLowercaseA(const char* p, const char* limit);

// "!", "." and "?", and the other scripts' sentence terminals; false below U+0021 and from
// U+0040 to U+007D.
bool IsPotentialSentenceTerminator(char16_t c);
// With a headingEnd: s ends with it. Otherwise s, without closing ")", "]" and "}" at its end,
// is not empty and does not end with a sentence terminator.
bool IsAHeading(const rtl::String& s, const rtl::String& headingEnd);
// From position from, once a letter or digit has been seen: the last position of s, or the
// first sentence terminator (not at position 1) followed by a character that is not a letter
// or digit. -1 when there is none or from lies beyond the end.
int32_t EndOfSentence(int32_t from, const rtl::String& s);
// The first position at or after from holding a letter or digit; Length(s) when none is found
// before the last character.
int32_t FirstLetterOrDigitPosAfterSentenceEnd(const rtl::String& s, int32_t from);
// pos is at or beyond the end of s, or the character at pos is not lower-case.
bool FirstCharAfterSentenceEndUpperCase(const rtl::String& s, int32_t pos);
// The first letter or digit at or after from that is not lower-case; past a lower-case one the
// search goes on after the next sentence end. -1 when no sentence end remains.
int32_t FirstValidStartOfSentence(const rtl::String& s, int32_t from);
// s is not empty and its first character is upper-case.
bool FirstLetterIsCapitalised(const rtl::String& s);
// The first letter or digit at or after pos (the last character when none comes before it) is
// upper-case.
bool NextWordCapitalised(const rtl::String& s, int32_t pos);

// Some line (the first from position 1, each later one from the LF before it) ending just
// before a CR LF is longer than 120 characters; the text after the last CR LF is not measured.
bool IsFlowingText(const rtl::String& s);
// s when it flows; otherwise each CR LF followed by a character above U+0020 becomes a blank,
// paragraph breaks (CR LF CR LF) staying as they are.
rtl::String FlowingTextWithLineBreaksHandled(const rtl::String& s);
// Each line (ended by CR LF) holding only characters up to U+0020 loses them; its line break
// stays; the text after the last CR LF is unchanged.
rtl::String RemovedEmptyLinesOf(const rtl::String& s);
// The blanks at the start of every line after a CR LF removed; the first line keeps its own.
rtl::String StrippedSpacesAtLineStarts(const rtl::String& s);

// The sentences of para by the letter count: a sentence starts at its first letter that is not
// lower-case or its first number, needs at least minLength letters, numbers and marks before a
// terminator not followed by a digit, and is kept, trimmed, when longer than minLength. With
// includeUnterminated the rest after the last such sentence counts too.
std::unique_ptr<rtl::TStringList> SentencesExtractedFromParagraph(bool includeUnterminated,
                                                                  int32_t minLength,
                                                                  const rtl::String& para);
// With a separator: the trimmed non-empty pieces of para between its occurrences. Without
// one: the automatic splitter by the character types of LCID (tags up to maxTagLen ignored),
// keeping sentences longer than 20 characters and running shorter ones on; empty when the
// character types cannot be read.
std::unique_ptr<rtl::TStringList> SentencesFromParagraph(const rtl::String& para,
                                                         const rtl::String& separator,
                                                         uint32_t LCID, int32_t maxTagLen);

} // namespace my_string_functions
