// How the concordance host reads its texts: zip members opened once per archive and taken by
// number, each one not read reported with its archive and the reason, texts read as
// Windows-1252 that hold UTF-8 reported.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_read.h"
#include "examples/concordance/conc_show.h"
#include "examples/concordance/conc_testing.h"
#include "examples/concordance/conc_walk.h"
#include "intl/codepages_testing.h"
#include "rtl/streams.h"
#include "textproc/QXBaseHolderUnit.h"
#include "zip/archive.h"
#include "zip/archive_testing.h"

namespace {

using namespace conc_testing;
using conc_list::TConcList;

class ConcRead : public TJobTest {};

// Puts the zip entry limit back however the test ends.
struct TEntryLimit {
    explicit TEntryLimit(int64_t bytes) { zip::SetMaxEntrySize(bytes); }
    ~TEntryLimit() { zip::SetMaxEntrySize(zip::kDefaultMaxEntrySize); }
};

TEST_F(ConcRead, ZipMembersAreReadByNumberAndEachOneSkippedIsNamedWithItsReason) {
    constexpr size_t kLimit = 64;
    const std::string atLimit = "light " + std::string(kLimit - 6, 'x');
    ASSERT_EQ(atLimit.size(), kLimit);
    ASSERT_TRUE(WriteZip(dir / "inner.zip", {{"deep.txt", "light"}}));
    // libzip adds no second member of a name: the second is renamed in the archive's bytes.
    ASSERT_TRUE(WriteZip(dir / "texts" / "a.zip",
                         {{"same.txt", "one light here"},
                          {"SAME.txt", "two light there"},
                          {"limit.txt", atLimit, ZIP_CM_STORE},
                          {"big.txt", atLimit + "x"},
                          {"locked.txt", "a locked light", ZIP_CM_DEFLATE, "secret"},
                          {"bad.txt", "light DAMAGE-ME", ZIP_CM_STORE},
                          {"inner.zip", ReadAll(dir / "inner.zip"), ZIP_CM_STORE}}));
    // The stored bytes of bad.txt no longer match its CRC.
    std::string bytes = ReadAll(dir / "texts" / "a.zip");
    for (size_t n = bytes.find("SAME.txt"); n != std::string::npos; n = bytes.find("SAME.txt"))
        bytes.replace(n, 4, "same");
    const size_t at = bytes.find("DAMAGE-ME");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    WriteAll(dir / "texts" / "a.zip", bytes);
    // A member that inflates past the limit, though its stated size (in its local header and
    // its central record) is within it.
    const auto lying = [&](const fs::path& zip, size_t size, uint32_t stated) {
        const std::string liar = "light " + std::string(size - 6, 'x');
        ASSERT_TRUE(WriteZip(zip, {{"liar.txt", liar}}));
        std::string b = ReadAll(zip);
        for (const size_t at : {size_t{22}, b.find("PK\x01\x02") + 24})
            for (size_t k = 0; k < 4; ++k) {
                ASSERT_EQ(static_cast<uint8_t>(b[at + k]), liar.size() >> (8 * k) & 0xFF);
                b[at + k] = static_cast<char>(stated >> (8 * k) & 0xFF);
            }
        WriteAll(zip, b);
    };
    lying(dir / "texts" / "liar.zip", kLimit + 6, kLimit - 4);
    WriteAll(dir / "texts" / "b.zip", "not an archive at all");
    WriteAll(dir / "texts" / "c.zip", "PK\x03\x04 and then nothing of an archive");

    TEntryLimit limit(kLimit);
    conc_job::TOptions o = Options({"light"});
    o.sort = "POS";
    const JobResult r = RunJob(o);
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    for (const char* message : {
             "skipping a.zip/big.txt: it is too large to search (65 bytes): a member of an "
             "archive is read up to 64 bytes\n",
             "skipping liar.zip/liar.txt: it is too large to search (more than 64 bytes, its "
             "archive stating 60 bytes): a member of an archive is read up to 64 bytes\n",
             "skipping member locked.txt of archive a.zip: it is encrypted",
             "skipping member bad.txt of archive a.zip: it is damaged",
             "not searching a.zip/inner.zip: an archive inside an archive is not searched",
             "cannot read archive b.zip: ",
             "cannot read archive c.zip: ",
         })
        EXPECT_TRUE(Holds(r.err, message)) << message << "\n" << r.err;
    EXPECT_FALSE(Holds(r.err, "too short")) << r.err;
    EXPECT_FALSE(Holds(r.err, "a zip archive could not be read whole")) << r.err;
    // Both members named same.txt, and the one just at the limit.
    EXPECT_TRUE(Holds(r.out, "3 files, 8 words, 3 hits")) << r.out;
    EXPECT_TRUE(Holds(r.out, "one  light  here")) << r.out;
    EXPECT_TRUE(Holds(r.out, "two  light  there")) << r.out;
    EXPECT_TRUE(Holds(r.out, "a.zip/limit.txt")) << r.out;
    // A limit of 1,000 bytes or more is given in bytes too.
    fs::remove_all(dir / "texts");
    WriteAll(dir / "texts" / "a.txt", "light\n");
    lying(dir / "texts" / "liar.zip", 1030, 996);
    TEntryLimit thousand(1024);
    EXPECT_TRUE(Holds(RunJob(o).err,
                      "skipping liar.zip/liar.txt: it is too large to search (more than 1024 "
                      "bytes, its archive stating 996 bytes): a member of an archive is read up "
                      "to 1024 bytes\n"));
}

// A member compressed with a method the archive reader cannot read is named with that method,
// by its name or, without one, its number; a sound member beside it is searched.
TEST_F(ConcRead, AMemberOfAMethodNotReadIsNamedWithItsMethod) {
    using archive_testing::TRawMember;
    const uint32_t crc = archive_testing::Crc32("light");
    WriteAll(dir / "texts" / "m.zip",
             archive_testing::RawZip({TRawMember{"l.txt", 14, std::string(12, '\x5d'), 5, crc},
                                      archive_testing::StoredMember("fine.txt", "one light"),
                                      TRawMember{"u.txt", 77, "light", 5, crc}}));
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    for (const char* message : {
             "skipping member l.txt of archive m.zip: it is compressed with a method this program "
             "cannot read (LZMA)\n",
             "skipping member u.txt of archive m.zip: it is compressed with a method this program "
             "cannot read (method 77)\n",
         })
        EXPECT_TRUE(Holds(r.err, message)) << message << "\n" << r.err;
    EXPECT_FALSE(Holds(r.err, "damaged")) << r.err;
    EXPECT_TRUE(Holds(r.out, "m.zip/fine.txt")) << r.out;
}

// The rule that takes a text for Windows-1252 stays; the user learns where its UTF-8 breaks,
// when its well-formed multi-byte sequences are at least as many as its bytes that are no part
// of UTF-8. Other multi-byte encodings, whose byte pairs are now and then well-formed UTF-8,
// are not reported.
TEST_F(ConcRead, ATextReadAsWindows1252ThatHoldsUtf8IsReportedWithTheFirstByteNotUtf8) {
    // UTF-8 with its mark: "café naïve alpha " 20 times.
    std::string marked = "\xEF\xBB\xBF";
    for (int i = 0; i < 20; ++i)
        marked += "caf\xC3\xA9 na\xC3\xAFve alpha ";
    const struct {
        const char* name;
        std::string bytes;
        int64_t offset;        // -1: no message
        bool utf8 = false;     // read as UTF-8
        std::string more = ""; // what the message says of the bytes after the first
        std::string note = ""; // what is said of the page the text looks like
    } cases[] = {
        {"UTF-8 with one stray byte", "caf\xC3\xA9 au lait, caf\xC3\xA9 \xFF noir", 21},
        {"UTF-8 with two stray bytes", "caf\xC3\xA9 au lait \xFF, cr\xC3\xA8me \xFE noir", 14},
        {"as many stray bytes as sequences", "caf\xC3\xA9 \xFF noir", 6},
        {"one stray byte more than sequences", "caf\xC3\xA9 \xFF\xFE noir", -1},
        {"a cut sequence after UTF-8", "\xC3\xA9t\xC3\xA9 caf\xC3", 9},
        {"an overlong form first", "\xC0\xAF caf\xC3\xA9 cr\xC3\xA8me", 0},
        {"an encoded surrogate",
         "caf\xC3\xA9 \xED\xA0\x80 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         6},
        // 10 sequences by chance against 48 bytes.
        {"EUC-KR",
         "caf \xC7\xD1\xB1\xB9\xBE\xEE \xC5\xD8\xBD\xBA\xC6\xAE\xB8\xA6 "
         "\xC0\xD0\xBD\xC0\xB4\xCF\xB4\xD9 \xC7\xCF\xB3\xAA \xB5\xD1 \xBC\xC2 "
         "\xB3\xDD \xB4\xD9\xBC\xB8 \xBF\xA9\xBC\xB8 \xC0\xCF\xB0\xF6 \xBF\xA9\xB4\xFC "
         "\xBE\xC6\xC8\xA9 \xBF\xAD \xB0\xA1\xC0\xBB \xB0\xDC\xBF\xEF \xBA\xBD "
         "\xBF\xA9\xB8\xA7",
         -1, false, "",
         "qxconc: a.txt: read as Windows-1252, but it looks like EUC-KR (code page 949); give "
         "--code-page 949 to read it so\n"},
        // 7 against 35.
        {"GB18030",
         "caf \xD6\xD0\xCE\xC4\xCE\xC4\xB1\xBE\xB5\xC4\xB2\xE2\xCA\xD4\xD2\xBB"
         "\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5\xCA\xAE"
         "\xB4\xBA\xCF\xC4\xC7\xEF\xB6\xAC\xB6\xAB\xC4\xCF\xCE\xF7\xB1\xB1",
         -1, false, "",
         "qxconc: a.txt: read as Windows-1252, but it looks like GBK (code page 936); give "
         "--code-page 936 to read it so\n"},
        {"plain Windows-1252", "caf\xE9 au lait", -1},
        {"all UTF-8", "caf\xC3\xA9 au lait", -1},
        // With its mark a text is read as UTF-8, each byte that is not UTF-8 shown as U+FFFD;
        // the first is named, at its offset in the file.
        {"marked UTF-8 with one stray byte", marked.substr(0, 103) + "\xE9" + marked.substr(104),
         103, true},
        {"marked UTF-8 with a stray byte first", "\xEF\xBB\xBF\xFF caf\xC3\xA9", 3, true},
        {"marked UTF-8 cut at its end",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9 caf\xC3",
         12, true},
        {"marked UTF-8 with an encoded surrogate",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9 \xED\xA0\x80",
         9, true, ", nor are 2 more"},
        // Each byte that is not UTF-8 is counted; the first alone is named.
        {"marked UTF-8 with two stray bytes",
         "\xEF\xBB\xBF"
         "caf\xFF caf\xC3\xA9 \xFE",
         6, true, ", nor is 1 more"},
        {"marked UTF-8 with 10000 stray bytes",
         "\xEF\xBB\xBF"
         "caf" +
             std::string(5000, '\xFF') + " caf\xC3\xA9 " + std::string(4999, '\x80') + "\xC3",
         6, true, ", nor are 9999 more"},
        {"marked UTF-8", marked, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "texts" / "a.txt", c.bytes);
        const JobResult r = RunJob(Options({"caf*"}));
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, "1 files, ")) << r.out;
        if (c.offset < 0) {
            EXPECT_EQ(r.err, c.note);
        } else if (c.utf8) {
            EXPECT_EQ(r.err, "qxconc: a.txt: its byte at offset " + std::to_string(c.offset) +
                                 " is not UTF-8" + c.more + " (shown as U+FFFD)\n");
            EXPECT_TRUE(Holds(r.out, "\uFFFD")) << r.out;
        } else {
            EXPECT_TRUE(Holds(r.err, "a.txt: read as Windows-1252")) << r.err;
            EXPECT_TRUE(Holds(r.err, "offset " + std::to_string(c.offset) + " is not UTF-8"))
                << r.err;
            // Only a text read as UTF-8 counts the bytes after the first.
            EXPECT_EQ(r.err, "qxconc: a.txt: read as Windows-1252: it holds UTF-8 text, but its "
                             "byte at offset " +
                                 std::to_string(c.offset) + " is not UTF-8\n");
        }
    }
    // The marked text's stray byte is searched as U+FFFD: every café is found.
    WriteAll(dir / "texts" / "a.txt", marked.substr(0, 103) + "\xE9" + marked.substr(104));
    const JobResult r = RunJob(Options({"caf\u00E9"}));
    EXPECT_TRUE(Holds(r.out, "\n1 files, 59 words, 20 hits, ")) << r.out;
}

