/*
 * Tests the file_editing helpers and StartAnAppU's program starts through the recording starter
 * and presenter that the fixture holds. starter_.Requests lists each program start with its
 * arguments, folder and hidden flag, starter_.Result sets what a start reports, and boxes_.Dialogs
 * lists each box shown. Each case runs in a fresh temporary folder of real files, so existence
 * checks and link resolution act on the disk.
 */
#include "toolservices/file_editing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "os/programs.h"
#include "os/temp_folder_testing.h"
#include "toolservices/StartAnAppU.h"
#include "ui/forms.h"

namespace {

namespace fs = std::filesystem;

class ShellHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder("qx_file_editing_");
        dir_ = fs::canonical(dir_); // documents are handed over by their canonical names
    }
    void TearDown() override {
        // Puts the editor back to xdg-open, which the cases that set no editor expect, then
        // deletes the folder.
        os::SetEditor(u"xdg-open");
        fs::remove_all(dir_);
    }
    rtl::String Make(const char* name) {
        std::ofstream(dir_ / name) << "x";
        return Name(name);
    }
    rtl::String Name(const char* name) const { return rtl::Utf8ToString((dir_ / name).string()); }

    fs::path dir_;
    os::TRecordingStarter starter_;
    ui::TRecordingPresenter boxes_;
};

TEST_F(ShellHelpers, VisitOpensOnlyWebAddresses) {
    // The URL, with its query and semicolon, reaches the opener unchanged as a single argument.
    file_editing::TryToVisit(0, u"https://example.org/?q=a;b");
    ASSERT_EQ(starter_.Requests.size(), 1u);
    EXPECT_EQ(starter_.Requests[0].program, u"xdg-open");
    EXPECT_EQ(starter_.Requests[0].arguments[0], u"https://example.org/?q=a;b");
    EXPECT_TRUE(boxes_.Dialogs.empty()) << "33 means started: no box";

    // A command line is neither a web address nor an existing document, so nothing starts and the
    // refusal shows as a box.
    file_editing::TryToVisit(0, u"calc.exe; rm -rf /");
    EXPECT_EQ(starter_.Requests.size(), 1u) << "refused: nothing started";
    ASSERT_EQ(boxes_.Dialogs.size(), 1u);
    EXPECT_EQ(boxes_.Dialogs[0].Text, u"Can't access browser");

    starter_.Result = os::kFileNotFound; // no opener installed
    file_editing::TryToVisit(0, u"http://example.org");
    ASSERT_EQ(boxes_.Dialogs.size(), 2u);
    EXPECT_EQ(boxes_.Dialogs[1].Text, u"Can't access browser");
}

TEST_F(ShellHelpers, ShowTriesTheHtmlNamesOfAMissingPage) {
    file_editing::TryToShow(0, Name("page.htm"), u"");
    EXPECT_TRUE(starter_.Requests.empty()) << "neither page.htm nor its html names exist";
    EXPECT_TRUE(boxes_.Dialogs.empty());

    // The split literal names page.html. Only the lowercase suffix exists, so the second try finds
    // it.
    const rtl::String lower = Make("page.htm"
                                   "l");
    file_editing::TryToShow(0, Name("page.htm"), u"");
    ASSERT_EQ(starter_.Requests.size(), 1u);
    EXPECT_EQ(starter_.Requests[0].arguments[0], lower);

    const rtl::String upper = Make("Other.HTML");
    // The uppercase suffix is tried first and matches Other.HTML.
    file_editing::TryToShow(0, Name("Other.HTM"), u"");
    ASSERT_EQ(starter_.Requests.size(), 2u);
    EXPECT_EQ(starter_.Requests[1].arguments[0], upper);

    const rtl::String existing = Make("notes.txt");
    file_editing::TryToShow(0, existing, u"");
    EXPECT_EQ(starter_.Requests.back().arguments[0], existing);
    // A missing name that does not end in .htm starts nothing, so the count stays at 3.
    file_editing::TryToShow(0, Name("missing.txt"), u"");
    EXPECT_EQ(starter_.Requests.size(), 3u);
}

