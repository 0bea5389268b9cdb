#include "listdata/modify_source_texts_basics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/registry_utils.h"
#include "os/safe_write.h"
#include "os/temp_folder_testing.h"
#include "rtl/dates.h"

namespace mst = modify_source_texts_basics;
namespace fs = std::filesystem;

namespace {

// UTF-16LE bytes of a text, written out unit by unit.
std::string Utf16le(std::u16string_view s) {
    std::string b;
    for (char16_t c : s) {
        b += static_cast<char>(c & 0xFF);
        b += static_cast<char>(c >> 8);
    }
    return b;
}

std::string Utf16be(std::u16string_view s) {
    std::string b;
    for (char16_t c : s) {
        b += static_cast<char>(c >> 8);
        b += static_cast<char>(c & 0xFF);
    }
    return b;
}

const std::string kBom = "\xFF\xFE";

class SourceTextEdits : public os_testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        mst::modify_source_texts_logfullfilename = Path("log.txt");
    }
    void TearDown() override {
        mst::modify_source_texts_logfullfilename.clear();
        TempFolderTest::TearDown();
    }
};

TEST(SourceTextMarkers, WithStartAndCloseMarkers) {
    const struct {
        const char16_t *s, *expected;
    } cases[] = {
        {u"N", u"<ut_N/>"}, {u"<x>", u"<x>"}, {u"<x", u"<x/>"},
        {u"x>", u"<ut_x>"}, {u"", u"<ut_/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mst::WithStartAndCloseMarkers(c.s), c.expected);
}

TEST(SourceTextMarkers, StampsBothWays) {
    const rtl::TDateTime christmas = rtl::EncodeDate(2006, 12, 25) + rtl::EncodeTime(15, 30, 0, 0);
    EXPECT_EQ(mst::ThenAsInteger(christmas), u"200612251530");
    EXPECT_DOUBLE_EQ(mst::IntegerStrToDayAndTime(u"200612251530"), christmas);
    // A year that is no number is 2006.
    EXPECT_DOUBLE_EQ(mst::IntegerStrToDayAndTime(u"abcd12251530"), christmas);
    EXPECT_EQ(mst::NowAsInteger().size(), 12u);
    for (const char16_t* bad :
         {u"20061225153", u"2006122515 0", u"200613251530", u"", u"200612251590"}) {
        const rtl::TDateTime before = rtl::Now();
        const rtl::TDateTime t = mst::IntegerStrToDayAndTime(bad);
        const rtl::TDateTime after = rtl::Now();
        EXPECT_GE(t, before) << rtl::StringToUtf8(bad);
        EXPECT_LE(t, after) << rtl::StringToUtf8(bad);
    }
}

TEST(SourceTextMarkers, ModificationsAndLogFields) {
    EXPECT_EQ(mst::StringToModification(u"SET"), mst::mst_set);
    EXPECT_EQ(mst::StringToModification(u"SEARCHWORD"), mst::mst_search_word);
    EXPECT_EQ(mst::StringToModification(u"UNDO"), mst::mst_undo);
    EXPECT_EQ(mst::StringToModification(u"set"), mst::mst_none);
    EXPECT_EQ(mst::StringToModification(u""), mst::mst_none);
    const rtl::String line = u"AB\td\tb\t<ut_AB1/>\tSET\t3\t\t\t<ut_x/>\t";
    const struct {
        int32_t n;
        const char16_t* expected;
    } cases[] = {{1, u"AB"}, {2, u"d"}, {4, u"<ut_AB1/>"}, {7, u""}, {9, u"<ut_x/>"},
                 {10, u""},  {11, u""}, {20, u""},         {0, u""}};
    for (const auto& c : cases)
        EXPECT_EQ(mst::LogParameters(line, u"\t", c.n), c.expected) << c.n;
    // The next field starts one character after a separator's start.
    EXPECT_EQ(mst::LogParameters(u"a::b", u"::", 2), u":b");
}

TEST_F(SourceTextEdits, TwoLineLogByteForByte) {
    EXPECT_EQ(mst::LogDateReference(u"x\ty", u"b", u"A<B>\x01", u"d", u"e", 3, mst::mst_set),
              u"<ut_AB1/>");
    EXPECT_EQ(mst::LogDateReference(u"a2", u"b\r\n2", u"", u"d2", u"e2", 4, mst::mst_search_word),
              u"<ut__2/>");
    const rtl::String user = registry_utils::Registry_Current_User();
    const std::string expected =
        kBom + Utf16le(u"AB\td\tb\t<ut_AB1/>\tSET\t3\t\t\t<ut_x y/>\t\r\n") +
        Utf16le(user + u"\td2\tb  2\t<ut__2/>\tSEARCHWORD\t4\ta2\te2\t\r\n");
    EXPECT_EQ(Get("log.txt"), expected);
    // mst_undo logs no further fields; a log whose last line lacks its break gets one.
    Put("log.txt", kBom + Utf16le(u"one"));
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"Z", u"d", u"e", 0, mst::mst_undo), u"<ut_Z2/>");
    EXPECT_EQ(Get("log.txt"), kBom + Utf16le(u"one\r\nZ\td\tb\t<ut_Z2/>\tUNDO\t0\t\r\n"));
    // The log written anew keeps its permission bits, never a set-id bit.
    ASSERT_EQ(::chmod(Native("log.txt").c_str(), 04640), 0);
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"Z", u"d", u"e", 0, mst::mst_undo), u"<ut_Z3/>");
    struct stat st {};
    ASSERT_EQ(::lstat(Native("log.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // As root, another user's log stays theirs.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Native("log.txt").c_str(), 65534, 65534), 0);
        EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"Z", u"d", u"e", 0, mst::mst_undo),
                  u"<ut_Z4/>");
        ASSERT_EQ(::lstat(Native("log.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

TEST_F(SourceTextEdits, LogWithoutANameOrUnreadable) {
    mst::modify_source_texts_logfullfilename.clear();
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"AB", u"d", u"e", 1, mst::mst_set), u"");
    // An unreadable log (odd UTF-16) stays as it was.
    mst::modify_source_texts_logfullfilename = Path("log.txt");
    const std::string odd = kBom + Utf16le(u"x") + "y";
    Put("log.txt", odd);
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"AB", u"d", u"e", 1, mst::mst_set), u"");
    EXPECT_EQ(Get("log.txt"), odd);
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"AB", u"d", u"e", 1,
                                    static_cast<mst::TModifySourceTexts>(9)),
              u"");
}

