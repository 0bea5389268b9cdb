/*
 * Builds the standard column tables for each list type at compile time from compact Row calls.
 * StandardRowsFor serves a table by list type, and StandardHeading turns one row into a grid
 * heading. In each table, row i has original_column i and localization_number 100*(k+1)+i, where k
 * is the list type's value; the concordance list (k = 10) therefore runs 1100 to 1115. The
 * word-list index is the exception, because it shares the word list's table. The two per-type
 * arrays at the end are indexed by list type value, so they must follow Wdef::TQuorvexList order.
 * Nothing here changes after startup; callers only read.
 */
#include "messages/Base_HeadingsU.h"

namespace Base_HeadingsU {

namespace {

// The settings of a row, or-ed together.
enum : uint32_t {
    // kText is zero, so or-ing it into a flag set changes nothing and only marks the row as text
    // for the reader. Any row without kNumber is text, whatever other flags it carries.
    kText = 0,
    // Sets numerical only. Decimals and minimum come from Row's own arguments, not from this flag.
    kNumber = 1u << 0,
    // Row turns this flag into Wdef::tanto_faz; a row without it gets Wdef::nao_pode, whether it
    // is numeric or text.
    kEditable = 1u << 1, // editable in either case
    kCaseChange = 1u << 2,
    // Sets percent_data only, so percent rows also pass their decimals and minimum explicitly. For
    // example, word list column 3 passes 2 and 0.01f.
    kPerCent = 1u << 3,
    kWordWrap = 1u << 4,
    // If both kLowerCase and kUpperCase are set, kLowerCase wins. With neither, output_case keeps
    // as_it_comes_output.
    kLowerCase = 1u << 5,
    kUpperCase = 1u << 6,
    // The three alignment flags are tested in the order plot, conc, default, and only the first
    // one set counts. With none set, the row keeps right_aligned from the struct initializer.
    kPlotAligned = 1u << 7,
    kConcAligned = 1u << 8,
    kDefaultAligned = 1u << 9
};

// Decodes one flag set into a TStandardHeadingRow. It must stay constexpr, because the constinit
// tables below call it at compile time and would not compile otherwise. Example: Row(7, 107, 48,
// 0, kText | kCaseChange | kLowerCase, 0, 2795) has flags 4 + 32 = 36. It yields numerical false,
// editable nao_pode, allow_case_change true, output_case lower_case_output, alignment
// right_aligned and wordwrap false.
constexpr TStandardHeadingRow Row(int16_t column, int32_t number, int16_t px, uint8_t decimals,
                                  uint32_t flags, float minimum, int32_t help) {
    // Starts from TStandardHeadingRow's member initializers, so the branches below only have to
    // handle flags that move alignment or output_case away from their defaults.
    TStandardHeadingRow r;
    r.original_column = column;
    r.localization_number = number;
    r.pixel_width96 = px;
    r.decimals = decimals;
    r.numerical = (flags & kNumber) != 0;
    // Word list column 2 (kNumber | kEditable) comes out as tanto_faz, while column 3 (kNumber |
    // kPerCent) stays nao_pode.
    r.editable = (flags & kEditable) != 0 ? Wdef::tanto_faz : Wdef::nao_pode;
    r.allow_case_change = (flags & kCaseChange) != 0;
    r.percent_data = (flags & kPerCent) != 0;
    r.minimum = minimum;
    // There is no final else, so a row with no alignment flag keeps right_aligned.
    if ((flags & kPlotAligned) != 0)
        r.alignment = Wdef::plotting_aligned;
    else if ((flags & kConcAligned) != 0)
        r.alignment = Wdef::conc_aligned;
    else if ((flags & kDefaultAligned) != 0)
        r.alignment = Wdef::default_aligned;
    // There is no final else, so a row with neither case flag keeps as_it_comes_output.
    if ((flags & kLowerCase) != 0)
        r.output_case = Wdef::lower_case_output;
    else if ((flags & kUpperCase) != 0)
        r.output_case = Wdef::upper_case_output;
    // Only the concordance plot table's column 1 sets kWordWrap; every other row gets false.
    r.wordwrap = (flags & kWordWrap) != 0;
    // Copied as given. Most tables use 0 for column 0 and a shared value for their other columns.
    r.HelpContext = help;
    return r;
}

} // namespace

// clang-format off
constinit const std::array<TStandardHeadingRow, 9> QXBH_WORD_LIST{{
    Row(0, 100, 48, 0, kNumber, 0, 0),
    Row(1, 101, 196, 0, kText | kEditable | kCaseChange, 0, 4560),
    Row(2, 102, 96, 0, kNumber | kEditable, 0, 4560),
    Row(3, 103, 64, 2, kNumber | kPerCent, 0.01f, 4560),
    Row(4, 104, 64, 0, kNumber | kEditable, 0, 2770),
    Row(5, 105, 64, 2, kNumber | kPerCent, 0.01f, 2770),
    Row(6, 106, 64, 2, kNumber | kPerCent, 0, 2770),
    Row(7, 107, 48, 0, kText | kCaseChange | kLowerCase, 0, 2795),
    Row(8, 108, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Columns 7 to 10 take the minimum -9999999 instead of 0 or 0.01f. Column 10 alone shows 10
// decimals, in a 144 px column. Column 12 is the Set column named by PredefinedSetColumnNumber[1]
// = 12.
constinit const std::array<TStandardHeadingRow, 13> QXBH_KEY_WORD_LIST{{
    Row(0, 200, 48, 0, kNumber, 0, 0),
    Row(1, 201, 192, 0, kText | kEditable | kCaseChange, 0, 2420),
    Row(2, 202, 64, 0, kNumber | kEditable, 0, 2420),
    Row(3, 203, 64, 2, kNumber | kPerCent, 0.01f, 2420),
    Row(4, 204, 64, 0, kNumber, 0, 2420),
    Row(5, 205, 64, 0, kNumber, 0, 2420),
    Row(6, 206, 64, 2, kNumber | kPerCent, 0.01f, 2420),
    Row(7, 207, 72, 2, kNumber, -9999999, 2420),
    Row(8, 208, 72, 2, kNumber, -9999999, 2420),
    Row(9, 209, 72, 2, kNumber, -9999999, 2420),
    Row(10, 210, 144, 10, kNumber, -9999999, 2420),
    Row(11, 211, 48, 0, kText | kCaseChange | kLowerCase, 0, 2795),
    Row(12, 212, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Column 6 is the widest at 288 px and is output in lower case. Column 7 is the Set column (entry
// 2 = 7).
constinit const std::array<TStandardHeadingRow, 8> QXBH_KEYWORDS_DATABASE{{
    Row(0, 300, 48, 0, kNumber, 0, 0),
    Row(1, 301, 196, 0, kText | kEditable | kCaseChange, 0, 2310),
    Row(2, 302, 64, 0, kNumber, 0, 2310),
    Row(3, 303, 64, 2, kNumber | kPerCent, 0.01f, 2310),
    Row(4, 304, 64, 0, kNumber, 0, 2310),
    Row(5, 305, 64, 0, kNumber, 0, 2310),
    Row(6, 306, 288, 0, kText | kCaseChange | kLowerCase, 0, 2310),
    Row(7, 307, 48, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Columns 1 and 3 are both 144 px editable text columns. Column 6 shows 3 decimals with the
// -9999999 minimum. Set is column 7 (entry 3).
constinit const std::array<TStandardHeadingRow, 8> QXBH_DETAILED_CONSISTENCY_RELATIONS_LIST{{
    Row(0, 400, 48, 0, kNumber, 0, 0),
    Row(1, 401, 144, 0, kText | kEditable | kCaseChange, 0, 2760),
    Row(2, 402, 48, 0, kNumber, 0, 2760),
    Row(3, 403, 144, 0, kText | kEditable | kCaseChange, 0, 2760),
    Row(4, 404, 48, 0, kNumber, 0, 2760),
    Row(5, 405, 48, 0, kNumber, 0, 2760),
    Row(6, 406, 48, 3, kNumber, -9999999, 2760),
    Row(7, 407, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Column 4 is numeric yet only 24 px wide, and it carries help 2795 rather than the table's 2760.
// Set is column 5 (entry 4).
constinit const std::array<TStandardHeadingRow, 6> QXBH_DETAILED_CONSISTENCY_LIST{{
    Row(0, 500, 48, 0, kNumber, 0, 0),
    Row(1, 501, 196, 0, kText | kEditable | kCaseChange, 0, 2760),
    Row(2, 502, 64, 0, kNumber, 0, 2760),
    Row(3, 503, 64, 0, kNumber, 0, 2760),
    Row(4, 504, 24, 0, kNumber, 0, 2795),
    Row(5, 505, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// The Set column sits at 14 (entry 5), between the 2-decimal columns 3 to 13 and the four plain
// count columns 15 to 18. Code that walks these columns cannot assume Set is last. Columns 12 and
// 13 carry help 2820, while their neighbours carry 1980.
constinit const std::array<TStandardHeadingRow, 19> QXBH_COLLOCATE_LIST{{
    Row(0, 600, 48, 0, kNumber, 0, 0),
    Row(1, 601, 196, 0, kText | kEditable | kCaseChange, 0, 1980),
    Row(2, 602, 96, 0, kText | kEditable | kCaseChange, 0, 1980),
    Row(3, 603, 64, 2, kNumber, -9999999, 1980),
    Row(4, 604, 64, 2, kNumber, -9999999, 1980),
    Row(5, 605, 64, 2, kNumber, -9999999, 1980),
    Row(6, 606, 64, 2, kNumber, -9999999, 1980),
    Row(7, 607, 64, 2, kNumber, -9999999, 1980),
    Row(8, 608, 64, 2, kNumber, -9999999, 1980),
    Row(9, 609, 64, 2, kNumber, -9999999, 1980),
    Row(10, 610, 64, 2, kNumber, -9999999, 1980),
    Row(11, 611, 64, 2, kNumber, -9999999, 1980),
    Row(12, 612, 64, 2, kNumber, -9999999, 2820),
    Row(13, 613, 64, 2, kNumber, -9999999, 2820),
    Row(14, 614, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
    Row(15, 615, 64, 0, kNumber, 0, 1980),
    Row(16, 616, 64, 0, kNumber, 0, 1980),
    Row(17, 617, 64, 0, kNumber, 0, 1980),
    Row(18, 618, 64, 0, kNumber, 0, 1980),
}};

// Column 6 is the 480 px plot column, plotting_aligned with upper-case output. Column 1 allows
// case change but is not editable. Set is column 5 (entry 6).
constinit const std::array<TStandardHeadingRow, 7> QXBH_KWDB_TIMELINE_LIST{{
    Row(0, 700, 48, 0, kNumber, 0, 0),
    Row(1, 701, 144, 0, kText | kCaseChange, 0, 5560),
    Row(2, 702, 64, 0, kNumber, 0, 5560),
    Row(3, 703, 48, 2, kNumber, 0.01f, 5560),
    Row(4, 704, 48, 3, kNumber, -9999999, 4600),
    Row(5, 705, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
    Row(6, 706, 480, 0, kText | kCaseChange | kPlotAligned | kUpperCase, 0, 5560),
}};

// Unlike most tables, column 0 here has help 2040 instead of 0. Column 1 is the 480 px
// conc_aligned column and Set is column 2 (entry 10). Column 15 is the only percent column and
// uses minimum 0, not the 0.01f other percent columns use.
constinit const std::array<TStandardHeadingRow, 16> QXBH_CONCORDANCE_LIST{{
    Row(0, 1100, 48, 0, kNumber, 0, 2040),
    Row(1, 1101, 480, 0, kText | kCaseChange | kConcAligned, 0, 2040),
    Row(2, 1102, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
    Row(3, 1103, 24, 0, kText | kCaseChange, 0, 2120),
    Row(4, 1104, 48, 0, kNumber, 0, 2040),
    Row(5, 1105, 24, 0, kNumber, 0, 2040),
    Row(6, 1106, 24, 0, kNumber, 0, 2040),
    Row(7, 1107, 24, 0, kNumber, 0, 2040),
    Row(8, 1108, 24, 0, kNumber, 0, 2040),
    Row(9, 1109, 24, 0, kNumber, 0, 2040),
    Row(10, 1110, 24, 0, kNumber, 0, 2040),
    Row(11, 1111, 24, 0, kNumber, 0, 2040),
    Row(12, 1112, 24, 0, kNumber, 0, 2040),
    Row(13, 1113, 144, 0, kText | kCaseChange, 0, 2040),
    Row(14, 1114, 96, 0, kText | kCaseChange, 0, 2040),
    Row(15, 1115, 48, 0, kNumber | kPerCent, 0, 2040),
}};

// There is no Set column (entry 11 is -1). Column 2 shows 3 decimals with help 4600, as the
// timeline and concordance plot tables also do, and column 6 is the 480 px plot column.
constinit const std::array<TStandardHeadingRow, 7> QXBH_KEYWORDS_PLOT_LIST{{
    Row(0, 1200, 48, 0, kNumber, 0, 0),
    Row(1, 1201, 144, 0, kText | kEditable | kCaseChange, 0, 2390),
    Row(2, 1202, 64, 3, kNumber, -9999999, 4600),
    Row(3, 1203, 64, 2, kNumber, -9999999, 2420),
    Row(4, 1204, 48, 0, kNumber, 0, 2390),
    Row(5, 1205, 48, 0, kNumber, 0, 2390),
    Row(6, 1206, 480, 0, kText | kCaseChange | kPlotAligned | kUpperCase, 0, 2390),
}};

// Column 1 is the only word-wrapped row in any table. Column 5 repeats the 3-decimal, help 4600
// pattern and column 6 is the plot column. There is no Set column (entry 12).
constinit const std::array<TStandardHeadingRow, 7> QXBH_CONCORDANCE_PLOT_LIST{{
    Row(0, 1300, 48, 0, kNumber, 0, 0),
    Row(1, 1301, 96, 0, kText | kCaseChange | kWordWrap, 0, 2010),
    Row(2, 1302, 64, 0, kNumber, 0, 2010),
    Row(3, 1303, 64, 0, kNumber, 0, 2010),
    Row(4, 1304, 64, 2, kNumber, 0.01f, 2010),
    Row(5, 1305, 64, 3, kNumber, -9999999, 4600),
    Row(6, 1306, 480, 0, kText | kCaseChange | kPlotAligned | kUpperCase, 0, 2010),
}};

// Columns 1 and 5 are both 288 px text columns; only column 1 is editable. Set is column 3 (entry
// 13).
constinit const std::array<TStandardHeadingRow, 6> QXBH_CONCORDANCE_CLUSTER_LIST{{
    Row(0, 1400, 48, 0, kNumber, 0, 0),
    Row(1, 1401, 288, 0, kText | kEditable | kCaseChange, 0, 2000),
    Row(2, 1402, 64, 0, kNumber, 0, 2000),
    Row(3, 1403, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
    Row(4, 1404, 48, 0, kNumber, 0, 2000),
    Row(5, 1405, 288, 0, kText | kCaseChange, 0, 2000),
}};

// Column 0 is 72 px here, while every other table's column 0 is 48 px. Columns 1 to 11 are
// editable text, with column 7 narrower at 72 px. There is no Set column (entry 14).
constinit const std::array<TStandardHeadingRow, 12> QXBH_CONCORDANCE_PATTERN_LIST{{
    Row(0, 1500, 72, 0, kNumber, 0, 0),
    Row(1, 1501, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(2, 1502, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(3, 1503, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(4, 1504, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(5, 1505, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(6, 1506, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(7, 1507, 72, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(8, 1508, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(9, 1509, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(10, 1510, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(11, 1511, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
}};

// Column 2 uses 3 decimals with the -9999999 minimum, and column 4 is a percent column with
// minimum 0.01f. Set is column 5 (entry 15).
constinit const std::array<TStandardHeadingRow, 6> QXBH_ASSOCIATE_LIST{{
    Row(0, 1600, 48, 0, kNumber, 0, 2230),
    Row(1, 1601, 196, 0, kText | kEditable | kCaseChange, 0, 2230),
    Row(2, 1602, 64, 3, kNumber, -9999999, 2230),
    Row(3, 1603, 64, 0, kNumber, 0, 2230),
    Row(4, 1604, 64, 2, kNumber | kPerCent, 0.01f, 2230),
    Row(5, 1605, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// This table has four columns and no Set (entry 17). Column 2 is an editable number carrying help
// 2850, the same help as the statistics table.
constinit const std::array<TStandardHeadingRow, 4> QXBH_FILENAME_LIST{{
    Row(0, 1800, 48, 0, kNumber, 0, 0),
    Row(1, 1801, 336, 0, kText | kEditable | kCaseChange, 0, 1450),
    Row(2, 1802, 120, 0, kNumber | kEditable, 0, 2850),
    Row(3, 1803, 120, 0, kText | kCaseChange, 0, 2040),
}};

// There is no Set column (entry 18). Column 4 is a 288 px lower-case text column.
constinit const std::array<TStandardHeadingRow, 5> QXBH_LINK_LIST{{
    Row(0, 1900, 48, 0, kNumber, 0, 0),
    Row(1, 1901, 196, 0, kText | kEditable | kCaseChange, 0, 2340),
    Row(2, 1902, 64, 0, kNumber, 0, 2340),
    Row(3, 1903, 64, 0, kNumber, 0, 2340),
    Row(4, 1904, 288, 0, kText | kCaseChange | kLowerCase, 0, 2340),
}};

// This is the largest table, with 78 rows, matching OfficialStandardNOfHeaders[19]. Columns 2 and
// 3 are its only editable numbers. Columns 7 to 24 mix 2-decimal columns of minimum 0.01f with
// whole-number columns. Columns 25 to 77 are all 48 px whole numbers. Every row has help 2850, and
// there is no Set column (entry 19).
constinit const std::array<TStandardHeadingRow, 78> QXBH_STATISTICS_LIST{{
    Row(0, 2000, 48, 0, kNumber, 0, 2850),
    Row(1, 2001, 192, 0, kText | kEditable | kCaseChange, 0, 2850),
    Row(2, 2002, 120, 0, kNumber | kEditable, 0, 2850),
    Row(3, 2003, 120, 0, kNumber | kEditable, 0, 2850),
    Row(4, 2004, 120, 0, kNumber, 0, 2850),
    Row(5, 2005, 48, 0, kNumber, 0, 2850),
    Row(6, 2006, 120, 0, kNumber, 0, 2850),
    Row(7, 2007, 64, 2, kNumber, 0.01f, 2850),
    Row(8, 2008, 64, 2, kNumber, 0.01f, 2850),
    Row(9, 2009, 48, 2, kNumber, 0.01f, 2850),
    Row(10, 2010, 64, 0, kNumber, 0, 2850),
    Row(11, 2011, 48, 2, kNumber, 0.01f, 2850),
    Row(12, 2012, 48, 2, kNumber, 0.01f, 2850),
    Row(13, 2013, 48, 0, kNumber, 0, 2850),
    Row(14, 2014, 48, 2, kNumber, 0.01f, 2850),
    Row(15, 2015, 48, 2, kNumber, 0.01f, 2850),
    Row(16, 2016, 48, 0, kNumber, 0, 2850),
    Row(17, 2017, 48, 2, kNumber, 0.01f, 2850),
    Row(18, 2018, 48, 2, kNumber, 0.01f, 2850),
    Row(19, 2019, 48, 0, kNumber, 0, 2850),
    Row(20, 2020, 48, 2, kNumber, 0.01f, 2850),
    Row(21, 2021, 48, 2, kNumber, 0.01f, 2850),
    Row(22, 2022, 48, 0, kNumber, 0, 2850),
    Row(23, 2023, 48, 2, kNumber, 0.01f, 2850),
    Row(24, 2024, 48, 2, kNumber, 0.01f, 2850),
    Row(25, 2025, 48, 0, kNumber, 0, 2850),
    Row(26, 2026, 48, 0, kNumber, 0, 2850),
    Row(27, 2027, 48, 0, kNumber, 0, 2850),
    Row(28, 2028, 48, 0, kNumber, 0, 2850),
    Row(29, 2029, 48, 0, kNumber, 0, 2850),
    Row(30, 2030, 48, 0, kNumber, 0, 2850),
    Row(31, 2031, 48, 0, kNumber, 0, 2850),
    Row(32, 2032, 48, 0, kNumber, 0, 2850),
    Row(33, 2033, 48, 0, kNumber, 0, 2850),
    Row(34, 2034, 48, 0, kNumber, 0, 2850),
    Row(35, 2035, 48, 0, kNumber, 0, 2850),
    Row(36, 2036, 48, 0, kNumber, 0, 2850),
    Row(37, 2037, 48, 0, kNumber, 0, 2850),
    Row(38, 2038, 48, 0, kNumber, 0, 2850),
    Row(39, 2039, 48, 0, kNumber, 0, 2850),
    Row(40, 2040, 48, 0, kNumber, 0, 2850),
    Row(41, 2041, 48, 0, kNumber, 0, 2850),
    Row(42, 2042, 48, 0, kNumber, 0, 2850),
    Row(43, 2043, 48, 0, kNumber, 0, 2850),
    Row(44, 2044, 48, 0, kNumber, 0, 2850),
    Row(45, 2045, 48, 0, kNumber, 0, 2850),
    Row(46, 2046, 48, 0, kNumber, 0, 2850),
    Row(47, 2047, 48, 0, kNumber, 0, 2850),
    Row(48, 2048, 48, 0, kNumber, 0, 2850),
    Row(49, 2049, 48, 0, kNumber, 0, 2850),
    Row(50, 2050, 48, 0, kNumber, 0, 2850),
    Row(51, 2051, 48, 0, kNumber, 0, 2850),
    Row(52, 2052, 48, 0, kNumber, 0, 2850),
    Row(53, 2053, 48, 0, kNumber, 0, 2850),
    Row(54, 2054, 48, 0, kNumber, 0, 2850),
    Row(55, 2055, 48, 0, kNumber, 0, 2850),
    Row(56, 2056, 48, 0, kNumber, 0, 2850),
    Row(57, 2057, 48, 0, kNumber, 0, 2850),
    Row(58, 2058, 48, 0, kNumber, 0, 2850),
    Row(59, 2059, 48, 0, kNumber, 0, 2850),
    Row(60, 2060, 48, 0, kNumber, 0, 2850),
    Row(61, 2061, 48, 0, kNumber, 0, 2850),
    Row(62, 2062, 48, 0, kNumber, 0, 2850),
    Row(63, 2063, 48, 0, kNumber, 0, 2850),
    Row(64, 2064, 48, 0, kNumber, 0, 2850),
    Row(65, 2065, 48, 0, kNumber, 0, 2850),
    Row(66, 2066, 48, 0, kNumber, 0, 2850),
    Row(67, 2067, 48, 0, kNumber, 0, 2850),
    Row(68, 2068, 48, 0, kNumber, 0, 2850),
    Row(69, 2069, 48, 0, kNumber, 0, 2850),
    Row(70, 2070, 48, 0, kNumber, 0, 2850),
    Row(71, 2071, 48, 0, kNumber, 0, 2850),
    Row(72, 2072, 48, 0, kNumber, 0, 2850),
    Row(73, 2073, 48, 0, kNumber, 0, 2850),
    Row(74, 2074, 48, 0, kNumber, 0, 2850),
    Row(75, 2075, 48, 0, kNumber, 0, 2850),
    Row(76, 2076, 48, 0, kNumber, 0, 2850),
    Row(77, 2077, 48, 0, kNumber, 0, 2850),
}};

// This has the keyword-database timeline's shape plus one more count column. Column 5 is the
// 3-decimal column with help 4600, Set is column 6 (entry 20), and the plot column moves to 7.
constinit const std::array<TStandardHeadingRow, 8> QXBH_CONCORDANCE_TIMELINE_LIST{{
    Row(0, 2100, 48, 0, kNumber, 0, 0),
    Row(1, 2101, 96, 0, kText | kCaseChange, 0, 5560),
    Row(2, 2102, 48, 0, kNumber, 0, 5560),
    Row(3, 2103, 48, 0, kNumber, 0, 5560),
    Row(4, 2104, 48, 2, kNumber, 0.01f, 5560),
    Row(5, 2105, 48, 3, kNumber, -9999999, 4600),
    Row(6, 2106, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
    Row(7, 2107, 480, 0, kText | kCaseChange | kPlotAligned | kUpperCase, 0, 5560),
}};

// Two 480 px editable text columns follow the number column. There is no Set column (entry 21).
constinit const std::array<TStandardHeadingRow, 3> QXBH_ALIGNER_LIST{{
    Row(0, 2200, 48, 0, kNumber, 0, 0),
    Row(1, 2201, 480, 0, kText | kEditable | kCaseChange, 0, 2600),
    Row(2, 2202, 480, 0, kText | kEditable | kCaseChange, 0, 2600),
}};

// Column 1 is the only row in any table that uses kDefaultAligned. There is no Set column (entry
// 22).
constinit const std::array<TStandardHeadingRow, 2> QXBH_TEXT_LIST{{
    Row(0, 2300, 48, 0, kNumber, 0, 0),
    Row(1, 2301, 336, 0, kText | kEditable | kCaseChange | kDefaultAligned, 0, 2640),
}};

// Every column, including column 0, carries help 4570. There is no Set column (entry 25).
constinit const std::array<TStandardHeadingRow, 3> QXBH_KEYWORDS_CLUSTER_LIST{{
    Row(0, 2500, 48, 0, kNumber, 0, 4570),
    Row(1, 2501, 384, 0, kText | kEditable | kCaseChange, 0, 4570),
    Row(2, 2502, 64, 0, kNumber, 0, 4570),
}};

// Columns 2 and 4 to 7 are editable numbers, and column 6 is only 36 px. Columns 8 to 18 show 2
// decimals with the -9999999 minimum. Set is the last column, 19 (entry 28).
constinit const std::array<TStandardHeadingRow, 20> QXBH_RELATIONSHIPS_LIST{{
    Row(0, 2900, 48, 0, kNumber, 0, 0),
    Row(1, 2901, 144, 0, kText | kEditable | kCaseChange, 0, 2820),
    Row(2, 2902, 64, 0, kNumber | kEditable, 0, 2820),
    Row(3, 2903, 144, 0, kText | kCaseChange, 0, 2820),
    Row(4, 2904, 64, 0, kNumber | kEditable, 0, 2820),
    Row(5, 2905, 64, 0, kNumber | kEditable, 0, 2820),
    Row(6, 2906, 36, 0, kNumber | kEditable, 0, 2820),
    Row(7, 2907, 64, 0, kNumber | kEditable, 0, 2820),
    Row(8, 2908, 72, 2, kNumber, -9999999, 2820),
    Row(9, 2909, 72, 2, kNumber, -9999999, 2820),
    Row(10, 2910, 72, 2, kNumber, -9999999, 2820),
    Row(11, 2911, 72, 2, kNumber, -9999999, 2820),
    Row(12, 2912, 72, 2, kNumber, -9999999, 2820),
    Row(13, 2913, 72, 2, kNumber, -9999999, 2820),
    Row(14, 2914, 72, 2, kNumber, -9999999, 2820),
    Row(15, 2915, 72, 2, kNumber, -9999999, 2820),
    Row(16, 2916, 72, 2, kNumber, -9999999, 2820),
    Row(17, 2917, 72, 2, kNumber, -9999999, 2820),
    Row(18, 2918, 72, 2, kNumber, -9999999, 2820),
    Row(19, 2919, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Columns 3 to 5 are editable numbers and column 6 is a percent column with minimum 0.01f. Set is
// column 8 (entry 33).
constinit const std::array<TStandardHeadingRow, 9> QXBH_CHARGRAM_LIST{{
    Row(0, 3400, 48, 0, kNumber, 0, 0),
    Row(1, 3401, 144, 0, kText | kEditable | kCaseChange, 0, 2986),
    Row(2, 3402, 144, 0, kText | kEditable | kCaseChange, 0, 2986),
    Row(3, 3403, 64, 0, kNumber | kEditable, 0, 2986),
    Row(4, 3404, 64, 0, kNumber | kEditable, 0, 2986),
    Row(5, 3405, 64, 0, kNumber | kEditable, 0, 2986),
    Row(6, 3406, 64, 2, kNumber | kPerCent, 0.01f, 2986),
    Row(7, 3407, 288, 0, kText | kCaseChange | kLowerCase, 0, 2986),
    Row(8, 3408, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};

// Seven 96 px editable text columns come before the Set column at 8 (entry 34).
constinit const std::array<TStandardHeadingRow, 9> QXBH_CHARGRAM_PATTERN_LIST{{
    Row(0, 3500, 48, 0, kNumber, 0, 0),
    Row(1, 3501, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(2, 3502, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(3, 3503, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(4, 3504, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(5, 3505, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(6, 3506, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(7, 3507, 96, 0, kText | kEditable | kCaseChange, 0, 2130),
    Row(8, 3508, 24, 0, kText | kEditable | kCaseChange, 0, 1950),
}};
// clang-format on

std::span<const TStandardHeadingRow> StandardRowsFor(Wdef::TQuorvexList t) {
    // The returned span views a static array, so it stays valid for the whole program and never
    // owns or copies rows. List types not named below fall through to default.
    switch (t) {
    case Wdef::lt_word_list:
        return QXBH_WORD_LIST;
    // The word-list index has no table of its own. It reuses the word list's rows, so its
    // localization numbers are 100 to 108.
    case Wdef::lt_wordlist_index_list:
        return QXBH_WORD_LIST;
    case Wdef::lt_keyword_list:
        return QXBH_KEY_WORD_LIST;
    case Wdef::lt_KW_database_list:
        return QXBH_KEYWORDS_DATABASE;
    case Wdef::lt_detailed_consistency_relations_list:
        return QXBH_DETAILED_CONSISTENCY_RELATIONS_LIST;
    case Wdef::lt_detailed_consistency_list:
        return QXBH_DETAILED_CONSISTENCY_LIST;
    case Wdef::lt_collocate_list:
        return QXBH_COLLOCATE_LIST;
    case Wdef::lt_KWDB_timeline_list:
        return QXBH_KWDB_TIMELINE_LIST;
    case Wdef::lt_concordance_list:
        return QXBH_CONCORDANCE_LIST;
    case Wdef::lt_KW_plot_list:
        return QXBH_KEYWORDS_PLOT_LIST;
    case Wdef::lt_concordance_plot_list:
        return QXBH_CONCORDANCE_PLOT_LIST;
    case Wdef::lt_concordance_cluster_list:
        return QXBH_CONCORDANCE_CLUSTER_LIST;
    case Wdef::lt_concordance_pattern_list:
        return QXBH_CONCORDANCE_PATTERN_LIST;
    case Wdef::lt_kw_associate_list:
        return QXBH_ASSOCIATE_LIST;
    case Wdef::lt_filename_list:
        return QXBH_FILENAME_LIST;
    case Wdef::lt_kw_link_list:
        return QXBH_LINK_LIST;
    case Wdef::lt_statistics_list:
        return QXBH_STATISTICS_LIST;
    case Wdef::lt_conc_timeline_list:
        return QXBH_CONCORDANCE_TIMELINE_LIST;
    case Wdef::lt_aligner_list:
        return QXBH_ALIGNER_LIST;
    case Wdef::lt_aligner_plaintext_list:
        return QXBH_TEXT_LIST;
    case Wdef::lt_kw_cluster_list:
        return QXBH_KEYWORDS_CLUSTER_LIST;
    case Wdef::lt_index_relationship_list:
        return QXBH_RELATIONSHIPS_LIST;
    case Wdef::lt_chargram_list:
        return QXBH_CHARGRAM_LIST;
    case Wdef::lT_chargram_pattern_list:
        return QXBH_CHARGRAM_PATTERN_LIST;
    // An empty span means the type has no standard rows. Callers must check empty() before
    // indexing, as the tests do.
    default:
        return {};
    }
}

// Copies every field of the row and sets the remaining fields to fixed values. hint, heading and
// typefaces are not assigned here, so they keep what TGrid_head32's construction gives; the test
// expects them to be empty.
Wdef::TGrid_head32 StandardHeading(const TStandardHeadingRow& row) {
    Wdef::TGrid_head32 h;
    h.alignment = row.alignment;
    h.editable = row.editable;
    h.minimum = row.minimum;
    h.decimals = row.decimals;
    h.allow_case_change = row.allow_case_change;
    h.numerical = row.numerical;
    // These are the same for every standard heading, whatever the row.
    h.heading_visible = true;
    h.original_column = row.original_column;
    h.pixel_width96 = row.pixel_width96;
    h.output_case = row.output_case;
    h.wordwrap = row.wordwrap;
    h.percent_data = row.percent_data;
    h.version = 0;
    h.HelpContext = row.HelpContext;
    h.localization_number = row.localization_number;
    // The sort state, span, extra column type and percent colour are fixed for every row; none of
    // them comes from the table.
    h.SortStateAscending = Wdef::quem_sabe;
    h.span = basic_types::span_L50;
    h.extra_column_type = Wdef::tnc_parsed_float;
    h.show_as_percent_colour = 0;
    return h;
}

// clang-format off
constinit const std::array<int32_t, Wdef::kQuorvexListCount> OfficialStandardNOfHeaders{
    9, 13, 8, 8, 6, 19, 7, 7, 7, 7,  // 0-9
    16, 7, 7, 6, 12, 6, 1, 4, 5, 78, // 10-19
    8, 3, 2, 9, 3, 3, 1, 1, 20, 1,   // 20-29
    1, 1, 1, 9, 9, 9, 9, 9, 9, 9,    // 30-39
    9, 9, 1                          // 40-42
};

// Entry k is the index of list type k's Set column, or -1 when it has none. Each non-negative
// entry points at a text row with help 1950; for example, entry 5 = 14 is Row(14, 614, ...) in the
// collocate table. Like OfficialStandardNOfHeaders above, entries follow list type order, ten per
// line as the trailing comments show. Reordering a table's columns means updating both the table's
// entry here and its count there. The count array also has entries for types without rows, such as
// entry 16 = 1.
constinit const std::array<int32_t, Wdef::kQuorvexListCount> PredefinedSetColumnNumber{
    8, 12, 7, 7, 5, 14, 5, -1, -1, -1,    // 0-9
    2, -1, -1, 3, -1, 5, -1, -1, -1, -1,  // 10-19
    6, -1, -1, 8, -1, -1, -1, -1, 19, -1, // 20-29
    -1, -1, -1, 8, 8, -1, -1, -1, -1, -1, // 30-39
    -1, -1, -1                            // 40-42
};
// clang-format on

} // namespace Base_HeadingsU
