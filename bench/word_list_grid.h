// A list grid joined to its cell handler over a host list of random words, as the grid
// benchmarks set it up: the list, its headings, an Arial 9 language with the standard colours.
#pragma once

#include <memory>
#include <random>

#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "listdata/work_QX_base_testing.h"
#include "rtl/numbers.h"

namespace bench_grid {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Column 1 shows the entry's word; the others the entry's frequency plus the column, as text.
class TBenchList : public TTestList {
public:
    explicit TBenchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACol, int32_t& aRow,
                                         Wdef::TGrid_alternatives kind) override {
        const int32_t dataRow = aRow;
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACol, aRow, kind);
        if (dataRow > 0 && aRow < Count() && ACol > 0)
            d.word_details[my_types::dgso_main] = CellText(ACol, aRow);
        return d;
    }
    rtl::String CellText(int32_t col, int32_t entry) const {
        return col == 1 ? Entry(entry)->word : rtl::IntToStr(Entry(entry)->freq + col);
    }
};

// `entries` words of 2 to 9 random letters (seeded); columns 0 to columns-1, column 0 headed
// "N", column 1 word_heading, the others other_heading; the grid matched to the list as a word
// list with the given default sizes.
struct TWordListGrid {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TBenchList> list = TTestList::Create<TBenchList>(&holder);
    CellHandlerU::TQXGridCellHandler handler;
    std::unique_ptr<GridHandlerU::TQX_Grid> grid;

    TWordListGrid(int32_t entries, int32_t columns, int32_t colWidth, int32_t rowHeight,
                  const char16_t* word_heading, const char16_t* other_heading) {
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
        list->SetCapacity(entries);
        for (int32_t i = 0; i < entries; ++i) {
            rtl::String w;
            const int n = len(rng);
            for (int k = 0; k < n; ++k)
                w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, std::move(w), i));
        }
        for (int16_t c = 0; c < columns; ++c) {
            Wdef::TGrid_head32 h;
            h.original_column = c;
            h.heading = c == 0 ? u"N" : c == 1 ? word_heading : other_heading;
            h.alignment = c == 1 ? Wdef::default_aligned : Wdef::right_aligned;
            h.heading_visible = true;
            h.pixel_width96 = colWidth;
            list->GridHeadings()->AddOne(h);
        }
        Wdef::Tfixed_lang_details32 lang;
        Wdef::SetARecFontname(lang.new_win_font, u"Arial");
        lang.new_win_font.fontsize = 9;
        Wdef::TWordHandling4ColourRecsArray sets{};
        for (auto& s : sets)
            s.colourset = my_types_mini::BogStandardColours();
        handler.InitialSetup(lang, {}, {}, sets, nullptr, false);
        grid = std::make_unique<GridHandlerU::TQX_Grid>(nullptr);
        grid->SetCellManager(&handler);
        grid->MatchGridToListType(Wdef::lt_word_list, Wdef::grid_alph_order, list.get());
        grid->SetColCount(columns);
        grid->SetDefaultColWidth(colWidth);
        grid->SetDefaultRowHeight(rowHeight);
    }
};

} // namespace bench_grid
