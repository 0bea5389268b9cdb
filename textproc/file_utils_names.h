// File names: the portable stored form of a name ("$user_drive", "$userdir"), cleaning and
// cutting names, filters and common folder parts.
//
// The "drive" of a name is the mount point that holds it (without its trailing "/"; the
// root mount "/" is the empty drive), found by its text in the mount table, so a name that
// does not exist yet has a drive too. A relative name has no drive; a UNC name
// ("\\server\share\...") has its share as its drive. Names with a Windows drive letter read
// from older stored files match no drive here and are left as they are.
#pragma once

#include <cstdint>
#include <memory>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace file_utils {

// The placeholders of the portable form: the running program's drive, the user's read-write
// folder, and the same-file marker that only the host tools read.
extern const rtl::String user_drive_const; // "$user_drive"
extern const rtl::String user_dir_const;   // "$userdir"
extern const rtl::String same_file_const;  // "$SAME_FILE"

// ToPlaceholder: a name on the running program's drive gets "$user_drive" in place of that
// drive (/x/y on the root mount becomes $user_drive/x/y). Otherwise a name beginning with
// "$user_drive" gets the program's drive back. Any other name is returned unchanged.
rtl::String ConvertedFilenameIfUserDrive(const rtl::String& FileName, bool ToPlaceholder);
// UserDir has its trailing "/". ToPlaceholder, for a name on UserDir's drive: a name inside
// UserDir (beginning with it, case-insensitively, and not UserDir itself) becomes "$userdir"
// and the rest from the "/" that ends UserDir; any other name on that drive becomes
// "$user_drive" and its path without the drive. A name on another drive is unchanged. Not
// ToPlaceholder: ConvertedFilenameFromUserDirFName.
rtl::String ConvertedUserFolderInFilename(const rtl::String& UserDir, const rtl::String& FileName,
                                          bool ToPlaceholder);
// A name holding "$userdir": UserDir (with its trailing "/") and all that follows the
// placeholder and the one character behind it. Else a name holding "$user_drive": the drive of
// UserDir and all that follows the placeholder ("/" put between when that does not start with
// one). Else the name unchanged.
rtl::String ConvertedFilenameFromUserDirFName(const rtl::String& UserDir,
                                              const rtl::String& FileName);
// ConvertedUserFolderInFilename with the running program's folder as UserDir.
rtl::String ConvertedAppFolderInFilename(const rtl::String& FileName, bool ToPlaceholder);
// ConvertedAppFolderInFilename applied to every line; only the lines that change are written.
void CheckUserDirConstFolder(rtl::TStrings& List, bool ToPlaceholder);

// The folder part unchanged; from the name part every one of \ / : | < > ^ + = ? [ ] " * and
// every character below 32 removed; a trailing "/" removed from the result.
rtl::String CleanedUpFilename(const rtl::String& FileName);
// S with every "." removed.
rtl::String RemoveDotsFromFilename(const rtl::String& S);
// The name with its last folder only: what follows the grandparent folder's path.
rtl::String FileNameWithParentFolderOnly(const rtl::String& FileName);
// Existing with the extension NewExt when Existing exists, else Suggested with it.
rtl::String FileNameFromSuggestedOrExisting(const rtl::String& Existing,
                                            const rtl::String& Suggested,
                                            const rtl::String& NewExt);
// The text between the first "(" and the first ")" after it (the whole text without such a
// pair), trimmed; "*.*" when that is empty. "Text files (*.txt)" gives "*.txt".
rtl::String FileFilterWithinFilterText(const rtl::String& FilterText);
// The number of "/" in S.
int32_t PathDelimiterCount(const rtl::String& S);
// The part of S before its X-th "/"; '' when it has fewer.
rtl::String NameUpToXPathDelimiters(const rtl::String& S, int32_t X);
// The name in double quotes when the file exists, else unchanged.
rtl::String FormattedFNAsParameter(const rtl::String& FileName);
// The expanded path with its components as they are named on disk. Names here have no short
// forms and are told apart by case, so that is the expanded path.
rtl::String GetLongPathNameW(const rtl::String& Path);
// The longest common beginning of A and B (compared case-insensitively) cut back to its last
// "/", as it stands in A; '' when there is none.
rtl::String CommonDrivePathElements(const rtl::String& A, const rtl::String& B);
// The folder path of FileName below what it shares with Folder, without a trailing "/"; ''
// when nothing remains.
rtl::String NewSubFolderFrom(const rtl::String& FileName, const rtl::String& Folder);
// Folder and the name of the first entry (folder or file) matching Pattern; '' when none.
rtl::String FolderWithPattern(const rtl::String& Folder, const rtl::String& Pattern);
// Both non-empty and the folders of their expanded forms equal, case-insensitively.
bool FolderProposedIsOriginalFolder(const rtl::String& A, const rtl::String& B);
// S holds folders separated by "|" (each piece trimmed): the first is a full folder path,
// added as it is, and its parent becomes the head; every later piece (a sibling's name) is
// added as head + piece (an empty piece between two "|" gives the head itself); the text after
// the last "|" is added whenever any remains.
std::unique_ptr<rtl::TStringList> FoldersFromSameHead(const rtl::String& S);

} // namespace file_utils
