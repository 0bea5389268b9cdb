/*
 * Tests the listing functions against a temporary tree holding files of mixed case, a dot file, a
 * dot folder and a symbolic link back to x. The tests check that the hidden entries and the link
 * are skipped, the folder order, the mask splitting and both sort keys.
 */
#include "textproc/file_utils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/files.h"
#include "os/temp_folder_testing.h"

namespace fu = file_utils;
namespace fs = std::filesystem;

namespace {

class FileUtilsListing : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder("file_utils_listing_");
        // ".hidden.txt" and "x/.git/f.txt" must never appear in any listing.
        for (const char* leaf : {"b.txt", "A.TXT", "c.doc", ".hidden.txt", "x/d.txt", "x/y/e.txt",
                                 "x/.git/f.txt", "z/g.doc"}) {
            fs::create_directories((dir_ / leaf).parent_path());
            std::ofstream(dir_ / leaf) << "x";
        }
        // A link back into the tree; if links were entered, Folders would gain loop/ entries and
        // the count of 4 would fail.
        fs::create_directory_symlink(dir_ / "x", dir_ / "loop");
    }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Path(const std::string& leaf) const {
        // Path("") ends in the separator, matching the trailing "/" that the functions' folder
        // names carry.
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    fs::path dir_;
};

TEST_F(FileUtilsListing, FilesOfOneFolder) {
    auto list = fu::ListOfAllFilesIn(Path(""), u"*.txt");
    // A.TXT is expected to match "*.txt", and Text ends every line with "\r\n".
    EXPECT_EQ(list->Text(), Path("A.TXT") + u"\r\n" + Path("b.txt") + u"\r\n");
    // b.doc does not exist; only its pattern "b.*" matters, and that matches b.txt alone.
    auto same = fu::ListOfAllFilesMatchingExt(Path("b.doc"), u".*", true);
    EXPECT_EQ(same->Text(), Path("b.txt") + u"\r\n");
    auto others = fu::ListOfAllFilesMatchingExt(Path("c.doc"), u".*", false);
    EXPECT_EQ(others->Count(), 0);
    auto withSelf = fu::ListOfAllFilesMatchingExt(Path("c.doc"), u".*", true);
    EXPECT_EQ(withSelf->Count(), 1);
}

TEST_F(FileUtilsListing, FilesAndFoldersDeepestFirst) {
    std::unique_ptr<rtl::TStringList> files, folders;
    fu::ListOfFilesAndDirs(Path(""), u" *.txt ; *.doc", true, files, folders);
    // The root, x/y/, x/ and z/; neither .git nor loop counts.
    ASSERT_EQ(folders->Count(), 4);
    EXPECT_EQ(folders->Get(0), Path(""));
    EXPECT_EQ(folders->Get(1), Path("x/y/"));
    EXPECT_EQ(folders->Get(2), Path("x/"));
    EXPECT_EQ(folders->Get(3), Path("z/"));
    EXPECT_EQ(files->Text(), Path("A.TXT") + u"\r\n" + Path("b.txt") + u"\r\n" + Path("c.doc") +
                                 u"\r\n" + Path("x/y/e.txt") + u"\r\n" + Path("x/d.txt") + u"\r\n" +
                                 Path("z/g.doc") + u"\r\n");
    // The lists from the first call are replaced, not appended to.
    fu::ListOfFilesAndDirs(Path(""), u"*.doc", false, files, folders);
    EXPECT_EQ(folders->Count(), 1);
    EXPECT_EQ(files->Text(), Path("c.doc") + u"\r\n");
}

TEST_F(FileUtilsListing, SortByNameAndDate) {
    rtl::TStringList list;
    list.Add(Path("x/d.txt"));
    list.Add(Path("b.txt"));
    list.Add(Path("A.TXT"));
    list.Add(Path("x/y/e.txt"));
    fu::SortListOfFiles(list, false, true);
    EXPECT_EQ(list.Get(0), Path("A.TXT"));
    EXPECT_EQ(list.Get(3), Path("x/y/e.txt"));
    fu::SortListOfFiles(list, false, false);
    EXPECT_EQ(list.Get(0), Path("x/y/e.txt"));
    // Last-access times, oldest first.
    const char* order[] = {"b.txt", "x/y/e.txt", "A.TXT", "x/d.txt"};
    for (int i = 0; i < 4; ++i) {
        // Sets the access time to 1000000000 + i*1000 seconds and leaves the modification time
        // alone, so order[] is the ascending order.
        struct timespec times[2] = {{1000000000 + i * 1000, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / order[i]).c_str(), times, 0), 0);
    }
    fu::SortListOfFiles(list, true, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.Get(i), Path(order[i]));
    fu::SortListOfFiles(list, true, false);
    // x/d.txt has the latest access time, so it leads when descending.
    EXPECT_EQ(list.Get(0), Path("x/d.txt"));
}

} // namespace
