/*
 * Tests tool names and program file names, matching a file name to the current tool, the caption
 * and download addresses, the two numeric conversions, and MyColourToRGB's handling of system
 * colours.
 */
#include "foundation/my_types.h"

#include <gtest/gtest.h>

using namespace my_types_mini;

TEST(ToolNames, ProgramFileNames) {
    EXPECT_EQ(my_types::GetShortToolFilename(tt_wordlist), u"WordList8.exe");
    EXPECT_EQ(my_types::GetShortToolFilename(tt_minimal_pairs), u"Minimal_Pairs8.exe");
    EXPECT_EQ(my_types::GetShortToolFilename(tt_shell), u"Quorvex8.exe");
    EXPECT_EQ(my_types::GetShortToolFilename(tt_API_tool), u"QX8_General_API_DLL8.dll");
    // Values without a name give no file name.
    EXPECT_EQ(my_types::GetShortToolFilename(tt_no_tool_at_all), u"");
    EXPECT_EQ(my_types::GetShortToolFilename(tt_unused_6), u"");
    EXPECT_EQ(my_types::Tool_Name(tt_version_checker), u"Quorvex version check");
}

TEST(ToolNames, SetCurrentToolIgnoresCase) {
    my_types::SetCurrentTool(u"KEYWORDS8.EXE");
    EXPECT_EQ(current_tool_var, tt_keywords);
    my_types::SetCurrentTool(u"qx8_general_api_dll8.DLL");
    EXPECT_EQ(current_tool_var, tt_API_tool);
    my_types::SetCurrentTool(u"notepad.exe");
    EXPECT_EQ(current_tool_var, tt_no_tool_at_all);
    my_types::SetCurrentTool(u"");
    EXPECT_EQ(current_tool_var, tt_no_tool_at_all);
    // Restores the load value, so later tests see tt_shell again.
    current_tool_var = tt_shell;
}

TEST(ToolNames, CaptionAndAddresses) {
    EXPECT_EQ(my_types::QuorvexControllerCaption(), u"Quorvex Tools 8.0");
    const rtl::String folder = my_types::QXCurrentDownloadFolder();
    // Only the last 19 units, "downloads/version8/", are compared, so the test does not depend on
    // kMakerSite.
    ASSERT_GE(folder.size(), 19u);
    EXPECT_EQ(folder.substr(folder.size() - 19), u"downloads/version8/");
    EXPECT_EQ(my_types::QuorvexHelpURL(), folder + u"HTML/");
    EXPECT_EQ(my_types::QXVerifiqueINF(), folder + u"QXUpdate8.inf");
}

TEST(ToolNames, UnsignedAndSingleConversions) {
    // 0xFFFFFFFF converts to 4294967295, not to -1.
    EXPECT_EQ(my_types::CardinalToDouble(0xFFFFFFFFu), 4294967295.0);
    EXPECT_EQ(my_types::IntToSingle(-3), -3.0f);
}

#include "foundation/wdef_mini.h"
#include "gfx/colors.h"

TEST(WdefMini, NegativeColoursAreSystemColours) {
    // The low byte, 5 here and 8 below, picks the system colour; the high bits only make the value
    // negative.
    EXPECT_EQ(wdef_mini::MyColourToRGB(static_cast<int32_t>(0xFF000005u)),
              gfx::ColorToRGB(gfx::clWindow));
    EXPECT_EQ(wdef_mini::MyColourToRGB(static_cast<int32_t>(0x80000008u)),
              gfx::ColorToRGB(gfx::clWindowText));
    EXPECT_EQ(wdef_mini::MyColourToRGB(0x123456), 0x123456);
}

#include "os/files.h"

TEST(ToolNames, FullFileNameIsInTheProgramsFolder) {
    const rtl::String folder = os::ExtractFilePath(os::ProgramFileName());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'/');
    // The full name is the program's folder, which ends in '/', joined to the short name.
    EXPECT_EQ(my_types::GetFullToolFilename(tt_concord), folder + u"Concord8.exe");
}
