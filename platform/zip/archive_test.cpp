#include "zip/archive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
// libzip names its archive type "struct zip", which would clash with namespace zip.
#define zip libzip_archive
#include <zip.h>
#undef zip

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/dates.h"
#include "rtl/streams.h"
#include "zip/archive_testing.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// An archive built with libzip itself: a comment, entries in folders, an entry whose stored
// bytes are then damaged, and an entry named to climb out of its folder.
class ZipArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "qx_zip_test_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        archive_ = dir_ / "corpus.zip";
        int err = 0;
        zip_t* z = zip_open(archive_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        Add(z, "readme.txt", "top level", ZIP_CM_DEFLATE);
        Add(z, "sub/a.txt", "alpha", ZIP_CM_DEFLATE);
        Add(z, "sub\\deeper\\b.txt", "beta", ZIP_CM_STORE);
        Add(z, "bad.txt", "DAMAGE-ME-PLEASE", ZIP_CM_STORE);
        Add(z, "../evil.txt", "escaped", ZIP_CM_STORE);
        Add(z, "/abs.txt", "absolute", ZIP_CM_STORE);
        const std::string comment = "Qvex Batch file .cnc";
        zip_set_archive_comment(z, comment.data(), static_cast<zip_uint16_t>(comment.size()));
        ASSERT_EQ(zip_close(z), 0);
        // Damage the stored bytes of bad.txt: its CRC no longer holds.
        std::string bytes = ReadAll(archive_);
        const size_t at = bytes.find("DAMAGE-ME");
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'X';
        WriteAll(archive_, bytes);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Add(zip_t* z, const char* name, const std::string& text, int32_t method) {
        // libzip reads the bytes at close and frees them then.
        void* copy = std::malloc(text.size());
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* s = zip_source_buffer(z, copy, text.size(), 1);
        ASSERT_NE(s, nullptr);
        const zip_int64_t i = zip_file_add(z, name, s, 0);
        ASSERT_GE(i, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), method, 0);
        // 2021-03-04 05:06:08 local time.
        std::tm tm{};
        tm.tm_year = 121;
        tm.tm_mon = 2;
        tm.tm_mday = 4;
        tm.tm_hour = 5;
        tm.tm_min = 6;
        tm.tm_sec = 8;
        tm.tm_isdst = -1;
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(i), std::mktime(&tm), 0);
    }

    rtl::String Archive() const { return rtl::Utf8ToString(archive_.string()); }

    fs::path dir_;
    fs::path archive_;
};

TEST_F(ZipArchiveTest, ListsEntriesWithDetailsAndComment) {
    zip::TZipArchive z;
    z.Open(Archive());
    ASSERT_EQ(z.FileCount(), 6);
    EXPECT_EQ(z.Comment(), "Qvex Batch file .cnc");
    const zip::TZipEntry a = z.Entry(1);
    EXPECT_EQ(a.FileName, u"sub/a.txt");
    EXPECT_EQ(a.UncompressedSize, 5);
    EXPECT_DOUBLE_EQ(a.DateTime, rtl::EncodeDate(2021, 3, 4) + rtl::EncodeTime(5, 6, 8, 0));
    EXPECT_EQ(a.Attr & zip::faDirectory, 0u);
    // A "\" stored between folders reads as "/"; lookups take either and ignore case.
    EXPECT_EQ(z.Entry(2).FileName, u"sub/deeper/b.txt");
    EXPECT_EQ(z.IndexOf(u"SUB\\Deeper\\B.TXT"), 2);
    EXPECT_EQ(z.IndexOf(u"missing.txt"), -1);
    EXPECT_THROW(z.Entry(6), zip::EZipError);
    EXPECT_THROW(z.Entry(-1), zip::EZipError);
}

TEST_F(ZipArchiveTest, ExtractsToStringAndStream) {
    zip::TZipArchive z;
    z.Open(Archive());
    rtl::AnsiString s;
    EXPECT_TRUE(z.ExtractToString(u"sub/a.txt", s));
    EXPECT_EQ(s, "alpha");
    rtl::TMemoryStream m;
    EXPECT_TRUE(z.ExtractToStream(u"sub/deeper/b.txt", m));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), 4), "beta");
    EXPECT_THROW(z.ExtractToString(u"nope.txt", s), zip::EZipError);
}

