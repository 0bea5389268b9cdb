/*
 * Lists files and folders through os::FindEntries, filtering every entry with Listable and
 * yielding once per entry seen. ListOfAllFilesIn searches one folder with the search's own mask,
 * and ListOfAllFilesMatchingExt builds that folder and mask from a file name. ListOfFilesAndDirs
 * first collects the whole folder list, then scans each folder with "*" and tests the split masks
 * itself. SortListOfFiles reorders any such list in place.
 */
#include "textproc/file_utils_listing.h"

#include <unordered_map>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/files.h"

namespace file_utils {

namespace {

// An entry with either attribute bit set is dropped by Listable.
constexpr int32_t kSkipped = os::faHidden | os::faSysFile;

// An empty name, any name starting with "." (which covers "." and ".." too) and hidden or system
// entries are never listed.
bool Listable(const os::TSearchRec& r) {
    return !r.Name.empty() && r.Name[0] != u'.' && (r.Attr & kSkipped) == 0;
}

// The folder with its trailing "/"; '' (the current folder) stays '', never the root "/".
rtl::String FolderPrefix(const rtl::String& Folder) {
    return Folder.empty() ? Folder : os::IncludeTrailingPathDelimiter(Folder);
}

// Splits on ";", trims each piece and drops empty ones: " *.txt ; *.doc" gives "*.txt" and
// "*.doc", and an empty or all-blank Masks gives no masks at all.
std::vector<rtl::String> SplitMasks(const rtl::String& Masks) {
    std::vector<rtl::String> masks;
    size_t start = 0;
    // The <= lets the text after the last ";" (or the whole text when there is none) be read as a
    // final piece.
    while (start <= Masks.size()) {
        size_t semi = Masks.find(u';', start);
        if (semi == rtl::String::npos)
            semi = Masks.size();
        rtl::String m = rtl::Trim(std::u16string_view(Masks).substr(start, semi - start));
        if (!m.empty())
            masks.push_back(std::move(m));
        start = semi + 1;
    }
    return masks;
}

// With no masks nothing matches, so ListOfFilesAndDirs then lists no files.
bool MatchesAny(const rtl::String& name, const std::vector<rtl::String>& masks) {
    for (const rtl::String& m : masks) {
        if (os::MatchesFileMask(name, m))
            return true;
    }
    return false;
}

// Adds the sub-folders of folder (which ends in "/"), each after its own sub-folders.
void AddSubFoldersDeepestFirst(const rtl::String& folder, rtl::TStringList& folders) {
    for (const os::TSearchRec& r : os::FindEntries(folder, u"*", os::faDirectory)) {
        my_kpSmall::MyYieldProcess();
        // Keeps only folders whatever the search returns, and never follows a symbolic link, so a
        // link back up the tree cannot recurse.
        if ((r.Attr & os::faDirectory) == 0 || (r.Attr & os::faSymLink) != 0 || !Listable(r))
            continue;
        rtl::String sub = folder + r.Name + os::PathDelim;
        // Recursing before adding puts every folder after all of its own sub-folders, so x/y/
        // comes before x/.
        AddSubFoldersDeepestFirst(sub, folders);
        folders.Add(sub);
    }
}

} // namespace

std::unique_ptr<rtl::TStringList> ListOfAllFilesIn(const rtl::String& Folder,
                                                   const rtl::String& Mask) {
    auto list = std::make_unique<rtl::TStringList>();
    rtl::String folder = FolderPrefix(Folder);
    for (const os::TSearchRec& r : os::FindEntries(folder, Mask, 0)) {
        my_kpSmall::MyYieldProcess();
        if (Listable(r) && (r.Attr & os::faDirectory) == 0)
            list->Add(folder + r.Name);
    }
    return list;
}

std::unique_ptr<rtl::TStringList> ListOfAllFilesMatchingExt(const rtl::String& FileName,
                                                            const rtl::String& NewExt,
                                                            bool IncludeItself) {
    rtl::String pattern = os::ChangeFileExt(FileName, NewExt);
    // For "/d/b.doc" and ".*" the pattern is "/d/b.*", searched as mask "b.*" in folder "/d/".
    auto list = ListOfAllFilesIn(os::ExtractFilePath(pattern), os::ExtractFileName(pattern));
    if (!IncludeItself) {
        // Walks backwards so a deletion does not shift the entries still to be checked; the
        // comparison is exact, so only an identical spelling of FileName is removed.
        for (int32_t i = list->Count() - 1; i >= 0; --i) {
            if (list->Get(i) == FileName)
                list->Delete(i);
        }
    }
    return list;
}

void ListOfFilesAndDirs(const rtl::String& Folder, const rtl::String& Masks, bool IncludeSubFolders,
                        std::unique_ptr<rtl::TStringList>& Files,
                        std::unique_ptr<rtl::TStringList>& Folders) {
    Files = std::make_unique<rtl::TStringList>();
    Folders = std::make_unique<rtl::TStringList>();
    rtl::String folder = FolderPrefix(Folder);
    // The start folder is always first, ahead of any sub-folder.
    Folders->Add(folder);
    if (IncludeSubFolders)
        AddSubFoldersDeepestFirst(folder, *Folders);
    std::vector<rtl::String> masks = SplitMasks(Masks);
    // Folders is complete before this loop starts, so files come out folder by folder in the
    // Folders order.
    for (int32_t i = 0; i < Folders->Count(); ++i) {
        rtl::String f = Folders->Get(i);
        for (const os::TSearchRec& r : os::FindEntries(f, u"*", 0)) {
            my_kpSmall::MyYieldProcess();
            if (Listable(r) && (r.Attr & os::faDirectory) == 0 && MatchesAny(r.Name, masks))
                Files->Add(f + r.Name);
        }
    }
}

void SortListOfFiles(rtl::TStringList& List, bool ByDate, bool Ascending) {
    const int sign = Ascending ? 1 : -1;
    if (ByDate) {
        // Each time is read once before sorting rather than on every comparison; a repeated name
        // shares one entry.
        std::unordered_map<rtl::String, rtl::TDateTime> times;
        for (int32_t i = 0; i < List.Count(); ++i) {
            // Starts at 0 for each file, so no earlier file's time carries over.
            rtl::TDateTime t = 0;
            os::FileAccessTime(List.Get(i), t);
            times[List.Get(i)] = t;
        }
        List.CustomSort([&](rtl::TStringList& l, int32_t a, int32_t b) {
            rtl::TDateTime ta = times[l.Get(a)], tb = times[l.Get(b)];
            // Returns -1, 0 or 1, and sign flips that for descending order.
            return sign * (ta < tb ? -1 : (ta > tb ? 1 : 0));
        });
        return;
    }
    List.CustomSort([&](rtl::TStringList& l, int32_t a, int32_t b) {
        rtl::String na = l.Get(a), nb = l.Get(b);
        // The file-name part decides first, ignoring case: "/A.TXT" sorts before "/x/d.txt"
        // because "A.TXT" comes before "d.txt".
        int c = rtl::CompareText(os::ExtractFileName(na), os::ExtractFileName(nb));
        if (c == 0)
            c = rtl::CompareStr(na, nb);
        return sign * (c < 0 ? -1 : (c > 0 ? 1 : 0));
    });
}

} // namespace file_utils
