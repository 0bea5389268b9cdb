// Stream strings read one after another until the stream ends: with the global limit, with a
// limit of the input's choosing, or only when whole. The first byte picks the reader and the
// limit.
#include <climits>
#include <cstring>

#include "foundation/Useful_Classes_base_streamstrings.h"
#include "fuzz/fuzz_target.h"

using namespace Useful_Classes_base;

int FuzzStreamStrings(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data + 1, size - 1);
    // 0 to 62000 units, or no limit at all: the reader must still allocate only what the
    // stream holds.
    const int32_t limit = (mode >> 2) == 63 ? INT32_MAX : (mode >> 2) * 1000;
    try {
        while (s->Position() < s->Size()) {
            const int64_t before = s->Position();
            if ((mode & 3) == 0) {
                ReadAString(*s);
            } else if ((mode & 3) == 1) {
                ReadAString(*s, limit);
            } else {
                rtl::String str;
                if (!ReadWholeAString(*s, str))
                    break;
                // A whole string is written back as the bytes it was read from.
                rtl::TMemoryStream back;
                if (!WriteAString(back, str) || back.Size() != s->Position() - before ||
                    std::memcmp(back.Memory() ? back.Memory() : data, data + 1 + before,
                                static_cast<size_t>(back.Size())) != 0)
                    fuzz::Fail("a whole stream string is not written back as read");
            }
            if (s->Position() == before)
                break;
        }
    } catch (const rtl::Exception& e) {
        if (!fuzz::IsStreamStringError(e))
            throw;
    }
    return 0;
}
