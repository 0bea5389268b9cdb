/*
 * Checks the heading catalogue against itself and against the caption texts returned by
 * HStringFromN. The tests cover table sizes, column order and localization numbers, Set column
 * positions, a sample of decoded flag sets, the fixed fields StandardHeading sets, and that the
 * column enumerations name each row in order. The enumerations are read through the X-macro
 * QX_HEADER_NUM_ENUMERATIONS. Adding a column therefore means updating the table, the count, the
 * caption and the enumeration together.
 */
#include "messages/Base_HeadingsU.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "messages/base_heading_consts.h"
#include "messages/my_xml.h"

namespace {

using namespace Base_HeadingsU;
using base_heading_consts::HStringFromN;

// Loops over every list type value; each type with rows must match its count, keep columns in
// order and own a contiguous block of localization numbers.
TEST(StandardRows, EachTableHasTheStandardCountAndItsOwnNumbers) {
    for (int t = 0; t < Wdef::kQuorvexListCount; ++t) {
        const auto lt = static_cast<Wdef::TQuorvexList>(t);
        const auto rows = StandardRowsFor(lt);
        // Types without a table are skipped here; ListTypesWithoutATable checks some of them.
        if (rows.empty())
            continue;
        // ASSERT ends this test on a count mismatch, so the per-row checks below never run against
        // a table of the wrong size.
        ASSERT_EQ(static_cast<int32_t>(rows.size()), OfficialStandardNOfHeaders[t]) << t;
        // The word-list index shows the word list's columns and numbers.
        const int32_t base = 100 * ((lt == Wdef::lt_wordlist_index_list ? 0 : t) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].original_column, static_cast<int16_t>(i)) << t;
            // Example: the concordance list is t = 10, so its base is 1100 and row 15 must be
            // 1115. The index list is forced to base 100.
            EXPECT_EQ(rows[i].localization_number, base + static_cast<int32_t>(i)) << t;
            // Each localization number must have a non-empty caption in the catalogue texts.
            EXPECT_FALSE(HStringFromN(rows[i].localization_number).empty()) << t << " " << i;
        }
    }
}

TEST(StandardRows, ListTypesWithoutATable) {
    for (Wdef::TQuorvexList t : {Wdef::spare_lt_KWDB_as_word_list, Wdef::lt_kw_clump_list,
                                 Wdef::lt_none_in_use, Wdef::lt_viewer_list, Wdef::lt_sorting}) {
        // These types also have no Set column entry.
        EXPECT_TRUE(StandardRowsFor(t).empty()) << int(t);
        EXPECT_EQ(PredefinedSetColumnNumber[t], -1);
    }
    // The count table still holds non-zero counts for some types without rows, so a count alone
    // does not prove that rows exist.
    EXPECT_EQ(OfficialStandardNOfHeaders[Wdef::spare_lt_clumps_as_word_list], 7);
    EXPECT_EQ(OfficialStandardNOfHeaders[Wdef::lt_boll], 9);
    EXPECT_EQ(OfficialStandardNOfHeaders[Wdef::lt_none_in_use], 3);
}

TEST(StandardRows, TheSetColumnIsTheSetCaption) {
    for (int t = 0; t < Wdef::kQuorvexListCount; ++t) {
        const int32_t set = PredefinedSetColumnNumber[t];
        const auto rows = StandardRowsFor(static_cast<Wdef::TQuorvexList>(t));
        if (set < 0)
            continue;
        // Checked with ASSERT before rows[set] is read, so a bad entry fails the test instead of
        // indexing past the span.
        ASSERT_LT(set, static_cast<int32_t>(rows.size())) << t;
        EXPECT_EQ(HStringFromN(rows[set].localization_number), u"Set") << t;
        // All Set columns share help 1950.
        EXPECT_EQ(rows[set].HelpContext, 1950);
    }
    EXPECT_EQ(PredefinedSetColumnNumber[Wdef::lt_concordance_list], 2);
    EXPECT_EQ(PredefinedSetColumnNumber[Wdef::lt_statistics_list], -1);
}

