// Image export of a timeline list: the bitmaps (read back by the test's own reader), their
// names, the zip and a failing save; the export image as PNG; reading a cell aloud.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "foundation/my_kpSmall.h"
#include "grids/CellHandlerU_testing.h"
#include "os/temp_folder_testing.h"
#include "textproc/my_string_functions_filenames.h"
#include "ui/forms.h"
#include "ui/speech.h"
#include "zip/archive.h"

namespace {

using namespace CellHandlerU_testing;
namespace fs = std::filesystem;

// A 32-bit bottom-up BMP as the layout has it: file header (14 bytes), info header (40),
// then rows of width * 4 bytes (blue, green, red, unused), the bottom row first.
struct Bmp {
    int32_t width = 0, height = 0, bits = 0;
    std::vector<uint8_t> bytes;
    // Reads a little-endian 32-bit value; the top byte is cast before the shift by 24 so a value
    // of 0x80 or more does not shift into the sign bit of an int.
    uint32_t U32(size_t at) const {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    }
    // $00RRGGBB of the pixel at (x, y), y from the top.
    uint32_t Pixel(int32_t x, int32_t y) const {
        // Offset 10 holds the start of the pixel data; the row index is flipped because the bottom
        // row comes first, so with height 5 the top row (y = 0) is stored fifth. Rows need no
        // padding at 4 bytes a pixel.
        const size_t at = U32(10) + static_cast<size_t>(height - 1 - y) * width * 4 + x * 4;
        return bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
    }
};

// Reads the whole file and checks it: the "BM" signature, the size field against the real size, a
// 40-byte info header, no compression and no bytes beyond width * height * 4 pixels. A file under
// 54 bytes comes back with zero width and height.
Bmp ReadBmp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    Bmp b;
    b.bytes.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_GE(b.bytes.size(), 54u);
    if (b.bytes.size() < 54)
        return b;
    EXPECT_EQ(b.bytes[0], 'B');
    EXPECT_EQ(b.bytes[1], 'M');
    EXPECT_EQ(b.U32(2), b.bytes.size());
    EXPECT_EQ(b.U32(14), 40u);
    b.width = static_cast<int32_t>(b.U32(18));
    b.height = static_cast<int32_t>(b.U32(22));
    // Bits per pixel is the 16-bit field at offset 28.
    b.bits = b.bytes[28] | b.bytes[29] << 8;
    EXPECT_EQ(b.U32(30), 0u); // no compression
    EXPECT_EQ(b.bytes.size(), b.U32(10) + static_cast<size_t>(b.width) * b.height * 4);
    return b;
}

// A timeline list: column 2 holds three periods, from 2001 by years.
class TTimelineList : public TGridTestList {
public:
    using TGridTestList::TGridTestList;
    // Each period the export focuses is recorded in order, so a test can see which periods were
    // painted.
    std::vector<int32_t> focussed;
    int32_t GetPlotOrTimelineColumnNumber() override { return 2; }
    void SetTimelineFocussedSegment(int32_t m) override { focussed.push_back(m); }
};

// Per test: a 400 by 300 grid over a concordance timeline list with three headings, two entries
// and three yearly periods in column 2, exporting all rows and columns with segments separately.
// Each test also gets its own temporary folder and a dialog presenter that records each caption
// and answers OK.
struct TimelineExport : ::testing::Test {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TTimelineList> list =
        TTestList::Create<TTimelineList>(&holder, Wdef::lt_conc_timeline_list);
    ui::TForm form{nullptr};
    TQX_Grid* grid = ui::MakeOwned<TQX_Grid>(&form);
    TQXGridCellHandler handler;
    fs::path dir;
    std::vector<rtl::String> dialogs;
    ui::TDialogPresenter before;

