// Splitting, joining and wrapping texts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// A text cut in two at a mark.
struct TTwoStringHalves {
    rtl::String before;
    rtl::String after;
};

// list, then separator when list is not empty, then item.
rtl::String AddToListWithSeparatorIfNeeded(const rtl::String& list, const rtl::String& item,
                                           const rtl::String& separator);

// The items joined with AddToListWithSeparatorIfNeeded (so an empty item at the start adds no
// separator).
rtl::String StrSeparatedWithChar(std::span<const rtl::String> items, const rtl::String& separator);

// A new list of the pieces of s between commas, each trimmed of blanks and control characters,
// in order, empty pieces included; the piece after the last comma is added when it is not
// empty before trimming. "a, ,b" gives "a", "" and "b". Yields once per comma search.
std::unique_ptr<rtl::TStringList> CommaSeparatedStrings(const rtl::String& s);

// At the first occurrence of mark: before = the text before it, after = the text after it.
// Without one (or for an empty mark): before = s, after empty.
TTwoStringHalves StringHalvesSplitAtMark(const rtl::String& mark, const rtl::String& s);

// s cut into lines at occurrences of breakAt: a line ends with the first breakAt that starts at
// least n characters after the line's start, and takes the first character of that breakAt
// with it (the rest of a longer breakAt begins the next line). Each line is prefix, the line
// and CR LF; the rest after the last cut follows, after prefix and without CR LF.
// ("aaa bbb ccc", ">", " ", 5) gives ">aaa bbb " CR LF ">ccc".
rtl::String StringInNCharacterChunks(const rtl::String& s, const rtl::String& prefix,
                                     const rtl::String& breakAt, int32_t n);

// s with its characters in reverse order (a surrogate pair stays one character).
rtl::String BackwardsStr(const rtl::String& s);

// Each character of s preceded by a blank: "ab" gives " a b".
rtl::String InterspersedWithSpaces(const rtl::String& s);

} // namespace my_string_functions
