/*
 * Tests the grid utilities under the default format settings. It covers each number display with
 * its decimals, thousands separator and minimum, case changes and heading-row alignment, dates and
 * plots, the heading suffixes, and the first option bytes of each list type. UserSettings swaps
 * the defaults in for one test's lifetime, so the expected separators hold whatever the machine's
 * own settings are.
 */
#include "listdata/grid_utilities.h"

#include <gtest/gtest.h>

#include "foundation/JulianDateRoutines.h"
#include "foundation/WinGenOk_state.h"

namespace {

// The default settings for one test; the old ones are put back.
class UserSettings {
public:
    // The user's settings are saved before being overwritten; the destructor puts them back, so
    // each test leaves the global settings as it found them.
    UserSettings() : saved_(WinGenOk::UserDefaultFormatSettings()) {
        // Thousands ",", decimals ".", dates "/".
        WinGenOk::UserDefaultFormatSettings() = rtl::DefaultFormatSettings();
    }
    ~UserSettings() { WinGenOk::UserDefaultFormatSettings() = saved_; }

private:
    rtl::TFormatSettings saved_;
};

// The main word starts as "old", so an expected "" proves the formatter cleared the text rather
// than leaving it.
Wdef::TGrid_data_rec NumberCell(float value, Wdef::TNumberDisplay nd, uint8_t decimals,
                                float minimum) {
    Wdef::TGrid_data_rec d;
    d.data_type = Wdef::ddt_number;
    d.n_and_disp.number_display = nd;
    d.n_and_disp.computed_value = value;
    d.GridHeading.decimals = decimals;
    d.GridHeading.minimum = minimum;
    d.word_details[my_types::dgso_main] = u"old";
    return d;
}

TEST(GridUtilities, NumberDisplays) {
    UserSettings settings;
    struct Case {
        float value;
        Wdef::TNumberDisplay nd;
        uint8_t decimals;
        bool thousands;
        float minimum;
        const char16_t* text;
    };
    // Each case gives value, display, decimals, thousands flag, minimum and expected text; e.g.
    // 12345.678 with 0 decimals rounds to 12346, with a comma only when thousands is set.
    const Case cases[] = {
        {12345.678f, Wdef::gdd_as_integer, 0, true, 0, u"12,346"},
        {12345.678f, Wdef::gdd_as_integer, 0, false, 0, u"12346"},
        {12345.678f, Wdef::gdd_only_as_float, 2, true, 0, u"12,345.68"},
        {0.5f, Wdef::gdd_only_as_float, 3, true, 0, u"0.500"},
        {12.5f, Wdef::gdd_per_cent, 1, true, 0, u"12.5%"},
        {3.25f, Wdef::gdd_per_thousand, 2, true, 0, u"3.25 ptw"},
        {1250.0f, Wdef::gdd_per_million, 0, true, 0, u"1,250 pmw"},
        // At the heading's minimum the number shows; below it the cell is empty.
        {-2.0f, Wdef::gdd_only_as_float, 1, true, -2.0f, u"-2.0"},
        {-1.0f, Wdef::gdd_as_integer, 0, true, 0, u""},
        {0.05f, Wdef::gdd_per_cent, 2, true, 0.1f, u""},
        {-999999.0f, Wdef::gdd_as_integer, 0, true, 0, u""},
    };
    for (const Case& c : cases) {
        Wdef::TGrid_data_rec d = NumberCell(c.value, c.nd, c.decimals, c.minimum);
        // Row 3 with one fixed row is a data row, so only the number branch acts.
        grid_utilities::DecimalFormatIt(d, 3, 1, c.thousands);
        EXPECT_EQ(d.word_details[my_types::dgso_main], c.text)
            << c.value << " display " << int(c.nd);
        // Number cells keep their data type; only dates are turned into strings.
        EXPECT_EQ(d.data_type, Wdef::ddt_number);
    }
}

TEST(GridUtilities, TextsDatesAndHeadingRow) {
    UserSettings settings;
    Wdef::TGrid_data_rec d;
    d.word_details[my_types::dgso_main] = u"Word";
    d.GridHeading.allow_case_change = true;
    d.GridHeading.output_case = Wdef::upper_case_output;
    d.GridHeading.alignment = Wdef::conc_aligned;
    // Row 0 is both a fixed row and the heading row, so the alignment changes but the case does
    // not.
    grid_utilities::DecimalFormatIt(d, 0, 1, true); // a fixed row: no case change
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"Word");
    EXPECT_EQ(d.GridHeading.alignment, Wdef::centre_aligned);
    d.GridHeading.alignment = Wdef::plotting_aligned;
    // Row 1 lies just below the single fixed row: case conversion now applies, and the plotting
    // alignment must survive because this is not row 0.
    grid_utilities::DecimalFormatIt(d, 1, 1, true);
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"WORD");
    EXPECT_EQ(d.GridHeading.alignment, Wdef::plotting_aligned); // only the heading row changes
    // With case changes off, even a data row keeps its text.
    d.GridHeading.allow_case_change = false;
    d.word_details[my_types::dgso_main] = u"Word";
    grid_utilities::DecimalFormatIt(d, 2, 1, true);
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"Word");

    Wdef::TGrid_data_rec date;
    date.data_type = Wdef::ddt_julian_date;
    date.TimeLine_Basis = basic_types::tlpb_days;
    grid_utilities::DecimalFormatIt(date, 2, 1, true);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"??");
    EXPECT_EQ(date.data_type, Wdef::ddt_string);
    EXPECT_TRUE(date.show_word);
    // The previous call turned the cell into a string, so the type is reset for the date branch to
    // run again.
    date.data_type = Wdef::ddt_julian_date;
    date.textual_date = JulianDateRoutines::YearMonthDayToJulianAddingConst({1066, 10, 14});
    grid_utilities::DecimalFormatIt(date, 2, 1, true);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"1066/10/14");

    Wdef::TGrid_data_rec plot;
    // A plot falls to the default branch, so its text and type must both be untouched.
    plot.data_type = Wdef::ddt_plot;
    plot.word_details[my_types::dgso_main] = u"kept";
    grid_utilities::DecimalFormatIt(plot, 2, 1, true);
    EXPECT_EQ(plot.word_details[my_types::dgso_main], u"kept");
    EXPECT_EQ(plot.data_type, Wdef::ddt_plot);
}

