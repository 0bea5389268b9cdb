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
    rtl::TMemoryStream first;
    if (!l.SaveToStream(first))
        fuzz::Fail("a plot list that was read does not save");
    first.SetPosition(0);
    TGeneralPlotDataList again(1000, 8);
    if (!again.ReadFromStream(first))
        fuzz::Fail("a saved plot list does not read back");
    rtl::TMemoryStream second;
    again.SaveToStream(second);
    if (fuzz::BytesOfStream(first) != fuzz::BytesOfStream(second))
        fuzz::Fail("a plot list read back saves other bytes");
    return 0;
}
