// Writing a whole file so that a failure leaves the old one as it was: the bytes go to a
// temporary file in the target's folder, are given the mode the file keeps (TKeptMode: one rule
// for every file written anew, a save, a rewrite, a copy or a backup) and flushed to disk, and
// the temporary file then either replaces the target (once the file checked is still the one
// that was read) or is moved into place without ever replacing anything. A replacement
// replaces only what the process could write: it refuses a regular file the process could not
// open for writing, and a FIFO, socket or device at the name (or where a link there leads),
// before it makes its temporary file and again just before its rename. On any failure the
// temporary file is removed, the target is left as it was, and the error is reported.
// Every whole-file save goes through WriteFileSafely (os::WriteFileReplacing for a save that
// writes to a stream).
//
// Fault injection: each write call, the flush to disk, the close and the placing are steps of
// the plan of rtl::TIoFaults (rtl/streams.h), so tests can interrupt a save at each of its
// steps; the plan's before_check runs once the temporary file is complete (closed, not yet
// placed), its after_rename as soon as the rename returned. The stop signals (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) are held back from just before the rename until the note, when given, marks
// the file placed, the caller's own mask put back after. They are held back in the calling
// thread alone: a host with other threads blocks them in those threads too (the library starts
// none), or a signal that comes meanwhile is handled there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "os/files.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

struct stat;

namespace os {

// What a file was when it was read: absent, or its size, modification time, inode and device
// (and its mode bits, owner, group and access ACL, which a copy or a replacement takes from it).
struct TFileIdentity {
    bool exists = false;
    int64_t size = 0;
    int64_t mtime_sec = 0;
    int64_t mtime_nsec = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    uint32_t mode = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
    // The bytes of its access ACL (the system.posix_acl_access attribute), taken from the open
    // file by OpenFileToRead and ReadFileWithIdentity; empty where it has none (or the identity
    // comes from a stat).
    std::string acl;
};
bool operator==(const TFileIdentity& a, const TFileIdentity& b);

// The identity of the file now; exists false when there is none (or it is no regular file).
TFileIdentity IdentityOf(const rtl::String& name);
// The identity that st (from stat or fstat) describes.
TFileIdentity IdentityOfStat(const struct ::stat& st);
// The same of the entry at name itself, a link not followed (a link gives exists false).
TFileIdentity IdentityOfEntry(const rtl::String& name);
// Reads the whole file with its identity taken from the open file. False, with error, when it
// cannot be opened or read, or what was opened is no regular file; identity.exists then says
// whether a file was there at all, and code (when given) the system's error of the step that
// failed (EMFILE when the process has no descriptor left), 0 for a refusal of what was opened.
// The open follows links and never blocks on a FIFO or a device (which are refused unread),
// while it waits, for the kernel's lease break time and a second more at most, for another
// process that holds a lease on the file to give it up. With expected, what was opened must also
// be that file (its device and inode, as a walk saw it at the name); anything else is refused
// with a reason, its identity in identity. The file is closed on every path, also when memory
// for its bytes runs out (std::bad_alloc reaches the caller). RewriteFile reads its file so; the
// copies open theirs as it does (OpenFileToRead) and read it in pieces.
bool ReadFileWithIdentity(const rtl::String& name, std::string& bytes, TFileIdentity& identity,
                          rtl::String& error, const TFileId* expected = nullptr,
                          int* code = nullptr);

// Opens name to read as ReadFileWithIdentity does (links followed, never blocking, only the file
// expected when given), for a caller that reads it itself: the descriptor, which the caller
// closes, with identity taken from it; -1 with error, identity and code as ReadFileWithIdentity
// gives them when nothing was opened.
int OpenFileToRead(const rtl::String& name, TFileIdentity& identity, rtl::String& error,
                   const TFileId* expected = nullptr, int* code = nullptr);

// The copies read their file and write the copy in pieces of the fault plan's chunk where one is
// set, else of 1 MiB, whatever the file's size: the size of the largest piece a copy has held
// since a test set it to 0.
extern std::atomic<size_t> LargestCopyPiece;

// The folder whose entries open a process's descriptors again by number ("/proc/self/fd/"),
// through which the read opens the file it checked. Tests name a folder that is not there, to
// take the way of a system without /proc.
extern std::atomic<const char*> DescriptorFolder;

// Where a save keeps the name of its temporary file for a signal handler, which removes the
// file without allocating: a save given a note sets the name before the file is made and
// clears it once the file is put in place or removed. One save at a time uses a note.
class TTemporaryNote {
public:
    TTemporaryNote() = default;
    TTemporaryNote(const TTemporaryNote&) = delete;
    TTemporaryNote& operator=(const TTemporaryNote&) = delete;

