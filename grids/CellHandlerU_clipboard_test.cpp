// The clipboard copy: the text of the selected cells, the picture's cell rectangles and a
// clipboard that will not open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/CellHandlerU_testing.h"
#include "rtl/numbers.h"
#include "ui/clipboard.h"

namespace {

using namespace CellHandlerU_testing;

// Four columns over four words (the test list has no text for columns 0 and 3: "n/a"); rows 2 and 3
// (b, c), columns 1 to 3 selected.
struct ClipboardCopy : GridFixture {
    void SetUp() override {
        GridFixture::SetUp();
        StandardHeadings();
        Headings({Heading(3, u"Texts", Wdef::right_aligned, 40)});
        Words({u"a", u"b", u"c", u"d"});
        ui::Clipboard().Reset();
    }
    void TearDown() override { ui::Clipboard().Reset(); }
    void ShowAndSelect(ui::TGridRect s) {
        Show();
        grid->SetColCount(4);
        grid->SetSelection(s);
    }
    void Copy(bool heading, bool number, bool text = true, bool picture = true) {
        grid->On_SaveToClipboard = [=](CellHandlerU::TQX_Base_Grid*,
                                       Wdef::TQXClipboardSettings& cs) {
            cs = {text, picture, heading, number};
        };
        grid->SaveToClipboard();
    }
    std::string ClipText() { return rtl::StringToUtf8(ui::Clipboard().AsText()); }
    // The cell rectangle a right-aligned text was drawn in (its clipping rectangle).
    gfx::TRect RectOf(const rtl::String& text) {
        const gfx::TMetafile* m = ui::Clipboard().Metafile();
        EXPECT_NE(m, nullptr);
        const gfx::TCanvasOp* op = m ? TextRun(*m, text) : nullptr;
        EXPECT_NE(op, nullptr) << rtl::StringToUtf8(text);
        return op ? op->Run.OptionRect : gfx::TRect{};
    }
};

TEST_F(ClipboardCopy, TextHasALinePerRowAndTheHeadingsOnTop) {
    ShowAndSelect({1, 2, 3, 3});
    const struct {
        bool heading, number;
        const char* text;
    } cases[] = {
        {true, true, "N\tWord\tFreq.\tTexts\r\nn/a\tb\t99\tn/a\r\nn/a\tc\t98\tn/a\r\n\r\n"},
        {true, false, "Word\tFreq.\tTexts\r\nb\t99\tn/a\r\nc\t98\tn/a\r\n\r\n"},
        {false, true, "n/a\tb\t99\tn/a\r\nn/a\tc\t98\tn/a\r\n"},
        {false, false, "b\t99\tn/a\r\nc\t98\tn/a\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << c.number);
        Copy(c.heading, c.number);
        EXPECT_EQ(ClipText(), c.text);
        EXPECT_NE(ui::Clipboard().Metafile(), nullptr);
        EXPECT_EQ(grid->OutputMode(), Wdef::pra_screen);
        EXPECT_EQ(handler.WmfCanvas, nullptr);
        EXPECT_FALSE(list->DoingClipboardOperation);
        EXPECT_FALSE(list->ExportingReducedTextChars);
    }
}

TEST_F(ClipboardCopy, ABlankFirstCellKeepsTheRestOfItsLineInPlace) {
    ShowAndSelect({1, 2, 2, 3});
    grid->ClipboardExportPixelsRectForImage(); // two empty lines
    grid->AddAClipboardCell(0, u"");
    grid->AddAClipboardCell(0, u"x");
    grid->AddAClipboardCell(1, u"y");
    grid->AddAClipboardCell(2, u"out of range");
    ASSERT_EQ(grid->Clipboard_Stringlist->Count(), 2);
    EXPECT_EQ(grid->Clipboard_Stringlist->Get(0), u"\tx");
    EXPECT_EQ(grid->Clipboard_Stringlist->Get(1), u"y");
}

TEST_F(ClipboardCopy, PictureOnlyLeavesNoText) {
    ui::Clipboard().SetAsText(u"old");
    ShowAndSelect({1, 2, 3, 3});
    Copy(true, true, false, true);
    EXPECT_FALSE(ui::Clipboard().HasFormat(ui::CF_UNICODETEXT));
    ASSERT_NE(ui::Clipboard().Metafile(), nullptr);
    EXPECT_EQ(ui::Clipboard().Metafile()->CreatedBy(), u"Quorvex Tools");
}

TEST_F(ClipboardCopy, PictureCellsTileFromTheOriginWithoutOverlapping) {
    // From column 1 and row 1 (the first data row), with and without the number column and
    // heading row, and with column-total rows above the entries.
    for (int32_t totals : {0, 2}) {
        for (bool number : {false, true}) {
            for (bool heading : {false, true}) {
                SCOPED_TRACE(testing::Message() << totals << number << heading);
                list->ColumnTotalRowsToShow = totals;
                const int32_t first = 1 + totals; // the row of "a"
                ShowAndSelect({1, first, 2, first + 1});
                Copy(heading, number, false, true);
                const int32_t w0 = grid->ColWidths(0), w1 = grid->ColWidths(1);
                const int32_t h0 = grid->RowHeights(0), h = grid->RowHeights(first);
                const int32_t x = number ? w0 : 0, y = heading ? h0 : 0;
                const int32_t w2 = grid->ColWidths(2);
                EXPECT_EQ(RectOf(u"100"), (gfx::TRect{x + w1, y, x + w1 + w2, y + h}));
                EXPECT_EQ(RectOf(u"99"), (gfx::TRect{x + w1, y + h, x + w1 + w2, y + 2 * h}));
                const gfx::TMetafile& m = *ui::Clipboard().Metafile();
                EXPECT_EQ(m.Width(), x + w1 + grid->ColWidths(2));
                EXPECT_EQ(m.Height(), y + 2 * h);
            }
        }
    }
}

TEST_F(ClipboardCopy, TallSelectionsKeepTheRoundingsOfSingleSums) {
    // 300 more rows of 15, 17 and 19 pixels at a scale of 1.1: a cell's top is the rounded
    // single-precision sum of the scaled heights above it, added from row 0 down (the order
    // shows: summed in double precision, some of those tops would round otherwise).
    constexpr int32_t kMore = 300, kFirstMore = 5; // the grid row of the first added entry
    for (int32_t i = 0; i < kMore; ++i)
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", 500 + i));
    constexpr float kScale = 1.1f;
    handler.fMonitorFontscale = kScale;
    auto height = [](int32_t row) { return 15 + row % 3 * 2; };
    auto scaled = [](int32_t size) { return kScale * static_cast<float>(size); };
    auto rounded = [](double v) { return static_cast<int32_t>(rtl::Round(v)); };
    const int32_t first = 3, last = kFirstMore + kMore - 1; // from "c" to the last row
    for (bool heading : {false, true}) {
        SCOPED_TRACE(heading);
        ShowAndSelect({1, first, 2, last});
        for (int32_t r = 0; r <= last; ++r)
            grid->SetRowHeights(r, height(r));
        Copy(heading, false, false, true);
        // The picture's origin: the selection's top-left cell at scale 1, the heading row above.
        int32_t y0 = -(heading ? height(0) : 0);
        for (int32_t r = 0; r < first; ++r)
            y0 += height(r);
        const int32_t left =
            rounded(scaled(grid->ColWidths(0)) + scaled(grid->ColWidths(1))) - grid->ColWidths(0);
        const int32_t right = left + rounded(scaled(grid->ColWidths(2)));
        float top = 0.0f;
        double topInDouble = 0.0;
        int32_t roundedOtherwise = 0;
        for (int32_t r = 0; r <= last; ++r) {
            if (r >= kFirstMore) {
                const int32_t t = rounded(top) - y0;
                EXPECT_EQ(RectOf(rtl::IntToStr(500 + r - kFirstMore)),
                          (gfx::TRect{left, t, right, t + rounded(scaled(height(r)))}))
                    << r;
                roundedOtherwise += rounded(topInDouble) != rounded(top);
            }
            top += scaled(height(r));
            topInDouble += static_cast<double>(scaled(height(r)));
        }
        EXPECT_GT(roundedOtherwise, 0);
    }
}

TEST_F(ClipboardCopy, SizesChangedBetweenCopiesMoveTheCellsAfterThem) {
    ShowAndSelect({1, 1, 2, 3});
    Copy(false, false, false, true);
    const gfx::TRect before = RectOf(u"98");
    grid->SetRowHeights(2, grid->RowHeights(2) + 7);
    grid->SetColWidths(1, grid->ColWidths(1) + 5);
    Copy(false, false, false, true);
    EXPECT_EQ(RectOf(u"98"),
              (gfx::TRect{before.Left + 5, before.Top + 7, before.Right + 5, before.Bottom + 7}));
}

TEST_F(ClipboardCopy, AClipboardThatWillNotOpenStillEndsTheCopy) {
    ShowAndSelect({1, 2, 3, 3});
    ui::Clipboard().SetAsText(u"kept");
    ui::Clipboard().FailNextOpens(1);
    EXPECT_THROW(Copy(true, true), ui::EClipboardException);
    EXPECT_EQ(grid->OutputMode(), Wdef::pra_screen);
    EXPECT_EQ(handler.WmfCanvas, nullptr);
    EXPECT_FALSE(list->DoingClipboardOperation);
    EXPECT_FALSE(list->ExportingReducedTextChars);
    EXPECT_EQ(ClipText(), "kept");
    // The next copy works.
    Copy(false, false);
    EXPECT_EQ(ClipText(), "b\t99\tn/a\r\nc\t98\tn/a\r\n");
}

} // namespace
