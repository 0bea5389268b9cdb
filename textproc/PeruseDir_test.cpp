#include "textproc/PeruseDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "textproc/file_utils_listing.h"

namespace {

namespace fs = std::filesystem;
using namespace PeruseDir;
using qx_testing::Bytes;
using qx_testing::PutLE;
using qx_testing::PutStreamString;
using Useful_Classes_base::global_panic_state;

// Writes a zip archive with the given entries; a name ending in "/" is a folder entry.
void MakeZip(const fs::path& path, const std::vector<std::string>& names) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const std::string& n : names) {
        if (n.back() == '/') {
            zip_dir_add(z, n.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* src = zip_source_buffer(z, n.data(), n.size(), 0);
            zip_file_add(z, n.c_str(), src, ZIP_FL_ENC_UTF_8);
        }
    }
    ASSERT_EQ(zip_close(z), 0);
}

class WalkerTest : public qx_testing::TempFolderTest {
protected:
    void TearDown() override {
        my_kpSmall::Global_YieldProcessProc = nullptr;
        global_panic_state = basic_types::panic_no_panic;
        TempFolderTest::TearDown();
    }

    // The tree the walker tests share.
    void BuildTree() {
        for (const char* f : {"a.txt", "b.TXT", "c.doc", "notes.txt", "._notes.txt", ".hidden.txt",
                              "old.bak", "plain.zip.txt", "sub1/s.txt", "sub1/temp/t.txt",
                              "temp/t.txt", ".git/g.txt", "sub2/deep/d.txt"})
            Write(f, std::string("data of ") + f);
        ASSERT_EQ(::mkfifo(Native("fifo.txt").c_str(), 0600), 0);
        // A member whose name climbs out of the archive's place is never listed.
        MakeZip(Native("corpus.zip"),
                {"in.txt", "sub/", "sub/deep.txt", "skip.doc", "x.bak", "../up.txt"});
        Write("bad.zip", "this is not a zip archive");
        fs::create_directory_symlink(dir_, Native("sub2/loop"));
    }

    std::set<std::string> Names(const TMySearchRecList& list) const {
        std::set<std::string> s;
        for (int32_t i = 0; i < list.Count(); ++i)
            s.insert(rtl::StringToUtf8(list.GetAMySearchRec(i).ShortName));
        return s;
    }
    std::string Rel(const rtl::String& full) const {
        return rtl::StringToUtf8(full.substr(Path().size()));
    }
};

// Taking each folder once or not, the walk finds the same folders; a link back to the root is
// another path to it when each folder is taken once.
TEST_F(WalkerTest, WalkSkipsDotFoldersExcludedFoldersAndLinkLoops) {
    BuildTree();
    for (bool once : {false, true}) {
        for (bool hiddenFolders : {false, true}) {
            SCOPED_TRACE(std::to_string(once) + std::to_string(hiddenFolders));
            TPeruseDir walker(u"*.txt", u"*", u"*", u"temp", u"", false, false, false, false, false,
                              hiddenFolders);
            walker.fEachFileOnce = once;
            std::vector<std::string> found, reports;
            walker.fOnFoundDir = [&](const rtl::String& d) { found.push_back(Rel(d)); };
            os::TFindEntriesOptions o;
            o.onLeftOut = [&](const os::TLeftOutEntry& e) {
                reports.push_back(Rel(e.path) + " > " + rtl::StringToUtf8(e.kept));
            };
            walker.fFindWalk = os::TFindEntriesWalk(std::move(o));
            walker.ProcessAllSubDirectories(Path());
            EXPECT_EQ(found, (std::vector<std::string>{"sub1", "sub2", "sub2/deep"}));
            EXPECT_EQ(walker.fsubdir_counter, 3);
            EXPECT_EQ(reports,
                      once ? std::vector<std::string>{"sub2/loop > " +
                                                      rtl::StringToUtf8(
                                                          os::ExcludeTrailingPathDelimiter(Path()))}
                           : std::vector<std::string>{});
        }
    }
    TPeruseDir walker(u"*", u"*", u"*", u"*/temp", u"", false, false, false, false, false, false);
    EXPECT_TRUE(walker.IsExcludedFolder(u"/data/temp"));
    EXPECT_TRUE(walker.IsExcludedFolder(u"/data/x/TEMP/"));
    EXPECT_FALSE(walker.IsExcludedFolder(u"/data/temporary"));
}

TEST_F(WalkerTest, HiddenTestOnRecords) {
    os::TSearchRec hidden, plain;
    hidden.Name = u".x";
    hidden.Attr = os::faHidden | os::faDirectory;
    plain.Name = u"x";
    plain.Attr = os::faDirectory;
    struct Case {
        bool files, folders, asFolder, expected;
    } cases[] = {
        {false, false, true, false},  {false, true, true, true},  {true, false, true, false},
        {false, false, false, false}, {true, false, false, true}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        TPeruseDir w(u"*", u"*", u"*", u"", u"", false, false, false, false, c.files, c.folders);
        EXPECT_EQ(w.PassesHiddenFileFolderTest(hidden, c.asFolder), c.expected);
        EXPECT_TRUE(w.PassesHiddenFileFolderTest(plain, c.asFolder));
    }
}

