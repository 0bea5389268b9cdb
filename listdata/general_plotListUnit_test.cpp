/*
 * Checks the plot list and its helpers against hand-worked numbers. The tests cover construction
 * and out-of-range access, sorting with yields counted through the global yield hook, segment
 * counts, dispersion, burstiness and similarity. They also check the stream form byte by byte,
 * including older and broken forms, and the text of a plot array. Tests build their lists with
 * AddPlots, which gives every holder an empty context string, and read positions back in list
 * order through Positions.
 */
#include "listdata/general_plotListUnit.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "rtl/exceptions.h"

namespace general_plotListUnit {
namespace {

using Bytes = std::vector<uint8_t>;

void AddPlots(TGeneralPlotDataList& list, std::initializer_list<uint32_t> positions) {
    for (uint32_t p : positions)
        list.Add(std::make_unique<TGeneralPlotDataHolder>(TV2GeneralPlotDataRec{p, u""}));
}

std::vector<uint32_t> Positions(const TGeneralPlotDataList& list) {
    std::vector<uint32_t> r;
    for (int32_t i = 0; i < list.Count(); ++i)
        r.push_back(list.GetAPlot(i).position);
    return r;
}

TEST(GeneralPlotDataList, CreationAndAccess) {
    // A requested single division is raised to the minimum of 2, while 7 is kept.
    TGeneralPlotDataList one(1000, 1);
    EXPECT_EQ(one.plot_divisions, 2);
    EXPECT_EQ(one.range_of_words, 1000);
    EXPECT_EQ(TGeneralPlotDataList(10, 7).plot_divisions, 7);
    EXPECT_EQ(one.GetFirstPlot(), 0);
    EXPECT_EQ(one.GetLastPlot(), 0);

    one.Add(std::make_unique<TGeneralPlotDataHolder>(TV2GeneralPlotDataRec{250, u"the cat"}));
    AddPlots(one, {750});
    EXPECT_EQ(one.GetAPlot(0).context_string, u"the cat");
    // Index 2 is past the two items, so a zero record comes back rather than an error.
    EXPECT_EQ(one.GetAPlot(2).position, 0u);
    EXPECT_EQ(one.GetAPlot(-1).context_string, u"");
    EXPECT_EQ(one.GetFirstPlot(), 250);
    EXPECT_EQ(one.GetLastPlot(), 750);
    EXPECT_FLOAT_EQ(one.FirstPlotPosAsPercentageOfWords(), 25.0f);
    EXPECT_FLOAT_EQ(one.LastPlotPosAsPercentageOfWords(), 75.0f);
    one.range_of_words = 0; // divides by 1
    EXPECT_FLOAT_EQ(one.LastPlotPosAsPercentageOfWords(), 75000.0f);
    one.Clear();
    EXPECT_EQ(one.Count(), 0);
}

TEST(GeneralPlotDataList, SortByPositionYieldsAtEveryComparison) {
    TGeneralPlotDataList list(100, 2);
    AddPlots(list, {40, 5, 99, 5, 12});
    int yields = 0;
    // Counts each MyYieldProcess call; the hook is reset afterwards so no later yield reaches a
    // lambda whose counter has gone out of scope.
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    list.SortByPosition();
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(Positions(list), (std::vector<uint32_t>{5, 5, 12, 40, 99}));
    // Sorting five items takes at least four comparisons, and the comparator yields at each one.
    EXPECT_GE(yields, 4);
}

TEST(GeneralPlotDataList, FrequenciesPerSegmentAndDispersion) {
    TGeneralPlotDataList list(100, 2);
    AddPlots(list, {49, 50, 100, 150});
    // Edges are 50 and 100, so 49 counts in the first segment and 50 in the second.
    EXPECT_EQ(list.PlotFrequencies(), (std::vector<double>{1, 1})); // 100 and 150 count nowhere

    TGeneralPlotDataList even(100, 4);
    AddPlots(even, {10, 30, 60, 80});
    EXPECT_EQ(even.PlotFrequencies(), (std::vector<double>{1, 1, 1, 1}));
    // One hit in each of four segments gives a dispersion of 1, while four hits in the first
    // segment give 0.
    EXPECT_FLOAT_EQ(even.ComputedDispersion(), 1.0f);
    TGeneralPlotDataList lumped(100, 4);
    AddPlots(lumped, {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(lumped.ComputedDispersion(), 0.0f);

    // Uneven segments: 10 words in 3 segments end at 3.33, 6.67 and 10.
    TGeneralPlotDataList thirds(10, 3);
    AddPlots(thirds, {3, 4, 6, 7, 9});
    EXPECT_EQ(thirds.PlotFrequencies(), (std::vector<double>{1, 2, 2}));

    // Set after construction, which gets past the constructor's minimum of 2, in order to reach
    // the exception.
    list.plot_divisions = 0;
    try {
        list.PlotFrequencies();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"PlotDataList.ComputedDispersion: 0 divisions");
    }
}

TEST(GeneralPlotDataList, Burstiness) {
    // 1000 words, a gap above 10% (100) starts a burst of gaps below 33.
    TGeneralPlotDataList list(1000, 2);
    AddPlots(list, {200, 210, 220, 230, 600, 605, 900});
    // gaps 200 10 10 10 370 5 295; mean gap 900 / 7.
    const double m = 900.0 / 7;
    // With a minimum of 2 only the first burst scores: three gaps of 10 after the gap of 200. The
    // second burst has one member of 5 after 370. With a minimum of 1 both bursts score, and with
    // 4 neither does.
    EXPECT_DOUBLE_EQ(list.ComputedBurstiness(10, 2), m / 10); // the burst of one gap is too small
    EXPECT_DOUBLE_EQ(list.ComputedBurstiness(10, 1), m / 10 + m / 5);
    EXPECT_DOUBLE_EQ(list.ComputedBurstiness(10, 4), 0.0);

    // Hits on one position: a mean gap of 0 counts as 1.
    TGeneralPlotDataList same(1000, 2);
    AddPlots(same, {500, 500, 500});
    // Gaps are 500, 0 and 0. The large gap is followed by two gaps of 0, whose mean counts as 1,
    // so the score is the whole-list mean, 500 / 3.
    EXPECT_DOUBLE_EQ(same.ComputedBurstiness(10, 2), 500.0 / 3);

    // No members collected never divides by an empty mean, even when none are required.
    TGeneralPlotDataList apart(1000, 2);
    AddPlots(apart, {500, 1000});
    // Gaps are 500 and 500. The second is large rather than small, so the burst gets no members.
    EXPECT_DOUBLE_EQ(apart.ComputedBurstiness(10, 0), 0.0);

    EXPECT_EQ(TGeneralPlotDataList(1000, 2).ComputedBurstiness(10, 1), 0.0); // empty
    same.range_of_words = 0;
    // A range of 0 returns 0 before any gap is looked at, even though items are present.
    EXPECT_EQ(same.ComputedBurstiness(10, 1), 0.0);
}

TEST(GeneralPlotDataList, SimilarityOfTwoPlots) {
    TGeneralPlotDataList a(100, 2), b(100, 2), c(200, 4);
    AddPlots(a, {10, 20});      // 100% | 0%
    AddPlots(b, {60});          // 0% | 100%
    AddPlots(c, {5, 150, 190}); // 33.3% 0% 0% 66.7%
    // a and b put all their hits in opposite halves, giving 100 + 100 = 200.
    EXPECT_FLOAT_EQ(PlotSimilarityDivisionPeaks(a, b), 200.0f);
    EXPECT_FLOAT_EQ(PlotSimilarityDivisionPeaks(a, a), 0.0f);
    // c has 4 segments of 50 words with counts 1 0 0 2. Only its first two are compared, giving a
    // difference of 100 - 33.3 and then 0.
    EXPECT_FLOAT_EQ(PlotSimilarityDivisionPeaks(a, c), static_cast<float>(100 - 100.0 / 3));
    TGeneralPlotDataList empty(100, 2);
    // The empty list's percentages come out as 0 here, so only a's 100 in the first segment
    // remains.
    EXPECT_FLOAT_EQ(PlotSimilarityDivisionPeaks(a, empty), 100.0f);
}

// The stream form, built by hand.
const Bytes kTwoPlots = {
    0xFE, 0xFF, 0xFF, 0xFF,                       // -2 positions
    0x02, 0x00, 0x00, 0x00,                       // version 2
    0x07, 0x00, 0x00, 0x00,                       // 7
    0x02, 0x00, 0x00, 0x00, 'a', 0x00, 'b', 0x00, // "ab"
    0x2C, 0x01, 0x00, 0x00,                       // 300
    0x00, 0x00, 0x00, 0x00,                       // ""
};

TEST(GeneralPlotDataListStream, WritesAndReadsTheStoredForm) {
    TGeneralPlotDataList list(500, 2);
    list.Add(std::make_unique<TGeneralPlotDataHolder>(TV2GeneralPlotDataRec{7, u"ab"}));
    AddPlots(list, {300});
    rtl::TBytesStream out;
    ASSERT_TRUE(list.SaveToStream(out));
    // Matches the byte table above exactly, including the zero length of the second item's empty
    // string.
    EXPECT_EQ(out.Bytes(), kTwoPlots);

    // Reading appends.
    rtl::TBytesStream in(kTwoPlots);
    TGeneralPlotDataList back(500, 2);
    AddPlots(back, {1});
    ASSERT_TRUE(back.ReadFromStream(in));
    // Items read from the stream go after the one already in the list.
    EXPECT_EQ(Positions(back), (std::vector<uint32_t>{1, 7, 300}));
    EXPECT_EQ(back.GetAPlot(1).context_string, u"ab");
    // Every byte of the stream is consumed.
    EXPECT_EQ(in.Position(), static_cast<int64_t>(kTwoPlots.size()));

    TGeneralPlotDataList empty(500, 2);
    rtl::TBytesStream zero;
    ASSERT_TRUE(empty.SaveToStream(zero));
    // An empty list writes only the zero count, with no version.
    EXPECT_EQ(zero.Bytes(), (Bytes{0, 0, 0, 0}));
    rtl::TBytesStream zeroIn(zero.Bytes());
    EXPECT_TRUE(empty.ReadFromStream(zeroIn));
    EXPECT_EQ(empty.Count(), 0);
}

TEST(GeneralPlotDataListStream, OlderFormsHaveNoStrings) {
    // A positive count: positions only, version 0; written again in the current form.
    rtl::TBytesStream old(Bytes{0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x09, 0, 0, 0});
    TGeneralPlotDataList list(100, 2);
    ASSERT_TRUE(list.ReadFromStream(old));
    EXPECT_EQ(Positions(list), (std::vector<uint32_t>{5, 9}));
    rtl::TBytesStream out;
    ASSERT_TRUE(list.SaveToStream(out));
    // Saved back with a count of -2, version 2, and a zero string length after each position.
    EXPECT_EQ(out.Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0x05, 0, 0, 0,
                                  0,    0,    0,    0,    0x09, 0, 0, 0, 0,    0, 0, 0}));

