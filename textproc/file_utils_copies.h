// Copies that keep dates, backups, deletions with confirmation, empty-folder removal and
// inserting text into a file.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace file_utils {

// Copies Source to Dest (not over an existing Dest when FailIfExists), then gives Dest the
// last-write time of Source; whether the copy succeeded.
bool CopyFileRetainingDate(const rtl::String& Source, const rtl::String& Dest,
                           bool FailIfExists = false);
// Gives Dest the last-write time of Source; false unless both exist and the time was set.
bool CopyDateOfFile(const rtl::String& Source, const rtl::String& Dest);
// Copies FileName to the same name with the extension ".bak", replacing an older backup.
void CopyAFileWithBackup(const rtl::String& FileName);
// When the file exists: copies it to ".bak" (replacing an older backup), then deletes it or
// rewrites it as an empty UTF-16 text (its byte-order mark only). The file is left as it was
// when the backup cannot be made, or when it is named ".bak" itself. Where the delete or the
// rewrite would be refused (a folder that refuses the delete, as a sticky one does another
// user's file; a file the process may not write), nothing is backed up: false, the older
// backup as it was. Whether the backup was made and the file deleted or rewritten.
bool DeleteFileKeepingBackup(const rtl::String& FileName);
bool EmptyFileKeepingBackup(const rtl::String& FileName);
// Copies the file (keeping its date) into the sub-folder "TEMP" (the message-table text) of
// its own folder, creating that folder; false when the file is missing or the copy fails.
bool TryToCopyFileToTEMP(const rtl::String& FileName);
// Under DestRoot, rebuilds the folder path of FileName below what it shares with DestRoot,
// then SubFolder; creates that folder and copies the file there (keeping its date) or moves
// it. An existing target is never replaced, and a path with a ".." step below DestRoot (in
// FileName's folders, SubFolder or the name) is refused. Whether the copy or move succeeded.
bool CopyOrMoveAFileRetainingDirStructure(const rtl::String& FileName, const rtl::String& SubFolder,
                                          const rtl::String& DestRoot, bool Copy);
// True when the file does not exist. Otherwise asks "Delete %s?" (caption "Confirmation", OK
// and Cancel, question icon) and deletes it on OK; whether the user chose OK.
bool OKToDeleteFile(const rtl::String& FileName);
// Deletes (or moves to MoveTo) every file in Folder matching Mask (";"-separated masks), in
// its sub-folders too when IncludeSubFolders, after asking "Sure?" with the count; then, with
// RemoveFolders, removes each listed sub-folder that is empty (deepest first). A move keeps
// each file's path below Folder under MoveTo, creating the folders, so same-named files of
// different folders do not overwrite each other. A move copies the file over what is at its
// target, then deletes it; it moves (and counts) nothing where the target's own entry is the
// file itself (MoveTo the folder, a link to it, or its name spelt otherwise), nor where the
// file's folder would refuse the delete, and where the delete fails after the copy, the copy
// is removed unless it replaced an earlier file. Refuses, with the "No Way!" box, a folder that
// is the root of a volume that is not removable ("/" among them), the home folder, or empty,
// also when it is reached through a symbolic link. Raises
// rtl::EOSError on the first file that cannot be deleted (files deleted before it stay
// deleted). The number of files deleted or moved.
int32_t DeleteAllFilesOn(const rtl::String& Folder, const rtl::String& Mask,
                         const rtl::String& MoveTo, bool RemoveFolders, bool IncludeSubFolders,
                         bool MoveInsteadOfDelete);
// The same with no move target, removing empty folders, including sub-folders, deleting.
int32_t DeleteAllFilesOn(const rtl::String& Folder, const rtl::String& Mask);
// Removes the folder when it exists and is empty; false only when the removal failed.
bool RemovedEmptyFolder(const rtl::String& Folder);
// Removes every empty sub-folder at any depth (those named with a leading "." are neither
// listed nor entered), deepest first, so folders holding only empty folders go too. Yields per
// folder.
void RemoveAllEmptyFolders(const rtl::String& Folder);
// Decodes the file's whole text as a string list would (the byte-order mark decides, else the
// ANSI code page), inserts Text before character Position (1-based), and saves it: the A form
// in the encoding it was read with, the W form as UTF-16 with its byte-order mark. With Backup,
// the file is copied to ".bak" once the new text is made and the file may be replaced, so that
// a refused insertion leaves an older backup as it was. Line breaks, a missing final break and
// NULs stay as they were. The file is replaced (os::RewriteFile) only once the new one is
// complete and the old one is still the one read. False, with nothing written, when the file
// cannot be read, when its encoding does not give back its bytes or cannot hold the new text,
// or when the write fails.
bool InsertIntoFileA(const rtl::String& FileName, const rtl::String& Text, bool Backup,
                     uint32_t Position);
bool InsertIntoFileW(const rtl::String& FileName, const rtl::String& Text, bool Backup,
                     uint32_t Position);

} // namespace file_utils
