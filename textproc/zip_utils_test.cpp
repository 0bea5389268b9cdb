#include "textproc/zip_utils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"
#include "zip/archive_testing.h"

namespace {

using namespace zip_utils;

TEST(ZipNames, ExtensionsAndPartNumbers) {
    struct Case {
        const char16_t* name;
        bool zip;
        int32_t part;
    } cases[] = {
        {u"corpus.ZIP", true, -1}, {u"corpus.zip12", true, 12}, {u"corpus.zipx", false, -1},
        {u"corpus.zi", false, -1}, {u"/a.zip/b", false, -1},    {u"corpus", false, -1},
        {u"c.zip3", true, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAZipFile(c.name), c.zip) << rtl::StringToUtf8(c.name);
        EXPECT_EQ(ZipFilePlusNumber(c.name), c.part) << rtl::StringToUtf8(c.name);
    }
}

TEST(ZipPaths, ArchiveAndEntryParts) {
    const rtl::String p = u"/a/b.ZIP/c/d.txt";
    EXPECT_TRUE(IsWithinAZipFile(p, u""));
    EXPECT_EQ(ZipFileFullFileName(p, u""), u"/a/b.ZIP");
    EXPECT_EQ(ZipFileWantedFileNameWithin(p, u""), u"c/d.txt");
    EXPECT_FALSE(IsWithinAZipFile(u"/a/b.txt", u""));
    EXPECT_EQ(ZipFileFullFileName(u"/a/b.txt", u""), u"");
    EXPECT_EQ(ZipFileWantedFileNameWithin(u"/a/b.txt", u""), u"");
    // A host's own marker, compared with regard to case.
    EXPECT_TRUE(IsWithinAZipFile(u"/a/b.qvz/c.txt", u".qvz/"));
    EXPECT_FALSE(IsWithinAZipFile(u"/a/b.QVZ/c.txt", u".qvz/"));
    EXPECT_EQ(ZipFileFullFileName(u"/a/b.qvz/c.txt", u".qvz/"), u"/a/b.qvz");
    EXPECT_EQ(ZipFileWantedFileNameWithin(u"/a/b.qvz/c.txt", u".qvz/"), u"c.txt");
}

TEST(ZipPaths, AnExistingFileIsNotInsideAZip) {
    const qx_testing::TempFolder folder("qx_zu_");
    const auto dir = folder.Dir() / "b.zip";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "d.txt") << "x";
    EXPECT_FALSE(IsWithinAZipFile(rtl::Utf8ToString((dir / "d.txt").string()), u""));
}

} // namespace

namespace {

TEST(ZipASeriesOfFilesTo, PacksThenDeletes) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder folder("qx_zs_");
    const auto& dir = folder.Dir();
    std::ofstream(dir / "a_1.bmp") << "1";
    std::ofstream(dir / "a_2.bmp") << "22";
    std::ofstream(dir / "out.zip") << "old bytes, not a zip";
    const rtl::String d = rtl::Utf8ToString(dir.string()) + u"/";
    rtl::TStringList files;
    files.Add(d + u"a_1.bmp");
    files.Add(d + u"a_2.bmp");
    ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(files, d + u"out.zip", zip::spNoPath, true));
    EXPECT_FALSE(fs::exists(dir / "a_1.bmp"));
    EXPECT_FALSE(fs::exists(dir / "a_2.bmp"));
    zip::TZipArchive z;
    z.Open(d + u"out.zip");
    ASSERT_EQ(z.FileCount(), 2);
    EXPECT_EQ(z.Entry(0).FileName, u"a_1.bmp");
    EXPECT_FALSE(
        zip_utils::ZipASeriesOfFilesTo(files, d + u"no/such/folder/x.zip", zip::spNoPath, false));
}

