// Help topics: the name of the help page for a help-context number.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace quorvex_help_numbers {

// The page name of help context N; "getting_started" for every number without a page of its
// own (0 included).
rtl::String HelpFnameFromN(int32_t N);

} // namespace quorvex_help_numbers
