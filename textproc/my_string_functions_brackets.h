// Adding, removing and testing brackets and quotes around a text.
#pragma once

#include "rtl/strings.h"

namespace my_string_functions {

// open put before s unless s starts with it, and close after s unless s ends with it (each
// end on its own): "(x" with "(" and ")" gives "(x)".
rtl::String BracketedWith(const rtl::String& s, char16_t open, char16_t close);
// s without a leading open, then without a trailing close (each end on its own).
rtl::String UNBracketedWith(const rtl::String& s, char16_t open, char16_t close);
// s starts with open and ends with close; false for an empty s.
bool IsBracketed(const rtl::String& s, char16_t open, char16_t close);

// The same with "<" and ">".
rtl::String Angle_Bracketed(const rtl::String& s);
rtl::String UNAngle_Bracketed(const rtl::String& s);
bool IsAngleBracketed(const rtl::String& s);

// The same with "(" and ")".
rtl::String Round_Bracketed(const rtl::String& s);
bool IsRoundBracketed(const rtl::String& s);

// s trimmed of blanks and control characters, between double quotes.
rtl::String DoubleQuotesAdded(const rtl::String& s);

// s followed by a blank and a check mark (U+2713), unless s already holds a check mark.
rtl::String StringWithACheckMarkAtEnd(const rtl::String& s);

} // namespace my_string_functions
