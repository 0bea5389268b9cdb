// Unit start-up and clean-up: every unit with work at load keeps a load counter, and each
// library runs a table of its units' Initialize in order at load and Finalize in reverse at
// unload. The counter makes the work run once however often a library starts, and the
// clean-up run only when the last start is undone.
#pragma once

#include <cstdint>
#include <span>

namespace rtl {

class LoadCounter {
public:
    constexpr LoadCounter() = default;
    // Start-up: decrements; true (do the work) when the value before was 0.
    bool Enter() { return value_-- == 0; }
    // Clean-up: increments; true (do the work) when the value after is 0.
    bool Leave() { return ++value_ == 0; }
    int32_t Value() const { return value_; }

private:
    int32_t value_ = 0;
};

struct UnitEntry {
    const char* name;
    void (*initialize)();
    void (*finalize)();
};

// Runs the units' Initialize in table order.
void RunUnitInitializations(std::span<const UnitEntry> units);
// Runs the units' Finalize in reverse table order. An exception from one unit does not stop
// the others; the first one is rethrown at the end.
void RunUnitFinalizations(std::span<const UnitEntry> units);

} // namespace rtl