// One row per kind of flag combination, so a change in Row's decoding shows up as a field mismatch
// here.
TEST(StandardRows, SampleRowsOfEachKind) {
    struct Case {
        Wdef::TQuorvexList list;
        int col;
        int16_t px;
        uint8_t dp;
        bool numerical;
        Wdef::TEditable editable;
        bool caseChange;
        bool percent;
        float minimum;
        Wdef::TQXAlignment alignment;
        Wdef::TOutput_results_case outputCase;
        bool wordwrap;
        int32_t help;
    };
    using namespace Wdef;
    const Case cases[] = {
        {lt_word_list, 1, 196, 0, false, tanto_faz, true, false, 0, right_aligned,
         as_it_comes_output, false, 4560},
        {lt_word_list, 3, 64, 2, true, nao_pode, false, true, 0.01f, right_aligned,
         as_it_comes_output, false, 4560},
        {lt_word_list, 7, 48, 0, false, nao_pode, true, false, 0, right_aligned, lower_case_output,
         false, 2795},
        {lt_keyword_list, 10, 144, 10, true, nao_pode, false, false, -9999999, right_aligned,
         as_it_comes_output, false, 2420},
        {lt_KWDB_timeline_list, 6, 480, 0, false, nao_pode, true, false, 0, plotting_aligned,
         upper_case_output, false, 5560},
        {lt_concordance_list, 1, 480, 0, false, nao_pode, true, false, 0, conc_aligned,
         as_it_comes_output, false, 2040},
        {lt_concordance_list, 15, 48, 0, true, nao_pode, false, true, 0, right_aligned,
         as_it_comes_output, false, 2040},
        {lt_concordance_plot_list, 1, 96, 0, false, nao_pode, true, false, 0, right_aligned,
         as_it_comes_output, true, 2010},
        {lt_collocate_list, 13, 64, 2, true, nao_pode, false, false, -9999999, right_aligned,
         as_it_comes_output, false, 2820},
        {lt_statistics_list, 77, 48, 0, true, nao_pode, false, false, 0, right_aligned,
         as_it_comes_output, false, 2850},
        {lt_aligner_plaintext_list, 1, 336, 0, false, tanto_faz, true, false, 0, default_aligned,
         as_it_comes_output, false, 2640},
        {lt_index_relationship_list, 6, 36, 0, true, tanto_faz, false, false, 0, right_aligned,
         as_it_comes_output, false, 2820},
        {lT_chargram_pattern_list, 4, 96, 0, false, tanto_faz, true, false, 0, right_aligned,
         as_it_comes_output, false, 2130},
    };
    for (const Case& c : cases) {
        // The span is indexed without a bounds check, so each case must name a list with rows and
        // a column inside that table.
        const TStandardHeadingRow& r = StandardRowsFor(c.list)[c.col];
        SCOPED_TRACE(testing::Message() << int(c.list) << " col " << c.col);
        EXPECT_EQ(r.pixel_width96, c.px);
        EXPECT_EQ(r.decimals, c.dp);
        EXPECT_EQ(r.numerical, c.numerical);
        EXPECT_EQ(r.editable, c.editable);
        EXPECT_EQ(r.allow_case_change, c.caseChange);
        EXPECT_EQ(r.percent_data, c.percent);
        EXPECT_EQ(r.minimum, c.minimum);
        EXPECT_EQ(r.alignment, c.alignment);
        EXPECT_EQ(r.output_case, c.outputCase);
        EXPECT_EQ(r.wordwrap, c.wordwrap);
        EXPECT_EQ(r.HelpContext, c.help);
    }
    EXPECT_EQ(HStringFromN(QXBH_COLLOCATE_LIST[14].localization_number), u"Set");
    EXPECT_EQ(HStringFromN(QXBH_WORD_LIST[W_hn_Dispersion06].localization_number), u"Dispersion");
}

// Every column enumeration with its enumerators' names and values, through the header's own lists.
struct TEnumeration {
    std::string type;
    // The list type the enumeration belongs to.
    Wdef::TQuorvexList list;
    // The prefix used in enumerator names, such as W or C.
    std::string code;
    std::vector<std::pair<std::string, int>> enumerators;
};

