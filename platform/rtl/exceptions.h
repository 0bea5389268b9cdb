// The platform's exception classes. Every exception carries a UTF-16 message.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "rtl/format.h"
#include "rtl/strings.h"

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(String message);
    // The message is Format(fmt, args) (the platform's CreateFmt).
    Exception(const String& fmt, TVarRecs args);
    ~Exception() override = default;

    const String& Message() const { return message_; }
    void SetMessage(String message);
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    std::string utf8_;
};

#define QX_RTL_EXCEPTION(Name, Base)                                                               \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

QX_RTL_EXCEPTION(EConvertError, Exception)
QX_RTL_EXCEPTION(EEncodingError, Exception) // bytes that are not text in their encoding
QX_RTL_EXCEPTION(EListError, Exception)
QX_RTL_EXCEPTION(EStreamError, Exception)
QX_RTL_EXCEPTION(EFilerError, EStreamError)
QX_RTL_EXCEPTION(EReadError, EFilerError)
QX_RTL_EXCEPTION(EWriteError, EFilerError)
QX_RTL_EXCEPTION(EFileStreamError, EStreamError)
QX_RTL_EXCEPTION(EFOpenError, EFileStreamError)
QX_RTL_EXCEPTION(EFCreateError, EFileStreamError)
QX_RTL_EXCEPTION(EInvalidCast, Exception)
QX_RTL_EXCEPTION(EMathError, Exception)
QX_RTL_EXCEPTION(EInvalidOp, EMathError)
QX_RTL_EXCEPTION(EZeroDivide, EMathError)
QX_RTL_EXCEPTION(EOverflow, EMathError)
QX_RTL_EXCEPTION(EParseError, Exception)
QX_RTL_EXCEPTION(EIntError, Exception)
QX_RTL_EXCEPTION(EDivByZero, EIntError)       // integer division by zero
QX_RTL_EXCEPTION(EAccessViolation, Exception) // an invalid memory access

#undef QX_RTL_EXCEPTION

// An input/output failure with the platform's error code.
class EInOutError : public Exception {
public:
    EInOutError(String message, int32_t errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    int32_t ErrorCode;
};

// An operating-system failure with its error code (errno here).
class EOSError : public Exception {
public:
    EOSError(String message, int32_t errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    int32_t ErrorCode;
};

// Raises EOSError for the error code (errno) with the platform's text: "System Error.  Code:
// %d." and, on the next line, the system's description of the code.
[[noreturn]] void RaiseLastOSError(int32_t errorCode);

} // namespace rtl
