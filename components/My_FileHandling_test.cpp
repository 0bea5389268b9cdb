/*
 * Tests TFileAndDirIterator: its registration, the head folder forms, the numbering of files
 * across folders, name matching, progress and stopping, and the favourites file in both
 * directions. IteratorTest gives each test a temporary folder and an iterator with file mask
 * "*.txt" whose favourites file lies in that folder. It also sets the current tool, which selects
 * the list-file version the reader and writer use. FavouritesFixture and OneFolderFavourites build
 * the favourites bytes field by field, and FillByHand builds the in-memory state that
 * FavouritesFixture describes. The save and read tests compare the two both ways.
 */
#include "components/My_FileHandling.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "components/components_testing.h"
#include "foundation/GeneralRuntime1Const.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/inifiles.h"
#include "textproc/my_FileStreamU.h"
#include "ui/component_registry.h"

namespace {

namespace fs = std::filesystem;
using My_FileHandling::TFileAndDirIterator;
using PeruseDir::TFolderful;
using qx_testing::Bytes;
using qx_testing::PutLE;
using qx_testing::PutStreamString;

TEST(FileAndDirIteratorRegistration, RegisteredOnSamples) {
    ui::TComponent owner(nullptr);
    components_testing::ExpectRegisteredOnSamples<TFileAndDirIterator>(
        &My_FileHandling::Register, u"TFileAndDirIterator", &owner);
}

class IteratorTest : public qx_testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The tool is saved and set to the word-list one, so favourites carry version 37 as the
        // byte fixtures expect; TearDown restores it.
        savedTool_ = my_types_mini::current_tool_var;
        my_types_mini::current_tool_var = my_types_mini::tt_wordlist;
        it_.fFileMask = u"*.txt";
        it_.fFavouritesFilename = Path("fav.dat");
    }
    void TearDown() override {
        // These globals outlive a test: PercentagesAndStop installs a yield hook and calls Stop,
        // so both are reset before the next test runs.
        my_kpSmall::Global_YieldProcessProc = nullptr;
        Useful_Classes_base::global_panic_state = 0;
        my_types_mini::current_tool_var = savedTool_;
        TempFolderTest::TearDown();
    }
    // Root holds its own file, two listed folders each with one sub-folder, and an empty folder.
    // Counts then show which folders were walked: five files in all, one per folder except
    // "empty".
    void BuildTree() {
        for (const char* f : {"root/x.txt", "root/novels/a.txt", "root/novels/sub/b.txt",
                              "root/plays/c.txt", "root/plays/act/d.txt"})
            Write(f, "text");
        fs::create_directories(Native("root/empty"));
    }
    // The folders of the last iteration, relative to root.
    std::vector<std::string> Folders() const {
        std::vector<std::string> v;
        // The iterator stores folder names with a trailing "/", so root maps to "" and the others
        // to forms such as "novels/".
        const std::string root = Native("root").string() + "/";
        for (int32_t i = 0; i < it_.fFolderlist->Count(); ++i) {
            const std::string d = rtl::StringToUtf8(it_.fGetOneFolderful(i)->fDirname);
            // rfind with position 0 is a prefix test; a name outside root is kept whole.
            v.push_back(d.rfind(root, 0) == 0 ? d.substr(root.size()) : d);
        }
        return v;
    }
    // Reading the favourites file raises "Cannot read: " and leaves no folder and no file.
    void ExpectFavouritesRefused() {
        try {
            it_.ReadFavourites();
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), u"Cannot read: " + Path("fav.dat"));
        }
        EXPECT_EQ(it_.fFolderlist->Count(), 0);
        EXPECT_EQ(it_.fTotal, 0);
    }
    TFileAndDirIterator it_{nullptr};
    my_types_mini::tool_type savedTool_{};
};