// Each archive's members are read from that archive: two archives whose members stand at the
// same places give each text under its own name.
TEST_F(ConcRead, EachMemberIsReadFromItsOwnArchive) {
    ASSERT_TRUE(WriteZip(texts / "a.zip", {{"x.txt", "alpha one"}, {"z.txt", "alpha three"}}));
    ASSERT_TRUE(WriteZip(texts / "b.zip", {{"y.txt", "alpha two"}, {"w.txt", "alpha four"}}));
    const JobResult r = RunJob(Options({"alpha"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "4 files, 8 words, 4 hits")) << r.out;
    const struct {
        const char* name;
        const char* word;
    } expected[] = {{"a.zip/x.txt", "one"},
                    {"a.zip/z.txt", "three"},
                    {"b.zip/y.txt", "two"},
                    {"b.zip/w.txt", "four"}};
    for (const auto& e : expected) {
        size_t lines = 0;
        for (const std::string& line : Lines(r.out))
            if (line.ends_with(std::string("  ") + e.name)) {
                ++lines;
                EXPECT_TRUE(Holds(line, std::string("alpha  ") + e.word)) << line;
            }
        EXPECT_EQ(lines, 1u) << e.name << "\n" << r.out;
    }
}

// An archive is read only as the file the walk listed, as it was then (its members are taken by
// their index): one changed or put in its place afterwards (another archive, a FIFO, a link to
// another file) is named once and its members are not searched.
TEST_F(ConcRead, AnArchiveReplacedAfterTheWalkIsNotRead) {
    const std::vector<Member> secret = {{"x.txt", "alpha SECRET"}, {"y.txt", "alpha SECRET"}};
    const std::string replaced = "qxconc: cannot read archive a.zip: it is not the archive the "
                                 "walk listed (it was replaced or changed); its members are not "
                                 "searched\n";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> replace;
        std::string message; // "" : read
    } cases[] = {
        {"left as it was", [](const fs::path&) {}, ""},
        {"rewritten in place with other members",
         [&](const fs::path& a) {
             ASSERT_TRUE(WriteZip(dir / "other.zip", secret));
             WriteAll(a, ReadAll(dir / "other.zip"));
         },
         replaced},
        {"removed and made anew",
         [&](const fs::path& a) {
             fs::remove(a);
             ASSERT_TRUE(WriteZip(a, secret));
         },
         replaced},
        {"another archive renamed over it",
         [&](const fs::path& a) {
             ASSERT_TRUE(WriteZip(dir / "other.zip", secret));
             fs::rename(dir / "other.zip", a);
         },
         replaced},
        {"a FIFO",
         [](const fs::path& a) {
             fs::remove(a);
             ASSERT_EQ(::mkfifo(a.c_str(), 0600), 0);
         },
         "qxconc: cannot read archive a.zip: it is not a regular file; its members are not "
         "searched\n"},
        {"a link to another archive",
         [&](const fs::path& a) {
             ASSERT_TRUE(WriteZip(dir / "other.zip", secret));
             fs::remove(a);
             fs::create_symlink(dir / "other.zip", a);
         },
         replaced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::remove_all(dir / "other.zip");
        fs::create_directories(texts);
        ASSERT_TRUE(WriteZip(texts / "a.zip", {{"x.txt", "alpha one"}, {"y.txt", "alpha two"}}));
        std::FILE* err = std::tmpfile();
        std::vector<std::string> read;
        {
            conc_show::TReporter report(err, false);
            std::string stop;
            const std::vector<conc_walk::TSource> sources =
                conc_walk::Walk(rtl::String(texts.u16string()), "", report, stop);
            ASSERT_EQ(sources.size(), 2u);
            c.replace(texts / "a.zip");
            conc_read::TReader reader(report);
            for (const conc_walk::TSource& s : sources) {
                conc_read::TText t;
                if (reader.ReadText(s, t))
                    read.push_back(conc_show::Utf8(t.text));
            }
            reader.Close();
        }
        const std::string messages = Slurp(err);
        std::fclose(err);
        EXPECT_EQ(messages, c.message);
        if (c.message.empty()) {
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(read[0], " alpha one ");
            EXPECT_EQ(read[1], " alpha two ");
        } else {
            EXPECT_TRUE(read.empty());
        }
    }
}

// A text is read only while it is still the regular file the walk saw at its name: one
// replaced since by a FIFO is refused at once, without waiting for a writer; one replaced by a
// link to a file outside the folder, or by another file, is refused too. A link inside the
// folder that the walk took is still followed.
TEST_F(ConcRead, ATextIsReadOnlyWhileItIsTheFileTheWalkSaw) {
    for (const char* name : {"fifo.txt", "link.txt", "other.txt", "same.txt", "kept.txt"})
        WriteAll(texts / name, "light\n");
    WriteAll(dir / "secret.txt", "light SECRET\n");
    fs::create_directory(texts / "sub");
    WriteAll(texts / "sub" / "real.txt", "light\n");
    fs::create_symlink("sub/real.txt", texts / "via.txt");
    std::FILE* err = std::tmpfile();
    conc_show::TReporter report(err, false);
    std::string stop;
    const std::vector<conc_walk::TSource> sources =
        conc_walk::Walk(rtl::String(texts.u16string()), "", report, stop);
    // After the walk: each name now holds something else.
    fs::remove(texts / "fifo.txt");
    ASSERT_EQ(::mkfifo((texts / "fifo.txt").c_str(), 0600), 0);
    fs::remove(texts / "link.txt");
    fs::create_symlink(dir / "secret.txt", texts / "link.txt");
    // Made while the old file still holds its inode, so that it gets another.
    WriteAll(texts / "elsewhere.txt", "light other\n");
    fs::rename(texts / "elsewhere.txt", texts / "other.txt");
    WriteAll(texts / "same.txt", "light, written again in place\n");
    conc_read::TReader reader(report);
    std::vector<std::string> read;
    for (const conc_walk::TSource& s : sources) {
        conc_read::TText t;
        if (reader.ReadText(s, t))
            read.push_back(conc_show::Utf8(s.shown) +
                           (Holds(conc_show::Utf8(t.text), "again") ? " anew" : ""));
    }
    const std::string messages = Slurp(err);
    std::fclose(err);
    // via.txt is the first path to sub/real.txt, which the walk left out.
    EXPECT_EQ(read, (std::vector<std::string>{"kept.txt", "same.txt anew", "via.txt"}));
    for (const char* name : {"fifo.txt", "link.txt", "other.txt"})
        EXPECT_EQ(Occurrences(messages, "cannot read " + std::string(name) + ": "), 1u)
            << name << "\n"
            << messages;
    EXPECT_EQ(Occurrences(messages, "it is not a regular file"), 1u) << messages;
    EXPECT_EQ(Occurrences(messages, "it is no longer the file that was listed"), 2u) << messages;
    EXPECT_EQ(messages.find("SECRET"), std::string::npos) << messages;
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                              void (*)(const volatile void*));
}

