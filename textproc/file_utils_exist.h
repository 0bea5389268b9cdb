// Existence and status of files and folders. None of these raises: an entry whose attributes
// cannot be read counts as missing.
#pragma once

#include "rtl/strings.h"
#include "textproc/file_utils_filestatus.h"

namespace file_utils {

// False for an empty name. For a name in a UNC folder ("\\server\share\..." or
// "//server/share/...") with AllowUNC false, UNCDefault without touching the network. Else
// true when the attributes can be read, the entry is not a folder and the file exists.
bool DriveAndFileExist(const rtl::String& FileName, bool AllowUNC = true, bool UNCDefault = false);
// The same rules for a folder: its attributes readable with the folder attribute set, or the
// folder test agreeing.
bool DriveAndFolderExist(const rtl::String& Folder, bool AllowUNC = true, bool UNCDefault = false);
// fs_unknown for a name in a UNC folder when AllowUNC is false; else fs_exists or fs_moved.
TQXFilestatus GetFileStatusOfAFile(const rtl::String& FileName, bool AllowUNC);
// Whether a new file "chk.tmp" can be created in the folder (it is removed at once).
bool IsDirectoryWriteable(const rtl::String& Folder);
// The read-only attribute of the first entry matching Name (which may hold a mask); the folder
// form answers true only when that entry is a folder.
bool ReadOnlyFileW(const rtl::String& Name);
bool ReadOnlyFolderW(const rtl::String& Name);
// True when the folder holds no entry other than those whose name starts with ".".
bool FolderIsEmpty(const rtl::String& Folder);

} // namespace file_utils
