// Platform strings: UTF-16 String, 8-bit AnsiString, and conversions for file names and tests.
#pragma once

#include <cstdint>
#include <initializer_list>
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
// Appends the code point c (not a surrogate) to out in UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// The code point at unit i of s and, in units, how many units it takes: a surrogate pair's, or
// the unit itself (a lone surrogate too).
char32_t CodePointAt(std::u16string_view s, size_t i, size_t& units);

// 1-based routines with the platform's edge rules. Positions and counts are code units.

int32_t Length(std::u16string_view s);
// Resizes s; new code units are U+0000. A negative length empties s.
void SetLength(String& s, int32_t newLength);

// The count code units from index on. An index below 1 counts as 1 (the count is kept); a
// negative count, or an index past the end, gives ''. The count is cut at the end of s.
String Copy(std::u16string_view s, int32_t index, int32_t count);
// Position of the first sub in s, or 0; an empty sub gives 0.
int32_t Pos(std::u16string_view sub, std::u16string_view s);
// Position of the first sub in s at or after offset, or 0. An offset below 1 or past the end of
// s, or an empty sub, gives 0.
int32_t PosEx(std::u16string_view sub, std::u16string_view s, int32_t offset = 1);
// Removes count code units from index on. Nothing happens when index is outside 1..Length(s)
// or count is not positive; the count is cut at the end of s.
void Delete(String& s, int32_t index, int32_t count);
// Inserts source before position index. An index below 1 prepends; past the end appends.
void Insert(std::u16string_view source, String& s, int32_t index);

// Remove the code units up to U+0020 (blanks and control characters) from the ends.
String Trim(std::u16string_view s);
String TrimLeft(std::u16string_view s);
String TrimRight(std::u16string_view s);

// Change 'a'..'z' / 'A'..'Z' only; other characters are kept.
String UpperCase(std::u16string_view s);
String LowerCase(std::u16string_view s);

// Ordinal comparison by code unit. The result is the difference of the first differing code
// units, or of the lengths when one string starts the other; only its sign is meant.
int32_t CompareStr(std::u16string_view a, std::u16string_view b);
// As CompareStr with 'a'..'z' taken as 'A'..'Z' (so '_' sorts after letters).
int32_t CompareText(std::u16string_view a, std::u16string_view b);
// CompareText(a, b) == 0.
bool SameText(std::u16string_view a, std::u16string_view b);

enum TReplaceFlag : uint8_t { rfReplaceAll, rfIgnoreCase };

// A set of TReplaceFlag: StringReplace(s, a, b, {rfReplaceAll, rfIgnoreCase}).
class TReplaceFlags {
public:
    constexpr TReplaceFlags() = default;
    constexpr TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
        for (TReplaceFlag f : flags) {
            bits_ = static_cast<uint8_t>(bits_ | (1u << f));
        }
    }
    constexpr bool Contains(TReplaceFlag f) const { return (bits_ >> f) & 1u; }
    constexpr uint8_t Bits() const { return bits_; }

private:
    uint8_t bits_ = 0;
};

// Replaces the first oldPattern in s by newPattern, or every one with rfReplaceAll; the search
// goes on after each replacement. rfIgnoreCase matches each code unit by its simple Unicode
// upper case (the platform's ANSI upper-casing). An empty oldPattern replaces nothing.
String StringReplace(std::u16string_view s, std::u16string_view oldPattern,
                     std::u16string_view newPattern, TReplaceFlags flags);

// count copies of ch; '' when count is not positive.
String StringOfChar(Char ch, int32_t count);
// s between single quotes, each embedded quote doubled.
String QuotedStr(std::u16string_view s);

} // namespace rtl
