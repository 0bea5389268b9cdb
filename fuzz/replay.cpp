// fuzz_replay FUZZ_FOLDER            runs every file of FUZZ_FOLDER/corpus/<Name>/ and
//                                    FUZZ_FOLDER/regressions/<Name>/ through Fuzz<Name>;
// fuzz_replay -t NAME FILE...        runs the given files through Fuzz<NAME>.
// A folder named after no target, an unreadable file or an input slower than the limit is an
// error; a crash or a sanitizer report ends the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay.h"

namespace {

namespace fs = std::filesystem;

// Far above the fuzzer's limit of one second: the replay runs unoptimised, with the sanitizers.
constexpr double kSecondsLimit = 20.0;

const fuzz_replay::TTarget* Find(std::string_view name) {
    for (const fuzz_replay::TTarget& t : fuzz_replay::Targets())
        if (t.name == name)
            return &t;
    return nullptr;
}

// Runs one file; false when it cannot be read or took too long.
bool RunFile(const fuzz_replay::TTarget& t, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz_replay: cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "fuzz_replay: %.*s %s\n", static_cast<int>(t.name.size()), t.name.data(),
                 file.c_str());
    const auto start = std::chrono::steady_clock::now();
    // A copy of exactly the input's size, so that a read past its end is caught.
    std::vector<uint8_t> copy(bytes);
    t.run(copy.empty() ? nullptr : copy.data(), copy.size());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > kSecondsLimit) {
        std::fprintf(stderr, "fuzz_replay: %s took %.1f s\n", file.c_str(), seconds);
        return false;
    }
    return true;
}

// The regular files of a folder, in name order.
std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

int ReplayFolder(const fs::path& root) {
    int failures = 0;
    int runs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path top = root / kind;
        if (!fs::is_directory(top))
            continue;
        std::vector<fs::path> folders;
        for (const fs::directory_entry& e : fs::directory_iterator(top))
            if (e.is_directory()) {
                folders.push_back(e.path());
            } else {
                std::fprintf(stderr, "fuzz_replay: %s is not in a target's folder\n",
                             e.path().c_str());
                ++failures;
            }
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            const fuzz_replay::TTarget* t = Find(folder.filename().string());
            if (!t) {
                std::fprintf(stderr, "fuzz_replay: no target named %s\n", folder.c_str());
                ++failures;
                continue;
            }
            for (const fs::path& file : FilesOf(folder)) {
                ++runs;
                if (!RunFile(*t, file))
                    ++failures;
            }
        }
    }
    std::printf("fuzz_replay: %d inputs, %d failed\n", runs, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return ReplayFolder(argv[1]);
    if (argc >= 4 && std::string_view(argv[1]) == "-t") {
        const fuzz_replay::TTarget* t = Find(argv[2]);
        if (!t) {
            std::fprintf(stderr, "fuzz_replay: no target named %s\n", argv[2]);
            return 1;
        }
        int failures = 0;
        for (int i = 3; i < argc; ++i)
            if (!RunFile(*t, argv[i]))
                ++failures;
        return failures == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: fuzz_replay FUZZ_FOLDER | fuzz_replay -t NAME FILE...\n");
    return 2;
}
