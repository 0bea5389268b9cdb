// Files and folders: file-name parts, attributes, dates, copies, deletions, folder creation
// and removal, and folder searches with file masks.
//
// Paths use "/" as the path delimiter and have no drive part, so ExtractFileDrive gives ''
// for a local path. Attributes are made from the file's mode: a folder has faDirectory, a
// regular file faArchive, a name starting with "." is faHidden, a device, pipe or socket is
// faSysFile, and an entry with no write permission bit at all is faReadOnly. Dates are local
// date-times (TDateTime) of the file's last-write or last-access time.
//
// File masks follow the platform's rules: "*" any run of characters, "?" any one character,
// letters compared without regard to case; "*" and "*.*" match every name, and a mask ending
// in ".*" also matches the name without its dot and extension.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/dates.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace os {

constexpr int32_t faReadOnly = 0x01;
constexpr int32_t faHidden = 0x02;
constexpr int32_t faSysFile = 0x04;
constexpr int32_t faVolumeID = 0x08;
constexpr int32_t faDirectory = 0x10;
constexpr int32_t faArchive = 0x20;
constexpr int32_t faNormal = 0x80;
constexpr int32_t faTemporary = 0x100;
constexpr int32_t faSymLink = 0x400;
constexpr int32_t faAnyFile = 0x1FF;
// What FileGetAttr gives for an entry whose attributes cannot be read.
constexpr int32_t INVALID_FILE_ATTRIBUTES = -1;

constexpr char16_t PathDelim = u'/';

// File-name parts. ExtractFilePath keeps the final delimiter, ExtractFileDir drops it (but
// keeps the root "/"). The extension is the part from the last "." of the name part on.
rtl::String ExtractFilePath(const rtl::String& fileName);
rtl::String ExtractFileDir(const rtl::String& fileName);
rtl::String ExtractFileName(const rtl::String& fileName);
rtl::String ExtractFileExt(const rtl::String& fileName);
// The drive part: "\\server\share" or "//server/share" of a UNC name; '' otherwise.
rtl::String ExtractFileDrive(const rtl::String& fileName);
// The name with its extension replaced by extension (added when it has none).
rtl::String ChangeFileExt(const rtl::String& fileName, const rtl::String& extension);
rtl::String IncludeTrailingPathDelimiter(const rtl::String& s);
// Whether a relative path has a ".." step, which would lead out of the folder it is put under.
bool HasParentStep(std::u16string_view path);
// s without one trailing delimiter; "/" itself is kept.
rtl::String ExcludeTrailingPathDelimiter(const rtl::String& s);
// The absolute form: relative to the current folder, "." and ".." resolved (symbolic links
// kept). '' stays ''.
rtl::String ExpandFileName(const rtl::String& fileName);
// Whether the name is a network (UNC) name: it starts with two delimiters, "\\" or "//".
bool IsUNCName(const rtl::String& fileName);

// The running program's file name; '' when it cannot be read.
rtl::String ProgramFileName();
// The user's home folder (HOME, else the password database), without a trailing "/"; ''
// when neither names one.
rtl::String HomeFolder();

// The attributes (see above); INVALID_FILE_ATTRIBUTES when they cannot be read. A symbolic
// link answers for what it points to.
int32_t FileGetAttr(const rtl::String& name);
// Whether a file (not a folder) of that name exists.
bool FileExists(const rtl::String& name);
// Whether a folder of that name exists.
bool DirectoryExists(const rtl::String& name);
// The size in bytes of a file; -1 when it cannot be read or is not a file.
int64_t FileSizeOf(const rtl::String& name);

// The device and inode number of a file or folder (a symbolic link answers for what it points
// to), which tell whether two paths name the same folder; false when they cannot be read.
bool FileIdentity(const rtl::String& name, uint64_t& device, uint64_t& inode);

// The last-write and last-access times; false when they cannot be read.
bool FileAge(const rtl::String& name, rtl::TDateTime& dateTime);
bool FileAccessTime(const rtl::String& name, rtl::TDateTime& dateTime);
// Sets the last-write time (the last-access time is left as it is); false on failure or for
// a date-time outside the range the system stores.
bool FileSetDate(const rtl::String& name, rtl::TDateTime dateTime);

// Copies the bytes of source to dest, creating or (unless failIfExists) replacing it; as the
// platform's copy does, the copy keeps source's last-write time. It is written as
// os::CopyFileSafely writes (safe_write.h): to a temporary file beside dest that then takes
// dest's name, so dest is never opened and a link at dest is replaced by the copy, what it
// leads to left as it was; the copy gets only source's permission bits (never the set-id and
// sticky bits) and access ACL, and its group where the process may, else no bits for the group,
// so it is never more open than source; it is the process's own. The bytes go in pieces, so a
// copy's memory is a piece whatever the file's size. False on any failure, never an exception
// (nothing is left then), when dest is a folder, a FIFO, socket or device (or a link to one) or
// a file the process may not write, and when anything is at dest and failIfExists; true,
// copying nothing, when dest's own entry already is source's file (another spelling of its
// name, or a hard link; a symbolic link is replaced by a copy, wherever it leads), even where
// the process may not read it.
// What a copy takes from its source besides its bytes, bits and time.
enum TCopyKind : uint8_t {
    copy_plain, // a copy of its own: the process's file (os::ModeToCopy)
    copy_moved, // the copy a move makes: the source's owner and group too, where the process may
};
bool CopyFileTo(const rtl::String& source, const rtl::String& dest, bool failIfExists,
                TCopyKind kind = copy_plain);
