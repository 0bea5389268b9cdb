// The questions an installer or updater asks of the installable-files catalogue, and the
// routines that record the size and date of files found on disk.
//
// Rows are visited from 1 to 139. A row's full name is its nome followed by its kind's
// extension; names are compared ignoring case unless a routine says otherwise. Queries never
// raise for unknown names: they give the defaults stated.
#pragma once

#include <cstdint>
#include <memory>

#include "rtl/stringlist.h"
#include "toolservices/QX8_installable_files_types.h"

namespace my_VersionInfo {

// The full names of the zipped rows, in row order.
std::unique_ptr<rtl::TStringList> AllTheZipCollections();
// The full names of all the other rows, in row order.
std::unique_ptr<rtl::TStringList> AllTheFiles();
// AllTheFiles with every name that does not belong in the program folder replaced by ''.
std::unique_ptr<rtl::TStringList> AllQXProgramFiles();
// The full names of the rows that belong in the user's documents folder, then "interfaces/"
// plus the name of every entry matching "*.lng" in folder's "interfaces" folder.
std::unique_ptr<rtl::TStringList> AllSettingsAndInterfaceFiles(const rtl::String& folder);

// False when name is the full name of a row that belongs in the documents folder; True
// otherwise, also for names not in the catalogue.
bool IsFileForProgramFolder(const rtl::String& name);
// The collection of the first zipped row whose nome is name; '' when none.
rtl::String zipname(const rtl::String& name);
// The kind of the first row whose full name is name; ini when none.
QX8_installable_files_types::Texetype DownloadType(const rtl::String& name);
// The collection of the first row whose full name is name; "bs" when none.
rtl::String CollectionName(const rtl::String& name);
// The full names of the rows, other than zipped ones, that come in collection zip.
std::unique_ptr<rtl::TStringList> FilesInAZip(const rtl::String& zip);
// For every exe or dll row, its nome + ".zip" when no zipped row has that full name.
std::unique_ptr<rtl::TStringList> ZipFilesNotInACollection();
// The row number of the first row whose nome is name; 0 when none.
int32_t DownloadNOf(const rtl::String& name);
// True when no row before row i has that collection (compared exactly); True for i below 2.
bool FirstZipInCollection(int32_t i, const rtl::String& collection);
// The number of rows whose collection is exactly collection.
int32_t NZipsInCollection(const rtl::String& collection);

// The first row whose full name is name and whose file exists in folder gets that file's size
// (FileSize) / last-write time; nothing happens when there is no such row.
void SetDownloadFileSize(const rtl::String& folder, const rtl::String& name);
void SetDownloadFileDate(const rtl::String& folder, const rtl::String& name);
// When the file exists, its last-write time becomes that day at 12:00:00 local time. An
// impossible date raises rtl::EConvertError before the file is touched.
void SetAFileToADate(const rtl::String& name, int32_t day, int32_t month, int32_t year);

} // namespace my_VersionInfo
