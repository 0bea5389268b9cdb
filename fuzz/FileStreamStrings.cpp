// The short-string, counted-text and pointer-text stream forms, read one after another from
// the fuzzer's bytes: each read begins with one byte that chooses the form.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "textproc/my_FileStreamU.h"

namespace {

// The NUL-terminated text must lie wholly within what the count allowed.
template <class C> void Touch(const C* p) {
    if (p == nullptr) {
        return;
    }
    volatile size_t n = 0;
    while (p[n] != 0) {
        n = n + 1;
    }
}

} // namespace

int FuzzFileStreamStrings(const uint8_t* data, size_t size) {
    auto stream = fuzz::MemoryStreamOf(data, size);
    const int32_t savedCount = my_FileStreamU::temp_pointer_chars_allocated;
    while (stream->Position() < stream->Size()) {
        const uint8_t form = rtl::ReadUInt8(*stream);
        try {
            switch (form % 6) {
            case 0: {
                const rtl::AnsiString s = my_FileStreamU::ReadShortString(*stream);
                if (s.size() > 255) {
                    __builtin_trap();
                }
                break;
            }
            case 1:
                Touch(my_FileStreamU::StreamReadPchar(*stream).get());
                break;
            case 2:
                Touch(my_FileStreamU::StreamReadPAnsichar(*stream).get());
                break;
            case 3:
                Touch(static_cast<const char16_t*>(
                    my_FileStreamU::ReadUnknownLengthPointer(*stream, true).get()));
                break;
            case 4:
                Touch(static_cast<const char*>(
                    my_FileStreamU::ReadUnknownLengthPointer(*stream, false).get()));
                break;
            default:
                // The limit comes from the form byte's high bits: 0, 64, ... 2,688.
                Touch(static_cast<const char*>(my_FileStreamU::ReadUnknownLengthPointerMaxSize(
                                                   *stream, (form & 0x80) != 0, (form >> 2) * 64)
                                                   .get()));
                break;
            }
        } catch (const rtl::Exception&) {
            // A short read or a refused count: the stream is no longer in step.
            break;
        }
    }
    my_FileStreamU::temp_pointer_chars_allocated = savedCount;
    return 0;
}
