#include "foundation/QX8GeneralRuntimePack1_units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/bare_assemb3.h"
#include "foundation/locale_utilities.h"
#include "foundation/my_Unicodenew.h"
#include "textproc/colour_utils.h"

namespace {

// What some of the units set up at load, each cleared again by its clean-up.
bool Started() {
    return my_Unicodenew::MyGetTextExtentExPointW != nullptr &&
           !colour_utils::MyColourArray.empty() && !GeneralRuntime1Const::my_temp_path.empty();
}

bool Stopped() {
    return my_Unicodenew::MyGetTextExtentExPointW == nullptr &&
           colour_utils::MyColourArray.empty() && GeneralRuntime1Const::my_temp_path.empty();
}

TEST(Pack1UnitTable, EveryUnitIsNamedOnceWithBothRoutines) {
    std::set<std::string> names;
    for (const rtl::UnitEntry& u : QX8GeneralRuntimePack1_units::Units()) {
        ASSERT_NE(u.name, nullptr);
        EXPECT_TRUE(names.insert(u.name).second) << u.name;
        EXPECT_NE(u.initialize, nullptr) << u.name;
        EXPECT_NE(u.finalize, nullptr) << u.name;
    }
}

// The library started at load; further explicit starts and clean-ups only count, so calling
// them in pairs leaves every unit as it was, and only the clean-up of the start at load
// clears them.
TEST(Pack1UnitTable, ExplicitStartAndCleanUpPairsAreHarmless) {
    ASSERT_TRUE(Started());
    EXPECT_NE(bare_assemb3::HandleSentenceEndProc, nullptr);
    EXPECT_NE(locale_utilities::GetLocaleDataProc, nullptr);
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Finalize();
    QX8GeneralRuntimePack1_units::Finalize();
    EXPECT_TRUE(Started());
    // One clean-up more undoes the start at load; a start brings it all back.
    QX8GeneralRuntimePack1_units::Finalize();
    const bool stopped = Stopped();
    QX8GeneralRuntimePack1_units::Initialize();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(Started());
}

} // namespace
