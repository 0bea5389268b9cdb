// The plot list stream of a saved list; a list that reads is written and read back to the same
// bytes.
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "fuzz/fuzz_target.h"
#include "listdata/general_plotListUnit.h"

using general_plotListUnit::TGeneralPlotDataList;

int FuzzPlotList(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    TGeneralPlotDataList l(1000, 8);
    try {
        if (!l.ReadFromStream(*s))
            return 0;
    } catch (const rtl::Exception& e) {
        // A context string's count out of range raises as stream strings do.
        if (!fuzz::IsStreamStringError(e))
            throw;
        return 0;
    }
    fuzz::CheckSavesAsRead(
        l, [] { return std::make_unique<TGeneralPlotDataList>(1000, 8); },
        [](TGeneralPlotDataList& x, rtl::TStream& m) { return x.SaveToStream(m); },
        [](TGeneralPlotDataList& x, rtl::TStream& m) { return x.ReadFromStream(m); });
    return 0;
}
