// Platform strings: UTF-16 String, 8-bit AnsiString, and conversions for file names and tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

using Char = char16_t;
using String = std::u16string;
using AnsiString = std::string;
using PChar = char16_t*;

// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD; a lone surrogate becomes U+FFFD in UTF-8.
String Utf8ToString(std::string_view utf8);
std::string StringToUtf8(std::u16string_view s);

} // namespace rtl
