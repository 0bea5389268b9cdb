// How the concordance host reads its texts: zip members opened once per archive and taken by
// number, each one not read reported with its archive and the reason, texts read as
// Windows-1252 that hold UTF-8 reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_testing.h"
#include "intl/codepages_testing.h"
#include "rtl/streams.h"
#include "textproc/QXBaseHolderUnit.h"
#include "zip/archive.h"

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
    WriteAll(dir / "texts" / "b.zip", "not an archive at all");
    WriteAll(dir / "texts" / "c.zip", "PK\x03\x04 and then nothing of an archive");

    TEntryLimit limit(kLimit);
    conc_job::TOptions o = Options({"light"});
    o.sort = "POS";
    const JobResult r = RunJob(o);
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    for (const char* message : {
             "skipping member big.txt of archive a.zip: it is larger than the limit of 64 bytes",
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
}

// The rule that takes a text for Windows-1252 stays; the user learns where its UTF-8 breaks.
TEST_F(ConcRead, ATextReadAsWindows1252ThatHoldsUtf8IsReportedWithTheFirstByteNotUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        int64_t offset; // -1: no message
    } cases[] = {
        {"UTF-8 with one stray byte", "caf\xC3\xA9 au lait, caf\xC3\xA9 \xFF noir", 21},
        {"a cut sequence after UTF-8", "\xC3\xA9t\xC3\xA9 caf\xC3", 9},
        {"an overlong form first", "\xC0\xAF caf\xC3\xA9 noir", 0},
        {"an encoded surrogate", "caf\xC3\xA9 \xED\xA0\x80 noir", 6},
        {"plain Windows-1252", "caf\xE9 au lait", -1},
        {"all UTF-8", "caf\xC3\xA9 au lait", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "texts" / "a.txt", c.bytes);
        const JobResult r = RunJob(Options({"caf*"}));
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        if (c.offset < 0) {
            EXPECT_FALSE(Holds(r.err, "Windows-1252")) << r.err;
        } else {
            EXPECT_TRUE(Holds(r.err, "a.txt: read as Windows-1252")) << r.err;
            EXPECT_TRUE(Holds(r.err, "offset " + std::to_string(c.offset) + " is not UTF-8"))
                << r.err;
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
    // With only such texts, there is nothing to search.
    fs::remove(dir / "texts" / "b.txt");
    {
        codepages_testing::FailingConversions failing;
        r = RunJob(Options({"caf*"}));
    }
    EXPECT_EQ(r.status, conc_job::exit_bad_input) << r.err;
    EXPECT_TRUE(Holds(r.err, "no text files")) << r.err;
}

} // namespace
