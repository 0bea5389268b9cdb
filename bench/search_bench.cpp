// The search engine on 50 MB of generated English-like text with mixed case, seeking 1 and 5
// words case-insensitively as whole words, reporting hits and MB/s (of the 8-bit text).
//
// Baselines on the same text in the same run:
// - a std::boyer_moore_horspool_searcher loop over a case-folded copy of the UTF-16 buffer,
//   each match checked for word boundaries, against the engine on the UTF-16 buffer (both
//   with their per-buffer preparation done beforehand: the folded copy, the type array);
// - GNU grep -o -w -i -F over the 8-bit text written to a file, counting every occurrence,
//   timed as a process, against the engine on the 8-bit buffer including its preparation
//   (the type array, in memory the engine already holds) in every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/zipf_text.h"
#include "intl/chartypes.h"
#include "textproc/search_engines.h"
#include "textproc/search_parsing.h"

namespace {

constexpr size_t kChars = 50u * 1000 * 1000;
constexpr uint32_t kEnglish = 0x0409;

// The file written for grep, once the text exists.
std::filesystem::path g_file;

struct Corpus {
    std::string narrow;         // 8-bit, NUL-terminated by std::string
    std::u16string wide;        // the same text in UTF-16
    std::u16string folded;      // wide, lower-cased
    std::filesystem::path file; // narrow written out for grep
};

// Seeded English-like text: Zipf-distributed words, a capital at each sentence start, now and
// then a word in capitals, commas, numbers, full stops and line breaks.
Corpus& Text() {
    static Corpus corpus = [] {
        std::mt19937 rng(20261215);
        const std::vector<std::string> vocabulary = qx_bench::EnglishLikeVocabulary(rng);
        std::discrete_distribution<size_t> pick = qx_bench::ZipfRanks(vocabulary.size());
        std::uniform_int_distribution<int> roll(0, 999);
        Corpus c;
        c.narrow.reserve(kChars + 64);
        int inSentence = 0;
        while (c.narrow.size() < kChars) {
            const int r = roll(rng);
            std::string w;
            if (r == 0 && c.narrow.size() % 7 == 0) {
                w = "zygomatic"; // the rare word
            } else if (r < 15) {
                w = std::to_string(r * 137 + 19);
            } else {
                w = vocabulary[pick(rng)];
            }
            if (inSentence == 0 && w[0] >= 'a' && w[0] <= 'z') {
                w[0] = static_cast<char>(w[0] - 32);
            } else if (roll(rng) < 10) {
                for (char& ch : w) {
                    if (ch >= 'a' && ch <= 'z') {
                        ch = static_cast<char>(ch - 32);
                    }
                }
            }
            c.narrow += w;
            if (++inSentence >= 15 + roll(rng) % 11) {
                inSentence = 0;
                c.narrow += roll(rng) < 150 ? ".\n" : ". ";
            } else {
                c.narrow += roll(rng) < 60 ? ", " : " ";
            }
        }
        c.narrow.resize(kChars);
        c.wide.assign(c.narrow.begin(), c.narrow.end());
        c.folded = c.wide;
        for (char16_t& ch : c.folded) {
            if (ch >= u'A' && ch <= u'Z') {
                ch = static_cast<char16_t>(ch + 32);
            }
        }
        c.file = std::filesystem::temp_directory_path() /
                 ("qx_search_bench_" + std::to_string(getpid()) + ".txt");
        std::ofstream(c.file, std::ios::binary)
            .write(c.narrow.data(), static_cast<std::streamsize>(kChars));
        g_file = c.file;
        return c;
    }();
    return corpus;
}

const std::vector<std::u16string>& Words(int n) {
    static const std::vector<std::u16string> one = {u"walking"};
    static const std::vector<std::u16string> five = {u"the", u"walking", u"morning", u"language",
                                                     u"zygomatic"};
    return n == 1 ? one : five;
}

std::vector<Wdef::TSearch_word_format_rec> Items(int n) {
    std::vector<Wdef::TSearch_word_format_rec> items;
    for (std::u16string w : Words(n)) {
        Wdef::TSearch_word_format_rec rec;
        search_parsing::Parsed_SearchWord(Wdef::TIgnore_tag{}, w, rec);
        items.push_back(rec);
    }
    return items;
}

void Report(benchmark::State& state, int64_t hits) {
    state.counters["hits"] = static_cast<double>(hits);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kChars));
}

