/*
 * Exercises the file helpers, each test in a fresh temporary folder: numbered new-file names, the
 * overwrite question and its backup, the disk-space question, path normalising, drive and
 * attribute texts, subfolder lists, and the date and boolean texts. The fixture holds a recording
 * presenter that logs every dialog and answers from a queue. Tests check both what was asked and
 * what ended up on disk. The shared batch number is reset around each test, since every
 * ForcedToBeNewFile call that finds a name taken advances it.
 */
#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "ui/forms.h"

namespace w = WinGenOk;
namespace fs = std::filesystem;

namespace {

class WinGenOkFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name goes into the folder name, so each test works in a folder of its
        // own.
        dir_ = qx_testing::MakeTempFolder(
            "wingenok_files_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        // The batch number is shared by all calls, so it is set to 0 here for suffixes to start at
        // 001.
        w::SetBatchFileStartNumberTo(0);
    }
    void TearDown() override {
        // Reset again so a later test in the same process does not inherit this test's count.
        w::SetBatchFileStartNumberTo(0);
        fs::remove_all(dir_);
    }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    void Touch(const std::string& leaf, const std::string& content = "x") const {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next step reads it.
        std::ofstream(dir_ / leaf) << content;
    }

    fs::path dir_;
    // Records the dialogs the helpers show and gives the answers queued with Queue.
    ui::TRecordingPresenter presenter_;
};

TEST_F(WinGenOkFiles, NewFileNamesGetNumberedSuffixes) {
    rtl::String name = Path("list.txt");
    EXPECT_TRUE(w::ForcedToBeNewFile(name));
    EXPECT_EQ(name, Path("list.txt")); // free already
    Touch("list.txt");
    EXPECT_TRUE(w::ForcedToBeNewFile(name));
    // The counter goes from 0 to 1: "list" is cut before ".txt" and gets "_001".
    EXPECT_EQ(name, Path("list_001.txt"));
    // The counter is shared and only grows.
    rtl::String again = Path("list.txt");
    w::ForcedToBeNewFile(again);
    // list_001.txt was never made, yet the count goes on to 2, since the name is built again from
    // list.txt.
    EXPECT_EQ(again, Path("list_002.txt"));
    // A taken numbered name is cut before its last "." and numbered again.
    Touch("list_003.txt");
    w::SetBatchFileStartNumberTo(2);
    rtl::String third = Path("list.txt");
    w::ForcedToBeNewFile(third);
    // With the counter at 2, list_003.txt is taken, so it is cut before its own ".txt" and gets
    // "_004", leaving the count at 4.
    EXPECT_EQ(third, Path("list_003_004.txt"));
    EXPECT_EQ(w::GetBatchFileStartNumber(), 4);

    // A folder with a dot and a file name without an extension.
    fs::create_directories(dir_ / "v1.2");
    Touch("v1.2/notes.");
    w::SetBatchFileStartNumberTo(0);
    rtl::String bare = Path("v1.2/notes");
    w::ForcedToBeNewFile(bare);
    // The bare name first gets a trailing ".", finds "notes." taken, and is cut at that dot of the
    // file name part, not at the dot of "v1.2".
    EXPECT_EQ(bare, Path("v1.2/notes_001."));

    // One yield per name found taken.
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&yields] { ++yields; };
    w::SetBatchFileStartNumberTo(0);
    rtl::String yielding = Path("list.txt");
    w::ForcedToBeNewFile(yielding);
    // The hook is cleared before the checks, so no later call runs a lambda that refers to this
    // test's local.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(yielding, Path("list_001.txt"));
    EXPECT_EQ(yields, 1);

    w::SetBatchFileStartNumberTo(-5);
    EXPECT_EQ(w::GetBatchFileStartNumber(), 0);
    w::SetBatchFileStartNumberTo(999);
    rtl::String big = Path("list.txt");
    w::ForcedToBeNewFile(big);
    // 999 grows to 1000, which has four digits: three is the least width, not a limit.
    EXPECT_EQ(big, Path("list_1000.txt"));
}

