/*
 * Tests the portable-name conversions against the running program's real drive and folder, then
 * the pure text helpers with fixed inputs. Last come the helpers that look at the disk, run
 * against a temporary folder that holds a.txt and a sub-folder alpha. Expected drives are built
 * with ProgramDrive, so the cases hold whichever mount the program sits on.
 */
#include "textproc/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/files.h"
#include "os/temp_folder_testing.h"
#include "os/volumes.h"
#include "rtl/stringlist.h"

namespace fu = file_utils;
namespace fs = std::filesystem;

namespace {

// The drive of the running program, as the portable names write it.
rtl::String ProgramDrive() {
    // Mirrors what DriveOf gives for the absolute program name: the mount point, with the root
    // mount as ''.
    rtl::String mount = os::MountPointOfPath(os::ProgramFileName());
    return mount == u"/" ? rtl::String() : mount;
}

TEST(FileUtilsNames, UserFolderRoundTrip) {
    // A folder that need not exist: the drive is found by the name's text.
    rtl::String drive = ProgramDrive();
    // Neither folder needs to exist, since the drive comes from the name's text.
    rtl::String userDir = drive + u"/qx_users/me/";
    rtl::String name = drive + u"/qx_users/me/lists/a.lst";
    // The "/" that ends userDir is the one kept after the placeholder.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, name, true), u"$userdir/lists/a.lst");
    // Converting back with a different UserDir lets a stored name follow the user folder to a new
    // place.
    EXPECT_EQ(
        fu::ConvertedUserFolderInFilename(drive + u"/qx_home/", u"$userdir/lists/a.lst", false),
        drive + u"/qx_home/lists/a.lst");
    // Outside the folder but on its drive.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, drive + u"/data/b.txt", true),
              u"$user_drive/data/b.txt");
    EXPECT_EQ(fu::ConvertedFilenameFromUserDirFName(userDir, u"$user_drive/data/b.txt"),
              drive + u"/data/b.txt");
    // There is no "/" after the placeholder, so JoinedWithDelimiter inserts one.
    EXPECT_EQ(fu::ConvertedFilenameFromUserDirFName(userDir, u"$user_drivedata/b.txt"),
              drive + u"/data/b.txt");
    // The folder itself, relative names and other names stay as they are.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, userDir, true),
              u"$user_drive/qx_users/me/");
    // A relative name has no drive, so no conversion applies.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, u"lists/a.lst", true), u"lists/a.lst");
    // Without a leading "/" a drive-letter name counts as relative here and is left as it is.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, u"C:\\old\\a.lst", true),
              u"C:\\old\\a.lst");
    // With no placeholder present, the name comes back unchanged.
    EXPECT_EQ(fu::ConvertedFilenameFromUserDirFName(userDir, u"/plain/a.lst"), u"/plain/a.lst");
    // The folder is matched without regard to case.
    EXPECT_EQ(fu::ConvertedUserFolderInFilename(userDir, drive + u"/QX_USERS/ME/x.txt", true),
              u"$userdir/x.txt");
}

TEST(FileUtilsNames, ProgramDriveAndFolder) {
    rtl::String drive = ProgramDrive();
    rtl::String name = drive + u"/x/y.txt";
    // On the root mount the drive is '', so only the placeholder goes in front.
    EXPECT_EQ(fu::ConvertedFilenameIfUserDrive(name, true), u"$user_drive/x/y.txt");
    EXPECT_EQ(fu::ConvertedFilenameIfUserDrive(u"$user_drive/x/y.txt", false), name);
    // Relative names are left alone in both directions.
    EXPECT_EQ(fu::ConvertedFilenameIfUserDrive(u"x/y.txt", true), u"x/y.txt");
    EXPECT_EQ(fu::ConvertedFilenameIfUserDrive(u"x/y.txt", false), u"x/y.txt");

    // The program's folder, with its trailing "/", is the UserDir that CheckUserDirConstFolder
    // uses.
    rtl::String appFolder = os::ExtractFilePath(os::ProgramFileName());
    rtl::TStringList list;
    list.Add(appFolder + u"sub/a.txt");
    list.Add(u"relative.txt");
    // Converting and then restoring shows the round trip; the relative line is not rewritten.
    fu::CheckUserDirConstFolder(list, true);
    EXPECT_EQ(list.Get(0), u"$userdir/sub/a.txt");
    EXPECT_EQ(list.Get(1), u"relative.txt");
    fu::CheckUserDirConstFolder(list, false);
    EXPECT_EQ(list.Get(0), appFolder + u"sub/a.txt");
}

