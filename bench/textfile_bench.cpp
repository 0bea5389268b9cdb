// Reading a text file of unknown encoding: our sniffing and conversion of a 100 MB UTF-8 file
// (HandleTextFileReading wanting UTF-16) against ICU's charset detector on the first 64 KB
// followed by ICU's UTF-8 conversion of the whole file. Both read the same bytes from a memory
// stream, so neither pays for the disk.
#include <benchmark/benchmark.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "rtl/streams.h"
#include "textproc/file_utils.h"

namespace {

constexpr size_t kFileBytes = 100u << 20;
constexpr int32_t kDetectBytes = 64 << 10;

// Seeded text: mostly ASCII words, one in ten with an accented letter or a euro sign, lines of
// about 70 bytes.
const std::vector<uint8_t>& Utf8File() {
    static const std::vector<uint8_t> file = [] {
        static const char* const words[] = {"the",
                                            "of",
                                            "and",
                                            "corpus",
                                            "concordance",
                                            "word",
                                            "list",
                                            "caf\xC3\xA9",
                                            "na\xC3\xAFve",
                                            "r\xC3\xA9sum\xC3\xA9",
                                            "\xE2\x82\xAC"
                                            "5",
                                            "text",
                                            "key",
                                            "frequency",
                                            "Stra\xC3\x9F"
                                            "e",
                                            "collocate",
                                            "in",
                                            "to"};
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<size_t> plain(0, 6), accented(7, 11), rest(12, 17),
            tenth(0, 9);
        std::vector<uint8_t> out;
        out.reserve(kFileBytes + 64);
        size_t line = 0;
        while (out.size() < kFileBytes) {
            size_t w = tenth(rng) == 0 ? accented(rng) : (tenth(rng) < 5 ? plain(rng) : rest(rng));
            const char* s = words[w];
            out.insert(out.end(), s, s + std::strlen(s));
            line += std::strlen(s) + 1;
            if (line > 70) {
                out.push_back('\r');
                out.push_back('\n');
                line = 0;
            } else {
                out.push_back(' ');
            }
        }
        // End on a whole character: cut back to the last line end.
        while (out.back() != '\n')
            out.pop_back();
        return out;
    }();
    return file;
}

void BM_HandleTextFileReading(benchmark::State& state) {
    rtl::TBytesStream stream(Utf8File());
    for (auto _ : state) {
        stream.SetPosition(0);
        file_utils::TQXFileFormat format = file_utils::fc_Unknown;
        file_utils::HandleTextFileReading(
            stream, [](const char16_t* p) { benchmark::DoNotOptimize(p); }, nullptr, true, 1252,
            format);
        if (format != file_utils::fc_UTF8)
            state.SkipWithError("not sniffed as UTF-8");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Utf8File().size()));
}

void BM_ICU_detect_and_convert(benchmark::State& state) {
    rtl::TBytesStream stream(Utf8File());
    const int32_t size = static_cast<int32_t>(stream.Size());
    for (auto _ : state) {
        stream.SetPosition(0);
        std::vector<char> bytes(static_cast<size_t>(size));
        stream.ReadBuffer(bytes.data(), size);
        UErrorCode status = U_ZERO_ERROR;
        UCharsetDetector* detector = ucsdet_open(&status);
        ucsdet_setText(detector, bytes.data(), size < kDetectBytes ? size : kDetectBytes, &status);
        const UCharsetMatch* match = ucsdet_detect(detector, &status);
        const char* name = match != nullptr ? ucsdet_getName(match, &status) : nullptr;
        if (U_FAILURE(status) || name == nullptr || std::strcmp(name, "UTF-8") != 0)
            state.SkipWithError("not detected as UTF-8");
        ucsdet_close(detector);
        std::u16string out(bytes.size(), u'\0');
        int32_t length = 0;
        status = U_ZERO_ERROR;
        u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      &length, bytes.data(), size, &status);
        out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Utf8File().size()));
}

BENCHMARK(BM_HandleTextFileReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ICU_detect_and_convert)->Unit(benchmark::kMillisecond);

} // namespace

// Our speed over the baseline's on the same file (higher is better).
int main(int argc, char** argv) {
    return qx_bench::RunWithNamedRatios(
        argc, argv,
        {{"utf8_file_sniff_and_convert", "BM_HandleTextFileReading", "BM_ICU_detect_and_convert"}});
}
