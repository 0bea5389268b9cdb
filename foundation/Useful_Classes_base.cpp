/*
 * Defines the shared stop level, set at startup to no stop requested.
 */
#include "foundation/Useful_Classes_base.h"

namespace Useful_Classes_base {

uint8_t global_panic_state = basic_types::panic_no_panic;

} // namespace Useful_Classes_base