// Renames or, across volumes, copies (copy_moved: the source's owner, group, bits and ACL kept
// where the process may, set-id bits dropped) and deletes. False when dest exists (the
// platform's move replaces nothing) or the move fails, never an exception. Across volumes,
// nothing is copied where the source's folder would refuse its delete; where the delete fails
// after all, the copy is removed again while the source is still the file copied and dest the
// copy placed, and the move answers false.
bool MoveFileTo(const rtl::String& source, const rtl::String& dest);
// The move as a copy (copy_moved) and a delete of the source; false when nothing was moved,
// never an exception. replacing: the copy replaces what is at dest, else it is placed only where
// nothing is there. Nothing is copied where dest's own entry already is the source's file (or
// the file a source link leads to), which the delete would take away, nor where the source's
// folder would refuse the delete. Where the delete fails after the copy, the copy is removed
// again where nothing was at dest before and both names are still the files copied and placed;
// a copy that replaced an earlier file stays, that file being gone either way.
bool MoveByCopy(const rtl::String& source, const rtl::String& dest, bool replacing);
// Whether the entry at source may be deleted, as an unlink would answer: its folder lets the
// process write and search in it (as MayAccess answers), and where the folder is sticky, the
// entry or the folder is the process's own (root may in any case).
bool MayDelete(const rtl::String& source);
// Whether the process may do to the file at path (a native path, a link followed) what mode asks
// (W_OK, X_OK, R_OK), as the kernel answers for the process's effective IDs: ACLs, capabilities,
// an immutable file and a read-only mount included. False, with code the system's reason
// (EACCES, EROFS, ENOENT), where it may not. Where no answer can be had (a seccomp filter refuses
// faccessat2 and the older call too, or the kernel lacks faccessat2 or a filter refuses it and
// the real IDs are not the effective ones), true: the step that follows (an unlink, a rename)
// decides, refusing what it may not do. Without faccessat2 the answer is the older call's, which
// drops the capabilities of a process that is not root: one given CAP_DAC_OVERRIDE alone is
// refused there what the step would do.
bool MayAccess(const std::string& path, int mode, int& code);
// Whether the file at path (a native path; a link followed where follow) carries the immutable
// or the append-only flag, where its file system reports them: an unlink or a rename that
// removes or replaces such an entry, or one in such a folder, is refused whatever the
// permissions, root's too. False where the flags cannot be read.
bool FlaggedAgainstRemoval(const std::string& path, bool follow);
// Renames source to dest, replacing a file already there in one step; false on failure.
bool RenameReplacing(const rtl::String& source, const rtl::String& dest);
// Writes fileName anew through os::WriteFileSafely: write fills a stream in memory, whose bytes
// go to a temporary file beside fileName, which then replaces fileName keeping its permission
// bits, and its owner and group where the process may (os::ModeToKeep: a link there is replaced
// by a file of the process's with a new file's mode; a file the process may not write, a FIFO,
// socket or device is refused), so a failed save leaves the old file as it was and no temporary
// file behind (the temporary file is not flushed to disk first). What write raises passes on
// (nothing written); a failed write raises as a file stream does (os::RaiseSafeWriteFailure:
// EFCreateError when the temporary file cannot be made or put in place, or the name may not be
// replaced, EWriteError for a write or close).
void WriteFileReplacing(const rtl::String& fileName,
                        const std::function<void(rtl::TStream&)>& write);
void WriteFileReplacing(const rtl::String& fileName, std::string_view bytes);
// The same, writing nothing and giving false when write gives false; true once written.
bool WriteFileReplacingWhen(const rtl::String& fileName,
                            const std::function<bool(rtl::TStream&)>& write);
// Creates name as a new file (failing when it exists), closes it and removes it at once, as a
// temporary delete-on-close file; whether the creation succeeded.
bool CanCreateNewFile(const rtl::String& name);
// Deletes a file (not a folder); false when that fails.
bool DeleteFile(const rtl::String& name);
// Creates one folder / the folder with every missing folder above it / removes an empty one.
bool CreateDir(const rtl::String& name);
bool ForceDirectories(const rtl::String& name);
bool RemoveDir(const rtl::String& name);

