// The hit positions of one dispersion plot: hits per plot segment, dispersion, burstiness, the
// similarity of two plots, the stream form inside a saved list, and a cell's plot array as
// text.
//
// Stream of a plot list (little-endian):
//   Int32 n        -(number of positions); 0 for an empty list
//   Int32 version  only when n < 0: the list's version, at least 2 when written
//   per position   UInt32 position, then (version >= 2) context_string as a stream string
// A positive n is the older form: n positions of 4 bytes each, version 0, no strings.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/General_plotu.h"
#include "rtl/lists.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace general_plotListUnit {

using General_plotu::TGeneralPlotArray;
using General_plotu::TGeneralPlotDataRecArray;
using General_plotu::TPreV2GeneralPlotDataRec;
using General_plotu::TV2GeneralPlotDataRec;

class TGeneralPlotDataHolder : public rtl::TObject {
public:
    TV2GeneralPlotDataRec data;

    TGeneralPlotDataHolder() = default;
    explicit TGeneralPlotDataHolder(const TV2GeneralPlotDataRec& e) : data(e) {}

    // position, then context_string; true when every byte was written.
    bool SaveToStream(rtl::TStream& Stream) const;
    // Zeroes the record, reads position and, for version 2 or above, context_string. The
    // result is whether the position was read (a bad string count raises as stream strings do).
    bool ReadFromStream(rtl::TStream& Stream, int32_t aVersion_Number);
};

// Items are TGeneralPlotDataHolder, owned: whatever the list drops it frees.
class TGeneralPlotDataList : public rtl::TList {
public:
    int32_t plot_divisions = 2; // number of plot segments
    int32_t range_of_words = 0; // words in the text (the plot's width)

    // plot_divisions := max(2, Aplot_divisions).
    TGeneralPlotDataList(int32_t Awords_in_file, int32_t Aplot_divisions);
    ~TGeneralPlotDataList() override;

    int32_t Add(std::unique_ptr<TGeneralPlotDataHolder> item);
    TGeneralPlotDataHolder* Get(int32_t index) const;
    // Frees every holder and empties the list.
    void Clear() override;

    // A copy of item i; a zero record outside 0 .. Count - 1.
    TV2GeneralPlotDataRec GetAPlot(int32_t i) const;
    // The position of the first / last item; 0 for an empty list.
    int32_t GetFirstPlot() const;
    int32_t GetLastPlot() const;
    // That position * 100 / max(1, range_of_words).
    float FirstPlotPosAsPercentageOfWords() const;
    float LastPlotPosAsPercentageOfWords() const;

    // Ascending by position with the list's own quicksort, yielding at every comparison.
    void SortByPosition();
    // Hits per segment: plot_divisions values; segment k (from 1) reaches up to
    // range_of_words / plot_divisions * k, and each item counts in the first segment whose
    // upper bound is above its position (none at or beyond range_of_words). Raises
    // rtl::Exception "PlotDataList.ComputedDispersion: 0 divisions" when plot_divisions < 1.
    std::vector<double> PlotFrequencies() const;
    // maths_routines::DispersionValue of PlotFrequencies.
    float ComputedDispersion() const;
    // For each large gap (above range_of_words * min_burst_gap_percent / 100, rounded) followed
    // by at least min_burst_members (and at least one) small gaps (below a third of the large
    // one), adds the mean gap of the whole list divided by the mean of those small gaps (a
    // mean of 0 or less counts as 1). 0 for an empty list or range_of_words < 1.
    double ComputedBurstiness(float min_burst_gap_percent, int32_t min_burst_members) const;

    // The stream form above; true when every byte was written.
    bool SaveToStream(rtl::TStream& Stream);
    // Appends the positions of the stream form above; true when every item was read. A count
    // that the rest of the stream cannot hold is refused before any item is created; a stream
    // that ends inside an item keeps the items read before it.
    bool ReadFromStream(rtl::TStream& Stream);

protected:
    void Notify(void* item, rtl::TListNotification action) override;

private:
    int32_t version_number = 2;
};

// The sum over the segments both plots have of the difference of their percentages of hits;
// 0 means the same shape.
float PlotSimilarityDivisionPeaks(const TGeneralPlotDataList& a, const TGeneralPlotDataList& b);

// The positions of a cell's plot as text: abbreviated, after "Double-click entry for details. ",
// at most 7 positions separated by "," and then " (etc.)" when there are more; otherwise all,
// separated by tabs. with_words puts the text's word count and "plot positions: " first.
// Yields after each position.
rtl::String PlotArrayToString(const TGeneralPlotArray& a, bool with_words, bool abbreviated);

} // namespace general_plotListUnit
