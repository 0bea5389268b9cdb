/*
 * Converts file names to and from a portable form with "$user_drive" and "$userdir" placeholders,
 * and adds small helpers for names, filters and folders. DriveOf decides a name's drive, SameDrive
 * compares two drives, and WithoutDrive and JoinedWithDelimiter rebuild a name around a
 * placeholder. The conversion functions chain these helpers. ConvertedAppFolderInFilename and
 * CheckUserDirConstFolder feed the program's folder into ConvertedUserFolderInFilename. The
 * remaining functions work on the text alone or look a name up on disk once.
 */
#include "textproc/file_utils_names.h"

#include <optional>
#include <string>

#include "os/files.h"
#include "os/volumes.h"

namespace file_utils {

const rtl::String user_drive_const = u"$user_drive";
const rtl::String user_dir_const = u"$userdir";
const rtl::String same_file_const = u"$SAME_FILE";

namespace {

bool IsDelimiter(char16_t c) {
    return c == u'/' || c == u'\\';
}

// The drive of a name (see the header); nothing for a relative name.
std::optional<rtl::String> DriveOf(const rtl::String& name) {
    // The UNC check comes first because a UNC name does not start with "/" and would otherwise
    // count as relative.
    if (os::IsUNCName(name))
        return os::ExtractFileDrive(name);
    if (name.empty() || name[0] != u'/')
        return std::nullopt;
    std::vector<os::MountEntry> table = os::SystemMountTable();
    rtl::String expanded = os::ExpandFileName(name);
    // The lookup uses the expanded text, so ".." and relative parts are resolved before a mount is
    // chosen.
    const os::MountEntry* m = os::MountHolding(table, rtl::StringToUtf8(expanded));
    // No holding mount gives the empty drive, the same as the root mount.
    if (m == nullptr)
        return rtl::String();
    rtl::String point = rtl::Utf8ToString(m->mountPoint);
    return point == u"/" ? rtl::String() : point;
}

bool SameDrive(const std::optional<rtl::String>& a, const std::optional<rtl::String>& b) {
    // A relative name (nullopt) never shares a drive, not even with another relative name.
    return a && b && rtl::SameText(*a, *b);
}

bool StartsWithText(const rtl::String& s, const rtl::String& prefix) {
    return s.size() >= prefix.size() &&
           rtl::SameText(std::u16string_view(s).substr(0, prefix.size()), prefix);
}

// The path of a name without its drive (the drive as DriveOf gives it).
rtl::String WithoutDrive(const rtl::String& name, const rtl::String& drive) {
    // Drive "/home" turns "/home/u/a" into "/u/a"; the empty drive of the root mount leaves the
    // name whole.
    if (name.size() >= drive.size() && rtl::SameText(name.substr(0, drive.size()), drive))
        return name.substr(drive.size());
    return name;
}

rtl::String JoinedWithDelimiter(const rtl::String& head, const rtl::String& rest) {
    // Avoids doubling or dropping the "/": "$user_drive" with "/x" gives "$user_drive/x", and with
    // "data/b.txt" it gives "$user_drive/data/b.txt".
    if (!rest.empty() && IsDelimiter(rest[0]))
        return head + rest;
    return head + os::PathDelim + rest;
}

rtl::String ProgramFolder() {
    rtl::String exe = os::ProgramFileName();
    // An empty program name gives '', so callers can skip the conversion.
    return exe.empty() ? rtl::String() : os::ExtractFilePath(exe);
}

} // namespace

rtl::String ConvertedFilenameIfUserDrive(const rtl::String& FileName, bool ToPlaceholder) {
    // Without an absolute program name there is no drive, and names pass through unchanged in both
    // directions.
    std::optional<rtl::String> programDrive = DriveOf(os::ProgramFileName());
    if (!programDrive)
        return FileName;
    if (ToPlaceholder) {
        std::optional<rtl::String> drive = DriveOf(FileName);
        if (SameDrive(drive, programDrive))
            return JoinedWithDelimiter(user_drive_const, WithoutDrive(FileName, *drive));
        return FileName;
    }
    // Here the placeholder must begin the name, with the same case, and the drive goes straight in
    // front of what follows: "$user_drive/x/y.txt" with the root drive '' gives "/x/y.txt".
    if (FileName.compare(0, user_drive_const.size(), user_drive_const) == 0)
        return *programDrive + FileName.substr(user_drive_const.size());
    return FileName;
}

rtl::String ConvertedUserFolderInFilename(const rtl::String& UserDir, const rtl::String& FileName,
                                          bool ToPlaceholder) {
    if (!ToPlaceholder)
        return ConvertedFilenameFromUserDirFName(UserDir, FileName);
    std::optional<rtl::String> userDrive = DriveOf(UserDir);
    std::optional<rtl::String> drive = DriveOf(FileName);
    // This check returns relative names, names on other drives, and every name when UserDir itself
    // has no drive.
    if (!SameDrive(drive, userDrive))
        return FileName;
    rtl::String dir = os::IncludeTrailingPathDelimiter(UserDir);
    // A name equal to UserDir, with or without its trailing "/", is not inside it and takes the
    // "$user_drive" form below.
    if (StartsWithText(FileName, dir) && !rtl::SameText(FileName, dir) &&
        !rtl::SameText(FileName, UserDir))
        return user_dir_const + FileName.substr(dir.size() - 1);
    return JoinedWithDelimiter(user_drive_const, WithoutDrive(FileName, *drive));
}

rtl::String ConvertedFilenameFromUserDirFName(const rtl::String& UserDir,
                                              const rtl::String& FileName) {
    // rtl::Pos finds the placeholder anywhere and counts from 1, returning 0 when it is absent;
    // whatever stands before the placeholder is dropped from the result.
    int32_t p = rtl::Pos(user_dir_const, FileName);
    // For "$userdir/lists/a.lst" p is 1, so copying starts at 1 + 8 + 1 = 10 and leaves
    // "lists/a.lst" to follow UserDir.
    if (p > 0) {
        // The placeholder and the delimiter behind it make way for UserDir and its delimiter.
        return os::IncludeTrailingPathDelimiter(UserDir) +
               rtl::Copy(FileName, p + rtl::Length(user_dir_const) + 1, INT32_MAX);
    }
    // This is checked only after "$userdir"; the two placeholders differ from their sixth
    // character on, so neither is mistaken for the other.
    p = rtl::Pos(user_drive_const, FileName);
    if (p > 0) {
        std::optional<rtl::String> drive = DriveOf(UserDir);
        // Everything after the placeholder is kept, so "$user_drivedata/b.txt" gives rest
        // "data/b.txt", and JoinedWithDelimiter supplies the "/".
        rtl::String rest = rtl::Copy(FileName, p + rtl::Length(user_drive_const), INT32_MAX);
        // A UserDir without a drive gives an empty head, so "$user_drive/x" becomes "/x".
        return JoinedWithDelimiter(drive ? *drive : rtl::String(), rest);
    }
    return FileName;
}

rtl::String ConvertedAppFolderInFilename(const rtl::String& FileName, bool ToPlaceholder) {
    rtl::String folder = ProgramFolder();
    if (folder.empty())
        return FileName;
    return ConvertedUserFolderInFilename(folder, FileName, ToPlaceholder);
}

void CheckUserDirConstFolder(rtl::TStrings& List, bool ToPlaceholder) {
    for (int32_t i = 0; i < List.Count(); ++i) {
        rtl::String s = List.Get(i);
        // The program's folder is looked up again for every line.
        rtl::String converted = ConvertedAppFolderInFilename(s, ToPlaceholder);
        if (converted != s)
            List.Put(i, converted);
    }
}

rtl::String CleanedUpFilename(const rtl::String& FileName) {
    static constexpr std::u16string_view bad = u"\\/:|<>^+=?[]\"*";
    rtl::String name = os::ExtractFileName(FileName);
    rtl::String cleaned;
    cleaned.reserve(name.size());
    for (char16_t c : name) {
        // Characters below 32 are control characters; each removed character simply vanishes, so
        // "a?<b>" becomes "ab".
        if (c < 32 || bad.find(c) != std::u16string_view::npos)
            continue;
        cleaned += c;
    }
    rtl::String result = os::ExtractFilePath(FileName) + cleaned;
    // When the name part is empty the result would end in the folder's "/": "/x/y/" gives "/x/y".
    if (!result.empty() && result.back() == os::PathDelim)
        result.pop_back();
    return result;
}

rtl::String RemoveDotsFromFilename(const rtl::String& S) {
    rtl::String r;
    r.reserve(S.size());
    for (char16_t c : S) {
        if (c != u'.')
            r += c;
    }
    return r;
}

rtl::String FileNameWithParentFolderOnly(const rtl::String& FileName) {
    rtl::String parent = os::ExtractFilePath(FileName);
    // A parent of '' or "/" leaves no parent folder to keep, so the name is returned whole.
    if (parent.size() <= 1)
        return FileName;
    // For "/a/b/c/d.txt" the parent "/a/b/c/" loses its "/", and its own path "/a/b/" (5
    // characters) is cut off, leaving "c/d.txt".
    rtl::String grand = os::ExtractFilePath(parent.substr(0, parent.size() - 1));
    return FileName.substr(grand.size());
}

rtl::String FileNameFromSuggestedOrExisting(const rtl::String& Existing,
                                            const rtl::String& Suggested,
                                            const rtl::String& NewExt) {
    if (os::FileExists(Existing))
        return os::ChangeFileExt(Existing, NewExt);
    return os::ChangeFileExt(Suggested, NewExt);
}

rtl::String FileFilterWithinFilterText(const rtl::String& FilterText) {
    rtl::String s = FilterText;
    int32_t open = rtl::Pos(u"(", s);
    if (open > 0) {
        // Pos and PosEx count from 1 and give 0 when nothing is found; "Text files (*.txt)" has
        // "(" at 12 and ")" at 18, so 5 characters are copied from 13.
        int32_t close = rtl::PosEx(u")", s, open + 1);
        if (close > 0)
            s = rtl::Copy(s, open + 1, close - open - 1);
    }
    s = rtl::Trim(s);
    // An empty pair "()" and an empty text both fall back to "*.*".
    return s.empty() ? rtl::String(u"*.*") : s;
}

int32_t PathDelimiterCount(const rtl::String& S) {
    int32_t n = 0;
    for (char16_t c : S) {
        if (c == os::PathDelim)
            ++n;
    }
    return n;
}

rtl::String NameUpToXPathDelimiters(const rtl::String& S, int32_t X) {
    // An X below 1 asks for no delimiter and gives ''.
    if (X < 1)
        return rtl::String();
    int32_t seen = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        // For "/a/b/c" and X = 3 the third "/" is at index 4, giving "/a/b"; X = 1 stops at index
        // 0 and gives ''.
        if (S[i] == os::PathDelim && ++seen == X)
            return S.substr(0, i);
    }
    return rtl::String();
}

