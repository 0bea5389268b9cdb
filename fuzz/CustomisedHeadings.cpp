// The customised headings file of a list type: the first byte picks the type, the rest is the
// file, read through the list's loading of its standard set. The read-write folder is the
// fuzzer's own while the file is read.
#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"
#include "listdata/headingsU.h"

int FuzzCustomisedHeadings(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const auto type = static_cast<Wdef::TQuorvexList>(data[0] % Wdef::kQuorvexListCount);
    const rtl::String kept = Wdef::Global_user_ReadWrite_folder;
    Wdef::Global_user_ReadWrite_folder = fuzz::TempFolder();
    {
        const rtl::String name = headingsU::CustomisedHeadingsFileName(type);
        fuzz::TFuzzFile file(data + 1, size - 1, fuzz::TFuzzFile::TAt{name});
        headingsU::TGridHeaderList h(type);
        h.LoadStandardSet(type);
    }
    Wdef::Global_user_ReadWrite_folder = kept;
    return 0;
}
