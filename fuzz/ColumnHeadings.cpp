// The headings stream of a saved list, read in place of a list's headings; a stream that reads
// whole is written and read back to the same bytes.
#include "fuzz/fuzz_target.h"
#include "listdata/headingsU.h"

int FuzzColumnHeadings(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    headingsU::TGridHeaderList h(Wdef::lt_none_in_use);
    try {
        if (!h.ReadFromStream(*s))
            return 0;
    } catch (const rtl::EReadError&) {
        return 0; // the stream's own error on a short read
    } catch (const rtl::Exception& e) {
        if (!fuzz::IsStreamStringError(e))
            throw;
        return 0;
    }
    fuzz::CheckSavesAsRead(
        h, [] { return std::make_unique<headingsU::TGridHeaderList>(Wdef::lt_none_in_use); },
        [](headingsU::TGridHeaderList& l, rtl::TStream& m) { return l.SaveToStream(m); },
        [](headingsU::TGridHeaderList& l, rtl::TStream& m) { return l.ReadFromStream(m); });
    return 0;
}
