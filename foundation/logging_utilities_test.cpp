/*
 * Tests the log writer against the exact bytes it leaves on disk. Each fixture test logs into a
 * fresh folder as the concordance tool. Expected bytes are built with Bytes after the FF FE mark.
 * The cases cover appending, tool prefixes, the switches that suppress writing, the re-entry
 * queue, failures and their system codes, section headers, deleting the log, and writing the queue
 * at unload.
 */
#include "foundation/logging_utilities.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/logging_utilities_testing.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_mini.h"

namespace {

namespace fs = std::filesystem;
using namespace logging_utilities;

// Low byte then high byte for each unit, matching what the writer puts on disk; e.g. u"A" becomes
// "A" followed by a zero byte.
std::string Bytes(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) {
        b += static_cast<char>(c & 0xFF);
        b += static_cast<char>(c >> 8);
    }
    return b;
}

// A log of the test's own, written as the concordance tool's.
class LogFile : public logging_utilities_testing::TempLogTest {
protected:
    void SetUp() override {
        TempLogTest::SetUp();
        // Every expectation below therefore starts its entries with "(C): ".
        my_types_mini::current_tool_var = my_types_mini::tt_concord;
    }
    void TearDown() override {
        my_types_mini::current_tool_var = my_types_mini::tt_shell;
        TempLogTest::TearDown();
    }
    rtl::String Name(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    std::string Read(const std::string& leaf) const {
        std::ifstream in(dir_ / leaf, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

const std::string kBom = "\xFF\xFE";

TEST_F(LogFile, ByteOrderMarkOnceThenAppends) {
    AddToLogFile(u"one");
    AddToLogFile(u"two", false);
    // The mark appears once, and the second entry, written without a line end, ends the file.
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): one\r\n(C): two"));
}

TEST_F(LogFile, PrefixByTool) {
    using namespace my_types_mini;
    const struct {
        tool_type tool;
        const char16_t* prefix;
    } cases[] = {
        {tt_wordlist, u"(W): "},
        {tt_concord, u"(C): "},
        {tt_keywords, u"(K): "},
        {tt_Chargrams, u"(CHRG): "},
        {tt_QXconcgram, u"(CGR): "},
        {tt_viewer_aligner, u"(VA): "},
        {tt_minimal_pairs, u"(MP): "},
        {tt_file_utilities, u"(FU): "},
        {tt_character_profiler, u"(CA): "},
        {tt_language_chooser, u"(LNG): "},
        {tt_API_tool, u"(API): "},
        {tt_file_viewer, u"(FV): "},
        {tt_corpus_checker, u"(CC): "},
        {tt_text_converter, u"(TXC): "},
        {tt_shell, u"(QX8): "},
        {tt_version_checker, u"(?\?)"},
        {tt_no_tool_at_all, u"(?\?)"},
        {tt_unused_6, u"(?\?)"},
    };
    for (const auto& c : cases) {
        // Each case deletes the log first, so the file holds one mark and one entry.
        ClearLogFile();
        current_tool_var = c.tool;
        AddToLogFile(u"x");
        EXPECT_EQ(Read("log.txt"), kBom + Bytes(std::u16string(c.prefix) + u"x\r\n"))
            << int(c.tool);
    }
}

TEST_F(LogFile, OffOrNamelessWritesNothing) {
    global_keeping_log = false;
    AddToLogFile(u"lost");
    EXPECT_FALSE(fs::exists(dir_ / "log.txt"));
    global_keeping_log = true;
    // With logging on but no file name, the entry is dropped and nothing is created.
    SetLogFilename(u"");
    AddToLogFile(u"lost too");
    SetLogFilename(Name("log.txt"));
    AddToLogFile(u"kept");
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): kept\r\n"));
}

TEST_F(LogFile, EntriesQueuedWhileBusyGoAheadOfTheNextEntry) {
    // While the writer is marked busy, both entries go to the queue and no file is opened.
    detail::SetWriterBusy(true);
    AddToLogFile(u"a");
    AddToLogFile(u"b", false);
    detail::SetWriterBusy(false);
    EXPECT_FALSE(fs::exists(dir_ / "log.txt"));
    // The queue is shared by all files: it goes to the next entry's file.
    AddToDetailLogFile(Name("detail.txt"), u"c");
    // Queued texts keep their own line ends, get one more CR LF each and one after the batch, and
    // have no prefix; only c has one.
    EXPECT_EQ(Read("detail.txt"), kBom + Bytes(u"a\r\n\r\nb\r\n\r\n(C): c\r\n"));
    AddToLogFile(u"d");
    // The queue went to the detail file, so the main log gets d alone.
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): d\r\n"));
}

TEST_F(LogFile, WriteErrorSwitchesLoggingOff) {
    SetLogFilename(Name("missing/log.txt"));
    // The folder does not exist, so opening the file fails.
    AddToLogFile(u"x");
    EXPECT_FALSE(global_keeping_log);
    EXPECT_EQ(LogWriteError(), ENOENT); // the system's reason is kept
    SetLogFilename(Name("log.txt"));
    // Logging stays off, even with a good name, until global_keeping_log is set again.
    AddToLogFile(u"ignored");
    EXPECT_FALSE(fs::exists(dir_ / "log.txt"));
    global_keeping_log = true;
    AddToLogFile(u"again");
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): again\r\n"));
    // A write that fails, in a file that opened.
    SetLogFilename(u"/dev/full");
    AddToLogFile(u"x");
    EXPECT_FALSE(global_keeping_log);
    EXPECT_EQ(LogWriteError(), ENOSPC);
}