// The process's current folder; '' when it cannot be read.
rtl::String GetCurrentDir();
// Makes dir the process's current folder; false on failure.
bool SetCurrentDir(const rtl::String& dir);
// Sets the one attribute this platform keeps: faReadOnly removes every write permission bit,
// its absence gives the owner write permission (the other bits stay). 0 on success, else the
// error code (errno).
int32_t FileSetAttr(const rtl::String& name, int32_t attr);

// Raises rtl::EOSError "System Error.  Code: <errno>.\r\n<message>" for the last failure.
[[noreturn]] void RaiseLastOSError();

// Where a file lives: the device and inode number, which tell whether two paths name one file.
struct TFileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    friend auto operator<=>(const TFileId&, const TFileId&) = default;
};

// Where the entry at name itself lives (a link not followed; followed where follow is true),
// which tells whether two names are one entry; false when it cannot be read.
bool EntryFileId(const rtl::String& name, TFileId& id, bool follow = false);

// The kind of what an entry leads to.
enum TEntryKind : uint8_t {
    ek_regular,
    ek_folder,
    ek_fifo,
    ek_device,
    ek_socket,
    // A symbolic link whose target cannot be reached (none, a loop of links, no permission).
    ek_broken_link,
};

// One entry that a folder search found.
struct TSearchRec {
    rtl::String Name; // the name without its folder
    int32_t Attr = 0;
    int64_t Size = 0;
    rtl::TDateTime Time = 0;       // last write
    rtl::TDateTime LastAccess = 0; // last access
    // What the entry leads to when it was listed (a link followed; a broken link's own).
    TEntryKind Kind = ek_regular;
    TFileId Id;
};

// Whether the name (without folder) matches one mask.
bool MatchesFileMask(const rtl::String& name, const rtl::String& mask);

// An entry that a folder search left out, as it reports it to a walk's onLeftOut.
struct TLeftOutEntry {
    // The folder and name; bytes of a name that are not UTF-8 are shown as \xNN.
    rtl::String path;
    // A folder, or an entry whose kind could not be read (which may be one).
    bool folder = false;
    rtl::String why;
    // For a second path to what a walk took already: the path it was taken by.
    rtl::String kept;
};

// Options of the folder searches of one walk, which must account for every entry and may have
// to stay inside one folder. With its options empty, a search behaves as without a walk.
struct TFindEntriesOptions {
    // Called once per path (for the walk's life) for an entry that matched the mask and attr
    // but is left out: a name that is not valid UTF-8 (no String names it, so it could not be
    // opened), an entry whose details cannot be read (a path longer than the system takes), a
    // folder that cannot be opened (reported when it is searched), and one outside within.
    std::function<void(const TLeftOutEntry&)> onLeftOut;
    // When not empty, a folder that the searches stay inside: a folder whose resolved path
    // (links followed) lies outside it gives no entries, and a symbolic link that resolves to
    // a place outside it is left out. A broken link is still reported as the link itself.
    rtl::String within;
    // When set, how a search opens its folder: given the folder (as it would be reported) and
    // the open, which answers 0 once the folder is open and else the system's error, it runs
    // the open as often as it sees fit and answers the error it ends with (0 once open). A
    // walk that must not lose a folder to a want of file descriptors lets go of what it holds
    // and tries once more. A folder whose open ends in EMFILE or ENFILE through it is not
    // reported: the walk's owner answers for it (it ends the walk).
    std::function<int(const rtl::String& folder, const std::function<int()>& open)> opening;
};

// The folder searches of one walk: the options they share and the paths already reported. The
// walk hands it to each of its searches; searches made without it (by other code on the thread
// meanwhile) are not affected.
class TFindEntriesWalk {
public:
    TFindEntriesWalk() = default;
    explicit TFindEntriesWalk(TFindEntriesOptions options);

    const TFindEntriesOptions& Options() const { return options_; }
    // Reports an entry left out, once per path for the walk's life; nothing without onLeftOut.
    void Report(TLeftOutEntry entry);

private:
    friend std::vector<TSearchRec> FindEntries(const rtl::String&, const rtl::String&, int32_t,
                                               TFindEntriesWalk*, int*);
    void Report(const std::string& native, TLeftOutEntry entry);

    TFindEntriesOptions options_;
    bool bounded_ = false; // options_.within was given
    std::string within_;   // its resolved path; '' when it could not be resolved
    std::set<std::string> reported_;
};

// The entries of a folder whose names match mask, as the platform's folder search finds them
// for a search path of folder + mask: an entry with any of faHidden, faSysFile, faDirectory is
// found only when attr includes all of its ones among them; "." and ".." are not reported. A
// symbolic link is reported with what it points to and faSymLink added.
// Entries come in name order (ordinal). An unreadable folder gives no entries; code (when
// given) is then the system's error of its open (EMFILE when the process has no descriptor
// left, ENFILE when the system has none), else 0. A search made for a walk follows the walk's
// options.
std::vector<TSearchRec> FindEntries(const rtl::String& folder, const rtl::String& mask,
                                    int32_t attr, TFindEntriesWalk* walk = nullptr,
                                    int* code = nullptr);

} // namespace os
