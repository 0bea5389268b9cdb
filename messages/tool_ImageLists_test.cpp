/*
 * Checks how tools and tags map to tool images. It covers each tool_type's image and gear tag, the
 * image-list index a tag gets at each pixel size, tags that stand for whichever tool is current,
 * the icon flag table, and which image list ImageListMain and ImageListMain_Times return for
 * scales of the global image height.
 */
#include "messages/tool_ImageLists.h"

#include <gtest/gtest.h>

namespace tool_ImageLists {
namespace {

using namespace my_types_mini;
using namespace tool_image_basics;

// Saves current_tool_var in SetUp and puts it back in TearDown, so a test that switches tools
// leaves the global as it found it for the tests after it.
class CurrentTool : public ::testing::Test {
protected:
    void SetUp() override { saved_ = current_tool_var; }
    void TearDown() override { current_tool_var = saved_; }
    tool_type saved_ = tt_shell;
};

TEST(ToolTypeToTagNumber, EveryTool) {
    struct Case {
        tool_type tool;
        int32_t image, gear;
    };
    // Tools with no picture give -1 for both lookups. Only the first five listed have a gear tag
    // different from their image tag.
    const Case cases[] = {
        {tt_wordlist, 51, 136},         {tt_concord, 50, 133},
        {tt_keywords, 49, 135},         {tt_Chargrams, 159, 137},
        {tt_QXconcgram, 160, 134},      {tt_viewer_aligner, 306, 306},
        {tt_unused_6, -1, -1},          {tt_minimal_pairs, 300, 300},
        {tt_file_utilities, 302, 302},  {tt_character_profiler, 304, 304},
        {tt_language_chooser, 62, 62},  {tt_API_tool, -1, -1},
        {tt_file_viewer, 301, 301},     {tt_corpus_checker, 303, 303},
        {tt_version_checker, 307, 307}, {tt_text_converter, 308, 308},
        {tt_shell, 305, 305},           {tt_no_tool_at_all, -1, -1},
    };
    for (const Case& c : cases) {
        // Streaming int(c.tool) names the failing tool in the message.
        EXPECT_EQ(ToolTypeToTagNumber(c.tool), c.image) << int(c.tool);
        EXPECT_EQ(ToolTypeGearToTagNumber(c.tool), c.gear) << int(c.tool);
    }
}

TEST(ImageListMainNum, SmallAndLargeSets) {
    struct Case {
        int32_t tag, px, index;
    };
    // The same tag gets different indexes at different sizes (133 gives 17 at 96 px but 138 at 24
    // px). A size that is not one of the nine classes (50, 0) gives -1 even for tag 51. Tags 168
    // and 4109 have an index at 20 px but none at 64 px, and a negative tag gives -1.
    const Case cases[] = {
        {51, 20, 1},     {51, 64, 1},    {2, 64, -1},    {51, 50, -1},   {51, 0, -1},
        {2, 16, 70},     {0, 24, 38},    {8, 48, 38},    {6, 32, 30},    {205, 40, 30},
        {113, 20, 83},   {331, 20, 83},  {3, 20, 113},   {171, 20, 113}, {280, 20, 95},
        {285, 20, 100},  {291, 20, 106}, {279, 20, -1},  {292, 20, 109}, {702, 20, 44},
        {4109, 20, 145}, {17, 20, 148},  {168, 20, 52},  {9, 20, -1},    {-1, 20, -1},
        {305, 20, 0},    {305, 128, 0},  {133, 96, 17},  {133, 24, 138}, {137, 128, 21},
        {308, 64, 5},    {164, 96, 15},  {309, 128, 16}, {168, 64, -1},  {4109, 64, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageListMainNum(c.tag, c.px), c.index) << c.tag << " at " << c.px;
    // Size classes are accepted too and give the same answers as their pixel sizes above.
    EXPECT_EQ(ImageListMainNum(51, dim96), 1);
    EXPECT_EQ(ImageListMainNum(2, dim16), 70);
    EXPECT_EQ(ImageListMainNum(2, dim128), -1);
}

TEST_F(CurrentTool, TagsOfTheCurrentTool) {
    // With the word list current, 161 resolves like that tool's image tag 51 and 66 like its gear
    // tag 136, both from the table in the first test.
    current_tool_var = tt_wordlist;
    EXPECT_EQ(ImageListMainNum(161, 24), ImageListMainNum(51, 24));
    EXPECT_EQ(ImageListMainNum(66, 24), ImageListMainNum(136, 24));
    EXPECT_EQ(ImageListMainNum(66, 24), 141);
    EXPECT_EQ(ImageListMainNum(66, 64), 20);
    EXPECT_EQ(ImageListMainNum(161, 50), -1);

    current_tool_var = tt_shell; // no gear picture: the tool image
    EXPECT_EQ(ImageListMainNum(66, 20), 0);

    // Both tools have -1 as image and gear tag, so the current-tool tags find nothing.
    for (tool_type t : {tt_API_tool, tt_no_tool_at_all}) {
        current_tool_var = t;
        EXPECT_EQ(ImageListMainNum(161, 20), -1);
        EXPECT_EQ(ImageListMainNum(66, 20), -1);
    }
}

TEST(QXicon_table, AllSet) {
    // Every entry of the flag table is expected to be 1.
    for (uint8_t flag : QXicon_table)
        EXPECT_EQ(flag, 1);
}

TEST(ImageListMain, ListOfTheImageHeightAndItsScaledForms) {
    // ASSERT stops the test here, because every height below is derived from 20: scale 1.2 gives
    // 24, 2.0 gives 40, 100 is held to the largest list (128) and -1 to the smallest (16).
    ASSERT_EQ(tool_image_basics::GlobalImageHeight, 20);
    EXPECT_EQ(&ImageListMain(), &ui::ToolImageList(20));
    EXPECT_EQ(ImageListMain().Height(), 20);
    EXPECT_EQ(&ImageListMain_Times(1.0f), &ImageListMain());
    EXPECT_EQ(ImageListMain_Times(2.0f).Height(), 40);
    EXPECT_EQ(ImageListMain_Times(1.2f).Height(), 24);
    EXPECT_EQ(ImageListMain_Times(100.0f).Height(), 128);
    EXPECT_EQ(ImageListMain_Times(-1.0f).Height(), 16);
}

} // namespace
} // namespace tool_ImageLists