TEST_F(WalkerTest, FilesOfAFolderWithZipsAndFilters) {
    BuildTree();
    TPeruseDir walker(u"*.txt;a*", u"*", u"*.txt", u"", u".bak", true, true, false, false, true,
                      false);
    int problems = 0, started = 0, done = 0;
    walker.fOnZipProblem = [&](rtl::TObject* sender) {
        EXPECT_EQ(sender, &walker);
        ++problems;
    };
    walker.fOnZipStartReading = [&](const rtl::String& z) {
        EXPECT_EQ(z, u"corpus.zip");
        ++started;
    };
    walker.fOnDoneZipReading = [&](int32_t n) { done = n; };
    TMySearchRecList list;
    EXPECT_TRUE(walker.HandleAllFilesIn(Path(), &list));
    const std::string zipPrefix = Native("corpus.zip").string() + "/";
    EXPECT_EQ(Names(list),
              (std::set<std::string>{"a.txt", "b.TXT", "notes.txt", ".hidden.txt", "plain.zip.txt",
                                     zipPrefix + "in.txt", zipPrefix + "sub/deep.txt"}));
    EXPECT_EQ(problems, 1); // bad.zip, and the folder's other files are still listed
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(walker.fzips_examined, 1);
    EXPECT_EQ(walker.ftotal_files_in_zips, 2);
    // Zip members carry their place in the archive from 1 (the folder entry "sub/" is 2),
    // plain files 0.
    std::map<std::string, int16_t> numbers;
    for (int32_t i = 0; i < list.Count(); ++i)
        numbers[rtl::StringToUtf8(list.GetAMySearchRec(i).ShortName)] =
            list.GetAMySearchRec(i).Number_Within_Zip;
    EXPECT_EQ(numbers[zipPrefix + "in.txt"], 1);
    EXPECT_EQ(numbers[zipPrefix + "sub/deep.txt"], 3);
    EXPECT_EQ(numbers["a.txt"], 0);
    EXPECT_EQ(numbers["plain.zip.txt"], 0);

    // What the walker lists reads back as a folder stream.
    TFolderful folder(Path());
    ASSERT_TRUE(folder.FillList(walker));
    rtl::TMemoryStream stored;
    ASSERT_TRUE(folder.SaveToStream(stored));
    stored.SetPosition(0);
    TFolderful back(u"/elsewhere/");
    ASSERT_TRUE(back.ReadFromStream(stored));
    EXPECT_EQ(back.fGetTotalFiles(), folder.fGetTotalFiles());

    // Zips as plain files, and a caller's veto.
    TPeruseDir plainZips(u"*.zip", u"*", u"*", u"", u"", false, false, true, false, false, false);
    plainZips.fOnCheckFileAcceptableEvent = [](const TMySearchRec& sr, bool inZip) {
        EXPECT_FALSE(inZip);
        return sr.ShortName != u"bad.zip";
    };
    TMySearchRecList zips;
    EXPECT_TRUE(plainZips.HandleAllFilesIn(Path(), &zips));
    EXPECT_EQ(Names(zips), (std::set<std::string>{"corpus.zip"}));
    TPeruseDir none(u"*.none", u"*", u"*", u"", u"", false, false, false, false, false, false);
    EXPECT_FALSE(none.HandleAllFilesIn(Path(), nullptr));
}

TEST_F(WalkerTest, SystemFilesAndResourceForks) {
    BuildTree();
    TPeruseDir sys(u"f*;._*", u"*", u"*", u"", u"", false, false, false, true, true, false);
    TMySearchRecList list;
    sys.HandleAllFilesIn(Path(), &list);
    EXPECT_EQ(Names(list), (std::set<std::string>{"fifo.txt", "._notes.txt"}));
    TPeruseDir mac(u"f*;._*", u"*", u"*", u"", u"", true, false, false, false, true, false);
    list.Clear();
    mac.HandleAllFilesIn(Path(), &list);
    EXPECT_TRUE(Names(list).empty());
}

TEST_F(WalkerTest, StopLevelsRaisedFromTheYieldHook) {
    for (const char* f : {"a/x/1.txt", "b/1.txt", "c/1.txt", ".h/1.txt"})
        Write(f, "x");
    // A link named first, which a walk that takes each folder once follows after the others.
    fs::create_directory_symlink(".h", Native("L"));
    for (bool once : {false, true}) {
        for (uint8_t level : {uint8_t{1}, uint8_t{2}}) {
            global_panic_state = 0;
            bool raise = false;
            my_kpSmall::Global_YieldProcessProc = [&] {
                if (raise)
                    global_panic_state = level;
            };
            TPeruseDir walker(u"*", u"*", u"*", u"", u"", false, false, false, false, false, false);
            walker.fEachFileOnce = once;
            std::vector<std::string> found;
            walker.fOnFoundDir = [&](const rtl::String& d) {
                found.push_back(Rel(d));
                raise = true;
            };
            walker.ProcessAllSubDirectories(Path());
            const std::vector<std::string> expected = !once ? std::vector<std::string>{"L"}
                                                      : level == 1
                                                          ? std::vector<std::string>{"a", "a/x"}
                                                          : std::vector<std::string>{"a"};
            EXPECT_EQ(found, expected) << once;
        }
    }
    for (const char* f : {"f/1.txt", "f/2.txt", "f/3.txt"})
        Write(f, "x");
    for (uint8_t level : {uint8_t{1}, uint8_t{2}}) {
        global_panic_state = 0;
        my_kpSmall::Global_YieldProcessProc = [&] { global_panic_state = level; };
        TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
        TMySearchRecList list;
        walker.HandleAllFilesIn(Path("f"), &list);
        EXPECT_EQ(list.Count(), level == 1 ? 3 : 1);
    }
}

// A folder (stored as folder) with a 5 GiB file and a zip entry, laid out field by field.
std::vector<uint8_t> FolderfulFixture(const std::string& folder = "/d/") {
    std::vector<uint8_t> b;
    PutLE(b, sr_sort_by_name, 1);
    PutLE(b, 3, 4); // fstarts
    PutLE(b, 4, 4); // fends
    PutLE(b, 2, 4); // fdirnum
    PutStreamString(b, folder);
    PutLE(b, 2, 4);
    PutLE(b, std::bit_cast<uint64_t>(45000.5), 8);
    PutLE(b, 0x40000000, 4); // low 32 bits of 0x1'4000'0000
    PutLE(b, 0x20, 4);
    PutLE(b, 0, 2);
    PutLE(b, 0x0001, 2); // bits 32-47 of the size
    PutStreamString(b, "a.txt");
    PutLE(b, std::bit_cast<uint64_t>(1.0), 8);
    PutLE(b, 7, 4);
    PutLE(b, 0x21, 4);
    PutLE(b, 3, 2);
    PutLE(b, 0, 2);
    PutStreamString(b, "/d/c.zip/x.txt");
    return b;
}

