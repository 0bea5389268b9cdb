// Puts a variable back to its earlier value when a scope ends, however it is left (a nested
// call or an exception leaves the outer value in place).
#pragma once

#include <utility>

namespace rtl {

template <class T> class TKeepValue {
public:
    // Keeps v's value as it is now.
    explicit TKeepValue(T& v) : ref_(v), saved_(v) {}
    // Keeps v's value and sets v to now for the scope.
    TKeepValue(T& v, T now) : ref_(v), saved_(std::exchange(v, std::move(now))) {}
    TKeepValue(const TKeepValue&) = delete;
    TKeepValue& operator=(const TKeepValue&) = delete;
    ~TKeepValue() { ref_ = std::move(saved_); }

private:
    T& ref_;
    T saved_;
};

} // namespace rtl
