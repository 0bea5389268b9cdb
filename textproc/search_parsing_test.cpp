/*
 * Checks search_parsing against typed entries through table-driven cases, each printing the typed
 * text on failure. Parsed wraps Parsed_SearchWord with empty tags unless Tags builds them. The
 * tables give the expected search text, flags, ambiguity, tag result, context spans and case
 * copies, with element codes written as escapes such as \x1d for 29. Further tests check that a
 * parse zeroes every other record field, that the light form reads only markers, and what
 * DoMainParse_Translates returns.
 */
#include "textproc/search_parsing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rtl::String;
using namespace my_types;
using namespace basic_types;
namespace sp = search_parsing;

// Gives UTF-8 text for failure messages.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Reads pairs two characters at a time, opening then closing, into slot i / 2; an odd last
// character is dropped.
Wdef::TIgnore_tag Tags(std::u16string_view pairs) {
    Wdef::TIgnore_tag tags;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        tags.chars[Wdef::tag_on][i / 2] = pairs[i];
        tags.chars[Wdef::tag_off][i / 2] = pairs[i + 1];
    }
    return tags;
}

// typed is a copy, so the caller's string is not cut by the parse.
Wdef::TSearch_word_format_rec Parsed(String typed, const Wdef::TIgnore_tag& tags = {}) {
    Wdef::TSearch_word_format_rec rec;
    sp::Parsed_SearchWord(tags, typed, rec);
    return rec;
}

// The flags of a word typed with no "*" at either end.
const TMySearchFlags kBounded{myLeftBounded, myRightBounded};

// Trace of "a/\\/b": the "/" at 1 is followed by a backslash and is skipped, while the one at 3
// splits, giving "a/\\" and "b".
TEST(SplitSWList, AlternativesInTypedOrder) {
    struct Case {
        String typed;
        bool split;
        std::vector<String> want;
    };
    const Case cases[] = {
        {u"cat/dog", true, {u"cat", u"dog"}},
        {u"a/b/c", true, {u"a", u"b", u"c"}},
        {u" a / b ", true, {u" a ", u" b "}},
        {u"/cat", true, {u"/cat"}},
        {u"cat/", true, {u"cat/"}},
        {u"a\"/\"b", true, {u"a\"/\"b"}},
        // The line-break symbol is not split at its "/".
        {u"smith/\\", true, {u"smith/\\"}},
        {u"a/\\/b", true, {u"a/\\", u"b"}},
        {u"a//b/", true, {u"a", u"/b/"}},
        {u"x/y/z/w", true, {u"x", u"y", u"z", u"w"}},
        {u"cat/dog", false, {u"cat/dog"}},
        {u"", true, {}},
    };
    for (const Case& c : cases) {
        String s = c.typed;
        const auto list = sp::SplitSWList(s, c.split);
        std::vector<String> got;
        for (int32_t i = 0; i < list->Count(); ++i) {
            got.push_back(list->Get(i));
        }
        EXPECT_EQ(got, c.want) << U8(c.typed);
        // s must end as the last alternative, or empty when the list is empty.
        EXPECT_EQ(s, c.want.empty() ? String() : c.want.back()) << U8(c.typed);
    }
}

