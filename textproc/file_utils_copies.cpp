#include "textproc/file_utils_copies.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/WinGenOk_files.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "os/volumes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "textproc/file_utils_listing.h"
#include "textproc/file_utils_names.h"
#include "ui/forms.h"

namespace file_utils {

namespace {

// Copies an existing file to its backup name, the backup keeping the file's time; false when it
// is missing, when the copy fails, or when the backup would be the file itself (its name, or
// its entry under the backup's name).
bool MadeBackup(const rtl::String& FileName) {
    rtl::String error;
    return os::FileExists(FileName) &&
           WinGenOk::MakeBackup(FileName, true, error) == WinGenOk::backup_made;
}

// Whether the file itself may be replaced (not a file the process may not write, nor a FIFO or
// device): asked before a backup, so that a refused edit leaves the older backup as it was.
bool MayReplaceFile(const rtl::String& FileName) {
    int code = 0;
    return os::MayReplace(rtl::StringToUtf8(FileName), code);
}

bool InsertIntoFile(const rtl::String& FileName, const rtl::String& Text, bool Backup,
                    uint32_t Position, bool asUnicode) {
    try {
        // The whole decoded text is edited, so line breaks, a missing final break and NULs stay
        // as they were; nothing is written when an encoding cannot hold the text. The backup is
        // made last, once the new bytes are made and the file may be replaced, so that no
        // refusal comes after it (the rewrite has refused a link at the name before this).
        auto insert = [&](std::string& bytes) {
            const rtl::TEncoding* encoding = nullptr;
            rtl::String whole;
            if (!rtl::DecodeTextLosslessly(
                    std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                    rtl::TEncoding::ANSI(), encoding, whole))
                return false;
            const int32_t at = Position > static_cast<uint32_t>(INT32_MAX)
                                   ? INT32_MAX
                                   : static_cast<int32_t>(Position);
            rtl::Insert(Text, whole, at);
            rtl::TBytes out;
            if (!rtl::EncodeTextLosslessly(whole,
                                           asUnicode ? *rtl::TEncoding::Unicode() : *encoding, out))
                return false;
            if (Backup && (!MayReplaceFile(FileName) || !MadeBackup(FileName)))
                return false;
            bytes.assign(out.begin(), out.end());
            return true;
        };
        rtl::String error;
        return os::RewriteFile(FileName, insert, error);
    } catch (...) {
        return false;
    }
}

// The absolute form of path with "." and ".." and symbolic links resolved, without a trailing
// delimiter; only expanded when it does not exist.
rtl::String ResolvedFolder(const rtl::String& path) {
    const rtl::String expanded = os::ExcludeTrailingPathDelimiter(os::ExpandFileName(path));
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(rtl::StringToUtf8(expanded), ec);
    if (ec || real.empty())
        return expanded;
    return os::ExcludeTrailingPathDelimiter(rtl::Utf8ToString(real.string()));
}

// Whether the folder must not be emptied as a whole: the root of a volume that is not
// removable, the user's home folder, or no folder named at all. The folder is compared once
// its links are resolved, so a link to one of them is refused too.
bool ProtectedFolder(const rtl::String& folder, rtl::String& root) {
    root = folder;
    if (folder.empty())
        return true;
    const rtl::String resolved = ResolvedFolder(folder);
    const rtl::String mount = os::MountPointOfPath(resolved);
    root = mount.empty() ? resolved : mount;
    if (resolved == u"/" ||
        (!mount.empty() && resolved == os::ExcludeTrailingPathDelimiter(mount) &&
         os::DriveTypeOfPath(resolved) != os::DRIVE_REMOVABLE))
        return true;
    const rtl::String home = os::HomeFolder();
    if (!home.empty() && resolved == ResolvedFolder(home)) {
        root = home;
        return true;
    }
    return false;
}

} // namespace

bool CopyDateOfFile(const rtl::String& Source, const rtl::String& Dest) {
    rtl::TDateTime t = 0;
    if (!os::FileExists(Source) || !os::FileExists(Dest) || !os::FileAge(Source, t))
        return false;
    return os::FileSetDate(Dest, t);
}

bool CopyFileRetainingDate(const rtl::String& Source, const rtl::String& Dest, bool FailIfExists) {
    if (!os::CopyFileTo(Source, Dest, FailIfExists))
        return false;
    CopyDateOfFile(Source, Dest);
    return true;
}

void CopyAFileWithBackup(const rtl::String& FileName) {
    MadeBackup(FileName);
}

bool DeleteFileKeepingBackup(const rtl::String& FileName) {
    try {
        // The delete is asked first, so that a refused delete leaves the older backup as it was.
        return os::MayDelete(FileName) && MadeBackup(FileName) && os::DeleteFile(FileName);
    } catch (...) {
        return false;
    }
}

bool EmptyFileKeepingBackup(const rtl::String& FileName) {
    try {
        if (!MayReplaceFile(FileName) || !MadeBackup(FileName))
            return false;
        os::WriteFileReplacing(FileName, std::string_view("\xFF\xFE", 2));
        return true;
    } catch (...) {
        return false; // the file is as it was, and the backup holds its text too
    }
}

bool TryToCopyFileToTEMP(const rtl::String& FileName) {
    if (!os::FileExists(FileName))
        return false;
    rtl::String folder = os::ExtractFilePath(FileName) + GeneralRuntime1Const::_QXTemp();
    if (!os::ForceDirectories(folder))
        return false;
    return CopyFileRetainingDate(FileName, os::IncludeTrailingPathDelimiter(folder) +
                                               os::ExtractFileName(FileName));
}

bool CopyOrMoveAFileRetainingDirStructure(const rtl::String& FileName, const rtl::String& SubFolder,
                                          const rtl::String& DestRoot, bool Copy) {
    rtl::String folder = os::IncludeTrailingPathDelimiter(DestRoot);
    rtl::String below = NewSubFolderFrom(FileName, DestRoot);
    if (os::HasParentStep(below) || os::HasParentStep(SubFolder) ||
        os::HasParentStep(os::ExtractFileName(FileName)))
        return false;
    if (!below.empty())
        folder += os::IncludeTrailingPathDelimiter(below);
    if (!SubFolder.empty())
        folder += os::IncludeTrailingPathDelimiter(SubFolder);
    if (!os::ForceDirectories(folder))
        return false;
    rtl::String target = folder + os::ExtractFileName(FileName);
    if (Copy)
        return CopyFileRetainingDate(FileName, target, true);
    return os::MoveFileTo(FileName, target);
}

bool OKToDeleteFile(const rtl::String& FileName) {
    if (!os::FileExists(FileName))
        return true;
    rtl::String text = rtl::Format(GeneralRuntime1Const::_QXDeleteXQ(), {FileName});
    if (ui::MessageBox(0, text, GeneralRuntime1Const::_QXConfirmation(),
                       ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK)
        return false;
    os::DeleteFile(FileName);
    return true;
}

int32_t DeleteAllFilesOn(const rtl::String& Folder, const rtl::String& Mask,
                         const rtl::String& MoveTo, bool RemoveFolders, bool IncludeSubFolders,
                         bool MoveInsteadOfDelete) {
    rtl::String root;
    if (ProtectedFolder(Folder, root)) {
        ui::MessageBox(0, u"Won't delete all files on " + root, u"No Way!",
                       ui::MB_OK | ui::MB_ICONWARNING);
        return 0;
    }
    std::unique_ptr<rtl::TStringList> files, folders;
    ListOfFilesAndDirs(Folder, Mask, IncludeSubFolders, files, folders);
    int32_t done = 0;
    if (files->Count() > 0) {
        rtl::String question =
            files->Count() == 1
                ? rtl::Format(GeneralRuntime1Const::_QXDeleteThe1XFileInY(), {Mask, Folder})
                : rtl::Format(GeneralRuntime1Const::_QXDeleteAllXFilesInY(),
                              {files->Count(), Mask, Folder});
        rtl::String text = GeneralRuntime1Const::_QXFileAlreadyExists() + u"\r" + question;
        if (ui::MessageBox(0, text, GeneralRuntime1Const::_QXSureQ(),
                           ui::MB_OKCANCEL | ui::MB_ICONQUESTION) == ui::IDOK) {
            const rtl::String base = folders->Get(0);
            const rtl::String moveRoot =
                MoveTo.empty() ? MoveTo : os::IncludeTrailingPathDelimiter(MoveTo);
            for (int32_t i = 0; i < files->Count(); ++i) {
                my_kpSmall::MyYieldProcess();
                rtl::String f = files->Get(i);
                if (MoveInsteadOfDelete) {
                    // The path below Folder is kept, so same-named files stay apart.
                    rtl::String target = moveRoot + f.substr(base.size());
                    if (os::ForceDirectories(os::ExtractFilePath(target)) &&
                        os::MoveByCopy(f, target, true))
                        ++done;
                } else {
                    if (!os::DeleteFile(f))
                        os::RaiseLastOSError();
                    ++done;
                }
            }
        }
    }
    if (RemoveFolders) {
        for (int32_t i = 1; i < folders->Count(); ++i)
            RemovedEmptyFolder(folders->Get(i));
    }
    return done;
}

int32_t DeleteAllFilesOn(const rtl::String& Folder, const rtl::String& Mask) {
    return DeleteAllFilesOn(Folder, Mask, rtl::String(), true, true, false);
}

bool RemovedEmptyFolder(const rtl::String& Folder) {
    if (!os::DirectoryExists(Folder) || !os::FindEntries(Folder, u"*", os::faAnyFile).empty())
        return true;
    return os::RemoveDir(Folder);
}

void RemoveAllEmptyFolders(const rtl::String& Folder) {
    std::unique_ptr<rtl::TStringList> files, folders;
    ListOfFilesAndDirs(Folder, rtl::String(), true, files, folders);
    // ListOfFilesAndDirs lists each folder after its sub-folders: walking it from the start
    // removes the deepest first.
    for (int32_t i = 1; i < folders->Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        RemovedEmptyFolder(folders->Get(i));
    }
}

bool InsertIntoFileA(const rtl::String& FileName, const rtl::String& Text, bool Backup,
                     uint32_t Position) {
    return InsertIntoFile(FileName, Text, Backup, Position, false);
}

bool InsertIntoFileW(const rtl::String& FileName, const rtl::String& Text, bool Backup,
                     uint32_t Position) {
    return InsertIntoFile(FileName, Text, Backup, Position, true);
}

} // namespace file_utils
