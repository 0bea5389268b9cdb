#include "rtl/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" void* __dso_handle;

namespace {

std::vector<std::string> g_log;

// Two units in the style every unit follows: a counter guarding its work.
rtl::LoadCounter g_counterA;
rtl::LoadCounter g_counterB;

void InitA() {
    if (g_counterA.Enter())
        g_log.push_back("init A");
}
void FinA() {
    if (g_counterA.Leave())
        g_log.push_back("fin A");
}
void InitB() {
    if (g_counterB.Enter())
        g_log.push_back("init B");
}
void FinB() {
    if (g_counterB.Leave())
        g_log.push_back("fin B");
}

const rtl::UnitEntry kTable[] = {
    {"A", InitA, FinA}, {"B", InitB, FinB}, {"counts only", nullptr, nullptr}};

TEST(UnitStartUp, WorkRunsOnceAndCleanUpOnlyOnLastUnloadInReverse) {
    g_log.clear();
    rtl::RunUnitInitializations(kTable);
    rtl::RunUnitInitializations(kTable);
    EXPECT_EQ(g_log, (std::vector<std::string>{"init A", "init B"}));
    EXPECT_EQ(g_counterA.Value(), -2);

    rtl::RunUnitFinalizations(kTable);
    EXPECT_EQ(g_log.size(), 2u) << "first unload must only count";
    rtl::RunUnitFinalizations(kTable);
    EXPECT_EQ(g_log, (std::vector<std::string>{"init A", "init B", "fin B", "fin A"}));
    EXPECT_EQ(g_counterA.Value(), 0);

    // Started again after the last unload: the work runs again.
    rtl::RunUnitInitializations(kTable);
    EXPECT_EQ(g_log.back(), "init B");
    rtl::RunUnitFinalizations(kTable);
}

TEST(UnitStartUp, CounterRules) {
    rtl::LoadCounter c;
    EXPECT_FALSE(c.Leave()) << "a clean-up before any start-up does no work";
    EXPECT_FALSE(c.Enter()) << "value before was 1, not 0";
    EXPECT_TRUE(c.Enter());
    EXPECT_TRUE(c.Leave());
}

TEST(UnitStartUp, FailingCleanUpDoesNotStopTheOthers) {
    static int ran = 0;
    ran = 0;
    const rtl::UnitEntry table[] = {
        {"first", nullptr, [] { ++ran; }},
        {"throws", nullptr, [] { throw std::runtime_error("boom"); }},
    };
    EXPECT_THROW(rtl::RunUnitFinalizations(table), std::runtime_error);
    EXPECT_EQ(ran, 1);
}

// What the loader runs: a failed start-up is reported, not thrown into the loader, and the
// clean-up registered with the shared object runs when the object goes (here: at exit).
TEST(UnitStartUpDeathTest, LibraryStartUpReportsFailuresAndCleansUpAtUnload) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static const rtl::LibraryEntry library{"TestLibrary", [] { throw std::runtime_error("boom"); },
                                           [] { std::fputs("cleaned up\n", stderr); }};
    EXPECT_EXIT(
        {
            rtl::StartLibraryAtLoad(library, &__dso_handle);
            std::fputs("loaded\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "TestLibrary: start-up failed: boom\nloaded\ncleaned up");
}

} // namespace
