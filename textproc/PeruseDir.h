// The folder walker: the sub-folders of a root that match folder masks, the files of one folder
// that match file masks (optionally the entries of the folder's zip archives too), filtered for
// system, hidden and Mac resource-fork files, excluded folders and extensions, and a caller's
// veto. The files of one folder are held in a TFolderful, which streams itself.
//
// On this platform a hidden entry is one whose name starts with "." and a system file is a
// FIFO, device or socket; the walk never enters a folder whose name starts with ".". A zip
// entry's ShortName is the archive's full path, "/" and the entry's name inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "foundation/WideMasks.h"
#include "os/files.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace PeruseDir {

using Useful_Classes_base::TMySearchRec;
using Useful_Classes_base::TMySearchRecHolder;
using Useful_Classes_base::TMySimpleSearchRec;

enum TMySearchRecSort : uint8_t {
    sr_sort_none,
    sr_sort_by_name,
    sr_sort_by_date,
    sr_sort_by_size,
    sr_sort_by_attr,
    sr_sort_by_extension
};

using TFoundDirEvent = std::function<void(const rtl::String& DirName)>;
using TCheckFileAcceptableEvent = std::function<bool(const TMySearchRec& SR, bool InAZip)>;
using TZipStartReadingEvent = std::function<void(const rtl::String& zipfilename)>;
using TZipReadingEvent = std::function<void(int32_t num, int32_t out_of)>;
using TZipDoneReadingEvent = std::function<void(int32_t zips_handled)>;
using TNotifyEvent = std::function<void(rtl::TObject* Sender)>;
using TProcessingAFileEvent =
    std::function<void(const rtl::String& FullFileName, const TMySearchRec& SR)>;
using TMyDirProgressEvent = std::function<void(int32_t dirnum)>;

// Whether two records are the same file: equal Size, DateTime and ShortName.
bool SameFile(const TMySearchRec& a, const TMySearchRec& b);

// The records of one folder, each owned through a TMySearchRecHolder.
class TMySearchRecList : public rtl::TObjectList {
public:
    TMySearchRecList() : rtl::TObjectList(true) {}

    TMySearchRecSort fSort = sr_sort_none;

    // Frees every holder and sets fSort to sr_sort_none.
    void Clear() override;
    int32_t AddRec(const TMySearchRec& rec);
    // The holder at i; null on a bad index.
    TMySearchRecHolder* Holder(int32_t i) const;
    // A copy of record i; zero-filled on a bad index.
    TMySearchRec GetAMySearchRec(int32_t i) const;
    // The index of the same file (SameFile); -1 when none. A sorted list is searched by its
    // key, yielding per step, with a linear search when the key matches another file.
    int32_t Find(const TMySearchRec& item) const;
    int32_t IndexOF(const TMySearchRec& item) const { return Find(item); }
    // Sorts by the key (names and extensions without regard to case) unless already sorted so;
    // sr_sort_none only stores the setting.
    void SetSort(TMySearchRecSort wanted);

    // Int32 N, then per file the 20-byte record (DateTime 8, the low 32 bits of Size 4, Attr 4,
    // Number_Within_Zip 2, bits 32-47 of Size 2) and the ShortName as a stream string.
    bool SaveToStream(rtl::TStream& Stream) const;
    // Replaces the content; false (and an empty list) when the count exceeds what the bytes
    // left can hold (24 or more per file) or the stream is bad.
    bool ReadFromStream(rtl::TStream& Stream);
};

class TPeruseDir;

// The accepted files of one folder.
class TFolderful : public rtl::TObject {
public:
    explicit TFolderful(const rtl::String& ADirname);

    TMySearchRecSort fSort = sr_sort_none;
    int32_t fdirnum = 0;
    int32_t fstarts = 0;
    int32_t fends = 0;
    std::unique_ptr<TMySearchRecList> fThisList;
    rtl::String fDirname; // with a trailing delimiter

    bool FillList(TPeruseDir& t);

    // Sort byte, fstarts, fends, fdirnum (Int32 each), the folder as a stream string, then the
    // list. Reading clears the list first; false (and an empty list) on bad data, which
    // includes a folder name that is empty or lacks its trailing delimiter, and a record that
    // names no file inside the folder: a plain file's short name that is empty, "." or "..",
    // or holds "/"; a zip entry's that does not start with the folder name or holds a ".."
    // step after it.
    bool SaveToStream(rtl::TStream& Stream) const;
    bool ReadFromStream(rtl::TStream& Stream);
    bool SaveToFile(rtl::TFileStream& Stream) const { return SaveToStream(Stream); }
    bool ReadFromFile(rtl::TFileStream& Stream) { return ReadFromStream(Stream); }

    // Safe on a bad index: '' / a zero-filled record / -1 / false.
    rtl::String fGetAShortName(int32_t i) const;
    // Folder + short name; a zip entry's short name alone (it is already a full path).
    rtl::String fGetAFullname(int32_t i) const;
    TMySearchRec fGetASearchRec(int32_t i) const;
    // DateTime, Size and ShortName (a zip entry's without the folder), folder number 0.
    TMySimpleSearchRec fGetASimpleSearchRec(int32_t i) const;
    int64_t GetAFileSize(int32_t i) const;
    bool fGetIsZipfile(int32_t i) const;
    int32_t fGetTotalFiles() const;
    bool fEmpty() const { return fGetTotalFiles() == 0; }
    const rtl::String& fGetDirName() const { return fDirname; }

