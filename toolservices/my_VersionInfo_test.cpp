/*
 * Tests the catalogue queries of my_VersionInfo against the shipped rows of quorvex_files: their
 * counts, their defaults for unknown names, the case rules of each look-up, and the Set routines
 * that write into the shared rows. A fixture gives each file test its own temporary folder and
 * puts back the size and date of every row afterwards.
 */
#include "toolservices/my_VersionInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "os/files.h"
#include "os/temp_folder_testing.h"
#include "rtl/dates.h"
#include "rtl/exceptions.h"
#include "toolservices/QX8_list_of_installable_files.h"

namespace my_VersionInfo {
namespace {

using namespace QX8_installable_files_types;
using QX8_list_of_installable_files::quorvex_files;
using QX8_list_of_installable_files::TQuorvexFiles;
namespace fs = std::filesystem;

// Converts a string list to UTF-8 strings so whole lists can be compared with EXPECT_EQ.
std::vector<std::string> Names(const rtl::TStringList& l) {
    std::vector<std::string> v;
    for (int32_t i = 0; i < l.Count(); ++i)
        v.push_back(rtl::StringToUtf8(l.Get(i)));
    return v;
}

// Because SetDownloadFileSize and SetDownloadFileDate change the global catalogue, TearDown resets
// every row to size -1 and filedate 0, the start-up values that HasTheRowsAsStartUpLeavesThem
// expects.
class VersionInfoTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = qx_testing::MakeTempFolder("qxversioninfo_"); }
    void TearDown() override {
        fs::remove_all(folder_);
        for (int32_t i = TQuorvexFiles::Low; i <= TQuorvexFiles::High; ++i) {
            quorvex_files[i].size = -1;
            quorvex_files[i].filedate = 0;
        }
    }
    rtl::String Folder() const { return rtl::Utf8ToString(folder_.string()); }
    // Creates any parent folders first, so names such as "interfaces/french.lng" work, and returns
    // the file's full path.
    rtl::String Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return rtl::Utf8ToString((folder_ / name).string());
    }

    fs::path folder_;
};

TEST(InstallableFilesCatalogue, HasTheRowsAsStartUpLeavesThem) {
    int zips = 0;
    std::set<std::u16string> fullNames;
    for (int32_t i = TQuorvexFiles::Low; i <= TQuorvexFiles::High; ++i) {
        const download_rec& r = quorvex_files[i];
        EXPECT_EQ(r.size, -1) << i;
        EXPECT_EQ(r.filedate, 0) << i;
        EXPECT_FALSE(r.nome.empty()) << i;
        EXPECT_LT(r.exetype, kExeTypeCount) << i;
        zips += r.exetype == zipped;
        // Full names are lowercased before they go into the set, so the set's size counts the
        // names that differ ignoring case.
        fullNames.insert(rtl::LowerCase(r.nome + rtl::String(ExeStrs[r.exetype])));
    }
    EXPECT_EQ(zips, 17);
    // 139 distinct names for 139 rows means a case-insensitive full-name look-up can match at most
    // one row.
    EXPECT_EQ(fullNames.size(), 139u); // every full name names one row
    // Indexing outside Low..High raises rtl::EListError, so row 0 is never a real row.
    EXPECT_THROW(quorvex_files[0], rtl::EListError);
    EXPECT_THROW(quorvex_files[140], rtl::EListError);
}

