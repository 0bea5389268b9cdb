// A list file as the tests' host tool reads it: the list-file header, the base part of the
// list, then its entries with their private parts.
#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"
#include "listdata/work_QX_base_testing.h"

int FuzzListFile(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data, size);
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto list = work_QX_base_testing::TTestList::New(&holder);
    // Bad or cut-short data reads as False, never as an exception.
    Wdef::TCheckSignature sig;
    if (Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_wordlist, list->ListType(), *s,
                                              Wdef::reading))
        list->ReadFromStream(*s);
    return 0;
}
