#include "listdata/QX8GeneralRuntimePack3_units.h"

#include <array>
#include <cstdio>
#include <exception>

#include "foundation/QX8GeneralRuntimePack1_units.h"
#include "messages/QX8GeneralRuntimePack2_units.h"
#include "toolservices/LinguasNoSistemaU.h"
#include "toolservices/QX8_list_of_installable_files.h"
#include "toolservices/qvex_error_dlgs_2.h"

namespace QX8GeneralRuntimePack3_units {

namespace {

// Units that do work at load, each after the units it uses.
constexpr std::array<rtl::UnitEntry, 3> kUnits{{
    {"QX8_list_of_installable_files", &QX8_list_of_installable_files::Initialize,
     &QX8_list_of_installable_files::Finalize},
    {"LinguasNoSistemaU", &LinguasNoSistemaU::Initialize, &LinguasNoSistemaU::Finalize},
    {"qvex_error_dlgs_2", &qvex_error_dlgs_2::Initialize, &qvex_error_dlgs_2::Finalize},
}};

} // namespace

std::span<const rtl::UnitEntry> Units() {
    return kUnits;
}

void Initialize() {
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack2_units::Initialize();
    rtl::RunUnitInitializations(Units());
}

void Finalize() {
    rtl::RunUnitFinalizations(Units());
    QX8GeneralRuntimePack2_units::Finalize();
    QX8GeneralRuntimePack1_units::Finalize();
}

} // namespace QX8GeneralRuntimePack3_units

extern "C" int __cxa_atexit(void (*)(void*), void*, void*);
extern "C" void* __dso_handle;

namespace {

void OnUnload(void*) {
    try {
        QX8GeneralRuntimePack3_units::Finalize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QX8GeneralRuntimePack3: clean-up failed: %s\n", e.what());
    }
}

// Start-up at load. The clean-up is registered afterwards with this library's exit handlers,
// so it runs at unload before the destructors of the library's globals.
__attribute__((constructor)) void OnLoad() {
    try {
        QX8GeneralRuntimePack3_units::Initialize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QX8GeneralRuntimePack3: start-up failed: %s\n", e.what());
    }
    __cxa_atexit(&OnUnload, nullptr, &__dso_handle);
}

} // namespace
