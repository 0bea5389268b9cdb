/*
 * Tests the yield hook, the yielding wait and CheckExec's messages. A yield routine that counts
 * its calls shows how many passes each wait made, and the count is always a multiple of four. The
 * fixture empties the hook after each test, so a lambda holding a finished test's locals is never
 * called later. The CheckExec cases run under a ui::TRecordingPresenter, whose Dialogs list
 * records each box shown while it exists.
 */
#include "foundation/my_kpSmall.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/forms.h"

namespace {

class Yields : public ::testing::Test {
protected:
    void TearDown() override { my_kpSmall::Global_YieldProcessProc = nullptr; }
};

TEST_F(Yields, CallsTheInstalledRoutineOnly) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    my_kpSmall::MyYieldProcess();
    my_kpSmall::MyYieldProcess();
    EXPECT_EQ(yields, 2);
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_NO_THROW(my_kpSmall::MyYieldProcess());
    EXPECT_EQ(yields, 2);
}

TEST_F(Yields, FlagAlreadyFalseReturnsAtOnce) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    bool flag = false;
    EXPECT_FALSE(my_kpSmall::WaitTillUntrue(flag, 5));
    EXPECT_FALSE(my_kpSmall::WaitTillUntrue([] { return false; }, 5));
    EXPECT_EQ(yields, 0);
}

TEST_F(Yields, FlagClearedByWhatTheYieldsRun) {
    int yields = 0;
    bool flag = true;
    my_kpSmall::Global_YieldProcessProc = [&] {
        // The flag clears during the sixth yield, in the second pass, but that pass still finishes
        // its four yields before the flag is tested again, giving 8.
        if (++yields == 6) {
            flag = false;
        }
    };
    EXPECT_FALSE(my_kpSmall::WaitTillUntrue(flag, 60));
    EXPECT_EQ(yields, 8); // whole passes of four
    yields = 0;
    // yields < 3 holds at zero, so one pass runs; after it yields is 4, the condition fails and
    // the wait ends without timing out.
    EXPECT_FALSE(my_kpSmall::WaitTillUntrue([&] { return yields < 3; }, 60));
    EXPECT_EQ(yields, 4);
}

TEST_F(Yields, TimeOut) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    bool flag = true;
    // A negative number of seconds gives up after the first pass.
    EXPECT_TRUE(my_kpSmall::WaitTillUntrue(flag, -1));
    EXPECT_EQ(yields, 4);
    // Zero seconds: gives up once at least one whole second has passed.
    yields = 0;
    // With 0 seconds the loop runs until more than zero whole seconds have passed, so there is
    // more than one pass and only whole passes of four.
    EXPECT_TRUE(my_kpSmall::WaitTillUntrue([] { return true; }, 0));
    EXPECT_GT(yields, 4);
    EXPECT_EQ(yields % 4, 0);
}

TEST(CheckExec, TextsByCode) {
    const struct {
        uint32_t code;
        const char16_t* text;
    } cases[] = {
        {0, u"Not enough memory to run prog.exe"},
        {8, u"Not enough memory to run prog.exe"},
        {2, u"Can't access prog.exe"},
        {3, u"Can't access prog.exe"},
        {5, u"Can't access prog.exe"},
        {16, u"prog.exe already running"},
        {26, u"Sharing problem: prog.exe"},
        {27, u"Can't handle files ending \".exe\""},
        {31, u"Can't handle files ending \".exe\""},
        {1, u"Can't communicate with prog.exe"},
        {30, u"Can't communicate with prog.exe"},
    };
    for (const auto& c : cases) {
        ui::TRecordingPresenter boxes;
        EXPECT_EQ(my_kpSmall::CheckExec(c.code, u"prog.exe"), static_cast<int32_t>(c.code));
        // Each case makes a fresh presenter, so Dialogs holds only that call's box.
        ASSERT_EQ(boxes.Dialogs.size(), 1u) << c.code;
        EXPECT_EQ(boxes.Dialogs[0].Text, c.text) << c.code;
        EXPECT_EQ(boxes.Dialogs[0].Buttons, std::vector<rtl::String>{u"OK"}) << c.code;
    }
    ui::TRecordingPresenter boxes;
    // The dot in the folder "a.b" is not taken as the extension, and a last name part without a
    // dot gives empty quotes.
    EXPECT_EQ(my_kpSmall::CheckExec(27, u"/data/a.b/file.xyz"), 27);
    EXPECT_EQ(my_kpSmall::CheckExec(27, u"/data/a.b/noext"), 27);
    ASSERT_EQ(boxes.Dialogs.size(), 2u);
    EXPECT_EQ(boxes.Dialogs[0].Text, u"Can't handle files ending \".xyz\"");
    EXPECT_EQ(boxes.Dialogs[1].Text, u"Can't handle files ending \"\"");
    EXPECT_EQ(my_kpSmall::CheckExec(42, u"prog.exe"), 42);
    // 32 is the first code without a message, so the dialog count stays at two.
    EXPECT_EQ(my_kpSmall::CheckExec(32, u"prog.exe"), 32);
    EXPECT_EQ(boxes.Dialogs.size(), 2u);
}

} // namespace
