/*
 * Tests TFileComparer on files written into a temporary folder: a table of file pairs checked for
 * the percentage and the flags, the dialogs a non-silent comparison shows, the progress calls per
 * block, a file cut short while it is compared, and registration on the palette. The fixture
 * points File1 and File2 at the files "1" and "2" before each comparison, so a test only rewrites
 * their contents.
 */
#include "components/file_comparer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "components/components_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "ui/component_registry.h"
#include "ui/forms.h"

namespace {

using file_comparer::TFileComparer;

class FileComparerTest : public qx_testing::TempFolderTest {
protected:
    // Sets both names on every call, so a test may rewrite or remove either file between
    // comparisons.
    float Compare(bool ignore) {
        c_.fFile1 = Path("1");
        c_.fFile2 = Path("2");
        return c_.PercentMatching(ignore);
    }
    TFileComparer c_{nullptr};
    // The tests read the dialogs shown from its Dialogs; silent comparisons must leave it empty.
    ui::TRecordingPresenter presenter_;
};

const float kBelow100 = std::nextafter(100.0f, 0.0f);

TEST_F(FileComparerTest, PairsOfFiles) {
    c_.fsilent_comparison = true;
    // The percentages follow the first difference: "xbcd" against "abcd", unforgiven, differs at
    // byte 0 of 4 common bytes and gives 25; "CR LF not forgiven" differs at byte 1 of 4 and gives
    // 50.
    struct Case {
        const char* name;
        std::string one, two;
        bool ignore;
        float percent;
        bool contents, sizes, crlfPass;
    } cases[] = {
        {"equal", "hello world", "hello world", true, 100, true, true, false},
        {"last byte", "abcd", "abce", true, kBelow100, false, true, true},
        {"first byte", "xbcd", "abcd", false, 25, false, true, false},
        {"CR LF against LF", "a\r\nb\r\n", "a\nb\n", true, 100, true, false, true},
        {"LF against CR LF", "a\nb\n", "a\r\nb\r\n", true, 100, true, false, true},
        {"CR LF not forgiven", "a\r\nb\r\n", "a\nb\n", false, 50, false, false, false},
        {"leading part", "abc", "abcdef", true, 100, true, false, false},
        {"longer first", "abcdef", "abc", true, 100, true, false, false},
        {"both empty", "", "", true, 100, true, true, false},
        {"one empty", "", "abc", true, 100, true, false, false},
        // The second pass counts File1's position past its skipped bytes: never 100 or more.
        {"skipped bytes in File1", "\r\r\r\rab", "ax", true, kBelow100, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Write("1", k.one);
        Write("2", k.two);
        EXPECT_FLOAT_EQ(Compare(k.ignore), k.percent);
        EXPECT_EQ(c_.ContentsMatch(), k.contents);
        EXPECT_EQ(c_.SizesMatch(), k.sizes);
        // The second pass runs only where the first met a difference with ignore on; equal
        // contents and a difference in length alone never start it.
        EXPECT_EQ(c_.CRLFs_were_ignored, k.crlfPass);
        EXPECT_TRUE(c_.AttributesMatch());
    }
    EXPECT_TRUE(presenter_.Dialogs.empty());
    // With File2 gone the result is 0 and every flag false, even though the last case left the
    // attribute flag true.
    std::filesystem::remove(Native("2"));
    EXPECT_EQ(Compare(true), 0);
    EXPECT_FALSE(c_.AttributesMatch() || c_.DatesMatch() || c_.SizesMatch() || c_.ContentsMatch());
}

// fsilent_comparison keeps its default false here, so each of the two comparisons adds one dialog.
TEST_F(FileComparerTest, ReportsInAMessageBox) {
    Write("1", "same");
    Write("2", "same");
    EXPECT_EQ(Compare(true), 100);
    Write("2", "diff");
    Compare(true);
    ASSERT_EQ(presenter_.Dialogs.size(), 2u);
    EXPECT_EQ(presenter_.Dialogs[0].Caption, u"Comparison");
    EXPECT_EQ(presenter_.Dialogs[0].Text, Path("1") + u" matches " + Path("2"));
    EXPECT_EQ(presenter_.Dialogs[1].Text, Path("1") + u" doesn't match " + Path("2"));
}

// 250000 bytes span three blocks of 102400; the expected values are each block's start over the
// size, rounded: 0, 102400 of 250000 is 40.96 giving 41, 204800 is 81.92 giving 82.
TEST_F(FileComparerTest, ProgressPerBlockOfFile2) {
    Write("1", std::string(250000, 'x'));
    Write("2", std::string(250000, 'x'));
    c_.fsilent_comparison = true;
    std::vector<int32_t> seen;
    c_.fOncheck = [&](int32_t pc) { seen.push_back(pc); };
    EXPECT_EQ(Compare(true), 100);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 41, 82}));
}

// A file that yields fewer bytes than its size (here cut short while the comparison runs, as
// an unreadable block would leave it) raises instead of "matching" up to where it stops. The
// files differ in one line break in their second 100 KB block, so both passes run.
TEST_F(FileComparerTest, AShortReadRaises) {
    constexpr size_t kBlock = 102400;
    const std::string head(kBlock, 'x'), tail(150000, 'y');
    // Cutting to 2 * kBlock keeps both blocks the first pass reads up to the line-break
    // difference, so the shortfall appears only when the second pass reads on; kBlock + 1 leaves
    // one byte of the second block, short already in the first pass.
    const struct {
        const char* name;
        const char* file;
        size_t cut; // the size the file is cut to when the second block is compared
    } cases[] = {
        {"File2 short in the second pass", "2", 2 * kBlock},
        {"File1 short in the second pass", "1", 2 * kBlock},
        {"File2 short in the first pass", "2", kBlock + 1},
    };
    c_.fsilent_comparison = true;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Write("1", head + "a\r\nb" + tail);
        Write("2", head + "a\nb" + tail);
        int32_t block = 0;
        c_.fOncheck = [&](int32_t) {
            if (++block == 2)
                std::filesystem::resize_file(Native(k.file), k.cut);
        };
        EXPECT_THROW(Compare(true), rtl::EReadError);
        EXPECT_FALSE(c_.ContentsMatch());
    }
    // Untouched, the two match once line breaks are forgiven.
    Write("1", head + "a\r\nb" + tail);
    Write("2", head + "a\nb" + tail);
    // Cleared so the callback no longer cuts a file in the last comparison.
    c_.fOncheck = nullptr;
    EXPECT_EQ(Compare(true), 100);
    EXPECT_TRUE(c_.CRLFs_were_ignored);
    EXPECT_TRUE(presenter_.Dialogs.empty());
}

TEST(FileComparerRegistration, RegisteredOnSamples) {
    ui::TComponent owner(nullptr);
    components_testing::ExpectRegisteredOnSamples<TFileComparer>(&file_comparer::Register,
                                                                 u"TFileComparer", &owner);
}

} // namespace