// Traces: "*novels;plays" without sub-folders gives a.txt and c.txt, 2 files. With sub-folders
// b.txt and d.txt are added, 4. The trailing ";" adds root's x.txt but not its other folders, 5. A
// missing root before "*" leaves one folder named by the whole string, with no files.
TEST_F(IteratorTest, HeadFolderForms) {
    BuildTree();
    const std::string root = Native("root").string();
    struct Case {
        std::string head;
        bool sub;
        std::vector<std::string> folders;
        int32_t total;
    } cases[] = {
        {root + "*novels;plays", false, {"novels/", "plays/"}, 2},
        // Every listed folder is walked, the last one too.
        {root + "*novels;plays", true, {"novels/", "novels/sub/", "plays/", "plays/act/"}, 4},
        // A trailing ";" lists root itself, which is not walked.
        {root + "* novels ; plays;",
         true,
         {"", "novels/", "novels/sub/", "plays/", "plays/act/"},
         5},
        {root, true, {"", "empty/", "novels/", "novels/sub/", "plays/", "plays/act/"}, 5},
        {root, false, {""}, 1},
        {root + "/missing*x", false, {"missing*x/"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        it_.fHeadDir = rtl::Utf8ToString(c.head);
        it_.fIncludeSubDirectories = c.sub;
        int32_t zipsDone = -1;
        it_.fOnDoneFileIterating = [&](int32_t z) { zipsDone = z; };
        it_.IterateFindingFiles();
        EXPECT_EQ(Folders(), c.folders);
        EXPECT_EQ(it_.fTotal, c.total);
        // fDircount counts the folders kept, including those without files such as "empty/".
        EXPECT_EQ(it_.fDircount, static_cast<int32_t>(c.folders.size()));
        EXPECT_EQ(zipsDone, 0);
        // The walker is owned only while IterateFindingFiles runs, so it must be freed afterwards.
        EXPECT_EQ(it_.fPeruseDir, nullptr);
    }
    EXPECT_TRUE(My_FileHandling::IsValidFileAndDirIteratorHeadDir(Path("root")));
    // Only the part before the first "*" has to exist, so "a" and "b" need not.
    EXPECT_TRUE(My_FileHandling::IsValidFileAndDirIteratorHeadDir(Path("root*a;b")));
    EXPECT_FALSE(My_FileHandling::IsValidFileAndDirIteratorHeadDir(Path("nothere*a")));
}

// Files are numbered across folders in folder order. "three" takes 0..2, since the mask matches
// Same.TXT too. "zero" has only a .doc and gets the empty range INT32_MAX..-1, and "zz" starts at
// 3.
TEST_F(IteratorTest, GlobalNumbersMatchesAndDetailedList) {
    for (const char* f :
         {"r/three/1.txt", "r/three/2.txt", "r/three/Same.TXT", "r/zero/x.doc", "r/zz/same.txt"})
        Write(f, "t");
    it_.fHeadDir = Path("r*three;zero;zz");
    it_.IterateFindingFiles();
    ASSERT_EQ(it_.fFolderlist->Count(), 3);
    const TFolderful* three = it_.fGetOneFolderful(0);
    const TFolderful* zero = it_.fGetOneFolderful(1);
    EXPECT_EQ(three->fstarts, 0);
    EXPECT_EQ(three->fends, 2);
    EXPECT_EQ(zero->fstarts, INT32_MAX);
    EXPECT_EQ(zero->fends, -1);
    EXPECT_EQ(it_.fGetOneFolderful(2)->fstarts, 3);
    EXPECT_EQ(it_.fTotal, 4);
    // Same.TXT in "three" comes before same.txt in "zz", so the first match by short name, with
    // case ignored, is the one returned.
    EXPECT_EQ(it_.FoundMatch(u"SAME.txt"), Path("r/three/Same.TXT"));
    EXPECT_EQ(it_.FoundMatch(u"none.txt"), u"");
    // The wildcard match finds Same.TXT and same.txt, one in each of two folders; patterns holding
    // a "/" find nothing.
    EXPECT_EQ(it_.FoundMatchesWildcarded(u"s*.txt")->Count(), 2);
    EXPECT_EQ(it_.FoundMatchesWildcarded(u"../*")->Count(), 0);
    EXPECT_EQ(it_.FoundMatchesWildcarded(u"three/*.txt")->Count(), 0);
    it_.BuildDetailedList(Useful_Classes::ss_shortname, Useful_Classes::ss_none);
    EXPECT_EQ(it_.DetailedListOfAllFiles->Count(), 4);
    EXPECT_EQ(it_.DetailedListOfAllFiles->GetFullFilename(0), Path("r/three/1.txt"));
}

// With 200 files each file adds half a per cent, so every whole percentage 1..100 must be reported
// exactly once, none twice and none skipped.
TEST_F(IteratorTest, PercentagesAndStop) {
    for (int i = 0; i < 200; ++i)
        Write("p/f" + std::to_string(1000 + i) + ".txt", "x");
    it_.fHeadDir = Path("p");
    it_.IterateFindingFiles();
    ASSERT_EQ(it_.fTotal, 200);
    std::vector<int32_t> seen;
    it_.fOnFilesProgress = [&](int32_t pc) {
        seen.push_back(pc);
        return true;
    };
    int files = 0;
    it_.fOnProcessingAFile = [&](const rtl::String&, const PeruseDir::TMySearchRec&) { ++files; };
    it_.ProcessAllFilesFound();
    std::vector<int32_t> expected;
    for (int i = 1; i <= 100; ++i)
        expected.push_back(i);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(files, 200);

    files = 0;
    bool inHook = false;
    // Stop itself yields twice and so calls this hook again; inHook keeps the hook from calling
    // Stop again. Processing must end after the fifth file, with doing at 5.
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (files == 5 && !inHook) {
            inHook = true;
            it_.Stop();
            it_.Stop();
        }
    };
    it_.ProcessAllFilesFound();
    EXPECT_EQ(files, 5);
    EXPECT_EQ(it_.doing, 5);
}

// Version 37 (the word-list tool), two folders: one with a file, one empty slot.
Bytes FavouritesFixture() {
    // The version for the word-list tool, then the header fields in the order the header comment
    // gives.
    Bytes b;
    PutLE(b, 37, 4);
    PutLE(b, 1, 1); // ReadZipfiles
    PutLE(b, 0, 1); // IncludeSubFolders
    PutLE(b, 1, 4); // total
    PutLE(b, 1, 1); // sr_sort_by_name
    // Head folder, folder mask and file mask, each as a stream string.
    PutStreamString(b, "/h/");
    PutStreamString(b, "*.*");
    PutStreamString(b, "*.txt");
    PutLE(b, 2, 4);
    // First folder's name and then its TFolderful stream: sort byte, first and last file number (0
    // and 0), an Int32, the name again, the record count, then one record.
    PutStreamString(b, "/h/");
    PutLE(b, 1, 1);
    PutLE(b, 0, 4);
    PutLE(b, 0, 4);
    PutLE(b, 0, 4);
    PutStreamString(b, "/h/");
    PutLE(b, 1, 4);
    // One record: an 8-byte double, two Int32 values, two Int16 values (the first is the number
    // within a zip), then the short name.
    PutLE(b, std::bit_cast<uint64_t>(1.0), 8);
    PutLE(b, 3, 4);
    PutLE(b, 0x20, 4);
    PutLE(b, 0, 2);
    PutLE(b, 0, 2);
    PutStreamString(b, "a.txt");
    PutStreamString(b, "/h/e/"); // the empty slot: a folder without files
    PutLE(b, 0, 1);
    // A folder without files is written with the empty range INT32_MAX..-1, the same range the
    // iterator gives such a folder.
    PutLE(b, 0x7FFFFFFF, 4);
    PutLE(b, 0xFFFFFFFF, 4);
    PutLE(b, 1, 4);
    PutStreamString(b, "/h/e/");
    PutLE(b, 0, 4);
    return b;
}

// Gives the same state that FavouritesFixture encodes. Slot 1 is filled and then freed, so the
// writer has to store an empty slot as a folder without files.
void FillByHand(TFileAndDirIterator& it) {
    it.fHeadDir = u"/h/";
    it.fDirMask = u"*.*";
    it.fFileMask = u"*.txt";
    it.fTotal = 1;
    it.fDirnames->Add(u"/h/");
    it.fDirnames->Add(u"/h/e/");
    auto f = std::make_unique<TFolderful>(u"/h/");
    f->fSort = PeruseDir::sr_sort_by_name;
    f->fThisList->AddRec({1.0, 3, 0x20, 0, u"a.txt"});
    it.fFolderlist->Add(std::move(f));
    it.fFolderlist->Add(std::make_unique<TFolderful>(u"/h/e/"));
    it.FreeAFolderFul(1);
}

TEST_F(IteratorTest, FavouritesLayoutBothWays) {
    FillByHand(it_);
    ASSERT_TRUE(it_.SaveFavourites());
    EXPECT_EQ(Read("fav.dat"), FavouritesFixture());

    TFileAndDirIterator back(nullptr);
    back.fFavouritesFilename = Path("fav.dat");
    // ReadFavourites clears with additional folders too, so this entry must be gone afterwards.
    back.fAdditionalDirs->Add(u"/gone");
    ASSERT_TRUE(back.ReadFavourites());
    EXPECT_EQ(back.fHeadDir, u"/h/");
    EXPECT_EQ(back.fFileMask, u"*.txt");
    EXPECT_EQ(back.fSortOrder, PeruseDir::sr_sort_by_name);
    EXPECT_EQ(back.fTotal, 1);
    EXPECT_EQ(back.fDircount, 2);
    EXPECT_EQ(back.fAdditionalDirs->Count(), 0);
    // The folder names are rebuilt from the file, one per stored folder, in order.
    EXPECT_EQ(back.fDirnames->Text(), u"/h/\r\n/h/e/\r\n");
    EXPECT_EQ(back.fGetOneFolderful(0)->fGetAFullname(0), u"/h/a.txt");
    EXPECT_EQ(back.fGetOneFolderful(1)->fGetTotalFiles(), 0);

    // Another tool means another version number, so the same file is refused without an exception.
    my_types_mini::current_tool_var = my_types_mini::tt_concord; // version 36
    EXPECT_FALSE(back.ReadFavourites());
}

TEST_F(IteratorTest, DamagedFavouritesRaiseAndLeaveTheIteratorCleared) {
    const Bytes good = FavouritesFixture();
    std::vector<Bytes> bad;
    for (size_t cut : {size_t{5}, size_t{12}, size_t{30}, size_t{60}, good.size() - 2})
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes sort = good;
    // Offset 10 is the SortOrder byte (4 + 1 + 1 + 4), set to a value outside the sort orders.
    sort[10] = 7;
    bad.push_back(sort);
    // Stream strings here take a 4-byte length plus two bytes per character, as these offsets
    // imply. The folder count therefore starts at byte 45.
    const size_t countAt = 4 + 2 + 4 + 1 + (4 + 6) + (4 + 6) + (4 + 10);
    // Folder counts that are too large for the data or negative as an Int32 must all be refused.
    for (uint32_t n : {3u, 100000u, 0x80000000u}) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[countAt + i] = static_cast<uint8_t>(n >> (8 * i));
        bad.push_back(b);
    }
    for (const Bytes& b : bad) {
        SCOPED_TRACE(b.size());
        Write("fav.dat", b);
        // The iterator is filled first, so each refusal must also clear the state it held before
        // the read.
        FillByHand(it_);
        ExpectFavouritesRefused();
        EXPECT_EQ(it_.fDirnames->Count(), 0);
    }
}