TEST_F(SourceTextEdits, BlanksOfAStretchInUtf16) {
    // LF breaks, no final break.
    Put("t.txt", kBom + Utf16le(u"ab c\n<d e>f g"));
    EXPECT_EQ(mst::AlterFileW(Path("t.txt"), u'_', 2, 100), u"b c\n<d e>f g");
    EXPECT_EQ(Get("t.txt"), kBom + Utf16le(u"ab_c\n<d e>f_g"));
    EXPECT_EQ(mst::AlterFileW(Path("t.txt"), u'#', 50, 3), u"");
    EXPECT_EQ(Get("t.txt"), kBom + Utf16le(u"ab_c\n<d e>f_g"));
    EXPECT_EQ(mst::AlterFileW(Path("none.txt"), u'_', 1, 3), u"");
    // A UTF-8 text without a byte-order mark is read as UTF-8.
    Put("u8.txt", "caf\xC3\xA9 au lait");
    EXPECT_EQ(mst::AlterFileW(Path("u8.txt"), u'_', 1, 7), u"caf\u00E9 au");
    EXPECT_EQ(Get("u8.txt"), kBom + Utf16le(u"caf\u00E9_au lait"));
    // A zip archive is no text: nothing is written.
    const std::string zip("PK\x03\x04 a b c", 10);
    Put("z.zip", zip);
    EXPECT_EQ(mst::AlterFileW(Path("z.zip"), u'_', 1, 10), u"");
    EXPECT_EQ(Get("z.zip"), zip);
}

TEST_F(SourceTextEdits, BlanksOfAStretchIn8Bits) {
    // 1252 with a NUL and an e acute, CR LF, no final break.
    const std::string text("caf\xE9 \0 x\r\ny z", 13);
    Put("t.txt", text);
    EXPECT_EQ(mst::AlterFileA(Path("t.txt"), '_', 4, 5), rtl::String(u"\u00E9 \0 x", 5));
    EXPECT_EQ(Get("t.txt"), std::string("caf\xE9_\0_x\r\ny z", 13));
    // A UTF-16 text that the 8-bit page cannot hold is not written.
    const std::string cyrillic = kBom + Utf16le(u"\u043C\u0438\u0440 a b");
    Put("u.txt", cyrillic);
    EXPECT_EQ(mst::AlterFileA(Path("u.txt"), '_', 1, 10), u"");
    EXPECT_EQ(Get("u.txt"), cyrillic);
}