TEST_F(ZipArchiveTest, DamagedAndOversizedEntriesAreSkipped) {
    zip::TZipArchive z;
    z.Open(Archive());
    std::vector<std::pair<rtl::String, zip::TZipSkipReason>> skipped;
    z.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
        skipped.emplace_back(name, r);
    };
    rtl::AnsiString s = "stale";
    EXPECT_FALSE(z.ExtractToString(u"bad.txt", s));
    EXPECT_EQ(s, "");
    zip::SetMaxEntrySize(4);
    EXPECT_FALSE(z.ExtractToString(u"sub/a.txt", s));
    EXPECT_TRUE(z.ExtractToString(u"sub/deeper/b.txt", s)); // exactly at the limit
    zip::SetMaxEntrySize(zip::kDefaultMaxEntrySize);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0], std::make_pair(rtl::String(u"bad.txt"), zip::srDamaged));
    EXPECT_EQ(skipped[1], std::make_pair(rtl::String(u"sub/a.txt"), zip::srTooLarge));
}

TEST_F(ZipArchiveTest, ExtractFilesStaysInsideTheFolder) {
    const fs::path target = dir_ / "out";
    zip::TZipArchive z;
    z.Open(Archive());
    std::vector<rtl::String> unsafe;
    z.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
        if (r == zip::srUnsafeName) {
            unsafe.push_back(name);
        }
    };
    EXPECT_EQ(z.ExtractFiles(u"*.*", rtl::Utf8ToString(target.string())), 3);
    EXPECT_EQ(ReadAll(target / "readme.txt"), "top level");
    EXPECT_EQ(ReadAll(target / "sub" / "deeper" / "b.txt"), "beta");
    EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
    EXPECT_FALSE(fs::exists(target / "bad.txt"));
    EXPECT_EQ(unsafe, (std::vector<rtl::String>{u"../evil.txt", u"/abs.txt"}));
}

// An entry of many blocks arrives whole; one that fails replaces nothing and leaves no
// temporary file behind.
TEST_F(ZipArchiveTest, ExtractFilesWritesWholeEntriesOnly) {
    std::string big(300 * 1024 + 7, '\0');
    for (size_t k = 0; k < big.size(); ++k)
        big[k] = static_cast<char>((k * 2654435761u) >> 13);
    const fs::path archive = dir_ / "big.zip";
    int err = 0;
    zip_t* zw = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zw, nullptr);
    Add(zw, "big.bin", big, ZIP_CM_DEFLATE);
    Add(zw, "small.txt", "small", ZIP_CM_STORE);
    ASSERT_EQ(zip_close(zw), 0);

    const fs::path target = dir_ / "out";
    fs::create_directories(target);
    WriteAll(target / "bad.txt", "older");
    WriteAll(target / "small.txt", "older");
    zip::TZipArchive z;
    z.Open(rtl::Utf8ToString(archive.string()));
    zip::SetMaxEntrySize(big.size());
    EXPECT_EQ(z.ExtractFiles(u"*.*", rtl::Utf8ToString(target.string())), 2);
    EXPECT_EQ(ReadAll(target / "big.bin"), big);
    EXPECT_EQ(ReadAll(target / "small.txt"), "small");
    // Too large now, and damaged in the fixture's archive: the files found stay.
    zip::SetMaxEntrySize(big.size() - 1);
    WriteAll(target / "big.bin", "older");
    EXPECT_EQ(z.ExtractFiles(u"big.bin", rtl::Utf8ToString(target.string())), 0);
    zip::SetMaxEntrySize(zip::kDefaultMaxEntrySize);
    EXPECT_EQ(ReadAll(target / "big.bin"), "older");
    zip::TZipArchive damaged;
    damaged.Open(Archive());
    EXPECT_EQ(damaged.ExtractFiles(u"bad.txt", rtl::Utf8ToString(target.string())), 0);
    EXPECT_EQ(ReadAll(target / "bad.txt"), "older");
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(target))
        names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bad.txt", "big.bin", "small.txt"}));
}