    void SetUp() override {
        handler.InitialSetup(Language(u"Fixed Test", 10), PlotColours(), SingleColours(),
                             ColourSets(), nullptr, false);
        grid->SetBounds(0, 0, 400, 300);
        grid->SetCellManager(&handler);
        for (const auto& h : {Heading(0, u"N", Wdef::right_aligned, 30),
                              Heading(1, u"Word", Wdef::default_aligned, 80),
                              Heading(2, u"Timeline", Wdef::default_aligned, 60)})
            list->GridHeadings()->AddOne(h);
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"alpha", 5));
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"beta", 4));
        list->customColumn = 2;
        list->custom.data_type = Wdef::ddt_dateplot;
        list->custom.TimeLine_Basis = basic_types::tlpb_years;
        list->custom.timeline_datearr = {{2001, 1, 1}, {2002, 1, 1}, {2003, 1, 1}};
        // Three scores, so the export makes three bitmaps.
        list->custom.timeline_data.periodHitWordCountScores = {1.0f, 2.0f, 3.0f};
        grid->MatchGridToListType(list->ListType(), Wdef::grid_alph_order, list.get());
        // A grid line width of 1 is why the expected widths and heights below add 1 per column and
        // row.
        grid->SetGridLineWidth(1);
        holder.ExportRec.settings.export_timeline_segments_separately = true;
        holder.ExportRec.settings.export_all_rows = true;
        holder.ExportRec.settings.export_all_columns = true;
        dir = qx_testing::MakeTempFolder(
            "qx_export_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        // The previous presenter is kept and put back in TearDown.
        before = ui::SetDialogPresenter([this](ui::TForm& f) {
            dialogs.push_back(f.Caption());
            f.SetModalResult(ui::mrOk);
        });
    }
    void TearDown() override {
        ui::SetDialogPresenter(before);
        fs::remove_all(dir);
    }
    rtl::String Path(const std::string& name) { return rtl::Utf8ToString((dir / name).string()); }
    // Builds the same name ExportedDataTo derives from "lists.zip": for i = 0,
    // "lists_<date>_(col_1).bmp".
    std::string ImageName(int32_t i) {
        const rtl::String date = JulianDateRoutines::JulianDateStrFromTimelineData(
            i, list->custom.timeline_datearr, basic_types::tlpb_years, false);
        return "lists_" + rtl::StringToUtf8(my_string_functions::AcceptableFilename(date)) +
               "_(col_" + std::to_string(i + 1) + ").bmp";
    }
};

TEST_F(TimelineExport, EachPeriodBecomesABitmapAndTheyAreZippedAndDeleted) {
    int32_t yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    // zip_too is false here, so the three bitmaps stay in the folder for inspection.
    EXPECT_TRUE(grid->ExportedDataTo(Path("lists.zip"), false, false));
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(list->focussed, (std::vector<int32_t>{0, 1, 2}));
    // Two yields per period, one before and one after painting: 3 periods give 6.
    EXPECT_EQ(yields, 6);
    EXPECT_EQ(grid->OutputMode(), Wdef::pra_screen);
    EXPECT_EQ(handler.ScreenImage, nullptr);
    EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
    // With all rows and columns exported, the image spans every column width and row height, each
    // plus the 1-pixel grid line.
    const gfx::TRect px = grid->GetExportPixelsRectForImage(grid->ExportRowsAndColsRect);
    int32_t w = 0, h = 0;
    for (int32_t c = 0; c < grid->ColCount(); ++c)
        w += grid->ColWidths(c) + 1;
    for (int32_t r = 0; r < grid->RowCount(); ++r)
        h += grid->RowHeights(r) + 1;
    EXPECT_EQ(px, (gfx::TRect{0, 0, w, h}));
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const fs::path p = dir / ImageName(i);
        ASSERT_TRUE(fs::exists(p)) << p;
        const Bmp b = ReadBmp(p);
        EXPECT_EQ(b.width, w);
        EXPECT_EQ(b.height, h);
        EXPECT_EQ(b.bits, 32);
        // The bottom-right pixel of column 1 in the last row: the normal background.
        const int32_t x = grid->ColWidths(0) + 1 + grid->ColWidths(1) - 1;
        // kBack is turned around into the $00RRGGBB order that Pixel returns.
        EXPECT_EQ(b.Pixel(x, h - 2), static_cast<uint32_t>(kBack & 0xFF) << 16 | (kBack & 0xFF00) |
                                         (kBack >> 16 & 0xFF));
    }
    // Zipped without paths, then deleted.
    EXPECT_TRUE(grid->ExportedDataTo(Path("lists.zip"), true, true));
    zip::TZipArchive z;
    z.Open(Path("lists.zip"));
    ASSERT_EQ(z.FileCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_GE(z.IndexOf(rtl::Utf8ToString(ImageName(i))), 0) << ImageName(i);
        EXPECT_FALSE(fs::exists(dir / ImageName(i)));
    }
    z.Close();
    // No dialog was shown, so no save failed.
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(TimelineExport, ThePictureHoldsColumnZeroAndEveryExportedColumn) {
    // Column 0 is painted first whatever the first exported column, then the columns from
    // the first one (at least 1) on; the picture is as wide as what is painted.
    struct Case {
        int32_t first, last;
        std::vector<int32_t> painted;
    };
    // Each case gives the first and last exported column and the columns expected in the picture:
    // {2, 2} paints only columns 0 and 2.
    const Case cases[] = {{0, 2, {0, 1, 2}}, {1, 2, {0, 1, 2}}, {2, 2, {0, 2}}, {1, 1, {0, 1}}};
    const uint32_t back =
        static_cast<uint32_t>(kBack & 0xFF) << 16 | (kBack & 0xFF00) | (kBack >> 16 & 0xFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // With export_all_columns off, FirstCol and LastCol set the exported range.
        holder.ExportRec.settings.export_all_columns = false;
        holder.ExportRec.settings.FirstCol = c.first;
        holder.ExportRec.settings.LastCol = c.last;
        ASSERT_TRUE(grid->ExportedDataTo(Path("lists.zip"), false, false));
        int32_t w = 0;
        for (int32_t col : c.painted)
            w += grid->ColWidths(col) + 1;
        EXPECT_EQ(grid->GetExportPixelsRectForImage(grid->ExportRowsAndColsRect).Right, w);
        // Only the first period's bitmap is checked; each case overwrites the same file names.
        const Bmp b = ReadBmp(dir / ImageName(0));
        ASSERT_EQ(b.width, w);
        // Each painted column in its place: the heading gradient in column 0, the normal
        // background at the right end of each other column's cell in the last row.
        int32_t x = 0;
        for (int32_t col : c.painted) {
            x += grid->ColWidths(col) + 1;
            if (col == 0)
                EXPECT_NE(b.Pixel(x - 2, b.height - 2), back);
            else
                EXPECT_EQ(b.Pixel(x - 2, b.height - 2), back) << "column " << col;
        }
    }
}

