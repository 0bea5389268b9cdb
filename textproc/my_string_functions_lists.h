// Turning a string into a string list.
#pragma once

#include <memory>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The pieces of s between occurrences of sep, in order, empty pieces included; the rest after
// the last sep is always added (empty when s ends with sep, and the one piece of an empty s).
// When sep is a blank or a control character (below U+0021) each piece is trimmed; otherwise
// pieces stay as they are. An LF right after a sep is skipped, so CR LF is one separator when
// sep is CR.
std::unique_ptr<rtl::TStringList> StringListFromString(char16_t sep, const rtl::String& s);
// The same split at CR.
std::unique_ptr<rtl::TStringList> StringListFromString(const rtl::String& s);

} // namespace my_string_functions
