// A shared-memory list block: the input is copied into a block made for the run (a name of
// this process, sized to the input) and loaded by a host whose items are texts, each read as
// its header's count of bytes but never past the block. A block that loads is copied back
// and must load to the same texts. The block is closed after each input.
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "foundation/my_StreamMemLists.h"
#include "fuzz/fuzz_target.h"
#include "rtl/bytes.h"

namespace {

class THost : public my_StreamMemLists::TMyStreamMemList {
public:
    using TMyStreamMemList::TMyStreamMemList;
    ~THost() override { Clear(); }

    void Clear() override {
        TMyStreamMemList::Clear();
        texts.clear();
    }
    int32_t SizeofHolderData(int32_t i) override {
        return 4 + static_cast<int32_t>(static_cast<std::string*>(Get(i))->size());
    }
    bool WriteHolderToMap(int32_t i) override {
        const std::string& s = *static_cast<std::string*>(Get(i));
        uint8_t header[4];
        rtl::PutInt32(header, static_cast<int32_t>(s.size()));
        memmap->WriteToMemmap(header, memmap->FPosition, 4);
        memmap->WriteToMemmap(s.data(), memmap->FPosition, static_cast<int32_t>(s.size()));
        return true;
    }
    int32_t ReadHolderFromMap() override {
        const int32_t at = memmap->FPosition;
        const int32_t n = memmap->GetMemL(at - 4);
        const int32_t left = std::max(0, memmap->FSize - at);
        std::string s(static_cast<size_t>(std::min(n, left)), '\0');
        const int32_t got = memmap->ReadFromMemmap(s.data(), at, static_cast<int32_t>(s.size()));
        s.resize(static_cast<size_t>(got));
        texts.push_back(std::move(s));
        Add(&texts.back());
        return got;
    }
    std::vector<std::string> Texts() const { return {texts.begin(), texts.end()}; }

    std::deque<std::string> texts; // stable addresses for the list's item pointers
};

} // namespace

int FuzzSharedMemoryBlock(const uint8_t* data, size_t size) {
    if (size == 0 || size > INT32_MAX - 8)
        return 0;
    const rtl::String name = rtl::Utf8ToString("fuzz-block-" + std::to_string(::getpid()));
    THost host(name);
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
