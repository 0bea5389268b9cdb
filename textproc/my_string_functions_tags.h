// Markup in texts: dropping and keeping tags, looking at and counting tags, handing tagged
// stretches or word hits to a caller's study function, and the plain text of a word-processor
// document. A tag runs from an opening to a closing character ("<" and ">" unless a routine
// takes its own pair) and includes both. Positions are 1-based.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/basic_types_records.h"
#include "rtl/strings.h"

namespace my_string_functions {

// s without every stretch from an open character to the next close character that is at most
// maxTagLen long (close position minus open position). An open whose close is further away
// stays as an ordinary character; an open without a close drops the rest of the text when
// the text ends within maxTagLen characters of it, else stays. maxTagLen <= 0 returns s.
rtl::String WithoutMarkup(const rtl::String& s, char16_t open, char16_t close, int32_t maxTagLen);
rtl::String WithoutMarkup(const rtl::String& s, int32_t maxTagLen);

// Only the tags of s, in order: for every open character (each next search one character
// after it) the stretch up to the next close character, when there is one.
rtl::String MarkupWithoutText(const rtl::String& s, char16_t open, char16_t close);
rtl::String MarkupWithoutText(const rtl::String& s);

// The file loaded as text (byte-order mark, else the ANSI code page) without its "<" ">" tags
// of at most maxTagLen characters. A file that cannot be opened raises the platform's error.
rtl::String MarkupFreeTextFromAFile(const rtl::String& fileName, int32_t maxTagLen);

// Every "</p>", then "</div>", then "</head>" (any letter case) replaced by CR LF.
rtl::String ParaDivHeadingEndToCRLF(const rtl::String& s);

// The tag starts with "</".
bool IsAnOffTag(const rtl::String& tag);
// No character of s is a lower-case letter (True for an empty s).
bool IsAllUppercase(const rtl::String& s);
bool ContainsAPercent(const rtl::String& s);
// The closing form: "</" + the rest for a tag that starts with "<" ("<b>" gives "</b>"), else
// "/" + tag; empty for an empty tag. Attributes stay.
rtl::String SameTagButSwitchedOff(const rtl::String& tag);
// A tag ending in ">" with ' "n"' inserted before the ">" ("<s>", 5 gives '<s "5">'); any
// other tag unchanged.
rtl::String TagOnNumbered(const rtl::String& tag, int32_t n);
// s holds a "<" followed later by a ">".
bool AngleBracketedSubstringInString(const rtl::String& s);

// The text between the first "<tagName>" and the first "</tagName>" of text (exact match);
// found is False, and the result empty, unless both occur with the closing one after.
rtl::String SimpleTagValue(const rtl::String& tagName, const rtl::String& text, bool& found);
// The same trimmed of blanks and control characters.
rtl::String TrimmedSimpleTagValue(const rtl::String& tagName, const rtl::String& text, bool& found);

// A word split from one attached tag (the first "<" and the first ">" after it): no tag gives
// s1 = s; a tag that starts s goes to s0 with the rest in s1; a tag elsewhere goes to s2, with
// the text before and after it in s1.
basic_types::T3_Strings PalavraFromString(const rtl::String& s);

// The text between the end of the first open and the first close searched from that open's
// start; empty when either is missing or that close begins before the open ends.
rtl::String ExtractMarkupDataFromText(const rtl::String& text, const rtl::String& open,
                                      const rtl::String& close);

// The span characters just before pos (all of those before pos near the start); empty when
// span <= 0.
rtl::String PrecedingContext(const rtl::String& s, int32_t span, int32_t pos);

// Study functions return True to stop the walk.
using TTagStudyFunction =
    std::function<bool(const basic_types::TStringAndIntegerRec& rec, int32_t limit)>;
using TTagInContextStudyFunction = std::function<bool(
    const rtl::String& before, const rtl::String& tagged, int32_t percent, int32_t pos)>;
using TWordInContextStudyFunction =
    std::function<bool(const rtl::String& before, const rtl::String& word, const rtl::String& after,
                       int32_t percent, int32_t pos)>;

// Hands each stretch from open to the next close (both included; the next search after the
// close) to study with its running number from 1, until study returns True. The number of
// stretches handed over.
int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& open,
                                 const rtl::String& close, const TTagStudyFunction& study,
                                 int32_t limit);
// The number of "<" ">" tags in text, at most limit + 1.
int32_t NumberOfTagsWithinChunk(const rtl::String& text, int32_t limit);
int32_t NumberOfTagsWithinChunk(const rtl::String& text);
// Hands each stretch from open to the next close to study with the span characters before it,
// the percentage of the text before its start and its position, until study returns True. The
// next search starts after the stretch, or one character after an open without a close.
int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& open,
                                 const rtl::String& close, const TTagInContextStudyFunction& study,
                                 int32_t span);
// Hands each hit of word (each next search one character after the previous hit) to study
// with the span characters before and after it, until study returns True.
int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& word,
                                 const TWordInContextStudyFunction& study, int32_t span);

using TOpenTagStudyFunction = std::function<bool(const basic_types::T2StringsAndIntegerRec& rec)>;

// The first opening tag of text whose closing form (SameTagButSwitchedOff) occurs nowhere in
// text (exact match). Closing tags are passed over, and so are tags holding a lower-case letter
// inside their angle brackets when upperCaseOnly is set, and tags holding "%" when skipPercent
// is set. When study is set it is asked about each candidate (int_ its position, s1 the tag, s2
// the span characters before it) and True makes that tag the result. The walk ends at the
// first "<" with no ">" after it; '' when no tag qualifies. The first two strings are not read.
rtl::String OpenWithoutCloseTagInText(const rtl::String& notRead1, const rtl::String& notRead2,
                                      const rtl::String& text, bool skipPercent, bool upperCaseOnly,
                                      int32_t span, const TOpenTagStudyFunction& study);

// The part of s after its last "/" or "\"; s when it has neither.
rtl::String BothSlashesExtractFilename(const rtl::String& s);

// The plain text of an Office Open XML word-processor document: each paragraph's text runs
// followed by CR LF, in document order, alternate content read from its fallback; character
// references stay as they stand. The document part is the archive entry named "document.xml"
// (any letter case, in any folder), extracted only when it is within the zip layer's entry
// size limit. Empty when the file does not exist, is no zip archive or holds no such part.
rtl::String DOCXFileText(const rtl::String& fileName);

} // namespace my_string_functions
