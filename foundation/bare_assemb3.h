// The word finder: finds the next place where one parsed search word occurs in a text
// buffer, walking a parallel array of 16-bit character-type entries, counting words and the
// position within sentences, paragraphs, headings and sections, and calling the section-end
// hooks at the host's marker entries. Also the re-typing of word-internal characters and a few
// small in-place buffer routines.
//
// Character-type entries: the platform's class bits (upper $0001, lower $0002, digit $0004,
// space $0008, punctuation $0010, control $0020, blank $0040, hex digit $0080, alphabetic
// $0100, defined $0200), step-over $0800 (normal matching skips the character), marker $8000
// (a text-section boundary whose code is entry and $07FF: 14/15 sentence start/end, 16/17
// paragraph, 18/19 heading, 20/21 section).
//
// Search-word elements (units of the lower-case copy): 24 tag off, 25 tag on, 26 any word,
// 27 digit run, 28 one character, 29 character run, 30 one letter, U+0020 a run of
// separators; anything else a literal character.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Wdef.h"
#include "rtl/strings.h"

namespace bare_assemb3 {

// A section-end hook: the count of units of that kind ended so far, and that unit's position.
using THandleTextSectionProc = void (*)(int32_t count, int32_t position);

// The four section-end hooks; a routine that does nothing until the host replaces them.
extern THandleTextSectionProc HandleSentenceEndProc;
extern THandleTextSectionProc HandleParagraphEndProc;
extern THandleTextSectionProc HandleHeadingEndProc;
extern THandleTextSectionProc HandleSectionEndProc;

// Finds the next hit of one search word from buffer (count characters of one byte, or of two
// when wide). types is the entry of the first character, types_start the first entry of the
// whole array, types_end the last of the (at least two) zero entries after the text: runs and
// extensions never read past it. The copies hold one unit per element (one byte value per unit
// for 8-bit text); length is the search word's elements (a word of any length the copies hold;
// none when 0 or less). Returns the first character of the hit, or nullptr; hit_length (the hit's
// characters, its extension included) and exact_length (those the search word matched) are
// written only for a hit, whole for a hit of any length; stats and in_heading are always written
// back.
const void* NewFindWantedInBuffer(const void* buffer, int32_t count, const uint16_t* types,
                                  const uint16_t* types_start, const uint16_t* types_end,
                                  const rtl::String& upper_copy, const rtl::String& lower_copy,
                                  const rtl::String& title_copy, int32_t length,
                                  bool case_sensitive, bool bounded_left, bool bounded_right,
                                  bool wide, bool skip_punctuation, bool skip_any_tags,
                                  int32_t& hit_length, int32_t& exact_length,
                                  Wdef::TSearchStatsRec& stats, bool& in_heading,
                                  bool sentence_end_markers, bool paragraph_end_markers,
                                  bool heading_end_markers, bool section_end_markers);

// Re-types the allowed word-internal characters (apostrophes, hyphens) of the buffer's first
// count - 1 characters as letters ($0302), or as digits ($0204) next to a digit, when they
// stand inside a word; an edge test is skipped when the characters may stand at that edge.
void HandleMiddleChars(const void* buffer, uint16_t* types, const rtl::String& allowed,
                       uint16_t number_allowed, int32_t count, bool wide, bool allow_at_right,
                       bool allow_at_left);

// Re-types '.', ',', U+00B7 (and a space when allow_spaces) between two digits as a digit.
void HandleMiddleCharsInNumbers(bool wide, bool allow_spaces, const void* buffer, uint16_t* types,
                                int32_t count);

// Remove every c from the first count characters, moving the rest down, then write a NUL after
// the last character kept: at index count when none was removed, so the caller gives room for
// one more character. With count 0 nothing is written.
void RemoveCharA(char* buffer, char c, int32_t count);
void RemoveCharW(char16_t* buffer, char16_t c, int32_t count);

// Replaces every c1 among the first count characters by c2.
void ReplaceChar1ByChar2W(char16_t* buffer, char16_t c1, char16_t c2, int32_t count);

// The 1-based position of value among the first n values; value itself when absent.
int32_t ScanForInt(int32_t value, std::span<const int32_t> values, int32_t n);

// Start-up: installs the do-nothing routine into the four hooks.
void Initialize();
void Finalize();

} // namespace bare_assemb3
