// Files, drives and dates. Paths have no drive letters: the drive of a path is the mount point
// that holds it, so a drive letter names no drive and DriveBits stays 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "rtl/dates.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace WinGenOk {

// The logical-drive mask read by the last drive test.
extern uint32_t DriveBits;

// s when it has at most 3 characters; else its absolute form ("." and ".." resolved, symbolic
// links kept) without a trailing "/".
rtl::String NormalisedPath(const rtl::String& s);
// The same in a zero-filled array of 261 units holding at most 260 of them.
std::array<char16_t, 261> NormalisedPathW(const rtl::String& s);

// A new list holding the folder itself, then, when recursive, every visible subfolder at any
// depth (each added, as the folder, a "/" and its name, before its own subfolders; names
// starting with "." are hidden). Names keep their case, since paths here tell case apart.
// Symbolic links to folders are not followed, so a link loop cannot recurse without end.
// Folders of one level come in name order. Yields after each entry and each subfolder.
std::unique_ptr<rtl::TStringList> ListOfSubFolders(const rtl::String& folder, bool recursive);

// The system's message for the last error (errno), at most 255 characters.
rtl::String GetLastErrorString();

// True when the volume holding drive (a path) has at least needed bytes free, or when its
// free space cannot be read; otherwise asks in a message box "Only %dMb space left on %s --
// Proceed?" (caption "Confirmation", OK and Cancel, question icon) and gives true for OK. An
// empty drive gives false.
bool ProceedIfLittleDiskSpace(const rtl::String& drive, int64_t needed);
// The name of fileName's backup: the same name with the extension ".bak"; "" when that is
// fileName itself, a file that would be its own backup (whose change would leave its old bytes
// nowhere). Every ".bak" backup takes its name from here.
rtl::String BackupFileName(const rtl::String& fileName);
// What copying a file to its backup came to.
enum TBackupOutcome : uint8_t {
    backup_made,   // the backup holds the file's bytes in a file of its own
    backup_itself, // no backup of its own: the backup's name is the file's own entry (nothing
                   // is copied then), or the file's entry changed during the copy
    backup_failed, // the copy failed, for the reason in error
};
// Copies fileName to its BackupFileName, replacing an older backup (a link there is replaced,
// never written through, wherever it leads); keepTime gives the backup fileName's modification
// time. The backup counts only when, after the copy, fileName's own entry (a link not followed)
// is still the entry it was before the copy and the backup's own entry is another file, a
// regular one: on a file system that ignores case "NOTES.bak" is the entry "NOTES.BAK", as a
// hard link at the backup's name is, and such a copy leaves the old bytes in no other file.
// backup_itself then, and for a file that has no backup name of its own (named ".bak"). Every
// ".bak" backup is made here. Never an exception; code (when given) as os::CopyFileSafely
// gives it.
TBackupOutcome MakeBackup(const rtl::String& fileName, bool keepTime, rtl::String& error,
                          int* code = nullptr);
// True for a file that does not exist. Otherwise asks in a confirmation dialog "Overwrite %s
// (with backup)?" (Yes, the default, and No); on Yes makes the file's backup (MakeBackup, the
// backup bearing the time it was made) and gives true, raising EInOutError when the copy fails;
// on No gives false. A file whose save would be refused (os::MayReplace: one the process may
// not write, a FIFO or device) raises, after the Yes and before any backup, what the save
// would raise (os::RaiseSafeWriteFailure: EFCreateError "Cannot create file "<name>".
// Permission denied"), the older backup left as it was. A file that has no backup name of its
// own (named ".bak") gives false unasked, and one whose backup would be the file itself false
// after the question, the file left as it was.
bool CheckedForOverWrite(const rtl::String& fileName);

// Whether s holds "*" or "?".
bool FileNameHasWildCards(const rtl::String& s);

// Whether the drive letter names a logical drive that is ready; refreshes DriveBits. Always
// false here, as no drive has a letter.
bool ValidDrive(char c);
bool ValidDriveW(char16_t c);
// Whether the volume holding the path is a fixed drive (drive type 3).
bool Fixed_Drive(const rtl::String& path);
// Whether the path's attributes can be read and it is a folder.
bool sIsADirectory(const rtl::String& path);
// "r" read-only ($01), "a" archive ($20), "s" system ($04), "h" hidden ($02), "d" directory
// ($10), in this order, for each bit that is set.
rtl::String AttributesToStr(uint16_t attributes);

// Makes fileName the name of a file that does not exist yet: a name without an extension gets
// a trailing "."; while the file exists, the name is cut before the last "." of its file name
// part and gets "_", the next batch file number (at least 3 digits, zero-padded) and the
// extension. The batch file number is shared by all calls and only grows. Always true.
bool ForcedToBeNewFile(rtl::String& fileName);
void SetBatchFileStartNumberTo(int32_t n); // max(n, 0)
int32_t GetBatchFileStartNumber();

// The last-write time of the running program's file (0 when it cannot be read), as a date,
// as date and time (in UserDefaultFormatSettings) and as "yyyy".
rtl::TDateTime Compilation_DateTime();
rtl::String Compilation_Date();
rtl::String Compilation_DateAndTime();
rtl::String Compilation_Year();

// Today as a whole day number of the date-time scale.
int32_t TodayAsLongint();
// The time of day of t in whole seconds (halves to even).
int32_t TodaysTimeInSeconds(rtl::TDateTime t);
// The same of now minus t: seconds elapsed within one day (whole days dropped; negative for
// a later t).
int32_t SecondsElapsedSince(rtl::TDateTime t);

// The message-table texts "true" and "false" / whether s is "true" without regard to case.
rtl::String BooleanToStr(bool b);
bool StrToBoolean(const rtl::String& s);

} // namespace WinGenOk