    // A negative count with version 1: no strings either.
    rtl::TBytesStream v1(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x0A, 0, 0, 0});
    TGeneralPlotDataList one(100, 2);
    ASSERT_TRUE(one.ReadFromStream(v1));
    EXPECT_EQ(Positions(one), std::vector<uint32_t>{10});
}

TEST(GeneralPlotDataListStream, BadStoredDataIsRefused) {
    // In "no count" and "no version" the header read fails. The old form with count 3 has 11 bytes
    // left, room for only 2 positions of 4 bytes, so it is refused before any item. The most
    // negative count has no bytes left after its version. In "string cut short" the first item
    // reads fully and the second item's string ends early, so one item stays.
    struct Case {
        const char* what;
        Bytes bytes;
        size_t kept; // items appended before the failure
    } cases[] = {
        {"no count", {0x01, 0x00}, 0},
        {"no version", {0xFF, 0xFF, 0xFF, 0xFF, 0x02}, 0},
        {"count beyond the stream",
         {0x18, 0xFC, 0xFF, 0xFF, 0x02, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"most negative count", {0x00, 0x00, 0x00, 0x80, 0x02, 0, 0, 0}, 0},
        {"old form cut short", {0x03, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0}, 0},
        {"string cut short",
         {0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0,    0x04, 0, 0, 0,   0,
          0,    0,    0,    0x05, 0,    0, 0, 0x09, 0,    0, 0, 'a', 0},
         1},
    };
    for (const Case& c : cases) {
        rtl::TBytesStream in(c.bytes);
        TGeneralPlotDataList list(100, 2);
        EXPECT_FALSE(list.ReadFromStream(in)) << c.what;
        EXPECT_EQ(static_cast<size_t>(list.Count()), c.kept) << c.what;
    }
    // A string count beyond the stream-string limit raises as stream strings do.
    rtl::TBytesStream bad(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0,    0, 0, 0x04, 0,
                                0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,    0});
    TGeneralPlotDataList list(100, 2);
    // The list-level check lets this through, because one item fits in the twelve bytes after the
    // version, so the throw comes from the string read.
    EXPECT_THROW(list.ReadFromStream(bad), rtl::Exception);
}

