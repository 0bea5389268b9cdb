#include "textproc/zip_utils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"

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
    const auto dir =
        std::filesystem::temp_directory_path() / ("qx_zu_" + std::to_string(::getpid())) / "b.zip";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "d.txt") << "x";
    EXPECT_FALSE(IsWithinAZipFile(rtl::Utf8ToString((dir / "d.txt").string()), u""));
    std::filesystem::remove_all(dir.parent_path());
}

} // namespace

namespace {

TEST(ZipASeriesOfFilesTo, PacksThenDeletes) {
    namespace fs = std::filesystem;
    const auto dir = fs::temp_directory_path() / ("qx_zs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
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
    fs::remove_all(dir);
}

// A pack that fails (here at a file-size limit, standing in for a full disk, since libzip's
// writes pass no fault hook) leaves the old archive and the originals as they were.
TEST(ZipASeriesOfFilesTo, AFailedPackKeepsTheOldArchive) {
    namespace fs = std::filesystem;
    const auto dir = fs::temp_directory_path() / ("qx_zf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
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
    fs::remove_all(dir);
}

// The archive being replaced is never packed into its successor, nor deleted as an original,
// however a line spells it: by a relative name, through "./", or through a link to its folder.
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
    const std::string abs = dir_.string() + "/";
    const struct Case {
        std::vector<std::string> lines;
        std::string target;
        bool deleteOriginals;
    } cases[] = {
        {{"dir/*"}, "dir/out.zip", false},
        {{"dir/*"}, "./dir/out.zip", false},
        {{abs + "dir/*.*"}, "./dir/out.zip", false},
        {{"./dir/*"}, abs + "dir/out.zip", false},
        {{"alias/*"}, "dir/out.zip", false},
        {{"dir/a.txt", "dir/b.txt", "./dir/out.zip"}, "dir/out.zip", true},
        {{"dir/a.txt", "dir/b.txt", "alias/out.zip"}, "dir/out.zip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back() + " to " + c.target);
        std::filesystem::remove_all(Native("dir"));
        std::filesystem::remove(Native("alias"));
        Write("dir/a.txt", "a");
        Write("dir/b.txt", "bb");
        Write("dir/out.zip", "the old archive");
        std::filesystem::create_directory_symlink("dir", Native("alias"));
        rtl::TStringList lines;
        for (const std::string& l : c.lines)
            lines.Add(rtl::Utf8ToString(l));
        ASSERT_TRUE(zip_utils::ZipASeriesOfFilesTo(lines, rtl::Utf8ToString(c.target),
                                                   zip::spNoPath, c.deleteOriginals));
        ASSERT_TRUE(Exists("dir/out.zip"));
        EXPECT_EQ(Entries("dir/out.zip"), (std::set<std::string>{"a.txt", "b.txt"}));
        EXPECT_EQ(Exists("dir/a.txt"), !c.deleteOriginals);
    }
}

} // namespace
