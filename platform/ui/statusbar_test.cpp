/*
 * Exercises panel indexing and its bounds errors, the panel defaults, and that only setters that
 * change a value raise the bar's InvalidateCount.
 */
#include "ui/statusbar.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(TAdvOfficeStatusBar, PanelsInOrderAndOnlyChangesAskForARepaint) {
    TAdvOfficeStatusBar bar(nullptr);
    EXPECT_EQ(bar.PanelCount(), 0);
    EXPECT_THROW(bar.Panels(0), rtl::EListError);
    bar.AddPanel();
    TAdvOfficeStatusPanel& p = bar.AddPanel();
    // This is the second panel added, so its index is 1.
    EXPECT_EQ(p.Index(), 1);
    EXPECT_EQ(&bar.Panels(1), &p);
    EXPECT_THROW(bar.Panels(2), rtl::EListError);
    EXPECT_THROW(bar.Panels(-1), rtl::EListError);

    EXPECT_EQ(p.Style(), psPlainText);
    EXPECT_EQ(p.AppearanceStyle(), paNormal);
    EXPECT_EQ(p.ImageIndex(), -1);
    EXPECT_TRUE(p.Enabled());
    EXPECT_FALSE(p.Button());

    int32_t n = bar.InvalidateCount();
    // Each of these three setters moves its field off the default, so each adds one repaint.
    p.SetText(u"a");
    p.SetProgressPosition(10);
    p.SetStyle(psProgressBar);
    EXPECT_EQ(bar.InvalidateCount(), n + 3);
    n = bar.InvalidateCount();
    // Repeating the same values, and setting Enabled to its default of true, must leave the count
    // unchanged.
    p.SetText(u"a");
    p.SetProgressPosition(10);
    p.SetStyle(psProgressBar);
    p.SetEnabled(true);
    EXPECT_EQ(bar.InvalidateCount(), n);

    TImageList images(nullptr, 20, 20);
    bar.SetImages(&images);
    EXPECT_EQ(bar.Images(), &images);
}

} // namespace
} // namespace ui
