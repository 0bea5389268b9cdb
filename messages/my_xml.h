// Text routines for naming XML elements.
#pragma once

#include "rtl/strings.h"

namespace my_xml {

// s with every character removed that is not an ASCII letter (A to Z, a to z), order kept:
// digits, blanks, punctuation, underscores and non-ASCII letters go too. "Freq. 2_a" gives
// "Freqa".
rtl::String LegalXMLElementTypeNamefromString(const rtl::String& s);

} // namespace my_xml