// Each QX_HN_CASE expansion yields one TEnumeration. The columns macro applied to
// QX_HN_NAME_AND_VALUE yields its {spelling, value} pairs in declaration order, and #name gives
// each enumerator's spelling.
std::vector<TEnumeration> Enumerations() {
#define QX_HN_NAME_AND_VALUE(name) {#name, static_cast<int>(name)},
#define QX_HN_CASE(type, list, code, columns)                                                      \
    {#type, Wdef::list, #code, {columns(QX_HN_NAME_AND_VALUE)}},
    // The macros are undefined right after use so they do not leak into the rest of the file.
    return {QX_HEADER_NUM_ENUMERATIONS(QX_HN_CASE)};
#undef QX_HN_CASE
#undef QX_HN_NAME_AND_VALUE
}

// The enumerator part a caption gives: "%" written "pc", then its ASCII letters.
std::string CaptionLetters(rtl::String caption) {
    // The search restarts at the replaced position. That is safe because "pc" contains no '%', so
    // each '%' is replaced once.
    for (std::size_t at = caption.find(u'%'); at != rtl::String::npos; at = caption.find(u'%', at))
        caption.replace(at, 1, u"pc");
    const rtl::String letters = my_xml::LegalXMLElementTypeNamefromString(caption);
    // Copies each UTF-16 unit into a char, which keeps ASCII letters as they are.
    return std::string(letters.begin(), letters.end());
}

// Example: word list column 3 has the caption "%", which gives "pc", so its enumerator must be W +
// _hn_ + pc + 0 + 3, that is W_hn_pc03 with value 3.
TEST(ColumnEnumerations, NameEveryStandardColumnInOrderByItsCaption) {
    for (const TEnumeration& e : Enumerations()) {
        SCOPED_TRACE(e.type);
        const auto rows = StandardRowsFor(e.list);
        EXPECT_EQ(static_cast<int32_t>(e.enumerators.size()), OfficialStandardNOfHeaders[e.list]);
        // On a size mismatch the per-row loop is skipped, since it would index past the shorter of
        // the two.
        if (e.enumerators.size() != rows.size()) {
            ADD_FAILURE() << e.enumerators.size() << " enumerators for " << rows.size() << " rows";
            continue;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string letters = CaptionLetters(HStringFromN(rows[i].localization_number));
            EXPECT_FALSE(letters.empty()) << i;
            EXPECT_EQ(e.enumerators[i].first,
                      e.code + "_hn_" + letters + std::to_string(int(e.list)) + std::to_string(i));
            EXPECT_EQ(e.enumerators[i].second, static_cast<int>(i)) << e.enumerators[i].first;
        }
    }
}

TEST(ColumnEnumerations, OneForEachListTypeWithRowsEachWithItsOwnCode) {
    std::set<int> lists;
    std::set<std::string> codes;
    for (const TEnumeration& e : Enumerations()) {
        // insert(...).second is false for a duplicate, so a list type or code used twice fails
        // here.
        EXPECT_TRUE(lists.insert(e.list).second) << e.type;
        EXPECT_TRUE(codes.insert(e.code).second) << e.code;
    }
    std::set<int> withRows;
    for (int t = 0; t < Wdef::kQuorvexListCount; ++t)
        if (!StandardRowsFor(static_cast<Wdef::TQuorvexList>(t)).empty())
            withRows.insert(t);
    // The enumerated list types must be exactly the types for which StandardRowsFor returns rows.
    EXPECT_EQ(lists, withRows);
    // 24 is the number of case labels in StandardRowsFor's switch.
    EXPECT_EQ(lists.size(), 24u);

    // The names the catalogue gives.
    static_assert(std::is_same_v<std::underlying_type_t<THeaderNumWord_list>, uint8_t>);
    // These names follow the caption rule above, with list number 0 and the column index as
    // suffix.
    static_assert(W_hn_N00 == 0 && W_hn_pc03 == 3 && W_hn_Set08 == 8);
    static_assert(std::is_same_v<decltype(C_hn_Set514), THeaderNumCollocate_list>);
    static_assert(std::is_same_v<decltype(WI_hn_Word231), THeaderNumWordlist_Index_List>);
    EXPECT_EQ(HStringFromN(QXBH_COLLOCATE_LIST[C_hn_Set514].localization_number), u"Set");
    // WI_hn_pc235 is index 5 in list 23, and the index list reuses the word list's row 5, numbered
    // 105.
    EXPECT_EQ(StandardRowsFor(Wdef::lt_wordlist_index_list)[WI_hn_pc235].localization_number, 105);
}

TEST(StandardHeading, FillsTheFixedFields) {
    // Row 4 of the concordance table is Row(4, 1104, 48, 0, kNumber, 0, 2040), so the copied
    // fields below come straight from that call.
    Wdef::TGrid_head32 h = StandardHeading(QXBH_CONCORDANCE_LIST[4]);
    EXPECT_TRUE(h.heading_visible);
    EXPECT_EQ(h.version, 0);
    EXPECT_EQ(h.SortStateAscending, Wdef::quem_sabe);
    EXPECT_EQ(h.span, basic_types::span_L50);
    EXPECT_TRUE(h.typefaces.Empty());
    EXPECT_EQ(h.original_column, 4);
    EXPECT_EQ(h.localization_number, 1104);
    EXPECT_EQ(h.pixel_width96, 48);
    EXPECT_TRUE(h.numerical);
    EXPECT_EQ(h.alignment, Wdef::right_aligned);
    EXPECT_TRUE(h.hint.empty());
    EXPECT_TRUE(h.heading.empty());
}

} // namespace
