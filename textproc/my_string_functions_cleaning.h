// Cleaning texts: removing characters, blanks, ampersands, repeated strings and line ends;
// trimming; converting line ends. Blank means U+0020; white space is the Unicode white-space
// class (blank, tab, CR, LF, NBSP, ...). Each routine returns a new string.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace my_string_functions {

// s without every c. Yields once per character.
rtl::String StrippedOfChar(const rtl::String& s, char16_t c);
// s without every character that occurs in chars. Yields once per character.
rtl::String StrippedOfChars(const rtl::String& s, const rtl::String& chars);
// s without ",".
rtl::String StrippedOfCommas(const rtl::String& s);

// s with every run of blanks (U+0020) collapsed to one blank. Yields once per character.
rtl::String StrippedDoubleSpaces(const rtl::String& s);

// Searching left to right, an x directly followed by another x loses the second one and the
// search goes on one character after the first: "a--b" gives "a-b", "a----b" gives "a--b".
// s as it is for an empty x.
rtl::String StrippedDoubleStrs(const rtl::String& s, const rtl::String& x);

// Menu-accelerator ampersands removed: a "&" is dropped unless the next character is also
// "&", and of "&&" one "&" stays. "R&&D &File" gives "R&D File".
rtl::String StrippedOfSingleAmpersands(const rtl::String& s);

// s without every blank after which (skipping blanks, control characters and white space)
// the first other character is punctuation: "Hello , world !" gives "Hello, world!".
rtl::String StrippedSpacesBeforePunctuation(const rtl::String& s);

// After each CR the run of CR and LF characters that follows it is cut to one line break (the
// CR and the last character of the run). Another character right after a CR is copied as it
// is; a CR that ends the text ends the result.
rtl::String StrippedMultipleLineEnds(const rtl::String& s);
// The same keeping up to n line breaks: of the characters of a run after its first CR, at most
// the last 2n - 1 remain (n below 1 counts as 1).
rtl::String StrippedMultipleLineEnds(const rtl::String& s, int32_t n);

// Every run of characters up to U+0020 (blanks, tabs, CR, LF, other control characters)
// collapsed to one blank. s is read up to its first zero character and at most maxLen of its
// characters (each character of a run counts), so the result has at most maxLen characters;
// empty when maxLen <= 0.
rtl::String StripWhiteSpaceAndCRLFW(const rtl::String& s, int32_t maxLen);

// s without white space at either end; empty when s is all white space.
rtl::String WideTrimSpaceOnly(const rtl::String& s);

// s trimmed of blanks and control characters at both ends, without every double quote.
rtl::String DoubleQuotesRemoved(const rtl::String& s);

// Every "<" replaced by "&lt;" and every ">" by "&gt;".
rtl::String AnyAngleBracketsToHTML(const rtl::String& s);

// Every LF not preceded by CR gets a CR before it, and every CR not followed by LF an LF after
// it (a CR that ends the text excepted). s is read up to its first zero character; added is
// set to the number of characters inserted. Yields once per character.
rtl::String UnixStringToWindowsStringW(int32_t& added, const rtl::String& s);
// The same for 8-bit text, read up to its first zero byte.
rtl::AnsiString UnixStringToWindowsString(int32_t& added, const rtl::AnsiString& s);

} // namespace my_string_functions