TEST(FileUtilsNames, CleaningAndCutting) {
    // The space and the folder part are kept; "?", "<", ">", "|", "*", the quote and \x01 are
    // removed.
    EXPECT_EQ(fu::CleanedUpFilename(u"/my docs/a?<b>|c*\"d\x01.txt"), u"/my docs/abcd.txt");
    EXPECT_EQ(fu::CleanedUpFilename(u"/x/a:b\\c[1]+=^.txt"), u"/x/abc1.txt");
    // The name part is empty, and the trailing "/" is removed.
    EXPECT_EQ(fu::CleanedUpFilename(u"/x/y/"), u"/x/y");
    EXPECT_EQ(fu::RemoveDotsFromFilename(u"a.b.c"), u"abc");
    EXPECT_EQ(fu::FileNameWithParentFolderOnly(u"/a/b/c/d.txt"), u"c/d.txt");
    // The grandparent is the root "/", so only it is cut.
    EXPECT_EQ(fu::FileNameWithParentFolderOnly(u"/c/d.txt"), u"c/d.txt");
    // With no folder at all, the name is returned whole.
    EXPECT_EQ(fu::FileNameWithParentFolderOnly(u"d.txt"), u"d.txt");
    EXPECT_EQ(fu::PathDelimiterCount(u"/a/b/c"), 3);
    EXPECT_EQ(fu::NameUpToXPathDelimiters(u"/a/b/c", 3), u"/a/b");
    // The first "/" is at index 0, so nothing precedes it.
    EXPECT_EQ(fu::NameUpToXPathDelimiters(u"/a/b/c", 1), u"");
    // Only three "/" exist, so the fourth is never reached.
    EXPECT_EQ(fu::NameUpToXPathDelimiters(u"/a/b/c", 4), u"");
}

TEST(FileUtilsNames, FilterTexts) {
    struct Case {
        const char16_t* text;
        const char16_t* filter;
    };
    // "Open ( no close" has a "(" but no ")" after it, so the whole text is kept, trimmed.
    const Case cases[] = {
        {u"Text files (*.txt)", u"*.txt"},
        {u"Lists ( *.lst;*.kws )", u"*.lst;*.kws"},
        {u"*.cnc", u"*.cnc"},
        {u"Nothing ()", u"*.*"},
        {u"", u"*.*"},
        {u"Open ( no close", u"Open ( no close"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fu::FileFilterWithinFilterText(c.text), c.filter) << rtl::StringToUtf8(c.text);
}

TEST(FileUtilsNames, CommonParts) {
    // A's spelling "u" is returned even though B has "U".
    EXPECT_EQ(fu::CommonDrivePathElements(u"/home/u/texts/a.txt", u"/home/U/out/"), u"/home/u/");
    EXPECT_EQ(fu::CommonDrivePathElements(u"/home/ab", u"/home/ac"), u"/home/");
    EXPECT_EQ(fu::CommonDrivePathElements(u"abc", u"abd"), u"");
    EXPECT_EQ(fu::NewSubFolderFrom(u"/home/u/texts/a/b.txt", u"/home/u/out"), u"texts/a");
    // The file lies directly in the folder, so nothing remains.
    EXPECT_EQ(fu::NewSubFolderFrom(u"/home/u/out/b.txt", u"/home/u/out"), u"");
}

TEST(FileUtilsNames, FoldersFromOneHead) {
    // The empty piece between "||" gives the head "/corpus/" itself, and the spaces around each
    // piece are trimmed.
    auto list = fu::FoldersFromSameHead(u" /corpus/news | sport || arts ");
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Get(0), u"/corpus/news");
    EXPECT_EQ(list->Get(1), u"/corpus/sport");
    EXPECT_EQ(list->Get(2), u"/corpus/");
    EXPECT_EQ(list->Get(3), u"/corpus/arts");
    EXPECT_EQ(fu::FoldersFromSameHead(u"/a/b")->Text(), u"/a/b\r\n");
    // Nothing follows the trailing "|", so no empty entry is added.
    EXPECT_EQ(fu::FoldersFromSameHead(u"/a/b|")->Count(), 1);
}

class FileUtilsNamesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder("file_utils_names_");
        fs::create_directories(dir_ / "alpha");
        std::ofstream(dir_ / "a.txt") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    fs::path dir_;
};

TEST_F(FileUtilsNamesOnDisk, NamesOfExistingFiles) {
    // Only an existing file is quoted.
    EXPECT_EQ(fu::FormattedFNAsParameter(Path("a.txt")), u"\"" + Path("a.txt") + u"\"");
    EXPECT_EQ(fu::FormattedFNAsParameter(Path("b.txt")), Path("b.txt"));
    // a.txt exists, so it wins over the suggestion and only takes the new extension.
    EXPECT_EQ(fu::FileNameFromSuggestedOrExisting(Path("a.txt"), u"/s/x.txt", u".lst"),
              Path("a.lst"));
    EXPECT_EQ(fu::FileNameFromSuggestedOrExisting(Path("b.txt"), u"/s/x.txt", u".lst"),
              u"/s/x.lst");
    rtl::String folder = Path("");
    // Path("") ends in "/", so the found name is joined straight on.
    EXPECT_EQ(fu::FolderWithPattern(folder, u"al*"), folder + u"alpha");
    // A file that matches the pattern is returned too, not only folders.
    EXPECT_EQ(fu::FolderWithPattern(folder, u"*.txt"), folder + u"a.txt");
    EXPECT_EQ(fu::FolderWithPattern(folder, u"zz*"), u"");
    // alpha/../a.txt expands to a name in the same folder as b.txt, which need not exist.
    EXPECT_TRUE(fu::FolderProposedIsOriginalFolder(Path("alpha/../a.txt"), Path("b.txt")));
    EXPECT_FALSE(fu::FolderProposedIsOriginalFolder(Path("alpha/a.txt"), Path("b.txt")));
    EXPECT_FALSE(fu::FolderProposedIsOriginalFolder(u"", Path("b.txt")));
    // Expanding is all GetLongPathNameW does, so ".." is resolved away.
    EXPECT_EQ(fu::GetLongPathNameW(Path("alpha/../a.txt")), Path("a.txt"));
}

} // namespace
