#include "textproc/file_utils.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/WinGenOk_scrambler.h"
#include "intl/codepages.h"
#include "intl/codepages_testing.h"
#include "os/files.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "rtl/streams_testing.h"

namespace fu = file_utils;
namespace fs = std::filesystem;

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b)
        s += static_cast<char>(c);
    return s;
}

struct Sniffed {
    fu::TQXFileFormat format;
    bool signedUtf8;
    int32_t skipped;
};

Sniffed Sniff(const std::string& bytes) {
    std::string buffer = bytes + std::string(4, '\0');
    const auto* p = reinterpret_cast<const uint8_t*>(buffer.data());
    const uint8_t* start = p;
    fu::TQXFileFormatAndSignatureLen r;
    r.fmt = fu::fc_Zip; // the sniffer clears what was there
    r.UTF8_signed = true;
    r.signature_length = 99;
    fu::FileBufferType(p, static_cast<int32_t>(bytes.size()), r);
    EXPECT_EQ(p - start, r.signature_length);
    return {r.fmt, r.UTF8_signed, r.signature_length};
}

// What HandleTextFileReading hands over for a file's bytes.
struct Read {
    fu::TQXFileFormat format = fu::fc_Unknown;
    std::optional<rtl::String> unicode;
    std::optional<std::string> ansi;
};

Read HandleBytes(const std::string& bytes, bool wantUnicode, uint16_t codePage = 1252,
                 fu::TQXFileFormat before = fu::fc_Unknown) {
    Read r;
    r.format = before;
    rtl::TBytesStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    fu::HandleTextFileReading(
        stream, [&](const char16_t* p) { r.unicode = rtl::String(p); },
        [&](const char* p) { r.ansi = std::string(p); }, wantUnicode, codePage, r.format);
    return r;
}

// A fixture file: its bytes, its sniffed format, and the text a caller wanting UTF-16 gets
// (nothing for a format that gives no text).
struct Fixture {
    const char* name;
    std::string bytes;
    Sniffed sniffed;
    std::optional<rtl::String> text;
};

std::vector<Fixture> Fixtures() {
    const std::string utf16le = Bytes({'h', 0, 'i', 0, 0xE9, 0, '\r', 0, '\n', 0});
    return {
        {"ANSI 1252", "caf\xE9 na\xEFve\r\n", {fu::fc_ANSI, false, 0}, u"caf\u00E9 na\u00EFve\r\n"},
        {"UTF-8 unmarked",
         "caf\xC3\xA9 \xE2\x82\xAC",
         {fu::fc_UTF8, false, 0},
         u"caf\u00E9 \u20AC"},
        {"UTF-8 marked",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         {fu::fc_UTF8, true, 3},
         u"caf\u00E9"},
        {"UTF-8 marked, UTF-16 look-alike",
         "\xEF\xBB\xBF" + Bytes({'A', 0, 'B', 0, 'C'}),
         {fu::fc_UTF8, true, 3},
         u"A"},
        {"UTF-8 marked, ill-formed",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         {fu::fc_UTF8, true, 3},
         u"a\uFFFDb"},
        {"UTF-8 astral", "x\xF0\x9F\x98\x80", {fu::fc_UTF8, false, 0}, u"x\U0001F600"},
        {"UTF-8 overlong", "ab\xC0\xAF", {fu::fc_ANSI, false, 0}, u"ab\u00C0\u00AF"},
        {"UTF-8 surrogate", "ab\xED\xA0\x80", {fu::fc_ANSI, false, 0}, u"ab\u00ED\u00A0\u20AC"},
        {"ASCII", "plain text\r\n", {fu::fc_ASCII, false, 0}, u"plain text\r\n"},
        {"ASCII odd", "abcde", {fu::fc_ASCII, false, 0}, u"abcde"},
        {"UTF-16LE marked",
         Bytes({0xFF, 0xFE}) + utf16le,
         {fu::fc_UTF16, false, 2},
         u"hi\u00E9\r\n"},
        {"UTF-16LE marked odd",
         Bytes({0xFF, 0xFE, 'h', 0, 'i', 0, 'X'}),
         {fu::fc_UTF16, false, 2},
         u"hi"},
        {"UTF-16BE marked",
         Bytes({0xFE, 0xFF, 0, 'h', 0, 'i', 0x20, 0xAC}),
         {fu::fc_UTF16_BigEndian, false, 2},
         u"hi\u20AC"},
        {"UTF-16BE marked odd",
         Bytes({0xFE, 0xFF, 0, 'h', 0, 'i', 0}),
         {fu::fc_UTF16_BigEndian, false, 2},
         u"hi"},
        {"UTF-16LE unmarked", utf16le, {fu::fc_UTF16, false, 0}, u"hi\u00E9\r\n"},
        {"UTF-16LE unmarked odd", utf16le + "x", {fu::fc_ASCII, false, 0}, u"h"},
        {"Cyrillic UTF-16LE unmarked",
         Bytes({0x1F, 0x04, 0x40, 0x04, 0x38, 0x04, 0x32, 0x04, 0x35, 0x04, 0x42, 0x04,
                0x20, 0,    0x3C, 0x04, 0x38, 0x04, 0x40, 0x04, 0x20, 0,    0x34, 0x04,
                0x40, 0x04, 0x43, 0x04, 0x33, 0x04, 0x20, 0,    0x1F, 0x04, 0x40, 0x04,
                0x38, 0x04, 0x32, 0x04, 0x35, 0x04, 0x42, 0x04, 0x0D, 0,    0x0A, 0}),
         {fu::fc_UTF16, false, 0},
         u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440 \u0434\u0440\u0443\u0433 "
         u"\u041F\u0440\u0438\u0432\u0435\u0442\r\n"},
        {"OLE storage",
         Bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}),
         {fu::fc_Storage, false, 0},
         std::nullopt},
        {"early word processor",
         Bytes({0xDB, 0xA5, 0x2D, 0x00, 0x01, 0x02}),
         {fu::fc_early_Word, false, 0},
         std::nullopt},
        {"zip", Bytes({'P', 'K', 3, 4, 20, 0, 0, 0}), {fu::fc_Zip, false, 0}, std::nullopt},
        {"binary with zero words",
         Bytes({0x01, 0, 0, 0, 0x02, 0, 0, 0}),
         {fu::fc_ASCII, false, 0},
         u"\u0001"},
        {"binary image",
         Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}),
         {fu::fc_ANSI, false, 0},
         u"\u2030PNG\r\n\u001A\n"},
    };
}

