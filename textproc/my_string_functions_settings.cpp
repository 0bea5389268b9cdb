/*
 * Converts between the readable form of the ignored tag pairs and Wdef::TIgnore_tag.
 * StringToIgnoreTag fills the opening and closing rows, one pair per comma piece.
 * IgnoreTagToString writes back only the pairs whose two characters are both set, so a round trip
 * drops blanks, stars and empty pieces.
 */
#include "textproc/my_string_functions_settings.h"

#include <algorithm>

namespace my_string_functions {

namespace {

constexpr size_t kPairs = 6;

} // namespace

Wdef::TIgnore_tag StringToIgnoreTag(const rtl::String& s) {
    rtl::String text;
    text.reserve(s.size());
    for (char16_t c : s) {
        // Stripping happens before the pieces are read, so "<tag*>" still gives '<' and '>', and a
        // one-character piece "x" gives the pair x, x.
        if (c != u'*' && c > u' ') {
            text.push_back(c);
        }
    }
    Wdef::TIgnore_tag tags;
    size_t pair = 0;
    size_t from = 0;
    // The <= lets the last piece, after the final comma, be read; once from passes the end the
    // loop stops, and an empty text ends after one turn.
    while (from <= text.size()) {
        size_t comma = text.find(u',', from);
        if (comma == rtl::String::npos) {
            comma = text.size();
        }
        if (comma > from) {
            tags.chars[Wdef::tag_on][pair] = text[from];
            tags.chars[Wdef::tag_off][pair] = text[comma - 1];
            // Clamped at index five, so the seventh piece and every later one rewrite the sixth
            // pair.
            pair = std::min(pair + 1, kPairs - 1);
        }
        from = comma + 1;
    }
    return tags;
}

rtl::String IgnoreTagToString(const Wdef::TIgnore_tag& tags) {
    rtl::String result;
    for (size_t k = 0; k < kPairs; ++k) {
        const char16_t open = tags.chars[Wdef::tag_on][k];
        const char16_t close = tags.chars[Wdef::tag_off][k];
        if (open == u'\0' || close == u'\0') {
            continue;
        }
        if (!result.empty()) {
            result.push_back(u',');
        }
        result.push_back(open);
        result.push_back(u'*');
        result.push_back(close);
    }
    return result;
}

} // namespace my_string_functions
