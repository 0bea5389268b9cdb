/*
 * Checks that Initialize reads the user's locale and the screen work area, and that Finalize logs
 * only while logging is on. Each test restores what it changed and calls Initialize again, leaving
 * the shared state as it found it.
 */
#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/logging_utilities_testing.h"
#include "intl/locales.h"
#include "os/temp_folder_testing.h"
#include "ui/application.h"

namespace w = WinGenOk;

namespace {

TEST(WinGenOkState, StartUpReadsTheUserSettingsAndTheWorkArea) {
    uint32_t saved = intl::UserDefaultLCID();
    gfx::TRect savedArea = ui::Screen().WorkAreaRect();
    // Finalize before changing the locale and work area, so the Initialize that follows reads the
    // new values rather than keeping the old ones.
    w::Finalize();
    ASSERT_TRUE(intl::SetUserDefaultLCID(0x0407));
    ui::Screen().SetWorkArea({0, 0, 1280, 984});
    w::Initialize();
    EXPECT_EQ(w::Work_Area, (gfx::TRect{0, 0, 1280, 984}));
    // The expected strings carry the dot grouping and comma decimal of the locale set above,
    // showing it reached UserDefaultFormatSettings.
    EXPECT_EQ(w::IntToDecStr(16777217, w::UserDefaultFormatSettings()), u"16.777.217");
    EXPECT_EQ(w::RealToDecStr(2.5, w::UserDefaultFormatSettings()), u"2,50");
    w::Finalize();
    intl::SetUserDefaultLCID(saved);
    ui::Screen().SetWorkArea(savedArea);
    w::Initialize();
}

TEST(WinGenOkState, CleanUpIsLoggedWhenLoggingIsOn) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder folder("wingenok_log_");
    const fs::path log = folder.Dir() / "log.txt";
    logging_utilities::SetLogFilename(rtl::Utf8ToString(log.string()));
    w::Finalize();
    w::Initialize();
    EXPECT_FALSE(fs::exists(log)); // logging off: nothing written

    // Logging is switched on only around Finalize, so the Initialize that follows writes nothing
    // more to the file.
    logging_utilities::global_keeping_log = true;
    w::Finalize();
    logging_utilities::global_keeping_log = false;
    w::Initialize();
    const rtl::String text = logging_utilities_testing::LogText(log);
    EXPECT_NE(text.find(u"quit wingenok, "), rtl::String::npos);
    EXPECT_EQ(text.find(u"quit wingenok, \r\n"), rtl::String::npos); // no line end
    // Clears the file name so later tests do not write into the temporary folder.
    logging_utilities::SetLogFilename(u"");
}

} // namespace
