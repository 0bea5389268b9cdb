// Readable and work strings. A work string may hold characters that cannot be typed; its
// readable form writes them as codes:
//   "{CHR(" n ")}"  n decimal, or hexadecimal written "$41", "X41" or "41H" (any case)
//   "#" signal hex-digits [";"]  a signal is one of "Xx$Hh": "#x41;", "#X41", "#$41", "#h41"
//   "#" decimal-digits           "#65"; a ";" after the digits is not part of the code
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace my_string_functions {

// s with every readable code replaced by the character of the code's low 16 bits. Braced codes
// are read first, from left to right; a braced code whose number does not read is stepped over,
// and one without digits ends that pass. Then the hash codes, each time the first "#" of the
// text; the first "#" that does not begin a code ends the pass, leaving it and every later code
// as they are. Yields once per pass of each loop.
rtl::String QXFormattedReadableStringToWorkString(const rtl::String& s);

// s with every character whose code is below `below` written as "{CHR(" code ")}" (decimal).
rtl::String QXFormattedWorkStringToReadableString(const rtl::String& s, int32_t below);

// The number text of a braced code made ready for integer reading: upper-cased, a leading "X"
// becomes "$", and a text ending in "H" becomes "$" and the text without the "H".
// "x41", "$41" and "41h" all give "$41"; "65" stays "65".
rtl::String BracedNumberStrToDigitalformat(const rtl::String& s);

} // namespace my_string_functions