// Programs, scripts and launchers that exist are refused like any other non-document.
TEST_F(ShellHelpers, ShowAndEditRefuseProgramsAndLaunchers) {
    const rtl::String launcher = Make("x@y.desktop");
    const rtl::String script = Make("run.sh");
    for (const rtl::String& target :
         {rtl::String(u"/bin/sh"), rtl::String(u"/usr/bin/env"), launcher, script}) {
        // Two system programs, a launcher and a script are each passed to all three helpers, and
        // every one must be refused with a box and nothing started.
        SCOPED_TRACE(rtl::StringToUtf8(target));
        // Cleared for each target, so that target's three boxes are counted alone.
        boxes_.Dialogs.clear();
        file_editing::TryToShow(0, target, u"");
        file_editing::TryToVisit(0, target);
        file_editing::TryToEdit(0, target, Name(""));
        EXPECT_TRUE(starter_.Requests.empty());
        ASSERT_EQ(boxes_.Dialogs.size(), 3u);
        EXPECT_EQ(boxes_.Dialogs[0].Text, u"Can't access browser");
        EXPECT_EQ(boxes_.Dialogs[1].Text, u"Can't access browser");
        EXPECT_EQ(boxes_.Dialogs[2].Text, u"Can't access notepad");
    }
}

TEST_F(ShellHelpers, EditStartsTheEditor) {
    const rtl::String text = Make("a.txt");
    // The default editor gets the canonical name of the checked file as its one argument.
    file_editing::TryToEdit(0, text, Name(""));
    ASSERT_EQ(starter_.Requests.size(), 1u);
    EXPECT_EQ(starter_.Requests[0].program, u"xdg-open");
    EXPECT_EQ(starter_.Requests[0].arguments, std::vector<rtl::String>{text});

    // A missing file: the default editor needs a file, so nothing starts and it is reported.
    file_editing::TryToEdit(0, Name("missing.txt"), Name(""));
    EXPECT_EQ(starter_.Requests.size(), 1u);
    ASSERT_EQ(boxes_.Dialogs.size(), 1u);
    EXPECT_EQ(boxes_.Dialogs[0].Text, u"Can't access notepad");

    // Another editor starts empty in the folder.
    os::SetEditor(u"my-editor");
    file_editing::TryToEdit(0, Name("missing.txt"), Name("sub"));
    ASSERT_EQ(starter_.Requests.size(), 2u);
    EXPECT_EQ(starter_.Requests[1].program, u"my-editor");
    EXPECT_TRUE(starter_.Requests[1].arguments.empty());
    EXPECT_EQ(starter_.Requests[1].folder, Name("sub"));
}

