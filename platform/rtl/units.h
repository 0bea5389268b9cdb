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

// A library's whole start-up and clean-up (the libraries it requires, then its own units).
struct LibraryEntry {
    const char* name;
    void (*initialize)();
    void (*finalize)();
};

// Runs the library's start-up now and registers its clean-up with the exit handlers of the
// shared object whose handle is dso, so that it runs when that object unloads, before the
// destructors of its globals. A failure of either step is reported on stderr with the
// library's name; it never escapes into the loader.
void StartLibraryAtLoad(const LibraryEntry& library, void* dso);

} // namespace rtl

// Placed once in each library's unit-table source: starts the library when it is loaded and
// cleans it up when it is unloaded.
#define QX_LIBRARY_LOAD_AND_UNLOAD(libraryName, initializeFn, finalizeFn)                          \
    extern "C" void* __dso_handle;                                                                 \
    namespace {                                                                                    \
    constexpr rtl::LibraryEntry kLibraryEntry{libraryName, initializeFn, finalizeFn};              \
    __attribute__((constructor)) void OnLibraryLoad() {                                            \
        rtl::StartLibraryAtLoad(kLibraryEntry, &__dso_handle);                                     \
    }                                                                                              \
    }
