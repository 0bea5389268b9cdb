// The list grid's cells against a plain baseline on the same input: the cell records of a
// 30-column, 40-row window over a 1M-entry list (DrawgridDataRec of a tool's list, then the
// cell formatter DecimalFormatIt, as the grid paints them) against formatting the same numbers
// with rtl::Format alone, in cells per second. The window moves to a seeded row each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "listdata/grid_utilities.h"
#include "listdata/work_QX_base_testing.h"
#include "ratio_reporter.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "zipf_text.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

constexpr int32_t kEntries = 1000000;
constexpr int32_t kColumns = 30;
constexpr int32_t kRows = 40;
constexpr int32_t kWindows = 64; // window positions taken in turn
constexpr int64_t kCells = int64_t{kColumns} * kRows;

// How column c shows its number: the displays in turn, with their decimals.
Wdef::TNumberDisplay DisplayOf(int32_t c) {
    static constexpr Wdef::TNumberDisplay kinds[] = {Wdef::gdd_as_integer, Wdef::gdd_only_as_float,
                                                     Wdef::gdd_per_cent, Wdef::gdd_per_thousand,
                                                     Wdef::gdd_per_million};
    return kinds[c % 5];
}
uint8_t DecimalsOf(int32_t c) {
    return DisplayOf(c) == Wdef::gdd_as_integer ? 0 : 2;
}
// The number of column c of an entry.
float ValueOf(const TTestEntry& e, int32_t c) {
    return DisplayOf(c) == Wdef::gdd_as_integer ? static_cast<float>(e.freq * c)
                                                : static_cast<float>(e.freq) / (c + 1);
}

// A tool's list: column 0 numbers the rows, column 1 is the word, the others are numbers of
// the entry's frequency.
class TCellsList : public TTestList {
public:
    explicit TCellsList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACurrentCol, int32_t& aRow,
                                         Wdef::TGrid_alternatives aGridKInd) override {
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACurrentCol, aRow, aGridKInd);
        if (!d.DataOK || aRow >= Count())
            return d;
        const TTestEntry& e = *Entry(aRow);
        if (d.TrueColumn == 0) {
            LeftmostColumnDataRec(aRow + 1, d);
        } else if (d.TrueColumn == 1) {
            d.word_details[my_types::dgso_main] = e.word;
        } else {
            d.n_and_disp.number_display = DisplayOf(d.TrueColumn);
            d.n_and_disp.computed_value = ValueOf(e, d.TrueColumn);
        }
        return d;
    }
};

QXBaseHolderUnit::TQXBaseHolder& Holder() {
    static QXBaseHolderUnit::TQXBaseHolder h;
    return h;
}

// 1M seeded words with frequencies, and 30 headings.
TCellsList& List() {
    static std::unique_ptr<TCellsList> list = [] {
        auto l = TTestList::Create<TCellsList>(&Holder());
        std::mt19937 rng(20261215);
        const std::vector<std::string> vocabulary = qx_bench::EnglishLikeVocabulary(rng);
        l->SetCapacity(kEntries);
        for (int32_t i = 0; i < kEntries; ++i) {
            const std::string& w = vocabulary[rng() % vocabulary.size()];
            l->AddEntry(std::make_unique<TTestEntry>(l.get(), &Holder(),
                                                     rtl::String(w.begin(), w.end()),
                                                     static_cast<int32_t>(rng() % 100000)));
        }
        for (int32_t c = 0; c < kColumns; ++c) {
            Wdef::TGrid_head32 h;
            h.original_column = static_cast<int16_t>(c);
            h.heading = u"Column " + rtl::IntToStr(c);
            h.numerical = c != 1;
            h.heading_visible = true;
            h.pixel_width96 = 60;
            h.alignment = c == 1 ? Wdef::default_aligned : Wdef::right_aligned;
            h.decimals = DecimalsOf(c);
            l->GridHeadings()->AddOne(h);
        }
        return l;
    }();
    return *list;
}

// The first grid row of each window.
const std::vector<int32_t>& WindowTops() {
    static const std::vector<int32_t> tops = [] {
        std::mt19937 rng(7);
        std::vector<int32_t> v(kWindows);
        for (int32_t& t : v)
            t = 1 + static_cast<int32_t>(rng() % (kEntries - kRows));
        return v;
    }();
    return tops;
}

void BM_DrawgridDataRec_DecimalFormatIt(benchmark::State& state) {
    TCellsList& list = List();
    const auto& tops = WindowTops();
    size_t w = 0;
    for (auto _ : state) {
        const int32_t top = tops[w++ % tops.size()];
        for (int32_t r = top; r < top + kRows; ++r) {
            for (int32_t c = 0; c < kColumns; ++c) {
                int32_t row = r;
                Wdef::TGrid_data_rec d = list.DrawgridDataRec(c, row, Wdef::grid_concordance);
                grid_utilities::DecimalFormatIt(d, r, 1, true);
                benchmark::DoNotOptimize(d.word_details[my_types::dgso_main].data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The same cells' numbers with rtl::Format alone ("%.*n"), the words copied.
void BM_rtl_Format(benchmark::State& state) {
    TCellsList& list = List();
    const auto& tops = WindowTops();
    size_t w = 0;
    for (auto _ : state) {
        const int32_t top = tops[w++ % tops.size()];
        for (int32_t r = top; r < top + kRows; ++r) {
            const TTestEntry& e = *list.Entry(r - 1);
            for (int32_t c = 0; c < kColumns; ++c) {
                rtl::String text;
                if (c == 0)
                    text = rtl::Format(u"%.*n", {0, static_cast<double>(r)});
                else if (c == 1)
                    text = e.word;
                else
                    text = rtl::Format(u"%.*n", {static_cast<int32_t>(DecimalsOf(c)),
                                                 static_cast<double>(ValueOf(e, c))});
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_DrawgridDataRec_DecimalFormatIt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_rtl_Format)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {{"BM_DrawgridDataRec_DecimalFormatIt", "BM_rtl_Format"}}, 3);
}
