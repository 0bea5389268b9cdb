// The symbols of typed search words and the generic steps that translate them into element
// codes, hold quoted symbols out of the way while a word is parsed, and restore them.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/strings.h"

namespace user_input_wildcard_parsing {

// A lone asterisk between blanks: any one word.
inline constexpr char16_t any_word_symbol_char[] = u" * ";
// Any string of characters.
inline constexpr char16_t any_string_symbol_str[] = u"}}}";
// A line break.
inline constexpr char16_t crlf_symbol_string[] = u"/\\";

struct TWildcardConverter {
    char16_t wildcard;
    char16_t code;
};
// The wildcards of a tag pattern and their element codes, in the order they are converted.
inline constexpr std::array<TWildcardConverter, 5> tag_wildcards_converters{{
    {u'~', 31},
    {u'^', 30},
    {u'*', 29},
    {u'?', 28},
    {u'#', 27},
}};

// The symbols a user may write between double quotes to mean the symbol itself. While a word is
// parsed, entry i is held as the one character base + i.
inline constexpr std::array<const char16_t*, 11> quoted_symbols{
    u"\"^\"", u"\"/\"", u"\"*\"", u"\"==\"",  u"\"?\"",   u"\":\\\"",
    u"\"<\"", u"\">\"", u"\"#\"", u"\"}}}\"", u"\"/\\\"",
};

// The first character of every occurrence of symbol becomes code (each search starts one
// character after the previous find); the symbol's other characters stay. True when anything
// was found.
bool Parse_Translate(rtl::String& s, const rtl::String& symbol, char16_t code);

// Every occurrence of the quoted symbol becomes the one character code.
void Parse_RetainOne(rtl::String& s, char16_t code, const rtl::String& quoted);
// Parse_RetainOne for each of the quoted symbols, with the code base + its index.
void Parse_Retain(rtl::String& s, int32_t base);

// Every character code becomes the quoted symbol trimmed and without its double quotes.
void Parse_RestoreOne(rtl::String& s, char16_t code, const rtl::String& quoted);
// Parse_RestoreOne for each of the quoted symbols, with the code base + its index.
void Parse_Restore(rtl::String& s, int32_t base);

// A tag pattern with its wildcards converted, one occurrence of each, in the order of
// tag_wildcards_converters: a wildcard written in double quotes loses its quotes and means
// itself; otherwise its first bare occurrence becomes its code. "<*>" gives "<", 29, ">";
// "<\"*\">" gives "<*>".
rtl::String TagWildcardConverted(const rtl::String& s);

} // namespace user_input_wildcard_parsing
