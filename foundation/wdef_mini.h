// Small shared types of the definitions: text statistics kinds, list options, keyword pairs.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/wdef_mini_export.h"
#include "foundation/wdef_mini_progress.h"

namespace wdef_mini {

enum Ttext_stats : uint8_t {
    word_stats,
    sentence_stats,
    paragraph_stats,
    heading_stats,
    section_stats
};
constexpr int kTextStatsCount = 5;

// One Int32 per kind of text unit, indexed by Ttext_stats.
using TTextStatsIntegerArray = std::array<int32_t, kTextStatsCount>;

enum TLemmaMatchStopRelOptions : uint8_t { as_lemma, as_match, as_stop, as_relation };

enum Tcollocates_stop_at : uint8_t {
    coll_stop_none,
    coll_stop_punctuation,
    coll_stop_sentence,
    coll_stop_paragraph,
    coll_stop_heading,
    coll_stop_section,
    coll_stop_text
};

enum Tkw_fnames_order : uint8_t { little_text, reference_corpus };

// Pairs of the keyword settings, indexed by Tkw_fnames_order: the text under study and the
// reference corpus.
using Ttwo_KWlongints = std::array<int32_t, 2>;
using Ttwo_KWdoubles = std::array<double, 2>;
using Ttwo_KWsingles = std::array<float, 2>;

// A number and a switch for each of the lemma, match, stop and relation lists.
struct TLemmaMatchStopRelBool {
    int32_t number = 0;
    bool wanted = false;
};
using TLemmaMatchStopRelBools = std::array<TLemmaMatchStopRelBool, 4>;

// A negative colour is a system colour: the platform's system colour of index (colour and 255)
// is returned. A non-negative colour is returned unchanged.
int32_t MyColourToRGB(int32_t colour);

} // namespace wdef_mini
