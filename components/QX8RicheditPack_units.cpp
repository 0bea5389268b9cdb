/*
 * Makes this library's load and unload hooks start the packages it uses before its own load-time
 * units, and stop them in the reverse order afterwards. Finalize runs its own units' finalizations
 * first, then finalizes the packages in the opposite order to the one Initialize used. The unit
 * list is empty, so only the dependency order does any work.
 */
#include "components/QX8RicheditPack_units.h"

#include <array>
#include <cstdio>
#include <exception>

#include "components/QX8MyFileStuff_units.h"
#include "messages/QX8GeneralRuntimePack2_units.h"
#include "foundation/QX8GeneralRuntimePack1_units.h"

namespace QX8RicheditPack_units {

namespace {

// Units that do work at load, each after the units it uses.
constexpr std::array<rtl::UnitEntry, 0> kUnits{};

} // namespace

std::span<const rtl::UnitEntry> Units() { return kUnits; }

void Initialize() {
    QX8MyFileStuff_units::Initialize();
    QX8GeneralRuntimePack2_units::Initialize();
    QX8GeneralRuntimePack1_units::Initialize();
    rtl::RunUnitInitializations(Units());
}

void Finalize() {
    rtl::RunUnitFinalizations(Units());
    QX8GeneralRuntimePack1_units::Finalize();
    QX8GeneralRuntimePack2_units::Finalize();
    QX8MyFileStuff_units::Finalize();
}

} // namespace QX8RicheditPack_units

QX_LIBRARY_LOAD_AND_UNLOAD("QX8RicheditPack", &QX8RicheditPack_units::Initialize,
                           &QX8RicheditPack_units::Finalize)