TEST(GridUtilities, HeadingsOfNumberDisplays) {
    EXPECT_EQ(grid_utilities::HeadingFromNumberType(Wdef::gdd_per_cent), u"%");
    EXPECT_EQ(grid_utilities::HeadingFromNumberType(Wdef::gdd_per_thousand), u"per 1000 words");
    EXPECT_EQ(grid_utilities::HeadingFromNumberType(Wdef::gdd_per_million), u"per million");
    EXPECT_EQ(grid_utilities::HeadingFromNumberType(Wdef::gdd_as_integer), u"");
    EXPECT_EQ(grid_utilities::HeadingFromNumberType(Wdef::gdd_only_as_float), u"");
}

TEST(GridUtilities, GridOptionsOfListTypes) {
    struct Case {
        Wdef::TQuorvexList t;
        uint8_t bits;
    };
    // Each value is the expected first byte of the option set; row-sizing list types expect a
    // different value from the rest.
    const Case cases[] = {
        {Wdef::lt_word_list, 159},
        {Wdef::lt_keyword_list, 159},
        {Wdef::lt_concordance_list, 223},
        {Wdef::lt_aligner_list, 223},
        {Wdef::lt_aligner_plaintext_list, 223},
        {Wdef::lt_viewer_list, 223},
        {Wdef::lt_concordance_plot_list, 159},
    };
    for (const Case& c : cases) {
        // The option set is turned into three bytes; only the first may be non-zero for these
        // options.
        const std::vector<uint8_t> bytes = grid_utilities::GridOptionsForListType(c.t).ToBytes(3);
        EXPECT_EQ(bytes[0], c.bits) << int(c.t);
        EXPECT_EQ(bytes[1], 0) << int(c.t);
        EXPECT_EQ(bytes[2], 0) << int(c.t);
    }
}

} // namespace
