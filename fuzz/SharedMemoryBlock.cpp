// A shared-memory list block: the input is copied into a block made for the run (a name of
// this process, sized to the input) and loaded by a host whose items are texts, each read as
// its header's count of bytes but never past the block. A block that loads is copied back
// and must load to the same texts. The block is closed after each input.
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/my_StreamMemLists_testing.h"
#include "fuzz/fuzz_target.h"

int FuzzSharedMemoryBlock(const uint8_t* data, size_t size) {
    if (size == 0 || size > INT32_MAX - 8)
        return 0;
    const rtl::String name = rtl::Utf8ToString("fuzz-block-" + std::to_string(::getpid()));
    my_StreamMemLists_testing::TTextMemList host(name);
    const int32_t n = static_cast<int32_t>(size);
    host.memmap->Checksize(n);
    if (host.memmap->FSize != n)
        fuzz::Fail("the block made for the run has another size");
    host.memmap->WriteToMemmap(data, 0, n);
    if (!host.LoadFromMemmap())
        return 0;
    const std::vector<std::string> read = host.Texts();
    if (!host.CopyToMemmap())
        fuzz::Fail("what was loaded does not copy back");
    if (!host.LoadFromMemmap() || host.Texts() != read)
        fuzz::Fail("what was copied back loads to other items");
    return 0;
}
