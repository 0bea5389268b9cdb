// The concordance host on 1,000 and on 5,000 small members (seeded texts, packed with the
// platform's zip writer) in two archives whose names differ only in case, half the members in
// each: the whole job, timed per member. Reading each archive's members together, through the
// archive opened once, keeps the time per member flat; opening an archive for every member, or
// at every switch between two whose members interleave, would make it grow with the members.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "bench/ratio_reporter.h"
#include "examples/concordance/conc_job.h"
#include "zip/archive.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root =
        fs::temp_directory_path() / ("qx_conc_bench_" + std::to_string(::getpid()));
    return root;
}

fs::path Corpus(int members) {
    return Root() / ("corpus" + std::to_string(members));
}

// Two archives, "texts.zip" and "TEXTS.zip", of members texts of 60 words each between them,
// about one in fifty of them "alpha"; members of one name order alternate between the two.
void BuildArchives(int members) {
    static const char* const kWords[] = {"the", "light", "water", "stone", "river", "of",
                                         "and", "green", "over",  "under", "night", "a"};
    std::mt19937 rng(20261216u + static_cast<unsigned>(members));
    std::uniform_int_distribution<int> word(0, 11), rare(0, 49);
    const fs::path files = Root() / ("files" + std::to_string(members));
    for (const char* half : {"0", "1"})
        fs::create_directories(files / half);
    fs::create_directories(Corpus(members));
    for (int m = 0; m < members; ++m) {
        std::string text;
        for (int w = 0; w < 60; ++w)
            text += std::string(rare(rng) == 0 ? "alpha" : kWords[word(rng)]) + " ";
        std::ofstream(files / std::to_string(m % 2) / ("member" + std::to_string(m) + ".txt"))
            << text << "\n";
    }
    for (const auto& [half, name] : {std::pair{"0", "texts.zip"}, std::pair{"1", "TEXTS.zip"}}) {
        zip::TZipArchive z;
        z.Create(rtl::Utf8ToString((Corpus(members) / name).string()));
        z.AddFiles(rtl::Utf8ToString((files / half / "*.txt").string()), zip::spNoPath);
        z.Close();
    }
    fs::remove_all(files);
}

void BM_ZipMembers(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    conc_job::TOptions o;
    o.folder = Corpus(members).string();
    o.out = (Root() / "out").string();
    o.words = {"alpha"};
    fs::create_directories(o.out);
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = conc_job::Run(o, sink, sink);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != conc_job::exit_ok) {
            state.SkipWithError("the job failed");
            break;
        }
        state.SetIterationTime(seconds / members);
    }
    std::fclose(sink);
}

BENCHMARK(BM_ZipMembers)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    fs::remove_all(Root());
    BuildArchives(1000);
    BuildArchives(5000);
    // The time per member at 1,000 members over the time per member at 5,000.
    const int rc = qx_bench::RunWithNamedRatios(
        argc, argv,
        {{"zip_members_scaling", "BM_ZipMembers/5000/iterations:2/manual_time",
          "BM_ZipMembers/1000/iterations:2/manual_time"}});
    fs::remove_all(Root());
    return rc;
}
