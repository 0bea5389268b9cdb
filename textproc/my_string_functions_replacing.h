// Replacing characters and strings.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace my_string_functions {

// Every c1 in s replaced by c2, in place; the number replaced. Yields once per replacement.
int32_t Replace1With2In(char16_t c1, char16_t c2, rtl::String& s);
int32_t Replace1With2In(char c1, char c2, rtl::AnsiString& s);

// A copy of s with every c1 replaced by c2.
rtl::String ReplacedCharWithChar(char16_t c1, char16_t c2, const rtl::String& s);

// Every a replaced by c, then every b by d, in place; the total replaced.
int32_t Replace2With4In(char16_t a, char16_t b, char16_t c, char16_t d, rtl::String& s);

// s: s with every character of chars replaced by c; i: the number of replacements.
basic_types::TStringAndIntegerRec ReplaceAnyOfTheseWithChar(const rtl::String& s,
                                                            const rtl::String& chars, char16_t c);

// For each position k up to the shorter length of from and to, in that order, every from[k]
// in s becomes to[k], in place (so a later pair also maps what an earlier one wrote).
void ReplaceEachOfTheseWithEachOfChar(rtl::String& s, const rtl::String& from,
                                      const rtl::String& to);

// s with its blanks replaced by "_".
rtl::String UnderscoredStr(const rtl::String& s);

// s without its first character when that character is c.
rtl::String RemovedInitialChar(const rtl::String& s, char16_t c);

// s with the first (with rfReplaceAll every) occurrence of oldStr replaced by newStr, the
// search going on after each replacement. s is read up to its first zero byte. With
// rfIgnoreCase both s and oldStr are upper-cased with the user default locale's mapping before
// they are compared (one byte to one byte), and the result keeps the case of s. s itself when
// s or oldStr is empty.
rtl::AnsiString AnsiStringReplace(const rtl::AnsiString& s, const rtl::AnsiString& oldStr,
                                  const rtl::AnsiString& newStr, rtl::TReplaceFlags flags);

} // namespace my_string_functions
