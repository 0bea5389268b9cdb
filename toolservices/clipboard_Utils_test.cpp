/*
 * Checks both clipboard helpers against ui::Clipboard, which each case resets first and last so
 * that no content or pending open failures carry over to other tests.
 */
#include "toolservices/clipboard_Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gfx/metafile.h"
#include "os/temp_folder_testing.h"
#include "ui/clipboard.h"

namespace {

namespace fs = std::filesystem;

TEST(CopyToClipboard, RetriesTwiceThenGivesUp) {
    ui::Clipboard().Reset();
    // Two failed opens leave the third and last try, so the text still lands, and the clipboard
    // must be closed again afterwards.
    ui::Clipboard().FailNextOpens(2);
    EXPECT_TRUE(clipboard_Utils::CopyToClipboard(u"third time"));
    EXPECT_EQ(ui::Clipboard().AsText(), u"third time");
    EXPECT_FALSE(ui::Clipboard().IsOpen());

    // Three failures use up every try: the call raises instead of returning false, and the
    // clipboard is still left closed.
    ui::Clipboard().FailNextOpens(3);
    try {
        clipboard_Utils::CopyToClipboard(u"never");
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"Cannot set clipboard");
    }
    EXPECT_FALSE(ui::Clipboard().IsOpen());
    ui::Clipboard().Reset();
}

TEST(CopyClipBoardMetafileToFile, SavesAPictureAsBmpOrPng) {
    const qx_testing::TempFolder folder("qx_clip_");
    const fs::path& dir = folder.Dir();
    ui::Clipboard().Reset();
    const rtl::String png = rtl::Utf8ToString((dir / "a.png").string());
    // The clipboard was just reset, so there is no picture: the call gives false and no file may
    // appear.
    EXPECT_FALSE(clipboard_Utils::CopyClipBoardMetafileToFile(png)) << "no picture";
    EXPECT_FALSE(fs::exists(dir / "a.png"));

    gfx::TMetafile picture;
    picture.SetWidth(4);
    picture.SetHeight(3);
    ui::Clipboard().Assign(picture);
    EXPECT_TRUE(clipboard_Utils::CopyClipBoardMetafileToFile(png));
    std::ifstream in(dir / "a.png", std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file's signature carries "PNG" in bytes 1 to 3.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The extension is matched without regard to case.
    EXPECT_TRUE(
        clipboard_Utils::CopyClipBoardMetafileToFile(rtl::Utf8ToString((dir / "a.BMP").string())));
    EXPECT_TRUE(fs::exists(dir / "a.BMP"));
    ui::Clipboard().Reset();
}

} // namespace