// What the heap held at most, and how many blocks of at least large bytes were taken, while
// one lives. The address sanitizer's allocator hooks, once installed, stay for the process.
class THeapWatch {
public:
    explicit THeapWatch(size_t large) : start_(__sanitizer_get_current_allocated_bytes()) {
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        EXPECT_TRUE(installed);
        large_ = large;
        peak_ = start_;
        blocks_ = 0;
        watching_ = true;
    }
    ~THeapWatch() { watching_ = false; }
    THeapWatch(const THeapWatch&) = delete;
    THeapWatch& operator=(const THeapWatch&) = delete;

    // The most bytes held beyond those held at the start.
    size_t Held() const { return peak_ - start_; }
    size_t LargeBlocks() const { return blocks_; }

private:
    static void OnMalloc(const volatile void*, size_t n) {
        if (!watching_)
            return;
        peak_ = std::max<size_t>(peak_, __sanitizer_get_current_allocated_bytes());
        if (n >= large_)
            ++blocks_;
    }
    static void OnFree(const volatile void*) {}

    size_t start_;
    static inline std::atomic<bool> watching_{false};
    static inline std::atomic<size_t> peak_{0}, blocks_{0}, large_{0};
};
#endif

// A text is held at most twice while it is read: its bytes go to the format detection where
// the read left them, never copied first, so that the blocks as large as the text are three,
// the read's, the detection's and the text's, whatever the text's size. The text's size is
// one the read's pieces of 64 KiB grow its bytes to exactly.
TEST_F(ConcRead, ATextIsHeldAtMostTwiceWhileItIsRead) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocator's hooks come with the address sanitizer";
#else
    constexpr size_t kBytes = size_t{1} << 23;
    const auto utf16 = [&](bool little) {
        std::string b = little ? "\xFF\xFE" : "\xFE\xFF";
        for (size_t i = 0; b.size() < kBytes; ++i) {
            const char c = "zebra light "[i % 12];
            b += little ? std::string{c, '\0'} : std::string{'\0', c};
        }
        return b;
    };
    WriteAll(texts / "be.txt", utf16(false));
    WriteAll(texts / "le.txt", utf16(true));
    ASSERT_TRUE(WriteZip(texts / "m.zip", {{"le.txt", utf16(true)}}));
    std::FILE* err = std::tmpfile();
    conc_show::TReporter report(err, false);
    std::string stop;
    const std::vector<conc_walk::TSource> sources =
        conc_walk::Walk(rtl::String(texts.u16string()), "", report, stop);
    ASSERT_EQ(stop, "");
    ASSERT_EQ(sources.size(), 3u);
    conc_read::TReader reader(report);
    for (const conc_walk::TSource& s : sources) {
        SCOPED_TRACE(conc_show::Utf8(s.shown));
        conc_read::TText t;
        size_t held = 0, large = 0;
        {
            const THeapWatch watch(kBytes);
            ASSERT_TRUE(reader.ReadText(s, t));
            held = watch.Held();
            large = watch.LargeBlocks();
        }
        EXPECT_EQ(t.bytes, static_cast<int64_t>(kBytes));
        ASSERT_EQ(t.text.size(), (kBytes - 2) / 2 + 2);
        EXPECT_EQ(t.text.substr(0, 13), u" zebra light ");
        EXPECT_LE(held, 2 * kBytes + kBytes / 50);
        EXPECT_EQ(large, 3u);
    }
    reader.Close();
    EXPECT_EQ(Slurp(err), "");
    std::fclose(err);