TEST_F(ZipArchiveTest, AnExtractionFailedAtAnyWriteCloseOrRenameKeepsTheOldFile) {
    const fs::path archive = dir_ / "one.zip";
    int err = 0;
    zip_t* zw = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zw, nullptr);
    Add(zw, "small.txt", "small", ZIP_CM_STORE);
    ASSERT_EQ(zip_close(zw), 0);
    const fs::path target = dir_ / "out";
    fs::create_directories(target);
    zip::TZipArchive z;
    z.Open(rtl::Utf8ToString(archive.string()));
    // An extracted file keeps the permission bits of the file it replaces.
    safe_write_testing::TSaveUnderFaults t(target / "small.txt", "older", [&] {
        return z.ExtractFiles(u"small.txt", rtl::Utf8ToString(target.string())) == 1;
    });
    t.syncs = false; // an extracted file is placed without a flush to disk
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t), "small");
}

// Extracts sub/a.txt of the fixture over a file of mode owned by owner:group (none when mode is
// 0: a new file), and checks the file placed has the bits and owner it should keep.
void ExpectExtractionKeepsTheMode(const fs::path& dir, const rtl::String& archive, mode_t mode,
                                  uid_t owner, gid_t group) {
    char what[48];
    std::snprintf(what, sizeof what, "over %04o of %u:%u", mode, owner, group);
    SCOPED_TRACE(mode == 0 ? "a new file" : what);
    const fs::path target = dir / "out";
    fs::create_directories(target / "sub");
    fs::remove(target / "sub" / "a.txt");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (mode != 0) {
        WriteAll(target / "sub" / "a.txt", "older");
        ASSERT_EQ(::chmod((target / "sub" / "a.txt").c_str(), mode), 0);
        ASSERT_EQ(::chown((target / "sub" / "a.txt").c_str(), owner, group), 0);
    }
    zip::TZipArchive z;
    z.Open(archive);
    EXPECT_EQ(z.ExtractFiles(u"a.txt", rtl::Utf8ToString(target.string())), 1);
    EXPECT_EQ(ReadAll(target / "sub" / "a.txt"), "alpha");
    struct stat st {};
    ASSERT_EQ(::lstat((target / "sub" / "a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode != 0 ? mode : (0666 & ~mask));
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
}

// An extracted file that replaces another keeps its permission bits; a new one has a new file's.
TEST_F(ZipArchiveTest, AnExtractedFileKeepsTheBitsOfTheFileItReplaces) {
    for (const mode_t mode : {0600, 0640, 0})
        ExpectExtractionKeepsTheMode(dir_, Archive(), mode, ::geteuid(), ::getegid());
}

// As root, an extracted file that replaces another user's file is still theirs, with its bits.
TEST_F(ZipArchiveTest, AsRootAnExtractedFileKeepsTheOwnerOfTheFileItReplaces) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    for (const mode_t mode : {0600, 0644})
        ExpectExtractionKeepsTheMode(dir_, Archive(), mode, kNobody, kNogroup);
}

// The file of an entry replaces what stands at its name, a link too, and never writes
// through a link planted where its temporary file once was.
TEST_F(ZipArchiveTest, ExtractFilesNeverWritesThroughALink) {
    const fs::path target = dir_ / "out";
    fs::create_directories(target / "sub");
    WriteAll(dir_ / "victim", "theirs");
    const std::string pid = std::to_string(::getpid());
    fs::create_symlink(dir_ / "victim", target / ("readme.txt.~" + pid + ".tmp"));
    fs::create_symlink(dir_ / "victim", target / "sub" / "a.txt");
    zip::TZipArchive z;
    z.Open(Archive());
    EXPECT_EQ(z.ExtractFiles(u"*.txt", rtl::Utf8ToString(target.string())), 3);
    EXPECT_EQ(ReadAll(dir_ / "victim"), "theirs");
    EXPECT_EQ(ReadAll(target / "readme.txt"), "top level");
    EXPECT_FALSE(fs::is_symlink(target / "sub" / "a.txt"));
    EXPECT_EQ(ReadAll(target / "sub" / "a.txt"), "alpha");
}

// A deflated entry whose header states another size than the bytes it inflates to, its CRC
// holding, is damaged: each way of extracting it skips it.
TEST_F(ZipArchiveTest, AnEntryOfAnotherSizeThanStatedIsSkipped) {
    const std::string text = "a text that deflates, a text that deflates, a text";
    for (const int32_t delta : {1, -1}) {
        SCOPED_TRACE(delta);
        const fs::path archive = dir_ / "liar.zip";
        int err = 0;
        zip_t* zw = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(zw, nullptr);
        Add(zw, "liar.txt", text, ZIP_CM_DEFLATE);
        Add(zw, "fine.txt", "fine", ZIP_CM_STORE);
        ASSERT_EQ(zip_close(zw), 0);
        // The stated size of the first entry, in its local header and its central record.
        std::string bytes = ReadAll(archive);
        const size_t central = bytes.find("PK\x01\x02");
        ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
        ASSERT_NE(central, std::string::npos);
        for (const size_t at : {size_t{22}, central + 24}) {
            ASSERT_EQ(static_cast<uint8_t>(bytes[at]), text.size());
            bytes[at] = static_cast<char>(text.size() + delta);
        }
        WriteAll(archive, bytes);

        zip::TZipArchive z;
        z.Open(rtl::Utf8ToString(archive.string()));
        ASSERT_EQ(z.Entry(0).UncompressedSize, static_cast<int64_t>(text.size()) + delta);
        std::vector<std::pair<rtl::String, zip::TZipSkipReason>> skipped;
        z.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
            skipped.emplace_back(name, r);
        };
        rtl::AnsiString s = "stale";
        EXPECT_FALSE(z.ExtractToString(u"liar.txt", s));
        EXPECT_EQ(s, "");
        rtl::TMemoryStream m;
        EXPECT_FALSE(z.ExtractToStream(u"liar.txt", m));
        const fs::path target = dir_ / "out";
        fs::remove_all(target);
        fs::create_directories(target);
        EXPECT_EQ(z.ExtractFiles(u"*.txt", rtl::Utf8ToString(target.string())), 1);
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(target))
            names.push_back(f.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"fine.txt"});
        const auto damaged = std::make_pair(rtl::String(u"liar.txt"), zip::srDamaged);
        EXPECT_EQ(skipped, (std::vector<std::pair<rtl::String, zip::TZipSkipReason>>(3, damaged)));
    }
}