rtl::String FormattedFNAsParameter(const rtl::String& FileName) {
    if (os::FileExists(FileName))
        return u"\"" + FileName + u"\"";
    return FileName;
}

rtl::String GetLongPathNameW(const rtl::String& Path) {
    return os::ExpandFileName(Path);
}

rtl::String CommonDrivePathElements(const rtl::String& A, const rtl::String& B) {
    size_t n = 0;
    // Compares one character at a time, ignoring case, and the result keeps A's spelling:
    // "/home/u/texts/a.txt" and "/home/U/out/" agree on 8 characters.
    while (n < A.size() && n < B.size() &&
           rtl::SameText(std::u16string_view(&A[n], 1), std::u16string_view(&B[n], 1)))
        ++n;
    // Cutting back to the last "/" drops a half-matched component: "/home/ab" and "/home/ac" share
    // "/home/a" but give "/home/".
    size_t last = A.substr(0, n).rfind(os::PathDelim);
    if (last == rtl::String::npos)
        return rtl::String();
    return A.substr(0, last + 1);
}

rtl::String NewSubFolderFrom(const rtl::String& FileName, const rtl::String& Folder) {
    rtl::String common =
        CommonDrivePathElements(FileName, os::IncludeTrailingPathDelimiter(Folder));
    rtl::String path = os::ExtractFilePath(FileName);
    // "/home/u/texts/a/b.txt" with "/home/u/out" shares "/home/u/", which leaves "texts/a/" and
    // then "texts/a".
    if (path.size() <= common.size())
        return rtl::String();
    return os::ExcludeTrailingPathDelimiter(path.substr(common.size()));
}

