// Types of the host services: the yield routine and the stop level.
#pragma once

#include <cstdint>
#include <functional>

namespace basic_types {

// The host's yield routine (a parameterless procedure of an object).
using TYieldProcessProc = std::function<void()>;

// The shared stop level (held in Useful_Classes_base::global_panic_state).
enum Tpanic_mode : uint8_t {
    panic_no_panic,    // no stop requested
    panic_stop_at_EOF, // stop at the end of the current file or unit of work
    panic_stop_asap,   // stop as soon as possible
    panic_stop         // stop
};

} // namespace basic_types
