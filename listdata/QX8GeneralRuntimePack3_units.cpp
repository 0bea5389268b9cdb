/*
 * Starts this runtime pack's units when the library loads and stops them when it unloads.
 * Initialize starts the two packs this one depends on, then the three units in kUnits in table
 * order. Finalize undoes that, stopping this pack's units first and then Pack2 and Pack1 in the
 * reverse of their start order.
 */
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

// Mirrors Initialize: this pack's units stop before the packs that were started ahead of them.
void Finalize() {
    rtl::RunUnitFinalizations(Units());
    QX8GeneralRuntimePack2_units::Finalize();
    QX8GeneralRuntimePack1_units::Finalize();
}

} // namespace QX8GeneralRuntimePack3_units

// Ties Initialize and Finalize to the loading and unloading of the library named here.
QX_LIBRARY_LOAD_AND_UNLOAD("QX8GeneralRuntimePack3", &QX8GeneralRuntimePack3_units::Initialize,
                           &QX8GeneralRuntimePack3_units::Finalize)