TEST(FileUtilsText, FixtureFilesSniffAndRead) {
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        Sniffed s = Sniff(f.bytes);
        EXPECT_EQ(s.format, f.sniffed.format);
        EXPECT_EQ(s.signedUtf8, f.sniffed.signedUtf8);
        EXPECT_EQ(s.skipped, f.sniffed.skipped);
        Read r = HandleBytes(f.bytes, true);
        EXPECT_EQ(r.format, f.sniffed.format);
        EXPECT_EQ(r.unicode, f.text);
        EXPECT_FALSE(r.ansi.has_value());
    }
}

TEST(FileUtilsText, ShortFilesGiveNothing) {
    for (const std::string& bytes :
         {std::string(), std::string("a"), Bytes({0xFF, 0xFE}), std::string("\xEF\xBB\xBF")}) {
        EXPECT_EQ(Sniff(bytes).format, fu::fc_Unknown);
        Read r = HandleBytes(bytes, true, 1252, fu::fc_Zip);
        EXPECT_EQ(r.format, fu::fc_Zip); // left as the caller set it
        EXPECT_FALSE(r.unicode.has_value());
        EXPECT_FALSE(r.ansi.has_value());
    }
}

// A stream of size bytes that writes only the bytes it was given at their offsets: a read
// leaves the rest of the buffer as it is, so the pages of a large buffer are never touched.
// It ends at end (Size() still says size).
class TSparseStream : public rtl::TStream {
public:
    TSparseStream(int64_t size, int64_t end, std::vector<std::pair<int64_t, uint8_t>> bytes)
        : size_(size), end_(end), bytes_(std::move(bytes)) {}
    int32_t Read(void* buffer, int32_t count) override {
        const auto n = static_cast<int32_t>(std::clamp<int64_t>(end_ - pos_, 0, count));
        for (const auto& [at, b] : bytes_)
            if (at >= pos_ && at < pos_ + n)
                static_cast<uint8_t*>(buffer)[at - pos_] = b;
        pos_ += n;
        return n;
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override {
        pos_ = (origin == rtl::soBeginning ? 0 : origin == rtl::soCurrent ? pos_ : size_) + offset;
        return pos_;
    }

private:
    int64_t size_, end_, pos_ = 0;
    std::vector<std::pair<int64_t, uint8_t>> bytes_;
};

// A stream of 2 GiB or more is read whole, its last bytes at their place; one that ends before
// its stated size gives the text it holds, ended at once after it. The buffer's pages are
// never touched, but the sanitizers' bookkeeping of gigabytes takes seconds, so only one size
// is read in make test, the others when QX_LARGE_TESTS is set.
TEST(FileUtilsText, AStreamOf2GiBOrMoreIsReadWhole) {
    const bool large = std::getenv("QX_LARGE_TESTS") != nullptr;
    const struct {
        int64_t size;
        bool whole, large;
    } cases[] = {{(int64_t{1} << 31) + 8, false, false},
                 {(int64_t{1} << 31) + 8, true, true},
                 {(int64_t{1} << 32) + 8, false, true},
                 {(int64_t{1} << 32) + 8, true, true}};
    for (const auto& c : cases) {
        if (c.large && !large)
            continue;
        const int64_t size = c.size;
        const bool whole = c.whole;
        SCOPED_TRACE(std::to_string(size) + (whole ? "" : ", ending 2 bytes short"));
        TSparseStream stream(size, whole ? size : size - 2,
                             {{0, 0xFF},
                              {1, 0xFE},
                              {2, 'a'},
                              {3, 0},
                              {4, 'b'},
                              {5, 0},
                              {size - 4, 'y'},
                              {size - 3, 0},
                              {size - 2, 'z'},
                              {size - 1, 0}});
        const auto last = static_cast<size_t>((size - 2) / 2 - 1); // the unit of z
        fu::TQXFileFormat format = fu::fc_Unknown;
        bool called = false;
        fu::HandleTextFileReading(
            stream,
            [&](const char16_t* p) {
                called = true;
                EXPECT_EQ(p[0], u'a');
                EXPECT_EQ(p[1], u'b');
                EXPECT_EQ(p[last - 1], u'y');
                EXPECT_EQ(p[last], whole ? u'z' : u'\0');
                EXPECT_EQ(p[last + 1], u'\0');
            },
            nullptr, true, 1252, format);
        EXPECT_TRUE(called);
        EXPECT_EQ(format, fu::fc_UTF16);
    }
}

// A stream that ends before its stated size gives the text it holds and nothing after it, also
// when the buffer it is read into held another text before: a whole stream of the same stated
// size is read first, so that the second read's buffer takes the memory the first let go (the
// sanitizers' allocator, which does not hand a freed block back at once, fills a new one).
TEST(FileUtilsText, AStreamThatEndsEarlyGivesNoBytesPastItsEnd) {
    constexpr int64_t kSize = 4000, kEnd = 2000;
    // FF FE, then the units U+0161 (no zero byte anywhere).
    std::vector<std::pair<int64_t, uint8_t>> bytes = {{0, 0xFF}, {1, 0xFE}};
    for (int64_t i = 2; i < kSize; ++i)
        bytes.emplace_back(i, i % 2 == 0 ? 0x61 : 0x01);
    TSparseStream whole(kSize, kSize, bytes), shortened(kSize, kEnd, bytes);
    size_t length = 0;
    const auto measure = [&](const char16_t* p) { length = std::char_traits<char16_t>::length(p); };
    fu::TQXFileFormat format = fu::fc_Unknown;
    fu::HandleTextFileReading(whole, measure, nullptr, true, 1252, format);
    EXPECT_EQ(length, static_cast<size_t>((kSize - 2) / 2));
    length = 0;
    fu::HandleTextFileReading(shortened, measure, nullptr, true, 1252, format);
    EXPECT_EQ(length, static_cast<size_t>((kEnd - 2) / 2));
    EXPECT_EQ(format, fu::fc_UTF16);
}

TEST(FileUtilsText, EightBitCallersGetBytes) {
    // ASCII and ANSI bytes arrive unchanged.
    EXPECT_EQ(HandleBytes("plain text", false).ansi, "plain text");
    EXPECT_EQ(HandleBytes("caf\xE9!", false).ansi, "caf\xE9!");
    // UTF-8 is put into the system's ANSI code page (1252).
    EXPECT_EQ(HandleBytes("caf\xC3\xA9 \xE2\x82\xAC", false).ansi, "caf\xE9 \x80");
    // UTF-16 goes to the UTF-16 callback whatever the caller wants.
    Read r = HandleBytes(Bytes({0xFF, 0xFE, 'o', 0, 'k', 0}), false);
    EXPECT_EQ(r.unicode, u"ok");
    EXPECT_FALSE(r.ansi.has_value());
}

TEST(FileUtilsText, AnsiTextIsReadInTheCallersCodePage) {
    // C0 E1 in code page 1251 is Cyrillic "Аб"; in 1252 "Àá".
    EXPECT_EQ(HandleBytes("\xC0\xE1 x", true, 1251).unicode, u"\u0410\u0431 x");
    EXPECT_EQ(HandleBytes("\xC0\xE1 x", true, 1252).unicode, u"\u00C0\u00E1 x");
    EXPECT_EQ(fu::ConvertedFromANSI("\xC0\xE1", 1251), u"\u0410\u0431");
    EXPECT_EQ(fu::ConvertedFromANSI(nullptr, 1251), u"");
    EXPECT_EQ(fu::ConvertedFromANSI("\xC0\xE1", 12345), u"") << "a page that cannot be converted";
    // Read in pieces, a double-byte character split between two comes out whole.
    codepages_testing::PiecesOf pieces(3);
    EXPECT_EQ(HandleBytes("ab\x93\xfa\x96\x7b", true, 932).unicode, u"ab\u65e5\u672c");
}

// A text whose conversion fails is reported, never handed over as an empty text.
TEST(FileUtilsText, AFailedConversionOfAnAnsiTextRaises) {
    codepages_testing::FailingConversions failing;
    EXPECT_THROW(fu::ConvertedFromANSI("caf\xE9", 1252), rtl::EConvertError);
    EXPECT_EQ(fu::ConvertedFromANSI("", 1252), u"");
    bool called = false;
    rtl::TBytesStream stream(std::vector<uint8_t>{'c', 'a', 'f', 0xE9, '!'});
    fu::TQXFileFormat format = fu::fc_Unknown;
    EXPECT_THROW(fu::HandleTextFileReading(
                     stream, [&](const char16_t*) { called = true; }, nullptr, true, 1252, format),
                 rtl::EConvertError);
    EXPECT_FALSE(called);
    EXPECT_EQ(format, fu::fc_ANSI);
}

TEST(FileUtilsText, UnsetCallbacksAreNotCalled) {
    rtl::TBytesStream stream(std::vector<uint8_t>{'t', 'e', 'x', 't'});
    fu::TQXFileFormat format = fu::fc_Unknown;
    fu::HandleTextFileReading(stream, nullptr, nullptr, true, 1252, format);
    EXPECT_EQ(format, fu::fc_ASCII);
}

TEST(FileUtilsText, FormatHelpers) {
    EXPECT_EQ(fu::FileFormatComparison(fu::fc_ASCII, fu::fc_UTF8), -1);
    EXPECT_EQ(fu::FileFormatComparison(fu::fc_Zip, fu::fc_Zip), 0);
    EXPECT_EQ(fu::FileFormatComparison(fu::fc_UTF16_BigEndian, fu::fc_Unknown), 1);
    for (int f = fu::fc_Unknown; f <= fu::fc_UTF16_BigEndian; ++f) {
        const auto format = static_cast<fu::TQXFileFormat>(f);
        const bool unicode = format == fu::fc_UTF16 || format == fu::fc_UTF16_BigEndian;
        EXPECT_EQ(fu::TextFormatToWhetherUnicode(format), unicode);
        EXPECT_EQ(fu::VariantFlavoursOfUTF16(format, fu::fc_UTF16), unicode);
        EXPECT_FALSE(fu::VariantFlavoursOfUTF16(format, fu::fc_UTF8));
    }
    const std::string marked = Bytes({0xFE, 0xFF, 0, 'a'});
    EXPECT_TRUE(fu::StringIsInUnicode(marked.data(), 4));
    EXPECT_FALSE(fu::StringIsInUnicode(marked.data(), 3));
    const std::string plain = "abcdef";
    EXPECT_FALSE(fu::StringIsInUnicode(plain.data(), 6));
}

class FileUtilsTextFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "file_utils_text_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    void Write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& leaf) const {
        std::ifstream in(dir_ / leaf, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file's bytes as UTF-16LE with its mark.
    static std::string Utf16File(const std::u16string& s) {
        std::string b = "\xFF\xFE";
        for (char16_t c : s) {
            b += static_cast<char>(c & 0xFF);
            b += static_cast<char>(c >> 8);
        }
        return b;
    }
    fs::path dir_;
};

TEST_F(FileUtilsTextFiles, FormatsOfFiles) {
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        Write("f.bin", f.bytes);
        EXPECT_EQ(fu::FileContentsFormat(Path("f.bin")), f.sniffed.format);
    }
    Write("short.txt", "abc");
    EXPECT_EQ(fu::FileContentsFormat(Path("short.txt")), fu::fc_Unknown);
    EXPECT_THROW(fu::FileContentsFormat(Path("none.txt")), rtl::EFOpenError);
    Write("u.txt", Utf16File(u"text"));
    EXPECT_TRUE(fu::TextFileInUnicode(Path("u.txt")));
    EXPECT_FALSE(fu::TextFileInUnicode(Path("short.txt")));
    Write("empty.txt", "");
    EXPECT_FALSE(fu::TextFileInUnicode(Path("empty.txt")));
    EXPECT_THROW(fu::TextFileInUnicode(Path("none.txt")), rtl::EFOpenError);
    // A FIFO is no text: refused unread, without waiting for a writer.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
    fu::TQXFileFormat format = fu::fc_UTF8;
    EXPECT_NO_THROW(format = fu::FileContentsFormat(Path("fifo.txt")));
    EXPECT_EQ(format, fu::fc_Unknown);
    bool inUnicode = true;
    EXPECT_NO_THROW(inUnicode = fu::TextFileInUnicode(Path("fifo.txt")));
    EXPECT_FALSE(inUnicode);
}

