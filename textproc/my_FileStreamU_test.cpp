/*
 * Tests the stream forms and zip-entry helpers from my_FileStreamU.h by writing into memory
 * streams, comparing the exact bytes, and then reading them back in the same order. Hand-made byte
 * sequences with counts that are negative, too large or cut short check that each reader raises. A
 * fixture packs a small archive from files in a per-test temporary folder. It also points
 * GeneralRuntime1Const::my_temp_path at that folder and restores it afterwards, so the
 * private-folder and tempzip.txt tests stay inside it. A fault harness checks that a failed write,
 * close or rename leaves an earlier tempzip.txt as it was.
 */
#include "textproc/my_FileStreamU.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "zip/archive.h"

namespace {

using namespace my_FileStreamU;
using Bytes = std::vector<uint8_t>;

// Copies the stream's whole buffer whatever its position; a null Memory() is taken as no bytes at
// all.
Bytes Content(rtl::TMemoryStream& m) {
    const uint8_t* p = m.Memory();
    return p == nullptr ? Bytes{} : Bytes(p, p + m.Size());
}

// Wraps exact, hand-made bytes as a stream for the reading functions to consume.
rtl::TBytesStream Stream(Bytes b) {
    return rtl::TBytesStream(std::move(b));
}

// An empty string is just the length byte 0; reading both back in order checks that each read
// takes exactly its own length.
TEST(ShortString, Layout) {
    rtl::TMemoryStream m;
    WriteShortString(m, "");
    WriteShortString(m, "ab");
    EXPECT_EQ(Content(m), (Bytes{0x00, 0x02, 'a', 'b'}));
    m.SetPosition(0);
    EXPECT_EQ(ReadShortString(m), "");
    EXPECT_EQ(ReadShortString(m), "ab");
}

// 255 is the largest length byte (0xFF), so 1 + 255 = 256 bytes; 300 characters are cut to 255 and
// also give 256 bytes.
TEST(ShortString, LongestAndLonger) {
    const rtl::AnsiString s255(255, 'x');
    rtl::TMemoryStream m;
    WriteShortString(m, s255);
    ASSERT_EQ(m.Size(), 256);
    EXPECT_EQ(m.Memory()[0], 0xFF);
    m.SetPosition(0);
    EXPECT_EQ(ReadShortString(m), s255);
    rtl::TMemoryStream cut;
    WriteShortString(cut, rtl::AnsiString(300, 'y'));
    EXPECT_EQ(cut.Size(), 256);
}

// The empty stream fails at the length byte itself; {3, 'a', 'b'} promises three bytes but holds
// only two.
TEST(ShortString, ShortReadRaises) {
    for (const Bytes& b : {Bytes{}, Bytes{0x03, 'a', 'b'}}) {
        auto s = Stream(b);
        EXPECT_THROW(ReadShortString(s), rtl::EReadError);
    }
}

// Count 2 as Int32 LE, then 'A' as 41 00 and U+0410 as 10 04; nil writes count 0 with no units,
// and reading it gives a non-null empty text.
TEST(CountedWide, Layout) {
    rtl::TMemoryStream m;
    StreamWritePchar(m, u"A\u0410");
    StreamWritePchar(m, nullptr);
    EXPECT_EQ(Content(m), (Bytes{0x02, 0, 0, 0, 0x41, 0x00, 0x10, 0x04, 0, 0, 0, 0}));
    m.SetPosition(0);
    auto a = StreamReadPchar(m);
    EXPECT_EQ(rtl::String(a.get()), u"A\u0410");
    auto b = StreamReadPchar(m);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b[0], 0);
}

// The count 3 is a two-byte UInt16 LE, and byte E9 is written and read back unchanged.
TEST(CountedAnsi, Layout) {
    rtl::TMemoryStream m;
    StreamWritePAnsichar(m, "hi\xE9");
    EXPECT_EQ(Content(m), (Bytes{0x03, 0x00, 'h', 'i', 0xE9}));
    m.SetPosition(0);
    EXPECT_STREQ(StreamReadPAnsichar(m).get(), "hi\xE9");
}

