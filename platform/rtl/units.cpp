/*
 * Runs unit and library start-up and clean-up. Unit tables run Initialize forward and Finalize
 * backward. A library's start-up runs at load, and its clean-up is registered to run when its
 * shared object unloads.
 */
#include "rtl/units.h"

#include <cstdio>
#include <exception>

// This Itanium C++ ABI routine registers a handler with an argument for the shared object dso.
extern "C" int __cxa_atexit(void (*)(void*), void*, void*);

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
    // Finalizers run in reverse of their Initialize order, and every one is tried before the first
    // exception is rethrown.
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

namespace {

// Runs fn, reporting an exception on stderr as "<library>: <what> failed: <text>".
template <class Fn> void Reported(const LibraryEntry& library, const char* what, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s failed: %s\n", library.name, what, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: %s failed\n", library.name, what);
    }
}

void RunLibraryCleanUp(void* entry) {
    const auto& library = *static_cast<const LibraryEntry*>(entry);
    Reported(library, "clean-up", library.finalize);
}

} // namespace

void StartLibraryAtLoad(const LibraryEntry& library, void* dso) {
    Reported(library, "start-up", library.initialize);
    // The clean-up is registered even if start-up failed, because Reported catches every
    // exception.
    __cxa_atexit(&RunLibraryCleanUp, const_cast<LibraryEntry*>(&library), dso);
}

} // namespace rtl
