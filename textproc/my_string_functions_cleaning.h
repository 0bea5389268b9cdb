// Cleaning texts: blanks and white space.
#pragma once

#include "rtl/strings.h"

namespace my_string_functions {

// s with every run of blanks (U+0020) collapsed to one blank. Yields once per character.
rtl::String StrippedDoubleSpaces(const rtl::String& s);

// s without white space (the Unicode white-space characters: blank, tab, CR, LF, NBSP, ...)
// at either end; empty when s is all white space.
rtl::String WideTrimSpaceOnly(const rtl::String& s);

} // namespace my_string_functions
