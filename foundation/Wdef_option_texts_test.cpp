/*
 * Checks the Wdef helpers that turn measurement units, option values, grid kinds and spans into
 * numbers and texts, and texts back into values. Each check calls a helper with fixed inputs and
 * compares the result with a literal, so the expected values pin down the conversions' arithmetic
 * and their fallbacks. The message tables are walked entry by entry, and each entry is called to
 * get its text.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include "rtl/exceptions.h"

namespace {

using namespace Wdef;
using basic_types::sm_centimetres;
using basic_types::sm_inches;

// 2.54 cm is one inch, so it reads as 1 in inch units and stays 2.54 in centimetre units; 2 inches
// give 5.08 cm.
TEST(Measurement, InchesAndCentimetres) {
    EXPECT_FLOAT_EQ(Cm_To_ScreenMeasurementUnits(2.54f, sm_inches), 1.0f);
    EXPECT_FLOAT_EQ(Cm_To_ScreenMeasurementUnits(2.54f, sm_centimetres), 2.54f);
    EXPECT_FLOAT_EQ(MM_To_ScreenMeasurementUnits(25.4f, sm_inches), 1.0f);
    EXPECT_FLOAT_EQ(MM_To_ScreenMeasurementUnits(25.0f, sm_centimetres), 2.5f);
    EXPECT_FLOAT_EQ(Inches_To_ScreenMeasurementUnits(2.0f, sm_centimetres), 5.08f);
    // These results imply 96 pixels per inch: 1.5 × 96 = 144, and 2.54 cm, one inch, also gives
    // 96.
    EXPECT_EQ(PixelWidth(sm_inches, 1.5f), 144);
    EXPECT_EQ(PixelWidth(sm_centimetres, 2.54f), 96);
    // With a given resolution of 300, 2.54 cm gives 300 pixels, and 150 pixels give half of 2.54,
    // which is 1.27 cm.
    EXPECT_EQ(FloatToPixels(2.54f, 300, sm_centimetres), 300);
    EXPECT_FLOAT_EQ(PixelsToFloat(150, 300, sm_centimetres), 1.27f);
    // A resolution of 0 raises rtl::EZeroDivide instead of returning a value.
    EXPECT_THROW(PixelsToFloat(1, 0, sm_inches), rtl::EZeroDivide);
    EXPECT_FLOAT_EQ(DefaultMarginForUnits(sm_centimetres), 2.54f);
    EXPECT_EQ(ScreenMeasurementUnitsToStr(sm_centimetres), u"centimetres");
}

TEST(OptionTexts, BreaksMarkersAndTagTexts) {
    EXPECT_EQ(CollocateStopAtStr(wdef_mini::coll_stop_none), u"no limits");
    EXPECT_EQ(CollocateStopAtStr(wdef_mini::coll_stop_sentence), u"stop at sentence break");
    EXPECT_EQ(CollocateStopAtStr(wdef_mini::coll_stop_text), u"stop at end of text");
    EXPECT_EQ(DefaultTextSegmentsMarker(15), u"auto");
    // Numbers with no default marker or no noun give an empty text rather than failing.
    EXPECT_EQ(DefaultTextSegmentsMarker(14), u"");
    EXPECT_EQ(TextSegmentsNoun(17), u"paragraph");
    EXPECT_EQ(TextSegmentsNoun(22), u"");
    EXPECT_EQ(LemmaMatchStopRelFileTypeStr(wdef_mini::as_stop, u"x.txt"), u"stop list file x.txt");
    // The combined treatment's text is the two single treatments' texts joined by " + ".
    EXPECT_EQ(ConcordTagTreatmentToString(ctt_get_tagfile_and_adjacent),
              ConcordTagTreatmentToString(ctt_get_only_tagfile_tags) + u" + " +
                  ConcordTagTreatmentToString(ctt_get_only_adjacent));
    // The case-insensitive text is the sensitive one with "NOT " in front of it.
    EXPECT_EQ(CaseSensitivityToStr(false), u"NOT " + CaseSensitivityToStr(true));
    EXPECT_EQ(TextFormatAsString(file_utils::fc_Unknown), u"?");
    // Two file formats share one text here.
    EXPECT_EQ(TextFormatAsString(file_utils::fc_Storage),
              TextFormatAsString(file_utils::fc_early_Word));
    // Only the last two characters are compared: the DeltaPB text must end in " B".
    EXPECT_EQ(RelationshipAsString(RelatStat_DeltaPB)
                  .substr(RelationshipAsString(RelatStat_DeltaPB).size() - 2),
              u" B");
}

// Each value's text must parse back to the same value. Texts that match nothing fall back to
// wltt_include_tags for treatment and to wltd_no_tags for display.
TEST(OptionTexts, TextsReadBackToTheirValues) {
    for (auto t :
         {wltt_exclude_tags, wltt_exclude_words, wltt_only_tagged_words, wltt_include_tags}) {
        EXPECT_EQ(StringToWordListTagTreatment(WordListTagTreatmentToString(t)), t);
    }
    EXPECT_EQ(StringToWordListTagTreatment(u"rubbish"), wltt_include_tags);
    for (auto v : {wltd_no_tags, wltd_tags_as_prefix, wltd_tags_as_suffix, wltd_only_tags}) {
        EXPECT_EQ(StringToWordListTagDisplay(WordListTagVisibilityToString(v)), v);
    }
    // Prefix and suffix display need distinct texts, or the round trip above could not tell them
    // apart.
    EXPECT_NE(WordListTagVisibilityToString(wltd_tags_as_prefix),
              WordListTagVisibilityToString(wltd_tags_as_suffix));
    EXPECT_EQ(StringToWordListTagDisplay(u"rubbish"), wltd_no_tags);
}

TEST(OptionTexts, MenuTagsAndToggles) {
    EXPECT_EQ(WLTagTreatment_optionsToTagnumber(wltt_only_tagged_words), 213);
    EXPECT_EQ(Conc_TagHide_optionsToTagnumber(hide_section_tags), 121);
    // Options that have no menu tag give -1, as conc_colour_ends and conc_cut_spaces show.
    EXPECT_EQ(ConcColouring_OptionsToTagnumber(conc_colour_ends), -1);
    EXPECT_EQ(Conc_display_optionsToTagnumber(conc_tag_string_only), 112);
    EXPECT_EQ(Conc_display_optionsToTagnumber(conc_cut_spaces), -1);
    EXPECT_EQ(TagToMatchAction(209), matches_remove_match_marking);
    EXPECT_EQ(TagToMatchAction(1), matches_match_now);

    // ToggledAConcDisplayTicked flips the option in the set it is given and returns whether the
    // option was present before the flip. The first call removes conc_hide_words and returns true;
    // the second adds it back and returns false.
    TConc_DisplaySet set{conc_hide_words};
    EXPECT_TRUE(ToggledAConcDisplayTicked(set, conc_hide_words));
    EXPECT_FALSE(set.Contains(conc_hide_words));
    EXPECT_FALSE(ToggledAConcDisplayTicked(set, conc_hide_words));
    EXPECT_TRUE(set.Contains(conc_hide_words));
    const my_types_mini::Ttypeface_Set faces =
        ToggledTypeface(my_types_mini::tf_bold, my_types_mini::Ttypeface_Set{});
    EXPECT_TRUE(faces.Contains(my_types_mini::tf_bold));
}

TEST(OptionTexts, SmallMaps) {
    EXPECT_EQ(ThreeWayOptionsToSortAscending(0), quem_sabe);
    EXPECT_EQ(ThreeWayOptionsToSortAscending(3), falso);
    EXPECT_EQ(ThreeWayOptionsToSortAscending(-1), verdadeiro);
    // Text that reads as a number, whole or decimal, is right aligned; any other text takes the
    // default alignment.
    EXPECT_EQ(RightOrCentredAlignment(u"12"), right_aligned);
    EXPECT_EQ(RightOrCentredAlignment(u"1.5"), right_aligned);
    EXPECT_EQ(RightOrCentredAlignment(u"abc"), default_aligned);
    // The minimum first-column width depends on the grid kind and is capped by the second
    // argument: with 50 available the result is 50, not 576.
    EXPECT_EQ(GetMinimumColumn1Width(grid_concordance, 1000), 576);
    EXPECT_EQ(GetMinimumColumn1Width(grid_kw_plot, 1000), 192);
    EXPECT_EQ(GetMinimumColumn1Width(grid_KWDbase, 1000), 144);
    EXPECT_EQ(GetMinimumColumn1Width(grid_statistics, 1000), 96);
    EXPECT_EQ(GetMinimumColumn1Width(grid_concordance, 50), 50);
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_freq_order), lt_word_list);
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_chargram_patterns), lT_chargram_pattern_list);
    // A grid kind without a list type of its own maps to lt_none_in_use.
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_kw_Clusters), lt_none_in_use);
    EXPECT_FALSE(TriBoolToBoolean(quem_sabe));
    EXPECT_TRUE(TriBoolToBoolean(BooleanToTriBool(true)));
    // The two number schemes differ. 13 gives excluir_and in both, but the other three kinds sit
    // at different numbers.
    EXPECT_EQ(SelectAtAllTypeFromNumber(7), incluir_and);
    EXPECT_EQ(SelectAtAllTypeFromNumber(8), incluir_or);
    EXPECT_EQ(SelectAtAllTypeFromNumber(13), excluir_and);
    EXPECT_EQ(SelectAtAllTypeFromNumber(20), excluir_or);
    EXPECT_EQ(SelectWithinTypeFromNumber(15), incluir_and);
    EXPECT_EQ(SelectWithinTypeFromNumber(16), incluir_or);
    EXPECT_EQ(SelectWithinTypeFromNumber(13), excluir_and);
    EXPECT_EQ(SelectWithinTypeFromNumber(14), excluir_or);
}

TEST(Spans, TextsAndSortPositions) {
    using basic_types::TConcordance_span;
    // Span values count from 50 as the centre: 45 is 5 to the left (L5) and 57 is 7 to the right
    // (R7).
    EXPECT_EQ(ConcordanceSpanStr(static_cast<TConcordance_span>(45)), u"L5");
    EXPECT_EQ(ConcordanceSpanStr(static_cast<TConcordance_span>(57)), u"R7");
    EXPECT_EQ(ConcordanceSpanStr(basic_types::span_Centre), u"Centre");
    // span_R51 lies past R50 and reads as Centre.
    EXPECT_EQ(ConcordanceSpanStr(basic_types::span_R51), u"Centre");
    EXPECT_EQ(ConcordanceSpanStr(basic_types::span_R50), u"R50");
    // Sort positions use the same numbering from 50, so cs_left5 gives 45 and cs_right5 gives 55.
    EXPECT_EQ(SortSpanFromSort(cs_left5), 45);
    EXPECT_EQ(SortSpanFromSort(cs_centre), 50);
    EXPECT_EQ(SortSpanFromSort(cs_right5), 55);
    // The largest 32-bit unsigned value must come through the comparison unchanged.
    EXPECT_EQ(MaxCardinal(0xFFFFFFFFu, 1u), 0xFFFFFFFFu);
    // Left spans order before right ones.
    EXPECT_EQ(MinSpan(basic_types::span_R01, basic_types::span_L01), basic_types::span_L01);
}

// Each table entry is a callable that yields its text; an empty text in any entry fails the check.
TEST(MessageTables, EveryEntryHasAText) {
    for (auto key : sort_str_arr) {
        EXPECT_FALSE(key().empty());
    }
    EXPECT_EQ(sort_str_arr[cs_left5](), u"L5");
    EXPECT_EQ(sort_str_arr[cs_right5](), u"R5");
    EXPECT_EQ(TimeLinePlotbaseStr[basic_types::tlpb_datafield](), u"data field");
    for (const auto* table : {&PlotSortSystemStr}) {
        for (auto key : *table) {
            EXPECT_FALSE(key().empty());
        }
    }
    for (auto key : TimeLineSortSystemStr) {
        EXPECT_FALSE(key().empty());
    }
    EXPECT_EQ(TextStatsStrings[wdef_mini::word_stats](), u"Word");
}

} // namespace
