#include "components/QX8MyFileStuff_units.h"

#include <array>
#include <cstdio>
#include <exception>

#include "foundation/QX8GeneralRuntimePack1_units.h"

namespace QX8MyFileStuff_units {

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

} // namespace QX8MyFileStuff_units

QX_LIBRARY_LOAD_AND_UNLOAD("QX8MyFileStuff", &QX8MyFileStuff_units::Initialize,
                           &QX8MyFileStuff_units::Finalize)