TEST_F(SourceTextEdits, InsertionsKeepEveryOtherByte) {
    // UTF-16: byte position 4 is before character 2.
    Put("w.txt", kBom + Utf16le(u"ab\ncd"));
    rtl::String s = u"X";
    EXPECT_EQ(mst::InsertedIntoSourceText(Path("w.txt"), s, 4, 0x0409, true), 7u);
    EXPECT_EQ(s, u"<ut_X/>");
    EXPECT_EQ(Get("w.txt"), kBom + Utf16le(u"a<ut_X/>b\ncd"));

    // 1252 with a NUL: the marker's bytes before byte 5.
    Put("a.txt", std::string("caf\xE9 \0x", 7));
    s = u"AB1";
    EXPECT_EQ(mst::InsertedIntoSourceText(Path("a.txt"), s, 5, 0x0409, false), 9u);
    EXPECT_EQ(Get("a.txt"), std::string("caf\xE9<ut_AB1/> \0x", 16));

    // 1251 with Cyrillic initials: inserted as 1251 bytes, the rest untouched.
    const std::string russian = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0";
    Put("r.txt", russian);
    s = u"\u0410\u04111";
    EXPECT_EQ(mst::InsertedIntoSourceText(Path("r.txt"), s, 7, 0x0419, false), 9u);
    EXPECT_EQ(Get("r.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2<ut_\xC0\xC1"
                            "1/> \xEC\xE8\xF0");
    // A page that lacks a character of the marker inserts nothing.
    Put("r.txt", russian);
    s = u"\u0410\u04111";
    EXPECT_EQ(mst::InsertedIntoSourceText(Path("r.txt"), s, 7, 0x0409, false), 0u);
    EXPECT_EQ(Get("r.txt"), russian);
    s = u"x";
    EXPECT_EQ(mst::InsertedIntoSourceText(Path("none.txt"), s, 1, 0x0409, false), 0u);
}

// Unicode texts, with or without a byte-order mark, are decoded as sniffing finds them and saved
// in the same form; a text not in the form the caller states is left alone.
TEST_F(SourceTextEdits, InsertionsIntoUnicodeTextsWithoutAMark) {
    const std::u16string text = u"the cat sat on the mat by the door of the hall";
    const std::u16string marked = u"the <ut_X/>cat sat on the mat by the door of the hall";
    const std::string utf8 = "caf\xC3\xA9 au lait, tr\xC3\xA8s bien";
    const struct {
        const char* what;
        std::string bytes;
        bool is_unicode;
        std::string expected; // empty: refused, the file as it was
    } cases[] = {
        {"UTF-16 without a mark", Utf16le(text), true, Utf16le(marked)},
        {"UTF-16 with its mark", kBom + Utf16le(text), true, kBom + Utf16le(marked)},
        {"big-endian UTF-16 with its mark stays big-endian", "\xFE\xFF" + Utf16be(text), true,
         "\xFE\xFF" + Utf16be(marked)},
        {"UTF-8 without a mark", utf8, true, "caf\xC3\xA9<ut_X/> au lait, tr\xC3\xA8s bien"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, true,
         "\xEF\xBB\xBF"
         "caf\xC3\xA9<ut_X/> au lait, tr\xC3\xA8s bien"},
        {"plain ASCII", "the cat sat", true, "the <ut_X/>cat sat"},
        {"8-bit text said to be Unicode", "caf\xE9 au lait", true, ""},
        {"UTF-16 said to be 8-bit", Utf16le(text), false, ""},
        {"UTF-8 said to be 8-bit", utf8, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("t.txt", c.bytes);
        rtl::String s = u"X";
        // Byte position 10 is before character 5 (1-based) of a Unicode text, byte 5 of another.
        const uint32_t n = mst::InsertedIntoSourceText(Path("t.txt"), s, c.is_unicode ? 10 : 5,
                                                       0x0409, c.is_unicode);
        EXPECT_EQ(n, c.expected.empty() ? 0u : 7u);
        EXPECT_EQ(Get("t.txt"), c.expected.empty() ? c.bytes : c.expected);
    }
}

// The backup of a text has only the text's permission bits: a set-id text gives no set-id
// backup, whoever makes it.
TEST_F(SourceTextEdits, ABackupKeepsNoSetIdBit) {
    const struct {
        mode_t text, backup;
    } cases[] = {{04755, 0755}, {06755, 0755}, {02775, 0775}, {01644, 0644}};
    for (const auto& c : cases) {
        char what[16];
        std::snprintf(what, sizeof what, "%04o", c.text);
        SCOPED_TRACE(what);
        std::filesystem::remove(Native("s.original"));
        Put("s.txt", "a program");
        ASSERT_EQ(::chmod(Native("s.txt").c_str(), c.text), 0);
        rtl::TStringList done;
        ASSERT_TRUE(mst::EnsureBackup(Path("s.txt"), done));
        EXPECT_EQ(Get("s.original"), "a program");
        struct stat st {};
        ASSERT_EQ(::lstat(Native("s.original").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.backup);
    }
}

TEST_F(SourceTextEdits, BackupOnceNeverOverwritten) {
    Put("a.txt", "first");
    rtl::TStringList done;
    EXPECT_TRUE(mst::EnsureBackup(Path("a.txt"), done));
    Put("a.txt", "second");
    EXPECT_TRUE(mst::EnsureBackup(Path("a.txt"), done));
    EXPECT_EQ(Get("a.original"), "first");
    EXPECT_EQ(done.Count(), 1);
    // "a.original" is "a.txt"'s: "a.htm" gets "a.htm.original", "a.original" is kept.
    Put("a.htm", "html");
    EXPECT_TRUE(mst::EnsureBackup(Path("a.htm"), done));
    EXPECT_EQ(Get("a.original"), "first");
    EXPECT_EQ(Get("a.htm.original"), "html");
    // Names are compared exactly.
    Put("A.txt", "upper");
    EXPECT_TRUE(mst::EnsureBackup(Path("A.txt"), done));
    EXPECT_EQ(Get("A.original"), "upper");
    EXPECT_EQ(done.Count(), 3);
    EXPECT_FALSE(mst::EnsureBackup(u"", done));
    EXPECT_FALSE(mst::EnsureBackup(Path("none.txt"), done));
    EXPECT_EQ(done.Count(), 3);
    // A later run: a backup no other file's stem can claim is this file's own, kept as it is;
    // "a.original" could be "a.htm"'s, so "a.txt" gets a name of its own.
    Put("b.txt", "b now");
    Put("b.original", "b before");
    Put("b.original.original", "kept");
    Put("b.original.txt", "b.original's text");
    rtl::TStringList later;
    EXPECT_TRUE(mst::EnsureBackup(Path("b.txt"), later));
    EXPECT_TRUE(mst::EnsureBackup(Path("a.txt"), later));
    EXPECT_TRUE(mst::EnsureBackup(Path("b.original"), later)); // its own name: the whole name
    EXPECT_EQ(Get("b.original"), "b before");
    EXPECT_EQ(Get("b.original.original"), "kept");
    EXPECT_EQ(Get("a.txt.original"), "second");
    EXPECT_EQ(Get("a.original"), "first");
    EXPECT_EQ(Names(), (std::set<std::string>{"A.original", "A.txt", "a.htm", "a.htm.original",
                                              "a.original", "a.txt", "a.txt.original", "b.original",
                                              "b.original.original", "b.original.txt", "b.txt"}));
}

// A backup's name that is no regular file of its own holds no backup: a link there, to the text
// itself (whose edit would then leave its old bytes nowhere) or to another file, gives false
// and is left as it is, with the text, the file it leads to and done; so is the text's own
// entry under the backup's name.
TEST_F(SourceTextEdits, ALinkAtTheBackupsNameIsNoBackup) {
    Put("other.txt", "other");
    for (const char* leadsTo : {"t.txt", "other.txt"}) {
        SCOPED_TRACE(leadsTo);
        fs::remove(Native("t.original"));
        Put("t.txt", "text");
        fs::create_symlink(Native(leadsTo), Native("t.original"));
        rtl::TStringList done;
        EXPECT_FALSE(mst::EnsureBackup(Path("t.txt"), done));
        EXPECT_EQ(done.Count(), 0);
        EXPECT_TRUE(fs::is_symlink(Native("t.original")));
        EXPECT_EQ(fs::read_symlink(Native("t.original")), Native(leadsTo));
        EXPECT_EQ(Get("t.txt"), "text");
        EXPECT_EQ(Get("other.txt"), "other");
        EXPECT_EQ(Names(), (std::set<std::string>{"other.txt", "t.original", "t.txt"}));
    }
    // A file system that ignores letter case gives "T.original" to the text "T.ORIGINAL" itself;
    // a hard link gives the two names one entry in the same way.
    Put("T.ORIGINAL", "text");
    ASSERT_EQ(::link(Native("T.ORIGINAL").c_str(), Native("T.original").c_str()), 0);
    rtl::TStringList done;
    EXPECT_FALSE(mst::EnsureBackup(Path("T.ORIGINAL"), done));
    EXPECT_EQ(done.Count(), 0);
    EXPECT_EQ(Get("T.ORIGINAL"), "text");
    EXPECT_EQ(Names(), (std::set<std::string>{"T.ORIGINAL", "T.original", "other.txt", "t.original",
                                              "t.txt"}));
}

// Each edit under each fault: the n-th write fails, the rename fails, or the file it works on
// changes before the commit. Each must report failure and leave the text, its backup and the
// log as they were, with no temporary file.
TEST_F(SourceTextEdits, FaultInjectionLeavesEverythingAsItWas) {
    const std::string utf16 = kBom + Utf16le(u"ab c\nd e");
    const std::string ansi("ab c\0d e", 8);
    const std::string log = kBom + Utf16le(u"X\td\tb\t<ut_X1/>\tUNDO\t0\t\r\n");
    rtl::TStringList done;
    struct Edit {
        const char* name;
        const std::string* text;
        const char* changed_file; // the file a concurrent change touches
        std::function<bool()> run;
    };
    const std::vector<Edit> edits = {
        {"EnsureBackup", &ansi, "t.txt", [&] { return mst::EnsureBackup(Path("t.txt"), done); }},
        {"InsertedW", &utf16, "t.txt",
         [&] {
             rtl::String s = u"M";
             return mst::InsertedIntoSourceText(Path("t.txt"), s, 4, 0x0409, true) != 0;
         }},
        {"InsertedA", &ansi, "t.txt",
         [&] {
             rtl::String s = u"M";
             return mst::InsertedIntoSourceText(Path("t.txt"), s, 2, 0x0409, false) != 0;
         }},
        {"AlterFileW", &utf16, "t.txt",
         [&] { return !mst::AlterFileW(Path("t.txt"), u'_', 1, 8).empty(); }},
        {"AlterFileA", &ansi, "t.txt",
         [&] { return !mst::AlterFileA(Path("t.txt"), '_', 1, 8).empty(); }},
        {"LogDateReference", &ansi, "log.txt",
         [&] {
             return !mst::LogDateReference(u"a", u"b", u"AB", u"d", u"e", 1, mst::mst_set).empty();
         }},
    };
    const std::string changed = "changed meanwhile";
    for (const Edit& edit : edits) {
        auto reset = [&] {
            for (const std::string& n : Names())
                fs::remove(dir_ / n);
            Put("t.txt", *edit.text);
            Put("log.txt", log);
            done.Clear();
        };
        // Count the write calls of an undisturbed run in 4-byte writes.
        reset();
        int32_t writes = 0;
        {
            os::TSafeWriteFaults count;
            count.chunk = 4;
            os::TSafeWriteFaultScope scope(count);
            ASSERT_TRUE(edit.run()) << edit.name;
            writes = os::SafeWriteFaults().writes;
        }
        ASSERT_GT(writes, 1) << edit.name;
        std::vector<os::TSafeWriteFaults> faults;
        for (int32_t n = 1; n <= writes; ++n) {
            os::TSafeWriteFaults f;
            f.chunk = 4;
            f.fail_write = n;
            faults.push_back(f);
        }
        os::TSafeWriteFaults rename;
        rename.fail_rename = true;
        faults.push_back(rename);
        os::TSafeWriteFaults change;
        change.before_check = [&] { Put(edit.changed_file, changed); };
        faults.push_back(change);
        for (const os::TSafeWriteFaults& f : faults) {
            reset();
            bool ok = true;
            {
                os::TSafeWriteFaultScope scope(f);
                ok = edit.run();
            }
            const std::string what = std::string(edit.name) + " write " +
                                     std::to_string(f.fail_write) + " rename " +
                                     std::to_string(f.fail_rename);
            EXPECT_FALSE(ok) << what;
            const bool text_changed = f.before_check && std::string(edit.changed_file) == "t.txt";
            const bool log_changed = f.before_check && std::string(edit.changed_file) == "log.txt";
            EXPECT_EQ(Get("t.txt"), text_changed ? changed : *edit.text) << what;
            EXPECT_EQ(Get("log.txt"), log_changed ? changed : log) << what;
            EXPECT_EQ(Names(), (std::set<std::string>{"log.txt", "t.txt"})) << what;
            EXPECT_EQ(done.Count(), 0) << what;
        }
    }
    // A log that did not exist is not made when one appears meanwhile.
    fs::remove(dir_ / "log.txt");
    os::TSafeWriteFaults appear;
    appear.before_check = [&] { Put("log.txt", changed); };
    os::TSafeWriteFaultScope scope(appear);
    EXPECT_EQ(mst::LogDateReference(u"a", u"b", u"AB", u"d", u"e", 1, mst::mst_set), u"");
    EXPECT_EQ(Get("log.txt"), changed);
}

} // namespace
