/*
 * Gathers the file, drive, date and naming helpers used around saving and batch processing. Paths
 * are rtl::Strings with "/" separators, turned into std::filesystem paths through UTF-8. Saving
 * goes through CheckedForOverWrite, which asks the user, refuses early when the later replace
 * would be refused, and makes a ".bak" copy with MakeBackup before returning true. DriveBits and
 * the batch file number are module state; the number is shared by ForcedToBeNewFile and its setter
 * and getter.
 */
#include "foundation/WinGenOk_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "os/volumes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "ui/forms.h"

namespace WinGenOk {

// Refreshed from os::GetLogicalDrives on each ValidDriveLetter call that passes the letter check;
// bit 0 stands for A.
uint32_t DriveBits = 0;

namespace {

namespace fs = std::filesystem;

// The last number used as a new-file suffix; ForcedToBeNewFile increments it before use, so a
// start of 0 gives "_001" first.
int32_t batch_file_number = 0;

constexpr uint16_t faReadOnly = 0x01;
constexpr uint16_t faHidden = 0x02;
constexpr uint16_t faSysFile = 0x04;
constexpr uint16_t faDirectory = 0x10;
constexpr uint16_t faArchive = 0x20;

fs::path ToPath(const rtl::String& s) {
    return fs::path(rtl::StringToUtf8(s));
}

rtl::String FromPath(const fs::path& p) {
    return rtl::Utf8ToString(p.string());
}

// The index of the first character of the file name part.
size_t FileNameStart(const rtl::String& name) {
    // Only "/" separates folders: "a/b.c/d" has its name start at index 6.
    size_t slash = name.rfind(u'/');
    return slash == rtl::String::npos ? 0 : slash + 1;
}

// The index of the last "." of the file name part; npos when it has none.
size_t ExtensionDot(const rtl::String& name) {
    size_t dot = name.rfind(u'.');
    // A dot inside a folder name does not count, so "a/b.c/d" has no extension.
    return dot == rtl::String::npos || dot < FileNameStart(name) ? rtl::String::npos : dot;
}

// A file (not a folder) of that name exists.
bool FileExists(const rtl::String& name) {
    if (name.empty())
        return false;
    std::error_code ec;
    fs::file_status st = fs::status(ToPath(name), ec);
    // Any status error, such as a missing file or no permission, counts as not existing.
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

// A drive is ready when it answers a size query; no error box is shown here for one that is
// not.
bool DriveIsReady(const rtl::String& root) {
    os::DiskSpace space;
    return os::GetDiskFreeSpace(root, space);
}

bool ValidDriveLetter(char16_t c) {
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z')
        return false;
    DriveBits = os::GetLogicalDrives();
    if ((DriveBits & (1u << (c - u'A'))) == 0)
        return false;
    return DriveIsReady(rtl::String(1, c) + u":/");
}

void AddSubFoldersOf(const rtl::String& folder, rtl::TStringList& list) {
    std::error_code ec;
    fs::directory_iterator it(ToPath(folder), ec);
    if (ec)
        return;
    std::vector<rtl::String> names;
    for (const fs::directory_entry& entry : it) {
        my_kpSmall::MyYieldProcess();
        std::error_code entryEc;
        // A symbolic link is not descended into.
        if (!entry.is_directory(entryEc) || entry.is_symlink(entryEc))
            continue;
        rtl::String name = FromPath(entry.path().filename());
        if (name.empty() || name[0] == u'.')
            continue;
        names.push_back(std::move(name));
    }
    // Sorting makes each level appear in name order, and each folder is followed directly by its
    // own subfolders, depth first.
    std::sort(names.begin(), names.end());
    rtl::String prefix = folder;
    if (prefix.empty() || prefix.back() != u'/')
        prefix += u'/';
    for (const rtl::String& name : names) {
        rtl::String path = prefix + name;
        list.Add(path);
        AddSubFoldersOf(path, list);
        my_kpSmall::MyYieldProcess();
    }
}

} // namespace

rtl::String NormalisedPath(const rtl::String& s) {
    // Paths of three units or fewer, such as "C:/" or "/", are returned unchanged.
    if (s.size() <= 3)
        return s;
    std::error_code ec;
    fs::path abs = fs::absolute(ToPath(s), ec);
    if (ec)
        return s;
    rtl::String out = FromPath(abs.lexically_normal());
    while (out.size() > 1 && out.back() == u'/')
        out.pop_back();
    return out;
}

std::array<char16_t, 261> NormalisedPathW(const rtl::String& s) {
    std::array<char16_t, 261> a{};
    rtl::String n = NormalisedPath(s);
    // Longer paths are cut at 260 units; the 261st unit stays NUL.
    size_t count = n.size() < 260 ? n.size() : 260;
    for (size_t i = 0; i < count; ++i)
        a[i] = n[i];
    return a;
}

std::unique_ptr<rtl::TStringList> ListOfSubFolders(const rtl::String& folder, bool recursive) {
    auto list = std::make_unique<rtl::TStringList>();
    // The folder itself is the first entry even when it has no subfolders or cannot be read.
    list->Add(folder);
    if (recursive)
        AddSubFoldersOf(folder, *list);
    return list;
}

rtl::String GetLastErrorString() {
    // errno is taken first, before any other call can overwrite it.
    int err = errno;
    char buf[256] = {};
    // The GNU form returns the message, which may or may not be in buf.
    const char* msg = strerror_r(err, buf, sizeof buf);
    rtl::String s = rtl::Utf8ToString(msg != nullptr ? msg : "");
    if (s.size() > 255)
        s.resize(255);
    return s;
}

bool ProceedIfLittleDiskSpace(const rtl::String& drive, int64_t needed) {
    if (drive.empty())
        return false;
    os::DiskSpace space;
    // When the free space cannot be queried, the operation proceeds without asking.
    if (!os::GetDiskFreeSpace(drive, space))
        return true;
    // The larger of the two free counts is taken and clamped to INT64_MAX, so the signed
    // comparison with needed holds.
    uint64_t larger = space.freeToCaller > space.totalFree ? space.freeToCaller : space.totalFree;
    int64_t available =
        larger > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(larger);
    if (available >= needed)
        return true;
    rtl::String text =
        rtl::Format(u"Only %dMb space left on %s -- Proceed?", {available / 1048576, drive});
    return ui::MessageBox(0, text, u"Confirmation", ui::MB_OKCANCEL | ui::MB_ICONQUESTION) ==
           ui::IDOK;
}

rtl::String BackupFileName(const rtl::String& fileName) {
    size_t dot = ExtensionDot(fileName);
    // The extension is replaced, or ".bak" is added when there is none: "notes.txt" and "notes"
    // both give "notes.bak".
    rtl::String backup = (dot == rtl::String::npos ? fileName : fileName.substr(0, dot)) + u".bak";
    // A file already named with ".bak" would back up onto itself, so the empty result marks that
    // case.
    return backup == fileName ? rtl::String() : backup;
}

TBackupOutcome MakeBackup(const rtl::String& fileName, bool keepTime, rtl::String& error,
                          int* code) {
    try {
        const rtl::String backup = BackupFileName(fileName);
        if (backup.empty())
            return backup_itself;
        os::TFileId before;
        // The file's identity before the copy, used below to tell a real second file from the file
        // itself.
        const bool was = os::EntryFileId(fileName, before);
        // Written anew beside the backup's name, which it then takes: a link there is replaced,
        // never written through. A copy onto the file's own entry writes nothing.
        if (!os::CopyFileSafely(fileName, backup, os::place_replacing, keepTime, error, code))
            return backup_failed;
        os::TFileId after;
        const os::TFileIdentity copy = os::IdentityOfEntry(backup);
        // backup_made only when the file keeps its identity and the backup entry exists as a
        // different file; any other result, including a backup entry that is the file itself, is
        // backup_itself.
        if (was && os::EntryFileId(fileName, after) && after == before && copy.exists &&
            os::TFileId{copy.device, copy.inode} != after)
            return backup_made;
        return backup_itself;
    } catch (...) {
        error = u"Cannot back up " + fileName + u": out of memory";
        return backup_failed;
    }
}

bool CheckedForOverWrite(const rtl::String& fileName) {
    if (!FileExists(fileName))
        return true;
    const rtl::String backup = BackupFileName(fileName);
    // A name with no usable backup name is refused rather than overwritten without a backup.
    if (backup.empty())
        return false;
    rtl::String text = rtl::Format(u"Overwrite %s (with backup)?", {fileName});
    if (ui::MessageDlg(text, ui::mtConfirmation, {ui::mbYes, ui::mbNo}, 0, ui::mbYes) != ui::mrYes)
        return false;
    // The save that follows would be refused: it is refused now, before the backup, which would
    // otherwise take the place of the older one for nothing.
    int code = 0;
    if (!os::MayReplace(rtl::StringToUtf8(fileName), code))
        os::RaiseSafeWriteFailure(fileName, {os::sw_refused, code});
    rtl::String error;
    // backup_itself means no separate copy exists, so the overwrite is refused; a failed copy
    // raises EInOutError with the system code.
    switch (MakeBackup(fileName, false, error, &code)) {
    case backup_made:
        return true;
    case backup_itself:
        return false;
    case backup_failed:
        break;
    }
    throw rtl::EInOutError(rtl::Format(u"Cannot copy %s to %s: %s", {fileName, backup, error}),
                           code);
}

bool FileNameHasWildCards(const rtl::String& s) {
    return s.find_first_of(u"*?") != rtl::String::npos;
}

bool ValidDrive(char c) {
    return ValidDriveLetter(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

bool ValidDriveW(char16_t c) {
    return ValidDriveLetter(c);
}

bool Fixed_Drive(const rtl::String& path) {
    return os::DriveTypeOfPath(path) == os::DRIVE_FIXED;
}

bool sIsADirectory(const rtl::String& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(ToPath(path), ec) && !ec;
}

// Letters come in the order r, a, s, h, d: 0x21 gives "ra".
rtl::String AttributesToStr(uint16_t attributes) {
    rtl::String s;
    if (attributes & faReadOnly)
        s += u'r';
    if (attributes & faArchive)
        s += u'a';
    if (attributes & faSysFile)
        s += u's';
    if (attributes & faHidden)
        s += u'h';
    if (attributes & faDirectory)
        s += u'd';
    return s;
}

bool ForcedToBeNewFile(rtl::String& fileName) {
    // A name without an extension gets a bare ".", so the extension kept below is "." and the
    // result ends in "." even when no file was there.
    if (ExtensionDot(fileName) == rtl::String::npos)
        fileName += u'.';
    const rtl::String extension = fileName.substr(ExtensionDot(fileName));
    while (FileExists(fileName)) {
        my_kpSmall::MyYieldProcess();
        // Each retry cuts the current name, so suffixes stack: if "a.txt" and "a_001.txt" exist,
        // the next try is "a_001_002.txt".
        rtl::String cut = fileName.substr(0, ExtensionDot(fileName));
        // Past the largest number the count starts again at 1; taken names are skipped.
        batch_file_number = batch_file_number == INT32_MAX ? 1 : batch_file_number + 1;
        rtl::String number = rtl::IntToStr(batch_file_number);
        // Numbers are padded to three digits: 7 gives "007", and 1234 stays as it is.
        if (number.size() < 3)
            number.insert(0, 3 - number.size(), u'0');
        fileName = cut + u"_" + number + extension;
    }
    return true;
}

void SetBatchFileStartNumberTo(int32_t n) {
    batch_file_number = n < 0 ? 0 : n;
}

int32_t GetBatchFileStartNumber() {
    return batch_file_number;
}

rtl::TDateTime Compilation_DateTime() {
    rtl::TDateTime built = 0;
    // The program file's age is the result; 0 when it cannot be read.
    return os::FileAge(os::ProgramFileName(), built) ? built : 0;
}

rtl::String Compilation_Date() {
    return rtl::DateToStr(Compilation_DateTime(), UserDefaultFormatSettings());
}

rtl::String Compilation_DateAndTime() {
    return rtl::DateTimeToStr(Compilation_DateTime(), UserDefaultFormatSettings());
}

rtl::String Compilation_Year() {
    return rtl::FormatDateTime(u"yyyy", Compilation_DateTime());
}

int32_t TodayAsLongint() {
    return static_cast<int32_t>(rtl::Trunc(rtl::Date()));
}

int32_t TodaysTimeInSeconds(rtl::TDateTime t) {
    // The fraction of a day times 86400, rounded: 0.5 gives 43200 seconds.
    return static_cast<int32_t>(rtl::Round(rtl::Frac(t) * 86400.0));
}

int32_t SecondsElapsedSince(rtl::TDateTime t) {
    // Only the fraction of the difference counts, so a time more than a day ago wraps: 1.25 days
    // gives 21600.
    return TodaysTimeInSeconds(rtl::Now() - t);
}

rtl::String BooleanToStr(bool b) {
    return b ? GeneralRuntime1Const::_QXTrue() : GeneralRuntime1Const::_QXFalse();
}

bool StrToBoolean(const rtl::String& s) {
    // The match ignores case; anything but the true text, empty included, gives false.
    return rtl::SameText(s, GeneralRuntime1Const::_QXTrue());
}

} // namespace WinGenOk
