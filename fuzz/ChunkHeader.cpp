// The file chunker's restore: the bytes are a chunk set, its chunk files one after another with
// the marker "|next chunk|" between them (chunk 1 first). They are written as "chunk i of n.tmp"
// (n the number of pieces) into a folder of a private temporary folder, and joined back into
// another folder there. The restore answers true or false or raises a file error; it leaves
// the chunks as they were, writes nothing but its one file, and that only when it succeeds.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "components/file_chunker.h"
#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "rtl/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = "|next chunk|";

// A folder only this process can reach, made on first use inside the fuzz folder (which goes at
// exit, and this folder with it).
const fs::path& PrivateFolder() {
    static const fs::path folder = [] {
        std::string pattern = rtl::StringToUtf8(fuzz::TempFolder()) + "chunks.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            fuzz::Fail("cannot make a private folder");
        return fs::path(pattern);
    }();
    return folder;
}

std::vector<std::string_view> Pieces(std::string_view all) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const size_t at = all.find(kMarker);
        if (at == std::string_view::npos)
            break;
        pieces.push_back(all.substr(0, at));
        all.remove_prefix(at + kMarker.size());
    }
    pieces.push_back(all);
    return pieces;
}

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string() + ":" + std::to_string(e.file_size()));
    return names;
}

} // namespace

int FuzzChunkHeader(const uint8_t* data, size_t size) {
    const fs::path set = PrivateFolder() / "set";
    const fs::path back = PrivateFolder() / "back";
    std::error_code ec;
    fs::remove_all(set, ec);
    fs::remove_all(back, ec);
    fs::create_directories(set);
    fs::create_directories(back);

    const std::vector<std::string_view> pieces =
        Pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    const int32_t n = static_cast<int32_t>(pieces.size());
    for (int32_t i = 0; i < n; ++i) {
        const std::string_view p = pieces[static_cast<size_t>(i)];
        const rtl::String name =
            file_chunker::TFileChunker::ChunkName(rtl::Utf8ToString(set.string()), i + 1, n);
        // Each file stays until the next input clears the folder.
        const std::string path = rtl::StringToUtf8(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || (!p.empty() && std::fwrite(p.data(), 1, p.size(), f) != p.size()) ||
            std::fclose(f) != 0)
            fuzz::Fail("cannot write a chunk");
    }
    const std::set<std::string> chunks = Listing(set);

    file_chunker::TFileChunker chunker(nullptr);
    chunker.fDirRestoring = rtl::Utf8ToString(back.string());
    chunker.fSourcename =
        file_chunker::TFileChunker::ChunkName(rtl::Utf8ToString(set.string()), 1, n);
    bool restored = false;
    try {
        restored = chunker.RestoreAllChunks();
    } catch (const rtl::EStreamError&) {
        // A chunk of the set that is missing or cannot be read.
    }
    if (Listing(set) != chunks)
        fuzz::Fail("the restore changed the chunks");
    // A restore writes its one file, inside its folder, and only when it succeeds.
    const std::set<std::string> out = Listing(back);
    if (!restored && !out.empty())
        fuzz::Fail("a failed restore left a file");
    if (restored) {
        const fs::path file = rtl::StringToUtf8(chunker.fRestoredName);
        if (out.size() != 1 || file.parent_path() != back || !fs::is_regular_file(file))
            fuzz::Fail("the restore wrote another file than the one it names");
    }
    return 0;
}