// Counts that are negative or beyond what the stream holds are refused before allocating.
TEST(CountedTexts, BadCountsRaise) {
    // Raw input for one reader, and which reader gets it: the wide one when wide is true.
    struct Case {
        Bytes bytes;
        bool wide;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, true},         // -1
        {{0x00, 0x00, 0x00, 0x40, 'a', 0}, true}, // 1 Gi units
        {{0x02, 0x00, 0x00, 0x00, 'a', 0}, true}, // 2 units, 1 present
        {{0xFF, 0xFF, 'a'}, false},               // 65,535 bytes, 1 present
        {{0x01}, false},                          // the count itself cut short
    };
    // The 1 Gi case asks for 0x40000000 units, which is 2 GiB, against two bytes present, so the
    // count must be refused before any allocation.
    for (const Case& c : cases) {
        auto s = Stream(c.bytes);
        if (c.wide) {
            EXPECT_THROW(StreamReadPchar(s), rtl::EReadError);
        } else {
            EXPECT_THROW(StreamReadPAnsichar(s), rtl::EReadError);
        }
    }
}

// Wide "ok" gives count 2 then o 0 k 0, narrow "ok" gives 2 then o k, and nil gives count 0. A
// known length of 2 on "abc" writes only "ab", and -3 writes count 0. The five reads return these
// in order, so the last count read, 0, is what temp_pointer_chars_allocated holds.
TEST(PointerText, LayoutBothWidths) {
    rtl::TMemoryStream m;
    EXPECT_TRUE(WriteUnknownLengthPointer(m, u"ok", true));
    EXPECT_TRUE(WriteUnknownLengthPointer(m, "ok", false));
    EXPECT_TRUE(WriteUnknownLengthPointer(m, nullptr, false));
    EXPECT_TRUE(WriteKnownLengthPointer(m, "abc", false, 2));
    EXPECT_TRUE(WriteKnownLengthPointer(m, "abc", false, -3));
    EXPECT_EQ(Content(m), (Bytes{2, 0, 0, 0, 'o', 0, 'k', 0, 2,   0,   0, 0, 'o', 'k',
                                 0, 0, 0, 0, 2,   0, 0,   0, 'a', 'b', 0, 0, 0,   0}));
    m.SetPosition(0);
    auto w = ReadUnknownLengthPointer(m, true);
    EXPECT_EQ(rtl::String(static_cast<const char16_t*>(w.get())), u"ok");
    EXPECT_STREQ(static_cast<const char*>(ReadUnknownLengthPointer(m, false).get()), "ok");
    EXPECT_STREQ(static_cast<const char*>(ReadUnknownLengthPointer(m, false).get()), "");
    EXPECT_STREQ(static_cast<const char*>(ReadUnknownLengthPointer(m, false).get()), "ab");
    EXPECT_STREQ(static_cast<const char*>(ReadUnknownLengthPointer(m, false).get()), "");
    EXPECT_EQ(temp_pointer_chars_allocated, 0);
    // FD FF FF FF is -3; it is refused, yet the count is still recorded.
    auto negative = Stream({0xFD, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(ReadUnknownLengthPointer(negative, true), rtl::Exception);
    EXPECT_EQ(temp_pointer_chars_allocated, -3);
}

// 0xC351 is 50,001, one above the default maximum; the stream is sized to hold all of those bytes,
// so only the maximum can cause the refusal.
TEST(PointerText, CountAboveTheMaximumRaisesTheReadError) {
    rtl::TMemoryStream m;
    const Bytes count{0x51, 0xC3, 0x00, 0x00}; // 50,001
    m.WriteBuffer(count.data(), 4);
    m.SetSize(4 + 50001);
    m.SetPosition(0);
    try {
        ReadUnknownLengthPointer(m, false);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"file read error (50001) : ReadUnknownLengthPointer");
    }
    EXPECT_EQ(temp_pointer_chars_allocated, 50001);
    // Within the maximum but beyond the stream's end.
    auto s = Stream({0x10, 0, 0, 0, 'a'});
    EXPECT_THROW(ReadUnknownLengthPointerMaxSize(s, false, 100), rtl::Exception);
}

// The inner block ends the stream's life, so its bytes are in the file before the file is read
// back.
TEST(TMyFileStream, WritesShortStrings) {
    const qx_testing::TempFolder folder("qx_fs_");
    const std::filesystem::path p = folder.Dir() / "short.bin";
    {
        TMyFileStream f(rtl::Utf8ToString(p.string()), rtl::fmCreate);
        EXPECT_TRUE(f.WriteAShortString("xy"));
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), std::string("\x02xy"));
}

