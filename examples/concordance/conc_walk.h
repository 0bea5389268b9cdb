// The concordance host's walk: the texts of a folder and its subfolders (*.txt), members of the
// zip archives there included, staying inside the folder and reporting what it leaves out that
// it would have searched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "examples/concordance/conc_show.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/strings.h"
#include "zip/archive.h"

namespace conc_walk {

// A file the walk found, read only when it is searched: its full name and its name as shown,
// and for a file the device and inode the walk saw at that name; for a member of a zip archive,
// the archive's full name and shown name, the member's name in it and its number there (its
// index from 1), and the archive's identity as the walk listed it.
struct TSource {
    rtl::String full;
    rtl::String shown;
    os::TFileId id;
    rtl::String archive, archiveShown, member;
    int32_t number = 0;
    os::TFileIdentity identity;
};

// What became of a text or a member of an archive, or of an entry the walk left out: read;
// skipped, with its reason; not read, the system or the archive refusing it; or the run
// stopped, with its reason (too few file descriptors to open it). A skip is worded
// "skipping NAME: REASON (NOTE): DETAIL", a refusal "cannot read NAME: REASON", the note and
// the detail left out where empty; the run's stop says "cannot read NAME: REASON" as the
// failure that ends it. A skip with no reason was said before (a member of an archive already
// named as unreadable) and is worded "". True when read.
struct TOutcome {
    enum TKind : uint8_t { read, skipped, unread, stopped };
    TKind kind = read;
    std::string name; // as shown on a terminal, escaped
    std::string reason, note, detail;

    static TOutcome Read() { return {}; }
    static TOutcome Skipped(std::string name, std::string reason, std::string note = "",
                            std::string detail = "");
    static TOutcome Unread(std::string name, std::string reason);
    static TOutcome Stopped(std::string name, std::string reason);
    // The one text of an outcome; "" for a text read, and for a skip said before.
    std::string Worded() const;
    explicit operator bool() const { return kind == read; }
};

// Whether the name ends in ".zip" (any case).
bool EndsWithZip(const rtl::String& name);

// Opens the archive at name without blocking; it must be a regular file, and when
// identity.exists the one the walk listed (the same device, inode, size and modification
// time), else its identity is taken into identity. False, with why, when it is not opened;
// code (when given) is then the system's error of the open (0 for a refusal of what it opened).
bool OpenArchive(zip::TZipArchive& z, const rtl::String& name, os::TFileIdentity& identity,
                 std::string& why, int* code = nullptr);

// What the system's error says of the file descriptors: "too many open files (limit N)" for
// EMFILE (N the process's limit, where it has one), "too many open files in the system" for
// ENFILE; "" for any other error.
std::string TooManyOpenFiles(int code);

// What an open does when there are too many open files, for the walk and the reader alike: open
// answers whether it opened, and else sets code to the system's error (0 for a refusal of what
// it opened). Where that error is EMFILE or ENFILE, letGo (when given) lets go of what the
// caller keeps open and open runs once more. Whether it opened; stop is "" unless the last open
// failed for too many open files, which it then says (TooManyOpenFiles): what was to be opened
// cannot be, and the run cannot go on without losing it.
bool OpenOrRunOut(const std::function<bool(int& code)>& open, const std::function<void()>& letGo,
                  std::string& stop);

// For tests: while one lives, the walk's open of the archive, or each open of the folder for a
// listing, that it shows as name fails with the system's error code: the first time only, or
// every time.
class TOpenFault {
public:
    TOpenFault(rtl::String name, int code, bool always);
    ~TOpenFault();
    TOpenFault(const TOpenFault&) = delete;
    TOpenFault& operator=(const TOpenFault&) = delete;

    // The error the fault in force gives the open of what is shown as name; 0 for none.
    static int At(const rtl::String& name);

private:
    rtl::String name_;
    int code_;
    bool always_;
    bool spent_ = false;
};

// The texts under root, folder by folder in name order, the members of each archive kept
// together; names are shown relative to root. Each folder, file and archive is taken once, by
// the first of its paths in that order; the others are reported. A folder whose own path is too
// long for the name of one of its entries is taken by the shortest path the walk meets to it or
// to a folder above it (a link's, or one through a link). The file at log (when given) is left
// out, and so are archives whose name starts with ".". An archive or folder that cannot be
// opened for too many open files is tried once more (OpenOrRunOut); when that fails too, the
// walk ends at once, gives no texts, and stop says why ("cannot read ARCHIVE: ..." or "cannot
// list FOLDER: ..."); else stop is "".
std::vector<TSource> Walk(const rtl::String& root, const std::string& log,
                          conc_show::TReporter& report, std::string& stop);

} // namespace conc_walk
