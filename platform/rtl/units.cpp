#include "rtl/units.h"

#include <exception>

namespace rtl {

void RunUnitInitializations(std::span<const UnitEntry> units) {
    for (const UnitEntry& u : units) {
        if (u.initialize) {
            u.initialize();
        }
    }
}

void RunUnitFinalizations(std::span<const UnitEntry> units) {
    std::exception_ptr first;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if (!it->finalize) {
            continue;
        }
        try {
            it->finalize();
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

} // namespace rtl