// An entry that needs a password is skipped as encrypted, not as damaged; the next one reads.
TEST_F(ZipArchiveTest, AnEncryptedEntryIsSkippedAsEncrypted) {
    const fs::path archive = dir_ / "locked.zip";
    int err = 0;
    zip_t* zw = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zw, nullptr);
    Add(zw, "locked.txt", "a secret text", ZIP_CM_DEFLATE);
    Add(zw, "open.txt", "open", ZIP_CM_STORE);
    ASSERT_EQ(zip_file_set_encryption(zw, 0, ZIP_EM_TRAD_PKWARE, "password"), 0);
    ASSERT_EQ(zip_close(zw), 0);

    zip::TZipArchive z;
    z.Open(rtl::Utf8ToString(archive.string()));
    std::vector<std::pair<rtl::String, zip::TZipSkipReason>> skipped;
    z.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
        skipped.emplace_back(name, r);
    };
    rtl::AnsiString s;
    EXPECT_FALSE(z.ExtractToString(0, s));
    EXPECT_TRUE(z.ExtractToString(1, s));
    EXPECT_EQ(s, "open");
    EXPECT_EQ(skipped, (std::vector<std::pair<rtl::String, zip::TZipSkipReason>>{
                           {u"locked.txt", zip::srEncrypted}}));
}

TEST_F(ZipArchiveTest, OpeningSomethingElseRaises) {
    zip::TZipArchive z;
    EXPECT_THROW(z.Open(rtl::Utf8ToString((dir_ / "none.zip").string())), zip::EZipError);
    WriteAll(dir_ / "text.zip", "not a zip at all");
    EXPECT_THROW(z.Open(rtl::Utf8ToString((dir_ / "text.zip").string())), zip::EZipError);
    EXPECT_FALSE(z.Active());
    EXPECT_EQ(z.FileCount(), 0);
}