// A pack that fails (here at a file-size limit, standing in for a full disk, since libzip's
// writes pass no fault hook) leaves the old archive and the originals as they were.
TEST(ZipASeriesOfFilesTo, AFailedPackKeepsTheOldArchive) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder folder("qx_zf_");
    const auto& dir = folder.Dir();
    std::string noise(200000, '\0');
    uint32_t seed = 1;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    std::ofstream(dir / "big.bin", std::ios::binary) << noise;
    std::ofstream(dir / "out.zip", std::ios::binary) << "the old archive";
    const rtl::String d = rtl::Utf8ToString(dir.string()) + u"/";
    rtl::TStringList files;
    files.Add(d + u"big.bin");
    bool ok = true;
    {
        // Lowered for the pack only, and put back whatever happens.
        struct TLimit {
            rlimit old{};
            void (*handler)(int) = nullptr;
            TLimit() {
                ::getrlimit(RLIMIT_FSIZE, &old);
                handler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit small = old;
                small.rlim_cur = 16384;
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            ~TLimit() {
                ::setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, handler);
            }
        } limit;
        ok = zip_utils::ZipASeriesOfFilesTo(files, d + u"out.zip", zip::spNoPath, true);
    }
    EXPECT_FALSE(ok);
    std::ifstream in(dir / "out.zip", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old archive");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"big.bin", "out.zip"}));
}

// The archive being replaced is never packed into its successor, nor deleted as an original,
// however a line spells it: by a relative name, through "./", through a link to its folder or
// to it, or as a hard link of it. A link at the archive's name is replaced, and the file it led
// to is packed and deleted like any other.
class ZipSeriesTest : public qx_testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::error_code ec;
        saved_ = std::filesystem::current_path(ec);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(saved_);
        TempFolderTest::TearDown();
    }

    std::set<std::string> Entries(const std::string& leaf) const {
        zip::TZipArchive z;
        z.Open(Path(leaf));
        std::set<std::string> names;
        for (int32_t i = 0; i < z.FileCount(); ++i)
            names.insert(rtl::StringToUtf8(z.Entry(i).FileName));
        return names;
    }

    std::filesystem::path saved_;
};

