/*
 * Maps help-context numbers to help page names through a constant table searched by binary search,
 * with a compile-time check that keeps the table in order. Any number without an entry resolves to
 * the "getting_started" page.
 */
#include "toolservices/quorvex_help_numbers.h"

#include <algorithm>
#include <array>

namespace quorvex_help_numbers {

namespace {

// One table entry: a help-context number and the page name returned for it.
struct THelpTopic {
    int32_t number;
    const char16_t* page;
};

// Sorted by number; each number once.
constexpr THelpTopic kTopics[] = {
    {1230, u"you_may_need_to_add_languages"},
    {1242, u"do_quick_text_format_check"},
    {1245, u"textchoose_dlg#textual_date_setting"},
    {1250, u"choosing_from_standard_opendia"},
    {1300, u"copy_current_line_of_data"},
    {1310, u"choosing_words_for_files"},
    {1330, u"n_items_matched"},
    {1440, u"search_failed_to_find_try_asterisk"},
    {1490, u"ok_to_zap_now"},
    {1750, u"be_aware_network_is_slow"},
    {1860, u"sentence_info_is_wrong"},
    {1990, u"no_collocates"},
    {2120, u"please_load_tags"},
    {2180, u"ignore_punctuation_in_word_clusters"},
    {2270, u"cant_choosez_score_forkwd_base"},
    {2320, u"word_lists_might_need_resorting_quitq"},
    {2390, u"keywords_plot"},
    {2430, u"any_words_not_present_inx_percent_of_text_files_ignored"},
    {2436, u"key_words_not_full_lemma_processing"},
    {2550, u"more_likely_to_bex_thany"},
    {2560, u"all_conversions_are_landr_bounded"},
    {2730, u"ok_to_use_temp_dir_as_temp_drive"},
    {2860, u"failed_to_import"},
    {2915, u"phrase_frames_look_like_joined"},
    {3240, u"concord_file_formats"},
    {3340, u"file_formats"},
    {3390, u"source_texts_not_found"},
    {3490, u"wordlist_file_formats"},
    {3520, u"keywords_file_formats"},
    {4360, u"more_uptodate_version_available_download_nowq"},
    {4563, u"not_applicable_explanation"},
    {4750, u"compute_column_totalsq"},
    {4770, u"alter_registry"},
    {4850, u"unsafe_to_convert_in_place"},
    {4859, u"is_this_the_talk_languageq"},
    {4990, u"n_text_files_converted"},
    {5040, u"videolan_player_version_error"},
    {5210, u"to_see_concgram_details_get_words_into_listbox"},
    {5260, u"nomw_us_found"},
    {5300, u"nokwdb_related_clusters_found"},
    {5310, u"clusters_containing_stop_list_words_excluded"},
    {5480, u"key_words_found_less_thann_percent_matches"},
    {5570, u"you_may_need_administrator_rights"},
    {5720, u"n_files_deleted"},
    {5870, u"Plot-contexts"},
    {5880, u"Export_KWDB_data"},
    {5890, u"File_deleter"},
};

// Checks that the numbers rise strictly, which enforces both rules of kTopics at once: sorted
// order for lower_bound, and no duplicates, because an equal neighbour fails the >= test.
constexpr bool IsSorted() {
    for (size_t i = 1; i < std::size(kTopics); ++i)
        if (kTopics[i - 1].number >= kTopics[i].number)
            return false;
    return true;
}
// An entry added out of order or added twice stops the build here, rather than making later
// lookups miss.
static_assert(IsSorted());

} // namespace

// lower_bound returns the first entry whose number is not below N, so an exact match still has to
// be checked. For N = 1246 that entry is 1250, so the result is "getting_started". For N = 99999
// it is the end of the table, with the same result.
rtl::String HelpFnameFromN(int32_t N) {
    const auto* it = std::lower_bound(std::begin(kTopics), std::end(kTopics), N,
                                      [](const THelpTopic& t, int32_t n) { return t.number < n; });
    if (it == std::end(kTopics) || it->number != N)
        return u"getting_started";
    return it->page;
}

} // namespace quorvex_help_numbers
