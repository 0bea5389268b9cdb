// The streamable string list in either stored form; a list that reads is written and read back
// to the same bytes.
#include "foundation/Wdef_definition_lists.h"
#include "fuzz/fuzz_target.h"

int FuzzStreamableStringList(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    Wdef::TMyStreamableStringlist l;
    if (!l.ReadFromStream(*s))
        return 0;
    rtl::TMemoryStream first;
    if (!l.SaveToStream(first))
        fuzz::Fail("a string list that was read does not save");
    first.SetPosition(0);
    Wdef::TMyStreamableStringlist again;
    if (!again.ReadFromStream(first))
        fuzz::Fail("a saved string list does not read back");
    rtl::TMemoryStream second;
    again.SaveToStream(second);
    if (fuzz::BytesOfStream(first) != fuzz::BytesOfStream(second))
        fuzz::Fail("a string list read back saves other bytes");
    return 0;
}