    void fSetSort(TMySearchRecSort s);
    // Renames file i on disk to NewName (never over an existing file) and keeps NewName's file
    // name as the short name; raises rtl::Exception "cannot rename <old full name>" on failure.
    void fSetAFullName(int32_t i, const rtl::String& NewName);

    void Clear();
};

class TPeruseDir : public rtl::TObject {
public:
    TPeruseDir(const rtl::String& filemask, const rtl::String& dirmask, const rtl::String& zipmask,
               const rtl::String& excluded_dirs_mask, const rtl::String& excluded_exts,
               bool ACheckingMACOS_files, bool zips_too, bool TreatZipsLikeAnyOtherFile,
               bool AcceptSystemFiles, bool AcceptHiddenFiles, bool AcceptHiddenFolders);

    rtl::String fFilemaskStr;
    rtl::String fZipExtension = u".zip";
    WideMasks::TMaskArray fZipMasks, fDirExcludeMasks, fExtExcludeMasks, fDirmasks, fFilemasks;
    int32_t ftotal_files_in_zips = 0;
    int32_t fzips_examined = 0;
    int32_t fsubdir_counter = 0;
    bool fCheckingMACOS_files = false;
    bool fTreatZipsLikeAnyOtherFile = false;
    bool fAcceptSystemFiles = false;
    bool fAcceptHiddenFiles = false;
    bool fAcceptHiddenFolders = false;
    bool fExamineZips = false;

    TZipStartReadingEvent fOnZipStartReading;
    TCheckFileAcceptableEvent fOnCheckFileAcceptableEvent;
    TFoundDirEvent fOnFoundDir;
    TZipReadingEvent fOnZipReading;
    TZipDoneReadingEvent fOnDoneZipReading;
    // Fired when an archive cannot be opened or read, or the zip reader skips an entry.
    TNotifyEvent fOnZipProblem;

    // The options of this walker's folder searches, which every search it makes is given: whom
    // they report what they leave out to, and a folder they stay inside. A caller's own
    // searches for the same walk are given it too. By default the searches are plain ones.
    // With a reporter set, the file pass also reports the entries it passes over that are not
    // regular files (a FIFO, a device, a socket, a broken link), unless system files are taken.
    os::TFindEntriesWalk fFindWalk;
    // When set, one walk (a ProcessAllSubDirectories and the HandleAllFilesIn calls after it)
    // takes each folder, file and archive once, by device and inode: a second path to one is
    // not taken and is reported to fFindWalk, naming the path that was (the first in the
    // walk's order). The links to folders are followed after every folder that a path without
    // a link reaches, so a folder such a path reaches is taken by it, and reported (by
    // fOnFoundDir) before the folders only links reach. A folder that the path it is met by is
    // too long for (the whole path of one of its entries would pass what the system takes) is
    // taken after every other folder, by the shortest path the walk meets to it or to a folder
    // above it, joined to the names below: a link counts for every folder below the one it
    // leads to, also where it is another path to that one. These folders are taken shortest
    // path first, whatever the order their paths are met in; every entry that some path the
    // walk met reaches fits under the shortest one, so one path serves. A second
    // path met under another folder mask still has the folder walked with that mask, by the
    // path it was taken by: each folder is walked once per mask. The identity of each file and
    // archive taken is kept (TakenIdentity). When not set, a folder is left out only when it
    // leads back to one on its own walk path.
    bool fEachFileOnce = false;

    // The device and inode the walk saw for a file or archive it took with fEachFileOnce, by
    // the full name it was taken by (folder + short name, or the archive's path); false for any
    // other name.
    bool TakenIdentity(const rtl::String& full, os::TFileId& id) const;

    // Walks the sub-folders of s (not s itself) for each folder mask, depth first, firing
    // fOnFoundDir for each accepted one. A folder that leads back to one on the current walk
    // path (the same device and inode) is not taken, so linked loops end.
    void ProcessAllSubDirectories(const rtl::String& s);
    // Adds the accepted files of dir (and entries of its archives) to the list (null: count
    // only); true when at least one was accepted. A file that several masks match comes once.
    bool HandleAllFilesIn(const rtl::String& dir, TMySearchRecList* ASearchRecList);

