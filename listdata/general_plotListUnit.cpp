/*
 * Keeps the hit positions of one dispersion plot in an owning list of holders and derives the
 * plot's numbers from them. PlotFrequencies sorts positions into plot_divisions segments of
 * range_of_words, and both ComputedDispersion and PlotSimilarityDivisionPeaks build on those
 * counts. ComputedBurstiness instead uses the gaps between items in list order, so its result
 * depends on the order SortByPosition gives. SaveToStream and ReadFromStream wrap each holder's
 * own stream methods in a count-and-version header, and PlotArrayToString formats a separate plot
 * array for display.
 */
#include "listdata/general_plotListUnit.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/WinGenOk.h"
#include "foundation/my_kpSmall.h"
#include "messages/maths_routines.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"

namespace general_plotListUnit {

namespace {

// Reports whether all four bytes were written.
bool WriteInt32To(rtl::TStream& s, int32_t v) {
    uint8_t b[4];
    rtl::PutInt32(b, v);
    return s.Write(b, 4) == 4;
}

// Leaves v untouched when fewer than four bytes can be read, so the caller keeps its zero default.
bool ReadInt32From(rtl::TStream& s, int32_t& v) {
    uint8_t b[4];
    if (s.Read(b, 4) != 4)
        return false;
    v = rtl::GetInt32(b);
    return true;
}

// Bytes left to read, clamped at 0 so a position past the end never gives ReadFromStream's count
// check a negative budget.
int64_t Remaining(rtl::TStream& s) {
    return std::max<int64_t>(0, s.Size() - s.Position());
}

} // namespace

// ---- TGeneralPlotDataHolder ----

bool TGeneralPlotDataHolder::SaveToStream(rtl::TStream& Stream) const {
    // The position's four bytes are the same whether written signed or unsigned.
    return WriteInt32To(Stream, static_cast<int32_t>(data.position)) &&
           Useful_Classes_base::WriteAString(Stream, data.context_string);
}

// The record is cleared first, so a version below 2, which stores no string, yields an empty
// context_string.
bool TGeneralPlotDataHolder::ReadFromStream(rtl::TStream& Stream, int32_t aVersion_Number) {
    data = TV2GeneralPlotDataRec{};
    int32_t position = 0;
    if (!ReadInt32From(Stream, position))
        return false;
    // Read as signed and cast back, so positions above the signed range come back with the same
    // value that was written.
    data.position = static_cast<uint32_t>(position);
    if (aVersion_Number >= 2) {
        // A string whose units the stream cannot hold is a failed read, not a shorter string.
        if (!Useful_Classes_base::ReadWholeAString(Stream, data.context_string,
                                                   Useful_Classes_base::bad_count_raises_if_whole))
            return false;
    }
    return true;
}

// ---- TGeneralPlotDataList ----

TGeneralPlotDataList::TGeneralPlotDataList(int32_t Awords_in_file, int32_t Aplot_divisions)
    : plot_divisions(std::max(2, Aplot_divisions)), range_of_words(Awords_in_file) {}

TGeneralPlotDataList::~TGeneralPlotDataList() {
    // Free the holders while this class's Notify still runs.
    TGeneralPlotDataList::Clear();
}

void TGeneralPlotDataList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted)
        delete static_cast<TGeneralPlotDataHolder*>(item);
}

// The pointer is released only after TList::Add returns, so if Add throws the unique_ptr still
// frees the holder. Once stored, Notify frees it when it is removed.
int32_t TGeneralPlotDataList::Add(std::unique_ptr<TGeneralPlotDataHolder> item) {
    const int32_t index = rtl::TList::Add(item.get());
    item.release();
    return index;
}

TGeneralPlotDataHolder* TGeneralPlotDataList::Get(int32_t index) const {
    return static_cast<TGeneralPlotDataHolder*>(rtl::TList::Get(index));
}

void TGeneralPlotDataList::Clear() {
    rtl::TList::Clear();
}

// Out-of-range indexes and null slots both give a zero record. This is why GetFirstPlot and
// GetLastPlot return 0 on an empty list, asking for index 0 and index -1.
TV2GeneralPlotDataRec TGeneralPlotDataList::GetAPlot(int32_t i) const {
    if (i < 0 || i >= Count() || Get(i) == nullptr)
        return {};
    return Get(i)->data;
}

int32_t TGeneralPlotDataList::GetFirstPlot() const {
    return static_cast<int32_t>(GetAPlot(0).position);
}

