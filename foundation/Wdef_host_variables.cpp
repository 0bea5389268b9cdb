#include "foundation/Wdef_host_variables.h"

namespace Wdef {

rtl::String Global_user_ReadWrite_folder;
int32_t global_DetailedConsistency_files = 0;
int32_t Global_LowestJumpTo = 0;

} // namespace Wdef
