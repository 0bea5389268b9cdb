/*
 * Tests OpenDocument on files made in a fresh temporary folder, with a recording opener in place
 * so nothing is started.
 */
#include "os/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace os {
namespace {

namespace fs = std::filesystem;

struct OpenDocumentTest : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template string must stay
        // writable.
        std::string tmpl = (fs::temp_directory_path() / "qxopendocXXXXXX").string();
        folder = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(folder); }
    rtl::String Make(const std::string& name, bool executable = false) {
        std::ofstream(folder / name) << "x";
        if (executable)
            fs::permissions(folder / name, fs::perms::owner_exec, fs::perm_options::add);
        return rtl::Utf8ToString((folder / name).string());
    }
};

TEST_F(OpenDocumentTest, OnlyExistingFilesThatAreNoProgramsAreHandedOver) {
    TRecordingDocumentOpener rec;
    // Spaces, a semicolon and a tilde in the name must reach the opener unchanged, as one path.
    const rtl::String doc = Make("list of words; rm -rf ~.txt");
    EXPECT_TRUE(OpenDocument(doc));
    const struct {
        rtl::String path;
    } refused[] = {{Make("run.sh")},
                   {Make("SETUP.EXE")},
                   {Make("a.desktop")},
                   {Make("x.cmd")},
                   {Make("y.bat")},
                   {Make("z.com")},
                   {Make("tool", true)},
                   {Make("missing").substr(0, 0)},
                   {rtl::Utf8ToString((folder / "none.txt").string())},
                   {rtl::Utf8ToString(folder.string())}};
    for (const auto& r : refused)
        EXPECT_FALSE(OpenDocument(r.path)) << rtl::StringToUtf8(r.path);
    // Only the first document reached the opener; every refused path was stopped before it.
    ASSERT_EQ(rec.Opened.size(), 1u);
    EXPECT_EQ(rec.Opened[0], doc); // the whole name, as one argument
}

TEST_F(OpenDocumentTest, TheOpenersAnswerIsTheResult) {
    TRecordingDocumentOpener rec(false);
    EXPECT_FALSE(OpenDocument(Make("a.txt")));
    // A false answer still means the opener was called once with the path.
    EXPECT_EQ(rec.Opened.size(), 1u);
}

} // namespace
} // namespace os
