/*
 * Tests the process-wide clipboard reached through Clipboard(): text going on and coming back,
 * each separate write replacing what was there unless the clipboard is held open, and injected
 * open failures. SetUp and TearDown both call Reset, so no test sees another test's contents or
 * pending failures.
 */
#include "ui/clipboard.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { Clipboard().Reset(); }
    void TearDown() override { Clipboard().Reset(); }
    // Builds a 30 by 20 metafile with one filled rectangle drawn through a recording canvas; the
    // second test expects its width of 30 and exactly one recorded operation.
    static gfx::TMetafile Picture() {
        gfx::TMetafile m;
        m.SetWidth(30);
        m.SetHeight(20);
        gfx::TRecordingCanvas c(m, 30, 20);
        c.FillRect(gfx::Rect(0, 0, 10, 10));
        return m;
    }
};

TEST_F(ClipboardTest, TextGoesOnAndComesBack) {
    TClipboard& cb = Clipboard();
    EXPECT_FALSE(cb.HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(cb.AsText(), u"");
    cb.SetAsText(u"mot\t3\r\nword\t5\r\n");
    EXPECT_TRUE(cb.HasFormat(CF_UNICODETEXT));
    // The test expects the narrow text format to be reported once Unicode text is set, without a
    // separate write.
    EXPECT_TRUE(cb.HasFormat(CF_TEXT));
    EXPECT_FALSE(cb.HasFormat(CF_ENHMETAFILE));
    EXPECT_EQ(cb.AsText(), u"mot\t3\r\nword\t5\r\n");
    EXPECT_FALSE(cb.IsOpen());
}

TEST_F(ClipboardTest, EachWriteEmptiesItUnlessTheWriterHoldsItOpen) {
    TClipboard& cb = Clipboard();
    cb.SetAsText(u"old");
    cb.Assign(Picture()); // a separate write: the text goes
    EXPECT_FALSE(cb.HasFormat(CF_UNICODETEXT));
    ASSERT_TRUE(cb.HasFormat(CF_ENHMETAFILE));
    EXPECT_EQ(cb.Metafile()->Width(), 30);

    // Between Open and Close both writes add their formats, so the text and the picture are both
    // present after Close.
    cb.Open();
    cb.SetAsText(u"cells");
    cb.Assign(Picture());
    cb.Close();
    EXPECT_TRUE(cb.HasFormat(CF_UNICODETEXT));
    EXPECT_TRUE(cb.HasFormat(CF_ENHMETAFILE));
    EXPECT_EQ(cb.Metafile()->Ops().size(), 1u);
    cb.Clear();
    EXPECT_FALSE(cb.HasFormat(CF_ENHMETAFILE));
}

TEST_F(ClipboardTest, FailuresRaiseUntilUsedUp) {
    TClipboard& cb = Clipboard();
    cb.SetAsText(u"kept");
    // The next two opens fail: the first is taken by SetAsText, which throws and leaves "kept";
    // the second by the explicit Open. The third write succeeds and raises OpenCount by exactly
    // one.
    cb.FailNextOpens(2);
    EXPECT_THROW(cb.SetAsText(u"lost"), EClipboardException);
    try {
        cb.Open();
        FAIL();
    } catch (const EClipboardException& e) {
        EXPECT_EQ(e.Message(), u"Cannot open clipboard");
    }
    EXPECT_FALSE(cb.IsOpen());
    const int32_t before = cb.OpenCount();
    cb.SetAsText(u"third time");
    EXPECT_EQ(cb.OpenCount(), before + 1);
    EXPECT_EQ(cb.AsText(), u"third time");
    // Nested openings count once.
    cb.Open();
    cb.Open();
    cb.Close();
    EXPECT_TRUE(cb.IsOpen());
    cb.Close();
    EXPECT_FALSE(cb.IsOpen());
}

} // namespace
} // namespace ui
