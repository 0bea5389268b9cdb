#include "foundation/QX8GeneralRuntimePack1_units.h"

#include <array>
#include <cstdio>
#include <exception>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Pointer_UTILS.h"
#include "foundation/Wdef.h"
#include "foundation/WinGenOk.h"
#include "foundation/bare_assemb3.h"
#include "foundation/locale_utilities.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_Unicodenew.h"
#include "foundation/my_kpSmall.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/colour_utils.h"
#include "textproc/zip_utils.h"

namespace QX8GeneralRuntimePack1_units {

namespace {

// Units that do work at load, each after the units it uses.
constexpr std::array<rtl::UnitEntry, 12> kUnits{{
    {"GeneralRuntime1Const", &GeneralRuntime1Const::Initialize, &GeneralRuntime1Const::Finalize},
    {"logging_utilities", &logging_utilities::Initialize, &logging_utilities::Finalize},
    {"my_kpSmall", &my_kpSmall::Initialize, &my_kpSmall::Finalize},
    // 3rd: after GeneralRuntime1Const and logging_utilities.
    {"WinGenOk", &WinGenOk::Initialize, &WinGenOk::Finalize},
    // 4th: after GeneralRuntime1Const, logging_utilities and WinGenOk; before Wdef.
    {"Pointer_UTILS", &Pointer_UTILS::Initialize, &Pointer_UTILS::Finalize},
    {"Wdef", &Wdef::Initialize, &Wdef::Finalize},
    // 6th: after Wdef.
    {"locale_utilities", &locale_utilities::Initialize, &locale_utilities::Finalize},
    {"My_TMSStyleBase", &My_TMSStyleBase::Initialize, &My_TMSStyleBase::Finalize},
    {"colour_utils", &colour_utils::Initialize, &colour_utils::Finalize},
    // 9th: installs the default text-extent routine.
    {"my_Unicodenew", &my_Unicodenew::Initialize, &my_Unicodenew::Finalize},
    {"bare_assemb3", &bare_assemb3::Initialize, &bare_assemb3::Finalize},
    // Work only at unload.
    {"zip_utils", &zip_utils::Initialize, &zip_utils::Finalize},
}};

} // namespace

std::span<const rtl::UnitEntry> Units() {
    return kUnits;
}

void Initialize() {
    rtl::RunUnitInitializations(Units());
}

void Finalize() {
    rtl::RunUnitFinalizations(Units());
}

} // namespace QX8GeneralRuntimePack1_units

QX_LIBRARY_LOAD_AND_UNLOAD("QX8GeneralRuntimePack1", &QX8GeneralRuntimePack1_units::Initialize,
                           &QX8GeneralRuntimePack1_units::Finalize)