TEST_F(ZipSeriesTest, TheArchiveItselfIsNeitherPackedNorDeleted) {
    namespace fs = std::filesystem;
    const std::string abs = dir_.string() + "/";
    // What stands at dir/out.zip before the pack, and beside it.
    enum TOld {
        old_archive,     // the old archive
        hard_linked,     // the old archive, and previous.zip a hard link of it
        linked_to,       // the old archive, and link.zip a link to it
        a_link_to_notes, // a link to notes.txt, which the new archive replaces
    };
    using Names = std::set<std::string>;
    const std::string out = "dir/out.zip";
    const Names a = {"a.txt"}, ab = {"a.txt", "b.txt"}, an = {"a.txt", "notes.txt"};
    const struct Case {
        std::vector<std::string> lines;
        std::string target;
        TOld old;
        bool deleteOriginals;
        Names entries; // the new archive's
        Names deleted; // of the files in dir besides out.zip
    } cases[] = {
        {{"dir/*"}, out, old_archive, false, ab, {}},
        {{"dir/*"}, "./" + out, old_archive, false, ab, {}},
        {{abs + "dir/*.*"}, "./" + out, old_archive, false, ab, {}},
        {{"./dir/*"}, abs + out, old_archive, false, ab, {}},
        {{"alias/*"}, out, old_archive, false, ab, {}},
        {{"dir/a.txt", "dir/b.txt", "./dir/out.zip"}, out, old_archive, true, ab, ab},
        {{"dir/a.txt", "dir/b.txt", "alias/out.zip"}, out, old_archive, true, ab, ab},
        // A hard link or a link of the old archive is the old archive.
        {{"dir/a.txt", "dir/previous.zip"}, out, hard_linked, false, a, {}},
        {{"dir/a.txt", "dir/previous.zip"}, out, hard_linked, true, a, a},
        {{"dir/*"}, out, hard_linked, false, ab, {}},
        {{"dir/a.txt", "dir/link.zip"}, out, linked_to, true, a, a},
        {{"dir/*"}, out, linked_to, false, ab, {}},
        // A link at the archive's name is what the new archive replaces, not the file it
        // leads to.
        {{"dir/a.txt", "dir/notes.txt"}, out, a_link_to_notes, false, an, {}},
        {{"dir/a.txt", "dir/notes.txt"}, out, a_link_to_notes, true, an, an},
        {{"dir/*"}, out, a_link_to_notes, false, {"a.txt", "b.txt", "notes.txt"}, {}},
    };
    // The names in dir besides out.zip.
    const auto beside = [&] {
        Names names;
        for (const auto& e : fs::directory_iterator(Native("dir")))
            names.insert(e.path().filename().string());
        names.erase("out.zip");
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back() + " to " + c.target + " old " + std::to_string(c.old) +
                     (c.deleteOriginals ? ", deleting" : ""));
        fs::remove_all(Native("dir"));
        fs::remove(Native("alias"));
        // The bytes of each regular file beside out.zip.
        std::map<std::string, std::string> bytes = {{"a.txt", "a"}, {"b.txt", "bb"}};
        if (c.old == a_link_to_notes)
            bytes["notes.txt"] = "notes";
        for (const auto& [leaf, text] : bytes)
            Write("dir/" + leaf, text);
        if (c.old == a_link_to_notes)
            fs::create_symlink("notes.txt", Native("dir/out.zip"));
        else
            Write("dir/out.zip", "the old archive");
        if (c.old == hard_linked) {
            fs::create_hard_link(Native("dir/out.zip"), Native("dir/previous.zip"));
            bytes["previous.zip"] = "the old archive";
        }
        if (c.old == linked_to)
            fs::create_symlink("out.zip", Native("dir/link.zip"));
        fs::create_directory_symlink("dir", Native("alias"));
        Names kept;
        const Names before = beside();
        std::set_difference(before.begin(), before.end(), c.deleted.begin(), c.deleted.end(),
                            std::inserter(kept, kept.end()));
        rtl::TStringList lines;
        for (const std::string& l : c.lines)
            lines.Add(rtl::Utf8ToString(l));
        ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(lines, rtl::Utf8ToString(c.target),
                                                   zip::spNoPath, c.deleteOriginals));
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(Native("dir/out.zip"))));
        EXPECT_EQ(Entries("dir/out.zip"), c.entries);
        EXPECT_EQ(beside(), kept);
        for (const std::string& leaf : kept) {
            if (bytes.count(leaf) != 0) {
                EXPECT_EQ(Read("dir/" + leaf),
                          qx_testing::Bytes(bytes[leaf].begin(), bytes[leaf].end()))
                    << leaf;
            }
        }
    }
}