    // Removes the file named, when a name is set; async-signal-safe (one unlink).
    void RemoveNamedFile() const noexcept;
    // The name set, or "" when none is.
    std::string Name() const;

    // Sets the name; false (and none set) when it is longer than the note holds.
    bool Set(const std::string& name) noexcept;
    void Clear() noexcept;

    // Whether the file last named was put in place: the save marks it once its rename returned
    // (a stop signal held back until then in the saving thread; a host with other threads
    // blocks the stop signals in them too), before it clears the name; a new name, or Forget,
    // takes the mark away. Async-signal-safe, so that a handler can tell a save that is over
    // from one under way.
    bool Placed() const noexcept { return placed_.load(); }
    void MarkPlaced() noexcept { placed_.store(true); }
    void Forget() noexcept { placed_.store(false); }

private:
    static constexpr size_t kRoom = 4096; // the longest path the system takes
    std::atomic<bool> set_{false};
    std::atomic<bool> placed_{false};
    char name_[kRoom] = {};
};

// Whether the entry at target may be replaced: nothing there, a regular file the process could
// open for writing (asked of the entry itself as an open would be answered, os::MayAccess: as
// root it may, and an ACL's word counts; where no answer can be had, the rename decides), or
// a link that leads to a regular file, to nothing or to a folder (the link itself is replaced,
// never written through). False, with code, for a regular file the process may not write (the
// system's reason, EACCES) and for a FIFO, socket or device at the name or where a link there
// leads (0): nothing is written into such a file, nor is it replaced by one. A folder at the
// name is left to the rename, which refuses it. The writers ask it before they make their
// temporary file and again just before their rename; a caller asks it of the name (a native
// path) before work that the refusal would waste or undo, such as a backup or a long search.
bool MayReplace(const std::string& target, int& code);

enum TPlacement : uint8_t {
    place_replacing, // rename over the target
    place_new,       // move into place, failing when the target exists
};

// What a file written anew takes from another: the permission bits (never the set-id and
// sticky bits), and the owner and group where the process may give them (as root, or a group
// that is one of its own). A file whose owner or group cannot be given stays the process's and
// keeps the bits, except where group_or_no_group_bits says the group's bits go with the group
// (a copy, which is then never more open than the file whose bytes it holds). An access ACL
// kept is given after the bits; where it cannot be given (a file system without ACLs), or the
// group it goes with was not, the group's bits go, as under an ACL they are its mask and would
// open the file to the group the ACL keeps out. A mode kept without an ACL gives the file none
// (not the one its folder's default ACL would give it), so that it has the bits kept and no
// more. No mode kept (mode -1) gives a new file's: the process's umask, and a folder's default
// ACL, as the kernel applies them when it makes the file. A bare number gives those permission
// bits alone.
struct TKeptMode {
    int32_t mode = -1;  // within 0777; -1 for none kept
    int64_t owner = -1; // the user to give the file; -1 for the process's
    int64_t group = -1; // the group to give the file; -1 for the process's
    bool group_or_no_group_bits = false;
    std::string acl; // the access ACL's bytes (as TFileIdentity's); empty for none