// A file of 2 GiB or more (sparse: its pages read as zeros) is read whole by the readers of
// files, as HandleTextFileReading reads a stream, and gets the answer its first bytes give. Each
// read fills the whole buffer, which takes seconds, so make test reads one file just past 2^31
// bytes, and QX_LARGE_TESTS the other sizes and forms too, converting the UTF-8 ones.
TEST_F(FileUtilsTextFiles, AFileOf2GiBOrMoreIsReadWhole) {
    const bool large = std::getenv("QX_LARGE_TESTS") != nullptr;
    const int64_t past = (int64_t{1} << 31) + 8;
    const struct {
        const char* name;
        std::string mark;
        int64_t size;
        fu::TQXFileFormat format;
        bool large;
    } cases[] = {
        {"UTF-16LE", "\xFF\xFE", past, fu::fc_UTF16, false},
        {"UTF-8", "\xEF\xBB\xBF", past, fu::fc_UTF8, true},
        {"UTF-16LE", "\xFF\xFE", int64_t{INT32_MAX} - 3, fu::fc_UTF16, true},
        {"UTF-8", "\xEF\xBB\xBF", int64_t{INT32_MAX} - 3, fu::fc_UTF8, true},
        {"UTF-8", "\xEF\xBB\xBF", (int64_t{1} << 32) + 8, fu::fc_UTF8, true},
    };
    const fs::path file = dir_ / "big.txt";
    for (const auto& c : cases) {
        if (c.large && !large)
            continue;
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.size) + " bytes");
        Write("big.txt", c.mark + (c.format == fu::fc_UTF16 ? Bytes({'a', 0, 'b', 0}) : "ab"));
        fs::resize_file(file, static_cast<uintmax_t>(c.size));
        EXPECT_EQ(fu::FileContentsFormat(Path("big.txt")), c.format);
        if (c.format == fu::fc_UTF16) {
            EXPECT_TRUE(fu::TextFileInUnicode(Path("big.txt")));
        }
        if (large && c.format == fu::fc_UTF8) {
            // Its text ends at its first NUL.
            EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("big.txt")));
            const std::string converted = Utf16File(u"ab\r\n");
            EXPECT_EQ(fs::file_size(file), converted.size());
            if (fs::file_size(file) == converted.size()) {
                EXPECT_EQ(ReadFile("big.txt"), converted);
            }
        }
        fs::remove(file);
    }
}