TEST_F(WinGenOkFiles, OverwriteIsAskedAndBacksUp) {
    // A missing file needs no question and no backup.
    EXPECT_TRUE(w::CheckedForOverWrite(Path("absent.dat")));
    EXPECT_TRUE(presenter_.Dialogs.empty());

    Touch("data.lst", "old");
    presenter_.Queue({u"No"});
    EXPECT_FALSE(w::CheckedForOverWrite(Path("data.lst")));
    ASSERT_EQ(presenter_.Dialogs.size(), 1u);
    const ui::TDialogRecord& d = presenter_.Dialogs[0];
    EXPECT_EQ(d.Text, u"Overwrite " + Path("data.lst") + u" (with backup)?");
    EXPECT_EQ(d.Caption, u"Confirm");
    EXPECT_EQ(d.Buttons, (std::vector<rtl::String>{u"Yes", u"No"}));
    EXPECT_EQ(d.DefaultButton, u"Yes");
    EXPECT_FALSE(fs::exists(dir_ / "data.bak"));

    Touch("data.bak", "older backup");
    // The standing answer is the default button: Yes.
    EXPECT_TRUE(w::CheckedForOverWrite(Path("data.lst")));
    std::ifstream bak(dir_ / "data.bak");
    std::string content((std::istreambuf_iterator<char>(bak)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "old");

    // A backup that cannot be written raises.
    Touch("locked.lst");
    fs::create_directories(dir_ / "locked.bak");
    // The backup's name is taken by a folder, so the copy fails and the failure is raised.
    EXPECT_THROW(w::CheckedForOverWrite(Path("locked.lst")), rtl::EInOutError);

    // A link at the backup's name, to another file or to nothing, is replaced by the backup;
    // what it leads to is left as it was, or not made. The backup keeps no set-id bit.
    fs::create_directories(dir_ / "else");
    Touch("else/other.dat", "other");
    // The set-uid bit on the source lets each round below show that the bit is not carried to the
    // backup.
    ASSERT_EQ(::chmod((dir_ / "data.lst").c_str(), 04755), 0);
    for (const char* leadsTo : {"else/other.dat", "else/none.dat"}) {
        SCOPED_TRACE(leadsTo);
        fs::remove(dir_ / "data.bak");
        // Each round starts from a link at the backup's name, first to an existing file, then to a
        // name that does not exist.
        fs::create_symlink(dir_ / leadsTo, dir_ / "data.bak");
        EXPECT_TRUE(w::CheckedForOverWrite(Path("data.lst")));
        ASSERT_FALSE(fs::is_symlink(dir_ / "data.bak"));
        std::ifstream copy(dir_ / "data.bak");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "old");
        EXPECT_EQ(fs::status(dir_ / "data.bak").permissions(), fs::perms(0755));
        std::ifstream other(dir_ / "else/other.dat");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "other");
        EXPECT_FALSE(fs::exists(dir_ / "else/none.dat"));
    }
    // The backup bears the time it was made, not its file's.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(dir_ / "data.lst", old);
    EXPECT_TRUE(w::CheckedForOverWrite(Path("data.lst")));
    // The day of margin shows the backup's time is its own, not the source's time from 400 days
    // back.
    EXPECT_GT(fs::last_write_time(dir_ / "data.bak"), old + std::chrono::hours(24));
}

