/*
 * Collects a set of folders and the files in each, then serves them to callers. The set is either
 * a head folder, or a root followed by '*' and a ';'-separated list of folders, optionally with
 * their subfolders. A PeruseDir walker finds the folders and fills one TFolderful per folder. Each
 * folder with files gets a contiguous range of global file numbers, and fTotal is the sum.
 * IterateFindingFiles or ReadFavourites must run before ProcessAllFilesFound, BuildDetailedList
 * and the two match searches, which do nothing while fTotal is 0. The shared global panic state
 * ties them together: IterateFindingFiles resets it, Stop raises it, and the file loops test it
 * through HardStop.
 */
#include "components/My_FileHandling.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "components/FileStuffConst.h"
#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Useful_Classes_base.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/inifiles.h"
#include "rtl/numbers.h"
#include "textproc/my_FileStreamU.h"
#include "ui/component_registry.h"

namespace My_FileHandling {

using Useful_Classes_base::global_panic_state;

namespace {

// The least a stored folder takes: its name's count, the folder header and the file count.
constexpr int64_t kLeastBytesPerFolder = 4 + 1 + 12 + 4 + 4;

bool HardStop() {
    // The file and folder loops test this between items, so raising the panic state far enough
    // ends them early.
    return global_panic_state >= basic_types::panic_stop_asap;
}

int32_t CurrentVersion() {
    // Written first in the favourites file. A reader whose value differs returns false instead of
    // parsing further.
    return my_types::CurrentSignature[my_types_mini::current_tool_var];
}

// The favourites file's folder, made and checked first when it is the user's own folder under
// the temporary folder (where the default file lies): never a folder another user made.
void EnsurePrivateFolderOf(const rtl::String& fileName) {
    // Compares only the path part with the private temporary folder's name. A favourites file
    // anywhere else leaves its folder untouched.
    if (os::ExtractFilePath(fileName) == my_FileStreamU::PrivateTempFolderName())
        my_FileStreamU::PrivateTempFolder();
}

} // namespace

// ---- TFolderFulsList --------------------------------------------------------------------

TFolderful* TFolderFulsList::GetAFolderFul(int32_t i) const {
    // An out-of-range index gives null instead of failing. Callers skip null entries, which
    // FreeAFolderFul also leaves behind.
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<TFolderful*>(Get(i));
}

void TFolderFulsList::SetAFolderFul(int32_t i, std::unique_ptr<TFolderful> f) {
    if (i < 0 || i >= Count())
        return;
    // The list takes ownership through release. For an out-of-range index the early return leaves
    // f owning the folder, so it is destroyed.
    Put(i, f.release());
}

// ---- TFileAndDirIterator ----------------------------------------------------------------

TFileAndDirIterator::TFileAndDirIterator(ui::TComponent* AOwner)
    : ui::TComponent(AOwner), fFolderlist(std::make_unique<TFolderFulsList>()),
      fAdditionalDirs(std::make_unique<rtl::TStringList>()),
      fDirnames(std::make_unique<rtl::TStringList>()),
      DetailedListOfAllFiles(std::make_unique<Useful_Classes::TFolderEfficientFileStringlist>()) {
    // The default favourites file lies in the private temporary folder, which is why reads and
    // writes check that folder first.
    fFavouritesFilename = my_FileStreamU::PrivateTempFolderName() + u"favourite files.txt";
    fHeadDir = GeneralRuntime1Const::my_temp_path;
    SetDefaultSettings();
}

TFileAndDirIterator::~TFileAndDirIterator() {
    Destroying();
}

void TFileAndDirIterator::SetDefaultSettings() {
    // By default all names match, zips are read as archives rather than as plain files, and system
    // and hidden entries are left out.
    fZipMask = fDirMask = fFileMask = u"*.*";
    fSortOrder = PeruseDir::sr_sort_by_name;
    fAcceptSystemFiles = fAcceptHiddenFiles = fAcceptHiddenFolders = false;
    fReadZipfiles = true;
    fTreatZipsLikeAnyOtherFile = false;
}

// IterateFindingFiles passes false so the extra folders a caller set survive as input to the
// search. ReadFavourites passes true.
void TFileAndDirIterator::Clear(bool AdditionalDirs_too) {
    fDirnames->Clear();
    if (AdditionalDirs_too)
        fAdditionalDirs->Clear();
    fTotal = 0;
    fFolderlist->Clear();
}

void TFileAndDirIterator::Stop() {
    // Each call raises the shared state by one step, never past panic_stop. The two yields give
    // running loops a chance to see the change.
    if (global_panic_state < basic_types::panic_stop)
        ++global_panic_state;
    my_kpSmall::MyYieldProcess();
    my_kpSmall::MyYieldProcess();
}

void TFileAndDirIterator::AddADir(const rtl::String& name) {
    fDirnames->Add(name);
    // Records the folder and reports it. The walker's found-folder callback also comes through
    // here.
    if (fOnFoundDir)
        fOnFoundDir(name);
}

void TFileAndDirIterator::FreeAFolderFul(int32_t index) {
    // Leaves a null slot instead of removing the entry, so later folders keep their indices. The
    // loops skip the slot and SaveFavourites writes an empty record for it.
    if (index >= 0 && index < fFolderlist->Count())
        fFolderlist->Put(index, nullptr);
}

void TFileAndDirIterator::IterateFindingFiles() {
    // Without this reset, a Stop from an earlier run would cut this search short.
    global_panic_state = basic_types::panic_no_panic;
    fPeruseDir = std::make_unique<PeruseDir::TPeruseDir>(
        fFileMask, fDirMask, fZipMask, fExcluded_dirs_mask, fExcludedExts, fCheckingMACOS_files,
        fReadZipfiles, fTreatZipsLikeAnyOtherFile, fAcceptSystemFiles, fAcceptHiddenFiles,
        fAcceptHiddenFolders);
    PeruseDir::TPeruseDir& walker = *fPeruseDir;
    walker.fOnFoundDir = [this](const rtl::String& d) { AddADir(d); };
    walker.fOnZipReading = fOnZipReading;
    walker.fOnZipStartReading = fOnZipStartReading;
    walker.fOnZipProblem = fOnZipProblem;
    walker.fOnCheckFileAcceptableEvent = fOnCheckFileAcceptable;
    // Reports the number of zips examined and drops the walker. It runs on both the normal path
    // and the exception path.
    auto done = [&] {
        if (fOnDoneFileIterating)
            fOnDoneFileIterating(walker.fzips_examined);
        fPeruseDir.reset();
    };
    try {
        Clear(false);
        bool listForm = false;
        const size_t star = fHeadDir.find(u'*');
        if (star != rtl::String::npos && os::DirectoryExists(fHeadDir.substr(0, star))) {
            listForm = true;
            const rtl::String list = fHeadDir.substr(star + 1);
            fHeadDir = fHeadDir.substr(0, star);
            // Every piece counts, an empty last one too: it lists root itself.
            size_t from = 0;
            for (;;) {
                const size_t semi = list.find(u';', from);
                const rtl::String piece = list.substr(from, semi - from);
                AddADir(os::IncludeTrailingPathDelimiter(fHeadDir) + rtl::Trim(piece));
                if (semi == rtl::String::npos)
                    break;
                from = semi + 1;
            }
        }
        fHeadDir = os::IncludeTrailingPathDelimiter(fHeadDir);
        fHeadDirFiles = 0;
        // Extra folders go straight into fDirnames and, unlike AddADir, do not fire fOnFoundDir.
        for (int32_t i = 0; i < fAdditionalDirs->Count(); ++i)
            fDirnames->Add(fAdditionalDirs->Get(i));
        if (!listForm)
            AddADir(fHeadDir);
        if (fIncludeSubDirectories) {
            if (listForm) {
                // Works on a copy because ProcessAllSubDirectories adds folders to fDirnames
                // through AddADir while this loop runs. The root, if listed, is not walked for
                // subfolders.
                std::vector<rtl::String> listed;
                for (int32_t i = 0; i < fDirnames->Count(); ++i)
                    listed.push_back(fDirnames->Get(i));
                for (const rtl::String& d : listed) {
                    if (os::IncludeTrailingPathDelimiter(d) != fHeadDir)
                        walker.ProcessAllSubDirectories(d);
                }
            } else {
                walker.ProcessAllSubDirectories(fHeadDir);
            }
        }
        // Sorting fixes the folder order, and with it the order of the global file numbers.
        fDirnames->Sort();
        fDircount = fDirnames->Count();
        if (fOnDoneSubFolders)
            fOnDoneSubFolders(walker.fsubdir_counter);
        for (int32_t i = 0; i < fDircount; ++i)
            fFolderlist->Add(std::make_unique<TFolderful>(fDirnames->Get(i)));
        if (logging_utilities::global_keeping_log)
            logging_utilities::AddToLogFile(rtl::Format(u"searching %d folders", {fDircount}));
        fTotal = 0;
        // Folders with 3, 0 and 2 files get ranges 0..2, none (INT32_MAX, -1) and 3..4, and fTotal
        // ends at 5.
        for (int32_t i = 0; i < fDircount; ++i) {
            my_kpSmall::MyYieldProcess();
            try {
                TFolderful* f = fFolderlist->GetAFolderFul(i);
                // Changes the process's current directory as a side effect, and only when the
                // folder still exists.
                if (os::DirectoryExists(f->fDirname))
                    os::SetCurrentDir(f->fDirname);
                f->fstarts = INT32_MAX;
                f->fends = -1;
                f->FillList(walker);
                const int32_t files = f->fGetTotalFiles();
                if (FOnDirExamining)
                    FOnDirExamining(f->fDirname, i + 1, fDircount, files);
                if (files > 0) {
                    f->fstarts = fTotal;
                    if (f->fDirname == fHeadDir)
                        fHeadDirFiles = files;
                    fTotal += files;
                    f->fends = fTotal - 1;
                    f->fSetSort(fSortOrder);
                }
                f->fdirnum = i;
                if (fOnDirProgress)
                    fOnDirProgress(i);
            } catch (const std::exception&) {
                // One folder's trouble leaves its entry as it is; the next folder follows.
            }
        }
    } catch (...) {
        // Reports completion and clears the walker before passing the exception on.
        done();
        throw;
    }
    done();
}

void TFileAndDirIterator::ProcessAllFilesFound() {
    // doing counts files across all folders. A percentage is reported only when its rounded value
    // changes; with fTotal 200 that is about once every two files.
    doing = 0;
    if (fTotal == 0)
        return;
    int32_t last = 0;
    const int32_t count = fFolderlist->Count();
    for (int32_t i = 0; i < count; ++i) {
        const TFolderful* f = fFolderlist->GetAFolderFul(i);
        if (f == nullptr)
            continue;
        const int32_t files = f->fGetTotalFiles();
        if (fOnProcessingDir)
            fOnProcessingDir(f->fDirname, i + 1, count, files);
        // A hard stop ends each folder's file loop at once. fOnProcessingDir still fires for the
        // remaining folders.
        for (int32_t j = 0; j < files && !HardStop(); ++j) {
            ++doing;
            if (fOnFilesProgress) {
                const int32_t pc = static_cast<int32_t>(
                    rtl::Round(static_cast<double>(doing) * 100.0 / static_cast<double>(fTotal)));
                if (pc != last) {
                    last = pc;
                    fOnFilesProgress(pc);
                }
            }
            if (fOnProcessingAFile)
                fOnProcessingAFile(f->fGetAFullname(j), f->fGetASearchRec(j));
            my_kpSmall::MyYieldProcess();
        }
    }
}

void TFileAndDirIterator::BuildDetailedList(Useful_Classes::TMySimpleSearchRecSort sort1,
                                            Useful_Classes::TMySimpleSearchRecSort sort2) {
    // Defaults to case-insensitive names.
    BuildDetailedList(sort1, sort2, false);
}

void TFileAndDirIterator::BuildDetailedList(Useful_Classes::TMySimpleSearchRecSort sort1,
                                            Useful_Classes::TMySimpleSearchRecSort sort2,
                                            bool case_sensitive) {
    DetailedListOfAllFiles->Clear();
    DetailedListOfAllFiles->case_insensitive = !case_sensitive;
    if (fTotal > 0) {
        for (int32_t i = 0; i < fFolderlist->Count(); ++i) {
            my_kpSmall::MyYieldProcess();
            const TFolderful* f = fFolderlist->GetAFolderFul(i);
            if (f == nullptr)
                continue;
            if (fOnBuildingDetailedList)
                fOnBuildingDetailedList(f->fDirname);
            for (int32_t j = 0; j < f->fGetTotalFiles(); ++j) {
                DetailedListOfAllFiles->AddOne(f->fDirname, f->fGetASimpleSearchRec(j));
                my_kpSmall::MyYieldProcess();
            }
        }
    }
    // Sorts even when nothing was added.
    DetailedListOfAllFiles->DoASort(sort1, sort2, true);
}

rtl::String TFileAndDirIterator::FoundMatch(const rtl::String& aShortFilename) const {
    if (fTotal == 0)
        return {};
    for (int32_t i = 0; i < fFolderlist->Count(); ++i) {
        const TFolderful* f = fFolderlist->GetAFolderFul(i);
        if (f == nullptr)
            continue;
        for (int32_t j = 0; j < f->fGetTotalFiles(); ++j) {
            // Compares without regard to case; the first match in folder order wins.
            if (rtl::SameText(f->fGetAShortName(j), aShortFilename))
                return f->fGetAFullname(j);
        }
    }
    return {};
}

std::unique_ptr<rtl::TStringList>
TFileAndDirIterator::FoundMatchesWildcarded(const rtl::String& aShortFilename) const {
    auto result = std::make_unique<rtl::TStringList>();
    // Searches the disk again with the wildcard instead of using the stored lists, so it reflects
    // the folders as they are now. A name containing a path delimiter gives an empty list.
    if (fTotal == 0 || aShortFilename.find(os::PathDelim) != rtl::String::npos)
        return result;
    for (int32_t i = 0; i < fFolderlist->Count() && !HardStop(); ++i) {
        const TFolderful* f = fFolderlist->GetAFolderFul(i);
        if (f == nullptr)
            continue;
        for (const os::TSearchRec& e : os::FindEntries(f->fDirname, aShortFilename, os::faAnyFile))
            result->Add(f->fDirname + e.Name);
    }
    return result;
}

bool TFileAndDirIterator::SaveFavourites() {
    try {
        EnsurePrivateFolderOf(fFavouritesFilename);
        // Writes the version, two flags, the total, the sort byte, three strings, the folder
        // count, and then a name and a record per folder. ReadFavourites reads them in the same
        // order.
        os::WriteFileReplacing(fFavouritesFilename, [this](rtl::TStream& out) {
            rtl::WriteInt32(out, CurrentVersion());
            rtl::WriteBool(out, fReadZipfiles);
            rtl::WriteBool(out, fIncludeSubDirectories);
            rtl::WriteInt32(out, fTotal);
            rtl::WriteUInt8(out, fSortOrder);
            // The && chain stops writing strings after the first failure. Any failure becomes a
            // single EWriteError at the end.
            bool ok = Useful_Classes_base::WriteAString(out, fHeadDir) &&
                      Useful_Classes_base::WriteAString(out, fDirMask) &&
                      Useful_Classes_base::WriteAString(out, fFileMask);
            const int32_t n = fFolderlist->Count();
            rtl::WriteInt32(out, n);
            for (int32_t i = 0; i < n && ok; ++i) {
                // Names are matched to folders by index. A folder with no name at its index gets
                // an empty one.
                const rtl::String name = i < fDirnames->Count() ? fDirnames->Get(i) : rtl::String();
                ok = Useful_Classes_base::WriteAString(out, name);
                const TFolderful* f = fFolderlist->GetAFolderFul(i);
                if (f != nullptr) {
                    ok = ok && f->SaveToStream(out);
                } else {
                    // A freed slot is stored as an empty folder with no file range, so the reader
                    // still finds n records.
                    TFolderful empty(name);
                    empty.fstarts = INT32_MAX;
                    empty.fends = -1;
                    empty.fdirnum = i;
                    ok = ok && empty.SaveToStream(out);
                }
            }
            if (!ok)
                throw rtl::EWriteError(u"Stream write error");
        });
    } catch (const rtl::Exception&) {
        // Any write error becomes one message naming the file. Otherwise the result is true.
        throw rtl::Exception(FileStuffConst::_QXCannotWriteTo() + fFavouritesFilename);
    }
    return true;
}

bool TFileAndDirIterator::ReadFavourites() {
    // Cleared first, so a version mismatch or a failed read leaves the iterator empty.
    Clear(true);
    auto fail = [this]() -> rtl::Exception {
        return rtl::Exception(FileStuffConst::_QXCannotRead() + fFavouritesFilename);
    };
    try {
        EnsurePrivateFolderOf(fFavouritesFilename);
        rtl::TFileStream in(fFavouritesFilename, rtl::fmOpenRead | rtl::fmShareDenyNone);
        if (rtl::ReadInt32(in) != CurrentVersion())
            return false;
        const bool readZips = rtl::ReadBool(in);
        const bool subFolders = rtl::ReadBool(in);
        // The stored total is not used; it is rebuilt from the folders' own counts at 1087.
        rtl::ReadInt32(in); // the stored total: the folders' own counts are what was read
        const uint8_t sort = rtl::ReadUInt8(in);
        // Rejects a sort byte beyond the last known order.
        if (sort > PeruseDir::sr_sort_by_extension)
            throw fail();
        const rtl::String headDir = Useful_Classes_base::ReadAString(in);
        const rtl::String dirMask = Useful_Classes_base::ReadAString(in);
        const rtl::String fileMask = Useful_Classes_base::ReadAString(in);
        const int32_t n = rtl::ReadInt32(in);
        // Checked before anything is allocated. The 64-bit product cannot overflow, since n times
        // 25 stays far below the int64 limit.
        if (n < 0 || static_cast<int64_t>(n) * kLeastBytesPerFolder > in.Size() - in.Position())
            throw fail();
        auto names = std::make_unique<rtl::TStringList>();
        auto folders = std::make_unique<TFolderFulsList>();
        int64_t total = 0;
        // Everything is read into locals first. The members change only after the whole file has
        // been read.
        for (int32_t i = 0; i < n; ++i) {
            const rtl::String name = Useful_Classes_base::ReadAString(in);
            auto f = std::make_unique<TFolderful>(name);
            if (!f->ReadFromStream(in))
                throw fail();
            total += f->fGetTotalFiles();
            // Caps the running total so that it fits fTotal's int32.
            if (total > INT32_MAX)
                throw fail();
            names->Add(name);
            folders->Add(std::move(f));
        }
        fReadZipfiles = readZips;
        fIncludeSubDirectories = subFolders;
        fTotal = static_cast<int32_t>(total);
        fSortOrder = static_cast<TMySearchRecSort>(sort);
        fHeadDir = os::IncludeTrailingPathDelimiter(headDir);
        fDirMask = dirMask;
        fFileMask = fileMask;
        fDirnames = std::move(names);
        fFolderlist = std::move(folders);
        fDircount = n;
        return true;
    } catch (const rtl::Exception&) {
        Clear(true);
        // Every read error, including a bad count or a bad record, becomes the same "cannot read"
        // message, with the iterator empty.
        throw fail();
    }
}

// Accepts the same two forms that IterateFindingFiles accepts: an existing folder, or an existing
// root before '*'.
bool IsValidFileAndDirIteratorHeadDir(const rtl::String& d) {
    if (os::DirectoryExists(d))
        return true;
    const size_t star = d.find(u'*');
    return star != rtl::String::npos && os::DirectoryExists(d.substr(0, star));
}

void Register() {
    ui::RegisterComponents(u"Samples",
                           {ui::ComponentClassOf<TFileAndDirIterator>(u"TFileAndDirIterator")});
}

} // namespace My_FileHandling