TEST(InstallableFilesQueries, ListsOfTheCatalogue) {
    auto zips = AllTheZipCollections();
    auto files = AllTheFiles();
    ASSERT_EQ(zips->Count(), 17);
    // 17 zipped rows plus 122 others make up the 139 rows.
    ASSERT_EQ(files->Count(), 122);
    EXPECT_EQ(zips->Get(0), u"bs.zip");
    EXPECT_EQ(files->Get(0), u"qxstart.exe");

    auto program = AllQXProgramFiles();
    ASSERT_EQ(program->Count(), files->Count());
    for (int32_t i = 0; i < files->Count(); ++i) {
        const bool forProgram = IsFileForProgramFolder(files->Get(i));
        EXPECT_EQ(program->Get(i), forProgram ? files->Get(i) : rtl::String()) << i;
    }
    // Every file comes in one of the collections, named after its zip.
    int32_t inZips = 0;
    // ChangeFileExt with "" turns "bs.zip" into "bs", the collection name its files carry; a total
    // of 122 means every non-zipped row is in some zip's collection.
    for (int32_t z = 0; z < zips->Count(); ++z)
        inZips += FilesInAZip(os::ChangeFileExt(zips->Get(z), u""))->Count();
    EXPECT_EQ(inZips, 122);
    EXPECT_EQ(Names(*FilesInAZip(u"SPLITTER")),
              (std::vector<std::string>{"splitter.exe", "splittersettings.ini", "splittertips.txt",
                                        "splitmarkers.dat", "splitpatterns.txt"}));
    EXPECT_EQ(FilesInAZip(u"nothing")->Count(), 0);
}

TEST(InstallableFilesQueries, LookUpsAndTheirDefaults) {
    EXPECT_FALSE(IsFileForProgramFolder(u"concordsettings.INI"));
    EXPECT_TRUE(IsFileForProgramFolder(u"concord.exe"));
    EXPECT_TRUE(IsFileForProgramFolder(u"qxstrings.res"));
    EXPECT_TRUE(IsFileForProgramFolder(u"unknown.ini"));

    // The zip row whose nome matches "Concord" ignoring case has "concord.zip" as its collection.
    EXPECT_EQ(zipname(u"Concord"), u"concord.zip");
    EXPECT_EQ(zipname(u"qxstart"), u""); // a file, not a zip
    EXPECT_EQ(DownloadType(u"QUORVEX.CNT"), cnt);
    EXPECT_EQ(DownloadType(u"quorvex.hlp"), hlp);
    EXPECT_EQ(DownloadType(u"unknown.exe"), ini);
    EXPECT_EQ(CollectionName(u"wordlist.exe"), u"wordlist");
    EXPECT_EQ(CollectionName(u"unknown.exe"), u"bs");

    EXPECT_EQ(DownloadNOf(u"bs"), 1);
    EXPECT_EQ(DownloadNOf(u"QXSTART"), 2);
    EXPECT_EQ(DownloadNOf(u"unknown"), 0);
    // Three rows named "quorvex": the first one counts.
    EXPECT_EQ(quorvex_files[DownloadNOf(u"quorvex")].exetype, hlp);
}

TEST(InstallableFilesQueries, ZipsOfProgramsWithoutACollectionOfTheirOwn) {
    auto l = ZipFilesNotInACollection();
    std::set<std::string> got;
    for (const auto& s : Names(*l))
        got.insert(s);
    EXPECT_TRUE(got.count("qxstart.zip"));
    EXPECT_TRUE(got.count("qxruntime1.zip"));
    EXPECT_FALSE(got.count("concord.zip")); // a collection of that name exists
    EXPECT_FALSE(got.count("bs.zip"));
}

TEST(InstallableFilesQueries, CollectionsCountedExactly) {
    // The row after concord's zip row is the collection's first file, because the zip row's own
    // collection is "concord.zip", not "concord".
    const int32_t first = DownloadNOf(u"concord") + 1; // the first file of the collection
    ASSERT_EQ(quorvex_files[first].collection, u"concord");
    EXPECT_TRUE(FirstZipInCollection(1, u"concord"));
    // For any i at or below the first row, FirstZipInCollection is true, even for a negative i.
    EXPECT_TRUE(FirstZipInCollection(-5, u"concord"));
    EXPECT_TRUE(FirstZipInCollection(first, u"concord"));
    EXPECT_FALSE(FirstZipInCollection(first + 1, u"concord"));
    // No row has "Concord" exactly, so FirstRow finds row 0 and the answer is true.
    EXPECT_TRUE(FirstZipInCollection(first + 1, u"Concord")); // case-sensitive
    EXPECT_EQ(NZipsInCollection(u"concord"), 6);
    EXPECT_EQ(NZipsInCollection(u"CONCORD"), 0);
    // Only the zip row carries "concord.zip" as its collection.
    EXPECT_EQ(NZipsInCollection(u"concord.zip"), 1);
}

