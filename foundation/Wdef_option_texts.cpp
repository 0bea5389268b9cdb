/*
 * Turns option values into display texts and menu tag numbers, maps some texts and tags back to
 * option values, and maps grid views to list types and first-column widths. Nearly every function
 * is a standalone switch or table lookup with no shared state. Texts come from accessor functions
 * in the two runtime constant namespaces K1 and K2, or from format tables indexed by the option.
 * The string-to-enum functions work by comparing against the forward function's output, so they
 * only work while those texts differ from one another. The three set-toggling functions share one
 * template.
 */
#include "foundation/Wdef_option_texts.h"

#include <algorithm>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_message_tables.h"
#include "rtl/format.h"
#include "rtl/numbers.h"

namespace Wdef {

namespace K1 = GeneralRuntime1Const;
namespace K2 = GeneralRuntime2Const;
using namespace my_types_mini;

rtl::String LemmaMatchStopRelFileTypeStr(wdef_mini::TLemmaMatchStopRelOptions option,
                                         const rtl::String& s) {
    // option is used as an index into LemmaMatchStopRelFiles, so a value at or past the table's
    // size returns an empty string instead of reading past the end. Each entry is called to get a
    // format string, which is then formatted with s.
    if (option >= LemmaMatchStopRelFiles.size()) {
        return {};
    }
    return rtl::Format(LemmaMatchStopRelFiles[option](), {s});
}

rtl::String DefaultTextSegmentsMarker(char16_t c) {
    // Only 15 gets "auto". 14, which TextSegmentsNoun also treats as a sentence marker, gets an
    // empty string.
    return c == 15 ? rtl::String(u"auto") : rtl::String();
}

rtl::String TextSegmentsNoun(char16_t c) {
    // Marker characters come in pairs that share a noun; for example, 16 and 17 both give
    // paragraph. Values such as 13 or 22 give an empty string.
    switch (c) {
    case 14:
    case 15:
        return K1::_QXSentence();
    case 16:
    case 17:
        return K1::_QXParagraph();
    case 18:
    case 19:
        return K1::_QXHeading();
    case 20:
    case 21:
        return K1::_QXSection();
    default:
        return {};
    }
}

rtl::String CollocateStopAtStr(wdef_mini::Tcollocates_stop_at stop) {
    // This bounds check works like the one in LemmaMatchStopRelFileTypeStr, using
    // CollocateStopAtFormats instead.
    if (stop >= CollocateStopAtFormats.size()) {
        return {};
    }
    rtl::String noun;
    switch (stop) {
    case wdef_mini::coll_stop_punctuation:
        noun = K2::_QXPunctuation();
        break;
    case wdef_mini::coll_stop_sentence:
        noun = K1::_QXSentence();
        break;
    case wdef_mini::coll_stop_paragraph:
        noun = K1::_QXParagraph();
        break;
    case wdef_mini::coll_stop_heading:
        noun = K1::_QXHeading();
        break;
    case wdef_mini::coll_stop_section:
        noun = K1::_QXSection();
        break;
    // Values outside the switch, such as coll_stop_none, leave noun empty. The format is still
    // applied, with an empty argument.
    default:
        break;
    }
    return rtl::Format(CollocateStopAtFormats[stop](), {noun});
}

TtriBool ThreeWayOptionsToSortAscending(int32_t i) {
    // Only the sign of i matters. For example, 3 gives falso, -1 gives verdadeiro and 0 gives
    // quem_sabe.
    if (i == 0) {
        return quem_sabe;
    }
    return i > 0 ? falso : verdadeiro;
}

rtl::String TextFormatAsString(file_utils::TQXFileFormat format) {
    switch (format) {
    case file_utils::fc_Unknown:
        return u"?";
    case file_utils::fc_ASCII:
        return K2::_QXASCII();
    case file_utils::fc_ANSI:
        return K2::_QXAnsi();
    case file_utils::fc_UTF8:
        return K2::_QXUTF8();
    case file_utils::fc_UTF16:
        return K2::_QXUnicode();
    // Early Word files and storage files get the same name.
    case file_utils::fc_early_Word:
    case file_utils::fc_Storage:
        return K2::_QXMSWord();
    case file_utils::fc_Zip:
        return K2::_QXZipFile();
    case file_utils::fc_UTF16_BigEndian:
        return K2::_QXUnicodeBigEndian();
    // Unlisted formats get an empty string, unlike fc_Unknown, which gets "?".
    default:
        return {};
    }
}

TQXAlignment RightOrCentredAlignment(const rtl::String& s) {
    int32_t i = 0;
    double d = 0;
    // The text is tried as an integer first, then as a float, and either success right-aligns it.
    // For example, "12" and "1.5" give right_aligned, while "abc" or an empty string gives
    // default_aligned.
    if (rtl::TryStrToInt(s, i) || rtl::TryStrToFloat(s, d)) {
        return right_aligned;
    }
    return default_aligned;
}

int32_t WLTagTreatment_optionsToTagnumber(TWordListTagTreatment t) {
    switch (t) {
    case wltt_exclude_tags:
        return 219;
    case wltt_include_tags:
        return 220;
    case wltt_exclude_words:
        return 223;
    case wltt_only_tagged_words:
        return 213;
    default:
        return -1;
    }
}

int32_t Conc_TagHide_optionsToTagnumber(THideOptions h) {
    // The tag is 117 plus the option's ordinal, so an option with ordinal 2 gives 119. This relies
    // on the options up to hide_section_tags having consecutive values. Later options give -1.
    if (h <= hide_section_tags) {
        return 117 + h;
    }
    return -1;
}

int32_t ConcColouring_OptionsToTagnumber(TConcColouringOptions c) {
    switch (c) {
    case conc_colour_tags:
        return 138;
    case conc_colour_words:
        return 165;
    default:
        return -1;
    }
}

int32_t Conc_display_optionsToTagnumber(TConc_display_options d) {
    switch (d) {
    case conc_hide_tag_file_tags:
        return 100;
    case conc_sentence_only:
        return 101;
    case conc_tag_string_only:
        return 112;
    default:
        return -1;
    }
}

// Only tags 156, 157, 208 and 209 pick a specific action. Every other tag, including -1, gives
// matches_match_now.
Tmatch_action TagToMatchAction(int32_t tag) {
    switch (tag) {
    case 156:
        return matches_delete_matches;
    case 157:
        return matches_delete_non_matches;
    case 208:
        return matches_copy_to_set_column;
    case 209:
        return matches_remove_match_marking;
    default:
        return matches_match_now;
    }
}

namespace {

// The set is changed in place. The return value is the membership before the toggle, so true means
// option has just been removed.
template <class E> bool ToggledTicked(rtl::Set<E>& set, E option) {
    const bool was = set.Contains(option);
    if (was) {
        set.Exclude(option);
    } else {
        set.Include(option);
    }
    return was;
}

} // namespace

bool ToggledAConcDisplayTicked(TConc_DisplaySet& set, TConc_display_options option) {
    return ToggledTicked(set, option);
}

bool ToggledAConcColouringTicked(TConcColouringOptionsSet& set, TConcColouringOptions option) {
    return ToggledTicked(set, option);
}

bool ToggledAConcHidingTicked(THideOptionsSet& set, THideOptions option) {
    return ToggledTicked(set, option);
}

Ttypeface_Set ToggledTypeface(TMy_typeface face, Ttypeface_Set set) {
    // set is taken by value, so the caller's set is untouched. The template's return value is not
    // needed here.
    ToggledTicked(set, face);
    return set;
}

void IncludeOrExcludeATypeface(TMy_typeface face, Ttypeface_Set& set, bool include) {
    // Unlike the toggles, membership is set directly from include, whatever the set held before.
    if (include) {
        set.Include(face);
    } else {
        set.Exclude(face);
    }
}

rtl::String CaseSensitivityToStr(bool sensitive) {
    if (sensitive) {
        return K2::_QXCaseSensitive();
    }
    // The negative text is the _QXNotX format wrapped around the same case-sensitive text, so
    // changing that one entry changes both results.
    return rtl::Format(K1::_QXNotX(), {K2::_QXCaseSensitive()});
}

rtl::String WordListTagTreatmentToString(TWordListTagTreatment t) {
    switch (t) {
    case wltt_exclude_tags:
        return K2::_QXWordsNoTags();
    case wltt_include_tags:
        return K2::_QXTagsIncluded();
    case wltt_exclude_words:
        return K2::_QXTagsOnlyNoWords();
    case wltt_only_tagged_words:
        return K2::_QXOnlyTaggedWords();
    default:
        return {};
    }
}

TWordListTagTreatment StringToWordListTagTreatment(const rtl::String& s) {
    // wltt_include_tags is never tested because it is the fallback. Its own text, an empty string
    // and any unknown text all map to it.
    for (TWordListTagTreatment t :
         {wltt_exclude_tags, wltt_exclude_words, wltt_only_tagged_words}) {
        if (s == WordListTagTreatmentToString(t)) {
            return t;
        }
    }
    return wltt_include_tags;
}

rtl::String WordListTagVisibilityToString(TWordListTagVisibility v) {
    switch (v) {
    case wltd_no_tags:
        return K2::_QXWordsNoTags();
    case wltd_tags_as_prefix:
        return rtl::Format(K2::_QXTagsAsAffixToWords(), {K2::_QXPrefix()});
    case wltd_tags_as_suffix:
        return rtl::Format(K2::_QXTagsAsAffixToWords(), {K2::_QXSuffix()});
    case wltd_only_tags:
        return K2::_QXTagsOnlyNoWords();
    default:
        return {};
    }
}

TWordListTagVisibility StringToWordListTagDisplay(const rtl::String& s) {
    // wltd_no_tags is the fallback. Its text comes from the same _QXWordsNoTags entry used for
    // wltt_exclude_tags.
    for (TWordListTagVisibility v : {wltd_tags_as_prefix, wltd_tags_as_suffix, wltd_only_tags}) {
        if (s == WordListTagVisibilityToString(v)) {
            return v;
        }
    }
    return wltd_no_tags;
}

rtl::String ConcordTagTreatmentToString(TConcordTagTreatment t) {
    switch (t) {
    case ctt_get_no_tags:
        return K2::_QXNoTags();
    case ctt_get_only_tagfile_tags:
        return K2::_QXTagfileTags();
    case ctt_get_only_adjacent:
        return K2::_QXAdjacentTags();
    case ctt_get_tagfile_and_adjacent:
        // The two single-kind texts are joined with " + ".
        return rtl::Format(u"%s + %s", {K2::_QXTagfileTags(), K2::_QXAdjacentTags()});
    default:
        return {};
    }
}

rtl::String RelationshipAsString(TRelationshipStats s) {
    switch (s) {
    case RelatStat_Dice:
        return K1::_QXDiceCoefficient();
    case RelatStat_MI:
        return K1::_QXSpecificMutualInfo();
    case RelatStat_MI3:
        return K1::_QXMI();
    case RelatStat_Z:
        return K1::_QXZScore();
    case RelatStat_log_likelihood:
        return K1::_QXLogLikelihood();
    case RelatStat_T_Score:
        return K1::_QXTScore();
    case RelatStat_Log_Ratio:
        return K1::_QXLogRatio();
    case RelatStat_ConditionalProbA:
        // The A and B variants share one base text and differ only in a trailing letter.
        return K1::_QXConditionaLprobability() + u" A";
    case RelatStat_ConditionalProbB:
        return K1::_QXConditionaLprobability() + u" B";
    case RelatStat_DeltaPA:
        return K1::_QXDeltaP() + u" A";
    case RelatStat_DeltaPB:
        return K1::_QXDeltaP() + u" B";
    default:
        return {};
    }
}

rtl::String Type_Mode_Str(TKeyPressMode m) {
    switch (m) {
    case typing_in:
        return K1::_QXTypeIn();
    case setting_categories:
        return K1::_QXSet();
    case editing_data:
        return K1::_QXEdit();
    default:
        return {};
    }
}

int32_t GetMinimumColumn1Width(TGrid_alternatives view, int32_t width) {
    // 96 is the cap for views not listed below, such as grid_statistics. For example,
    // grid_concordance with width 800 gives 576, grid_keywords with width 100 gives 100, and
    // grid_statistics with width 200 gives 96.
    int32_t cap = 96;
    switch (view) {
    case grid_concordance:
    case grid_filenames:
    case grid_viewer_text:
    case grid_viewer_aligned:
        cap = 576;
        break;
    case grid_clusters:
    case grid_conc_plot:
    case grid_kw_Clusters:
    case grid_kw_Clumps:
    case grid_kw_plot:
        cap = 192;
        break;
    case grid_patterns:
    case grid_collocates:
    case grid_detailed_consist:
    case grid_alph_order:
    case grid_freq_order:
    case grid_conc_timeline:
    case grid_keywords:
    case grid_KWDbase:
    case grid_kwdb_associates:
    case grid_kw_plot_links:
    case grid_relations:
    case grid_detailed_consist_relations:
    case grid_chargrams:
    case grid_chargram_patterns:
    case grid_KWDB_Timeline:
        cap = 144;
        break;
    default:
        break;
    }
    return std::min(width, cap);
}

TQuorvexList ListTypeFromGridAlternatives(TGrid_alternatives view) {
    switch (view) {
    case grid_concordance:
        return lt_concordance_list;
    case grid_clusters:
        return lt_concordance_cluster_list;
    case grid_conc_plot:
        return lt_concordance_plot_list;
    case grid_patterns:
        return lt_concordance_pattern_list;
    case grid_collocates:
        return lt_collocate_list;
    // Four word-list views share lt_word_list. Views not listed, such as grid_kw_Clusters, give
    // lt_none_in_use.
    case grid_detailed_consist:
    case grid_alph_order:
    case grid_freq_order:
    case grid_detailed_consist_relations:
        return lt_word_list;
    case grid_statistics:
        return lt_statistics_list;
    case grid_filenames:
        return lt_filename_list;
    case grid_conc_timeline:
        return lt_conc_timeline_list;
    case grid_keywords:
        return lt_keyword_list;
    case grid_KWDbase:
        return lt_KW_database_list;
    case grid_kwdb_associates:
        return lt_kw_associate_list;
    case grid_kw_Clumps:
        return lt_kw_clump_list;
    case grid_kw_plot:
        return lt_KW_plot_list;
    case grid_kw_plot_links:
        return lt_kw_link_list;
    case grid_viewer_text:
        return lt_viewer_list;
    case grid_viewer_aligned:
        return lt_aligner_list;
    case grid_relations:
        return lt_index_relationship_list;
    case grid_chargrams:
        return lt_chargram_list;
    case grid_chargram_patterns:
        return lT_chargram_pattern_list;
    case grid_KWDB_Timeline:
        return lt_KWDB_timeline_list;
    default:
        return lt_none_in_use;
    }
}

TtriBool BooleanToTriBool(bool b) {
    return b ? verdadeiro : falso;
}

bool TriBoolToBoolean(TtriBool t) {
    // quem_sabe maps to false, just as falso does.
    return t == verdadeiro;
}

Ttext_select SelectAtAllTypeFromNumber(int32_t n) {
    // Below 13, the numbers 1, 4, 7 and 10 include with "and", and every other number (including 0
    // and negatives) includes with "or". 13 excludes with "and", and 14 and above exclude with
    // "or". For example, 7 gives incluir_and, 8 gives incluir_or and 20 gives excluir_or.
    if (n < 13) {
        return (n == 1 || n == 4 || n == 7 || n == 10) ? incluir_and : incluir_or;
    }
    return n == 13 ? excluir_and : excluir_or;
}

Ttext_select SelectWithinTypeFromNumber(int32_t n) {
    // Parity picks "and" or "or", and the threshold 14 picks include or exclude. For example, 15
    // gives incluir_and, 16 gives incluir_or, 13 gives excluir_and and 14 gives excluir_or. A
    // negative odd n has a remainder of -1, which still counts as odd.
    const bool odd = n % 2 != 0;
    if (n > 14) {
        return odd ? incluir_and : incluir_or;
    }
    return odd ? excluir_and : excluir_or;
}

} // namespace Wdef
