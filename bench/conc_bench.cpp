// The concordance host on 1,000 and on 5,000 small texts (seeded texts, members packed with the
// platform's zip writer), the whole job timed per text. Two archives whose names differ only in
// case, holding half the members each: reading each archive's members together, through the
// archive opened once, keeps the time per member flat; opening an archive for every member, or
// at every switch between two whose members interleave, would make it grow with the members.
// Names that differ only in case: "a.zip" and "A.zip" holding the same member names, and plain
// files whose names alternate in case (M00000.txt, m00001.txt, ...); a name sort whose cost
// grows faster than n log n on such names makes the time per text grow with the texts.
// The whole job on a corpus of about 64,000 hits of one word, against loading back the list
// that job saved as the job does: the load-back's share of the job.
// The concordance lines of 64,000 entries (seeded contexts, mostly ASCII, one word in 40
// accented, wide or right-to-left), printed to /dev/null, against writing the same bytes there
// line by line with fwrite: what the printer's formatting costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_show.h"
#include "os/safe_write.h"
#include "textproc/QXBaseHolderUnit.h"
#include "zip/archive.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root =
        fs::temp_directory_path() / ("qx_conc_bench_" + std::to_string(::getpid()));
    return root;
}

fs::path Corpus(const std::string& kind, int texts) {
    return Root() / (kind + std::to_string(texts));
}

// A text of 60 words, about one in fifty of them "alpha".
std::string Text(std::mt19937& rng) {
    static const char* const kWords[] = {"the", "light", "water", "stone", "river", "of",
                                         "and", "green", "over",  "under", "night", "a"};
    std::uniform_int_distribution<int> word(0, 11), rare(0, 49);
    std::string text;
    for (int w = 0; w < 60; ++w)
        text += std::string(rare(rng) == 0 ? "alpha" : kWords[word(rng)]) + " ";
    return text + "\n";
}

// Packs the texts of each folder in files into the archive named with it in corpus.
void Pack(const fs::path& files, const fs::path& corpus,
          std::initializer_list<std::pair<const char*, const char*>> archives) {
    for (const auto& [folder, name] : archives) {
        zip::TZipArchive z;
        z.Create(rtl::Utf8ToString((corpus / name).string()));
        z.AddFiles(rtl::Utf8ToString((files / folder / "*.txt").string()), zip::spNoPath);
        z.Close();
    }
}

// Two archives, "texts.zip" and "TEXTS.zip", of members texts between them; members of one
// name order alternate between the two.
void BuildArchives(int members) {
    std::mt19937 rng(20261216u + static_cast<unsigned>(members));
    const fs::path files = Root() / ("files" + std::to_string(members));
    for (const char* half : {"0", "1"})
        fs::create_directories(files / half);
    fs::create_directories(Corpus("corpus", members));
    for (int m = 0; m < members; ++m)
        std::ofstream(files / std::to_string(m % 2) / ("member" + std::to_string(m) + ".txt"))
            << Text(rng);
    Pack(files, Corpus("corpus", members), {{"0", "texts.zip"}, {"1", "TEXTS.zip"}});
    fs::remove_all(files);
}

// Names that differ only in case: "a.zip" and "A.zip" holding half the texts each under the
// same member names, and beside it a corpus of plain files whose names alternate in case.
void BuildCasePairs(int texts) {
    std::mt19937 rng(20261217u + static_cast<unsigned>(texts));
    const fs::path files = Root() / ("pairfiles" + std::to_string(texts));
    char name[32];
    for (const char* half : {"0", "1"})
        fs::create_directories(files / half);
    fs::create_directories(Corpus("pairs", texts));
    for (int m = 0; m < texts / 2; ++m) {
        std::snprintf(name, sizeof name, "member%05d.txt", m);
        for (const char* half : {"0", "1"})
            std::ofstream(files / half / name) << Text(rng);
    }
    Pack(files, Corpus("pairs", texts), {{"0", "a.zip"}, {"1", "A.zip"}});
    fs::remove_all(files);
    fs::create_directories(Corpus("cases", texts));
    for (int f = 0; f < texts; ++f) {
        std::snprintf(name, sizeof name, "%c%05d.txt", f % 2 == 0 ? 'M' : 'm', f);
        std::ofstream(Corpus("cases", texts) / name) << Text(rng);
    }
}