TEST(FolderfulStream, ByteExactLayoutBothWays) {
    TFolderful f(u"/d");
    f.fSort = sr_sort_by_name;
    f.fstarts = 3;
    f.fends = 4;
    f.fdirnum = 2;
    f.fThisList->AddRec({45000.5, int64_t{0x140000000}, 0x20, 0, u"a.txt"});
    f.fThisList->AddRec({1.0, 7, 0x21, 3, u"/d/c.zip/x.txt"});
    rtl::TBytesStream out;
    ASSERT_TRUE(f.SaveToStream(out));
    EXPECT_EQ(out.Bytes(), FolderfulFixture());

    rtl::TBytesStream in(FolderfulFixture());
    TFolderful g(u"/other");
    g.fThisList->AddRec({2.0, 1, 0, 0, u"stale"});
    ASSERT_TRUE(g.ReadFromStream(in));
    EXPECT_EQ(g.fSort, sr_sort_by_name);
    EXPECT_EQ(g.fstarts, 3);
    EXPECT_EQ(g.fends, 4);
    EXPECT_EQ(g.fdirnum, 2);
    EXPECT_EQ(g.fGetDirName(), u"/d/");
    ASSERT_EQ(g.fGetTotalFiles(), 2);
    EXPECT_EQ(g.GetAFileSize(0), int64_t{0x140000000});
    EXPECT_EQ(g.fGetAFullname(0), u"/d/a.txt");
    EXPECT_FALSE(g.fGetIsZipfile(0));
    EXPECT_TRUE(g.fGetIsZipfile(1));
    EXPECT_EQ(g.fGetAFullname(1), u"/d/c.zip/x.txt");
    EXPECT_EQ(g.fGetASimpleSearchRec(1).ShortName, u"c.zip/x.txt");
    EXPECT_EQ(g.fGetASimpleSearchRec(0).Size, int64_t{0x140000000});
    EXPECT_EQ(g.fGetASearchRec(1).Attr, 0x21);
    // Bad indices.
    EXPECT_EQ(g.fGetAShortName(2), u"");
    EXPECT_EQ(g.fGetAFullname(-1), u"");
    EXPECT_EQ(g.GetAFileSize(5), -1);
    EXPECT_FALSE(g.fGetIsZipfile(2));
    EXPECT_EQ(g.fGetASearchRec(9).Size, 0);
}

