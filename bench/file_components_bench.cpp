// The file components on a seeded 200 MB file: making and joining a chunk set against plain
// read/write loops over the same 61,440-byte blocks (each block's four-byte checksum taken),
// and comparing two equal files against an in-process memcmp loop over the same blocks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "components/file_chunker.h"
#include "components/file_comparer.h"
#include "foundation/bare_assemb.h"

namespace {

namespace fs = std::filesystem;

// 200 MiB, or 209,715,200 bytes, written as 200 blocks of 1 MiB by BuildFiles; every byte count
// the benchmarks report is this size times the iterations.
constexpr int64_t kFileBytes = 200ll << 20;
// With 61,440-byte blocks a plain part holds 162 of them, 9,953,280 bytes, since a 163rd would
// pass 10,000,000; the source then fills 21 full parts and a 22nd of 11 blocks plus a 20,480-byte
// tail.
constexpr int32_t kChunkSize = 10000000;
constexpr size_t kBlock = 61440;

// Static, so the path is built once; the process id in the name keeps two runs at once out of each
// other's folders.
const fs::path& Root() {
    static const fs::path root =
        fs::temp_directory_path() / ("qx_file_components_bench_" + std::to_string(::getpid()));
    return root;
}

fs::path Source() {
    return Root() / "source.bin";
}

void BuildFiles() {
    // Removing the old tree first means every run starts from the same seeded bytes and empty
    // output folders.
    fs::remove_all(Root());
    for (const char* d : {"chunks", "joined", "plain", "plainjoined"})
        fs::create_directories(Root() / d);
    std::mt19937_64 rng(20261215);
    std::vector<uint64_t> block(1 << 17);
    std::ofstream out(Source(), std::ios::binary);
    // 1 << 17 words of 8 bytes is 1 MiB a write, so the loop writes exactly kFileBytes.
    for (int64_t done = 0; done < kFileBytes; done += static_cast<int64_t>(block.size() * 8)) {
        for (uint64_t& w : block)
            w = rng();
        out.write(reinterpret_cast<const char*>(block.data()),
                  static_cast<std::streamsize>(block.size() * 8));
    }
    out.close();
    // The copy is equal byte for byte, which is why the compare benchmarks expect 100 percent and
    // no difference.
    fs::copy_file(Source(), Root() / "copy.bin");
}

rtl::String Native(const fs::path& p) {
    // The components take rtl::String paths, so each std::filesystem path is passed through as
    // UTF-8.
    return rtl::Utf8ToString(p.string());
}

void BM_MakeChunkFiles(benchmark::State& state) {
    file_chunker::TFileChunker chunker(nullptr);
    chunker.fChunksize = kChunkSize;
    chunker.fSourcename = Native(Source());
    chunker.fDirCreating = Native(Root() / "chunks");
    for (auto _ : state)
        benchmark::DoNotOptimize(chunker.MakeChunkFiles());
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

// Plain read/write of the source in 61,440-byte blocks into ChunkSize files "plain/part<n>";
// the sum of the blocks' checksums, or false when a write fell short.
bool PlainChunkCopy(std::vector<uint8_t>& block, uint32_t& sum) {
    const int in = ::open(Source().c_str(), O_RDONLY);
    bool ok = true;
    sum = 0;
    int part = 0;
    // Starting at 1 lets the outer loop open the first part; it ends once a read returns 0 or
    // less.
    ssize_t got = 1;
    while (got > 0) {
        const std::string name = (Root() / "plain" / ("part" + std::to_string(++part))).string();
        const int out = ::open(name.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        int64_t written = 0;
        // Room for a whole block is tested before reading, so no part passes ChunkSize and no
        // block is split across parts; if the source ended exactly at a part's end, one more part
        // would be opened and stay empty.
        while (written + static_cast<int64_t>(kBlock) <= kChunkSize &&
               (got = ::read(in, block.data(), kBlock)) > 0) {
            sum += bare_assemb::My4Checksum(block.data(), static_cast<int32_t>(got));
            // Once a write falls short, ok stays false but the copy goes on to the end, so every
            // iteration does the same amount of work.
            ok = ok && ::write(out, block.data(), static_cast<size_t>(got)) == got;
            written += got;
        }
        ::close(out);
    }
    ::close(in);
    return ok;
}

void BM_PlainChunkCopy(benchmark::State& state) {
    std::vector<uint8_t> block(kBlock);
    for (auto _ : state) {
        uint32_t sum = 0;
        if (!PlainChunkCopy(block, sum))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_RestoreAllChunks(benchmark::State& state) {
    file_chunker::TFileChunker chunker(nullptr);
    chunker.fChunksize = kChunkSize;
    chunker.fSourcename = Native(Source());
    chunker.fDirCreating = Native(Root() / "chunks");
    // The set the make benchmark left, made here only when it did not run, so that the join
    // does not meet a fresh set's pending write-back that the plain join does not meet either.
    const int32_t n = file_chunker::TFileChunker::ChunkCount(kFileBytes, kChunkSize, 10);
    // The set counts as present when its first chunk, index 1 of n as ChunkName builds it, exists.
    if (!fs::exists(
            rtl::StringToUtf8(file_chunker::TFileChunker::ChunkName(chunker.fDirCreating, 1, n))))
        chunker.MakeChunkFiles();
    chunker.fDirRestoring = Native(Root() / "joined");
    for (auto _ : state) {
        // The joined file is removed before each restore so that no iteration writes over the file
        // the previous one left.
        fs::remove(Root() / "joined" / "source.bin");
        // Each call starts from the set's first chunk name rather than from the source file.
        chunker.fSourcename = file_chunker::TFileChunker::ChunkName(chunker.fDirCreating, 1, n);
        if (!chunker.RestoreAllChunks())
            state.SkipWithError("restore failed");
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

// Plain read/write of the chunk files back into one file in 61,440-byte blocks.
void BM_PlainChunkJoin(benchmark::State& state) {
    std::vector<uint8_t> block(kBlock);
    uint32_t made = 0;
    // Short-circuit: the plain parts are made only when BM_PlainChunkCopy did not leave them, and
    // their checksum is not used.
    if (!fs::exists(Root() / "plain" / "part1") && !PlainChunkCopy(block, made))
        state.SkipWithError("write failed");
    std::vector<std::string> parts;
    // Counting up from part1 until a name is missing lists the parts in order, 22 of them for this
    // source.
    for (int p = 1; fs::exists(Root() / "plain" / ("part" + std::to_string(p))); ++p)
        parts.push_back((Root() / "plain" / ("part" + std::to_string(p))).string());
    for (auto _ : state) {
        const std::string name = (Root() / "plainjoined" / "joined.bin").string();
        const int out = ::open(name.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        uint32_t sum = 0;
        for (const std::string& part : parts) {
            const int in = ::open(part.c_str(), O_RDONLY);
            ssize_t got = 0;
            while ((got = ::read(in, block.data(), kBlock)) > 0) {
                sum += bare_assemb::My4Checksum(block.data(), static_cast<int32_t>(got));
                if (::write(out, block.data(), static_cast<size_t>(got)) != got)
                    state.SkipWithError("write failed");
            }
            ::close(in);
        }
        ::close(out);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_PercentMatching(benchmark::State& state) {
    file_comparer::TFileComparer comparer(nullptr);
    comparer.fsilent_comparison = true;
    comparer.fFile1 = Native(Source());
    comparer.fFile2 = Native(Root() / "copy.bin");
    for (auto _ : state) {
        if (comparer.PercentMatching(true) != 100)
            state.SkipWithError("files differ");
    }
    // Both files are read, so each iteration counts 400 MiB.
    state.SetBytesProcessed(state.iterations() * kFileBytes * 2);
}

// Both files read with plain read calls in the comparer's block size, compared with memcmp.
void BM_MemcmpLoop(benchmark::State& state) {
    constexpr size_t kCompareBlock = 102400;
    std::vector<uint8_t> a(kCompareBlock), b(kCompareBlock);
    for (auto _ : state) {
        const int f1 = ::open(Source().c_str(), O_RDONLY);
        const int f2 = ::open((Root() / "copy.bin").c_str(), O_RDONLY);
        bool same = true;
        ssize_t got = 0;
        while (same && (got = ::read(f1, a.data(), kCompareBlock)) > 0) {
            // f2 is read for exactly as many bytes as f1 gave, keeping both at the same offset; a
            // short read from f2 counts as a difference and ends the loop.
            same = ::read(f2, b.data(), static_cast<size_t>(got)) == got &&
                   std::memcmp(a.data(), b.data(), static_cast<size_t>(got)) == 0;
        }
        ::close(f1);
        ::close(f2);
        if (!same)
            state.SkipWithError("files differ");
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes * 2);
}

// Registration order runs each plain loop before its component, and both makes before both joins,
// so the joins usually find the parts and chunks already made.
BENCHMARK(BM_PlainChunkCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MakeChunkFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainChunkJoin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreAllChunks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MemcmpLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PercentMatching)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    BuildFiles();
    // Iterations(3) adds /iterations:3 to each registered name, which is why the pairs name the
    // runs that way.
    const int rc = qx_bench::RunWithNamedRatios(
        argc, argv,
        {{"chunk_make", "BM_MakeChunkFiles/iterations:3", "BM_PlainChunkCopy/iterations:3"},
         {"chunk_join", "BM_RestoreAllChunks/iterations:3", "BM_PlainChunkJoin/iterations:3"},
         {"compare", "BM_PercentMatching/iterations:3", "BM_MemcmpLoop/iterations:3"}});
    // The temporary tree, chunks and copy included, is deleted once all benchmarks have run.
    fs::remove_all(Root());
    return rc;
}
