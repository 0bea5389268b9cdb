// The flags of a search word or a condition's strings.
#pragma once

#include <cstdint>

#include "rtl/set.h"

namespace my_types {

enum TMySearchFlag : uint8_t {
    myReplace,
    myConfirmFinds,
    myCaseIsSensitive,
    mySW_To_Avoid,
    myLeftBounded,
    myRightBounded
};

// Stored in one byte (bit n = value n).
using TMySearchFlags = rtl::Set<TMySearchFlag>;
constexpr int kMySearchFlagsSize = 1;

} // namespace my_types
