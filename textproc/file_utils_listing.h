// Listing files and folders. Every listing yields once per entry it looks at, and skips
// entries whose name starts with "." as well as hidden and system entries; symbolic links to
// folders are not entered, so a link loop cannot recurse without end. An empty folder name
// stands for the current folder (and the names listed are relative to it).
#pragma once

#include <memory>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace file_utils {

// The full names of the files in Folder that match Mask (a new list).
std::unique_ptr<rtl::TStringList> ListOfAllFilesIn(const rtl::String& Folder,
                                                   const rtl::String& Mask);
// The files in FileName's folder that match FileName with the extension NewExt (which may
// hold a mask); FileName itself only when IncludeItself.
std::unique_ptr<rtl::TStringList> ListOfAllFilesMatchingExt(const rtl::String& FileName,
                                                            const rtl::String& NewExt,
                                                            bool IncludeItself);
// Two new lists. Folders holds Folder (with its trailing "/") first, then, with
// IncludeSubFolders, every sub-folder at any depth (also with its trailing "/"), each listed
// after all of its own sub-folders. Files holds, folder by folder in that order, every file
// that matches any of the ";"-separated, trimmed masks of Masks.
void ListOfFilesAndDirs(const rtl::String& Folder, const rtl::String& Masks, bool IncludeSubFolders,
                        std::unique_ptr<rtl::TStringList>& Files,
                        std::unique_ptr<rtl::TStringList>& Folders);
// Sorts full file names by name (the file-name parts case-insensitively, ties by the whole
// names, ordinally) or by last-access time (older first); Ascending false reverses either order.
void SortListOfFiles(rtl::TStringList& List, bool ByDate, bool Ascending);

} // namespace file_utils
