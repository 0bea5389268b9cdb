// The tests' host list, headings, language, colours and a grid fixture (a form owning a list
// grid joined to its cell handler), shared by the grid tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "listdata/work_QX_base_testing.h"
#include "ui/forms.h"

namespace CellHandlerU_testing {

using CellHandlerU::TQX_Base_Grid;
using CellHandlerU::TQXGridCellHandler;
using GridHandlerU::TQX_Grid;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Each colour is distinct, so a painted run's colour shows which colour set or state produced it.
constexpr int32_t kText = 0x000001, kBack = 0xFFFFF0, kSelText = 0x000002, kSelBack = 0x660000;
constexpr int32_t kTagText = 0x00AA00, kDelText = 0x0000AA, kDelBack = 0xEEEEEE;
constexpr int32_t kHitText = 0xABCDEF;

// The host list: column 1 shows the entry's word, column 2 its frequency; a record the test
// sets replaces the list's own for one column.
class TGridTestList : public TTestList {
public:
    // The list type defaults to a word list.
    explicit TGridTestList(QXBaseHolderUnit::TQXBaseHolder* h,
                           Wdef::TQuorvexList t = Wdef::lt_word_list)
        : TTestList(h, t) {}
    // overall is OverallCount's answer, fetches counts DrawgridDataRec calls, and customColumn is
    // the column whose record is replaced by custom (-1 means none).
    int32_t overall = 0;
    int32_t fetches = 0;
    int32_t customColumn = -1;
    Wdef::TGrid_data_rec custom;

    int32_t OverallCount(Wdef::TGrid_alternatives) override { return overall; }
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACol, int32_t& aRow,
                                         Wdef::TGrid_alternatives kind) override {
        ++fetches;
        // Keeps the requested row, since the base DrawgridDataRec can rewrite aRow.
        const int32_t dataRow = aRow;
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACol, aRow, kind);
        // For data rows above 0, the custom record replaces the list's for customColumn, taking
        // the list's heading so visibility and alignment still follow the headings.
        if (dataRow > 0 && ACol == customColumn) {
            custom.GridHeading = d.GridHeading;
            return custom;
        }
        // The rewritten aRow indexes the entries and must be below Count. Column 1 gets the word,
        // and column 2 the frequency as a number.
        if (dataRow > 0 && aRow < Count()) {
            if (d.TrueColumn == 1)
                d.word_details[my_types::dgso_main] = Entry(aRow)->word;
            if (d.TrueColumn == 2) {
                d.data_type = Wdef::ddt_number;
                d.n_and_disp.computed_value = static_cast<float>(Entry(aRow)->freq);
            }
        }
        return d;
    }
};

// Builds a visible heading with output case as it comes. Its width is given at 96 pixels per inch
// and defaults to 50.
inline Wdef::TGrid_head32 Heading(int16_t col, const char16_t* caption, Wdef::TQXAlignment a,
                                  int16_t width = 50) {
    Wdef::TGrid_head32 h;
    h.original_column = col;
    h.heading = caption;
    h.alignment = a;
    h.heading_visible = true;
    h.pixel_width96 = width;
    h.output_case = Wdef::as_it_comes_output;
    return h;
}

inline Wdef::Tfixed_lang_details32 Language(const rtl::String& face, uint8_t size) {
    Wdef::Tfixed_lang_details32 l;
    l.lcid = 0x0809;
    Wdef::SetARecFontname(l.new_win_font, face);
    l.new_win_font.fontsize = size;
    return l;
}

// Every colour set gets the same four colours. The tags' set differs only in text colour, and the
// deleted set in text and background.
inline Wdef::TWordHandling4ColourRecsArray ColourSets() {
    Wdef::TWordHandling4ColourRecsArray a{};
    for (auto& s : a)
        s.colourset.colours = {kText, kSelText, kBack, kSelBack};
    a[Wdef::wh_tags].colourset.colours = {kTagText, kSelText, kBack, kSelBack};
    a[Wdef::wh_deleted].colourset.colours = {kDelText, kSelText, kDelBack, kSelBack};
    return a;
}

// Index i gets 0x010100 × (i + 1), so index 0 is 0x010100 and index 1 is 0x020200, each distinct.
inline Wdef::TWordHandling1ColourRecsArray SingleColours() {
    Wdef::TWordHandling1ColourRecsArray a{};
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = 0x010100 * static_cast<int32_t>(i + 1);
    return a;
}

// Index i gets 0x100000 + i, so a pen colour names its plot colour index. plot_divisions is 0.
inline Wdef::TRulerPlotWordCloudColoursRec PlotColours() {
    Wdef::TRulerPlotWordCloudColoursRec r;
    for (size_t i = 0; i < r.colours.size(); ++i)
        r.colours[i] = 0x100000 + static_cast<int32_t>(i);
    r.plot_divisions = 0;
    return r;
}

struct GridFixture : ::testing::Test {
    QXBaseHolderUnit::TQXBaseHolder holder;
    // Declared after holder, because the list is created with a pointer to it.
    std::unique_ptr<TGridTestList> list = TTestList::Create<TGridTestList>(&holder);
    ui::TForm form{nullptr};
    // The form owns the grid, so the fixture keeps only a raw pointer.
    TQX_Grid* grid = ui::MakeOwned<TQX_Grid>(&form);
    TQXGridCellHandler handler;

    // The handler is set up with a 10-point "Fixed Test" language and the test colours before the
    // grid is sized to 400 × 300 and joined to it.
    void SetUp() override {
        handler.InitialSetup(Language(u"Fixed Test", 10), PlotColours(), SingleColours(),
                             ColourSets(), nullptr, false);
        grid->SetBounds(0, 0, 400, 300);
        grid->SetCellManager(&handler);
    }
    void Headings(std::vector<Wdef::TGrid_head32> hs) {
        for (const auto& h : hs)
            list->GridHeadings()->AddOne(h);
    }
    void StandardHeadings() {
        Headings({Heading(0, u"N", Wdef::right_aligned, 30),
                  Heading(1, u"Word", Wdef::default_aligned, 80),
                  Heading(2, u"Freq.", Wdef::right_aligned, 60)});
    }
    // Entries are added in order with frequencies counting down from 100.
    void Words(std::vector<rtl::String> ws) {
        int32_t f = 100;
        for (auto& w : ws)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, w, f--));
    }
    // Binds the list to the grid with its own list type and the given grid kind, alphabetical by
    // default.
    void Show(Wdef::TGrid_alternatives kind = Wdef::grid_alph_order) {
        grid->MatchGridToListType(list->ListType(), kind, list.get());
    }
    // Paints the grid into its recording.
    const gfx::TMetafile& Paint() {
        grid->Repaint();
        return grid->Recording();
    }
};

// Returns the first text run whose text matches exactly, or null if there is none.
inline const gfx::TCanvasOp* TextRun(const gfx::TMetafile& m, const rtl::String& text) {
    for (const gfx::TCanvasOp* op : m.TextRuns())
        if (op->Run.Text == text)
            return op;
    return nullptr;
}

} // namespace CellHandlerU_testing
