// Favourites: the first byte picks a folder's list of files, a folder's stream, or a whole
// favourites file read by the iterator. A stream that reads saves and reads back to the same
// bytes; favourites that read count every file they hold, report progress within 100 per
// cent, and hand the host only files inside their folders.
#include <filesystem>

#include "components/My_FileHandling.h"
#include "foundation/my_types.h"
#include "fuzz/fuzz_target.h"
#include "textproc/PeruseDir.h"

namespace {

// Whether path holds a ".." step, judged by the path's own components (independently of the
// reader's check).
bool HasParentStep(const rtl::String& path) {
    for (const std::filesystem::path& part : std::filesystem::path(rtl::StringToUtf8(path)))
        if (part == "..")
            return true;
    return false;
}

void ReadFavourites(const uint8_t* data, size_t size) {
    fuzz::TFuzzFile file(data, size, ".fav");
    My_FileHandling::TFileAndDirIterator it(nullptr);
    it.fFavouritesFilename = file.Name();
    try {
        if (!it.ReadFavourites())
            return;
    } catch (const rtl::Exception&) {
        return;
    }
    int64_t files = 0;
    for (int32_t i = 0; i < it.fFolderlist->Count(); ++i)
        files += it.fGetOneFolderful(i)->fGetTotalFiles();
    if (files != it.fTotal)
        fuzz::Fail("the total is not the files read");
    it.fOnFilesProgress = [](int32_t percent) {
        if (percent < 0 || percent > 100)
            fuzz::Fail("progress beyond 100 per cent");
        return true;
    };
    const PeruseDir::TFolderful* folder = nullptr;
    it.fOnProcessingDir = [&](const rtl::String&, int32_t n, int32_t, int32_t) {
        folder = it.fGetOneFolderful(n - 1);
    };
    it.fOnProcessingAFile = [&](const rtl::String& name, const PeruseDir::TMySearchRec& r) {
        // Inside means under the folder as a folder: "/h" holds neither "/hx.txt" nor "x.txt".
        rtl::String dir = folder->fDirname;
        if (!dir.ends_with(u'/'))
            dir += u'/';
        if (!name.starts_with(dir) || name.size() == dir.size() ||
            HasParentStep(name.substr(dir.size())) ||
            (r.Number_Within_Zip <= 0 && name.find(u'/', dir.size()) != rtl::String::npos))
            fuzz::Fail("a file outside its folder handed to the host");
    };
    it.ProcessAllFilesFound();
}

} // namespace

int FuzzFavourites(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t pick = data[0] % 3;
    ++data;
    --size;
    if (pick == 2) {
        my_types_mini::current_tool_var = my_types_mini::tt_wordlist;
        ReadFavourites(data, size);
        return 0;
    }
    auto in = fuzz::MemoryStreamOf(data, size);
    if (pick == 0) {
        PeruseDir::TMySearchRecList list;
        if (list.ReadFromStream(*in))
            fuzz::CheckSavesAsRead(
                list, [] { return std::make_unique<PeruseDir::TMySearchRecList>(); },
                [](PeruseDir::TMySearchRecList& l, rtl::TStream& s) { return l.SaveToStream(s); },
                [](PeruseDir::TMySearchRecList& l, rtl::TStream& s) {
                    return l.ReadFromStream(s);
                });
        return 0;
    }
    PeruseDir::TFolderful folder(u"/fuzz/");
    if (folder.ReadFromStream(*in))
        fuzz::CheckSavesAsRead(
            folder, [] { return std::make_unique<PeruseDir::TFolderful>(u"/other/"); },
            [](PeruseDir::TFolderful& f, rtl::TStream& s) { return f.SaveToStream(s); },
            [](PeruseDir::TFolderful& f, rtl::TStream& s) { return f.ReadFromStream(s); });
    return 0;
}
