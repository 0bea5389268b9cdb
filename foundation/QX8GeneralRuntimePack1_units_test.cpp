#include "foundation/QX8GeneralRuntimePack1_units.h"

#include <gtest/gtest.h>

// The library started at load; further explicit starts and clean-ups only count, so calling
// them in pairs leaves every unit as it was.
TEST(Pack1UnitTable, ExplicitStartAndCleanUpPairsAreHarmless) {
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Finalize();
    QX8GeneralRuntimePack1_units::Finalize();
    for (const rtl::UnitEntry& u : QX8GeneralRuntimePack1_units::Units()) {
        EXPECT_NE(u.name, nullptr);
    }
}
