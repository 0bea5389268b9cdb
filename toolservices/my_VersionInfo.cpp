/*
 * Answers questions about the global installable-files catalogue quorvex_files and records the
 * size and date of files found on disk. Every query scans the rows from TQuorvexFiles::Low to High
 * with FirstRow, and row number 0 stands for "not found", since the catalogue has no row 0. The
 * list builders share the same scan, keeping rows through a predicate. The Set routines write into
 * the shared catalogue rows, so any later query sees the new values.
 */
#include "toolservices/my_VersionInfo.h"

#include "os/files.h"
#include "rtl/dates.h"
#include "rtl/exceptions.h"
#include "toolservices/QX8_list_of_installable_files.h"

namespace my_VersionInfo {

using namespace QX8_installable_files_types;
using QX8_list_of_installable_files::quorvex_files;
using QX8_list_of_installable_files::TQuorvexFiles;

namespace {

// The extension comes from ExeStrs indexed by the row's kind; for example, nome "concord" of kind
// exe gives "concord.exe".
rtl::String FullName(const download_rec& r) {
    return r.nome + rtl::String(ExeStrs[r.exetype]);
}

// Calls f(row number, row) for every row in order until f returns true; the number of the row
// that stopped it, or 0.
template <class F> int32_t FirstRow(F f) {
    for (int32_t i = TQuorvexFiles::Low; i <= TQuorvexFiles::High; ++i)
        if (f(quorvex_files[i]))
            return i;
    return 0;
}

int32_t RowOfFullName(const rtl::String& name) {
    return FirstRow([&](const download_rec& r) { return rtl::SameText(FullName(r), name); });
}

// The full names of the rows that pass keep, in row order.
template <class F> std::unique_ptr<rtl::TStringList> FullNames(F keep) {
    auto list = std::make_unique<rtl::TStringList>();
    // The callback always returns false, so FirstRow visits every row and the list keeps row
    // order.
    FirstRow([&](const download_rec& r) {
        if (keep(r))
            list->Add(FullName(r));
        return false;
    });
    return list;
}

// The row found for SetDownloadFileSize and SetDownloadFileDate, with the file's path; 0 when
// none.
int32_t RowWithFileIn(const rtl::String& folder, const rtl::String& name, rtl::String& path) {
    // The path is built before anything is checked, so the caller gets it even when the row number
    // returned is 0.
    path = os::IncludeTrailingPathDelimiter(folder) + name;
    if (!os::FileExists(path))
        return 0;
    return RowOfFullName(name);
}

} // namespace

std::unique_ptr<rtl::TStringList> AllTheZipCollections() {
    return FullNames([](const download_rec& r) { return r.exetype == zipped; });
}

std::unique_ptr<rtl::TStringList> AllTheFiles() {
    return FullNames([](const download_rec& r) { return r.exetype != zipped; });
}

std::unique_ptr<rtl::TStringList> AllQXProgramFiles() {
    auto list = AllTheFiles();
    // Names are blanked rather than removed, so position i still matches position i of
    // AllTheFiles.
    for (int32_t i = 0; i < list->Count(); ++i)
        if (!IsFileForProgramFolder(list->Get(i)))
            list->Put(i, rtl::String());
    return list;
}

std::unique_ptr<rtl::TStringList> AllSettingsAndInterfaceFiles(const rtl::String& folder) {
    auto list = FullNames(
        [](const download_rec& r) { return MyDocumentsQvex_file_set.Contains(r.exetype); });
    const rtl::String interfaces = os::IncludeTrailingPathDelimiter(folder) + u"interfaces";
    // Entries are added in the order FindEntries gives them; a missing interfaces folder adds
    // nothing.
    for (const os::TSearchRec& e : os::FindEntries(interfaces, u"*.lng", os::faAnyFile))
        list->Add(u"interfaces/" + e.Name);
    return list;
}

bool IsFileForProgramFolder(const rtl::String& name) {
    const int32_t row = RowOfFullName(name);
    // Names missing from the catalogue (row 0) count as program-folder files.
    return row == 0 || !MyDocumentsQvex_file_set.Contains(quorvex_files[row].exetype);
}

rtl::String zipname(const rtl::String& name) {
    const int32_t row = FirstRow(
        [&](const download_rec& r) { return r.exetype == zipped && rtl::SameText(r.nome, name); });
    return row == 0 ? rtl::String() : quorvex_files[row].collection;
}

Texetype DownloadType(const rtl::String& name) {
    const int32_t row = RowOfFullName(name);
    return row == 0 ? ini : quorvex_files[row].exetype;
}

rtl::String CollectionName(const rtl::String& name) {
    const int32_t row = RowOfFullName(name);
    return row == 0 ? rtl::String(u"bs") : quorvex_files[row].collection;
}

std::unique_ptr<rtl::TStringList> FilesInAZip(const rtl::String& zip) {
    return FullNames([&](const download_rec& r) {
        return r.exetype != zipped && rtl::SameText(r.collection, zip);
    });
}

std::unique_ptr<rtl::TStringList> ZipFilesNotInACollection() {
    auto list = std::make_unique<rtl::TStringList>();
    FirstRow([&](const download_rec& r) {
        if (r.exetype == exe || r.exetype == dll) {
            const rtl::String zip = r.nome + u".zip";
            // For each exe or dll row, a second full scan looks for a zipped row whose full name
            // is nome + ".zip".
            if (FirstRow([&](const download_rec& z) {
                    return z.exetype == zipped && rtl::SameText(FullName(z), zip);
                }) == 0)
                list->Add(zip);
        }
        return false;
    });
    return list;
}

int32_t DownloadNOf(const rtl::String& name) {
    return FirstRow([&](const download_rec& r) { return rtl::SameText(r.nome, name); });
}

bool FirstZipInCollection(int32_t i, const rtl::String& collection) {
    // The collection is compared with ==, so case matters here, unlike the name look-ups.
    const int32_t row = FirstRow([&](const download_rec& r) { return r.collection == collection; });
    // This is true when no row has the collection (row 0) or when its first row is at or after i;
    // for example, with the first row at 50, i = 50 gives true and i = 51 gives false.
    return row == 0 || row >= i;
}

int32_t NZipsInCollection(const rtl::String& collection) {
    int32_t n = 0;
    FirstRow([&](const download_rec& r) {
        // An exact comparison again, so "CONCORD" counts no rows of "concord".
        n += r.collection == collection ? 1 : 0;
        return false;
    });
    return n;
}

void SetDownloadFileSize(const rtl::String& folder, const rtl::String& name) {
    rtl::String path;
    if (const int32_t row = RowWithFileIn(folder, name, path))
        quorvex_files[row].size = FileSize(path);
}

void SetDownloadFileDate(const rtl::String& folder, const rtl::String& name) {
    rtl::String path;
    rtl::TDateTime age = 0;
    // The date is stored only when a row matched and FileAge could read the file's time; otherwise
    // the row keeps its filedate.
    if (const int32_t row = RowWithFileIn(folder, name, path); row != 0 && os::FileAge(path, age))
        quorvex_files[row].filedate = age;
}

void SetAFileToADate(const rtl::String& name, int32_t day, int32_t month, int32_t year) {
    if (!os::FileExists(name))
        return;
    // Out of the 16-bit range is as impossible as 31 February.
    auto field = [](int32_t v) {
        return v < 0 || v > 0xFFFF ? uint16_t{0} : static_cast<uint16_t>(v);
    };
    // Any out-of-range field, such as year 67561 turned into 0, makes EncodeDate raise before
    // FileSetDate runs, so the file keeps its time; EncodeTime(12, 0, 0, 0) adds half a day.
    const rtl::TDateTime date =
        rtl::EncodeDate(field(year), field(month), field(day)) + rtl::EncodeTime(12, 0, 0, 0);
    os::FileSetDate(name, date);
}

} // namespace my_VersionInfo
