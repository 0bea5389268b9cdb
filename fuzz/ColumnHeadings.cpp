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
    rtl::TMemoryStream first;
    if (!h.SaveToStream(first))
        fuzz::Fail("headings that were read do not save");
    first.SetPosition(0);
    headingsU::TGridHeaderList again(Wdef::lt_none_in_use);
    if (!again.ReadFromStream(first))
        fuzz::Fail("saved headings do not read back");
    rtl::TMemoryStream second;
    again.SaveToStream(second);
    if (fuzz::BytesOfStream(first) != fuzz::BytesOfStream(second))
        fuzz::Fail("headings read back save other bytes");
    return 0;
}
