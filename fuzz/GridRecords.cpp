// One column heading read from a stored heading of any headings-stream version (the first byte
// picks the version, the second how many headings the owning list holds already), and the
// stored 196 bytes of a heading read, stored and read again to the same bytes.
#include <array>

#include "foundation/Wdef_grid_records.h"
#include "fuzz/fuzz_target.h"
#include "listdata/headingsU.h"

int FuzzGridRecords(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int32_t version = data[0] % 10;
    const int32_t held = data[1] % 10;
    data += 2;
    size -= 2;

    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    headingsU::TGridHeaderList owner(Wdef::lt_none_in_use);
    for (int32_t i = 0; i < held; ++i)
        owner.AddOne(Wdef::TGrid_head32{});
    auto h = headingsU::TGridHeaderHolder::CreateBlank();
    try {
        h->ReadFromStream(*s, version, owner);
    } catch (const rtl::EReadError&) {
        // The stream's own error on a short read.
    } catch (const rtl::Exception& e) {
        if (!fuzz::IsStreamStringError(e))
            throw;
    }

    fuzz::StoresAsRead<Wdef::TGrid_head32>(data, size);
    return 0;
}