// For "d/L/../x.txt", with d/L a link to d/deep/a, the system reads d/deep/x.txt (a text) and
// the text reads d/x.txt (a link to a launcher): the opener, under any spelling of its name,
// gets the file that was checked; another editor gets the name as given, made absolute.
TEST_F(ShellHelpers, TheOpenerGetsTheFileThatWasChecked) {
    fs::create_directories(dir_ / "d" / "deep" / "a");
    fs::create_directory_symlink(dir_ / "d" / "deep" / "a", dir_ / "d" / "L");
    Make("d/deep/x.txt");
    Make("d/run.desktop");
    fs::create_symlink(dir_ / "d" / "run.desktop", dir_ / "d" / "x.txt");
    const rtl::String target = Name("d/L/../x.txt");
    const rtl::String checked = Name("d/deep/x.txt");
    const rtl::String expanded = Name("d/x.txt");
    // Each case names itself, opens the target, and gives the program and the single argument it
    // expects; only the other editor gets the expanded name.
    const struct {
        const char* name;
        std::function<void()> open;
        rtl::String program, argument;
    } cases[] = {
        {"TryToVisit", [&] { file_editing::TryToVisit(0, target); }, u"xdg-open", checked},
        {"TryToShow", [&] { file_editing::TryToShow(0, target, u""); }, u"xdg-open", checked},
        {"TryToEdit, xdg-open",
         [&] {
             os::SetEditor(u"xdg-open");
             file_editing::TryToEdit(0, target, Name(""));
         },
         u"xdg-open", checked},
        {"TryToEdit, /usr/bin/xdg-open",
         [&] {
             os::SetEditor(u"/usr/bin/xdg-open");
             file_editing::TryToEdit(0, target, Name(""));
         },
         u"/usr/bin/xdg-open", checked},
        {"TryToEdit, another editor",
         [&] {
             os::SetEditor(u"/usr/bin/my-editor");
             file_editing::TryToEdit(0, target, Name(""));
         },
         u"/usr/bin/my-editor", expanded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared, so each case must start exactly one program.
        starter_.Requests.clear();
        c.open();
        ASSERT_EQ(starter_.Requests.size(), 1u);
        EXPECT_EQ(starter_.Requests[0].program, c.program);
        EXPECT_EQ(starter_.Requests[0].arguments, std::vector<rtl::String>{c.argument});
    }
    // No case may show a box.
    EXPECT_TRUE(boxes_.Dialogs.empty());
}

// The opener named by its path is the opener still: documents only, and a file or nothing.
TEST_F(ShellHelpers, TheOpenerByItsPathGetsOnlyDocuments) {
    os::SetEditor(u"/usr/bin/xdg-open");
    // The launcher is refused even though it exists, and the missing file is refused because the
    // opener needs one: two boxes and no starts.
    file_editing::TryToEdit(0, Make("x@y.desktop"), Name(""));
    file_editing::TryToEdit(0, Name("missing.txt"), Name(""));
    EXPECT_TRUE(starter_.Requests.empty());
    ASSERT_EQ(boxes_.Dialogs.size(), 2u);
    EXPECT_EQ(boxes_.Dialogs[0].Text, u"Can't access notepad");
    EXPECT_EQ(boxes_.Dialogs[1].Text, u"Can't access notepad");
}

TEST_F(ShellHelpers, PictureViewerNeedsBothFiles) {
    const rtl::String viewer = Make("viewer");
    // The viewer exists but the picture does not, so nothing starts.
    file_editing::TryToShowPictureDOPUS(0, viewer, Name("missing.png"), u"");
    EXPECT_TRUE(starter_.Requests.empty());
    const rtl::String picture = Make("p.png");
    file_editing::TryToShowPictureDOPUS(0, viewer, picture, u"ignored");
    ASSERT_EQ(starter_.Requests.size(), 1u);
    // Names made in the canonical folder are already absolute, so expansion leaves both of them
    // unchanged.
    EXPECT_EQ(starter_.Requests[0].program, viewer);
    EXPECT_EQ(starter_.Requests[0].arguments, std::vector<rtl::String>{picture});
    EXPECT_TRUE(boxes_.Dialogs.empty());
}

TEST_F(ShellHelpers, StartAProgramSplitsItsParameters) {
    // Double quotes group words into one argument and are removed. The start folder is the
    // program's folder with its trailing separator.
    EXPECT_TRUE(StartAnAppU::TryToStartAProgram(u"/opt/tool/bin/run", u"-x \"two words\"", false));
    ASSERT_EQ(starter_.Requests.size(), 1u);
    EXPECT_EQ(starter_.Requests[0].arguments, (std::vector<rtl::String>{u"-x", u"two words"}));
    EXPECT_EQ(starter_.Requests[0].folder, u"/opt/tool/bin/");
    EXPECT_FALSE(starter_.Requests[0].hidden);

    // Here the folder is given, and the last flag makes the start hidden.
    EXPECT_TRUE(StartAnAppU::TryToStartAProgram(u"run", u"/w", u"", false, true));
    EXPECT_TRUE(starter_.Requests[1].hidden);
    EXPECT_EQ(starter_.Requests[1].folder, u"/w");

    // A failed start makes the call answer false.
    starter_.Result = os::kFileNotFound;
    EXPECT_FALSE(StartAnAppU::TryToStartAProgram(u"run", u"", false));
}

// Elevation starts pkexec with the program and its split parameters as separate arguments:
// shell characters stay inside their argument.
TEST_F(ShellHelpers, ElevationAsksPkexecWithAnArgumentVector) {
    const std::vector<rtl::String> pkexecRun = {u"--keep-cwd", u"/opt/tool/bin/run"};
    // Builds the expected arguments: pkexec's --keep-cwd, the program, then the split parameters.
    const auto with = [&](std::vector<rtl::String> rest) {
        std::vector<rtl::String> v = pkexecRun;
        v.insert(v.end(), rest.begin(), rest.end());
        return v;
    };
    const struct {
        const char* name;
        std::function<bool()> start;
        std::vector<rtl::String> arguments;
        rtl::String folder;
    } cases[] = {
        {"RunAsAdmin in a folder",
         [] {
             // Semicolons, $( ), backquotes and single quotes stay literal; only double quotes
             // group words and are stripped.
             return StartAnAppU::RunAsAdmin(0, u"/opt/tool/bin/run", u"/w",
                                            u"-x \"a; rm -rf ~\" $(x) `id` 'q'");
         },
         with({u"-x", u"a; rm -rf ~", u"$(x)", u"`id`", u"'q'"}), u"/w"},
        {"RunAsAdmin in Prog's folder",
         [] { return StartAnAppU::RunAsAdmin(0, u"/opt/tool/bin/run", u"a;b"); }, with({u"a;b"}),
         u"/opt/tool/bin/"},
        {"TryToStartAProgram elevated: Prog's folder, not Folder",
         [] {
             // When elevated, the start folder comes from the program even though a folder is
             // given.
             return StartAnAppU::TryToStartAProgram(u"/opt/tool/bin/run", u"/elsewhere", u"", true,
                                                    true);
         },
         with({}), u"/opt/tool/bin/"},
        {"TryToStartAProgram elevated",
         [] { return StartAnAppU::TryToStartAProgram(u"/opt/tool/bin/run", u"$(x)", true); },
         with({u"$(x)"}), u"/opt/tool/bin/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared, so each case must make exactly one request.
        starter_.Requests.clear();
        EXPECT_TRUE(c.start());
        ASSERT_EQ(starter_.Requests.size(), 1u);
        EXPECT_EQ(starter_.Requests[0].program, u"pkexec");
        EXPECT_EQ(starter_.Requests[0].arguments, c.arguments);
        EXPECT_EQ(starter_.Requests[0].folder, c.folder);
    }

    // A relative program is resolved here, not in the folder pkexec keeps.
    starter_.Requests.clear();
    // A relative program is made absolute against the current directory, while its folder stays
    // the relative bin/.
    EXPECT_TRUE(StartAnAppU::TryToStartAProgram(u"bin/run", u"", true));
    ASSERT_EQ(starter_.Requests.size(), 1u);
    EXPECT_EQ(starter_.Requests[0].arguments[1],
              rtl::Utf8ToString((fs::current_path() / "bin/run").string()));
    EXPECT_EQ(starter_.Requests[0].folder, u"bin/");

    // A program name pkexec would read as its own option, and no program, start nothing.
    starter_.Requests.clear();
    EXPECT_FALSE(StartAnAppU::RunAsAdmin(0, u"--user", u"root /bin/sh"));
    EXPECT_FALSE(StartAnAppU::RunAsAdmin(0, u"", u"x"));
    EXPECT_TRUE(starter_.Requests.empty());
    EXPECT_TRUE(boxes_.Dialogs.empty()) << "nothing is reported";
}

TEST_F(ShellHelpers, ElevationWithoutPkexecAnswersFalse) {
    starter_.Result = os::kFileNotFound;
    // A failed pkexec start makes both entry points answer false, and each of them still made its
    // request.
    EXPECT_FALSE(StartAnAppU::RunAsAdmin(0, u"/opt/tool/bin/run", u""));
    EXPECT_FALSE(StartAnAppU::TryToStartAProgram(u"/opt/tool/bin/run", u"", true));
    EXPECT_EQ(starter_.Requests.size(), 2u);

    // The real starter on a PATH without pkexec.
    os::SetProgramStarter(nullptr);
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    ::setenv("PATH", dir_.c_str(), 1);
    const bool started = StartAnAppU::RunAsAdmin(0, u"/bin/true", u"");
    ::setenv("PATH", saved.c_str(), 1);
    os::SetProgramStarter(&starter_);
    EXPECT_FALSE(started);
    // A missing pkexec is not reported by a box.
    EXPECT_TRUE(boxes_.Dialogs.empty());
}

} // namespace
