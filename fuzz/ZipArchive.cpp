// Zip archives: the bytes are an archive file whose entries are listed, looked up by name,
// extracted to memory and to a stream, read as text through the path-inside-an-archive
// routines, and extracted to a folder of their own, out of which nothing may be written.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_target.h"
#include "rtl/strings.h"
#include "textproc/my_FileStreamU.h"
#include "textproc/zip_utils.h"
#include "zip/archive.h"

namespace fs = std::filesystem;

namespace {

// Enough entries to show every path; an archive may claim tens of thousands.
constexpr int32_t kMostEntries = 64;

// Stated sizes are believed only up to this; larger ones are refused, as a host would.
constexpr int64_t kLargestEntry = int64_t{16} << 20;

int32_t EntriesIn(const fs::path& folder) {
    std::error_code ec;
    int32_t n = 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        ++n;
    }
    return n;
}

} // namespace

int FuzzZipArchive(const uint8_t* data, size_t size) {
    const fuzz::TFuzzFile file(data, size, ".zip");
    const int64_t savedLimit = zip::MaxEntrySize();
    zip::SetMaxEntrySize(kLargestEntry);
    zip::TZipArchive archive;
    int32_t skipped = 0;
    archive.OnFileSkip = [&](zip::TZipArchive&, const rtl::String&, zip::TZipSkipReason) {
        ++skipped;
    };
    try {
        archive.Open(file.Name());
    } catch (const zip::EZipError&) {
        zip::SetMaxEntrySize(savedLimit);
        return 0; // not an archive
    }
    (void)archive.Comment();
    const int32_t count = std::min(archive.FileCount(), kMostEntries);
    for (int32_t i = 0; i < count; ++i) {
        try {
            const zip::TZipEntry e = archive.Entry(i);
            // Every named entry is found by its name (or an earlier one sharing it); a
            // damaged entry may have none.
            if (!e.FileName.empty() && archive.IndexOf(e.FileName) < 0) {
                __builtin_trap();
            }
            rtl::AnsiString bytes;
            if (archive.ExtractToString(i, bytes) &&
                static_cast<int64_t>(bytes.size()) > kLargestEntry) {
                __builtin_trap();
            }
            rtl::TMemoryStream stream;
            (void)archive.ExtractToStream(e.FileName, stream);
            (void)my_FileStreamU::ContentsOfFileWithinZipFile(file.Name(), i + 1);
            (void)my_FileStreamU::ContentsOfFileWithinZipFile(file.Name() + u"/" + e.FileName);
        } catch (const zip::EZipError&) {
            // An entry the archive cannot give.
        }
    }

    // Extraction stays inside its folder: the folder beside the archive gets nothing else.
    const fs::path archivePath = rtl::StringToUtf8(file.Name());
    const fs::path home = archivePath.parent_path();
    const int32_t before = EntriesIn(home);
    const fs::path folder = fs::path(archivePath).concat(".d");
    fs::create_directory(folder);
    (void)archive.ExtractFiles(u"*", rtl::Utf8ToString(folder.string()));
    const int32_t inside = EntriesIn(folder);
    if (EntriesIn(home) != before + 1 + inside) {
        __builtin_trap();
    }
    fs::remove_all(folder);
    archive.Close();
    zip::SetMaxEntrySize(savedLimit);
    return 0;
}
