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
    rtl::TMemoryStream first;
    if (!l.XSaveToStream(first, kWritten))
        fuzz::Fail("an extra-font list that was read does not save");
    first.SetPosition(0);
    Wdef::TExtraFontList again;
    if (!again.XReadFromStream(first, kWritten))
        fuzz::Fail("a saved extra-font list does not read back");
    rtl::TMemoryStream second;
    again.XSaveToStream(second, kWritten);
    if (fuzz::BytesOfStream(first) != fuzz::BytesOfStream(second))
        fuzz::Fail("an extra-font list read back saves other bytes");
    return 0;
}