TEST_F(LogFile, NewSection) {
    StartNewLogSection(u"v8.1");
    const std::string got = Read("log.txt");
    const std::string head =
        kBom + Bytes(u"(C): **********\r\n(C): Compilation v8.1. (C): LOG STARTED at ");
    // Four bytes are CR LF in UTF-16LE; the date text in between is not checked.
    ASSERT_GE(got.size(), head.size() + 4);
    EXPECT_EQ(got.substr(0, head.size()), head);
    EXPECT_EQ(got.substr(got.size() - 4), Bytes(u"\r\n"));
    ClearLogFile();
    StartNewLogSection();
    const std::string plain = Read("log.txt");
    const std::string head2 = kBom + Bytes(u"(C): **********\r\n(C): LOG STARTED at ");
    EXPECT_EQ(plain.substr(0, head2.size()), head2);
}

TEST_F(LogFile, ClearLogFile) {
    AddToLogFile(u"x");
    ASSERT_TRUE(fs::exists(dir_ / "log.txt"));
    // A missing file and an empty name are both no-ops; only the real log is deleted.
    ClearLogFile(Name("not-there.txt"));
    ClearLogFile(u"");
    ClearLogFile();
    EXPECT_FALSE(fs::exists(dir_ / "log.txt"));
}

TEST_F(LogFile, UnloadWritesWhatIsStillQueued) {
    detail::SetWriterBusy(true);
    AddToLogFile(u"q");
    detail::SetWriterBusy(false);
    // The library is loaded: one clean-up undoes that start, one start redoes it.
    Finalize();
    Initialize();
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): q\r\n\r\n\r\n"));
    EXPECT_EQ(GetLogFilename(), u"");
}

TEST_F(LogFile, HostServicesLogTheirUnload) {
    // Installs a yield routine so that its removal at unload can be checked.
    my_kpSmall::Global_YieldProcessProc = [] {};
    my_kpSmall::Finalize();
    my_kpSmall::Initialize();
    EXPECT_FALSE(my_kpSmall::Global_YieldProcessProc);
    // The unload writes one entry; the second unload below, with logging off, adds nothing.
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): quit myKpSmall\r\n"));
    global_keeping_log = false;
    my_kpSmall::Finalize();
    my_kpSmall::Initialize();
    EXPECT_EQ(Read("log.txt"), kBom + Bytes(u"(C): quit myKpSmall\r\n"));
}

} // namespace