TEST(ParsedSearchWord, TypedWordsAndTheirParsedRecords) {
    struct Case {
        String typed;
        String search_text;
        TMySearchFlags flags;
        bool ambiguous;
    };
    // A leading "*" opens the left end, so only the right bound remains; openRight is the mirror
    // case.
    const TMySearchFlags openLeft{myRightBounded};
    const TMySearchFlags openRight{myLeftBounded};
    // Traces: in "x#x41;#5" the first "#" is held and read as "A", while the second becomes
    // digit-run code 27. "#65;" has no signal character, so its "#" is a digit run. "=a=" holds no
    // "==", so nothing changes and it is not ambiguous.
    const Case cases[] = {
        {u"cat", u"cat", kBounded, false},
        {u" cat ", u"cat", kBounded, true},
        {u"*ing", u"ing", openLeft, true},
        {u"walk*", u"walk", openRight, true},
        {u"*ing*", u"ing", {}, true},
        {u"==Vuzi==", u"Vuzi", {myCaseIsSensitive, myLeftBounded, myRightBounded}, true},
        {u"~the", u"the", {mySW_To_Avoid, myLeftBounded, myRightBounded}, true},
        {u"=a=", u"=a=", kBounded, false},
        {u"*", u"", openLeft, true},
        // Wildcards and their element codes.
        {u"colo?r", u"colo\x1cr", kBounded, true},
        {u"^ab",
         u"\x1e"
         u"ab",
         kBounded, true},
        {u"wal*ng", u"wal\x1dng", kBounded, true},
        {u"the * of", u"the \x1a of", kBounded, true},
        {u"a * * b", u"a \x1a \x1a b", kBounded, true},
        {u"}}}x", u"\x15}}x", kBounded, true},
        {u"#1",
         u"\x1b"
         u"1",
         kBounded, true},
        // Quoted symbols mean themselves.
        {u"a\"*\"b", u"a*b", kBounded, true},
        {u"a\"/\"b", u"a/b", kBounded, true},
        {u"\"#\"1", u"#1", kBounded, true},
        {u"\"==\"x\"==\"", u"==x==", kBounded, true},
        // Readable codes: a typed hexadecimal code is read, not taken for a digit run; the
        // character it gives is literal even where it is a wildcard symbol.
        {u"#x41;pple", u"Apple", kBounded, true},
        {u"x#x41;#5",
         u"xA\x1b"
         u"5",
         kBounded, true},
        {u"#x2A;", u"*", kBounded, true},
        {u"#65;",
         u"\x1b"
         u"65;",
         kBounded, true},
        {u"{CHR(65)}b", u"Ab", kBounded, true},
        {u"{CHR(42)}", u"*", kBounded, true},
        // The line-break symbol at either end.
        {u"smith/\\", u"smith\x13", kBounded, true},
        {u"/\\smith", u"\x10smith", kBounded, true},
        {u"a/\\b", u"a/\\b", kBounded, false},
    };
    for (const Case& c : cases) {
        const Wdef::TSearch_word_format_rec rec = Parsed(c.typed);
        EXPECT_EQ(rec.typed_in_text, c.typed);
        EXPECT_EQ(rec.search_text, c.search_text) << U8(c.typed);
        EXPECT_EQ(rec.flags, c.flags) << U8(c.typed);
        EXPECT_EQ(rec.ambiguous, c.ambiguous) << U8(c.typed);
        // No case has a context clause or tag pairs, so both stay false.
        EXPECT_FALSE(rec.has_file_based_context_word) << U8(c.typed);
        EXPECT_FALSE(rec.contains_a_tag) << U8(c.typed);
    }
}

// typed is passed by reference and must lose both the clause and the "*", while typed_in_text
// keeps the entry as typed.
TEST(ParsedSearchWord, TheTypedTextLosesItsContextClauseAndMarkers) {
    String typed = u"*walk context:=river";
    Wdef::TSearch_word_format_rec rec;
    sp::Parsed_SearchWord({}, typed, rec);
    EXPECT_EQ(typed, u"walk");
    EXPECT_EQ(rec.typed_in_text, u"*walk context:=river");
}

// Trace of "<>[]" with "<b>": the first pair writes 25 and 24 and sets the result. Then "[" is
// absent, which leaves the result, and "]" is absent, which clears it although the text holds
// codes.
TEST(ParsedSearchWord, TagPairs) {
    struct Case {
        String pairs;
        String typed;
        String search_text;
        bool contains_a_tag;
    };
    // A quoted "<" or ">" is held before tags are translated, so it comes back as itself and sets
    // no tag.
    const Case cases[] = {
        {u"<>", u"<b>",
         u"\x19"
         u"b\x18",
         true},
        {u"<>", u"<b",
         u"\x19"
         u"b",
         false},
        {u"<>", u"b>", u"b>", false}, // a closing character alone is not translated
        {u"<>", u"\"<\"b\">\"", u"<b>", false},
        {u"<>[]", u"[b]",
         u"\x19"
         u"b\x18",
         true},
        // A later pair whose closing character is absent clears what an earlier pair set.
        {u"<>[]", u"<b>",
         u"\x19"
         u"b\x18",
         false},
        {u"<>[]", u"<b>[",
         u"\x19"
         u"b\x18\x19",
         false},
        {u"<>[]", u"<b>[c]",
         u"\x19"
         u"b\x18\x19"
         u"c\x18",
         true},
    };
    for (const Case& c : cases) {
        const Wdef::TSearch_word_format_rec rec = Parsed(c.typed, Tags(c.pairs));
        EXPECT_EQ(rec.search_text, c.search_text) << U8(c.pairs) << " " << U8(c.typed);
        EXPECT_EQ(rec.contains_a_tag, c.contains_a_tag) << U8(c.pairs) << " " << U8(c.typed);
    }
}