    TKeptMode() = default;
    TKeptMode(int32_t bits) : mode(bits < 0 ? -1 : bits & 0777) {} // implicit: bare bits
};

// The rule for a file replaced with new bytes (a save): the permission bits, owner, group and
// access ACL of the regular file at name itself, read by one lstat (a link is not followed: the
// file a link leads to is not the one replaced); none kept when the entry is a link, a FIFO, a
// folder or anything else that is no regular file, or when there is none.
TKeptMode ModeToKeep(const rtl::String& name);
// The rule for a copy of the bytes of the file read (its identity from the descriptor read,
// a link followed): its permission bits, its access ACL, and its group where the process may,
// else without the group's bits (nor the ACL), the copy being the process's own. replacesIt:
// the copy replaces that very file at its name (not a link to it), or is that file moved, whose
// owner it then keeps too, where the process may.
TKeptMode ModeToCopy(const TFileIdentity& read, bool replacesIt = false);

struct TSafeWrite {
    rtl::String target;
    TPlacement placement = place_replacing;
    // The file that must still be as_read at the moment of placing (the target itself for a
    // replacement, the source for a backup); empty for no check. A checked file read as
    // absent must still be absent.
    rtl::String checked;
    TFileIdentity as_read;
    // The mode of the new file (os::ModeToKeep, os::ModeToCopy, or bare permission bits),
    // given to it (owner and group first) once its bytes are written, before it is placed.
    TKeptMode mode;
    // Whether the new file gets as_read's modification time (a copy that keeps its source's).
    bool source_time = false;
    // Whether the temporary file is flushed to disk before it is placed.
    bool sync = true;
    // Where the temporary file's name is kept while it exists; none when null.
    TTemporaryNote* note = nullptr;
};

// The step of a safe write that failed, and the system's error code.
enum TSafeWriteStep : uint8_t {
    sw_none,
    sw_create, // the temporary file could not be made
    sw_write,  // writing or flushing it to disk
    sw_close,  // closing it
    sw_check,  // the checked file changed since it was read
    sw_place,  // renaming it into place
    // What is at the name may not be replaced: a regular file the process could not open for
    // writing (code: the system's reason, EACCES), or a FIFO, socket or device, at the name or
    // where a link there leads (code 0).
    sw_refused,
    // The temporary file could not be made in the folder of an entry at the name (code: the
    // system's reason): the folder refuses a new file, however the file itself may be written.
    sw_folder,
};
struct TSafeWriteFailure {
    TSafeWriteStep step = sw_none;
    int code = 0;
};

// Writes bytes as w says; false, with error (and failure when given), when anything failed
// (nothing changed then; want of memory gives ENOMEM, never an exception). A replacement of
// what may not be replaced gives sw_refused; a temporary file that its folder refuses, where
// an entry is at the name, sw_folder, its error naming the folder.
bool WriteFileSafely(const TSafeWrite& w, std::string_view bytes, rtl::String& error,
                     TSafeWriteFailure* failure = nullptr);
// Raises what a file-stream save gives for the failed step of a safe write of fileName:
// EFCreateError "Cannot create file \"<name>\". <reason>" when the temporary file could not be
// made, EWriteError "Stream write error" for a write, EWriteError "Cannot close file
// \"<name>\". <reason>" for the close, EFCreateError "Cannot create file \"<name>\". <reason>"
// when it could not be put in place, "Cannot create file \"<name>\"." when the checked file
// changed, "Cannot create file \"<name>\". <reason>" (EACCES: "Permission denied") or "...
// It is not a regular file" when what is at the name may not be replaced, and "Cannot create
// file \"<name>\". No file can be made in its folder \"<folder>\": <reason>" when the folder
// refused the temporary file.
[[noreturn]] void RaiseSafeWriteFailure(const rtl::String& fileName,
                                        const TSafeWriteFailure& failure);
// Reads the file whole, lets edit change its bytes, and writes them back over it once it is
// still the file read, keeping its permission bits, owner, group and ACL (os::ModeToCopy of the
// file read, replacesIt). A name that is not itself a regular file (a link included, whose
// target could be anyone's file) is refused with a reason, nothing written. False, with nothing
// written, when reading fails (for want of memory too), when edit returns false (error is then
// edit's to set) or raises (its reason in error), or when the write fails; never an exception.
bool RewriteFile(const rtl::String& name, const std::function<bool(std::string& bytes)>& edit,
                 rtl::String& error);
// Copies source (a link followed) to dest as placement says: place_new never replaces
// anything at dest, place_replacing puts the copy in place of whatever entry dest is (a link
// replaced, never written through, wherever it leads but to a FIFO, socket or device), a
// folder, a FIFO, socket or device and a file the process may not write excepted; where dest's
// own entry already is the file source leads to (the same name in another spelling, or a hard
// link), that is its copy: true, nothing read or written (a file the process may not read
// included). The copy goes in pieces (LargestCopyPiece),
// so its memory is a piece whatever the file's size. It is placed only once source is still the
// file read when the copy began, and gets os::ModeToCopy of it; with keepTime, its modification
// time too. False, with error and nothing left, on any failure (want of memory included), never
// an exception; code (when given): the system's error of the step that failed, 0 for a refusal.
// copy_moved: the copy a move makes, which keeps the source's owner and group too where the
// process may (set-id bits still dropped).
// made (when given): what a copy that placed its file read and placed.
struct TCopyMade {
    TFileId source; // the file read (a link at source followed)
    TFileId copy;   // the copy placed at dest
};
bool CopyFileSafely(const rtl::String& source, const rtl::String& dest, TPlacement placement,
                    bool keepTime, rtl::String& error, int* code = nullptr,
                    TCopyKind kind = copy_plain, TCopyMade* made = nullptr);
// CopyFileSafely never replacing dest, without the source's time.
bool CopyFileNoReplace(const rtl::String& source, const rtl::String& dest, rtl::String& error);

// The fault plan of safe writes is the one of all file writes.
using TSafeWriteFaults = rtl::TIoFaults;
using TSafeWriteFaultScope = rtl::TIoFaultScope;
inline TSafeWriteFaults& SafeWriteFaults() {
    return rtl::IoFaults();
}

// A whole file written as a stream, for saves too large to hold in memory: the bytes go to a
// temporary file made as WriteFileSafely makes its own (exclusively, at a name nobody can
// foresee, in the target's folder), which Commit closes and puts in place as the placement
// says. A stream destroyed without a Commit, or whose Commit failed, removes its temporary
// file, leaving the target as it was. The file is flushed to disk before it is placed only when
// Commit is asked to (as WriteFileSafely's sync). Its messages name the target.
class TSafeFileStream : public rtl::TFileStream {
public:
    // Raises EFCreateError "Cannot create file \"<target>\". <reason>" when the temporary file
    // cannot be made, or a replacement may not replace what is at the name (as
    // RaiseSafeWriteFailure words it). mode: what the new file keeps (as TSafeWrite's), given to it
    // at Commit before it is placed; a replacement given none keeps what the file it replaces has
    // (os::ModeToKeep of target when the stream is made), and a new file that keeps none has the
    // mode the kernel made it with. note:
    // where the temporary file's name is kept while it exists.
    explicit TSafeFileStream(const rtl::String& target, TPlacement placement = place_replacing,
                             TKeptMode mode = {}, TTemporaryNote* note = nullptr);
    ~TSafeFileStream() override;
    TSafeFileStream(const TSafeFileStream&) = delete;
    TSafeFileStream& operator=(const TSafeFileStream&) = delete;

    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