// An archive opened from a descriptor reads the file the descriptor holds, whatever its name
// names afterwards, and closes the descriptor with itself, or at once when it is no zip.
TEST_F(ZipArchiveTest, AnArchiveOpenedFromADescriptorReadsThatFileAndClosesIt) {
    const auto closed = [](int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; };
    zip::TZipArchive z;
    const int fd = ::open(archive_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    z.OpenDescriptor(fd, u"named.zip");
    fs::remove(archive_);
    WriteAll(archive_, "not a zip at all");
    EXPECT_TRUE(z.Active());
    EXPECT_EQ(z.FileName(), u"named.zip");
    EXPECT_EQ(z.FileCount(), 6);
    rtl::AnsiString s;
    EXPECT_TRUE(z.ExtractToString(1, s));
    EXPECT_EQ(s, "alpha");
    z.Close();
    EXPECT_TRUE(closed(fd));

    const int text = ::open(archive_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(text, 0);
    EXPECT_THROW(z.OpenDescriptor(text, u"text.zip"), zip::EZipError);
    EXPECT_TRUE(closed(text));
    EXPECT_THROW(z.OpenDescriptor(-1, u"none.zip"), zip::EZipError);
    EXPECT_FALSE(z.Active());
}

TEST_F(ZipArchiveTest, AddsFilesByMaskWithAndWithoutPaths) {
    fs::create_directories(dir_ / "img" / "inner");
    WriteAll(dir_ / "img" / "one.bmp", "1");
    WriteAll(dir_ / "img" / "Two.BMP", "22");
    WriteAll(dir_ / "img" / "skip.txt", "x");
    const rtl::String img = rtl::Utf8ToString((dir_ / "img").string());
    const rtl::String packed = rtl::Utf8ToString((dir_ / "packed.zip").string());
    struct Case {
        zip::TStorePathMode mode;
        std::vector<rtl::String> names;
    };
    for (const Case& c : {Case{zip::spNoPath, {u"Two.BMP", u"one.bmp"}},
                          Case{zip::spRelativePath, {u"img/Two.BMP", u"img/one.bmp"}}}) {
        zip::TZipArchive w;
        w.Create(packed);
        w.BaseDir = rtl::Utf8ToString(dir_.string());
        EXPECT_EQ(w.AddFiles(img + u"/*.bmp", c.mode), 2);
        w.SetComment("made here");
        w.Close();
        zip::TZipArchive r;
        r.Open(packed);
        ASSERT_EQ(r.FileCount(), 2);
        EXPECT_EQ(r.Comment(), "made here");
        std::vector<rtl::String> names{r.Entry(0).FileName, r.Entry(1).FileName};
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(ZipArchiveTest, AnEmptyNewArchiveIsStillWritten) {
    const rtl::String packed = rtl::Utf8ToString((dir_ / "empty.zip").string());
    zip::TZipArchive w;
    w.Create(packed);
    w.SetComment("c");
    EXPECT_EQ(w.AddFiles(rtl::Utf8ToString((dir_ / "*.none").string()), zip::spNoPath), 0);
    w.Close();
    zip::TZipArchive r;
    r.Open(packed);
    EXPECT_EQ(r.FileCount(), 0);
    EXPECT_EQ(r.Comment(), "c");
}

TEST_F(ZipArchiveTest, PackLevelZeroStoresAndNineDeflates) {
    WriteAll(dir_ / "plain.txt", std::string(20000, 'a'));
    for (int32_t level : {0, 9}) {
        const rtl::String packed =
            rtl::Utf8ToString((dir_ / ("level" + std::to_string(level) + ".zip")).string());
        zip::TZipArchive w;
        w.Create(packed);
        w.PackLevel = level;
        ASSERT_EQ(w.AddFiles(rtl::Utf8ToString((dir_ / "plain.txt").string()), zip::spNoPath), 1);
        w.Close();
        zip::TZipArchive r;
        r.Open(packed);
        const zip::TZipEntry e = r.Entry(0);
        EXPECT_EQ(e.UncompressedSize, 20000);
        if (level == 0)
            EXPECT_EQ(e.CompressedSize, 20000);
        else
            EXPECT_LT(e.CompressedSize, 1000);
    }
}

// A file stored under the name of an entry added before replaces it; OnFileSkip names the file
// replaced when the two are different files, and only then.
TEST_F(ZipArchiveTest, AddFilesNamesAFileWhoseEntryALaterFileReplaced) {
    fs::create_directories(dir_ / "d1");
    fs::create_directories(dir_ / "d2");
    WriteAll(dir_ / "d1" / "a.txt", "one");
    WriteAll(dir_ / "d1" / "b.txt", "bee");
    WriteAll(dir_ / "d2" / "a.txt", "two");
    const auto at = [&](const std::string& leaf) {
        return rtl::Utf8ToString((dir_ / leaf).string());
    };
    const struct Case {
        zip::TStorePathMode mode;
        std::vector<std::string> masks;
        std::vector<std::string> replaced; // in the order reported
        std::string a;                     // the bytes of entry a.txt
    } cases[] = {
        {zip::spNoPath, {"d1/*", "d2/*"}, {"d1/a.txt"}, "two"},
        {zip::spNoPath, {"d1/a.txt", "d2/a.txt", "d1/a.txt"}, {"d1/a.txt", "d2/a.txt"}, "one"},
        {zip::spNoPath, {"d1/a.txt", "d2/../d1/a.txt"}, {}, "one"},
        {zip::spRelativePath, {"d1/*", "d2/*"}, {}, ""}, // d1/a.txt and d2/a.txt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.masks.back() + " of " + std::to_string(c.masks.size()));
        const rtl::String packed = at("packed.zip");
        zip::TZipArchive w;
        w.Create(packed);
        w.BaseDir = at("");
        std::vector<rtl::String> skipped;
        w.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
            EXPECT_EQ(r, zip::srReplaced);
            skipped.push_back(name);
        };
        for (const std::string& mask : c.masks)
            w.AddFiles(at(mask), c.mode);
        w.Close();
        std::vector<rtl::String> expected;
        for (const std::string& leaf : c.replaced)
            expected.push_back(at(leaf));
        EXPECT_EQ(skipped, expected);
        zip::TZipArchive r;
        r.Open(packed);
        rtl::AnsiString bytes;
        if (!c.a.empty()) {
            ASSERT_TRUE(r.ExtractToString(u"a.txt", bytes));
            EXPECT_EQ(bytes, c.a);
        } else {
            EXPECT_EQ(r.IndexOf(u"a.txt"), -1);
        }
    }
}

// AddFiles hands each file it stores, with its entry, the path it read it by and its device,
// inode, size and times; AddedFiles tells which file each entry holds at last, until Close.
TEST_F(ZipArchiveTest, AddFilesTellsWhatItStoredAndWhereUntilClose) {
    fs::create_directories(dir_ / "d1" / "a");
    fs::create_directories(dir_ / "d2");
    WriteAll(dir_ / "d1" / "a.txt", "one");
    WriteAll(dir_ / "d1" / "b.txt", "bee");
    WriteAll(dir_ / "d1" / "a" / "c.txt", "sea");
    WriteAll(dir_ / "d2" / "a.txt", "two");
    const auto at = [&](const std::string& leaf) {
        return rtl::Utf8ToString((dir_ / leaf).string());
    };
    const auto detailsOf = [&](const std::string& leaf) {
        struct stat st {};
        EXPECT_EQ(::stat((dir_ / leaf).c_str(), &st), 0) << leaf;
        return std::make_tuple(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                               static_cast<int64_t>(st.st_size), archive_testing::Ns(st.st_mtim),
                               archive_testing::Ns(st.st_ctim));
    };
    // Index, path (as AddFiles read it) and node of each file.
    using Rows = std::vector<std::pair<int32_t, std::string>>;
    const auto rows = [&](const std::vector<zip::TAddedFile>& files) {
        Rows out;
        for (const zip::TAddedFile& f : files) {
            out.emplace_back(f.Index, rtl::StringToUtf8(f.FileName));
            EXPECT_TRUE(f.NodeKnown);
            const std::string leaf = out.back().second.substr(dir_.string().size() + 1);
            EXPECT_EQ(std::make_tuple(f.Device, f.Inode, f.Size, f.ModifiedNs, f.ChangedNs),
                      detailsOf(leaf))
                << leaf;
        }
        return out;
    };
    const std::string d = dir_.string() + "/";
    zip::TZipArchive w;
    EXPECT_TRUE(w.AddedFiles().empty());
    w.Create(at("packed.zip"));
    std::vector<zip::TAddedFile> first, second, third;
    EXPECT_EQ(w.AddFiles(at("d1/*.txt"), zip::spNoPath, &first), 2);
    EXPECT_EQ(rows(first), (Rows{{0, d + "d1/a.txt"}, {1, d + "d1/b.txt"}}));
    // The later a.txt takes entry 0.
    EXPECT_EQ(w.AddFiles(at("d2/a.txt"), zip::spNoPath, &second), 1);
    EXPECT_EQ(rows(second), (Rows{{0, d + "d2/a.txt"}}));
    // A "\" in a mask reads as "/".
    EXPECT_EQ(w.AddFiles(at("d1/a\\c.txt"), zip::spNoPath, &third), 1);
    EXPECT_EQ(rows(third), (Rows{{2, d + "d1/a/c.txt"}}));
    EXPECT_EQ(rows(w.AddedFiles()),
              (Rows{{0, d + "d2/a.txt"}, {1, d + "d1/b.txt"}, {2, d + "d1/a/c.txt"}}));
    w.Close();
    EXPECT_TRUE(w.AddedFiles().empty());
    // A read archive has none.
    zip::TZipArchive r;
    r.Open(at("packed.zip"));
    EXPECT_EQ(r.FileCount(), 3);
    EXPECT_TRUE(r.AddedFiles().empty());
}

// A file AddFiles took is still as added only while its path leads to it and it holds the bytes
// its entry in the written archive states (size and CRC-32), whatever its times say.
TEST_F(ZipArchiveTest, AFileIsStillAsAddedUntilItChanges) {
    using namespace archive_testing;
    const struct {
        TChange change;
        bool mapped; // written once through a mapping before the pack, and again after
        bool still;
    } cases[] = {
        {change_none, false, true},       {change_appended, false, false},
        {change_truncated, false, false}, {change_rewritten, false, false},
        {change_replaced, false, false},  {change_removed, false, false},
        {change_linked, false, true},     {change_none, true, false},
    };
    const std::string bytes = "the bytes it was packed with\n";
    const rtl::String packed = rtl::Utf8ToString((dir_ / "packed.zip").string());
    // Packs f.txt alone: its record, and its entry read back from the closed archive.
    std::vector<zip::TAddedFile> added;
    zip::TZipEntry entry;
    const auto pack = [&] {
        added.clear();
        zip::TZipArchive w;
        w.Create(packed);
        if (w.AddFiles(rtl::Utf8ToString((dir_ / "f.txt").string()), zip::spNoPath, &added) != 1)
            return false;
        w.Close();
        zip::TZipArchive r;
        r.Open(packed);
        entry = r.Entry(0);
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ChangeName(c.change)) + (c.mapped ? ", mapped" : ""));
        WriteAll(dir_ / "f.txt", bytes);
        std::unique_ptr<TMappedFile> mapping;
        if (c.mapped)
            mapping = std::make_unique<TMappedFile>(dir_ / "f.txt");
        ASSERT_TRUE(pack());
        EXPECT_TRUE(zip::StillAsAdded(added[0], entry));
        // Another entry's details, or a size or CRC-32 other than the file's, are not its.
        for (const auto& other : {std::make_tuple(1, entry.UncompressedSize, entry.CRC),
                                  std::make_tuple(0, entry.UncompressedSize - 1, entry.CRC),
                                  std::make_tuple(0, entry.UncompressedSize + 1, entry.CRC),
                                  std::make_tuple(0, entry.UncompressedSize, entry.CRC ^ 1u)}) {
            zip::TZipEntry wrong = entry;
            std::tie(wrong.Index, wrong.UncompressedSize, wrong.CRC) = other;
            EXPECT_FALSE(zip::StillAsAdded(added[0], wrong));
        }
        Change(dir_ / "f.txt", bytes, c.change);
        if (mapping)
            mapping->Write();
        EXPECT_EQ(zip::StillAsAdded(added[0], entry), c.still);
        mapping.reset();
        fs::remove(dir_ / "f.txt");
    }
    // A file of several pieces is read whole: a byte changed in its last piece tells.
    std::string large(2 * 64 * 1024 + 7, '\0');
    for (size_t k = 0; k < large.size(); ++k)
        large[k] = static_cast<char>((k * 2654435761u) >> 13);
    WriteAll(dir_ / "f.txt", large);
    {
        ASSERT_TRUE(pack());
        EXPECT_TRUE(zip::StillAsAdded(added[0], entry));
        const int fd = ::open((dir_ / "f.txt").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const char other = static_cast<char>(~large.back());
        ASSERT_EQ(::pwrite(fd, &other, 1, static_cast<off_t>(large.size() - 1)), 1);
        ::close(fd);
        EXPECT_FALSE(zip::StillAsAdded(added[0], entry));
    }
    // Nor is a file whose details could not be taken, as a record that holds none says.
    zip::TAddedFile unknown;
    EXPECT_EQ(
        std::make_tuple(unknown.Index, unknown.Device, unknown.Inode, unknown.Size,
                        unknown.ModifiedNs, unknown.ChangedNs, unknown.NodeKnown),
        std::make_tuple(-1, uint64_t{0}, uint64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}, false));
    unknown.FileName = packed;
    EXPECT_FALSE(zip::StillAsAdded(unknown, zip::TZipEntry{}));
}

// A member compressed with a method libzip cannot read here is skipped for its method, which
// its details give, by every way of extracting it; a sound member beside it reads.
TEST_F(ZipArchiveTest, AMemberOfAMethodThisLibraryCannotReadIsSkippedForItsMethod) {
    using archive_testing::TRawMember;
    // An LZMA stream's header (version 9.20, properties 5d, a 64 KiB dictionary) and some of
    // its data; a method no one assigned.
    const std::string lzma("\x09\x14\x05\x00\x5d\x00\x00\x01\x00\x00\x3a\x19", 12);
    const fs::path archive = dir_ / "methods.zip";
    WriteAll(archive, archive_testing::RawZip({
                          TRawMember{"l.txt", 14, lzma, 5, archive_testing::Crc32("light")},
                          archive_testing::StoredMember("fine.txt", "fine"),
                          TRawMember{"u.txt", 77, "light", 5, archive_testing::Crc32("light")},
                      }));
    zip::TZipArchive z;
    z.Open(rtl::Utf8ToString(archive.string()));
    ASSERT_EQ(z.FileCount(), 3);
    EXPECT_EQ(z.Entry(0).Method, 14);
    EXPECT_EQ(z.Entry(1).Method, 0);
    EXPECT_EQ(z.Entry(2).Method, 77);
    std::vector<std::pair<rtl::String, zip::TZipSkipReason>> skipped;
    z.OnFileSkip = [&](zip::TZipArchive&, const rtl::String& name, zip::TZipSkipReason r) {
        skipped.emplace_back(name, r);
    };
    rtl::AnsiString s = "stale";
    EXPECT_FALSE(z.ExtractToString(0, s));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(z.ExtractToString(1, s));
    EXPECT_EQ(s, "fine");
    rtl::TMemoryStream m;
    EXPECT_FALSE(z.ExtractToStream(u"u.txt", m));
    const fs::path target = dir_ / "out";
    EXPECT_EQ(z.ExtractFiles(u"*.txt", rtl::Utf8ToString(target.string())), 1);
    EXPECT_EQ(ReadAll(target / "fine.txt"), "fine");
    EXPECT_FALSE(fs::exists(target / "l.txt"));
    EXPECT_FALSE(fs::exists(target / "u.txt"));
    using Skips = std::vector<std::pair<rtl::String, zip::TZipSkipReason>>;
    EXPECT_EQ(skipped, (Skips{{u"l.txt", zip::srUnknownMethod},
                              {u"u.txt", zip::srUnknownMethod},
                              {u"l.txt", zip::srUnknownMethod},
                              {u"u.txt", zip::srUnknownMethod}}));
}

// Methods as messages name them: those libzip may lack by name, any other by its number.
TEST(ZipMethods, AMethodIsNamedOrNumbered) {
    const struct {
        uint16_t method;
        const char16_t* name;
    } cases[] = {
        {9, u"Deflate64"}, {14, u"LZMA"},      {93, u"Zstandard"}, {95, u"XZ"},
        {98, u"PPMd"},     {77, u"method 77"}, {0, u"method 0"},   {65535, u"method 65535"},
        {8, u"method 8"},  {10, u"method 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zip::CompressionMethodName(c.method), c.name) << c.method;
}

} // namespace
