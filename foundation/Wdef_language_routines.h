// Tests on language identifiers shared by the tools.
#pragma once

#include <cstdint>

namespace Wdef {

// Whether two locale identifiers have the same primary language (their low 10 bits).
bool SamePrimaryLanguage(uint32_t a, uint32_t b);

} // namespace Wdef