    // Closes the file and puts it in place. A failed write or close raises as TFileStream::Close
    // does, a failed placing EFCreateError "Cannot create file \"<target>\". <reason>" (a
    // replacement looks at the name again first); the temporary file is gone then. With sync, the
    // file is flushed to disk before it is placed, and its folder after. Does nothing once
    // committed or discarded.
    void Commit(bool sync = false);
    // Closes the file, ignoring errors, and removes it.
    void Discard();
    // The file a Commit that succeeded put in place: exists, device, inode and the permission
    // bits it was given (nothing else filled in); exists false before then.
    TFileIdentity Committed() const;
    // The permission bits the file has now: a new file's (the kernel's, under the umask) when
    // none are kept and SetMode was not called, else those it will be given at Commit.
    uint32_t Mode() const { return mode_; }
    // Makes Commit place the file only while checked is still as_read (as TSafeWrite's checked):
    // otherwise Commit removes it and raises EFCreateError "Cannot create file \"<target>\"."
    // (the target left as it was).
    void CheckAtCommit(const rtl::String& checked, const TFileIdentity& as_read);
    // Gives the temporary file these permission bits now (within 0777), and at Commit in place
    // of the kept ones; false with errno when the system refuses.
    bool SetMode(uint32_t bits);
    // The system's error code of the first write, flush to disk or close of the file that
    // failed (ENOSPC for a full disk, EFBIG past the file-size limit), which the messages of
    // the stream do not give; 0 while none has.
    int WriteError() const { return writeError_; }

private:
    struct TCreated {
        int fd;
        std::string temp;
        TKeptMode kept;
        uint64_t device = 0;
        uint64_t inode = 0;
        uint32_t mode = 0;
    };
    static TCreated Create(const rtl::String& target, TPlacement placement, const TKeptMode& mode,
                           TTemporaryNote* note);
    TSafeFileStream(const rtl::String& target, TPlacement placement, TTemporaryNote* note,
                    TCreated created);
    // Keeps code as the write error when it is the first.
    void Failed(int code);

    std::string temp_; // empty once committed or discarded
    int fd_;           // the temporary file's, which the file stream holds until Commit closes it
    TKeptMode kept_;
    TTemporaryNote* note_;
    rtl::String checked_; // the file that must still be as read when placing; empty for none
    TFileIdentity checkedAsRead_;
    int writeError_ = 0;
    TPlacement placement_;
    uint64_t device_ = 0; // of the temporary file, which Commit puts in place
    uint64_t inode_ = 0;
    uint32_t mode_ = 0;
    bool committed_ = false;
};

// Makes a new folder, only the user's own (0700), beside target at a name nobody can foresee,
// for work files that a library writes by name; its full name, without a trailing delimiter.
// Raises EFCreateError when it cannot be made. The caller removes it with what it holds.
rtl::String MakeTemporaryFolder(const rtl::String& beside);

// Whether name is one of the temporary files or folders that WriteFileSafely,
// TSafeFileStream and MakeTemporaryFolder make (a name of the folder, without its path).
bool IsSafeWriteTemporaryName(const rtl::String& name);

} // namespace os
