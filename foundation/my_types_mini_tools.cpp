/*
 * Holds the tool this process is: tt_shell until my_types::SetCurrentTool sets it.
 */
#include "foundation/my_types_mini_tools.h"

namespace my_types_mini {

tool_type current_tool_var = tt_shell;

} // namespace my_types_mini
