/*
 * Writes and reads the length-prefixed stream string. WriteAString puts the Int32 unit count
 * first, then the units as little-endian bytes. ReadAString checks the count against a limit,
 * sizes its buffer by what the stream still holds, and keeps only whole units. ReadWholeAString
 * first checks the count and the bytes left, then rewinds to where it started and lets ReadAString
 * do the actual read, so a bad count raises in the same way.
 */
#include "foundation/Useful_Classes_base_streamstrings.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Useful_Classes_base_records.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"

namespace Useful_Classes_base {

// Read on every call of the one-argument ReadAString, so a change here affects every later read
// made through it.
int32_t global_string_safety_limit = 5000;

bool WriteAString(rtl::TStream& Stream, const rtl::String& s) {
    const auto n = static_cast<int32_t>(s.size());
    uint8_t head[4];
    rtl::PutInt32(head, n);
    if (Stream.Write(head, 4) != 4) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    // On a little-endian host the char16_t buffer already has the stored byte order and is written
    // as it is; elsewhere each unit is put into a scratch buffer low byte first.
    if constexpr (std::endian::native == std::endian::little) {
        return Stream.Write(s.data(), n * 2) == n * 2; // the units are their stored bytes
    } else {
        std::vector<uint8_t> body(static_cast<size_t>(n) * 2);
        for (int32_t i = 0; i < n; ++i) {
            rtl::PutUInt16(&body[static_cast<size_t>(i) * 2], s[static_cast<size_t>(i)]);
        }
        return Stream.Write(body.data(), n * 2) == n * 2;
    }
}

rtl::String ReadAString(rtl::TStream& Stream) {
    return ReadAString(Stream, global_string_safety_limit);
}

rtl::String ReadAString(rtl::TStream& Stream, int32_t limit) {
    uint8_t head[4];
    if (Stream.Read(head, 4) != 4) {
        return {};
    }
    const int32_t n = rtl::GetInt32(head);
    if (n == 0) {
        return {};
    }
    if (n < 0 || n > limit) {
        throw rtl::Exception(GeneralRuntime1Const::_QXFileReadError(), {n, u"ReadAString"});
    }
    // Allocate no more than the stream still holds, whatever the limit.
    int64_t want = static_cast<int64_t>(n) * 2;
    const int64_t size = Stream.Size();
    const int64_t pos = Stream.Position();
    if (size >= 0 && pos >= 0) {
        want = std::min(want, std::max<int64_t>(size - pos, 0));
    }
    // Read straight into the string; a short read keeps the whole units that came.
    rtl::String s(static_cast<size_t>(want / 2), u'\0');
    // Example: a count of 3 with only 3 body bytes left gives want 3 and a one-unit buffer; 2
    // bytes are read, the string is cut to 1 unit, and the odd byte is read below.
    const int32_t got = s.empty() ? 0 : Stream.Read(s.data(), static_cast<int32_t>(s.size() * 2));
    s.resize(static_cast<size_t>(std::max(got, 0) / 2));
    if (want % 2 != 0 && got == want - 1) {
        uint8_t odd = 0; // half a unit at the end is read, as every byte the count took
        Stream.Read(&odd, 1);
    }
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& c : s) {
            c = rtl::GetUInt16(&c);
        }
    }
    return s;
}

bool ReadWholeAString(rtl::TStream& Stream, rtl::String& s, TBadStringCount bad) {
    const int64_t start = Stream.Position();
    uint8_t head[4];
    if (Stream.Read(head, 4) != 4) {
        return false;
    }
    const int32_t n = rtl::GetInt32(head);
    const bool badCount = n < 0 || n > global_string_safety_limit;
    if (badCount && bad == bad_count_fails) {
        return false;
    }
    // A count of 0 or below is never cut short, so a negative count always reaches ReadAString,
    // which raises, unless the rule is bad_count_fails.
    const bool cutShort = n > 0 && static_cast<int64_t>(n) * 2 > Stream.Size() - Stream.Position();
    if (cutShort && (!badCount || bad == bad_count_raises_if_whole)) {
        return false;
    }
    // Rewinding lets ReadAString read the count again itself; the false returns above leave the
    // position after the count.
    Stream.SetPosition(start);
    s = ReadAString(Stream); // raises for a bad count
    return true;
}

} // namespace Useful_Classes_base