// The whole job on the corpus of the kind named, timed per text.
void RunJob(benchmark::State& state, const std::string& kind) {
    const int texts = static_cast<int>(state.range(0));
    conc_job::TOptions o;
    o.folder = Corpus(kind, texts).string();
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
        state.SetIterationTime(seconds / texts);
    }
    std::fclose(sink);
}

// 64 texts of 10,000 words, about one in ten of them "the": some 64,000 hits.
constexpr int kManyHitTexts = 64;
void BuildManyHits() {
    std::mt19937 rng(20261218u);
    static const char* const kWords[] = {"light", "water", "stone", "River", "of",    "and",
                                         "green", "over",  "under", "night", "a",     "Sea",
                                         "field", "wind",  "north", "grain", "house", "bread"};
    std::uniform_int_distribution<int> word(0, 17), the(0, 9), line(0, 11);
    fs::create_directories(Corpus("hits", kManyHitTexts));
    for (int t = 0; t < kManyHitTexts; ++t) {
        std::string text;
        for (int w = 0; w < 10000; ++w) {
            text += the(rng) == 0 ? "the" : kWords[word(rng)];
            text += line(rng) == 0 ? ".\n" : " ";
        }
        std::ofstream(Corpus("hits", kManyHitTexts) / ("text" + std::to_string(t) + ".txt"))
            << text;
    }
}

conc_job::TOptions ManyHitsJob(const std::string& out) {
    conc_job::TOptions o;
    o.folder = Corpus("hits", kManyHitTexts).string();
    o.out = (Root() / out).string();
    o.words = {"the"};
    fs::create_directories(o.out);
    return o;
}

void BM_ManyHitsJob(benchmark::State& state) {
    const conc_job::TOptions o = ManyHitsJob("job");
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        if (conc_job::Run(o, sink, sink) != conc_job::exit_ok) {
            state.SkipWithError("the job failed");
            break;
        }
    std::fclose(sink);
}

void BM_ManyHitsLoadBack(benchmark::State& state) {
    const conc_job::TOptions o = ManyHitsJob("loadback");
    std::FILE* sink = std::fopen("/dev/null", "w");
    const int status = conc_job::Run(o, sink, sink);
    std::fclose(sink);
    if (status != conc_job::exit_ok) {
        state.SkipWithError("the job failed");
        return;
    }
    const rtl::String name = rtl::Utf8ToString(o.out + "/" + conc_job::ListFileName());
    QXBaseHolderUnit::TQXBaseHolder holder;
    int32_t hits = 0;
    for (auto _ : state) {
        conc_list::TPlacedList placed;
        placed.file = os::IdentityOf(name);
        rtl::String error;
        auto list = conc_list::TConcList::LoadedFromFile(&holder, name, placed, error);
        if (!list) {
            state.SkipWithError("the list does not load back");
            break;
        }
        hits = list->Count();
        state.PauseTiming(); // the job frees its list after the lines are printed
        list.reset();
        state.ResumeTiming();
    }
    state.counters["hits"] = hits;
}

