/*
 * Tests the form helpers: PositionNearMainForm against a fixed 1000 x 800 work area with a 200 x
 * 150 form, the up-down limits, and when the time-remaining note appears.
 */
#include "toolservices/minimal_form_stuff.h"

#include <gtest/gtest.h>

#include "foundation/Wdef.h"
#include "foundation/WinGenOk.h"
#include "rtl/dates.h"

namespace {

TEST(PositionNearMainForm, BesideBelowOrAbove) {
    // PositionNearMainForm reads the global Work_Area, so the test swaps in a known rectangle and
    // puts the saved one back at the end.
    const gfx::TRect saved = WinGenOk::Work_Area;
    WinGenOk::Work_Area = gfx::Rect(0, 0, 1000, 800);
    // Trace of "fits on neither side: below": L = 50 and R = 950, so the room on the right (50)
    // equals L and the right side wins; Left = min(800, 950) = 800, which overlaps, so fitsBeside
    // is false; the room below is 800 - 300 = 500 >= 100, so Top = min(650, 300) = 300.
    const struct {
        const char* name;
        int32_t left, top, width, height; // the main form
        int32_t formLeft, formTop;        // where the 200 x 150 form goes
    } cases[] = {
        {"room on the right", 100, 100, 300, 200, 400, 100},
        {"at the right edge: on its left", 700, 100, 300, 200, 500, 100},
        {"fits on neither side: below", 50, 100, 900, 200, 800, 300},
        {"neither side, more room above", 50, 500, 900, 250, 800, 350},
    };
    for (const auto& c : cases) {
        ui::TForm main(nullptr);
        main.SetBounds(c.left, c.top, c.width, c.height);
        main.SetVisible(true);
        ui::TForm form(nullptr);
        form.SetBounds(1, 2, 200, 150);
        minimal_form_stuff::PositionNearMainForm(form, main);
        EXPECT_EQ(form.Left(), c.formLeft) << c.name;
        EXPECT_EQ(form.Top(), c.formTop) << c.name;
    }
    // A main form that was never made visible leaves the form at its own bounds (1, 2).
    ui::TForm hidden(nullptr);
    hidden.SetBounds(100, 100, 300, 200);
    ui::TForm form(nullptr);
    form.SetBounds(1, 2, 200, 150);
    minimal_form_stuff::PositionNearMainForm(form, hidden);
    EXPECT_EQ(form.Left(), 1);
    EXPECT_EQ(form.Top(), 2);
    WinGenOk::Work_Area = saved;
}

TEST(MinimalFormStuff, UpDownLimitsAndTheTimeNote) {
    ui::TUpDown upDown(nullptr);
    upDown.Position = 77;
    minimal_form_stuff::EnsureUPDownOK(upDown);
    EXPECT_EQ(upDown.Max, 10000);
    EXPECT_EQ(upDown.Min, -10000);
    EXPECT_EQ(upDown.Position, 0);

    ui::TEdit edit(nullptr);
    edit.SetVisible(false);
    Wdef::StartTiming();
    minimal_form_stuff::TryToDoElapsedTime(&edit, 10, 100, 0);
    EXPECT_FALSE(edit.Visible()) << "before 45 seconds";
    EXPECT_TRUE(edit.Text().empty());
    // A null edit must simply return.
    minimal_form_stuff::TryToDoElapsedTime(nullptr, 10, 100, 0);

    // Moving the start time back 60 seconds puts the elapsed time past the 45-second threshold.
    Wdef::Global_StartTime = rtl::Now() - 60.0 / 86400.0;
    const rtl::String before = Wdef::MessageOfEstimatedTimeRemaining(10, 100);
    minimal_form_stuff::TryToDoElapsedTime(&edit, 10, 110, 10);
    const rtl::String after = Wdef::MessageOfEstimatedTimeRemaining(10, 100);
    EXPECT_TRUE(edit.Visible());
    EXPECT_FALSE(edit.Text().empty());
    // Done 10 of 110 - 10 gives the same figures as done 10 of 100; the estimate can change while
    // the call runs, so the text is checked against messages taken just before and just after it.
    EXPECT_TRUE(edit.Text() == before || edit.Text() == after) << "of done 10, total 110 - 10";
}

} // namespace