// Each test gets a folder named after it; a.txt becomes entry 1 and sub/b.txt entry 2 because of
// the mask order.
class ZipEntriesTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "qx_fsz_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_");
        std::filesystem::create_directories(dir_ / "src" / "sub");
        std::ofstream(dir_ / "src" / "a.txt", std::ios::binary) << "caf\xE9";
        std::ofstream(dir_ / "src" / "sub" / "b.txt", std::ios::binary) << "beta";
        zip_ = Packed("corpus.zip", {u"/*.txt", u"/sub/*.txt"});
        // The saved path is restored in TearDown; the trailing "/" is needed because the private
        // folder name is appended to it directly, as the expected name in
        // TempFileInThePrivateFolder shows.
        savedTemp_ = GeneralRuntime1Const::my_temp_path;
        GeneralRuntime1Const::my_temp_path = rtl::Utf8ToString(dir_.string()) + u"/";
    }
    void TearDown() override {
        // Restored before the folder is removed, so later tests see the original path.
        GeneralRuntime1Const::my_temp_path = savedTemp_;
        std::filesystem::remove_all(dir_);
    }

    // A new archive of that name holding the files of src/ that the masks name, in order.
    rtl::String Packed(const std::string& name, std::initializer_list<std::u16string> masks) {
        const rtl::String zip = rtl::Utf8ToString((dir_ / name).string());
        zip::TZipArchive w;
        w.Create(zip);
        w.BaseDir = rtl::Utf8ToString((dir_ / "src").string());
        // Each mask is appended to BaseDir and added with spRelativePath; entries come in mask
        // order.
        for (const std::u16string& mask : masks) {
            w.AddFiles(w.BaseDir + mask, zip::spRelativePath);
        }
        w.Close();
        return zip;
    }

    // Reads the whole file as raw bytes, with no text-mode translation.
    static std::string Contents(const rtl::String& file) {
        std::ifstream in(rtl::StringToUtf8(file), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path dir_;
    rtl::String zip_;
    rtl::String savedTemp_;
};

// Byte E9 is expected to come back as U+00E9. The path form finds "SUB/b.txt" without regard to
// case, and entry 3 of a two-entry archive raises.
TEST_F(ZipEntriesTest, ContentsByNumberAndByPath) {
    EXPECT_EQ(ContentsOfFileWithinZipFile(zip_, 1), u"caf\u00E9");
    EXPECT_EQ(ContentsOfFileWithinZipFile(zip_, 2), u"beta");
    EXPECT_EQ(ContentsOfFileWithinZipFile(zip_ + u"/SUB/b.txt"), u"beta");
    EXPECT_THROW(ContentsOfFileWithinZipFile(zip_, 3), zip::EZipError);
}

// A.txt is entry 1 and a.txt entry 2, so reading by number must not go through a name look-up that
// would land on the first.
TEST_F(ZipEntriesTest, AnEntryNumberReadsThatEntryWhenAnEarlierSharesItsName) {
    // Names are found without regard to case: "A.txt" and "a.txt" are one name to a look-up.
    std::ofstream(dir_ / "src" / "A.txt", std::ios::binary) << "upper";
    const rtl::String twice = Packed("twice.zip", {u"/A.txt", u"/a.txt"});
    EXPECT_EQ(ContentsOfFileWithinZipFile(twice, 1), u"upper");
    EXPECT_EQ(ContentsOfFileWithinZipFile(twice, 2), u"caf\u00E9");
    // The mark FF FE, then each unit little-endian: c 00 a 00 f 00 E9 00, ten bytes in all.
    EXPECT_EQ(Contents(OpenedAZipFileToTempDir(twice, 2)), std::string("\xFF\xFE"
                                                                       "c\0a\0f\0\xE9\0",
                                                                       10));
}

// The name is my_temp_path + "qx8-" + uid + "/tempzip.txt", and the folder is made with mode 0700.
TEST_F(ZipEntriesTest, TempFileInThePrivateFolder) {
    const rtl::String name = OpenedAZipFileToTempDir(zip_, 1);
    const std::string uid = std::to_string(getuid());
    EXPECT_EQ(name, GeneralRuntime1Const::my_temp_path + u"qx8-" + rtl::Utf8ToString(uid) +
                        u"/tempzip.txt");
    EXPECT_EQ(Contents(name), std::string("\xFF\xFE"
                                          "c\0a\0f\0\xE9\0",
                                          10));
    struct stat st {};
    ASSERT_EQ(stat((dir_ / ("qx8-" + uid)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing written: no name.
    EXPECT_EQ(OpenedAZipFileToTempDir(zip_, 0), u"");
    EXPECT_EQ(OpenedAZipFileToTempDir(zip_, 3), u"");
}

// A link with the private folder's name, pointing at src, must be refused, and nothing may be
// written through it.
TEST_F(ZipEntriesTest, APlantedLinkIsRefused) {
    const std::string uid = std::to_string(getuid());
    std::filesystem::create_directory_symlink(dir_ / "src", dir_ / ("qx8-" + uid));
    EXPECT_THROW(OpenedAZipFileToTempDir(zip_, 1), rtl::EFCreateError);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "src" / "tempzip.txt"));
}

// As root: a folder of the private name that another user owns is refused, even when it is
// already private; nothing is put in it and a link planted there is not followed.
TEST_F(ZipEntriesTest, AnotherUsersFolderIsRefused) {
    // lchown to another user needs root, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    namespace fs = std::filesystem;
    const fs::path theirs = dir_ / ("qx8-" + std::to_string(getuid()));
    fs::create_directory(theirs);
    fs::permissions(theirs, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(dir_ / "victim", std::ios::binary) << "theirs";
    fs::create_symlink(dir_ / "victim", theirs / "tempzip.txt");
    // Any uid other than the caller's will do; 4242 only moves it away from getuid().
    const uid_t other = getuid() + 4242;
    ASSERT_EQ(::lchown(theirs.c_str(), other, other), 0) << std::strerror(errno);
    // Refused even though the mode is already 0700. The victim, the link, the single folder entry,
    // the owner and the mode must all be as they were.
    EXPECT_THROW(OpenedAZipFileToTempDir(zip_, 1), rtl::EFCreateError);
    EXPECT_EQ(Contents(rtl::Utf8ToString((dir_ / "victim").string())), "theirs");
    EXPECT_TRUE(fs::is_symlink(theirs / "tempzip.txt"));
    EXPECT_EQ(safe_write_testing::FolderNames(theirs), (std::set<std::string>{"tempzip.txt"}));
    struct stat st {};
    ASSERT_EQ(::lstat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The extracted file is complete and closed before its name is handed on: a write, close or
// rename that fails raises and leaves the file an earlier call wrote as it was.
TEST_F(ZipEntriesTest, EveryFailedWriteCloseOrRenameKeepsTheOldTempFile) {
    // The private folder must exist before the harness writes "old" at the target path.
    PrivateTempFolder();
    safe_write_testing::TSaveUnderFaults t(
        dir_ / ("qx8-" + std::to_string(getuid())) / "tempzip.txt", "old",
        [&] { return !OpenedAZipFileToTempDir(zip_, 1).empty(); });
    t.keeps_mode = false; // a new file each time
    t.syncs = false;      // placed without a flush to disk
    const std::string text("\xFF\xFE"
                           "c\0a\0f\0\xE9\0",
                           10);
    // Compared with the same ten-byte UTF-16LE text that a run without faults leaves.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t), text);
}

} // namespace