// 64,000 entries as a search of 64 texts makes them: the contexts of 80 characters beside
// each hit, one file's entries after one another.
constexpr int kPrintedLines = 64000;
struct TPrinted {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<conc_list::TConcList> list = conc_list::TConcList::New(&holder);
    std::vector<std::string> lines; // the bytes the printer gives, line by line
};
const TPrinted& Printed() {
    static const std::unique_ptr<TPrinted> printed = [] {
        auto p = std::make_unique<TPrinted>();
        std::mt19937 rng(20261219u);
        // Mostly ASCII, as an English text is, with a word outside it now and then.
        static const char16_t* const kWords[] = {u"light", u"water", u"stone", u"river", u"of",
                                                 u"and",   u"green", u"over",  u"night", u"a",
                                                 u"field", u"wind",  u"north", u"house"};
        static const char16_t* const kOthers[] = {u"caf\u00e9", u"na\u00efve", u"\u4e2d\u6587",
                                                  u"\u05d0\u05d1", u"se\u00f1or"};
        std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1),
            other(0, std::size(kOthers) - 1), rare(0, 39);
        const auto context = [&] {
            rtl::String s;
            while (s.size() < 80)
                s += rtl::String(rare(rng) == 0 ? kOthers[other(rng)] : kWords[word(rng)]) + u" ";
            return s.substr(0, 80);
        };
        conc_list::TSharedString file;
        for (int i = 0; i < kPrintedLines; ++i) {
            if (i % 1000 == 0)
                file = conc_list::TSharedString(
                    u"texts/text" + rtl::Utf8ToString(std::to_string(i / 1000)) + u".txt");
            auto e = std::make_unique<conc_list::TConcEntry>(p->list.get(), &p->holder);
            e->file = file;
            e->left = context();
            e->hit = u"the";
            e->right = context();
            p->list->Add(std::move(e));
        }
        std::FILE* f = std::tmpfile();
        conc_show::PrintKwic(f, *p->list);
        std::rewind(f);
        char buf[4096];
        while (std::fgets(buf, sizeof buf, f) != nullptr)
            p->lines.emplace_back(buf);
        std::fclose(f);
        return p;
    }();
    return *printed;
}

void BM_PrintKwic(benchmark::State& state) {
    const TPrinted& p = Printed();
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        conc_show::PrintKwic(sink, *p.list);
    std::fclose(sink);
}

void BM_FwriteLines(benchmark::State& state) {
    const TPrinted& p = Printed();
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        for (const std::string& line : p.lines)
            std::fwrite(line.data(), 1, line.size(), sink);
    std::fclose(sink);
}

void BM_ZipMembers(benchmark::State& state) {
    RunJob(state, "corpus");
}

void BM_CasePairs(benchmark::State& state) {
    RunJob(state, "pairs");
}

void BM_CasesAlternating(benchmark::State& state) {
    RunJob(state, "cases");
}

BENCHMARK(BM_ZipMembers)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2);

BENCHMARK(BM_CasePairs)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2);

BENCHMARK(BM_CasesAlternating)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2);

BENCHMARK(BM_ManyHitsJob)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ManyHitsLoadBack)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PrintKwic)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FwriteLines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    fs::remove_all(Root());
    BuildArchives(1000);
    BuildArchives(5000);
    BuildCasePairs(1000);
    BuildCasePairs(5000);
    BuildManyHits();
    // The time per text at 1,000 texts over the time per text at 5,000; for the names that
    // differ only in case, the times of the two corpora summed; the load-back's time over the
    // whole job's; writing the lines' bytes over printing them.
    const int rc =
        qx_bench::RunWithSummedRatios(argc, argv,
                                      {{"zip_members_scaling",
                                        {"BM_ZipMembers/5000/iterations:2/manual_time"},
                                        {"BM_ZipMembers/1000/iterations:2/manual_time"}},
                                       {"case_pair_scaling",
                                        {"BM_CasePairs/5000/iterations:2/manual_time",
                                         "BM_CasesAlternating/5000/iterations:2/manual_time"},
                                        {"BM_CasePairs/1000/iterations:2/manual_time",
                                         "BM_CasesAlternating/1000/iterations:2/manual_time"}},
                                       {"load_back_share_of_the_job",
                                        {"BM_ManyHitsJob/iterations:2"},
                                        {"BM_ManyHitsLoadBack/iterations:4"}},
                                       {"print_kwic_vs_fwrite",
                                        {"BM_PrintKwic/iterations:10"},
                                        {"BM_FwriteLines/iterations:10"}}},
                                      3);
    fs::remove_all(Root());
    return rc;
}
