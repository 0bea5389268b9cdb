// Format: the platform's format specifiers over a typed argument list.
//   %[index:][-][width][.precision]type, type one of d u x e f g n m p s; '*' takes width or
//   precision from the next argument; "%%" is a literal '%'.
// A specifier that does not fit its argument, or a missing argument, raises EConvertError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <variant>

#include "rtl/strings.h"

namespace rtl {

struct TFormatSettings;

// One argument of Format (the platform's open array of constants).
class TVarRec {
public:
    using Value = std::variant<int32_t, int64_t, double, long double, String, char16_t,
                               const void*, bool>;

    TVarRec(int v) : value_(static_cast<int32_t>(v)) {}
    TVarRec(unsigned v) : value_(static_cast<int64_t>(v)) {}
    TVarRec(long v) : value_(static_cast<int64_t>(v)) {}
    TVarRec(unsigned long v) : value_(static_cast<int64_t>(v)) {}
    TVarRec(long long v) : value_(static_cast<int64_t>(v)) {}
    TVarRec(unsigned long long v) : value_(static_cast<int64_t>(v)) {}
    TVarRec(short v) : value_(static_cast<int32_t>(v)) {}
    TVarRec(unsigned short v) : value_(static_cast<int32_t>(v)) {}
    TVarRec(signed char v) : value_(static_cast<int32_t>(v)) {}
    TVarRec(unsigned char v) : value_(static_cast<int32_t>(v)) {}
    TVarRec(bool v) : value_(v) {}
    TVarRec(float v) : value_(static_cast<double>(v)) {}
    TVarRec(double v) : value_(v) {}
    TVarRec(long double v) : value_(v) {}
    TVarRec(char16_t v) : value_(v) {}
    TVarRec(const String& v) : value_(v) {}
    TVarRec(String&& v) : value_(std::move(v)) {}
    TVarRec(const char16_t* v) : value_(String(v ? v : u"")) {}
    TVarRec(std::u16string_view v) : value_(String(v)) {}
    TVarRec(const void* v) : value_(v) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

using TVarRecs = std::initializer_list<TVarRec>;

String Format(const String& fmt, TVarRecs args);
String Format(const String& fmt, TVarRecs args, const TFormatSettings& settings);

} // namespace rtl