TEST(PlotArrayToString, AbbreviatedOrInFull) {
    TGeneralPlotArray a;
    a.words_in_file = 1200;
    for (uint32_t p = 1; p <= 10; ++p)
        a.positions.push_back({p * 10, u""});
    // Abbreviated text stops after 7 of the 10 positions and adds the etc. note.
    EXPECT_EQ(PlotArrayToString(a, false, true),
              u"Double-click entry for details. 10,20,30,40,50,60,70 (etc.)");
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    // The word count goes through the user's default format settings, here with a thousands
    // separator, and each of the ten positions yields once.
    EXPECT_EQ(PlotArrayToString(a, true, false), u"1,200 words in this text. plot positions: "
                                                 u"10\t20\t30\t40\t50\t60\t70\t80\t90\t100");
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(yields, 10);

    a.positions.resize(7); // exactly the limit: nothing left out
    EXPECT_EQ(PlotArrayToString(a, false, true),
              u"Double-click entry for details. 10,20,30,40,50,60,70");
    a.positions.clear();
    a.words_in_file = 5;
    // With no positions the text holds only the prefix and the word-count sentence.
    EXPECT_EQ(PlotArrayToString(a, true, true),
              u"Double-click entry for details.  5 words in this text. plot positions: ");
    // No flags and no positions give an empty string.
    EXPECT_EQ(PlotArrayToString(a, false, false), u"");
}

} // namespace
} // namespace general_plotListUnit
