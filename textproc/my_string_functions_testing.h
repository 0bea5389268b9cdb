// Checks shared by the tests of the string routines.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/stringlist.h"

namespace my_string_functions_testing {

// A list's strings in order, for comparing with an expected vector.
inline std::vector<rtl::String> Items(const rtl::TStrings& list) {
    std::vector<rtl::String> items;
    for (int32_t i = 0; i < list.Count(); ++i) {
        items.push_back(list.Strings(i));
    }
    return items;
}

} // namespace my_string_functions_testing