TEST(FolderfulStream, DamagedStreamsGiveFalseAndAnEmptyList) {
    const std::vector<uint8_t> good = FolderfulFixture();
    std::vector<std::vector<uint8_t>> bad;
    for (size_t cut :
         {size_t{0}, size_t{1}, size_t{12}, size_t{20}, size_t{30}, size_t{45}, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    std::vector<uint8_t> sortOut = good;
    sortOut[0] = 6;
    bad.push_back(sortOut);
    // Folder names without their trailing "/": "/d" would join "a.txt" into "/da.txt".
    bad.push_back(FolderfulFixture("/d"));
    bad.push_back(FolderfulFixture(""));
    const size_t countAt = 1 + 12 + 4 + 6;
    for (uint32_t count : {3u, 1000000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i)
            b[countAt + i] = static_cast<uint8_t>(count >> (8 * i));
        bad.push_back(b);
    }
    for (const auto& b : bad) {
        rtl::TBytesStream in(b);
        TFolderful f(u"/x");
        f.fThisList->AddRec({2.0, 1, 0, 0, u"stale"});
        EXPECT_FALSE(f.ReadFromStream(in)) << b.size();
        EXPECT_EQ(f.fGetTotalFiles(), 0);
    }
}

TEST(SearchRecList, FindAmongEqualSizesAndSorts) {
    TMySearchRecList list;
    list.AddRec({3.0, 20, 0, 0, u"b.txt"});
    list.AddRec({1.0, 10, 0, 0, u"C.doc"});
    list.AddRec({2.0, 20, 0, 0, u"a.txt"});
    list.AddRec({2.0, 20, 0, 0, u"d.txt"});
    const TMySearchRec wanted{2.0, 20, 0, 0, u"d.txt"};
    EXPECT_EQ(list.Find(wanted), 3);
    list.SetSort(sr_sort_by_size);
    const int32_t at = list.Find(wanted);
    ASSERT_GE(at, 0);
    EXPECT_EQ(list.GetAMySearchRec(at).ShortName, u"d.txt");
    EXPECT_EQ(list.Find({2.0, 20, 0, 0, u"zz"}), -1);
    EXPECT_EQ(list.Find({2.0, 15, 0, 0, u"a.txt"}), -1);
    list.SetSort(sr_sort_by_name);
    EXPECT_EQ(list.GetAMySearchRec(0).ShortName, u"a.txt");
    EXPECT_EQ(list.GetAMySearchRec(2).ShortName, u"C.doc");
    EXPECT_EQ(list.IndexOF(wanted), 3);
    list.SetSort(sr_sort_by_extension);
    EXPECT_EQ(list.GetAMySearchRec(0).ShortName, u"C.doc");
    list.SetSort(sr_sort_by_date);
    EXPECT_EQ(list.GetAMySearchRec(0).DateTime, 1.0);
    EXPECT_EQ(list.GetAMySearchRec(9).ShortName, u"");
    list.Clear();
    EXPECT_EQ(list.fSort, sr_sort_none);
}

TEST_F(WalkerTest, RenameNeverReplacesAFile) {
    Write("d/a.txt", "a");
    Write("d/b.txt", "b");
    TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
    TFolderful f(Path("d"));
    ASSERT_TRUE(f.FillList(walker));
    f.fSetSort(sr_sort_by_name);
    EXPECT_THROW(f.fSetAFullName(0, Path("d/b.txt")), rtl::Exception);
    EXPECT_EQ(Read("d/b.txt"), Bytes{'b'});
    EXPECT_TRUE(Exists("d/a.txt"));
    f.fSetAFullName(0, Path("d/c.txt"));
    EXPECT_EQ(f.fGetAShortName(0), u"c.txt");
    EXPECT_EQ(Read("d/c.txt"), Bytes{'a'});
    try {
        f.fSetAFullName(0, Path("d/b.txt"));
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"cannot rename " + Path("d/c.txt"));
    }
}

// A walker whose searches report what they leave out and stay inside its root.
class BoundedWalkTest : public WalkerTest {
protected:
    void Bound(TPeruseDir& walker) {
        os::TFindEntriesOptions o;
        o.within = Path("s");
        o.onLeftOut = [this](const os::TLeftOutEntry& e) {
            reports.push_back(Rel(e.path) + ": " + rtl::StringToUtf8(e.why));
            kept.push_back(e.kept.empty() ? "" : Rel(e.kept));
        };
        walker.fFindWalk = os::TFindEntriesWalk(std::move(o));
    }
    // The walk of s as a host makes it: the folders, then the files of each.
    std::vector<std::string> Walk(TPeruseDir& walker) {
        std::vector<rtl::String> dirs{Path("s")};
        walker.fOnFoundDir = [&](const rtl::String& d) { dirs.push_back(d); };
        walker.ProcessAllSubDirectories(Path("s"));
        std::vector<std::string> files;
        for (const rtl::String& d : dirs) {
            TFolderful f(d);
            f.FillList(walker);
            for (int32_t i = 0; i < f.fGetTotalFiles(); ++i)
                files.push_back(Rel(f.fGetAFullname(i)));
        }
        return files;
    }
    // Each report of a second path: the path, " > " and the path taken.
    std::vector<std::string> Linked() const {
        std::vector<std::string> l;
        for (size_t i = 0; i < reports.size(); ++i)
            l.push_back(reports[i].substr(0, reports[i].find(':')) + " > " + kept[i]);
        return l;
    }
    std::vector<std::string> reports, kept;
};

// The options travel with the walk: a search that the yield routine makes meanwhile is a plain
// one, and what it finds is not reported to the walk.
TEST_F(BoundedWalkTest, ASearchFromTheYieldRoutineIsNotBoundByTheWalk) {
    for (const char* f : {"s/a.txt", "s/sub/b.txt", "other/1.txt", "other/2.txt", "other/3.txt"})
        Write(f, "x");
    fs::create_symlink(Native("other/1.txt"), Native("s/out.txt"));
    std::vector<size_t> seen;
    size_t listed = 0;
    bool inside = false; // the listing yields too
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (inside)
            return;
        inside = true;
        seen.push_back(os::FindEntries(Path("other"), u"*", os::faAnyFile).size());
        listed = file_utils::ListOfAllFilesIn(Path("other"), u"*.txt")->Count();
        inside = false;
    };
    TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
    Bound(walker);
    EXPECT_EQ(Walk(walker), (std::vector<std::string>{"s/a.txt", "s/sub/b.txt"}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::set<size_t>(seen.begin(), seen.end()), std::set<size_t>{3});
    EXPECT_EQ(listed, 3u);
    const std::string real = fs::canonical(Native("other/1.txt")).string();
    EXPECT_EQ(reports,
              (std::vector<std::string>{"s/out.txt: it leads outside " +
                                        rtl::StringToUtf8(Path("s")) + " (to " + real + ")"}));
}

// With fEachFileOnce a folder, file or archive reached by several paths is taken by the first
// in the walk's order, and each other path is reported naming it; without it the walker
// behaves as before.
TEST_F(BoundedWalkTest, EachFolderFileAndArchiveIsTakenOnce) {
    Write("s/a/x.txt", "alpha one");
    fs::create_directory_symlink("a", Native("s/b"));
    fs::create_directory_symlink(Native("s/a"), Native("s/c"));
    {
        TPeruseDir plain(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
        Bound(plain);
        EXPECT_EQ(Walk(plain), (std::vector<std::string>{"s/a/x.txt", "s/b/x.txt", "s/c/x.txt"}));
        EXPECT_TRUE(reports.empty());
    }
    TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
    walker.fEachFileOnce = true;
    Bound(walker);
    EXPECT_EQ(Walk(walker), std::vector<std::string>{"s/a/x.txt"});
    EXPECT_EQ(
        reports,
        (std::vector<std::string>{
            "s/b: it is another path to the folder taken as " + rtl::StringToUtf8(Path("s/a")),
            "s/c: it is another path to the folder taken as " + rtl::StringToUtf8(Path("s/a")),
        }));
    EXPECT_EQ(kept, (std::vector<std::string>{"s/a", "s/a"}));
    EXPECT_EQ(walker.fsubdir_counter, 1);

    // Files and archives: a second name (a link, a hard link) in the same folder or another.
    reports.clear();
    kept.clear();
    fs::create_symlink("x.txt", Native("s/a/y.txt"));
    fs::create_hard_link(Native("s/a/x.txt"), Native("s/a/w.txt"));
    fs::create_hard_link(Native("s/a/x.txt"), Native("s/z.txt"));
    MakeZip(Native("s/a/p.zip"), {"in.txt"});
    fs::create_symlink("a/p.zip", Native("s/q.zip"));
    TPeruseDir again(u"*.txt", u"*", u"*.txt", u"", u"", false, true, false, false, false, false);
    again.fEachFileOnce = true;
    Bound(again);
    // The root's files come first, so s/z.txt is the path its file is taken by.
    EXPECT_EQ(Walk(again), (std::vector<std::string>{"s/q.zip/in.txt", "s/z.txt"}));
    std::vector<std::string> want = {
        "s/b: it is another path to the folder taken as " + rtl::StringToUtf8(Path("s/a")),
        "s/c: it is another path to the folder taken as " + rtl::StringToUtf8(Path("s/a")),
        "s/a/p.zip: it is another path to the archive taken as " +
            rtl::StringToUtf8(Path("s/q.zip")),
        "s/a/w.txt: it is another path to the file taken as " + rtl::StringToUtf8(Path("s/z.txt")),
        "s/a/x.txt: it is another path to the file taken as " + rtl::StringToUtf8(Path("s/z.txt")),
        "s/a/y.txt: it is another path to the file taken as " + rtl::StringToUtf8(Path("s/z.txt")),
    };
    EXPECT_EQ(reports, want);

    // The identity the walk saw, by the name it took; none for a name it left out.
    os::TFileId id;
    struct stat st {};
    ASSERT_EQ(::stat(Native("s/a/x.txt").c_str(), &st), 0);
    ASSERT_TRUE(again.TakenIdentity(Path("s/z.txt"), id));
    EXPECT_EQ(id, (os::TFileId{st.st_dev, st.st_ino}));
    ASSERT_TRUE(again.TakenIdentity(Path("s/q.zip"), id));
    ASSERT_EQ(::stat(Native("s/a/p.zip").c_str(), &st), 0);
    EXPECT_EQ(id, (os::TFileId{st.st_dev, st.st_ino}));
    EXPECT_FALSE(again.TakenIdentity(Path("s/a/x.txt"), id));
    EXPECT_FALSE(again.TakenIdentity(Path("s/a/p.zip"), id));
    EXPECT_FALSE(again.TakenIdentity(Path("s/none.txt"), id));
    EXPECT_FALSE(walker.TakenIdentity(Path("s/z.txt"), id)); // an earlier walk of other files
    // A folder listed again by the same path is listed whole again.
    TMySearchRecList list;
    EXPECT_TRUE(again.HandleAllFilesIn(Path("s"), &list));
    EXPECT_EQ(Names(list),
              (std::set<std::string>{Native("s/q.zip").string() + "/in.txt", "z.txt"}));
    EXPECT_EQ(reports, want);
}

// Under several folder masks a folder found again by the same path is walked with each mask but
// reported once; one found by another path is not walked again.
TEST_F(BoundedWalkTest, AFolderOfSeveralMasksIsReportedOnce) {
    Write("s/ab/cb/t.txt", "x");
    Write("s/ab/ax/t.txt", "x");
    fs::create_directory_symlink("ab", Native("s/xb"));
    for (bool once : {false, true}) {
        TPeruseDir walker(u"*.txt", u"a*;*b", u"*", u"", u"", false, false, false, false, false,
                          false);
        walker.fEachFileOnce = once;
        Bound(walker);
        std::vector<std::string> found;
        walker.fOnFoundDir = [&](const rtl::String& d) { found.push_back(Rel(d)); };
        walker.ProcessAllSubDirectories(Path("s"));
        const std::vector<std::string> want =
            once
                ? std::vector<std::string>{"s/ab", "s/ab/ax", "s/ab/cb"}
                : std::vector<std::string>{"s/ab", "s/ab/ax", "s/ab", "s/ab/cb", "s/xb", "s/xb/cb"};
        EXPECT_EQ(found, want) << once;
    }
    EXPECT_EQ(reports,
              (std::vector<std::string>{"s/xb: it is another path to the folder taken as " +
                                        rtl::StringToUtf8(Path("s/ab"))}));
}

// Under several folder masks, a folder one mask takes by its own name and another reaches
// through a link is walked with that other mask too, by its own name, once per mask: no folder
// a mask reaches is left out, and each text comes once. Without fEachFileOnce each path is
// walked.
TEST_F(BoundedWalkTest, AFolderALinkLeadsToIsWalkedWithTheLinksMaskToo) {
    const std::vector<std::string> tree = {"s/b/t.txt", "s/b/axe/in_axe.txt", "s/b/bee/in_bee.txt"};
    const std::vector<std::pair<const char*, const char*>> toB = {{"s/a_link", "b"}};
    const struct {
        const char16_t* masks;
        bool once;
        std::vector<std::string> written;
        std::vector<std::pair<const char*, const char*>> links; // link, target
        std::vector<std::string> folders, files, linked;
    } cases[] = {
        {u"a*;b*",
         true,
         tree,
         toB,
         {"s/b", "s/b/bee", "s/b/axe"},
         {"s/b/t.txt", "s/b/bee/in_bee.txt", "s/b/axe/in_axe.txt"},
         {"s/a_link > s/b"}},
        {u"b*;a*",
         true,
         tree,
         toB,
         {"s/b", "s/b/bee", "s/b/axe"},
         {"s/b/t.txt", "s/b/bee/in_bee.txt", "s/b/axe/in_axe.txt"},
         {"s/a_link > s/b"}},
        // A link in b back to b, which the first mask takes: b is walked with it once.
        {u"a*;b*",
         true,
         tree,
         {{"s/a_link", "b"}, {"s/b/a_back", "."}},
         {"s/b", "s/b/bee", "s/b/axe"},
         {"s/b/t.txt", "s/b/bee/in_bee.txt", "s/b/axe/in_axe.txt"},
         {"s/a_link > s/b", "s/b/a_back > s/b"}},
        // Only links reach d: one mask takes it through its link, the other meets it by a name
        // under its own link.
        {u"b*;a*",
         true,
         {"s/.h/ad/t.txt", "s/.h/ad/ax/x.txt", "s/.h/ad/bx/y.txt"},
         {{"s/al", ".h"}, {"s/bl", ".h/ad"}},
         {"s/bl", "s/bl/bx", "s/al", "s/bl/ax"},
         {"s/bl/t.txt", "s/bl/bx/y.txt", "s/bl/ax/x.txt"},
         {"s/al/ad > s/bl"}},
        {u"a*;b*",
         false,
         tree,
         toB,
         {"s/a_link", "s/a_link/axe", "s/b", "s/b/bee"},
         {"s/a_link/t.txt", "s/a_link/axe/in_axe.txt", "s/b/t.txt", "s/b/bee/in_bee.txt"},
         {}},
        {u"b*;a*",
         false,
         tree,
         toB,
         {"s/b", "s/b/bee", "s/a_link", "s/a_link/axe"},
         {"s/b/t.txt", "s/b/bee/in_bee.txt", "s/a_link/t.txt", "s/a_link/axe/in_axe.txt"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(c.masks) + (c.once ? " once " : " ") + c.links.back().first);
        fs::remove_all(Native("s"));
        for (const std::string& f : c.written)
            Write(f, "x");
        for (const auto& [link, target] : c.links)
            fs::create_directory_symlink(target, Native(link));
        reports.clear();
        kept.clear();
        TPeruseDir walker(u"*.txt", c.masks, u"*", u"", u"", false, false, false, false, false,
                          false);
        walker.fEachFileOnce = c.once;
        Bound(walker);
        std::vector<std::string> folders;
        std::vector<rtl::String> dirs{Path("s")};
        walker.fOnFoundDir = [&](const rtl::String& d) {
            folders.push_back(Rel(d));
            dirs.push_back(d);
        };
        walker.ProcessAllSubDirectories(Path("s"));
        std::vector<std::string> files;
        for (const rtl::String& d : dirs) {
            TFolderful f(d);
            f.FillList(walker);
            for (int32_t i = 0; i < f.fGetTotalFiles(); ++i)
                files.push_back(Rel(f.fGetAFullname(i)));
        }
        EXPECT_EQ(folders, c.folders);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(Linked(), c.linked);
    }
}

// 17 folders each holding one text and two links to the next: each folder is walked once, by
// its own name, and each link is another path to the folder it leads to.
TEST_F(BoundedWalkTest, ADiamondOfLinksIsWalkedOncePerFolder) {
    constexpr int kFolders = 17;
    auto name = [](int i) { return std::string("d") + (i < 10 ? "0" : "") + std::to_string(i); };
    std::vector<std::string> want, linked;
    for (int i = 1; i <= kFolders; ++i) {
        Write("s/" + name(i) + "/t.txt", "alpha");
        want.push_back("s/" + name(i) + "/t.txt");
        if (i < kFolders) {
            fs::create_directory_symlink("../" + name(i + 1), Native("s/" + name(i) + "/l1"));
            fs::create_directory_symlink("../" + name(i + 1), Native("s/" + name(i) + "/l2"));
            for (const char* l : {"/l1 > s/", "/l2 > s/"})
                linked.push_back("s/" + name(i) + l + name(i + 1));
        }
    }
    TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
    walker.fEachFileOnce = true;
    Bound(walker);
    EXPECT_EQ(Walk(walker), want);
    EXPECT_EQ(walker.fsubdir_counter, kFolders);
    EXPECT_EQ(Linked(), linked);
}

// Taking each folder once, a folder is taken by a path without a link where one reaches it,
// wherever the links to it lie, and a link to it is another path to it; a link is the way in to
// a folder no such path reaches, and the first link in the walk's order is.
TEST_F(BoundedWalkTest, AFolderIsTakenByItsOwnNameBeforeALink) {
    const struct {
        const char* name;
        std::vector<std::string> written;
        std::vector<std::pair<const char*, const char*>> links; // link, target
        const char16_t* excluded;
        std::vector<std::string> files, linked;
    } cases[] = {
        {"a link before the folder",
         {"s/real/t.txt"},
         {{"s/a_link", "real"}},
         u"",
         {"s/real/t.txt"},
         {"s/a_link > s/real"}},
        {"a link deeper, before the folder",
         {"s/a/b/t.txt", "s/real/t.txt"},
         {{"s/a/b/l", "../../real"}},
         u"",
         {"s/a/b/t.txt", "s/real/t.txt"},
         {"s/a/b/l > s/real"}},
        {"a link to the walk's own folder",
         {"s/t.txt"},
         {{"s/a_self", "."}},
         u"",
         {"s/t.txt"},
         {"s/a_self > s"}},
        {"two links into a dot-folder",
         {"s/.h/in/t.txt"},
         {{"s/l", ".h/in"}, {"s/m", ".h/in"}},
         u"",
         {"s/l/t.txt"},
         {"s/m > s/l"}},
        {"a link into an excluded folder",
         {"s/temp/in/t.txt"},
         {{"s/l", "temp/in"}},
         u"temp",
         {"s/l/t.txt"},
         {}},
        {"a link, under a link, to a folder a name reaches",
         {"s/.h/t.txt", "s/real/t.txt"},
         {{"s/l", ".h"}, {"s/.h/m", "../real"}},
         u"",
         {"s/real/t.txt", "s/l/t.txt"},
         {"s/l/m > s/real"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Native("s"));
        for (const std::string& f : c.written)
            Write(f, "x");
        for (const auto& [link, target] : c.links)
            fs::create_directory_symlink(target, Native(link));
        reports.clear();
        kept.clear();
        TPeruseDir walker(u"*.txt", u"*", u"*", c.excluded, u"", false, false, false, false, false,
                          false);
        walker.fEachFileOnce = true;
        Bound(walker);
        EXPECT_EQ(Walk(walker), c.files);
        EXPECT_EQ(Linked(), c.linked);
    }
}

// A text whose path through its folder's own name is longer than the system takes (4,095
// bytes), in a folder a link with a shorter path leads to, is found once, through the link,
// wherever the link is named; the folder's own path is then another path to it. Without a link
// the text is reported as it cannot be read.
TEST_F(BoundedWalkTest, ATextTooDeepForItsFoldersPathIsFoundThroughALink) {
    constexpr size_t kLongestPath = 4095;
    const std::string level(250, 'e');
    const std::string text = "T" + std::string(246, 'x') + ".txt";
    // As many levels as the folder's own path holds; its text's path is then too long.
    const size_t base = Native("s/b").string().size();
    const size_t levels = (kLongestPath - base) / (level.size() + 1);
    std::string deep = "s/b";
    for (size_t i = 0; i < levels; ++i)
        deep += "/" + level;
    ASSERT_LE(Native(deep).string().size(), kLongestPath);
    ASSERT_GT(Native(deep).string().size() + 1 + text.size(), kLongestPath);
    const std::string shownDeep = "s/b/" + std::to_string(levels) + " levels";
    auto shown = [&](std::string path) {
        if (path.starts_with(deep))
            path = shownDeep + path.substr(deep.size());
        return path;
    };
    const struct {
        const char* link; // "" for none
        std::vector<std::string> files, reports;
    } cases[] = {
        {"s/a_link",
         {"s/a_link/" + text},
         {shownDeep + ": it is another path to the folder taken as " +
          rtl::StringToUtf8(Path("s/a_link"))}},
        {"s/z_link",
         {"s/z_link/" + text},
         {shownDeep + ": it is another path to the folder taken as " +
          rtl::StringToUtf8(Path("s/z_link"))}},
        {"", {}, {shownDeep + "/" + text + ": its details cannot be read (File name too long)"}},
    };
    fs::create_directories(Native(deep));
    // The text is made and removed relative to its folder, which its whole path cannot name.
    const int fd = ::open(Native(deep).c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    struct Remove {
        int fd;
        std::string name;
        ~Remove() {
            ::unlinkat(fd, name.c_str(), 0);
            ::close(fd);
        }
    } remove{fd, text};
    const int t = ::openat(fd, text.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(t, 0);
    ASSERT_EQ(::write(t, "x", 1), 1);
    ::close(t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        if (*c.link != 0)
            fs::create_directory_symlink(deep.substr(2), Native(c.link));
        reports.clear();
        kept.clear();
        TPeruseDir walker(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
        walker.fEachFileOnce = true;
        Bound(walker);
        std::vector<std::string> files = Walk(walker);
        for (std::string& r : reports)
            r = shown(r);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(reports, c.reports);
        if (*c.link != 0)
            fs::remove(Native(c.link));
    }
}

// A folder that the path it is met by is too long for (the whole path of one of its entries
// would pass the 4,095 bytes the system takes) is taken by the shortest path the walk meets to
// it or to a folder above it, wherever the link that gives it is named; its other paths are
// another path to it, and what no path reaches is reported. D's own path is 4,001 bytes long,
// T1's name 100 bytes and T2's 250; a link to D has a path of 3,900 bytes, through which T1
// fits and T2 does not, or a link of 3,000 bytes leads to P, the folder above D (3,800 bytes).
// Or it leads to X (3,800 bytes), above A (4,051 bytes), a second cramped folder holding T1 and
// a link S to D: met after both wait, the link makes A's path 3,251 bytes, shorter than D's, so
// A is taken first, and S then gives D a path of 3,253 bytes, through which its T1 fits. Or L is
// no link but a folder of 3,900 bytes, cramped by a text T2 in it, that holds S: both L and D
// wait, L is taken first as the shorter, and S gives D a path of 3,902 bytes, through which its
// T1 fits, before D is taken. A path left out by an excluded-folder mask is no path: with a
// mask that leaves out L joined to D's name, with wildcards or as the names themselves, the link
// to P met after D does not shorten D's path. A path's length counts its delimiters: where D's
// own path of 4,001 bytes has 43 names, many short ones, and a link to D of 3,990 bytes as few
// names as the system allows, D is taken through the link, through which alone T1 fits.
TEST_F(BoundedWalkTest, ACrampedFolderIsTakenByTheShortestPathMetToItOrAbove) {
    // from, then folders named with c up to bytes in all.
    auto chain = [this](const std::string& from, size_t bytes, char c) {
        return qx_testing::FoldersAdding(from, bytes - Native(from).string().size(), c);
    };
    const std::string t1 = "T" + std::string(95, 'x') + ".txt";
    const std::string t2 = "U" + std::string(245, 'y') + ".txt";
    const std::string dName(200, 'd');
    const std::string p = chain("s/b", 3800, 'p'), dOfName = p + "/" + dName;
    ASSERT_EQ(Native(dOfName).string().size(), 4001u);
    const std::string aName(250, 'a'), sName = "S";
    const std::string x = chain("s/c", 3800, 'x'), a = x + "/" + aName;
    // D of 43 names: from "s/b", folders of nearly equal names up to 4,001 bytes.
    auto names = [this](const std::string& path) {
        const std::string full = Native(path).string();
        return static_cast<size_t>(std::count(full.begin(), full.end(), '/'));
    };
    std::string dOfNames = "s/b";
    const size_t added = 43 - names(dOfNames);
    for (size_t i = 0, left = 4001 - Native(dOfNames).string().size(); i < added; ++i) {
        const size_t n = left / (added - i) - 1;
        dOfNames += "/" + std::string(n, 'd');
        left -= n + 1;
    }
    ASSERT_EQ(Native(dOfNames).string().size(), 4001u);
    ASSERT_EQ(names(dOfNames), 43u);
    const struct {
        const char* name;
        bool toD; // else to P
        const char* from;
        bool withT2;
        std::vector<std::string> files, reports;
        bool toX = false;     // instead, with A and S
        bool folderL = false; // L a folder holding T2 and S
        const char16_t* excluded = u"";
        bool excludedByName = false; // instead, the mask L's last name, "/" and D's name
        bool manyNames = false;      // D of 43 names, and the link to it of 3,990 bytes
    } cases[] = {
        {"to D, named before it, with T2",
         true,
         "s/a",
         true,
         {"L/" + t1},
         {"L/" + t2 + ": its details cannot be read (File name too long)",
          "D: it is another path to the folder taken as L"}},
        {"to D, named after it, with T2",
         true,
         "s/z",
         true,
         {"L/" + t1},
         {"L/" + t2 + ": its details cannot be read (File name too long)",
          "D: it is another path to the folder taken as L"}},
        {"to D, named before it",
         true,
         "s/a",
         false,
         {"L/" + t1},
         {"D: it is another path to the folder taken as L"}},
        {"to D, named after it",
         true,
         "s/z",
         false,
         {"L/" + t1},
         {"D: it is another path to the folder taken as L"}},
        {"to P, named before it",
         false,
         "s/a",
         false,
         {"L/" + dName + "/" + t1},
         {"L: it is another path to the folder taken as P",
          "D: it is another path to the folder taken as L/" + dName}},
        {"to P, named after it",
         false,
         "s/z",
         false,
         {"L/" + dName + "/" + t1},
         {"L: it is another path to the folder taken as P",
          "D: it is another path to the folder taken as L/" + dName}},
        {"to X, named after it",
         false,
         "s/z",
         false,
         {"L/" + aName + "/" + t1, "L/" + aName + "/" + sName + "/" + t1},
         {"L: it is another path to the folder taken as X",
          "X/" + aName + ": it is another path to the folder taken as L/" + aName,
          "D: it is another path to the folder taken as L/" + aName + "/" + sName},
         true},
        {"S to D in a shorter cramped folder",
         true,
         "s/a",
         false,
         {"L/" + sName + "/" + t1},
         {"L/" + t2 + ": its details cannot be read (File name too long)",
          "D: it is another path to the folder taken as L/" + sName},
         false,
         true},
        {"to P, named after it, the path through L left out",
         false,
         "s/z",
         false,
         {},
         {"L: it is another path to the folder taken as P",
          "D/" + t1 + ": its details cannot be read (File name too long)"},
         false,
         false,
         u"*l/d*"},
        {"to P, named after it, the path through L left out by a mask of names",
         false,
         "s/z",
         false,
         {},
         {"L: it is another path to the folder taken as P",
          "D/" + t1 + ": its details cannot be read (File name too long)"},
         false,
         false,
         u"",
         true},
        {"to D of many names, named before it, with T2",
         true,
         "s/a",
         true,
         {"L/" + t1},
         {"L/" + t2 + ": its details cannot be read (File name too long)",
          "D: it is another path to the folder taken as L"},
         false,
         false,
         u"",
         false,
         true},
        {"to D of many names, named after it, with T2",
         true,
         "s/z",
         true,
         {"L/" + t1},
         {"L/" + t2 + ": its details cannot be read (File name too long)",
          "D: it is another path to the folder taken as L"},
         false,
         false,
         u"",
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& d = c.manyNames ? dOfNames : dOfName;
        const std::string link = chain(c.from, c.manyNames ? 3990 : c.toD ? 3900 : 3000, 'l');
        // Without its delimiters D's path would seem the shorter.
        if (c.manyNames) {
            ASSERT_GT(names(d) - names(link), 4001u - 3990u);
        }
        const rtl::String excluded =
            c.excludedByName ? rtl::Utf8ToString(fs::path(link).filename().string() + "/" + dName)
                             : rtl::String(c.excluded);
        fs::create_directories(Native(d));
        if (c.folderL) {
            fs::create_directories(Native(link));
        } else {
            fs::create_directories(Native(link).parent_path());
            fs::create_directory_symlink(Native(c.toX ? x : c.toD ? d : p), Native(link));
        }
        // The texts and S are made and removed relative to their folders, which their whole
        // paths cannot name.
        struct Remove {
            std::vector<int> fds;
            std::vector<std::pair<int, std::string>> names; // the folder, the name in it
            fs::path tree;
            ~Remove() {
                for (const auto& [fd, n] : names)
                    ::unlinkat(fd, n.c_str(), 0);
                for (const int fd : fds)
                    ::close(fd);
                std::error_code ec;
                fs::remove_all(tree, ec);
            }
        } remove{{}, {}, Native("s")};
        const int fd = ::open(Native(d).c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        remove.fds.push_back(fd);
        for (const std::string& t : c.withT2 ? std::vector{t1, t2} : std::vector{t1}) {
            const int f = ::openat(fd, t.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(f, 0);
            ::close(f);
            remove.names.emplace_back(fd, t);
        }
        // S, a link to D, and the text in the folder holder.
        auto holdS = [&](const std::string& holder, const std::string& text) {
            const int fh = ::open(Native(holder).c_str(), O_RDONLY | O_DIRECTORY);
            ASSERT_GE(fh, 0);
            remove.fds.push_back(fh);
            ASSERT_EQ(::symlinkat(Native(d).c_str(), fh, sName.c_str()), 0);
            remove.names.emplace_back(fh, sName);
            const int f = ::openat(fh, text.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(f, 0);
            ::close(f);
            remove.names.emplace_back(fh, text);
        };
        if (c.toX) {
            fs::create_directories(Native(a));
            holdS(a, t1);
        }
        if (c.folderL)
            holdS(link, t2);
        ASSERT_FALSE(HasFatalFailure());
        // Each long path shown by the name it is given here.
        auto shown = [&](std::string s) {
            for (const auto& [long_, short_] :
                 {std::pair{d, "D"}, {p, "P"}, {x, "X"}, {link, "L"}}) {
                const std::string full = Native(long_).string();
                for (size_t at; (at = s.find(full)) != std::string::npos;)
                    s.replace(at, full.size(), short_);
                for (size_t at; (at = s.find(long_)) != std::string::npos;)
                    s.replace(at, long_.size(), short_);
            }
            return s;
        };
        reports.clear();
        kept.clear();
        TPeruseDir walker(u"*.txt", u"*", u"*", excluded, u"", false, false, false, false, false,
                          false);
        walker.fEachFileOnce = true;
        Bound(walker);
        std::vector<std::string> files = Walk(walker);
        for (std::string& f : files)
            f = shown(f);
        for (std::string& r : reports)
            r = shown(r);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(reports, c.reports);
    }
}

// The file pass says which entries it passes over for not being regular files, where their
// names would have been taken; dot-files stay silent, and system files, when taken, are listed.
TEST_F(BoundedWalkTest, EntriesThatAreNoRegularFilesAreReported) {
    Write("s/a.txt", "x");
    ASSERT_EQ(::mkfifo(Native("s/fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Native("s/.dot.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Native("s/fifo.bak").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Native("s/fifo.doc").c_str(), 0600), 0);
    fs::create_symlink("none.txt", Native("s/gone.txt"));
    fs::create_symlink("fifo.txt", Native("s/tofifo.txt"));
    fs::create_symlink("loop.txt", Native("s/loop.txt"));
    TPeruseDir walker(u"*.txt;*.bak", u"*", u"*", u"", u".bak", false, false, false, false, false,
                      false);
    Bound(walker);
    EXPECT_EQ(Walk(walker), std::vector<std::string>{"s/a.txt"});
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "s/fifo.txt: it is a FIFO, not a regular file",
                           "s/gone.txt: it is a link that leads nowhere",
                           "s/loop.txt: it is a link that leads nowhere",
                           "s/tofifo.txt: it is a FIFO, not a regular file",
                       }));
    reports.clear();
    TPeruseDir system(u"*.txt", u"*", u"*", u"", u"", false, false, false, true, false, false);
    Bound(system);
    EXPECT_EQ(Walk(system), (std::vector<std::string>{"s/a.txt", "s/fifo.txt", "s/gone.txt",
                                                      "s/loop.txt", "s/tofifo.txt"}));
    EXPECT_TRUE(reports.empty());
    // Without a reporter nothing changes.
    TPeruseDir quiet(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false, false);
    EXPECT_EQ(Walk(quiet), std::vector<std::string>{"s/a.txt"});
}

} // namespace
