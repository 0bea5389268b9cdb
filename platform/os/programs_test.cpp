/*
 * Tests for splitting parameter text, starting programs and handing targets to the opener. The
 * fixture makes a canonical temporary folder holding a shell helper that writes its working folder
 * and each argument to out.tmp, then renames it to out.txt, so a poll for out.txt never reads half
 * a record. Start tests run real processes and reap them. Opener tests install a
 * TRecordingStarter, so no opener runs, and compare result codes with the requests recorded.
 * TearDown puts the opener back to "xdg-open", as that setting is shared by the whole process.
 */
#include "os/programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "os/temp_folder_testing.h"

namespace {

namespace fs = std::filesystem;

TEST(SplitCommandLine, PlatformRules) {
    // The backslash cases trace the doubling rule. The text a\\\"b has three backslashes before a
    // quote (2n+1, n=1), giving one backslash and a literal quote: a\"b. The text "C:\dir\\" has
    // two before the closing quote (2n, n=1), giving one backslash and an end of grouping:
    // C:\dir\.
    const struct {
        const char16_t* params;
        std::vector<rtl::String> args;
    } cases[] = {
        {u"", {}},
        {u"  a  b\tc ", {u"a", u"b", u"c"}},
        {u"\"two words\" x", {u"two words", u"x"}},
        {u"a\"b c\"d", {u"ab cd"}},
        {u"\"\"", {u""}},
        {u"say \\\"hi\\\"", {u"say", u"\"hi\""}},
        {u"C:\\dir\\file.txt", {u"C:\\dir\\file.txt"}},
        {u"\"C:\\dir\\\\\" next", {u"C:\\dir\\", u"next"}},
        {u"a\\\\\\\"b", {u"a\\\"b"}},
        {u"; $(rm -rf x) `id` |", {u";", u"$(rm", u"-rf", u"x)", u"`id`", u"|"}},
    };
    // The message names the parameter text in UTF-8, so a failing row shows which case it was.
    for (const auto& c : cases) {
        EXPECT_EQ(os::SplitCommandLine(c.params), c.args) << rtl::StringToUtf8(c.params);
    }
}

class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder("qx_programs_");
        fs::create_directories(dir_ / "work");
        // This follows the creation of work, and every expected name below is built from dir_, so
        // a temporary folder reached through a link still matches the canonical names the opener
        // is handed.
        dir_ = fs::canonical(dir_); // documents are handed over by their canonical names
        // A helper that records its folder and each argument on a line of its own.
        helper_ = dir_ / "record.sh";
        // The helper writes out.tmp and then moves it, so out.txt appears only once complete.
        std::ofstream(helper_) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                                  "done; } > \""
                               << (dir_ / "out.tmp").string() << "\"\nmv \""
                               << (dir_ / "out.tmp").string() << "\" \""
                               << (dir_ / "out.txt").string() << "\"\n";
        // Owner read, write and execute only: the helper runs directly through its #! line.
        fs::permissions(helper_, fs::perms::owner_all);
    }
    void TearDown() override {
        os::SetOpener(u"xdg-open");
        fs::remove_all(dir_);
    }

    // The helper's record, once it has written it.
    std::string Record() {
        const fs::path out = dir_ / "out.txt";
        // Polls up to 400 × 5 ms = 2 s. If no record appears, the empty text makes the comparison
        // fail instead of hanging the test.
        for (int i = 0; i < 400 && !fs::exists(out); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    fs::path helper_;
};

TEST_F(ProgramsTest, ArgumentsArriveLiterallyInTheFolder) {
    os::TStartRequest r;
    r.program = rtl::Utf8ToString(helper_.string());
    // Split, this gives: a b, ;, $(touch, pwned), "q", 'x'. Single quotes do not group, and no
    // shell ever sees the text.
    r.arguments = os::SplitCommandLine(u"\"a b\" ; $(touch pwned) \\\"q\\\" 'x'");
    r.folder = rtl::Utf8ToString((dir_ / "work").string());
    EXPECT_EQ(os::StartProgram(r), os::kStarted);
    // The first line is pwd, which proves the child ran in the requested folder.
    EXPECT_EQ(Record(), (dir_ / "work").string() + "\na b\n;\n$(touch\npwned)\n\"q\"\n'x'\n");
    // The $(touch pwned) was never run: no file appeared in the working folder.
    EXPECT_FALSE(fs::exists(dir_ / "work" / "pwned"));
    // Waits up to 2 s for the helper to end, then requires that no started child is left unreaped.
    for (int i = 0; i < 400 && os::ReapStartedPrograms() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(os::ReapStartedPrograms(), 0);
}

TEST_F(ProgramsTest, MissingProgramOrFolder) {
    os::TStartRequest r;
    r.program = u"qx-no-such-program-anywhere";
    EXPECT_EQ(os::StartProgram(r), os::kFileNotFound);
    r.program = rtl::Utf8ToString((dir_ / "missing.sh").string());
    EXPECT_EQ(os::StartProgram(r), os::kFileNotFound);
    r.program = rtl::Utf8ToString(helper_.string());
    r.folder = rtl::Utf8ToString((dir_ / "no-folder").string());
    // A missing working folder yields 3, a code below 32 other than kFileNotFound, since the
    // program itself exists.
    EXPECT_EQ(os::StartProgram(r), 3);
    // No record was written, so the helper never ran.
    EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

TEST_F(ProgramsTest, OpenerGetsOnlyWebAddressesAndDocuments) {
    const fs::path file = dir_ / "page.htm";
    std::ofstream(file) << "x";
    // Programs, scripts and launchers are refused, also behind a document's name.
    std::ofstream(dir_ / "x@y.desktop") << "[Desktop Entry]\nExec=sh\n";
    std::ofstream(dir_ / "tool") << "#!/bin/sh\n";
    fs::permissions(dir_ / "tool", fs::perms::owner_all);
    // notes.txt has a document's name but reaches a program. Below, letter.txt reaches a launcher.
    fs::create_symlink("/bin/sh", dir_ / "notes.txt");
    fs::create_symlink(dir_ / "x@y.desktop", dir_ / "letter.txt");
    const auto in = [&](const char* name) { return rtl::Utf8ToString((dir_ / name).string()); };
    // Installed for the rest of the test, so every start is recorded and none is real.
    os::TRecordingStarter starter;
    const struct {
        rtl::String target;
        int32_t code;
    } cases[] = {
        {u"https://example.org/a?b=c;d", os::kStarted},
        {u"HTTP://example.org", os::kStarted},
        {u"MailTo:someone@example.org", os::kStarted},
        {u"ftp://example.org", os::kAccessDenied},
        {u"javascript:alert(1)", os::kAccessDenied},
        {u"file:///etc/passwd", os::kAccessDenied},
        {u"-n", os::kAccessDenied},
        {u"", os::kAccessDenied},
        {rtl::Utf8ToString(dir_.string()), os::kAccessDenied}, // a folder, not a file
        {rtl::Utf8ToString((dir_ / "missing.htm").string()), os::kAccessDenied},
        {u"/bin/sh", os::kAccessDenied},
        {u"/usr/bin/env", os::kAccessDenied},
        {in("x@y.desktop"), os::kAccessDenied},
        {in("tool"), os::kAccessDenied},
        {in("notes.txt"), os::kAccessDenied},
        {in("letter.txt"), os::kAccessDenied},
    };
    for (const auto& c : cases) {
        const size_t before = starter.Requests.size();
        EXPECT_EQ(os::OpenDocument(c.target), c.code) << rtl::StringToUtf8(c.target);
        // Only a started case adds a request; any refusal must record nothing.
        EXPECT_EQ(starter.Requests.size(), before + (c.code == os::kStarted ? 1 : 0));
    }
    ASSERT_EQ(starter.Requests.size(), 3u);
    EXPECT_EQ(starter.Requests[0].program, u"xdg-open");
    EXPECT_EQ(starter.Requests[0].arguments,
              std::vector<rtl::String>{u"https://example.org/a?b=c;d"});

    // A relative file name is handed over made absolute.
    const fs::path cwd = fs::current_path();
    // The current folder is process-wide; it is put back right after the call, before any
    // expectation can fail.
    fs::current_path(dir_);
    os::SetOpener(u"my-viewer");
    EXPECT_EQ(os::OpenDocument(u"page.htm"), os::kStarted);
    fs::current_path(cwd);
    EXPECT_EQ(starter.Requests.back().program, u"my-viewer");
    EXPECT_EQ(starter.Requests.back().arguments,
              std::vector<rtl::String>{rtl::Utf8ToString(file.string())});
}

// "d/L/.." is d/deep when L links to d/deep/a, not d as the text reads: the opener is handed
// the file that was checked, whichever of the two is the document.
TEST_F(ProgramsTest, TheOpenerGetsTheFileThatWasChecked) {
    // L links to d/deep/a, so the system resolves d/L/../x.txt to d/deep/x.txt. Each case makes
    // that name and the textual one, d/x.txt, differ, so a check of the wrong file shows up.
    const fs::path d = dir_ / "d";
    fs::create_directories(d / "deep" / "a");
    fs::create_directory_symlink(d / "deep" / "a", d / "L");
    std::ofstream(d / "run.desktop") << "[Desktop Entry]\nExec=sh\n";
    std::ofstream(d / "plain.txt") << "x";
    // A name that is not UTF-8, and beside it the file its conversion would name (U+FFFD for
    // the byte FF), a program.
    std::ofstream(d / "\xff.txt") << "x";
    std::ofstream(d / "\xEF\xBF\xBD.txt") << "#!/bin/sh\n";
    fs::permissions(d / "\xEF\xBF\xBD.txt", fs::perms::owner_all);
    const rtl::String target = rtl::Utf8ToString((d / "L" / ".." / "x.txt").string());
    os::TRecordingStarter starter;
    const struct {
        const char* name;
        fs::path deep, shallow; // what d/deep/x.txt and d/x.txt link to ('': a plain text)
        fs::path opened;        // the name handed to the opener ('': refused)
    } cases[] = {
        {"the resolved name is a plain text", "", d / "run.desktop", d / "deep" / "x.txt"},
        {"the resolved name links to a text", d / "plain.txt", "/bin/sh", d / "plain.txt"},
        {"the resolved name is a launcher", d / "run.desktop", "", ""},
        {"the resolved name is a program", "/bin/sh", d / "plain.txt", ""},
        {"the resolved name links to a name that is not UTF-8", d / "\xff.txt", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are removed and remade for each case, as a plain text or as a link to the
        // given name. Removing a missing name is not an error.
        for (const auto& [at, to] :
             {std::pair{d / "deep" / "x.txt", c.deep}, {d / "x.txt", c.shallow}}) {
            fs::remove(at);
            if (to.empty())
                std::ofstream(at) << "x";
            else
                fs::create_symlink(to, at);
        }
        // Cleared so that each case is judged by its own requests alone.
        starter.Requests.clear();
        const rtl::String opened = rtl::Utf8ToString(c.opened.string());
        // The three calls must agree: accepted exactly when a name is handed over, and handed over
        // as that same canonical name.
        EXPECT_EQ(os::IsOpenableDocument(target), !c.opened.empty());
        EXPECT_EQ(os::OpenableDocumentPath(target), opened);
        EXPECT_EQ(os::OpenDocument(target), c.opened.empty() ? os::kAccessDenied : os::kStarted);
        if (c.opened.empty()) {
            EXPECT_TRUE(starter.Requests.empty());
        } else {
            ASSERT_EQ(starter.Requests.size(), 1u);
            EXPECT_EQ(starter.Requests[0].arguments, std::vector<rtl::String>{opened});
        }
    }
}

// No recording starter here, so the real starter reports the missing opener.
TEST_F(ProgramsTest, MissingOpenerIsReported) {
    os::SetOpener(u"qx-no-such-opener");
    EXPECT_EQ(os::OpenDocument(u"https://example.org"), os::kFileNotFound);
}

} // namespace

namespace {

// Documents only: an existing regular file with no execute bit and no program or script type.
TEST(IsOpenableDocument, RefusesProgramsScriptsFoldersAndMissingFiles) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder temp("qxopendoc_");
    const fs::path& folder = temp.Dir();
    // Writes "x" and, when asked, adds the owner's execute bit; returns the name for the call.
    const auto make = [&](const std::string& name, bool executable = false) {
        std::ofstream(folder / name) << "x";
        if (executable)
            fs::permissions(folder / name, fs::perms::owner_exec, fs::perm_options::add);
        return rtl::Utf8ToString((folder / name).string());
    };
    // Spaces, ";" and "~" in a name do not matter; only the file's type and bits do.
    EXPECT_TRUE(os::IsOpenableDocument(make("list of words; rm -rf ~.txt")));
    // A link is judged by the file it reaches too.
    fs::create_symlink(folder / "a.desktop", folder / "letter.txt");
    fs::create_symlink(folder / "list of words; rm -rf ~.txt", folder / "notes.txt");
    EXPECT_TRUE(os::IsOpenableDocument(rtl::Utf8ToString((folder / "notes.txt").string())));
    // The whole list is built before the first check, so every made file exists by then. The empty
    // name, a missing file and a folder are refused as well.
    for (const rtl::String& refused :
         {make("run.sh"), make("SETUP.EXE"), make("a.desktop"), make("x.cmd"), make("y.bat"),
          make("z.com"), make("tool", true), rtl::String(),
          rtl::Utf8ToString((folder / "none.txt").string()), rtl::Utf8ToString(folder.string()),
          rtl::Utf8ToString((folder / "letter.txt").string())})
        EXPECT_FALSE(os::IsOpenableDocument(refused)) << rtl::StringToUtf8(refused);
}

} // namespace