// Every hit is counted; the engine's buffer stays prepared across iterations.
void BM_Engine_UTF16(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Corpus& c = Text();
    int64_t hits = 0;
    search_engines::TSearchAndDoEngine engine(kEnglish);
    engine.SetABuffer(nullptr, file_utils::fc_UTF16);
    engine.PrepareFirst(
        c.wide.c_str(), static_cast<int32_t>(kChars * 2), 0,
        [&hits](rtl::TObject*, const search_engines::TSearchFound_Rec&) {
            ++hits;
            return true;
        },
        nullptr);
    int64_t perRun = 0;
    for (auto _ : state) {
        hits = 0;
        auto items = Items(n);
        for (auto& item : items) {
            engine.SearchAndDo(&item);
        }
        perRun = hits;
        benchmark::DoNotOptimize(perRun);
    }
    Report(state, perRun);
}

// The 8-bit buffer, its type array built again in every iteration.
void BM_Engine_8bit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Corpus& c = Text();
    int64_t hits = 0;
    search_engines::TSearchAndDoEngine engine(kEnglish);
    engine.SetABuffer(nullptr, file_utils::fc_ANSI);
    // A host's engine walks text after text and keeps its type array's memory, so the first
    // allocation of that memory is not counted.
    engine.SetABuffer(c.narrow.c_str());
    int64_t perRun = 0;
    for (auto _ : state) {
        hits = 0;
        engine.PrepareFirst(
            c.narrow.c_str(), static_cast<int32_t>(kChars), 0,
            [&hits](rtl::TObject*, const search_engines::TSearchFound_Rec&) {
                ++hits;
                return true;
            },
            nullptr);
        auto items = Items(n);
        for (auto& item : items) {
            engine.SearchAndDo(&item);
        }
        perRun = hits;
        benchmark::DoNotOptimize(perRun);
    }
    Report(state, perRun);
}

void BM_BoyerMooreHorspool(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Corpus& c = Text();
    const uint16_t* types = intl::CharTypeTable(intl::CT_CTYPE1);
    const auto isWordChar = [types](char16_t ch) {
        return (types[ch] & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
    };
    const std::u16string& text = c.folded;
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const std::u16string& w : Words(n)) {
            const std::boyer_moore_horspool_searcher searcher(w.begin(), w.end());
            auto it = text.begin();
            while (true) {
                const auto found = std::search(it, text.end(), searcher);
                if (found == text.end()) {
                    break;
                }
                const auto after = found + static_cast<ptrdiff_t>(w.size());
                if ((found == text.begin() || !isWordChar(*(found - 1))) &&
                    (after == text.end() || !isWordChar(*after))) {
                    ++hits;
                }
                it = found + 1;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    Report(state, hits);
}

// Starts grep with the arguments as they stand (no shell) and LC_ALL=C, its output on a pipe;
// the process id, or -1 when it cannot start.
pid_t StartGrep(const std::vector<std::string>& args, int& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> env{"LC_ALL=C"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    output = pipeFds[0];
    return pid;
}

// grep as a process: the words as fixed strings, every occurrence on a line of its own.
void BM_Grep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Corpus& c = Text();
    std::vector<std::string> args{"grep", "-o", "-w", "-i", "-F"};
    for (const std::u16string& w : Words(n)) {
        args.emplace_back("-e");
        args.emplace_back(w.begin(), w.end());
    }
    args.push_back("--");
    args.push_back(c.file.string());
    int64_t hits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int out = -1;
        const pid_t pid = StartGrep(args, out);
        if (pid < 0) {
            state.SkipWithError("cannot start grep");
            return;
        }
        hits = 0;
        char buf[1 << 16];
        ssize_t got = 0;
        while ((got = read(out, buf, sizeof buf)) > 0 || (got < 0 && errno == EINTR)) {
            hits += std::count(buf, buf + std::max<ssize_t>(got, 0), '\n');
        }
        close(out);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const auto end = std::chrono::steady_clock::now();
        // grep exits with 0 when it found lines and 1 when it found none; anything else is a
        // failure, and so is "none" when lines came out.
        const bool exited = WIFEXITED(status);
        const int code = exited ? WEXITSTATUS(status) : -1;
        if (!exited || (code != 0 && !(code == 1 && hits == 0))) {
            state.SkipWithError("grep failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    Report(state, hits);
}

BENCHMARK(BM_Engine_UTF16)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoyerMooreHorspool)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_8bit)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grep)->Arg(1)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const int rc = qx_bench::RunWithRatios(argc, argv,
                                           {
                                               {"BM_Engine_UTF16/1", "BM_BoyerMooreHorspool/1"},
                                               {"BM_Engine_UTF16/5", "BM_BoyerMooreHorspool/5"},
                                               {"BM_Engine_8bit/1", "BM_Grep/1/manual_time"},
                                               {"BM_Engine_8bit/5", "BM_Grep/5/manual_time"},
                                           });
    if (!g_file.empty()) {
        std::error_code ignored;
        std::filesystem::remove(g_file, ignored);
    }
    return rc;
}
