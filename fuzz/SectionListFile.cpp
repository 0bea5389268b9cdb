// The section list file: its list-file header, then the section list. A file that reads is
// saved and read back to the same entries.
#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"

int FuzzSectionListFile(const uint8_t* data, size_t size) {
    fuzz::TFuzzFile file(data, size, ".sec");
    Wdef::TSectionStartsList l;
    if (!l.ReadFromFile(file.Name()))
        return 0;
    fuzz::CheckSavesAsRead(
        l, [] { return std::make_unique<Wdef::TSectionStartsList>(); },
        [](Wdef::TSectionStartsList& x, rtl::TStream& m) { return x.SaveToStream(m); },
        [](Wdef::TSectionStartsList& x, rtl::TStream& m) { return x.ReadFromStream(m); });
    return 0;
}
