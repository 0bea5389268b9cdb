#include "messages/QX8GeneralRuntimePack2_units.h"

#include <array>
#include <cstdio>
#include <exception>

#include "foundation/QX8GeneralRuntimePack1_units.h"

namespace QX8GeneralRuntimePack2_units {

namespace {

// Units that do work at load, each after the units it uses.
constexpr std::array<rtl::UnitEntry, 0> kUnits{};

} // namespace

std::span<const rtl::UnitEntry> Units() { return kUnits; }

void Initialize() {
    QX8GeneralRuntimePack1_units::Initialize();
    rtl::RunUnitInitializations(Units());
}

void Finalize() {
    rtl::RunUnitFinalizations(Units());
    QX8GeneralRuntimePack1_units::Finalize();
}

} // namespace QX8GeneralRuntimePack2_units

extern "C" int __cxa_atexit(void (*)(void*), void*, void*);
extern "C" void* __dso_handle;

namespace {

void OnUnload(void*) {
    try {
        QX8GeneralRuntimePack2_units::Finalize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QX8GeneralRuntimePack2: clean-up failed: %s\n", e.what());
    }
}

// Start-up at load. The clean-up is registered afterwards with this library's exit handlers,
// so it runs at unload before the destructors of the library's globals.
__attribute__((constructor)) void OnLoad() {
    try {
        QX8GeneralRuntimePack2_units::Initialize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QX8GeneralRuntimePack2: start-up failed: %s\n", e.what());
    }
    __cxa_atexit(&OnUnload, nullptr, &__dso_handle);
}

} // namespace