// Both spans default to span_L50 from the zeroed record. "[[x,3]]" keeps the left default because
// "x" is not an integer. "[[ 2 , 0 ]]" is trimmed, so 0 gives span_Centre. "[[60,300]]" stops at
// span_L50 and span_R51.
TEST(ParsedSearchWord, ContextClauseAndItsSpans) {
    struct Case {
        String typed;
        String context;
        TConcordance_span left;
        TConcordance_span right;
    };
    const Case cases[] = {
        {u"bank context:=river [[5,5]]", u"river", span_L05, span_R05},
        {u"bank context:=river", u"river", span_L50, span_L50},
        {u"bank context:= river  ", u"river", span_L50, span_L50},
        {u"bank context:=river [[5]]", u"river", span_L50, span_L50},
        {u"bank context:=river [[x,3]]", u"river", span_L50, span_R03},
        {u"bank context:=river [[ 2 , 0 ]]", u"river", span_L02, span_Centre},
        // Horizons beyond the spans stop at the outermost position.
        {u"bank context:=river [[60,300]]", u"river", span_L50, span_R51},
        {u"bank context:=river [[5,5", u"river [[5,5", span_L50, span_L50},
    };
    for (const Case& c : cases) {
        const Wdef::TSearch_word_format_rec rec = Parsed(c.typed);
        EXPECT_EQ(rec.search_text, u"bank") << U8(c.typed);
        EXPECT_TRUE(rec.has_file_based_context_word) << U8(c.typed);
        EXPECT_EQ(rec.sw_context_needed, c.context) << U8(c.typed);
        EXPECT_EQ(rec.sw_context_spans.leftmost, c.left) << U8(c.typed);
        EXPECT_EQ(rec.sw_context_spans.rightmost, c.right) << U8(c.typed);
        // Removing the context clause alone changes the text, so every case is ambiguous.
        EXPECT_TRUE(rec.ambiguous);
    }
}

// Fields that no parse step writes must be zero after the record is reset.
TEST(ParsedSearchWord, EveryOtherFieldIsZero) {
    const Wdef::TSearch_word_format_rec rec = Parsed(u"cat");
    EXPECT_EQ(rec.n_to_find, 0);
    EXPECT_EQ(rec.hits_found, 0);
    EXPECT_EQ(rec.spaces_in_sw, 0);
    EXPECT_EQ(rec.Langnum, 0);
    EXPECT_EQ(rec.SearchColumn, 0);
    EXPECT_FALSE(rec.copies_converted);
    EXPECT_FALSE(rec.achou_suficiente);
}

TEST(FillSearchWordCopies, CaseCopiesKeepCodesAtTheirIndex) {
    struct Case {
        String search_text;
        String upper;
        String lower;
        String title;
    };
    const Case cases[] = {
        {u"colo\x1cr", u"COLO\x1cR", u"colo\x1cr", u"Colo\x1cr"},
        {u"\u00e9COLE", u"\u00c9COLE", u"\u00e9cole", u"\u00c9cole"},
        {u"stra\u00dfe", u"STRA\u00dfE", u"stra\u00dfe", u"Stra\u00dfe"}, // one unit to one
        {u"\x1b"
         u"ab\uE000",
         u"\x1b"
         u"AB\uE000",
         u"\x1b"
         u"ab\uE000",
         u"\x1b"
         u"ab\uE000"},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        Wdef::TSearch_word_format_rec rec;
        rec.search_text = c.search_text;
        sp::FillSearchWordCopies(rec);
        EXPECT_EQ(rec.copies[Wdef::unchanged_copy], c.search_text);
        EXPECT_EQ(rec.copies[Wdef::upper_copy], c.upper) << U8(c.search_text);
        EXPECT_EQ(rec.copies[Wdef::lower_copy], c.lower) << U8(c.search_text);
        EXPECT_EQ(rec.copies[Wdef::title_copy], c.title) << U8(c.search_text);
    }
}

// hits_found is set first to show that rec is zeroed. The "*" at both ends are read as markers,
// leaving no bound. "?" is not translated, so the upper copy keeps it.
TEST(UnParsedSearchWord, ReadsOnlyTheMarkers) {
    String typed = u"*wal?ing*";
    Wdef::TSearch_word_format_rec rec;
    rec.hits_found = 9;
    sp::UnParsed_SearchWord(typed, rec);
    EXPECT_EQ(rec.typed_in_text, u"*wal?ing*");
    EXPECT_EQ(rec.search_text, u"wal?ing");
    EXPECT_EQ(typed, u"wal?ing");
    EXPECT_EQ(rec.flags, TMySearchFlags{});
    EXPECT_TRUE(rec.ambiguous);
    EXPECT_EQ(rec.hits_found, 0);
    EXPECT_EQ(rec.copies[Wdef::upper_copy], u"WAL?ING");

    // Reusing rec shows that the second call leaves nothing from the first.
    typed = u"cat";
    sp::UnParsed_SearchWord(typed, rec);
    EXPECT_EQ(rec.flags, kBounded);
    EXPECT_FALSE(rec.ambiguous);
}

// The result comes from the "}}}" call only: "a*b" returns false although its "*" was translated.
TEST(DoMainParseTranslates, TellsWhetherTheAnyStringSymbolOccurred) {
    String s = u"^#*?}}}";
    EXPECT_TRUE(sp::DoMainParse_Translates(s));
    EXPECT_EQ(s, u"\x1e\x1b\x1d\x1c\x15}}");
    s = u"a*b";
    EXPECT_FALSE(sp::DoMainParse_Translates(s));
    EXPECT_EQ(s, u"a\x1d"
                 u"b");
}

} // namespace