rtl::String FolderWithPattern(const rtl::String& Folder, const rtl::String& Pattern) {
    // Folder is joined to the found name as it stands, so it must carry its trailing "/"; a
    // matching file can be returned as well as a folder.
    std::vector<os::TSearchRec> found = os::FindEntries(Folder, Pattern, os::faDirectory);
    if (found.empty())
        return rtl::String();
    return Folder + found.front().Name;
}

bool FolderProposedIsOriginalFolder(const rtl::String& A, const rtl::String& B) {
    if (A.empty() || B.empty())
        return false;
    // Expansion resolves ".." and relative names before the two folders are compared.
    return rtl::SameText(os::ExtractFilePath(os::ExpandFileName(A)),
                         os::ExtractFilePath(os::ExpandFileName(B)));
}

std::unique_ptr<rtl::TStringList> FoldersFromSameHead(const rtl::String& S) {
    auto list = std::make_unique<rtl::TStringList>();
    rtl::String rest = S;
    rtl::String head;
    bool first = true;
    // The first piece sets head to its parent, so "/corpus/news" gives "/corpus/"; every later
    // piece is joined to that head.
    auto add = [&](const rtl::String& piece) {
        if (first) {
            list->Add(piece);
            head = os::ExtractFilePath(os::ExcludeTrailingPathDelimiter(piece));
            first = false;
        } else {
            list->Add(head + piece);
        }
    };
    for (int32_t p = rtl::Pos(u"|", rest); p > 0; p = rtl::Pos(u"|", rest)) {
        add(rtl::Trim(rtl::Copy(rest, 1, p - 1)));
        // Removes the piece and its "|", so the next search starts after them.
        rtl::Delete(rest, 1, p);
    }
    rest = rtl::Trim(rest);
    // A trailing "|" leaves nothing here, so "/a/b|" gives one entry.
    if (!rest.empty())
        add(rest);
    return list;
}

} // namespace file_utils
