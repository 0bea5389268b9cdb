// Positions and character tests: the next character that is not a blank, whether punctuation
// comes next or last, the first lower-case letter, a character outside quotes, a shortened
// text. Positions are 1-based. Letters, digits, punctuation, numbers and currency symbols are
// the Unicode general categories; white space is the Unicode white-space class.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace my_string_functions {

// The first position holding a character above U+0020; -1 when there is none.
int32_t FirstCharPosAboveSpace(const rtl::String& s);

// The nearest position after pos (before it when backwards) whose character is above U+0020
// and not white space; -1 when there is none. Positions outside s are stepped over.
int32_t NextOrLastNonSpaceCharPos(int32_t pos, const rtl::String& s, bool backwards);
// The character at that position; zero when there is none.
char16_t NextOrLastNonSpaceChar(int32_t pos, const rtl::String& s, bool backwards);

// From pos on, skipping blanks, control characters and white space: false at the first letter
// or digit, else whether the first other character is punctuation; false when none is left.
bool NextValidCharIsPunctuation(int32_t pos, const rtl::String& s);

// Walking back from the end: true at the first lower-case, title-case or upper-case letter,
// number or currency symbol; false at the first punctuation. Other characters (modifier and
// other letters, marks, other symbols, separators, controls) are stepped over; false when
// nothing decides.
bool LastCharIsNotPunctuation(const rtl::String& s);

// Walking from the start: the first lower-case letter, or zero when an upper-case or
// title-case letter, a number or a currency symbol comes first, or when there is none. Other
// characters are stepped over.
char16_t FirstCharIsLowerCase(const rtl::String& s);

// s holds a letter or decimal digit.
bool ContainsAlphanumCharacter(const rtl::String& s);

// The first c in the zero-terminated 8-bit text p that is not inside single or double quotes
// (a quote after a backslash does not close one); nullptr when there is none, when the text
// ends inside quotes, and for a null p.
const char* FirstCharInBufferNotInQuotes(const char* p, char c);

// Of the first occurrences of a and of b in the zero-terminated text p, the one that comes
// first; the other when only one occurs; nullptr when neither occurs or p is null. A null or
// empty a or b does not occur.
const char* StrPosNearerA(const char* p, const char* a, const char* b);
const char16_t* StrPosNearerW(const char16_t* p, const char16_t* a, const char16_t* b);

// s when it has at most n characters; else its first n characters, followed by "…" (U+2026)
// when ellipsis is set.
rtl::String FirstXCharactersOfString(const rtl::String& s, int32_t n, bool ellipsis);

// The message texts for yes and no.
rtl::String YesorNo(bool b);

} // namespace my_string_functions
