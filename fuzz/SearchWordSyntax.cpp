// The typed search-word syntax: splitting at "/", the markers, wildcards, quoted symbols,
// readable codes, tag characters and the context clause, through the parser alone and
// through a search-word list. The first byte chooses splitting and the tag pairs; the rest
// is the typed text in UTF-16.
#include <algorithm>
#include <cstdint>

#include "foundation/Useful_Classes.h"
#include "foundation/Wdef.h"
#include "fuzz/fuzz_target.h"
#include "textproc/search_engines.h"
#include "textproc/search_parsing.h"
#include "textproc/user_input_wildcard_parsing.h"

namespace {

Wdef::TIgnore_tag TagsOf(uint8_t choice) {
    Wdef::TIgnore_tag tags;
    if (choice & 2) {
        tags.chars[Wdef::tag_on][0] = u'<';
        tags.chars[Wdef::tag_off][0] = u'>';
    }
    if (choice & 4) {
        tags.chars[Wdef::tag_on][1] = u'[';
        tags.chars[Wdef::tag_off][1] = u']';
        tags.chars[Wdef::tag_on][5] = u'{';
    }
    return tags;
}

} // namespace

int FuzzSearchWordSyntax(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t choice = data[0];
    const bool split = (choice & 1) != 0;
    const Wdef::TIgnore_tag tags = TagsOf(choice);
    const rtl::String typed = fuzz::Utf16Of(data + 1, size - 1);

    rtl::String rest = typed;
    auto parts = search_parsing::SplitSWList(rest, split);
    // The lists below parse every alternative; here the first ones go through each form.
    for (int32_t i = 0; i < std::min(parts->Count(), 64); ++i) {
        rtl::String part = parts->Get(i);
        Wdef::TSearch_word_format_rec rec;
        search_parsing::Parsed_SearchWord(tags, part, rec);
        rtl::String again = parts->Get(i);
        search_parsing::UnParsed_SearchWord(again, rec);
        rtl::String flagged = parts->Get(i);
        const my_types::TMySearchFlags flags = Useful_Classes::FlagsFromSW(flagged);
        (void)Useful_Classes::SWStringPlusFlags(flagged, flags);
    }
    (void)user_input_wildcard_parsing::TagWildcardConverted(typed);

    search_engines::TSearchWordItems items(tags, 0x0409, split);
    (void)items.AddedSearchWords(typed);
    (void)items.InsertSearchWordsAtTop(typed);
    (void)items.AllTypedSearchWordsAsOne(true);
    (void)items.SearchesPlannedCount();
    (void)items.ComputePlainSearchWords();
    for (int32_t i = 0; i < items.Count(); ++i) {
        (void)items.GetHasContextWord(i);
    }
    return 0;
}