TEST_F(FileUtilsTextFiles, ConversionToUnicodeKeepsTheDate) {
    const rtl::TDateTime when = rtl::EncodeDate(2015, 3, 4) + rtl::EncodeTime(5, 6, 7, 0);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::u16string> converted; // nothing: left as it was
    };
    const Case cases[] = {
        {"ansi", "caf\xE9\r\nx", u"caf\u00E9\r\nx\r\n"},
        {"utf8 unmarked", "caf\xC3\xA9\n", u"caf\u00E9\r\n"},
        {"utf8 marked", "\xEF\xBB\xBF\xE2\x82\xAC", u"\u20AC\r\n"},
        {"utf16be", Bytes({0xFE, 0xFF, 0, 'o', 0, 'k'}), u"ok\r\n"},
        {"short", "ab", u"ab\r\n"},
        {"lone breaks", "a\rb\n\rc\r", u"a\r\nb\r\n\r\nc\r\n"},
        {"ending at a NUL", std::string("ab\0cd", 5), u"ab\r\n"},
        {"a NUL first", std::string("\0abc", 4), u""},
        // Written in more than one piece.
        {"long", std::string(700000, 'x') + "\n" + std::string(700000, 'y'),
         std::u16string(700000, u'x') + u"\r\n" + std::u16string(700000, u'y') + u"\r\n"},
        {"utf16le", Utf16File(u"ok"), std::nullopt},
        {"utf16le unmarked", Bytes({'o', 0, 'k', 0, '\r', 0, '\n', 0}), std::nullopt},
        {"utf16le mark only", "\xFF\xFE", std::nullopt},
        {"zip", Bytes({'P', 'K', 3, 4, 0xE9, 0, 0xC3, 0xA9}), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("c.txt", c.bytes);
        ASSERT_TRUE(os::FileSetDate(Path("c.txt"), when));
        EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("c.txt")));
        EXPECT_EQ(ReadFile("c.txt"), c.converted ? Utf16File(*c.converted) : c.bytes);
        EXPECT_NEAR(fu::GetFileAge(Path("c.txt")), when, 1e-8);
    }
    EXPECT_FALSE(fu::ConvertTextFileToUnicode(Path("none.txt")));
    // The code-page form reads unmarked 8-bit files in its page.
    Write("r.txt", "\xC0\xE1");
    EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("r.txt"), 1251));
    EXPECT_EQ(ReadFile("r.txt"), Utf16File(u"\u0410\u0431\r\n"));
    Write("m.txt", "\xEF\xBB\xBF\xD0\x90");
    EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("m.txt"), 1251));
    EXPECT_EQ(ReadFile("m.txt"), Utf16File(u"\u0410\r\n"));
}

