// Loading an INI file of many sections: rtl::TMemIniFile against a plain reader that splits
// the same bytes into the same sections, keyed by their upper-case names. The two results are
// compared before anything is timed.
//
// ratio ini_load: the plain reader's time over ours at 40,000 sections; ratio ini_small_load:
// the same on a file of one section, where what a load costs whatever the file's size (what it
// reserves) counts most.
// ratio ini_load_scaling: our time per section at 10,000 sections over our time per section at
// 40,000 (about 1 when loading is linear, 0.25 when quadratic); ratio plain_ini_load_scaling:
// the same for the plain reader.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "ratio_reporter.h"
#include "rtl/inifiles.h"
#include "rtl/stringlist.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOne = 1;
constexpr int kSmall = 10000;
constexpr int kLarge = 40000;

// A settings file of n sections with three keys each; names of mixed case from a seeded
// generator, so that no two differ only in case.
std::string MakeIni(int n) {
    std::mt19937 random(52);
    std::string text;
    for (int i = 0; i < n; ++i) {
        std::string name = "Sec";
        for (int k = 0; k < 6; ++k)
            name += static_cast<char>((random() & 1 ? 'a' : 'A') + random() % 26);
        name += std::to_string(i);
        text += "[" + name + "]\r\n";
        text += "Width=" + std::to_string(random() % 1000) + "\r\n";
        text += "Colour = $00" + std::to_string(100000 + random() % 900000) + "\r\n";
        text += "; a comment\r\nLabel=" + name + " label\r\n\r\n";
    }
    return text;
}

fs::path FileFor(int n) {
    static std::map<int, fs::path> files;
    auto it = files.find(n);
    if (it != files.end())
        return it->second;
    const fs::path path =
        fs::temp_directory_path() /
        ("qx_inifile_bench_" + std::to_string(getpid()) + "_" + std::to_string(n) + ".ini");
    std::ofstream(path, std::ios::binary) << MakeIni(n);
    return files[n] = path;
}

struct TPlainSection {
    std::u16string name;
    std::vector<std::u16string> lines;
};

// The baseline: the file's bytes split into lines, trimmed, comments and blanks dropped,
// headers opening sections found by their upper-case name, "key = value" trimmed around "=".
struct TPlainIni {
    std::vector<TPlainSection> sections;
    std::unordered_map<std::u16string, size_t> index;
};

std::u16string Trimmed(const std::string& s, size_t from, size_t to) {
    while (from < to && static_cast<unsigned char>(s[from]) <= ' ')
        ++from;
    while (to > from && static_cast<unsigned char>(s[to - 1]) <= ' ')
        --to;
    return std::u16string(s.begin() + static_cast<std::ptrdiff_t>(from),
                          s.begin() + static_cast<std::ptrdiff_t>(to));
}

TPlainIni PlainLoad(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TPlainIni ini;
    TPlainSection* current = nullptr;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::u16string line = Trimmed(bytes, at, end);
        at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty() || line[0] == u';')
            continue;
        if (line.size() >= 2 && line[0] == u'[' && line.find(u']') == line.size() - 1) {
            const std::string inner(line.begin() + 1, line.end() - 1);
            const std::u16string name = Trimmed(inner, 0, inner.size());
            std::u16string folded = name;
            for (char16_t& c : folded)
                if (c >= u'a' && c <= u'z')
                    c = static_cast<char16_t>(c - 32);
            auto [it, added] = ini.index.emplace(folded, ini.sections.size());
            if (added)
                ini.sections.push_back({name, {}});
            current = &ini.sections[it->second];
            continue;
        }
        if (current == nullptr)
            continue;
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos) {
            current->lines.push_back(line);
        } else {
            const std::string key(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(eq));
            const std::string value(line.begin() + static_cast<std::ptrdiff_t>(eq) + 1, line.end());
            current->lines.push_back(Trimmed(key, 0, key.size()) + u"=" +
                                     Trimmed(value, 0, value.size()));
        }
    }
    return ini;
}

