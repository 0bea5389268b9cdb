#include "rtl/exceptions.h"

#include <cstring>

namespace rtl {

Exception::Exception(String message) : message_(std::move(message)), utf8_(StringToUtf8(message_)) {}

// The formatted constructor lives in format.cpp, beside Format.

void Exception::SetMessage(String message) {
    message_ = std::move(message);
    utf8_ = StringToUtf8(message_);
}

void RaiseLastOSError(int32_t errorCode) {
    char buf[256] = {};
    // The GNU form returns the message, which may or may not be in buf.
    const char* description = strerror_r(errorCode, buf, sizeof buf);
    throw EOSError(Format(u"System Error.  Code: %d.\r\n%s",
                          {errorCode, Utf8ToString(description != nullptr ? description : "")}),
                   errorCode);
}

} // namespace rtl
