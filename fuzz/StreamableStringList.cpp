// The streamable string list in either stored form; a list that reads is written and read back
// to the same bytes.
#include "foundation/Wdef_definition_lists.h"
#include "fuzz/fuzz_target.h"

int FuzzStreamableStringList(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    Wdef::TMyStreamableStringlist l;
    if (!l.ReadFromStream(*s))
        return 0;
    fuzz::CheckSavesAsRead(
        l, [] { return std::make_unique<Wdef::TMyStreamableStringlist>(); },
        [](Wdef::TMyStreamableStringlist& x, rtl::TStream& m) { return x.SaveToStream(m); },
        [](Wdef::TMyStreamableStringlist& x, rtl::TStream& m) { return x.ReadFromStream(m); });
    return 0;
}