// Two files stored under one name: the later one's entry is in the archive, and with
// deleteOriginals only a file whose own bytes are there is deleted; every file is afterwards in
// the archive or on disk. Under spRelativePath the files lie outside the current folder, which
// is the BaseDir the series packs relative to, so each is stored by its name alone.
TEST_F(ZipSeriesTest, AFileWhoseEntryALaterFileTookIsKept) {
    namespace fs = std::filesystem;
    const std::map<std::string, std::string> bytes = {{"d1/a.txt", "one"}, {"d2/a.txt", "two"}};
    using Names = std::set<std::string>;
    const struct Case {
        zip::TStorePathMode mode;
        std::vector<std::string> lines;
        bool deleteOriginals;
        std::string entry; // what a.txt holds in the archive
        Names deleted;
    } cases[] = {
        {zip::spNoPath, {"d1/a.txt", "d2/a.txt"}, false, "two", {}},
        {zip::spNoPath, {"d1/a.txt", "d2/a.txt"}, true, "two", {"d2/a.txt"}},
        {zip::spRelativePath, {"d1/a.txt", "d2/a.txt"}, false, "two", {}},
        {zip::spRelativePath, {"d1/a.txt", "d2/a.txt"}, true, "two", {"d2/a.txt"}},
        // One file under two spellings replaces only itself; a file packed again after another
        // took its name holds the entry once more.
        {zip::spNoPath, {"d1/a.txt", "d1/../d1/a.txt"}, true, "one", {"d1/a.txt"}},
        {zip::spNoPath, {"d1/a.txt", "d2/a.txt", "d1/a.txt"}, true, "one", {"d1/a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.lines.back() + " of " +
                     std::to_string(c.lines.size()) + (c.deleteOriginals ? ", deleting" : ""));
        fs::current_path(dir_);
        fs::remove_all(Native("files"));
        fs::remove_all(Native("cwd"));
        fs::create_directories(Native("cwd"));
        for (const auto& [leaf, text] : bytes)
            Write("files/" + leaf, text);
        // The lines name the files by their whole path, outside the current folder.
        fs::current_path(Native("cwd"));
        rtl::TStringList lines;
        for (const std::string& l : c.lines)
            lines.Add(Path("files/" + l));
        ASSERT_TRUE(
            zip_utils::ZipASeriesOfFilesTo(lines, Path("out.zip"), c.mode, c.deleteOriginals));
        EXPECT_EQ(Entries("out.zip"), (Names{"a.txt"}));
        zip::TZipArchive z;
        z.Open(Path("out.zip"));
        rtl::AnsiString entry;
        ASSERT_TRUE(z.ExtractToString(u"a.txt", entry));
        EXPECT_EQ(entry, c.entry);
        for (const auto& [leaf, text] : bytes) {
            const bool gone = c.deleted.count(leaf) != 0;
            EXPECT_EQ(Exists("files/" + leaf), !gone) << leaf;
            if (!gone)
                EXPECT_EQ(Read("files/" + leaf), qx_testing::Bytes(text.begin(), text.end()));
            else
                EXPECT_EQ(entry, text) << leaf << " deleted, and its bytes are not packed";
        }
    }
}

// With deleteOriginals, a file goes only when the line it was packed for names it as a name is
// read here and its entry holds it in the written archive. The packer reads a "\" in a line as
// "/", where here it is an ordinary character of a name: such a line deletes nothing, whatever
// it packed and whatever file its text names. A mask line deletes the files it packed, but not
// one whose entry a later line took. Each case starts afresh in the current folder.
TEST_F(ZipSeriesTest, ALineDeletesOnlyTheFilesItNamesAndPacked) {
    namespace fs = std::filesystem;
    using Files = std::map<std::string, std::string>; // path or entry name -> bytes
    using Names = std::set<std::string>;
    const Files both = {{"d1/a\\b.txt", "F"}, {"d1/a/b.txt", "H"}};
    const Files xyz = {{"d1/x.txt", "X"}, {"d1/y.txt", "Y"}, {"d1/z.bmp", "Z"}};
    const Files two = {{"d1/x.txt", "X1"}, {"d1/y.txt", "Y"}, {"d2/x.txt", "X2"}};
    const struct Case {
        Files files;
        std::string hardLink; // when set, made as a hard link of linkOf
        std::vector<std::string> lines;
        zip::TStorePathMode mode;
        Files entries;
        Names deleted;
        std::string linkOf = "d1/a/b.txt";
    } cases[] = {
        // Packed as d1/a/b.txt, which the line does not name; d1/a\b.txt was never packed.
        {both, "", {"d1/a\\b.txt"}, zip::spNoPath, {{"b.txt", "H"}}, {}},
        {both, "", {"d1/a\\b.txt"}, zip::spRelativePath, {{"d1/a/b.txt", "H"}}, {}},
        // Even when the line's text is another name of the packed file.
        {{{"d1/a/b.txt", "H"}},
         "d1/a\\b.txt",
         {"d1/a\\b.txt"},
         zip::spNoPath,
         {{"b.txt", "H"}},
         {}},
        // A mask read the same way: a file named as the line is no original.
        {{{"d1/x.txt", "X"}, {"d1\\*.txt", "M"}},
         "",
         {"d1\\*.txt"},
         zip::spNoPath,
         {{"x.txt", "X"}},
         {}},
        // A mask line's files are its originals.
        {xyz,
         "",
         {"d1/*.txt"},
         zip::spNoPath,
         {{"x.txt", "X"}, {"y.txt", "Y"}},
         {"d1/x.txt", "d1/y.txt"}},
        {xyz,
         "",
         {"d1/*.txt"},
         zip::spRelativePath,
         {{"d1/x.txt", "X"}, {"d1/y.txt", "Y"}},
         {"d1/x.txt", "d1/y.txt"}},
        {{{"x.txt", "X"}, {"y.bmp", "Y"}},
         "",
         {"*.txt"},
         zip::spNoPath,
         {{"x.txt", "X"}},
         {"x.txt"}},
        // A later line that takes a name of a mask's, and a mask that takes a line's.
        {two,
         "",
         {"d1/*.txt", "d2/x.txt"},
         zip::spNoPath,
         {{"x.txt", "X2"}, {"y.txt", "Y"}},
         {"d1/y.txt", "d2/x.txt"}},
        {two,
         "",
         {"d2/x.txt", "d1/*.txt"},
         zip::spNoPath,
         {{"x.txt", "X1"}, {"y.txt", "Y"}},
         {"d1/x.txt", "d1/y.txt"}},
        {two,
         "",
         {"d1/*.txt", "d2/*.txt"},
         zip::spNoPath,
         {{"x.txt", "X2"}, {"y.txt", "Y"}},
         {"d1/y.txt", "d2/x.txt"}},
        {two,
         "",
         {"d1/*.txt", "d2/*.txt"},
         zip::spRelativePath,
         {{"d1/x.txt", "X1"}, {"d1/y.txt", "Y"}, {"d2/x.txt", "X2"}},
         {"d1/x.txt", "d1/y.txt", "d2/x.txt"}},
        // Two names of one file: the unlink of the first moves the change time of the second,
        // whose bytes are still its entry's.
        {{{"d1/x.txt", "X"}},
         "d1/y.txt",
         {"d1/*.txt"},
         zip::spNoPath,
         {{"x.txt", "X"}, {"y.txt", "X"}},
         {"d1/x.txt", "d1/y.txt"},
         "d1/x.txt"},
        {{{"d1/x.txt", "X"}},
         "d1/y.txt",
         {"d1/x.txt", "d1/y.txt"},
         zip::spRelativePath,
         {{"d1/x.txt", "X"}, {"d1/y.txt", "X"}},
         {"d1/x.txt", "d1/y.txt"},
         "d1/x.txt"},
        // A plain line names its own file, not one its mask matches in another letter case.
        {{{"d1/X.TXT", "U"}, {"d1/x.txt", "L"}},
         "",
         {"d1/X.TXT"},
         zip::spNoPath,
         {{"X.TXT", "U"}, {"x.txt", "L"}},
         {"d1/X.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front() + " of " + std::to_string(c.lines.size()) + ", mode " +
                     std::to_string(c.mode));
        for (const auto& e : fs::directory_iterator(dir_))
            fs::remove_all(e.path());
        for (const auto& [leaf, text] : c.files)
            Write(leaf, text);
        if (!c.hardLink.empty())
            fs::create_hard_link(Native(c.linkOf), Native(c.hardLink));
        rtl::TStringList lines;
        for (const std::string& l : c.lines)
            lines.Add(rtl::Utf8ToString(l));
        ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(lines, u"out.zip", c.mode, true));
        zip::TZipArchive z;
        z.Open(Path("out.zip"));
        Files entries;
        for (int32_t i = 0; i < z.FileCount(); ++i) {
            rtl::AnsiString bytes;
            ASSERT_TRUE(z.ExtractToString(i, bytes));
            entries[rtl::StringToUtf8(z.Entry(i).FileName)] = bytes;
        }
        EXPECT_EQ(entries, c.entries);
        Files onDisk = c.files;
        if (!c.hardLink.empty())
            onDisk[c.hardLink] = onDisk[c.linkOf];
        for (const auto& [leaf, text] : onDisk) {
            const bool gone = c.deleted.count(leaf) != 0;
            EXPECT_EQ(Exists(leaf), !gone) << leaf;
            if (!gone) {
                EXPECT_EQ(Read(leaf), qx_testing::Bytes(text.begin(), text.end())) << leaf;
            }
        }
    }
}

// While it lives, ZipASeriesOfFilesTo runs closing once the files are added, before the archive
// is written, and written once the archive is written, before the deletions.
class TWrittenHook {
public:
    explicit TWrittenHook(std::function<void()> written, std::function<void()> closing = {}) {
        Written() = std::move(written);
        Closing() = std::move(closing);
        zip_utils::ZipSeriesWrittenHook = [] { Written()(); };
        if (Closing())
            zip_utils::ZipSeriesClosingHook = [] { Closing()(); };
    }
    ~TWrittenHook() {
        zip_utils::ZipSeriesWrittenHook = nullptr;
        zip_utils::ZipSeriesClosingHook = nullptr;
        Written() = nullptr;
        Closing() = nullptr;
    }
    TWrittenHook(const TWrittenHook&) = delete;
    TWrittenHook& operator=(const TWrittenHook&) = delete;

private:
    static std::function<void()>& Written() {
        static std::function<void()> action;
        return action;
    }
    static std::function<void()>& Closing() {
        static std::function<void()> action;
        return action;
    }
};

// With deleteOriginals, a file whose bytes are not its entry's when it is to be deleted is kept
// as it is now: one changed after the packer took it (written to, cut, rewritten with its
// modification time put back, replaced by another file renamed onto its name, which a mask line
// would name all the same, or written again through a mapping, which moves none of its times),
// and one whose folder was swapped for another around the archive's writing, so that its entry
// holds another file's bytes. A file whose change time alone moved goes, as do the others. The
// changes are made once the archive is written, before the deletions.
TEST_F(ZipSeriesTest, AFileChangedAfterThePackerTookItIsKept) {
    namespace fs = std::filesystem;
    using namespace archive_testing;
    const std::map<std::string, std::string> bytes = {
        {"d/a.txt", "alpha, first line\n"}, {"d/b.txt", "beta\n"}, {"d/c.txt", "gamma\n"}};
    using Changes = std::map<std::string, TChange>;
    enum TAround : uint8_t {
        around_none,
        around_mapped,  // d/b.txt mapped and written before the pack, written again after
        around_swapped, // d renamed away and another folder put there before the archive is
                        // written, and put back after
    };
    const struct Case {
        bool mask; // one mask line, else a line per file
        Changes changes;
        TAround around = around_none;
    } cases[] = {
        {true, {}},
        {true, {{"d/a.txt", change_appended}, {"d/b.txt", change_truncated}}},
        {false, {{"d/a.txt", change_appended}, {"d/b.txt", change_truncated}}},
        {true, {{"d/b.txt", change_rewritten}}},
        {true, {{"d/b.txt", change_replaced}}},
        {false, {{"d/b.txt", change_replaced}}},
        {true, {{"d/b.txt", change_removed}}},
        {true, {{"d/b.txt", change_linked}}},
        {true, {}, around_mapped},
        {false, {}, around_mapped},
        {true, {}, around_swapped},
        {false, {}, around_swapped},
    };
    // What the other folder's files hold.
    const auto other = [](const std::string& text) { return std::string(text.size(), '='); };
    for (const Case& c : cases) {
        std::string trace = c.mask ? "mask" : "plain lines";
        for (const auto& [leaf, change] : c.changes)
            trace += std::string(", ") + leaf + " " + ChangeName(change);
        trace += c.around == around_mapped    ? ", mapped"
                 : c.around == around_swapped ? ", swapped"
                                              : "";
        SCOPED_TRACE(trace);
        fs::remove_all(Native("d"));
        fs::remove_all(Native("d.away"));
        fs::remove_all(Native("d.other"));
        fs::remove(Native("out.zip"));
        rtl::TStringList lines;
        for (const auto& [leaf, text] : bytes) {
            Write(leaf, text);
            if (!c.mask)
                lines.Add(rtl::Utf8ToString(leaf));
        }
        if (c.mask)
            lines.Add(u"d/*.txt");
        std::unique_ptr<TMappedFile> mapping;
        if (c.around == around_mapped)
            mapping = std::make_unique<TMappedFile>(Native("d/b.txt"));
        // The bytes each entry should hold, and each file after the pack ("" when deleted).
        std::map<std::string, std::string> entries = bytes, after;
        for (const auto& [leaf, text] : bytes) {
            const auto changed = c.changes.find(leaf);
            if (c.around == around_swapped) {
                entries[leaf] = other(text);
                after[leaf] = text;
            } else if (c.around == around_mapped && leaf == "d/b.txt") {
                entries[leaf] = TMappedFile::Mapped(text);
                after[leaf] = TMappedFile::Written(text);
            } else if (changed != c.changes.end() && ChangedBytes(text, changed->second) != text) {
                after[leaf] = ChangedBytes(text, changed->second);
            }
        }
        const TWrittenHook hook(
            [&] {
                for (const auto& [leaf, change] : c.changes)
                    Change(Native(leaf), bytes.at(leaf), change);
                if (mapping)
                    mapping->Write();
                if (c.around == around_swapped) {
                    fs::rename(Native("d"), Native("d.other"));
                    fs::rename(Native("d.away"), Native("d"));
                }
            },
            [&] {
                if (c.around != around_swapped)
                    return;
                fs::rename(Native("d"), Native("d.away"));
                for (const auto& [leaf, text] : bytes)
                    Write(leaf, other(text));
            });
        ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(lines, u"out.zip", zip::spNoPath, true));
        mapping.reset();
        zip::TZipArchive z;
        z.Open(Path("out.zip"));
        ASSERT_EQ(z.FileCount(), 3);
        for (const auto& [leaf, text] : bytes) {
            rtl::AnsiString entry;
            ASSERT_TRUE(z.ExtractToString(rtl::Utf8ToString(leaf.substr(2)), entry));
            EXPECT_EQ(entry, entries[leaf]) << leaf;
            const std::string& now = after[leaf];
            EXPECT_EQ(Exists(leaf), !now.empty()) << leaf << (now.empty() ? " deleted" : " kept");
            if (!now.empty() && Exists(leaf)) {
                EXPECT_EQ(Read(leaf), qx_testing::Bytes(now.begin(), now.end())) << leaf;
            }
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(Native("d")), {}),
                  std::count_if(after.begin(), after.end(),
                                [](const auto& file) { return !file.second.empty(); }));
    }
}

// With deleteOriginals, an archive that cannot be read back once written deletes no file, and
// the pack still answers true.
TEST_F(ZipSeriesTest, AnArchiveThatCannotBeReadBackDeletesNothing) {
    Write("d/a.txt", "alpha\n");
    rtl::TStringList lines;
    lines.Add(u"d/*.txt");
    const TWrittenHook hook([&] { Write("out.zip", "no longer an archive"); });
    ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(lines, u"out.zip", zip::spNoPath, true));
    EXPECT_EQ(Read("d/a.txt"), (qx_testing::Bytes{'a', 'l', 'p', 'h', 'a', '\n'}));
}

} // namespace