// Stops the run when the two readers disagree on the file of n sections.
void CheckSame(int n) {
    const fs::path path = FileFor(n);
    const rtl::TMemIniFile ours(rtl::Utf8ToString(path.string()));
    const TPlainIni plain = PlainLoad(path);
    rtl::TStringList names, values;
    ours.ReadSections(names);
    bool same = names.Count() == static_cast<int32_t>(plain.sections.size());
    for (int32_t i = 0; same && i < names.Count(); ++i) {
        const TPlainSection& s = plain.sections[static_cast<size_t>(i)];
        ours.ReadSectionValues(names.Get(i), values);
        same = names.Get(i) == s.name && values.Count() == static_cast<int32_t>(s.lines.size());
        for (int32_t k = 0; same && k < values.Count(); ++k)
            same = values.Get(k) == s.lines[static_cast<size_t>(k)];
    }
    if (!same) {
        std::fprintf(stderr, "inifile_bench: the readers disagree on %d sections\n", n);
        std::exit(1);
    }
}

void BM_IniLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const rtl::String name = rtl::Utf8ToString(FileFor(n).string());
    for (auto _ : state) {
        rtl::TMemIniFile ini(name);
        benchmark::DoNotOptimize(ini.SectionExists(u"Sec"));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainIniLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path path = FileFor(n);
    for (auto _ : state) {
        TPlainIni ini = PlainLoad(path);
        benchmark::DoNotOptimize(ini.sections.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Each benchmark runs several times, and its fastest run counts, so that a busy machine's
// stalls weigh less in the ratios.
constexpr int kRepetitions = 5;

BENCHMARK(BM_IniLoad)
    ->Arg(kOne)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainIniLoad)
    ->Arg(kOne)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);

// The table as usual, and the fastest repetition's time per iteration of each benchmark, by
// its name and argument.
class TFastestReporter : public qx_bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            auto [it, added] = fastest.emplace(name, t);
            if (!added && t < it->second)
                it->second = t;
        }
    }
    std::map<std::string, double> fastest;
};

} // namespace

int main(int argc, char** argv) {
    // The two readers agree on every file before anything is timed.
    for (int n : {kOne, kSmall, kLarge})
        CheckSame(n);
    TFastestReporter reporter;
    const bool ran = qx_bench::RunBenchmarks(argc, argv, reporter);
    for (int n : {kOne, kSmall, kLarge})
        fs::remove(FileFor(n));
    if (!ran)
        return 1;
    const auto& times = reporter.fastest;
    const auto s = times.find("BM_IniLoad/" + std::to_string(kSmall));
    const auto l = times.find("BM_IniLoad/" + std::to_string(kLarge));
    const auto p = times.find("BM_PlainIniLoad/" + std::to_string(kLarge));
    const auto ps = times.find("BM_PlainIniLoad/" + std::to_string(kSmall));
    if (l != times.end() && l->second > 0) {
        if (p != times.end())
            std::printf("ratio ini_load: %.2f\n", p->second / l->second);
        if (s != times.end())
            std::printf("ratio ini_load_scaling: %.2f\n",
                        (s->second / kSmall) / (l->second / kLarge));
    }
    const auto o = times.find("BM_IniLoad/" + std::to_string(kOne));
    const auto po = times.find("BM_PlainIniLoad/" + std::to_string(kOne));
    if (o != times.end() && po != times.end() && o->second > 0)
        std::printf("ratio ini_small_load: %.2f\n", po->second / o->second);
    // The same for the plain reader: how much of the loss per section at the larger size is
    // the machine's (caches, allocator) rather than the reader's.
    if (p != times.end() && ps != times.end() && p->second > 0)
        std::printf("ratio plain_ini_load_scaling: %.2f\n",
                    (ps->second / kSmall) / (p->second / kLarge));
    std::fflush(stdout);
    return 0;
}
