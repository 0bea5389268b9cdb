// Parsing a typed search word into the form the word finder walks.
//
// A typed entry holds alternatives separated by "/". Each alternative may carry the markers
// "*" (open left or right), "==" on both sides (case sensitive) and a leading "~" (a word to
// avoid); the wildcards "^" (a letter, code 30), "#" (a digit run, 27), "*" (a character run,
// 29), "?" (a character, 28); " * " (any word, 26); "}}}" (any string, 21 on its first
// character); "/\" at its start or end (a line break); tag characters (25 on, 24 off); readable
// character codes ("{CHR(65)}", "#x41;"); a wildcard symbol in double quotes meaning itself;
// and a trailing " context:=word [[left,right]]" naming a word that must stand near the hit.
#pragma once

#include <memory>

#include "foundation/Wdef.h"
#include "foundation/my_types.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace search_parsing {

// The code base at which quoted symbols are held while a word is parsed (private use).
constexpr int32_t kQuotedSymbolBase = 0xE000;

// The alternatives of s in typed order, split at each "/" that has a character on both sides,
// neither of them a double quote, and that does not begin the line-break symbol "/\". With split
// off, s is one alternative. Alternatives are not trimmed. On return s holds the last one.
std::unique_ptr<rtl::TStringList> SplitSWList(rtl::String& s, bool split);

// Parses one alternative into rec (zeroed first). typed loses its context clause and its
// markers; on return it holds the parsed word before the blanks at its ends are trimmed.
void Parsed_SearchWord(const Wdef::TIgnore_tag& tags, rtl::String& typed,
                       Wdef::TSearch_word_format_rec& rec);

// The light form for entries already in the finder's form: only the markers are read.
void UnParsed_SearchWord(rtl::String& typed, Wdef::TSearch_word_format_rec& rec);

// The middle steps of the parse: markers (into flags), quoted symbols, any word, wildcards,
// the line-break symbol, tags (into contains_a_tag) and readable codes.
void Parse_SWChunk(const Wdef::TIgnore_tag& tags, bool& contains_a_tag, rtl::String& s,
                   my_types::TMySearchFlags& flags);

// Writes code 25 for every configured opening tag character and, while the running result
// holds, code 24 for the pair's closing one. The result is set by a pair whose opening character
// occurs and cleared by a later pair (or the same) whose closing character does not.
bool ContainsPairedTagMarkup(const Wdef::TIgnore_tag& tags, rtl::String& s);

// Writes the wildcard codes: "^" 30, "#" 27, "*" 29, "?" 28, then "}}}" 21 on its first
// character. The result tells whether "}}}" occurred.
bool DoMainParse_Translates(rtl::String& s);

// copies from search_text: unchanged, upper case, lower case, and title case (the upper copy's
// first character and the lower copy from its second on); Unicode case mapping, one unit to one.
void FillSearchWordCopies(Wdef::TSearch_word_format_rec& rec);

} // namespace search_parsing
