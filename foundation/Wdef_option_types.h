// The option values of word lists and concordances that menus and settings switch, with
// their sets (one byte each, bit n = value n).
#pragma once

#include <cstdint>

#include "rtl/set.h"

namespace Wdef {

// What a word list does with tags.
enum TWordListTagTreatment : uint8_t {
    wltt_exclude_tags,
    wltt_include_tags,
    wltt_exclude_words,
    wltt_only_tagged_words
};

// The tags a concordance hides.
enum THideOptions : uint8_t {
    hide_empty_tags,
    hide_sentence_tags,
    hide_paragraph_tags,
    hide_heading_tags,
    hide_section_tags
};
using THideOptionsSet = rtl::Set<THideOptions>;

// What a concordance colours.
enum TConcColouringOptions : uint8_t { conc_colour_tags, conc_colour_words, conc_colour_ends };
using TConcColouringOptionsSet = rtl::Set<TConcColouringOptions>;

// How a concordance line is shown.
enum TConc_display_options : uint8_t {
    conc_hide_tag_file_tags,
    conc_hide_words,
    conc_cut_spaces,
    conc_sentence_only,
    conc_tag_string_only
};
using TConc_DisplaySet = rtl::Set<TConc_display_options>;

// What the match-list command does.
enum Tmatch_action : uint8_t {
    matches_match_now,
    matches_delete_matches,
    matches_delete_non_matches,
    matches_copy_to_set_column,
    matches_remove_match_marking
};

// The tags a concordance collects.
enum TConcordTagTreatment : uint8_t {
    ctt_get_no_tags,
    ctt_get_only_tagfile_tags,
    ctt_get_only_adjacent,
    ctt_get_tagfile_and_adjacent
};

} // namespace Wdef