// Makes the n-th allocation that a whole read announces (from 1) fail as memory that runs out
// does, while it lives; Seen() counts the allocations announced.
class TFailingAllocation {
public:
    explicit TFailingAllocation(int n) {
        failing_ = n;
        seen_ = 0;
        fu::WholeReadAllocating = &Allocating;
    }
    ~TFailingAllocation() { fu::WholeReadAllocating = nullptr; }
    TFailingAllocation(const TFailingAllocation&) = delete;
    TFailingAllocation& operator=(const TFailingAllocation&) = delete;
    int Seen() const { return seen_; }

private:
    static void Allocating(size_t) {
        if (++seen_ == failing_)
            throw std::bad_alloc();
    }
    static inline int failing_ = 0, seen_ = 0;
};

// Memory that runs out for a whole read, for the file's bytes or for the conversion's decoded
// text, is a failed read: the sniffers answer as for a file they cannot read, and the conversion
// leaves the file as it was (its date too) and answers that it exists. None raises.
TEST_F(FileUtilsTextFiles, MemoryThatRunsOutIsAFailedRead) {
    const rtl::TDateTime when = rtl::EncodeDate(2015, 3, 4) + rtl::EncodeTime(5, 6, 7, 0);
    const struct {
        const char* name;
        std::string bytes;
        int failing; // 1: the file's bytes; 2: the decoded text
    } cases[] = {
        {"UTF-16LE, its bytes", Utf16File(u"text"), 1},
        {"UTF-8, its bytes", "caf\xC3\xA9", 1},
        {"UTF-8, its text", "caf\xC3\xA9", 2},
        {"ANSI, its text", "caf\xE9\r\n", 2},
        {"UTF-16BE, its text", Bytes({0xFE, 0xFF, 0, 'o', 0, 'k'}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("f.txt", c.bytes);
        ASSERT_TRUE(os::FileSetDate(Path("f.txt"), when));
        if (c.failing == 1) {
            {
                TFailingAllocation failing(1);
                fu::TQXFileFormat format = fu::fc_Zip;
                EXPECT_NO_THROW(format = fu::FileContentsFormat(Path("f.txt")));
                EXPECT_EQ(format, fu::fc_Unknown);
                EXPECT_EQ(failing.Seen(), 1);
            }
            {
                TFailingAllocation failing(1);
                bool inUnicode = true;
                EXPECT_NO_THROW(inUnicode = fu::TextFileInUnicode(Path("f.txt")));
                EXPECT_FALSE(inUnicode);
                EXPECT_EQ(failing.Seen(), 1);
            }
        }
        {
            TFailingAllocation failing(c.failing);
            bool exists = false;
            EXPECT_NO_THROW(exists = fu::ConvertTextFileToUnicode(Path("f.txt")));
            EXPECT_TRUE(exists);
            EXPECT_EQ(failing.Seen(), c.failing);
        }
        EXPECT_EQ(ReadFile("f.txt"), c.bytes);
        EXPECT_NEAR(fu::GetFileAge(Path("f.txt")), when, 1e-8);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
    }
}

using safe_write_testing::InChild;

// A file larger than the memory left: in a child whose address space is limited to 3 GiB, a
// sparse UTF-16 file of 6 GiB is a failed read to the sniffers and the conversion, which leaves
// it as it was. It needs QX_LARGE_TESTS and a build without the sanitizers, which reserve more
// address space than the limit leaves.
TEST_F(FileUtilsTextFiles, AFileLargerThanTheMemoryLeftIsAFailedRead) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need the address space a memory limit takes away";
#endif
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    constexpr uint64_t kSize = uint64_t{6} << 30;
    const std::string start = Utf16File(u"ab");
    Write("big.txt", start);
    fs::resize_file(dir_ / "big.txt", kSize);
    const rtl::String name = Path("big.txt");
    const int status = InChild([&] {
        const rlim_t room = rlim_t{3} << 30;
        const rlimit as{room, room};
        if (::setrlimit(RLIMIT_AS, &as) != 0)
            return 10;
        try {
            if (fu::FileContentsFormat(name) != fu::fc_Unknown)
                return 1;
            if (fu::TextFileInUnicode(name))
                return 2;
            if (!fu::ConvertTextFileToUnicode(name))
                return 3;
        } catch (const std::bad_alloc&) {
            return 4;
        } catch (...) {
            return 5;
        }
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fs::file_size(dir_ / "big.txt"), kSize);
    std::ifstream in(dir_ / "big.txt", std::ios::binary);
    std::string head(start.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, start);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// The conversion converts only the regular file at its name: as root, nobody's link to a file
// only root may read, in a folder only root may enter, is left as it is, and so is that file;
// the answer is that the file exists.
TEST_F(FileUtilsTextFiles, TheConversionLeavesALinkAsItIs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    fs::create_directory(dir_ / "root");
    ASSERT_EQ(::chmod((dir_ / "root").c_str(), 0700), 0);
    Write("root/secret.txt", "secret\r\n");
    ASSERT_EQ(::chmod((dir_ / "root/secret.txt").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "root/secret.txt", dir_ / "t.txt");
    ASSERT_EQ(::lchown((dir_ / "t.txt").c_str(), 65534, 65534), 0);
    EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("t.txt")));
    struct stat st {};
    ASSERT_EQ(::lstat((dir_ / "t.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(fs::read_symlink(dir_ / "t.txt"), dir_ / "root/secret.txt");
    EXPECT_EQ(ReadFile("root/secret.txt"), "secret\r\n");
    ASSERT_EQ(::lstat((dir_ / "root/secret.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "root"), {}), 1);
}

// The converted file is the file it replaces from its owner's side: as root, nobody's file
// stays nobody's, with its permission bits.
TEST_F(FileUtilsTextFiles, TheConversionKeepsTheOwnerOfTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    Write("n.txt", "caf\xE9\r\n");
    ASSERT_EQ(::chown((dir_ / "n.txt").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir_ / "n.txt").c_str(), 0640), 0);
    EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("n.txt")));
    EXPECT_EQ(ReadFile("n.txt"), Utf16File(u"caf\u00E9\r\n"));
    struct stat st {};
    ASSERT_EQ(::lstat((dir_ / "n.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The conversion places its file only while the name still leads to the file it read,
// unchanged: a line appended meanwhile is kept, the file left as it is, and the answer is that
// the file exists.
TEST_F(FileUtilsTextFiles, AFileChangedDuringTheConversionIsLeftAsItIs) {
    Write("a.txt", "one\r\ntwo\r\n");
    int appended = 0;
    rtl::TIoFaults plan;
    plan.before_check = [&] {
        std::ofstream(dir_ / "a.txt", std::ios::binary | std::ios::app) << "three\r\n";
        ++appended;
    };
    {
        rtl::TIoFaultScope scope(plan);
        EXPECT_TRUE(fu::ConvertTextFileToUnicode(Path("a.txt")));
    }
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(ReadFile("a.txt"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(FileUtilsTextFiles, DodgyListAndWholeText) {
    Write("a.txt", "one\rtwo\nthree\r\n\r\nfive");
    fu::TPossiblyDodgyTextStringlist list;
    list.LoadFromFile(Path("a.txt"));
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Get(1), u"two");
    EXPECT_EQ(list.Get(3), u"");
    EXPECT_EQ(fu::TextFileContents(Path("a.txt")), u"one\r\ntwo\r\nthree\r\n\r\nfive\r\n");
    EXPECT_EQ(fu::TextFileContents(Path("none.txt")), u"");
    list.SetLineBreak(u"|");
    list.SetText(u"a|b\r\nc||d");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(1), u"b\r\nc");
    EXPECT_EQ(list.Get(2), u"");
    list.SetLineBreak(u"\r\n");
    list.SetText(rtl::String(u"x\ny\0z", 5));
    EXPECT_EQ(list.Count(), 2);
    Write("u.txt", Utf16File(u"\u0416\r\n"));
    EXPECT_EQ(fu::TextFileContents(Path("u.txt")), u"\u0416\r\n");
}

TEST_F(FileUtilsTextFiles, SavingUtf16Text) {
    EXPECT_TRUE(fu::SavedTextAsStream(u"A\u20AC", Path("s.txt")));
    EXPECT_EQ(ReadFile("s.txt"), Bytes({0xFF, 0xFE, 'A', 0, 0xAC, 0x20}));
    EXPECT_FALSE(fu::SavedTextAsStream(u"", Path("e.txt")));
    EXPECT_FALSE(fs::exists(dir_ / "e.txt"));
    EXPECT_FALSE(fu::SavedTextAsStream(u"", Path("s.txt")));
    EXPECT_EQ(ReadFile("s.txt").size(), 6u);
    EXPECT_THROW(fu::SavedTextAsStream(u"x", Path("no/such/folder/s.txt")), rtl::EFCreateError);
    {
        streams_testing::FailingCloses failing;
        EXPECT_THROW(fu::SavedTextAsStream(u"new", Path("s.txt")), rtl::EWriteError);
    }
    EXPECT_EQ(ReadFile("s.txt"), Bytes({0xFF, 0xFE, 'A', 0, 0xAC, 0x20}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// Each whole-file save of the unit, failed at each write, close and rename, keeps the old file.
TEST_F(FileUtilsTextFiles, FailedSavesKeepTheOldFile) {
    const fs::path file = dir_ / "f.txt";
    const rtl::String name = Path("f.txt");
    const struct {
        const char* what;
        std::string old_bytes;
        std::function<bool()> save;
        std::string saved;
    } savers[] = {
        {"conversion", "caf\xE9\r\nx", [&] { return fu::ConvertTextFileToUnicode(name); },
         Utf16File(u"caf\u00E9\r\nx\r\n")},
        {"text as stream", "old", [&] { return fu::SavedTextAsStream(u"A\u20AC", name); },
         Bytes({0xFF, 0xFE, 'A', 0, 0xAC, 0x20})},
    };
    for (const auto& s : savers) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(
                      safe_write_testing::Unsynced({file, s.old_bytes, s.save})),
                  s.saved);
    }
}

TEST(FileUtilsScrambled, LayoutOfTheScrambledForm) {
    // Built by hand: the key unit scrambled with the built-in key's first unit, 50 units of
    // $FFFF, then each text unit scrambled with the caller's key.
    const char16_t b0 = WinGenOk::nunca_muda_senhatory[0];
    rtl::String expected;
    expected += static_cast<char16_t>(u'k' ^ b0);
    expected += rtl::String(50, u'\xFFFF');
    expected += static_cast<char16_t>(u'a' ^ u'k');
    expected += static_cast<char16_t>(u'b' ^ u'k');
    EXPECT_EQ(fu::TextFileContentsEsculhambado(u"ab", u"k"), expected);
    EXPECT_EQ(fu::TextFileContentsDesculhambado(expected), u"ab");
}

TEST(FileUtilsScrambled, RoundTrips) {
    const rtl::String key60 = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
    rtl::String s = fu::TextFileContentsEsculhambado(u"abc", key60);
    ASSERT_EQ(s.size(), 54u);
    EXPECT_EQ(s.substr(0, 50).find(u'\xFFFF'), rtl::String::npos);
    EXPECT_EQ(s[50], u'\xFFFF');
    EXPECT_EQ(fu::TextFileContentsDesculhambado(s), u"abc");
    // Only the first 50 key units count.
    EXPECT_EQ(s, fu::TextFileContentsEsculhambado(u"abc", key60.substr(0, 50) + u"other"));

    // A text of one character is kept.
    rtl::String one = fu::TextFileContentsEsculhambado(u"x", u"key");
    EXPECT_EQ(one.size(), 52u);
    EXPECT_EQ(fu::TextFileContentsDesculhambado(one), u"x");
    EXPECT_EQ(fu::TextFileContentsDesculhambado(one.substr(0, 51)), u"");
    EXPECT_EQ(fu::TextFileContentsDesculhambado(u""), u"");

    // A long text crosses the key's restarts; the text's own 26s and equal units survive.
    rtl::String text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char16_t>(i % 7 == 0 ? 26 : u'a' + i % 26);
    text += u"\u20AC\u00E9kkk";
    EXPECT_EQ(fu::TextFileContentsDesculhambado(fu::TextFileContentsEsculhambado(text, u"kk")),
              text);
}

TEST(FileUtilsScrambled, KeysThatWouldNotReadBackAreRefused) {
    const char16_t toFFFF = static_cast<char16_t>(WinGenOk::nunca_muda_senhatory[1] ^ 0xFFFF);
    const rtl::String refused[] = {u"", rtl::String(u"a\0b", 3), u"a\x1A",
                                   rtl::String(u"a") + toFFFF};
    for (const rtl::String& key : refused)
        EXPECT_EQ(fu::TextFileContentsEsculhambado(u"text", key), u"");
    // A unit past the 50 kept ones does not matter.
    EXPECT_NE(fu::TextFileContentsEsculhambado(u"text", rtl::String(50, u'k') + u'\x1A'), u"");
}

TEST_F(FileUtilsTextFiles, ScrambledTextOnDisk) {
    rtl::String s = fu::TextFileContentsEsculhambado(u"secret", u"key");
    ASSERT_TRUE(fu::SavedTextAsStream(s, Path("t.QXencrypted")));
    fu::TQXFileFormat format = fu::fc_Unknown;
    rtl::String read;
    rtl::TFileStream f(Path("t.QXencrypted"), rtl::fmOpenRead);
    fu::HandleTextFileReading(
        f, [&](const char16_t* p) { read = p; }, nullptr, true, 1252, format);
    EXPECT_EQ(format, fu::fc_UTF16);
    EXPECT_EQ(fu::TextFileContentsDesculhambado(read), u"secret");
    // A refused key writes nothing.
    EXPECT_FALSE(fu::SavedTextAsStream(fu::TextFileContentsEsculhambado(u"x", u""), Path("n")));
    EXPECT_FALSE(fs::exists(dir_ / "n"));
}

} // namespace
