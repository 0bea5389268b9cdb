// Case mapping. The in-place routines map one UTF-16 unit to one unit, so the length is kept
// ("ß" and "ﬁ" stay as they are); a surrogate pair maps as one character. The locale mapping
// follows the language's rules where they are one to one: in Turkish and Azeri, "i" upper-cases
// to U+0130 and "I" lower-cases to U+0131. The full mappings may change the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace intl {

// Maps text[0..count) in place with the locale's one-to-one rules. False, and nothing changed,
// for an unknown locale or a null pointer with a non-zero count.
bool UpperCaseInPlace(uint32_t lcid, char16_t* text, size_t count);
bool LowerCaseInPlace(uint32_t lcid, char16_t* text, size_t count);

// The same for 8-bit text in the locale's ANSI code page (CodePageOfLCID), one byte to one
// byte in a single-byte page; in a multi-byte page a character is mapped only when its mapped
// form takes as many bytes. A character the page cannot hold in the other case stays.
bool UpperCaseInPlaceA(uint32_t lcid, char* text, size_t count);
bool LowerCaseInPlaceA(uint32_t lcid, char* text, size_t count);

// The same without a locale: the plain Unicode one-to-one mapping.
void PlainUpperCaseInPlace(char16_t* text, size_t count);
void PlainLowerCaseInPlace(char16_t* text, size_t count);

// Copies mapped one to one (locale rules; the plain mapping when the locale is unknown).
std::u16string UpperCased(uint32_t lcid, std::u16string_view s);
std::u16string LowerCased(uint32_t lcid, std::u16string_view s);
std::u16string PlainUpperCased(std::u16string_view s);
std::u16string PlainLowerCased(std::u16string_view s);

// A word in title case, one to one: its first letter in title case, the letters after it in
// lower case, by the locale's rules (the plain mapping when the locale is unknown).
std::u16string TitleCasedWord(uint32_t lcid, std::u16string_view word);

// Full mappings, by the locale's rules (the root rules when it is unknown); the length may
// change ("ß" upper-cases to "SS", "ﬁ" to "FI").
std::u16string FullUpperCased(uint32_t lcid, std::u16string_view s);
std::u16string FullLowerCased(uint32_t lcid, std::u16string_view s);
// Full case folding, for caseless matching.
std::u16string FullCaseFolded(std::u16string_view s);

} // namespace intl