int32_t TGeneralPlotDataList::GetLastPlot() const {
    return static_cast<int32_t>(GetAPlot(Count() - 1).position);
}

// Multiplies in double before dividing: 250 of 1000 words gives 25. A range of 0 or less divides
// by 1, so 750 gives 75000.
float TGeneralPlotDataList::FirstPlotPosAsPercentageOfWords() const {
    return static_cast<float>(GetFirstPlot() * 100.0 / std::max(1, range_of_words));
}

float TGeneralPlotDataList::LastPlotPosAsPercentageOfWords() const {
    return static_cast<float>(GetLastPlot() * 100.0 / std::max(1, range_of_words));
}

void TGeneralPlotDataList::SortByPosition() {
    // Returns -1, 0 or 1 by comparison rather than subtraction, since the difference of two uint32
    // positions does not fit the int result.
    Sort([](void* a, void* b) {
        my_kpSmall::MyYieldProcess();
        const uint32_t pa = static_cast<TGeneralPlotDataHolder*>(a)->data.position;
        const uint32_t pb = static_cast<TGeneralPlotDataHolder*>(b)->data.position;
        return (pa > pb) - (pa < pb);
    });
}

std::vector<double> TGeneralPlotDataList::PlotFrequencies() const {
    const int32_t d = plot_divisions;
    if (d < 1)
        throw rtl::Exception(u"PlotDataList.ComputedDispersion: 0 divisions");
    std::vector<double> result(static_cast<size_t>(d), 0.0);
    if (range_of_words <= 0)
        return result; // every upper bound is 0 or below: no position counts
    // Holds each segment's upper edge, width * k, in ascending order, so upper_bound finds the
    // first edge strictly above a position. With 100 words and 2 divisions the edges are 50 and
    // 100: 49 goes to segment 0, 50 to segment 1, and 100 or more to none.
    std::vector<double> bounds(static_cast<size_t>(d));
    const double width = static_cast<double>(range_of_words) / d;
    for (int32_t k = 1; k <= d; ++k)
        bounds[static_cast<size_t>(k - 1)] = width * k;
    for (int32_t i = 0; i < Count(); ++i) {
        const double p = GetAPlot(i).position;
        const auto it = std::upper_bound(bounds.begin(), bounds.end(), p);
        if (it != bounds.end())
            result[static_cast<size_t>(it - bounds.begin())] += 1.0;
    }
    return result;
}

float TGeneralPlotDataList::ComputedDispersion() const {
    return static_cast<float>(maths_routines::DispersionValue(PlotFrequencies()));
}

double TGeneralPlotDataList::ComputedBurstiness(float min_burst_gap_percent,
                                                int32_t min_burst_members) const {
    if (Count() == 0 || range_of_words < 1)
        return 0.0;
    // big is the gap that opens a burst and small, a third of it, the largest gap allowed inside
    // one. With 1000 words and 10 percent, big is 100 and small is 33.
    const int64_t big =
        rtl::Round(static_cast<double>(range_of_words) * min_burst_gap_percent / 100.0);
    const int64_t small = big / 3;
    // gaps[0] is measured from 0, and each later gap from the item before it in list order.
    std::vector<int64_t> gaps(static_cast<size_t>(Count()));
    int64_t previous = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const int64_t p = GetAPlot(i).position;
        gaps[static_cast<size_t>(i)] = p - previous;
        previous = p;
    }
    const auto n = static_cast<int64_t>(gaps.size());
    // The gaps, the first one from 0, add up to the last position.
    const double m = static_cast<double>(previous) / static_cast<double>(n);
    double score = 0.0;
    // After a large gap at i, the inner loop moves i past every small gap that follows, so the
    // outer ++i resumes at the gap that ended the burst. For gaps 200 10 10 10 370 5 295, the
    // first burst has 3 members with mean 10 and the second has 1 member with mean 5. The last gap
    // cannot open a burst because nothing follows it.
    for (int64_t i = 0; i < n - 1; ++i) {
        if (gaps[static_cast<size_t>(i)] <= big)
            continue;
        int64_t members = 0;
        double collected = 0.0;
        while (i + 1 < n && gaps[static_cast<size_t>(i + 1)] < small) {
            ++i;
            ++members;
            collected += static_cast<double>(gaps[static_cast<size_t>(i)]);
        }
        // members > 0 stops a min_burst_members of 0 or less from dividing by the mean of no gaps.
        if (members > 0 && members >= min_burst_members) {
            double mean = collected / static_cast<double>(members);
            if (mean <= 0.0)
                mean = 1.0; // hits on one position: as close as two hits can be
            score += m / mean;
        }
    }
    return score;
}