    static bool IsDot_UnderscoreFile(const rtl::String& name);
    bool IsExcludedFolder(const rtl::String& path) const;
    bool HasExcludedExtension(const rtl::String& name) const;
    bool PassesHiddenFileFolderTest(const os::TSearchRec& FindData, bool IsFolder) const;
    // Lists the entries of archive dir + zipname that match the zip masks; true when at least
    // one was accepted. An archive that cannot be opened or read fires fOnZipProblem.
    bool AddAZip(TMySearchRecList* list, const rtl::String& dir, const rtl::String& zipname);

private:
    using TTaken = std::map<os::TFileId, rtl::String>;
    enum TTake : uint8_t { take_new, take_same_path, take_second_path };
    // Records what the walk reaches at path (with fEachFileOnce); a second path to it is
    // reported as one.
    TTake Take(TTaken& taken, const rtl::String& path, os::TFileId id, bool folder,
               const char16_t* what);
    void ReportNotRegular(const rtl::String& path, os::TEntryKind kind);
    // A folder met by a walk that takes each folder once, to follow later: a link, after the
    // folders that names without links reach, or a path too long for its folder's entries.
    struct TLaterFolder {
        rtl::String full;
        os::TFileId id;
        rtl::String mask;
    };
    struct TLater {
        std::vector<TLaterFolder> links, cramped;
        // The cramped folders to take, by the length of their folder's shortest path (then in
        // the order met); an index comes again whenever that path gets shorter.
        std::priority_queue<std::pair<size_t, size_t>, std::vector<std::pair<size_t, size_t>>,
                            std::greater<>>
            order;
        std::vector<bool> taken; // by index into cramped
    };
    struct TFolderMet;
    // A folder met in a folder: what the walk knows of it, and its name's length in UTF-8 bytes.
    struct TBelow {
        TFolderMet* folder;
        size_t bytes;
    };
    // A folder the walk met: the shortest path met to it, or to a folder above it with the
    // names below joined to it, kept as its length in UTF-8 bytes and the folder it passes
    // last with the name there (that folder's shortest path and the name), or as the path
    // itself where no folder is named; the folders met in it, by name; the indexes into
    // TLater::cramped that wait for it.
    struct TFolderMet {
        bool met = false;
        size_t bytes = 0;
        TFolderMet* above = nullptr;
        const rtl::String* name = nullptr; // a key of above->below
        rtl::String path;                  // the whole path where above is null
        std::map<rtl::String, TBelow> below;
        std::vector<size_t> waiting;
        // The bytes of the delimiter between the path and a name joined to it: none after a
        // whole path that ends with one (as IncludeTrailingPathDelimiter joins).
        size_t DelimiterBytes() const {
            return above == nullptr && !path.empty() && path.back() == os::PathDelim ? 0 : 1;
        }
    };
    // A path offered as a folder's shortest: as TFolderMet keeps one.
    struct TOffer {
        TFolderMet* folder;
        size_t bytes;
        TFolderMet* above;
        const rtl::String* name;
        rtl::String path;
    };
    // Records that the walk met the folder id at full, named name in the folder it walks (the
    // last of path, when known): its shortest path and those of the folders below it get
    // shorter where this gives a shorter one.
    void Met(const std::vector<os::TFileId>& path, const rtl::String& name, os::TFileId id,
             const rtl::String& full, TLater* later);
    // Makes the offer the shortest path of its folder, and the paths below it those of the
    // folders met there, where each is shorter than the one known (and not an excluded
    // folder). With byName the exclusion of a folder depends on its name alone, which let the
    // folder in when it was met: a path below is then kept as the folder above and a name;
    // else it is joined whole, to be tested.
    void Shorten(TOffer offer, bool byName, TLater* later);
    // The shortest path of a folder met.
    static rtl::String ShortestPath(const TFolderMet& f);
    // Defers the folder f, whose path is too long for one of its entries.
    void Defer(const TLaterFolder& f, TLater& later);
    // Takes a deferred folder by its shortest path where no path took it yet; f's own path is
    // then another path to it.
    void TakeCramped(const TLaterFolder& f, std::vector<os::TFileId>& path, TLater* later);
    // Walks folder's sub-folders that match mask; later (when not null) receives the folders
    // to follow later instead of walking them.
    void WalkFolder(const rtl::String& folder, const rtl::String& mask,
                    std::vector<os::TFileId>& path, TLater* later);
    // Takes the folder at f.full (with fEachFileOnce) and walks it with f.mask; one taken by
    // another path is walked by that path. With deferCramped, a folder not yet taken whose
    // path is too long for one of its entries goes to later->cramped instead.
    void TakeFolder(const TLaterFolder& f, bool deferCramped, std::vector<os::TFileId>& path,
                    TLater* later);
    // Reports the folder at full when report is set, then walks it with mask, unless (with
    // fEachFileOnce) it was walked with mask already.
    void EnterFolder(const rtl::String& full, os::TFileId id, const rtl::String& mask, bool report,
                     std::vector<os::TFileId>& path, TLater* later);
    // Whether an entry of the folder at full has a name that full joined to it is too long for.
    bool Cramped(const rtl::String& full) const;

    // Whether IsExcludedFolder judges a path by its last name alone: every mask is "*/" and a
    // name without wildcards or delimiters.
    bool ExcludedByNameAlone() const;

    TTaken fTakenFolders, fTakenFiles;
    // The folders the walk met (with fEachFileOnce); a node's address stays while the walk
    // lasts.
    std::map<os::TFileId, TFolderMet> fMet;
    // The folders walked, each with the masks it was walked with.
    std::set<std::pair<os::TFileId, rtl::String>> fWalkedWith;
    std::unordered_map<rtl::String, os::TFileId> fTakenIds;
};

} // namespace PeruseDir
