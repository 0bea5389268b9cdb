// The file chunker's restore: the bytes are a chunk set, its chunk files one after another with
// the marker "|next chunk|" between them (chunk 1 first). They are written as "chunk i of n.tmp"
// (n the number of pieces) into a folder of a private temporary folder, and joined back into
// another folder there. The restore answers true or false or raises a file error; it leaves
// the chunks as they were, writes nothing but its one file, and that only when it succeeds.
#include <cstdint>
#include <filesystem>
#include <memory>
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
    // Inside the fuzz folder, which only this process reaches.
    const fs::path folder = rtl::StringToUtf8(fuzz::TempFolder());
    const fs::path set = folder / "set";
    const fs::path back = folder / "back";
    std::error_code ec;
    fs::remove_all(set, ec);
    fs::remove_all(back, ec);
    fs::create_directories(set);
    fs::create_directories(back);

    const std::vector<std::string_view> pieces =
        Pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    const int32_t n = static_cast<int32_t>(pieces.size());
    std::vector<std::unique_ptr<fuzz::TFuzzFile>> files;
    for (int32_t i = 0; i < n; ++i) {
        const std::string_view p = pieces[static_cast<size_t>(i)];
        files.push_back(std::make_unique<fuzz::TFuzzFile>(
            reinterpret_cast<const uint8_t*>(p.data()), p.size(),
            fuzz::TFuzzFile::TAt{
                file_chunker::TFileChunker::ChunkName(rtl::Utf8ToString(set.string()), i + 1, n)}));
    }
    const std::set<std::string> chunks = Listing(set);

    file_chunker::TFileChunker chunker(nullptr);
    chunker.fDirRestoring = rtl::Utf8ToString(back.string());
    chunker.fSourcename = files.front()->Name();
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
