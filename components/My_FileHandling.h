// The file and folder iterator: from a head folder (or a root with a list of chosen
// sub-folders, plus additional folders), optionally with all sub-folders, finds every
// acceptable file through the folder walker, keeps one TFolderful per folder, hands each file to
// the host, builds a detailed file list, and stores the selection in a favourites file.
//
// Head folder forms: a plain folder path, or root "*" list, list being ";"-separated
// sub-folder names of root ("/corpus*novels;plays"); a trailing ";" lists root itself last.
//
// Favourites file (little-endian): Int32 the current tool's list-file format version;
// ReadZipfiles and IncludeSubFolders (1 byte each); the total of files (Int32); SortOrder
// (1 byte); the head folder, folder mask and file mask (stream strings); the folder count N
// (Int32); then N times the folder's name (stream string) and its TFolderful stream. Reading
// takes the total from the folders read (the sum of their files), not from the stored Int32.
// The default file is "favourite files.txt" in the user's own folder under the temporary
// folder (my_FileStreamU::PrivateTempFolder), which is made and checked before each use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Useful_Classes.h"
#include "rtl/lists.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/PeruseDir.h"
#include "ui/controls.h"

namespace My_FileHandling {

using PeruseDir::TFolderful;
using PeruseDir::TMySearchRecSort;

using TProcessingAFolderEvent = std::function<void(const rtl::String& DirName, int32_t n,
                                                   int32_t out_of, int32_t valid_files_within)>;
using TProgressChangedFunct = std::function<bool(int32_t percent)>;
using TOnDoneSubFoldersEvent = std::function<void(int32_t folders)>;
using TOnDoneFileIteratingEvent = std::function<void(int32_t zips_examined)>;

// Owns its TFolderful items (null slots allowed).
class TFolderFulsList : public rtl::TObjectList {
public:
    TFolderFulsList() : rtl::TObjectList(true) {}
    // Null on a bad index or an empty slot.
    TFolderful* GetAFolderFul(int32_t i) const;
    // Puts f in slot i (freeing what was there); a bad index frees f and changes nothing.
    void SetAFolderFul(int32_t i, std::unique_ptr<TFolderful> f);
};

class TFileAndDirIterator : public ui::TComponent {
public:
    explicit TFileAndDirIterator(ui::TComponent* AOwner);
    ~TFileAndDirIterator() override;

    bool fReadZipfiles = true;
    bool fTreatZipsLikeAnyOtherFile = false;
    bool fIncludeSubDirectories = false;
    bool fAcceptSystemFiles = false;
    bool fAcceptHiddenFiles = false;
    bool fAcceptHiddenFolders = false;
    bool fCheckingMACOS_files = false;

    PeruseDir::TProcessingAFileEvent fOnProcessingAFile;
    TProcessingAFolderEvent fOnProcessingDir;
    PeruseDir::TFoundDirEvent fOnBuildingDetailedList;
    PeruseDir::TFoundDirEvent fOnFoundDir;
    TProgressChangedFunct fOnFilesProgress;
    PeruseDir::TMyDirProgressEvent fOnDirProgress;
    PeruseDir::TCheckFileAcceptableEvent fOnCheckFileAcceptable;
    PeruseDir::TNotifyEvent fOnZipProblem;
    PeruseDir::TZipReadingEvent fOnZipReading;
    PeruseDir::TZipStartReadingEvent fOnZipStartReading;
    TOnDoneSubFoldersEvent fOnDoneSubFolders;
    TOnDoneFileIteratingEvent fOnDoneFileIterating;
    TProcessingAFolderEvent FOnDirExamining;

    std::unique_ptr<TFolderFulsList> fFolderlist;
    std::unique_ptr<rtl::TStringList> fAdditionalDirs;
    std::unique_ptr<rtl::TStringList> fDirnames;
    std::unique_ptr<PeruseDir::TPeruseDir> fPeruseDir; // only during IterateFindingFiles
    int32_t fHeadDirFiles = 0;
    int32_t fDircount = 0;
    int32_t fTotal = 0;
    TMySearchRecSort fSortOrder = PeruseDir::sr_sort_by_name;
    rtl::String fFavouritesFilename;
    rtl::String fExcluded_dirs_mask;
    rtl::String fExcludedExts;
    rtl::String fHeadDir;
    rtl::String fZipMask;
    rtl::String fDirMask;
    rtl::String fFileMask;

    // Files handed to the host so far.
    int32_t doing = 0;
    std::unique_ptr<Useful_Classes::TFolderEfficientFileStringlist> DetailedListOfAllFiles;

    // Masks "*.*", sort by name, hidden and system files refused, zips read.
    void SetDefaultSettings();

    // Finds the folders and their files (see the header comment for the head folder forms).
    // In the list form with sub-folders, every listed and additional folder is walked except
    // root itself; in the plain form the head folder is walked.
    void IterateFindingFiles();
    // Hands every file to OnProcessingAFile, reporting each whole percentage once.
    void ProcessAllFilesFound();
    void BuildDetailedList(Useful_Classes::TMySimpleSearchRecSort sort1,
                           Useful_Classes::TMySimpleSearchRecSort sort2);
    void BuildDetailedList(Useful_Classes::TMySimpleSearchRecSort sort1,
                           Useful_Classes::TMySimpleSearchRecSort sort2, bool case_sensitive);
    // The full name of the first stored file whose short name equals aShortFilename (case
    // ignored); '' when none.
    rtl::String FoundMatch(const rtl::String& aShortFilename) const;
    // The names on disk in each folder that match the pattern, as full names; a pattern that
    // holds a delimiter finds nothing.
    std::unique_ptr<rtl::TStringList>
    FoundMatchesWildcarded(const rtl::String& aShortFilename) const;

    // Writes the favourites file through a temporary file renamed over the old one; an empty
    // slot is stored as a folder without files. A write failure raises rtl::Exception
    // "Cannot write to: <file>" and keeps the old file. True when written.
    bool SaveFavourites();
    // Clear(true), then reads the favourites file: false when it is another tool's or
    // version's; a damaged or unreadable file raises rtl::Exception "Cannot read: <file>",
    // leaving the iterator cleared; so does a folder stream with a record naming no file
    // inside its folder (see TFolderful::ReadFromStream). What it read is installed only when
    // complete; the total is the sum of the folders' files.
    bool ReadFavourites();

    void Clear(bool AdditionalDirs_too);
    // Raises the shared stop level by one and yields twice.
    void Stop();
    void AddADir(const rtl::String& name);
    void FreeAFolderFul(int32_t index);
    TFolderful* fGetOneFolderful(int32_t i) const { return fFolderlist->GetAFolderFul(i); }

    // Published properties.
    rtl::TStringList& AdditionalDirs() { return *fAdditionalDirs; }
    int32_t TotalFiles() const { return fTotal; }
};

// Whether d is an existing folder, or holds "*" with an existing folder before the first "*".
bool IsValidFileAndDirIteratorHeadDir(const rtl::String& d);

// Registers TFileAndDirIterator on the palette page "Samples".
void Register();

} // namespace My_FileHandling
