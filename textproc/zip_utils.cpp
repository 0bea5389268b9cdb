#include "textproc/zip_utils.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/units.h"

namespace zip_utils {

rtl::String global_current_zip_ext_slash;
void (*ZipSeriesWrittenHook)() = nullptr;
void (*ZipSeriesClosingHook)() = nullptr;

namespace {

rtl::LoadCounter load_counter;

constexpr std::u16string_view kZipMarker = u".zip/";

rtl::String Extension(const rtl::String& fileName) {
    const size_t slash = fileName.find_last_of(u'/');
    const size_t dot = fileName.find_last_of(u'.');
    if (dot == rtl::String::npos || (slash != rtl::String::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot);
}

bool AllDigits(std::u16string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Where a marker begins, with the length of the archive part's ending (".zip" or the marker
// without its delimiter); npos when the path holds neither.
size_t FindMarker(const rtl::String& path, const rtl::String& marker, size_t& markerLength) {
    const size_t zip = rtl::LowerCase(path).find(kZipMarker);
    if (zip != rtl::String::npos) {
        markerLength = kZipMarker.size();
        return zip;
    }
    if (!marker.empty()) {
        const size_t at = path.find(marker);
        if (at != rtl::String::npos) {
            markerLength = marker.size();
            return at;
        }
    }
    return rtl::String::npos;
}

// The device and inode of the file a name leads to.
using FileNode = std::pair<uint64_t, uint64_t>;
bool NodeOf(const rtl::String& name, FileNode& node) {
    struct stat st {};
    if (::stat(rtl::StringToUtf8(name).c_str(), &st) != 0)
        return false;
    node = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

} // namespace

bool IsAZipFile(const rtl::String& fileName) {
    const rtl::String ext = Extension(fileName);
    if (ext.size() < 4 || !rtl::SameText(std::u16string_view(ext).substr(0, 4), u".zip")) {
        return false;
    }
    return ext.size() == 4 || AllDigits(std::u16string_view(ext).substr(4));
}

int32_t ZipFilePlusNumber(const rtl::String& fileName) {
    const rtl::String ext = Extension(fileName);
    if (ext.size() <= 4) {
        return -1;
    }
    const std::u16string_view digits = std::u16string_view(ext).substr(4);
    if (!AllDigits(digits) || digits.size() > 9) {
        return -1;
    }
    int32_t n = 0;
    for (char16_t c : digits) {
        n = n * 10 + (c - u'0');
    }
    return n;
}

bool IsWithinAZipFile(const rtl::String& path, const rtl::String& marker) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(rtl::StringToUtf8(path)), ec)) {
        return false;
    }
    size_t length = 0;
    return FindMarker(path, marker, length) != rtl::String::npos;
}

rtl::String ZipFileFullFileName(const rtl::String& path, const rtl::String& marker) {
    size_t length = 0;
    const size_t at = FindMarker(path, marker, length);
    if (at == rtl::String::npos) {
        return {};
    }
    // Up to the marker's delimiter.
    return path.substr(0, at + length - 1);
}

rtl::String ZipFileWantedFileNameWithin(const rtl::String& path, const rtl::String& marker) {
    size_t length = 0;
    const size_t at = FindMarker(path, marker, length);
    if (at == rtl::String::npos) {
        return {};
    }
    return path.substr(at + length);
}

namespace {

// Whether the last part of a line holds a wildcard, so that the line is a mask rather than
// the name of one file.
bool IsMask(const rtl::String& line) {
    const size_t slash = line.find_last_of(u'/');
    const size_t wild = line.find_first_of(u"*?", slash == rtl::String::npos ? 0 : slash + 1);
    return wild != rtl::String::npos;
}

// Whether the line, read as this system reads a name, names the file that AddFiles stored for
// it. AddFiles takes a "\" as "/", while here it is an ordinary character of a name: a line
// that holds one was read another way, and names nothing. A mask line then lists the very
// folder AddFiles took its files from; a plain line must lead to the file itself.
bool LineNames(const rtl::String& line, const zip::TAddedFile& file) {
    if (line.find(u'\\') != rtl::String::npos || !file.NodeKnown)
        return false;
    if (IsMask(line))
        return true;
    FileNode node;
    return NodeOf(line, node) && node == FileNode{file.Device, file.Inode};
}

// Whether file holds the bytes its entry in the written archive states; false when the archive
// has no such entry or its details cannot be read.
bool HoldsItsEntry(const zip::TZipArchive& written, const zip::TAddedFile& file) {
    try {
        return zip::StillAsAdded(file, written.Entry(file.Index));
    } catch (const rtl::Exception&) {
        return false;
    }
}

// With deleteOriginals, once the archive is written: deletes each file stored for a line that
// the line names, whose entry holds it still, and that holds the bytes its entry states in the
// written archive, read back (its size and CRC-32). An archive that cannot be read back
// deletes nothing.
void DeletePacked(const rtl::TStrings& files,
                  const std::vector<std::vector<zip::TAddedFile>>& stored,
                  const std::vector<zip::TAddedFile>& held, const rtl::String& zipName) {
    namespace fs = std::filesystem;
    zip::TZipArchive written;
    try {
        written.Open(zipName);
    } catch (const rtl::Exception&) {
        return;
    }
    const fs::path archive(rtl::StringToUtf8(zipName));
    std::error_code ec;
    for (int32_t i = 0; i < files.Count(); ++i) {
        const rtl::String line = files.Get(i);
        for (const zip::TAddedFile& file : stored[static_cast<size_t>(i)]) {
            // Kept: a file whose entry a later, different file took, one the line does not
            // name, a path that leads elsewhere now than when it was packed, and a file whose
            // bytes are not its entry's.
            const size_t at = static_cast<size_t>(file.Index);
            if (at >= held.size() || !held[at].NodeKnown || held[at].Device != file.Device ||
                held[at].Inode != file.Inode || !LineNames(line, file) ||
                !HoldsItsEntry(written, file)) {
                continue;
            }
            // Nor is the new archive ever deleted.
            const fs::path original(rtl::StringToUtf8(file.FileName));
            if (!fs::equivalent(original, archive, ec))
                fs::remove(original, ec);
        }
    }
}

} // namespace

bool ZipASeriesOfFilesTo(const rtl::TStrings& files, const rtl::String& zipName,
                         zip::TStorePathMode storePathMode, bool deleteOriginals) {
    try {
        // libzip writes a temporary file and puts it over zipName at Close. AddFiles leaves out
        // the archive being replaced, so a mask that matches its name does not pack the old
        // archive into the new one.
        zip::TZipArchive z;
        z.Create(zipName);
        // Per line, the files AddFiles stored for it.
        std::vector<std::vector<zip::TAddedFile>> stored(static_cast<size_t>(files.Count()));
        for (int32_t i = 0; i < files.Count(); ++i)
            z.AddFiles(files.Get(i), storePathMode, &stored[static_cast<size_t>(i)]);
        // Per entry, the file whose bytes Close writes there; Close forgets it.
        const std::vector<zip::TAddedFile> held = z.AddedFiles();
        if (ZipSeriesClosingHook != nullptr)
            ZipSeriesClosingHook();
        z.Close();
        if (ZipSeriesWrittenHook != nullptr)
            ZipSeriesWrittenHook();
        if (deleteOriginals)
            DeletePacked(files, stored, held, zipName);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void Initialize() {
    load_counter.Enter();
}

void Finalize() {
    if (load_counter.Leave()) {
        global_current_zip_ext_slash.clear();
    }
}

} // namespace zip_utils