// Saving over an existing folder fails, so result turns false at the first period: the later
// bitmaps and the zip are skipped.
TEST_F(TimelineExport, AFailedSaveIsReportedOnceAndLaterPeriodsAreNotSaved) {
    fs::create_directory(dir / ImageName(0)); // a folder where the first bitmap should go
    EXPECT_FALSE(grid->ExportedDataTo(Path("lists.zip"), true, false));
    EXPECT_EQ(list->focussed, (std::vector<int32_t>{0, 1, 2})); // still painted
    // Only one save was attempted, so only one dialog was shown.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / ImageName(1)));
    EXPECT_FALSE(fs::exists(dir / "lists.zip"));
    EXPECT_EQ(grid->OutputMode(), Wdef::pra_screen);
    EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
}

// Covers both guards: the separate-segments setting off, then a list type that is not a timeline
// list. In neither case is a file written or a period focused.
TEST_F(TimelineExport, OtherListsWriteNothing) {
    holder.ExportRec.settings.export_timeline_segments_separately = false;
    EXPECT_FALSE(grid->ExportedDataTo(Path("lists.zip"), true, false));
    holder.ExportRec.settings.export_timeline_segments_separately = true;
    grid->Set_CurrentListType(Wdef::lt_word_list);
    EXPECT_FALSE(grid->ExportedDataTo(Path("lists.zip"), true, false));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(list->focussed.empty());
    EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
}

// A .png path saves the screen image as PNG and frees it. The file is read back as RGB with
// libpng's simplified API, where the first pixel must be pure red.
TEST_F(TimelineExport, TheScreenImageSavesAsPng) {
    handler.SetupScreenImage({0, 0, 7, 5});
    handler.ScreenImage->Canvas().Brush.Color = 0x0000FF; // red
    handler.ScreenImage->Canvas().FillRect({0, 0, 7, 5});
    ASSERT_TRUE(handler.SavedScreenImage(Path("shot.png")));
    EXPECT_EQ(handler.ScreenImage, nullptr);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, (dir / "shot.png").c_str()));
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(img.width, 7u);
    EXPECT_EQ(img.height, 5u);
    EXPECT_EQ(px[0], 0xFF);
    EXPECT_EQ(px[1], 0x00);
    EXPECT_EQ(px[2], 0x00);
    // The image was freed by the first save, so a second save fails.
    EXPECT_FALSE(handler.SavedScreenImage(Path("none.png"))); // no image
}

TEST_F(TimelineExport, ACellIsReadAloud) {
    std::vector<rtl::String> said;
    // Speech goes to a recorder; the old presenter is restored before the check.
    const ui::TSpeechPresenter old =
        ui::SetSpeechPresenter([&](const rtl::String& t, int32_t) { said.push_back(t); });
    ui::TSpVoice voice;
    grid->SpeakALine(1, 1, &voice);
    grid->SpeakALine(u"", &voice);
    grid->SpeakALine(u"words", &voice);
    grid->ClearList();
    grid->SpeakALine(1, 1, &voice);
    ui::SetSpeechPresenter(old);
    // Cell (1, 1) speaks the first entry's word, and an empty string speaks nothing. After
    // ClearList the same cell speaks nothing.
    EXPECT_EQ(said, (std::vector<rtl::String>{u"alpha", u"words"}));
}

} // namespace
