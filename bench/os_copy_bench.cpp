// Copying a file of 256 MiB: os::CopyFileTo (a temporary file beside the copy, written in pieces,
// given the source's mode and time, flushed to disk and renamed into place) against one plain
// read/write loop of the same bytes into a new file that ends with the one flush to disk the
// copy makes. Both read the source from the page cache and first remove what a former run made,
// so that each writes a new file.
//
// ratio copy_file: the loop's time over the copy's (1 is as fast as the loop).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "os/files.h"
#include "ratio_reporter.h"
#include "rtl/strings.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kSize = size_t{256} << 20;

// The folder of the run, made by mkdtemp under TMPDIR, with the source file in it.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "qx_os_copy_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::mt19937_64 random(90);
        std::vector<uint64_t> block(1 << 17);
        std::ofstream out(fs::path(pattern) / "source", std::ios::binary);
        for (size_t done = 0; done < kSize; done += block.size() * sizeof(uint64_t)) {
            for (uint64_t& v : block)
                v = random();
            out.write(reinterpret_cast<const char*>(block.data()),
                      static_cast<std::streamsize>(block.size() * sizeof(uint64_t)));
        }
        out.close();
        // On disk and in the page cache before anything is timed.
        const int fd = ::open((fs::path(pattern) / "source").c_str(), O_RDONLY | O_CLOEXEC);
        for (std::vector<char> piece(size_t{1} << 20);
             fd >= 0 && ::read(fd, piece.data(), piece.size()) > 0;) {
        }
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        return fs::path(pattern);
    }();
    return folder;
}

void BM_CopyFileTo(benchmark::State& state) {
    const rtl::String source = rtl::Utf8ToString((Folder() / "source").string());
    const rtl::String copy = rtl::Utf8ToString((Folder() / "copy").string());
    const std::string native = rtl::StringToUtf8(copy);
    for (auto _ : state) {
        ::unlink(native.c_str());
        if (!os::CopyFileTo(source, copy, false))
            state.SkipWithError("the copy failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_ReadWriteLoop(benchmark::State& state) {
    const std::string source = (Folder() / "source").string();
    const std::string copy = (Folder() / "loop").string();
    std::vector<char> piece(size_t{1} << 20);
    for (auto _ : state) {
        ::unlink(copy.c_str());
        const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = in >= 0 && out >= 0;
        for (ssize_t n; ok && (n = ::read(in, piece.data(), piece.size())) > 0;)
            ok = ::write(out, piece.data(), static_cast<size_t>(n)) == n;
        ok = ok && ::fsync(out) == 0;
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        if (!ok)
            state.SkipWithError("the loop failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

BENCHMARK(BM_CopyFileTo)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_ReadWriteLoop)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    qx_bench::RatioReporter reporter;
    const bool ran = qx_bench::RunBenchmarks(argc, argv, reporter);
    fs::remove_all(Folder());
    if (!ran)
        return 1;
    qx_bench::PrintSummedRatios(
        reporter,
        {{"copy_file", {"BM_CopyFileTo/iterations:6"}, {"BM_ReadWriteLoop/iterations:6"}}});
    return 0;
}
