/*
 * Builds the shown text of a grid cell from its prefix, main word and suffix, each gated by its
 * own flag, and pairs each shown piece with its colours. It also cuts a concordance line into left
 * context, hit word and right context. EndOfSameWord finds the word's bounds, with 1-based
 * positions, and Section cuts them out safely. LineInThreeSections first searches leftwards from
 * the position for the word start, then rightwards from that start for its end.
 */
#include "foundation/Wdef_cell_text.h"

#include <algorithm>

#include "foundation/GeneralRuntime2Const.h"
#include "intl/chartypes.h"

namespace Wdef {

using my_types::dgso_main;
using my_types::dgso_prefix;
using my_types::dgso_suffix;
using my_types::TPalavraStr;

namespace {

// Marks a value that is shown as an empty cell.
constexpr float kNotApplicableShownEmpty = -999998.0f;
constexpr float kNotApplicable = -999999.0f;

// A blank, a tag bracket or any character the character-type table calls a space ends a word.
bool IsWordEnd(char16_t c) {
    return c == u' ' || c == u'<' || c == u'>' || (intl::CharTypes1(c) & intl::C1_SPACE) != 0;
}

// Characters first to last (1-based, inclusive) of s; '' when the range is empty.
rtl::String Section(const rtl::String& s, int32_t first, int32_t last) {
    // Clamping both ends to the string lets callers pass 0 or lengths past the end.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int32_t>(s.size()));
    if (last < first) {
        return {};
    }
    return s.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

} // namespace

TPalavraStr CopiedWordDetails(const TGrid_data_rec& rec) {
    TPalavraStr p;
    if (rec.Show_prefix) {
        p[dgso_prefix] = rec.word_details[dgso_prefix];
    }
    if (rec.show_word) {
        p[dgso_main] = rec.word_details[dgso_main];
    }
    if (rec.show_suffix) {
        p[dgso_suffix] = rec.word_details[dgso_suffix];
    }
    return p;
}

// Falls back to "n/a" when the shown pieces join to nothing, whether they are hidden or empty.
rtl::String RelevantAffixesOfStringData(const TGrid_data_rec& rec) {
    const rtl::String s = ThreeAffixesOfPalavra(CopiedWordDetails(rec));
    return s.empty() ? GeneralRuntime2Const::_QXNonApplicable() : s;
}

rtl::String ThreeAffixesOfPalavra(const TPalavraStr& p) {
    return p[dgso_prefix] + p[dgso_main] + p[dgso_suffix];
}

TWordSegments_Colours_rec DataStringSegments(const TGrid_data_rec& rec,
                                             const TWordHandling4ColourRecsArray& colours) {
    TWordSegments_Colours_rec r;
    // Pieces that are not taken keep a white background and text colour 0.
    r.background_colours.fill(0xFFFFFF);
    const auto take = [&](my_types::TDrawGridStringOrder piece, bool shown,
                          TWordHandling4Colours set) {
        // A hidden or empty piece keeps its neutral colours.
        if (!shown || rec.word_details[piece].empty()) {
            return;
        }
        r.chunks[piece] = rec.word_details[piece];
        r.text_colours[piece] = colours[set].colourset.colours[my_types_mini::tct_text];
        r.background_colours[piece] = colours[set].colourset.colours[my_types_mini::tct_background];
    };
    take(dgso_prefix, rec.Show_prefix, wh_tags);
    take(dgso_main, rec.show_word, wh_normal_text);
    take(dgso_suffix, rec.show_suffix, wh_tags);
    return r;
}

void SetDataRecStringNonApplicable(TGrid_data_rec& rec) {
    if (rec.n_and_disp.computed_value == kNotApplicableShownEmpty) {
        rec.word_details[dgso_main].clear();
    } else {
        rec.word_details[dgso_main] = GeneralRuntime2Const::_QXNonApplicable();
        rec.n_and_disp.computed_value = kNotApplicable;
    }
    rec.data_type = ddt_string;
    rec.show_word = true;
    rec.Show_prefix = false;
    rec.show_suffix = false;
    rec.NonApplicable = true;
}

int32_t EndOfSameWord(int32_t pos, const rtl::String& s, bool leftwards) {
    const int32_t len = static_cast<int32_t>(s.size());
    if (leftwards) {
        // Starting at min(pos - 1, len) makes a position past the end search from the last
        // character. Returning i + 1 gives the character after the end.
        for (int32_t i = std::min(pos - 1, len); i >= 1; --i) {
            if (IsWordEnd(s[static_cast<size_t>(i - 1)])) {
                return i + 1;
            }
        }
        return -1;
    }
    // Example: in "the <b>..." from pos 1, the blank at 4 is the first end, so the result is 3.
    for (int32_t i = std::max(pos + 1, 1); i <= len; ++i) {
        if (IsWordEnd(s[static_cast<size_t>(i - 1)])) {
            return i - 1;
        }
    }
    return -1;
}

TThreeSectionsOFConcLine LineInThreeSections(const rtl::String& line, int32_t pos) {
    // Example: pos 18 in "the <b>big</b> house\tstood". The blank at 15 gives first = 16, and the
    // tab at 21 gives last = 20, so the hit is "house".
    int32_t first = EndOfSameWord(pos, line, true);
    if (first < 0) {
        first = 1;
    }
    // Searches from the word start, not from pos, so the end found belongs to the same word.
    int32_t last = EndOfSameWord(first, line, false);
    if (last < 0) {
        last = static_cast<int32_t>(line.size());
    }
    TThreeSectionsOFConcLine r;
    r.left_context = Section(line, 1, first - 1);
    r.coloured_hit = Section(line, first, last);
    r.right_context = Section(line, last + 1, static_cast<int32_t>(line.size()));
    return r;
}

} // namespace Wdef
