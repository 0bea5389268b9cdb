// The extra-font list of a saved list, of the list-file version the first byte picks (the
// versions before the record version field included); a list that reads is written and read
// back to the same bytes.
#include "foundation/Wdef_definition_lists.h"
#include "fuzz/fuzz_target.h"

int FuzzExtraFontList(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int32_t version = data[0] % 32;
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data + 1, size - 1);
    Wdef::TExtraFontList l;
    if (!l.XReadFromStream(*s, version))
        return 0;
    // Written in the current form, which every later version reads.
    constexpr int32_t kWritten = 30;
    fuzz::CheckSavesAsRead(
        l, [] { return std::make_unique<Wdef::TExtraFontList>(); },
        [](Wdef::TExtraFontList& x, rtl::TStream& m) { return x.XSaveToStream(m, kWritten); },
        [](Wdef::TExtraFontList& x, rtl::TStream& m) { return x.XReadFromStream(m, kWritten); });
    return 0;
}
