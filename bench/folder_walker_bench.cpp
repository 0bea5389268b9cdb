// Walking a seeded tree of about 50,000 files: the folder walker (the sub-folder walk, then the
// files of every folder, each into a TFolderful) against std::filesystem's recursive iterator
// reading each file's size and last-write time (turned into a local date-time), testing the
// same mask and keeping a (name, size, time) record per file.
//
// And the walk that takes each folder once, over a folder of 4,000 folders that 300 links lead
// to, each met shorter than the last, against the same tree without the links: "ratio
// shortening_links" is the time without the links over the time with them, so that 0.50 means
// the links double the walk (the goal: at least 0.50).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "os/files.h"
#include "rtl/dates.h"
#include "textproc/PeruseDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root =
        fs::temp_directory_path() / ("qx_walker_bench_" + std::to_string(::getpid()));
    return root;
}

// 50 folders of 10 sub-folders of 100 files each, four in five of them ".txt".
void BuildTree() {
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> kind(0, 4), len(1, 64);
    fs::remove_all(Root());
    for (int a = 0; a < 50; ++a) {
        for (int b = 0; b < 10; ++b) {
            const fs::path dir = Root() / ("d" + std::to_string(a)) / ("s" + std::to_string(b));
            fs::create_directories(dir);
            for (int f = 0; f < 100; ++f) {
                const char* ext = kind(rng) == 0 ? ".doc" : ".txt";
                std::ofstream(dir / ("file" + std::to_string(f) + ext))
                    << std::string(static_cast<size_t>(len(rng)), 'x');
            }
        }
    }
}

// T, 4,000 folders (40 of 99 each) deep under a/, and a chain of 15 folders named with 20 c's,
// each holding (when links is set) 20 links to T, named "d", 19 down to 0 a's and "b". Names sort
// the chain's folder first and the longer link names before the shorter, so the walk goes down
// the chain first and meets the links deepest and longest first: each is a shorter path to T,
// and to every folder below it, than the one met before (the chain's 21 bytes a level exceed
// the 19 between a level's longest link and its shortest).
void BuildShorteningTree(const fs::path& root, bool links) {
    fs::path t = root / "a";
    for (int i = 0; i < 4; ++i)
        t /= std::string(200, static_cast<char>('m' + i));
    t /= "T";
    for (int g = 0; g < 40; ++g)
        for (int h = 0; h < 99; ++h)
            fs::create_directories(t / ("g" + std::to_string(g)) / ("h" + std::to_string(h)));
    fs::path chain = root;
    for (int k = 0; k < 15; ++k) {
        chain /= std::string(20, 'c');
        fs::create_directory(chain);
        for (int n = 19; links && n >= 0; --n)
            fs::create_directory_symlink(
                t, chain / ("d" + std::string(static_cast<size_t>(n), 'a') + "b"));
    }
}

// Beside the tree of files, not in it, so that the walk of that tree meets none of its links.
const fs::path& ShorteningFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("qx_walker_bench_shortening_" + std::to_string(::getpid()));
    return folder;
}

const fs::path& ShorteningRoot(bool links) {
    static const fs::path with = ShorteningFolder() / "links",
                          without = ShorteningFolder() / "plain";
    return links ? with : without;
}

int64_t g_folders = 0;

// The sub-folder walk of the shortening tree, each folder taken once and the walk kept inside
// the tree, as the host walks a corpus.
void ShorteningWalk(benchmark::State& state, bool links) {
    const rtl::String root = rtl::Utf8ToString(ShorteningRoot(links).string());
    for (auto _ : state) {
        PeruseDir::TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false,
                                     false, false);
        os::TFindEntriesOptions o;
        o.within = root;
        int64_t reported = 0;
        o.onLeftOut = [&reported](const os::TLeftOutEntry&) { ++reported; };
        walker.fFindWalk = os::TFindEntriesWalk(std::move(o));
        walker.fEachFileOnce = true;
        int64_t folders = 0;
        walker.fOnFoundDir = [&folders](const rtl::String&) { ++folders; };
        walker.ProcessAllSubDirectories(root);
        g_folders = folders;
        benchmark::DoNotOptimize(reported);
    }
    state.counters["folders"] = static_cast<double>(g_folders);
}

void BM_ShorteningLinks(benchmark::State& state) {
    ShorteningWalk(state, true);
}

void BM_ShorteningNoLinks(benchmark::State& state) {
    ShorteningWalk(state, false);
}

int64_t g_files = 0;

void BM_FolderWalker(benchmark::State& state) {
    const rtl::String root = rtl::Utf8ToString(Root().string());
    for (auto _ : state) {
        PeruseDir::TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false,
                                     false, false);
        std::vector<rtl::String> folders{root};
        walker.fOnFoundDir = [&](const rtl::String& d) { folders.push_back(d); };
        walker.ProcessAllSubDirectories(root);
        std::vector<std::unique_ptr<PeruseDir::TFolderful>> lists;
        int64_t files = 0;
        for (const rtl::String& d : folders) {
            auto f = std::make_unique<PeruseDir::TFolderful>(d);
            f->FillList(walker);
            files += f->fGetTotalFiles();
            lists.push_back(std::move(f));
        }
        g_files = files;
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(g_files),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

struct FileRecord {
    rtl::String name;
    int64_t size;
    double time;
};

double LocalDateTime(fs::file_time_type t) {
    const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(t));
    const std::time_t secs = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&secs, &local);
    return rtl::EncodeDate(static_cast<uint16_t>(local.tm_year + 1900),
                           static_cast<uint16_t>(local.tm_mon + 1),
                           static_cast<uint16_t>(local.tm_mday)) +
           (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

void BM_RecursiveDirectoryIterator(benchmark::State& state) {
    int64_t files = 0;
    for (auto _ : state) {
        std::vector<FileRecord> records;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Root())) {
            if (!e.is_regular_file())
                continue;
            rtl::String name = rtl::Utf8ToString(e.path().filename().string());
            if (!os::MatchesFileMask(name, u"*.txt"))
                continue;
            records.push_back({std::move(name), static_cast<int64_t>(e.file_size()),
                               LocalDateTime(e.last_write_time())});
        }
        files = static_cast<int64_t>(records.size());
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FolderWalker)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShorteningLinks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShorteningNoLinks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    BuildTree();
    BuildShorteningTree(ShorteningRoot(true), true);
    BuildShorteningTree(ShorteningRoot(false), false);
    const int rc =
        qx_bench::RunWithNamedRatios(argc, argv,
                                     {{"folder_walk", "BM_FolderWalker/iterations:5",
                                       "BM_RecursiveDirectoryIterator/iterations:5"},
                                      {"shortening_links", "BM_ShorteningLinks/iterations:3",
                                       "BM_ShorteningNoLinks/iterations:3"}});
    fs::remove_all(Root());
    fs::remove_all(ShorteningFolder());
    return rc;
}