bool TGeneralPlotDataList::SaveToStream(rtl::TStream& Stream) {
    if (Count() == 0)
        return WriteInt32To(Stream, 0);
    // Writing uses at least version 2, so a list read from an older form is saved with its empty
    // strings. The member is raised as well, which is why this method is not const.
    version_number = std::max(version_number, 2);
    if (!WriteInt32To(Stream, -Count()) || !WriteInt32To(Stream, version_number))
        return false;
    // A null slot is written as an empty holder (zero position, empty string), so the count in the
    // header still matches the items written.
    const TGeneralPlotDataHolder empty;
    for (int32_t i = 0; i < Count(); ++i) {
        const TGeneralPlotDataHolder* h = Get(i);
        if (!(h ? *h : empty).SaveToStream(Stream))
            return false;
    }
    return true;
}

bool TGeneralPlotDataList::ReadFromStream(rtl::TStream& Stream) {
    int32_t n = 0;
    if (!ReadInt32From(Stream, n))
        return false;
    if (n == 0)
        return true;
    int32_t version = 0;
    if (n < 0 && !ReadInt32From(Stream, version))
        return false;
    // Widened before llabs so the most negative Int32 count gets a positive magnitude. A positive
    // n leaves version at 0.
    const int64_t count = std::llabs(static_cast<int64_t>(n));
    // Each item takes 4 bytes, 8 with its string's count.
    const int64_t least = version >= 2 ? 8 : 4;
    // Dividing instead of multiplying keeps the check from overflowing. For example, a version-2
    // header followed by 18 bytes allows at most 2 items. The second test keeps the list within
    // TList::MaxListSize.
    if (count > Remaining(Stream) / least || count > rtl::TList::MaxListSize - Count())
        return false;
    // Stored before any item is read, so a later failure still leaves this version in place
    // alongside the items appended so far.
    version_number = version;
    for (int64_t i = 0; i < count; ++i) {
        auto h = std::make_unique<TGeneralPlotDataHolder>();
        if (!h->ReadFromStream(Stream, version))
            return false;
        Add(std::move(h));
    }
    return true;
}

// ---- unit routines ----

float PlotSimilarityDivisionPeaks(const TGeneralPlotDataList& a, const TGeneralPlotDataList& b) {
    const std::vector<double> fa = a.PlotFrequencies();
    const std::vector<double> fb = b.PlotFrequencies();
    double sa = 0.0;
    double sb = 0.0;
    for (double v : fa)
        sa += v;
    for (double v : fb)
        sb += v;
    double result = 0.0;
    // Only the segments both lists have are compared. Hits in the extra segments of the finer list
    // still count toward its total, so they lower its percentages.
    const int32_t d = std::min(a.plot_divisions, b.plot_divisions);
    for (int32_t k = 0; k < d; ++k)
        result += std::abs(maths_routines::PercentageOfTotal(fa[static_cast<size_t>(k)], sa) -
                           maths_routines::PercentageOfTotal(fb[static_cast<size_t>(k)], sb));
    return static_cast<float>(result);
}

rtl::String PlotArrayToString(const TGeneralPlotArray& a, bool with_words, bool abbreviated) {
    rtl::String result;
    // In full mode the limit equals the size, so the etc. branch below cannot fire.
    size_t limit = a.positions.size();
    rtl::String separator = u"\t";
    if (abbreviated) {
        result = GeneralRuntime2Const::_QXDoubleClickEntryForDetails();
        limit = 7;
        separator = u",";
    }
    if (with_words) {
        result += rtl::Format(GeneralRuntime2Const::_QXNWordsInFile(),
                              {static_cast<double>(a.words_in_file)},
                              WinGenOk::UserDefaultFormatSettings());
        result += u". ";
        result += GeneralRuntime2Const::_QXPlotPositions();
        result += u": ";
    }
    for (size_t i = 0; i < a.positions.size(); ++i) {
        if (i >= limit) {
            result += u" (" + GeneralRuntime1Const::_QXEtc() + u")";
            break;
        }
        if (i > 0)
            result += separator;
        result += rtl::IntToStr(static_cast<int64_t>(a.positions[i].position));
        // Yields once per position written; reaching the limit breaks out without a yield.
        my_kpSmall::MyYieldProcess();
    }
    return result;
}

} // namespace general_plotListUnit
