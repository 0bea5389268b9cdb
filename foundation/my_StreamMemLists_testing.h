// A host's shared-memory list for tests and fuzz targets: each item a text of 8-bit characters,
// stored as its Int32 length and its bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "foundation/my_StreamMemLists.h"
#include "rtl/bytes.h"

namespace my_StreamMemLists_testing {

class TTextMemList : public my_StreamMemLists::TMyStreamMemList {
public:
    using TMyStreamMemList::TMyStreamMemList;
    ~TTextMemList() override { Clear(); }

    void AddText(const std::string& s) {
        texts.push_back(s);
        Add(&texts.back());
    }
    void Clear() override {
        TMyStreamMemList::Clear();
        texts.clear();
    }
    int32_t SizeofHolderData(int32_t i) override {
        return 4 + static_cast<int32_t>(static_cast<std::string*>(Get(i))->size());
    }
    // Fails for item failAt.
    bool WriteHolderToMap(int32_t i) override {
        if (i == failAt) {
            return false;
        }
        const std::string& s = *static_cast<std::string*>(Get(i));
        const int32_t n = static_cast<int32_t>(s.size());
        uint8_t header[4];
        rtl::PutInt32(header, n);
        memmap->WriteToMemmap(header, memmap->FPosition, 4);
        memmap->WriteToMemmap(s.data(), memmap->FPosition, n);
        return true;
    }
    // Reads the header's count of bytes, but never past the block; the bytes read.
    int32_t ReadHolderFromMap() override {
        const int32_t at = memmap->FPosition;
        const int32_t n = memmap->GetMemL(at - 4);
        const int32_t left = std::max(0, memmap->FSize - at);
        std::string s(static_cast<size_t>(std::max(0, std::min(n, left))), '\0');
        const int32_t got = memmap->ReadFromMemmap(s.data(), at, static_cast<int32_t>(s.size()));
        s.resize(static_cast<size_t>(std::max(got, 0)));
        AddText(s);
        return got;
    }
    std::vector<std::string> Texts() const { return {texts.begin(), texts.end()}; }

    std::deque<std::string> texts; // stable addresses for the list's item pointers
    int32_t failAt = -1;
};

} // namespace my_StreamMemLists_testing
