// The stream string, the one length-prefixed string form of every stream of the system: Int32
// n, the number of UTF-16 code units, then their 2n bytes little-endian, no terminator. The
// empty string is the count 0 alone.
#pragma once

#include <cstdint>

#include "rtl/streams.h"
#include "rtl/strings.h"

namespace Useful_Classes_base {

// Writes the count and, when s is not empty, its units. True when every byte was written.
bool WriteAString(rtl::TStream& Stream, const rtl::String& s);
// ReadAString(Stream, global_string_safety_limit).
rtl::String ReadAString(rtl::TStream& Stream);
// Reads a stream string of at most limit units (a count of exactly limit is accepted). A count
// below 0 or above limit raises rtl::Exception "file read error (<n>) : ReadAString". A count
// that cannot be read in full gives the empty string; a body cut short by the end of the
// stream gives the whole units that were there.
rtl::String ReadAString(rtl::TStream& Stream, int32_t limit);
// What ReadWholeAString makes of a count no stream string may have: below 0, or above
// global_string_safety_limit.
enum TBadStringCount : uint8_t {
    bad_count_raises,          // raises as ReadAString does, whether or not its units are there
    bad_count_raises_if_whole, // false when its units are cut short, else raises as above
    bad_count_fails,           // false
};

// Reads a stream string only when all of it is in the stream, for readers that must fail on a
// string cut short: false when its count or its units are cut short (s is then unchanged); a bad
// count as bad says.
bool ReadWholeAString(rtl::TStream& Stream, rtl::String& s, TBadStringCount bad = bad_count_raises);

} // namespace Useful_Classes_base
