/*
 * Checks whether files and folders exist, using their attributes, and lets names in UNC folders be
 * answered with a default instead. Tests whether a folder is writeable by creating a probe file,
 * reads the read-only attribute from the first search match, and checks whether a folder is empty.
 * GetFileStatusOfAFile builds on DriveAndFileExist, and the read-only checks share FirstMatch.
 */
#include "textproc/file_utils_exist.h"

#include <vector>

#include "os/files.h"

namespace file_utils {

namespace {

// The first entry that matches Name (a folder and a name or mask); false when none.
bool FirstMatch(const rtl::String& Name, os::TSearchRec& found) {
    // The trailing delimiter is dropped, so "a/b/" searches folder "a/" for the entry "b".
    rtl::String path = os::ExcludeTrailingPathDelimiter(Name);
    std::vector<os::TSearchRec> entries =
        os::FindEntries(os::ExtractFilePath(path), os::ExtractFileName(path), os::faAnyFile);
    if (entries.empty())
        return false;
    found = entries.front();
    return true;
}

} // namespace

bool DriveAndFileExist(const rtl::String& FileName, bool AllowUNC, bool UNCDefault) {
    if (FileName.empty())
        return false;
    // UNCDefault is returned without touching the file system.
    if (!AllowUNC && os::IsUNCName(FileName))
        return UNCDefault;
    int32_t attr = os::FileGetAttr(FileName);
    // A name is true only when its attributes are readable, it is not a folder, and FileExists
    // agrees.
    return attr != os::INVALID_FILE_ATTRIBUTES && (attr & os::faDirectory) == 0 &&
           os::FileExists(FileName);
}

bool DriveAndFolderExist(const rtl::String& Folder, bool AllowUNC, bool UNCDefault) {
    if (Folder.empty())
        return false;
    if (!AllowUNC && os::IsUNCName(Folder))
        return UNCDefault;
    int32_t attr = os::FileGetAttr(Folder);
    // The attributes are tried first. DirectoryExists decides whenever they are unreadable or lack
    // the folder bit.
    if (attr != os::INVALID_FILE_ATTRIBUTES && (attr & os::faDirectory) != 0)
        return true;
    return os::DirectoryExists(Folder);
}

TQXFilestatus GetFileStatusOfAFile(const rtl::String& FileName, bool AllowUNC) {
    if (!AllowUNC && os::IsUNCName(FileName))
        return fs_unknown;
    // AllowUNC is true whenever this line is reached, so UNCDefault plays no part; any failure
    // reads as fs_moved.
    return DriveAndFileExist(FileName, AllowUNC) ? fs_exists : fs_moved;
}

bool IsDirectoryWriteable(const rtl::String& Folder) {
    if (Folder.empty())
        return false;
    return os::CanCreateNewFile(os::IncludeTrailingPathDelimiter(Folder) + u"chk.tmp");
}

bool ReadOnlyFileW(const rtl::String& Name) {
    os::TSearchRec r;
    // Only the first match is examined, even when a mask matches several entries.
    return FirstMatch(Name, r) && (r.Attr & os::faReadOnly) != 0;
}

bool ReadOnlyFolderW(const rtl::String& Name) {
    os::TSearchRec r;
    return FirstMatch(Name, r) && (r.Attr & os::faDirectory) != 0 && (r.Attr & os::faReadOnly) != 0;
}

bool FolderIsEmpty(const rtl::String& Folder) {
    for (const os::TSearchRec& r : os::FindEntries(Folder, u"*.*", os::faAnyFile)) {
        // An entry whose name does not start with "." makes the folder non-empty, and so does an
        // empty name. Entries starting with ".", including "." and "..", are ignored.
        if (r.Name.empty() || r.Name[0] != u'.')
            return false;
    }
    return true;
}

} // namespace file_utils