TEST_F(VersionInfoTest, SettingsAndInterfaceFiles) {
    Write("interfaces/french.lng", "x");
    Write("interfaces/german.LNG", "x");
    Write("interfaces/readme.txt", "x");
    // readme.txt does not match "*.lng", and other.lng lies outside the interfaces folder, so
    // neither is listed; german.LNG still matches.
    Write("other.lng", "x");
    auto l = AllSettingsAndInterfaceFiles(Folder());
    auto names = Names(*l);
    ASSERT_GE(names.size(), 2u);
    // The interface files come last, after the catalogue's documents-folder names.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"interfaces/french.lng", "interfaces/german.LNG"}));
    for (size_t i = 0; i + 2 < names.size(); ++i)
        EXPECT_TRUE(MyDocumentsQvex_file_set.Contains(DownloadType(rtl::Utf8ToString(names[i]))))
            << names[i];
    // Without an interfaces folder, only the catalogue names remain.
    EXPECT_EQ(AllSettingsAndInterfaceFiles(Folder() + u"/none")->Count(),
              static_cast<int32_t>(names.size()) - 2);
}

TEST_F(VersionInfoTest, SetDownloadFileSizeAndDate) {
    const int32_t row = DownloadNOf(u"concord") + 1; // after the collection's zip
    ASSERT_EQ(quorvex_files[row].exetype, exe);
    SetDownloadFileSize(Folder(), u"concord.exe");
    // The file is not yet in the folder, so RowWithFileIn returns 0 and the size stays -1.
    EXPECT_EQ(quorvex_files[row].size, -1); // no such file in the folder
    const rtl::String file = Write("concord.exe", "abcd");
    rtl::TDateTime age = 0;
    ASSERT_TRUE(os::FileAge(file, age));
    SetDownloadFileSize(Folder(), u"concord.exe");
    SetDownloadFileDate(Folder(), u"concord.exe");
    EXPECT_EQ(quorvex_files[row].size, 4);
    EXPECT_EQ(quorvex_files[row].filedate, age);
    Write("stranger.exe", "abcd");
    // stranger.exe exists but has no catalogue row, so nothing is written and there is nothing to
    // check.
    SetDownloadFileSize(Folder(), u"stranger.exe"); // not in the catalogue: nothing
}

TEST_F(VersionInfoTest, SetAFileToADate) {
    const rtl::String file = Write("a.txt", "x");
    SetAFileToADate(file, 29, 2, 2024);
    rtl::TDateTime age = 0;
    ASSERT_TRUE(os::FileAge(file, age));
    // + 0.5 day is the 12:00:00 that SetAFileToADate adds.
    EXPECT_DOUBLE_EQ(age, rtl::EncodeDate(2024, 2, 29) + 0.5);

    for (auto [d, m, y] : {std::array{30, 2, 2024}, std::array{1, 13, 2024},
                           std::array{1, 1, 65537 + 2024}, std::array{-1, 1, 2024}}) {
        EXPECT_THROW(SetAFileToADate(file, d, m, y), rtl::EConvertError) << d << m << y;
        ASSERT_TRUE(os::FileAge(file, age));
        EXPECT_DOUBLE_EQ(age, rtl::EncodeDate(2024, 2, 29) + 0.5); // untouched
    }
    SetAFileToADate(Folder() + u"/missing.txt", 30, 2, 2024); // a missing file: nothing
    EXPECT_FALSE(os::FileExists(Folder() + u"/missing.txt"));
}

} // namespace
} // namespace my_VersionInfo
