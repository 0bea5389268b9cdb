// The section list file: its list-file header, then the section list. A file that reads is
// saved and read back to the same entries.
#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"

int FuzzSectionListFile(const uint8_t* data, size_t size) {
    fuzz::TFuzzFile file(data, size, ".sec");
    Wdef::TSectionStartsList l;
    if (!l.ReadFromFile(file.Name()))
        return 0;
    rtl::TMemoryStream first;
    if (!l.SaveToStream(first))
        fuzz::Fail("a section list that was read does not save");
    first.SetPosition(0);
    Wdef::TSectionStartsList again;
    if (!again.ReadFromStream(first))
        fuzz::Fail("a saved section list does not read back");
    rtl::TMemoryStream second;
    again.SaveToStream(second);
    if (fuzz::BytesOfStream(first) != fuzz::BytesOfStream(second))
        fuzz::Fail("a section list read back saves other bytes");
    return 0;
}
