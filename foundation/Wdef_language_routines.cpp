#include "foundation/Wdef_language_routines.h"

namespace Wdef {

bool SamePrimaryLanguage(uint32_t a, uint32_t b) {
    return (a & 0x3FF) == (b & 0x3FF);
}

} // namespace Wdef