// A save that will be refused is refused once asked, before the backup: as nobody, a list its
// owner made read-only raises what the save would raise, and its backup keeps the older list.
TEST_F(WinGenOkFiles, AnOverwriteThatWillBeRefusedKeepsTheOlderBackup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody";
    // Others need search permission on the temporary folder for the child, once switched, to reach
    // f inside it.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_directory(dir_ / "f");
    Touch("f/data.lst", "version two");
    Touch("f/data.bak", "version one");
    for (const char* name : {"f", "f/data.lst", "f/data.bak"})
        ASSERT_EQ(::chown((dir_ / name).c_str(), 65534, 65534), 0);
    // Read-only even for its owner, so the save would be refused.
    ASSERT_EQ(::chmod((dir_ / "f/data.lst").c_str(), 0444), 0);
    const rtl::String file = Path("f/data.lst");
    presenter_.Queue({u"Yes"});
    // InChild runs the lambda in a child process and gives its wait status, so the dropped ids
    // stay out of the test process.
    const int status = safe_write_testing::InChild([&] {
        // Groups and the group id go first, since after the user id is dropped they can no longer
        // be changed; 77 tells the parent that the switch failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 77;
        try {
            return w::CheckedForOverWrite(file) ? 1 : 2;
        } catch (const rtl::EFCreateError& e) {
            const bool asked = presenter_.Dialogs.size() == 1;
            // 0 only when the question came once and the message is the save's own; 1 or 2 mean no
            // exception, 3 a wrong message or no question, 4 another exception.
            return asked &&
                           e.Message() == u"Cannot create file \"" + file + u"\". Permission denied"
                       ? 0
                       : 3;
        } catch (...) {
            return 4;
        }
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Neither file changed: the list kept its text and the backup kept the older version.
    for (const auto& [leaf, text] :
         {std::pair{"f/data.lst", "version two"}, std::pair{"f/data.bak", "version one"}}) {
        std::ifstream in(dir_ / leaf);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << leaf;
    }
}

// A file named with the backup's extension would be its own backup, and the save that follows
// would leave its old bytes nowhere: it is refused unasked, the file left as it was. So is,
// once asked, a file whose backup's name is its own entry, as "NOTES.bak" is "NOTES.BAK" on a
// file system that ignores case (here a hard link gives the two names one file).
TEST_F(WinGenOkFiles, AFileNamedAsItsBackupIsNotOverwritten) {
    Touch("n.bak", "the one copy");
    // n.bak is its own backup name, so the answer is false with no dialog.
    EXPECT_FALSE(w::CheckedForOverWrite(Path("n.bak")));
    EXPECT_TRUE(presenter_.Dialogs.empty());
    std::ifstream in(dir_ / "n.bak");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the one copy");
    // A single entry is left, so neither a backup nor any other file was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);

    Touch("NOTES.BAK", "the only text");
    // Two names, one file: NOTES.BAK's backup name NOTES.bak differs in case, so the question is
    // asked, but the copy would land on the file itself.
    fs::create_hard_link(dir_ / "NOTES.BAK", dir_ / "NOTES.bak");
    presenter_.Queue({u"Yes"});
    EXPECT_FALSE(w::CheckedForOverWrite(Path("NOTES.BAK")));
    EXPECT_EQ(presenter_.Dialogs.size(), 1u);
    std::ifstream notes(dir_ / "NOTES.BAK");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "the only text");
    EXPECT_TRUE(fs::equivalent(dir_ / "NOTES.BAK", dir_ / "NOTES.bak"));
}

TEST_F(WinGenOkFiles, DiskSpaceQuestion) {
    rtl::String drive = rtl::Utf8ToString(dir_.string());
    EXPECT_TRUE(w::ProceedIfLittleDiskSpace(drive, 0));
    EXPECT_FALSE(w::ProceedIfLittleDiskSpace(u"", 0));
    // The free space of a path that does not exist cannot be read, and that counts as enough.
    EXPECT_TRUE(w::ProceedIfLittleDiskSpace(u"/no/such/volume/here", INT64_MAX));
    EXPECT_TRUE(presenter_.Dialogs.empty());

    presenter_.Queue({u"Cancel"});
    // INT64_MAX bytes cannot be free, so the question comes; Cancel gives false.
    EXPECT_FALSE(w::ProceedIfLittleDiskSpace(drive, INT64_MAX));
    ASSERT_EQ(presenter_.Dialogs.size(), 1u);
    const ui::TDialogRecord& d = presenter_.Dialogs[0];
    EXPECT_EQ(d.Caption, u"Confirmation");
    EXPECT_EQ(d.Buttons, (std::vector<rtl::String>{u"OK", u"Cancel"}));
    // The megabyte figure depends on the machine, so only the text around it is compared.
    EXPECT_EQ(d.Text.substr(0, 5), u"Only ");
    EXPECT_NE(d.Text.find(u"Mb space left on " + drive + u" -- Proceed?"), rtl::String::npos);
    // The queue is empty now, and the presenter's standing answer lets the call proceed.
    EXPECT_TRUE(w::ProceedIfLittleDiskSpace(drive, INT64_MAX));
}

TEST_F(WinGenOkFiles, PathsDrivesAndAttributes) {
    EXPECT_EQ(w::NormalisedPath(u"abc"), u"abc");
    EXPECT_EQ(w::NormalisedPath(u"/"), u"/");
    EXPECT_EQ(w::NormalisedPath(Path("x/")), Path("x"));
    EXPECT_EQ(w::NormalisedPath(Path("a/../b")), Path("b"));
    // Four characters is past the three-character limit, so a relative name is resolved against
    // the current folder.
    EXPECT_EQ(w::NormalisedPath(u"abcd"),
              rtl::Utf8ToString((fs::current_path() / "abcd").string()));
    // A 301-unit path in the 261-unit array: unit 259 is the last 'q' kept and unit 260 the zero
    // that ends it.
    auto a = w::NormalisedPathW(u"/" + rtl::String(300, u'q'));
    EXPECT_EQ(a[259], u'q');
    EXPECT_EQ(a[260], 0);
    auto shortA = w::NormalisedPathW(u"ab");
    EXPECT_EQ(shortA[0], u'a');
    EXPECT_EQ(shortA[2], 0);

    EXPECT_TRUE(w::FileNameHasWildCards(u"*.txt"));
    EXPECT_TRUE(w::FileNameHasWildCards(u"a?c"));
    EXPECT_FALSE(w::FileNameHasWildCards(u"plain.txt"));

    // All bits are set first, so the check shows that ValidDrive wrote the mask.
    w::DriveBits = 0xFFFFFFFF;
    EXPECT_FALSE(w::ValidDrive('C'));
    EXPECT_EQ(w::DriveBits, 0u);
    EXPECT_FALSE(w::ValidDriveW(u'c'));
    EXPECT_FALSE(w::ValidDriveW(u'1'));

    EXPECT_TRUE(w::sIsADirectory(rtl::Utf8ToString(dir_.string())));
    Touch("f.txt");
    EXPECT_FALSE(w::sIsADirectory(Path("f.txt")));
    EXPECT_FALSE(w::sIsADirectory(Path("missing")));
    EXPECT_FALSE(w::Fixed_Drive(Path("missing")));

    EXPECT_EQ(w::AttributesToStr(0x01 | 0x02 | 0x10), u"rhd");
    // 0x3F also sets 0x08, which has no letter and is dropped; the other letters come in r, a, s,
    // h, d order.
    EXPECT_EQ(w::AttributesToStr(0x3F), u"rashd");
    EXPECT_EQ(w::AttributesToStr(0), u"");
}

TEST_F(WinGenOkFiles, SubFolderLists) {
    for (const char* d : {"B", "a/Deep", "a/deeper/x", ".hidden/inner", "c"})
        fs::create_directories(dir_ / d);
    Touch("a/file.txt");
    // A link from inside the tree back to its root, which would recurse without end if it were
    // followed.
    fs::create_directory_symlink(dir_, dir_ / "c/loop");
    rtl::String root = rtl::Utf8ToString(dir_.string());
    auto flat = w::ListOfSubFolders(root, false);
    ASSERT_EQ(flat->Count(), 1);
    EXPECT_EQ(flat->Get(0), root);

    // Given with a trailing "/", which the first entry keeps and the subfolder names do not
    // double.
    auto all = w::ListOfSubFolders(root + u"/", true);
    std::vector<rtl::String> got;
    for (int32_t i = 0; i < all->Count(); ++i)
        got.push_back(all->Get(i));
    // B comes before a, and Deep before deeper, because upper case sorts first; the hidden folder,
    // the file and the link are left out.
    std::vector<rtl::String> want{root + u"/",       root + u"/B",        root + u"/a",
                                  root + u"/a/Deep", root + u"/a/deeper", root + u"/a/deeper/x",
                                  root + u"/c"};
    EXPECT_EQ(got, want);
}

TEST(WinGenOkDates, TimesOfDayAndProgramDate) {
    // Half a day is 43200 seconds.
    EXPECT_EQ(w::TodaysTimeInSeconds(45000.5), 43200);
    // 3723 seconds is 1 h 2 min 3 s into the day.
    EXPECT_EQ(w::TodaysTimeInSeconds(45000.0 + 3723.0 / 86400.0), 3723);
    // The whole day is dropped, leaving the 10 seconds.
    EXPECT_EQ(w::SecondsElapsedSince(rtl::Now() - 1.0 - 10.0 / 86400.0), 10);
    EXPECT_EQ(w::SecondsElapsedSince(rtl::Now() + 20.0 / 86400.0), -20);
    EXPECT_EQ(w::TodayAsLongint(), static_cast<int32_t>(rtl::Date()));

    rtl::TDateTime built = w::Compilation_DateTime();
    EXPECT_GT(built, 40000.0);
    EXPECT_LE(built, rtl::Now() + 1.0);
    EXPECT_EQ(w::Compilation_Year(), rtl::FormatDateTime(u"yyyy", built));
    EXPECT_FALSE(w::Compilation_Date().empty());
    EXPECT_GT(w::Compilation_DateAndTime().size(), w::Compilation_Date().size());
}

TEST(WinGenOkDates, BooleanTexts) {
    EXPECT_EQ(w::BooleanToStr(true), u"true");
    EXPECT_EQ(w::BooleanToStr(false), u"false");
    // Case is ignored, and "yes" does not count as true.
    EXPECT_TRUE(w::StrToBoolean(u"TRUE"));
    EXPECT_FALSE(w::StrToBoolean(u"yes"));
    EXPECT_FALSE(w::StrToBoolean(u"false"));
}

} // namespace
