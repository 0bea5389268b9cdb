// A computed column against the same arithmetic written by hand: GetParsedValue of
// "Rel(2)+Rel(3)*100/Rel(4)" (left to right: ((c2 + c3) * 100) / c4) for every row of a
// 1M-entry list, against C++ reading the same three cells through the same OnNumericalData
// event, in rows per second. The formula is parsed afresh for every row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "listdata/work_QX_base_testing.h"
#include "ratio_reporter.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

constexpr int32_t kEntries = 1000000;
constexpr int32_t kFirstColumn = 2;
constexpr int32_t kColumns = 3; // columns 2, 3 and 4

QXBaseHolderUnit::TQXBaseHolder& Holder() {
    static QXBaseHolderUnit::TQXBaseHolder h;
    return h;
}

// The list and its cells: column c of row r is cells[c - 2][r], seeded, never 0.
struct TFormulaList {
    std::unique_ptr<TTestList> list = TTestList::New(&Holder());
    std::vector<std::vector<float>> cells =
        std::vector<std::vector<float>>(kColumns, std::vector<float>(kEntries));
    TFormulaList() {
        std::mt19937 rng(20261215);
        list->SetCapacity(kEntries);
        for (int32_t i = 0; i < kEntries; ++i)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &Holder(), u"w", i));
        for (auto& column : cells) {
            for (float& v : column)
                v = static_cast<float>(1 + rng() % 10000);
        }
        list->OnNumericalData = [this](int32_t c, int32_t r) {
            Wdef::TNumberDisplayAndSinglesRec v;
            if (c >= kFirstColumn && c < kFirstColumn + kColumns && r >= 0 && r < kEntries)
                v.computed_value = cells[static_cast<size_t>(c - kFirstColumn)][r];
            return v;
        };
        list->NewParseStringAdded(u"Rel(2)+Rel(3)*100/Rel(4)");
    }
};

TFormulaList& List() {
    static TFormulaList l;
    return l;
}

// ((c2 + c3) * 100) / c4 of row r, written by hand.
float Handwritten(TTestList& list, int32_t r) {
    const long double a = list.OnNumericalData(2, r).computed_value;
    const long double b = list.OnNumericalData(3, r).computed_value;
    const long double c = list.OnNumericalData(4, r).computed_value;
    return static_cast<float>((a + b) * 100 / c);
}

void BM_GetParsedValue(benchmark::State& state) {
    TTestList& list = *List().list;
    for (int32_t r = 0; r < 1000; ++r) {
        if (list.GetParsedValue(0, r, 5).computed_value != Handwritten(list, r)) {
            state.SkipWithError("the formula and the hand-written arithmetic differ");
            return;
        }
    }
    for (auto _ : state) {
        float sum = 0;
        for (int32_t r = 0; r < kEntries; ++r)
            sum += list.GetParsedValue(0, r, 5).computed_value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The same cells through the same event, in the same precision, as a Single.
void BM_handwritten(benchmark::State& state) {
    TTestList& list = *List().list;
    for (auto _ : state) {
        float sum = 0;
        for (int32_t r = 0; r < kEntries; ++r)
            sum += Handwritten(list, r);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_GetParsedValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_handwritten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv, {{"BM_GetParsedValue", "BM_handwritten"}}, 3);
}