#endif
}

// A UTF-16 text of more than 2 GiB (1,100,000,000 characters) is read and searched whole: its
// hits at its start, past character 2^30 and at its last word are listed at their places beside
// a small text's, saved and loaded back. It needs 2.2 GB of disk and about 10 GB of memory, so
// it runs only when QX_LARGE_TESTS is set.
TEST_F(ConcRead, AUtf16TextOf2GiBOrMoreIsReadAndSearchedWhole) {
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    constexpr int64_t kChars = 1'100'000'000;
    const std::vector<int64_t> hits = {0, (int64_t{1} << 30) + 1000, (int64_t{1} << 30) + 123457,
                                       kChars - 5};
    {
        std::ofstream f(texts / "big.txt", std::ios::binary);
        f.write("\xFF\xFE", 2);
        constexpr int64_t kBlock = int64_t{1} << 24; // characters per write
        std::u16string block;
        for (int64_t start = 0; start < kChars; start += kBlock) {
            const int64_t n = std::min(kBlock, kChars - start);
            block.resize(static_cast<size_t>(n));
            for (int64_t i = 0; i < n; ++i)
                block[static_cast<size_t>(i)] = u"ab "[(start + i) % 3];
            for (const int64_t at : hits)
                for (int64_t i = std::max<int64_t>(at - 1, 0); i <= at + 5 && i < kChars; ++i)
                    if (i >= start && i < start + n)
                        block[static_cast<size_t>(i - start)] =
                            i >= at && i < at + 5 ? u"zebra"[i - at] : u' ';
            // Little-endian on this machine, as the mark says.
            f.write(reinterpret_cast<const char*>(block.data()), n * 2);
        }
        ASSERT_TRUE(f.good());
    }
    ASSERT_EQ(fs::file_size(texts / "big.txt"), static_cast<uintmax_t>(2 * kChars + 2));
    WriteAll(texts / "small.txt", "one zebra here\n");
    const JobResult r = RunJob(Options({"zebra"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(Holds(r.out, "\n2 files, ")) << r.out;
    EXPECT_TRUE(Holds(r.out, ", 5 hits, ")) << r.out;
    QXBaseHolderUnit::TQXBaseHolder holder;
    const std::unique_ptr<TConcList> list = LoadList(holder, out / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<std::u16string, int64_t>> got;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const conc_list::TConcEntry* e = list->Entry(i);
        got.emplace_back(e->file.str(), e->position);
        EXPECT_EQ(e->hit, u"zebra");
        EXPECT_GE(e->permille, 0);
        EXPECT_LE(e->permille, 1000);
    }
    std::sort(got.begin(), got.end());
    std::vector<std::pair<std::u16string, int64_t>> expected;
    for (const int64_t at : hits)
        expected.emplace_back(u"big.txt", at);
    expected.emplace_back(u"small.txt", 4);
    EXPECT_EQ(got, expected);
}

// A text larger than a search takes is skipped before it is read, named with its size and the
// bound it is over: a file by its size, a member by the size its archive gives, held to the
// archive reader's limit as well, the smaller bound named; one just at its bound is read. By
// default the bound is the bytes of the longest text a search takes, in UTF-8 of three bytes
// to a character after its mark, and a member's limit 1 GiB.
TEST_F(ConcRead, ATextLargerThanASearchTakesIsSkippedBeforeItIsRead) {
    EXPECT_EQ(conc_read::MaxTextBytes(), int64_t{3} * (INT32_MAX - 4) + 3);
    EXPECT_EQ(zip::MaxEntrySize(), int64_t{1} << 30);
    WriteAll(texts / "a.txt", "light one\n");                                 // 10 bytes
    ASSERT_TRUE(WriteZip(texts / "b.zip", {{"m.txt", "light in a member"}})); // 17 bytes
    const std::string file = "qxconc: skipping a.txt: it is too large to search (10 bytes): ";
    const std::string member =
        "qxconc: skipping b.zip/m.txt: it is too large to search (17 bytes): ";
    const auto search = [](int64_t n) {
        return "a search takes texts of up to " + std::to_string(n) + " bytes\n";
    };
    const auto archive = [](int64_t n) {
        return "a member of an archive is read up to " + std::to_string(n) + " bytes\n";
    };
    constexpr int64_t kNone = zip::kDefaultMaxEntrySize;
    const struct {
        int64_t bound, entries;
        bool fileRead, memberRead, memberByEntries;
    } cases[] = {
        {9, kNone, false, false, false}, {10, kNone, true, false, false},
        {16, kNone, true, false, false}, {17, kNone, true, true, false},
        {100, 16, true, false, true},    {100, 17, true, true, false},
        {9, 16, false, false, false},    {16, 9, true, false, true},
        {16, 16, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bound) + " " + std::to_string(c.entries));
        JobResult r;
        {
            const conc_read::TTextBytesBound bound(c.bound);
            const TEntryLimit entries(c.entries);
            // Reading a text over the bound would raise: it is never read.
            std::optional<conc_read::TTextFault> fault;
            if (!c.fileRead || !c.memberRead)
                fault.emplace(c.fileRead ? u"b.zip/m.txt" : u"a.txt", conc_read::fault_stream);
            r = RunJob(Options({"light"}));
        }
        EXPECT_EQ(Holds(r.err, file + search(c.bound)), !c.fileRead) << r.err;
        const std::string memberBound = c.memberByEntries ? archive(c.entries) : search(c.bound);
        EXPECT_EQ(Holds(r.err, member + memberBound), !c.memberRead) << r.err;
        EXPECT_EQ(Occurrences(r.err, "skipping "), (c.fileRead ? 0 : 1) + (c.memberRead ? 0 : 1))
            << r.err;
        EXPECT_FALSE(Holds(r.err, "cannot be read")) << r.err;
        const int read = (c.fileRead ? 1 : 0) + (c.memberRead ? 1 : 0);
        EXPECT_EQ(r.status, read == 0 ? conc_job::exit_bad_input : conc_job::exit_ok) << r.err;
        if (read > 0) {
            EXPECT_TRUE(Holds(r.out, "\n" + std::to_string(read) + " files, ")) << r.out;
        }
    }
}

// A text whose bytes give no text is left out with a message, and not counted as read.
TEST_F(ConcRead, ATextWhoseConversionFailsIsSkippedAndNotCounted) {
    WriteAll(dir / "texts" / "a.txt", "caf\xE9 one");
    WriteAll(dir / "texts" / "b.txt", "plain caf\xC3\xA9 two");
    WriteAll(dir / "texts" / "c.txt", "caf\xE9 three");
    JobResult r;
    {
        codepages_testing::FailingConversions failing;
        r = RunJob(Options({"caf*"}));
    }
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    for (const char* name : {"a.txt", "c.txt"})
        EXPECT_TRUE(Holds(r.err, std::string("skipping ") + name +
                                     ": its bytes give no text in Windows-1252"))
            << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 3 words, 1 hits")) << r.out;
    // The message names the page the texts are read in.
    {
        codepages_testing::FailingConversions failing;
        conc_job::TOptions o = Options({"caf*"});
        o.code_page = 936;
        r = RunJob(o);
    }
    EXPECT_TRUE(Holds(r.err, "skipping a.txt: its bytes give no text in GBK (code page 936) ("))
        << r.err;
    // With only such texts, there is nothing to search.
    fs::remove(dir / "texts" / "b.txt");
    {
        codepages_testing::FailingConversions failing;
        r = RunJob(Options({"caf*"}));
    }
    EXPECT_EQ(r.status, conc_job::exit_bad_input) << r.err;
    EXPECT_TRUE(Holds(r.err, "no text files")) << r.err;
}

// ---- texts in legacy code pages ----

// utf8 in the charset, as ICU converts it; every character must be one the charset holds.
std::string Encoded(const std::string& utf8, const char* charset) {
    UErrorCode e = U_ZERO_ERROR;
    std::string out(utf8.size() * 4 + 16, '\0');
    const int32_t n = ucnv_convert(charset, "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                                   utf8.data(), static_cast<int32_t>(utf8.size()), &e);
    EXPECT_TRUE(U_SUCCESS(e)) << charset << ": " << u_errorName(e);
    out.resize(U_SUCCESS(e) ? static_cast<size_t>(n) : 0);
    // What the charset lacks would come out as its substitute.
    std::string back(out.size() * 4 + 16, '\0');
    const int32_t m = ucnv_convert("UTF-8", charset, back.data(), static_cast<int32_t>(back.size()),
                                   out.data(), static_cast<int32_t>(out.size()), &e);
    back.resize(U_SUCCESS(e) ? static_cast<size_t>(m) : 0);
    EXPECT_EQ(back, utf8) << charset;
    return out;
}

// Prose of a few hundred bytes in each, with a word of its own twice where punctuation or
// spaces part it.
const std::string kChinese =
    "我们今天去了首都。北京，是中国的首都，也是一座很大的城市。这个城市有很多古老的建筑和美丽的"
    "公园，每年都有许多人从世界各地来这里旅游。春天的时候，公园里开满了鲜花，人们在湖边散步，孩"
    "子们在草地上玩耍。我们都很喜欢，北京。\n";
const std::string kTraditional =
    "我們今天去了首都。北京，是中國的首都，也是一座很大的城市。這個城市有很多古老的建築和美麗的"
    "公園，每年都有許多人從世界各地來這裡旅遊。春天的時候，公園裡開滿了鮮花，人們在湖邊散步，孩"
    "子們在草地上玩耍。\n";
const std::string kJapanese =
    "私たちは東京へ行きました。東京は日本の首都で、とても大きな都市です。春になると、公園には桜の"
    "花がたくさん咲いて、多くの人々がお花見を楽しみます。電車はいつも混んでいますが、とても便利で"
    "す。\n";
const std::string kKorean = "서울은 대한민국의 수도이며 가장 큰 도시이다. 한강이 도시의 가운데를 "
                            "흐르고, 많은 사람들이 강변에서 산책을 즐긴다. 봄에는 벚꽃이 피고 "
                            "가을에는 단풍이 아름답다. 매년 세계 여러 나라에서 많은 관광객이 "
                            "이곳을 찾는다.\n";
const std::string kRussian =
    "Москва - столица России, крупнейший по численности населения город страны. Город стоит на "
    "берегах реки, в центре Восточно-Европейской равнины. Москва известна своими историческими "
    "памятниками, театрами и музеями. Каждый год сюда приезжают миллионы туристов со всего мира, "
    "чтобы увидеть Красную площадь и Кремль.\n";
const std::string kGreek =
    "Η Αθήνα είναι η πρωτεύουσα της Ελλάδας και μία από τις αρχαιότερες πόλεις του κόσμου. Η "
    "ιστορία της πόλης ξεκινά πριν από τρεις χιλιάδες χρόνια. Κάθε χρόνο πολλοί επισκέπτες "
    "έρχονται για να δουν την Ακρόπολη και τα μουσεία της.\n";
const std::string kHebrew =
    "ירושלים היא עיר עתיקה מאוד, והיא חשובה לאנשים רבים בעולם. בעיר יש חומות, שווקים ובתי כנסת "
    "רבים. בכל שנה מגיעים אליה תיירים רבים מכל העולם כדי לראות את העיר העתיקה.\n";
const std::string kThai = "เราไปกรุงเทพวันนี้ กรุงเทพเป็นเมืองหลวงของประเทศไทย กรุงเทพใหญ่มาก "
                          "มีวัดและตลาดมากมาย นักท่องเที่ยวจำนวนมากมาเยี่ยมชมทุกปี\n";
const std::string kFrench = "À l'été, l'élève a déjà vu où était la fête: crème brûlée, "
                            "pâté, ça été là. Où êtes-vous? Déçu, ému, ôté.\n";

// The note on a text read as Windows-1252 that looks like another page.
std::string LooksLike(const std::string& page, uint32_t number) {
    return "read as Windows-1252, but it looks like " + page + " (code page " +
           std::to_string(number) + "); give --code-page " + std::to_string(number) +
           " to read it so";
}

// A text read as the default page is named where its first 8 KiB, one byte in eight of them
// or more above 0x7F, look like a page of another script to the charset detector: with the
// option that reads it, or as not read here. Thai comes out as a multi-byte page at a
// confidence too low to be taken; Western texts and UTF-8 say nothing.
TEST(ConcCodePageSniffer, NamesTheBestMatchWhereItIsSureEnough) {
    // 24 characters of GBK, 48 bytes above 0x7F, and ASCII.
    const std::string gbk24 = Encoded("北京是中国的首都也是一座很大的城市这个城市有很多", "GBK");
    ASSERT_EQ(gbk24.size(), 48u);
    const std::string gbk = Encoded(kChinese, "GBK");
    std::string gbk8;
    for (int i = 0; i < 8; ++i)
        gbk8 += gbk;
    const struct {
        const char* name;
        std::string bytes;
        std::string note;
    } cases[] = {
        {"GBK", gbk, LooksLike("GBK", 936)},
        {"GB18030", Encoded(kChinese, "GB18030"), LooksLike("GBK", 936)},
        {"Big5", Encoded(kTraditional, "Big5"), LooksLike("Big5", 950)},
        {"Shift_JIS", Encoded(kJapanese, "Shift_JIS"), LooksLike("Shift_JIS", 932)},
        {"EUC-KR", Encoded(kKorean, "EUC-KR"), LooksLike("EUC-KR", 949)},
        {"EUC-JP", Encoded(kJapanese, "EUC-JP"),
         "read as Windows-1252, but it looks like EUC-JP, which is not read here; convert it to "
         "UTF-8"},
        {"Windows-1251", Encoded(kRussian, "windows-1251"), LooksLike("Windows-1251", 1251)},
        {"KOI8-R", Encoded(kRussian, "KOI8-R"), LooksLike("KOI8-R", 20866)},
        {"ISO-8859-7", Encoded(kGreek, "ISO-8859-7"), LooksLike("ISO-8859-7", 28597)},
        {"Windows-1255", Encoded(kHebrew, "windows-1255"), LooksLike("ISO-8859-8", 28598)},
        {"TIS-620", Encoded(kThai, "TIS-620"), ""},
        // "Москва - ст", a match of Windows-1251 at a confidence of 30.
        {"at the least confidence", Encoded(kRussian, "windows-1251").substr(0, 11),
         LooksLike("Windows-1251", 1251)},
        {"Windows-1252", Encoded(kFrench, "windows-1252"), ""},
        {"UTF-8", kChinese, ""},
        {"nothing", "", ""},
        {"one byte in eight", gbk24 + std::string(336, 'a'), LooksLike("GBK", 936)},
        {"less than one byte in eight", gbk24 + std::string(337, 'a'), ""},
        // The first 8 KiB alone count.
        {"a long tail of ASCII", gbk8 + std::string(1 << 16, 'a'), LooksLike("GBK", 936)},
        {"ASCII for 8 KiB first", std::string(8192, 'a') + gbk, ""},
        {"ASCII for 8 KiB less 1 first", std::string(8191, 'a') + gbk, ""},
    };
    conc_read::TCodePageSniffer sniffer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sniffer.Note(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.note);
    }
}

// The page --code-page names, as a number or by name, and as messages name it.
TEST(ConcCodePage, IsNamedByNumberOrName) {
    const struct {
        const char* typed;
        uint32_t page; // 0: refused
        const char* shown;
    } cases[] = {
        {"936", 936, "GBK (code page 936)"},
        {"GBK", 936, nullptr},
        {"gbk", 936, nullptr},
        {"950", 950, "Big5 (code page 950)"},
        {"big5", 950, nullptr},
        {"932", 932, "Shift_JIS (code page 932)"},
        {"SHIFT_JIS", 932, nullptr},
        {"949", 949, "EUC-KR (code page 949)"},
        {"EUC-KR", 949, nullptr},
        {"874", 874, "Windows-874 (code page 874)"},
        {"1250", 1250, "Windows-1250 (code page 1250)"},
        {"1251", 1251, "Windows-1251 (code page 1251)"},
        {"windows-1251", 1251, nullptr},
        {"1252", 1252, "Windows-1252"},
        {"1258", 1258, "Windows-1258 (code page 1258)"},
        {"20866", 20866, "KOI8-R (code page 20866)"},
        {"koi8-r", 20866, nullptr},
        {"21866", 21866, "KOI8-U (code page 21866)"},
        {"28591", 28591, "ISO-8859-1 (code page 28591)"},
        {"ISO-8859-5", 28595, "ISO-8859-5 (code page 28595)"},
        {"28599", 28599, "ISO-8859-9 (code page 28599)"},
        {"ISO-8859-15", 28605, "ISO-8859-15 (code page 28605)"},
        {"866", 866, "code page 866"},
        {"00936", 936, nullptr},
        {"99999", 0, nullptr},
        {"54936", 0, nullptr},
        {"GB18030", 0, nullptr},
        {"20932", 0, nullptr},
        {"51932", 0, nullptr},
        {"EUC-JP", 0, nullptr},
        {"65001", 0, nullptr},
        {"UTF-8", 0, nullptr},
        {"0", 0, nullptr},
        {"1", 0, nullptr},
        {"", 0, nullptr},
        {"-936", 0, nullptr},
        {"936 ", 0, nullptr},
        {"0x3A8", 0, nullptr},
        // Past 16 bits, a page would be read as its low bits.
        {"66472", 0, nullptr},
        {"4294968232", 0, nullptr},
        {"ISO-8859-", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(conc_read::CodePageNamed(c.typed), c.page);
        if (c.shown != nullptr) {
            EXPECT_EQ(conc_read::CodePageShown(c.page), c.shown);
        }
    }
}

// A text in a legacy code page is read in the page given (its hits in their own characters);
// without one, as Windows-1252, which finds nothing, with a note naming the page it looks like.
// A page given is not second-guessed.
TEST_F(ConcRead, ATextInALegacyCodePageIsReadInThePageGivenOrNamed) {
    const std::string gbk = Encoded(kChinese, "GBK");
    const std::string cyrillic = Encoded(kRussian, "windows-1251");
    const struct {
        const char* name;
        std::string bytes;
        std::string word;
        uint32_t page; // 0: none given
        int32_t hits;
        std::string err;
        std::string line = ""; // a piece of the first line
    } cases[] = {
        {"GBK in 936", gbk, "北京", 936, 2, "", "是中国的首都"},
        {"GBK", gbk, "北京", 0, 0, "qxconc: a.txt: " + LooksLike("GBK", 936) + "\n"},
        {"Windows-1251 in 1251", cyrillic, "Москва", 1251, 2, "", "столица России"},
        {"Windows-1251", cyrillic, "Москва", 0, 0,
         "qxconc: a.txt: " + LooksLike("Windows-1251", 1251) + "\n"},
        {"EUC-JP", Encoded(kJapanese, "EUC-JP"), "東京", 0, 0,
         "qxconc: a.txt: read as Windows-1252, but it looks like EUC-JP, which is not read here; "
         "convert it to UTF-8\n"},
        {"GBK in 1252 given", gbk, "北京", 1252, 0, ""},
        {"GBK in 1251 given", gbk, "北京", 1251, 0, ""},
        {"TIS-620 in 874", Encoded(kThai, "TIS-620"), "กรุงเทพ*", 874, 2, "", "กรุงเทพใหญ่มาก"},
        // A text that holds UTF-8 is named with the page it is read in.
        {"UTF-8 with a stray byte in 1251", "caf\xC3\xA9 \xFF Москва", "Москва", 1251, 0,
         "qxconc: a.txt: read as Windows-1251 (code page 1251): it holds UTF-8 text, but its "
         "byte at offset 6 is not UTF-8\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(texts / "a.txt", c.bytes);
        conc_job::TOptions o = Options({c.word});
        o.code_page = c.page;
        const JobResult r = RunJob(o);
        EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, " words, " + std::to_string(c.hits) + " hits, ")) << r.out;
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(Holds(r.out, c.line)) << r.out;
    }
}

// The texts of the bundled corpus that are read as Windows-1252 are not named.
TEST_F(ConcRead, TheCorpusTextsInWindows1252AreNotNamed) {
    const JobResult r = RunJob(JobOptions(QXCONC_CORPUS, out, {"light"}));
    EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_EQ(r.err, "");
}

} // namespace