TEST_F(IteratorTest, FailedSaveKeepsTheOldFavourites) {
    Write("fav.dat", "old");
    FillByHand(it_);
    rtl::TIoFaults failing;
    // One failed rename after a complete temporary file must still raise the error and leave the
    // old contents in place.
    failing.fail_rename = 1;
    rtl::TIoFaultScope scope(failing);
    try {
        it_.SaveFavourites();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"Cannot write to: " + Path("fav.dat"));
    }
    EXPECT_EQ(Read("fav.dat"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(IteratorTest, EveryFailedWriteCloseOrRenameKeepsTheOldFavourites) {
    FillByHand(it_);
    const Bytes want = FavouritesFixture();
    // The helper injects faults into each write, close and rename in turn, and expects the old
    // file kept each time. The content it returns must equal the fixture.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {Native("fav.dat"), "old", [&] { return it_.SaveFavourites(); }})),
              std::string(want.begin(), want.end()));
}

// One stored record: its number within a zip and its short name; 0 marks a plain file in the cases
// below.
struct TStoredFile {
    int16_t numberWithinZip;
    std::string shortName;
};

// The favourites of version 37 with one folder (stored as folder) holding files, and a stored
// total.
Bytes OneFolderFavourites(int64_t storedTotal, const std::vector<TStoredFile>& files,
                          const std::string& folder = "/h/") {
    Bytes b;
    PutLE(b, 37, 4);
    PutLE(b, 1, 1);
    PutLE(b, 0, 1);
    // Any 64-bit value is cut to its low 4 bytes, so values such as -3 and INT32_MAX can be
    // stored.
    PutLE(b, static_cast<uint64_t>(storedTotal), 4);
    PutLE(b, 0, 1);
    PutStreamString(b, folder);
    PutStreamString(b, "*.*");
    PutStreamString(b, "*.*");
    PutLE(b, 1, 4);
    PutStreamString(b, folder);
    PutLE(b, 0, 1);
    PutLE(b, 0, 4);
    // The last file number is the record count minus one, so the stored range matches the records.
    PutLE(b, files.size() - 1, 4);
    PutLE(b, 0, 4);
    PutStreamString(b, folder);
    PutLE(b, files.size(), 4);
    for (const TStoredFile& f : files) {
        PutLE(b, std::bit_cast<uint64_t>(1.0), 8);
        PutLE(b, 3, 4);
        PutLE(b, 0x20, 4);
        PutLE(b, static_cast<uint16_t>(f.numberWithinZip), 2);
        PutLE(b, 0, 2);
        PutStreamString(b, f.shortName);
    }
    return b;
}

// The total is the folders' own count of files, whatever the stored Int32 says, so progress
// ends at 100 per cent.
TEST_F(IteratorTest, FavouritesTotalIsTheFilesRead) {
    const std::vector<TStoredFile> files = {{0, "a.txt"}, {0, "b.txt"}};
    // Whatever total is stored, the reader uses the two records. Progress therefore reaches 50 and
    // 100 and never goes past 100.
    for (int64_t stored : {int64_t{0}, int64_t{1}, int64_t{6}, int64_t{-3}, int64_t{INT32_MAX}}) {
        SCOPED_TRACE(stored);
        Write("fav.dat", OneFolderFavourites(stored, files));
        ASSERT_TRUE(it_.ReadFavourites());
        EXPECT_EQ(it_.fTotal, 2);
        std::vector<int32_t> seen;
        it_.fOnFilesProgress = [&](int32_t pc) {
            seen.push_back(pc);
            return true;
        };
        std::vector<rtl::String> handed;
        it_.fOnProcessingAFile = [&](const rtl::String& name, const PeruseDir::TMySearchRec&) {
            handed.push_back(name);
        };
        it_.ProcessAllFilesFound();
        EXPECT_EQ(seen, (std::vector<int32_t>{50, 100}));
        EXPECT_EQ(handed, (std::vector<rtl::String>{u"/h/a.txt", u"/h/b.txt"}));
    }
}

// A stored record must name a file inside its folder: a plain file one name, a zip entry a
// path under the folder without a ".." step; any other makes the favourites unreadable.
TEST_F(IteratorTest, FavouritesNamingFilesOutsideTheirFolderRaise) {
    const struct Case {
        TStoredFile file;
        bool reads;
    } cases[] = {
        {{0, "a.txt"}, true},
        {{0, "a..b.txt"}, true},
        {{3, "/h/c.zip/sub/a.txt"}, true},
        {{3, "/h/c.zip/a..b.txt"}, true},
        {{0, ""}, false},
        {{0, "."}, false},
        {{0, ".."}, false},
        {{0, "sub/a.txt"}, false},
        {{0, "../../../etc/passwd"}, false},
        {{0, "/etc/passwd"}, false},
        {{-1, "../x"}, false},
        {{-1, "/h/sub/a.txt"}, false},
        {{3, "/etc/passwd"}, false},
        {{3, "/hx/c.zip/a.txt"}, false},
        {{3, "/h/"}, false},
        {{3, "/h/../etc/passwd"}, false},
        {{3, "/h/c.zip/../../etc/passwd"}, false},
        {{3, "/h/c.zip/sub/.."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.shortName + " " + std::to_string(c.file.numberWithinZip));
        // A good record comes first, so a refusal is caused by the second record alone. A file
        // that reads gives a total of 2.
        Write("fav.dat", OneFolderFavourites(1, {{0, "ok.txt"}, c.file}));
        if (c.reads) {
            ASSERT_TRUE(it_.ReadFavourites());
            EXPECT_EQ(it_.fTotal, 2);
            continue;
        }
        ExpectFavouritesRefused();
    }
}

// A file's full name is its folder's stored name and its short name joined as they stand, so a
// folder name without its trailing "/" (the writer always stores it) makes the favourites
// unreadable: "/h" with "x.txt" would hand the host "/hx.txt", an empty one a name relative to
// the current folder.
TEST_F(IteratorTest, FavouritesWithAFolderNameLackingItsSlashRaise) {
    const struct Case {
        std::string folder;
        TStoredFile file;
    } cases[] = {
        {"/h", {0, "x.txt"}},
        {"/h", {3, "/h/c.zip/a.txt"}},
        {"", {0, "a.txt"}},
        {"", {3, "/c.zip/a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.folder + "\" " + c.file.shortName);
        std::vector<rtl::String> handed;
        it_.fOnProcessingAFile = [&](const rtl::String& name, const PeruseDir::TMySearchRec&) {
            handed.push_back(name);
        };
        Write("fav.dat", OneFolderFavourites(2, {{0, "ok.txt"}, c.file}, c.folder));
        ExpectFavouritesRefused();
        // After a refusal the iterator holds no folders, so processing must hand the host no name
        // at all.
        it_.ProcessAllFilesFound();
        EXPECT_TRUE(handed.empty());
    }
    // The same files under "/h/" read.
    Write("fav.dat", OneFolderFavourites(2, {{0, "ok.txt"}, {0, "x.txt"}}));
    ASSERT_TRUE(it_.ReadFavourites());
    EXPECT_EQ(it_.fTotal, 2);
}

// The default favourites file lies in the user's own folder under the temporary folder, made
// private before it is used; a folder of that name that is a link is refused.
TEST_F(IteratorTest, DefaultFavouritesLieInTheUsersOwnTemporaryFolder) {
    // Restores the temporary path when the scope ends, even if an ASSERT leaves the test early.
    struct TTempPath {
        rtl::String saved = GeneralRuntime1Const::my_temp_path;
        ~TTempPath() { GeneralRuntime1Const::my_temp_path = saved; }
    } restore;
    GeneralRuntime1Const::my_temp_path = Path("tmp") + u"/";
    fs::create_directories(Native("tmp"));
    // The per-user folder name ends in the numeric user id.
    const std::string own = "tmp/qx8-" + std::to_string(getuid());
    {
        TFileAndDirIterator it(nullptr);
        EXPECT_EQ(it.fFavouritesFilename, Path(own + "/favourite files.txt"));
        FillByHand(it);
        ASSERT_TRUE(it.SaveFavourites());
        // Saving first makes the folder readable, writable and searchable by its owner only.
        EXPECT_EQ(fs::status(Native(own)).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(Read(own + "/favourite files.txt"), FavouritesFixture());
        EXPECT_TRUE(it.ReadFavourites());

        fs::remove_all(Native(own));
        fs::create_directories(Native("elsewhere"));
        // The per-user folder is replaced by a link to another folder. Save and read must both
        // raise an error, and nothing may reach the linked folder.
        fs::create_directory_symlink(Native("elsewhere"), Native(own));
        try {
            it.SaveFavourites();
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), u"Cannot write to: " + it.fFavouritesFilename);
        }
        EXPECT_TRUE(fs::is_empty(Native("elsewhere"))) << "nothing written through the link";
        EXPECT_THROW(it.ReadFavourites(), rtl::Exception);
    }
}

} // namespace
