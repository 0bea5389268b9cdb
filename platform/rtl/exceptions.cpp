#include "rtl/exceptions.h"

namespace rtl {

Exception::Exception(String message) : message_(std::move(message)), utf8_(StringToUtf8(message_)) {}

// The formatted constructor lives in format.cpp, beside Format.

void Exception::SetMessage(String message) {
    message_ = std::move(message);
    utf8_ = StringToUtf8(message_);
}

} // namespace rtl
