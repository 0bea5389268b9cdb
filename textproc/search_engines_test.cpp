/*
 * Tests for the search engines, run against fixed texts in UTF-16 or 8-bit form. Item turns a
 * typed word into a parsed search record. The Searched harness copies the text, prepares a
 * TSearchAndDoEngine over that copy, and records every hit and count event in the order they
 * arrive, so each test runs a search and then checks the hits, counters, percentages, refusals or
 * log lines. Later tests also cover TWLSearchAndDo's quick search, HitPlaceOf, CleanToTagOnOff and
 * the sorting of TSearchFoundList. Some tests set process-wide globals (Global_in_heading,
 * Global_LowestJumpTo, Global_YieldProcessProc) and put them back so that no later test sees the
 * change.
 */
#include "textproc/search_engines.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/logging_utilities_testing.h"
#include "foundation/my_kpSmall.h"
#include "intl/codepages.h"
#include "rtl/exceptions.h"
#include "textproc/search_parsing.h"

namespace {

namespace se = search_engines;
using file_utils::fc_ANSI;
using file_utils::fc_UTF16;
using rtl::String;
using wdef_mini::heading_stats;
using wdef_mini::sentence_stats;
using wdef_mini::word_stats;

// Locale identifiers; the engine derives its code page from them, as the SetLCID test checks for
// English and Russian.
constexpr uint32_t kEnglish = 0x0409;  // code page 1252
constexpr uint32_t kRussian = 0x0419;  // code page 1251
constexpr uint32_t kJapanese = 0x0411; // code page 932

// A typed search word as the parser delivers it.
Wdef::TSearch_word_format_rec Item(String typed, int32_t n_to_find = 0) {
    // Only the copy taken before parsing is written to typed_in_text, so the record shows the word
    // as it was typed whatever the parser stores there. n_to_find is the number of accepted hits
    // at which a run stops; 0 is the default here.
    Wdef::TSearch_word_format_rec rec;
    const String shown = typed;
    search_parsing::Parsed_SearchWord(Wdef::TIgnore_tag{}, typed, rec);
    rec.typed_in_text = shown;
    rec.n_to_find = n_to_find;
    return rec;
}

// A text buffer in one of the engine's two kinds, NUL-terminated.
struct Text {
    // Only one of the two strings is used, chosen by format. Start returns c_str, so the engine
    // sees a terminating NUL that Bytes leaves out.
    file_utils::TQXFileFormat format = fc_UTF16;
    std::u16string wide;
    std::string narrow;
    const void* Start() const {
        return format == fc_UTF16 ? static_cast<const void*>(wide.c_str())
                                  : static_cast<const void*>(narrow.c_str());
    }
    // UTF-16 counts two bytes per unit: u"a cat ." is 7 units, so 14 bytes, the size passed by
    // hand to PrepareFirst further down.
    int32_t Bytes() const {
        return static_cast<int32_t>(format == fc_UTF16 ? wide.size() * 2 : narrow.size());
    }
};

Text Wide(std::u16string s) {
    return Text{fc_UTF16, std::move(s), {}};
}
Text Narrow(std::string s) {
    return Text{fc_ANSI, {}, std::move(s)};
}
// UTF-8 widened to UTF-16 as a host does before searching.
Text FromUtf8(const std::string& s) {
    return Wide(rtl::Utf8ToString(s));
}

// An engine over one text that records every event.
class Searched {
public:
    // text_ is declared before engine, so it is built first, and the engine points into this
    // object's own copy, which lives exactly as long as the engine. A fileSize below zero means
    // the buffer's own byte size. fileBytePos is where the chunk sits in its file, and the hit
    // percentages use it. The hit callback checks that the sender is this engine and returns
    // onHit's verdict, or accepts the hit when onHit is empty.
    explicit Searched(const Text& text, uint32_t lcid = kEnglish, uint32_t fileBytePos = 0,
                      int32_t fileSize = -1)
        : text_(text), engine(lcid) {
        // The buffer kind is set here, before PrepareForConcordancing receives the pointer.
        engine.SetABuffer(nullptr, text_.format);
        engine.PrepareForConcordancing(
            u"corpus.txt", text_.Start(), nullptr, nullptr, fileSize < 0 ? text_.Bytes() : fileSize,
            0, static_cast<int32_t>(fileBytePos), false, false,
            [this](rtl::TObject* sender, const se::TSearchFound_Rec& r) {
                EXPECT_EQ(sender, &engine);
                hits.push_back(r);
                events.push_back("hit");
                return onHit ? onHit(r) : true;
            },
            [this](rtl::TObject*, const Wdef::TSearchStatsRec& s) {
                counts.push_back(s);
                events.push_back("count");
            });
    }
    // item_num comes back in each hit as search_number, as the test of hit records checks with 7.
    bool Search(Wdef::TSearch_word_format_rec& item, int32_t item_num = 0) {
        return engine.SearchAndDo(&item, item_num);
    }
    std::vector<int32_t> Positions() const {
        std::vector<int32_t> p;
        for (const auto& h : hits) {
            p.push_back(h.hit_pos_in_characters);
        }
        return p;
    }

    // hits and counts keep growing across several Search calls on one harness; some tests count on
    // this.
    Text text_;
    se::TSearchAndDoEngine engine;
    std::function<bool(const se::TSearchFound_Rec&)> onHit;
    std::vector<se::TSearchFound_Rec> hits;
    std::vector<Wdef::TSearchStatsRec> counts;
    std::vector<std::string> events;
};

// An address range of size bytes that holds no memory, for pointers into a buffer too large to
// allocate in a test; nothing is read through them.
class Reservation {
public:
    // PROT_NONE with MAP_NORESERVE takes address space without committing memory. When that fails,
    // base_ stays null and the tests that need it skip.
    explicit Reservation(size_t size) : size_(size) {
        void* p =
            ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        base_ = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
    }
    // Copying is deleted so that the range is unmapped exactly once.
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    ~Reservation() {
        if (base_ != nullptr) {
            ::munmap(const_cast<char*>(base_), size_);
        }
    }
    const char* Base() const { return base_; }

private:
    size_t size_;
    const char* base_ = nullptr;
};

// The byte range of the longest UTF-16 buffer the engine searches.
constexpr size_t kWidestBuffer = 2 * se::kMaxBufferCharacters;

// words_at_end is the word counter carried by the single count event at the end of the run.
struct CorpusCase {
    const char* name;
    Text text;
    const char16_t* word;
    std::vector<int32_t> positions;
    int32_t words_at_end;
};

// Each case expects three things: the listed positions, one count event, and hits whose byte
// distance from the start of the text is the character position times the unit width. For example,
// "the" at character 15 of the UTF-16 text lies 30 bytes in. The trailing "the" of the first text
// is not found because the last character never ends a hit. "walk*" skips "sidewalk" because the
// left side is still bounded.
TEST(SearchEngine, FindsKnownHitsInEachBufferKind) {
    const CorpusCase cases[] = {
        {"utf16 whole words", Wide(u"The cat sat on the mat. THE END the"), u"the", {0, 15, 24}, 8},
        {"utf16 open right", Wide(u"walk walked sidewalk walking"), u"walk*", {0, 5, 21}, 3},
        {"utf16 open left", Wide(u"walk sidewalk walks"), u"*walk", {0, 9}, 2},
        {"1252 accented",
         Narrow("Caf\xE9 au lait. CAF\xC9 noir, caf\xE9."),
         u"caf\u00E9",
         {0, 14, 25},
         5},
        {"1252 wildcard", Narrow("test tent tentative tet"), u"te*t", {0, 5}, 3},
        {"utf8 widened",
         FromUtf8("Na\xC3\xAFve art, na\xC3\xAFvely NA\xC3\x8FVE."),
         u"na\u00EFve",
         {0, 19},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Searched run(c.text);
        auto item = Item(c.word);
        ASSERT_TRUE(run.Search(item));
        EXPECT_EQ(run.Positions(), c.positions);
        ASSERT_EQ(run.counts.size(), 1u);
        EXPECT_EQ(run.counts[0].number[word_stats], c.words_at_end);
        // 8-bit buffers are one byte per character and UTF-16 two, which sets the scale for the
        // pointer check below.
        const int32_t width = c.text.format == fc_UTF16 ? 2 : 1;
        for (const auto& h : run.hits) {
            EXPECT_EQ(h.hit_pos_in_wchar_kinds, h.hit_pos_in_characters);
            EXPECT_EQ(h.start_of_text, run.engine.StartOfText());
            EXPECT_EQ(static_cast<const char*>(h.where_hit_started) -
                          static_cast<const char*>(h.start_of_text),
                      h.hit_pos_in_characters * width);
        }
    }
}

// "walking" begins at character 4, so the open right side gives 7 characters against an exact
// match of 4. The second hit, "walk" at 16, is a whole word of 4. Item number 7 comes back as
// search_number.
TEST(SearchEngine, HitRecordsCarryLengthsCountsAndPositions) {
    // With the right side open a hit extends to the end of its word.
    Searched run(Wide(u"one walking two walk three"), kEnglish, 0x20, 200);
    auto item = Item(u"walk*");
    ASSERT_TRUE(run.Search(item, 7));
    ASSERT_EQ(run.hits.size(), 2u);
    EXPECT_EQ(run.hits[0].hit_pos_in_characters, 4);
    EXPECT_EQ(run.hits[0].exact_hit_len, 4);
    EXPECT_EQ(run.hits[0].hit_characters, 7);
    EXPECT_EQ(run.hits[1].exact_hit_len, 4);
    EXPECT_EQ(run.hits[1].hit_characters, 4);
    EXPECT_EQ(run.hits[0].search_number, 7);
    EXPECT_EQ(run.hits[0].FileBytePos, 0x20);
    // A word is counted at the white character before it.
    EXPECT_EQ(run.hits[0].count_stats.number[word_stats], 1);
    EXPECT_EQ(run.hits[1].count_stats.number[word_stats], 3);
    // Byte 8 of the buffer, 0x20 into a 200-byte file.
    EXPECT_FLOAT_EQ(run.hits[0].percent_of_file, (8.0f + 32.0f) * 100.0f / 200.0f);
    // Outside a heading the heading counters read -1.
    EXPECT_EQ(run.hits[0].count_stats.number[heading_stats], -1);
    EXPECT_EQ(run.hits[0].count_stats.position[heading_stats], -1);
    // Hits_found counts the hits reported to the callback during this engine's life, not just
    // during one run.
    EXPECT_EQ(run.engine.Hits_found(), 2);
    // Hits accumulate over runs; so do the counters until they are cleared.
    auto again = Item(u"two");
    ASSERT_TRUE(run.Search(again));
    EXPECT_EQ(run.engine.Hits_found(), 3);
    // The word counter goes on from the first run's total instead of restarting, until
    // ClearChunkTextStats sets it back to zero.
    EXPECT_EQ(run.counts.back().number[word_stats], 8);
    run.engine.ClearChunkTextStats();
    EXPECT_EQ(run.engine.ThisFileChunk_Stats.number[word_stats], 0);
}

// BufferDetails is the engine's per-character type array, and the test writes marker types into it
// by hand. SetArrayOfTagsFound receives how many markers of each kind the buffer holds.
// Global_in_heading is cleared before each run and again at the end, so the heading state of one
// run or test cannot carry into the next.
TEST(SearchEngine, SectionMarkersAndHeadings) {
    // Sentence ends marked on both full stops; a heading from the first character to 'x'.
    const std::u16string s = u"Head x. Dog one. Dog two";
    Searched run(Wide(s));
    auto& types = run.engine.BufferDetails;
    types[0] = 0x8000 | 18; // heading start, on the H
    types[5] = 0x8000 | 19; // heading end, on the x
    types[6] = 0x8000 | 15;
    types[15] = 0x8000 | 15;
    se::TTagsFoundArray markers{};
    markers[1] = 2; // sentence ends
    markers[4] = 1; // heading starts
    markers[5] = 1; // heading ends
    run.engine.SetArrayOfTagsFound(markers);
    Wdef::Global_in_heading = false;
    auto head = Item(u"head");
    ASSERT_TRUE(run.Search(head));
    ASSERT_EQ(run.hits.size(), 1u);
    // "head" at character 0 lies inside the marked heading, so its heading number is 0 rather than
    // -1.
    EXPECT_EQ(run.hits[0].count_stats.number[heading_stats], 0);
    run.engine.ClearChunkTextStats();
    Wdef::Global_in_heading = false;
    auto dog = Item(u"dog");
    ASSERT_TRUE(run.Search(dog));
    ASSERT_EQ(run.hits.size(), 3u);
    // The first "dog" comes after the full stop marked at 6, so it is in sentence 1. The second
    // comes after the stop at 15, so it is in sentence 2.
    EXPECT_EQ(run.hits[1].hit_pos_in_characters, 8);
    EXPECT_EQ(run.hits[1].count_stats.number[sentence_stats], 1);
    EXPECT_EQ(run.hits[1].count_stats.number[heading_stats], -1);
    EXPECT_EQ(run.hits[2].count_stats.number[sentence_stats], 2);
    EXPECT_EQ(run.counts.back().number[sentence_stats], 2);
    EXPECT_EQ(run.counts.back().number[heading_stats], 1);
    Wdef::Global_in_heading = false;
}

// onHit accepts odd calls only: calls 1, 3 and 5 are accepted and 2 and 4 are refused. The third
// accepted hit, at call 5, meets n_to_find of 3 and ends the run. So five hits reach the callback
// and Hits_found counts all five, refused ones included.
TEST(SearchEngine, WantedCountCountsOnlyAcceptedHits) {
    Searched run(Wide(u"a a a a a a a a"));
    int calls = 0;
    run.onHit = [&calls](const se::TSearchFound_Rec&) { return ++calls % 2 == 1; };
    auto item = Item(u"a", 3);
    ASSERT_TRUE(run.Search(item));
    EXPECT_EQ(run.hits.size(), 5u);
    EXPECT_EQ(run.engine.Hits_found(), 5);
}

// A stop request made inside the hit callback still lets the current hit through, and then the
// count event follows. The second run has no onHit and finds the 3 hits it can (the final x is the
// last character and never ends a hit). So the harness holds 1 + 3 = 4.
TEST(SearchEngine, FoundEnoughAndCancelEndTheRunAfterTheCurrentHit) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "FoundEnough");
        Searched run(Wide(u"x x x x"));
        run.onHit = [&run, cancel](const se::TSearchFound_Rec&) {
            cancel ? run.engine.Cancel() : run.engine.FoundEnough();
            return true;
        };
        auto item = Item(u"x");
        ASSERT_TRUE(run.Search(item));
        EXPECT_EQ(run.events, (std::vector<std::string>{"hit", "count"}));
        EXPECT_EQ(run.engine.Cancelled(), cancel);
        // A stop request ends only the run in progress.
        run.onHit = nullptr;
        ASSERT_TRUE(run.Search(item));
        EXPECT_EQ(run.hits.size(), 4u);
    }
}

// The engine calls the global yield hook while it searches. Cancelling on the second yield shows
// up at the engine's next check, after two hits and a third yield.
TEST(SearchEngine, CancelFromTheYieldIsSeenAtTheNextTest) {
    Searched run(Wide(u"x x x x x"));
    auto item = Item(u"x");
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (++yields == 2) {
            run.engine.Cancel();
        }
    };
    const bool ok = run.Search(item);
    // The hook is cleared before the assertions, because a failed ASSERT returns at once and would
    // leave the hook pointing at this test's locals.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    ASSERT_TRUE(ok);
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(run.hits.size(), 2u);
}

// In "a cat" the word ends on the buffer's last character and is not reported. Adding "." after it
// lets the same word be found at 2.
TEST(SearchEngine, TheLastCharacterNeverEndsAHit) {
    Searched ends(Wide(u"a cat"));
    auto cat = Item(u"cat");
    ASSERT_TRUE(ends.Search(cat));
    EXPECT_TRUE(ends.hits.empty());
    Searched before(Wide(u"a cat."));
    auto cat2 = Item(u"cat");
    ASSERT_TRUE(before.Search(cat2));
    EXPECT_EQ(before.Positions(), std::vector<int32_t>{2});
}

// A character beyond U+FFFF takes two units; both carry the classes of the character, so a
// letter there joins its word as a letter of the basic plane does, and an emoji ends one as
// a symbol does. Units that form no pair stay defined and nothing else, as before.
TEST(SearchEngine, CharactersBeyondTheBasicPlaneKeepTheirClasses) {
    using Hit = std::pair<int32_t, int32_t>; // position, characters
    // Each expected hit is a pair of start and length in UTF-16 units. Thus {0, 6} over "xx", a
    // surrogate pair and "xx" is 2 + 2 + 2 units.
    struct Case {
        const char* name;
        std::u16string text;
        const char16_t* word;
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        {"a letter of the basic plane", u"cat\u0436s .", u"cat", {}},
        {"an Extension B letter after", u"cat\U00020000s .", u"cat", {}},
        {"an Extension B letter before", u"\U00020000cat .", u"cat", {}},
        {"a mathematical letter after", u"cat\U0001D49C .", u"cat", {}},
        {"open right over a letter", u"xx\U00020000xx", u"x*", {{0, 6}}},
        {"open right over a symbol", u"cats\u263A", u"cat*", {{0, 4}}},
        {"open right over an emoji", u"cats\U0001F600", u"cat*", {{0, 4}}},
        {"an emoji ends a word", u"cat\U0001F600s .", u"cat", {{0, 3}}},
        {"a lone high surrogate", u"cat\xD840s .", u"cat", {{0, 3}}},
        {"a lone low surrogate", u"cat\xDC00s .", u"cat", {{0, 3}}},
        {"open right over a lone surrogate", u"cat\xD840s .", u"cat*", {{0, 5}}},
    };
    // Each case runs on a fresh harness, so no hits carry over from one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Searched run(Wide(c.text));
        auto item = Item(c.word);
        ASSERT_TRUE(run.Search(item));
        std::vector<Hit> hits;
        for (const auto& h : run.hits) {
            hits.emplace_back(h.hit_pos_in_characters, h.hit_characters);
        }
        EXPECT_EQ(hits, c.hits);
    }
}

// "cat" is at character 3, byte 6 of the widened buffer. That byte is halved to 3 in the file,
// giving 3 per cent of 100 bytes. With the chunk at 50 the result is 50 + 3 = 53, and the chunk
// position itself is not halved.
TEST(SearchEngine, Percentages) {
    // A widened 8-bit chunk: its byte offsets are twice the file's; the chunk's own file
    // position is not.
    Searched converted(Wide(u"ab cat ."), kEnglish, 0, 100);
    converted.engine.BufferGotConverted = true;
    auto cat = Item(u"cat");
    ASSERT_TRUE(converted.Search(cat));
    ASSERT_EQ(converted.hits.size(), 1u);
    EXPECT_FLOAT_EQ(converted.hits[0].percent_of_file, 3.0f);

    Searched chunk(Wide(u"ab cat ."), kEnglish, 50, 100);
    chunk.engine.BufferGotConverted = true;
    auto cat2 = Item(u"cat");
    ASSERT_TRUE(chunk.Search(cat2));
    ASSERT_EQ(chunk.hits.size(), 1u);
    EXPECT_FLOAT_EQ(chunk.hits[0].percent_of_file, 53.0f);

    // Beyond 2 GB * 100 in 32 bits: a hit 30 MB into a 40 MB file.
    Searched far(Narrow("x cat ."), kEnglish, 30000000, 40000000);
    auto cat3 = Item(u"cat");
    ASSERT_TRUE(far.Search(cat3));
    ASSERT_EQ(far.hits.size(), 1u);
    EXPECT_NEAR(far.hits[0].percent_of_file, 75.0f, 0.01f);

    // Above 100 per cent the run ends without reporting the hit.
    Searched over(Narrow("cat x cat cat ."), kEnglish, 0, 8);
    auto cat4 = Item(u"cat");
    ASSERT_TRUE(over.Search(cat4));
    EXPECT_EQ(over.Positions(), (std::vector<int32_t>{0, 6}));
    EXPECT_EQ(over.engine.Hits_found(), 2);
    EXPECT_EQ(over.counts.size(), 1u);
}

// A hit's place from its pointer, in every buffer the engine takes: the byte offsets of a
// UTF-16 buffer pass 2^31 from character 2^30 on. The host gives a UTF-16 text's size in
// characters, as converted.
TEST(SearchEngine, HitPlacesAcrossTheWholeBuffer) {
    // HitPlaceOf only subtracts pointers into the reserved range and never reads through them.
    // UTF-16 byte offsets are halved to a character index. For example, "below 2^30" has byte
    // 24690, which is index 12345, and its percent is 2469000 / 199998 whether the size is given
    // as 99999 converted characters or as 199998 bytes.
    const Reservation buffer(kWidestBuffer);
    if (buffer.Base() == nullptr) {
        GTEST_SKIP() << "no address range of " << kWidestBuffer << " bytes";
    }
    // The longest buffer in characters, so that its last index is kLongest - 1 at byte 2 *
    // kLongest - 2.
    constexpr int32_t kLongest = static_cast<int32_t>(se::kMaxBufferCharacters);
    const struct {
        const char* name;
        bool wide, converted;
        uint32_t fileBytePos;
        int32_t fileSize;
        int32_t index;
        int64_t byteOffset;
        float percent;
    } cases[] = {
        // A text of 1,117,388,822 characters between the host's two separators.
        {"past character 2^30", true, true, 0, 1117388824, 1094025249, 2188050498LL, 97.9090881f},
        {"the last character of the longest buffer", true, true, 0, kLongest, kLongest - 1,
         4294967288LL, 100.0f},
        {"at character 2^30", true, true, 0, 1117388824, 1 << 30, 2147483648LL, 96.0938396f},
        // The same per cent as a size of 2n bytes, not converted.
        {"below 2^30", true, true, 0, 99999, 12345, 24690,
         static_cast<float>(2469000.0 / 199998.0)},
        {"below 2^30 in bytes", true, false, 0, 199998, 12345, 24690,
         static_cast<float>(2469000.0 / 199998.0)},
        {"8-bit, into a file", false, false, 30000000, 40000000, 10, 10, 75.000025f},
        {"widened, into a file", true, true, 50, 100, 3, 6, 53.0f},
    };
    // Every case must also land within 0 to 100 per cent, even at the largest offsets.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const se::THitPlace place = se::HitPlaceOf(buffer.Base(), buffer.Base() + c.byteOffset,
                                                   c.wide, c.converted, c.fileBytePos, c.fileSize);
        EXPECT_EQ(place.index, c.index);
        EXPECT_EQ(place.byteOffset, c.byteOffset);
        EXPECT_FLOAT_EQ(place.percent, c.percent);
        EXPECT_GE(place.percent, 0.0f);
        EXPECT_LE(place.percent, 100.0f);
    }
}

// Hits longer than 65,535 characters keep their lengths: a run (its extension) and a phrase
// across one, in both buffer kinds.
TEST(SearchEngine, HitsLongerThanSixteenBitsAreWhole) {
    // The lengths lie on both sides of 65,535. "x*" matches the run at character 4 with an exact
    // match of the single typed x, while the hit length covers the whole run. "the * cat" covers
    // "the " (4 units), the run, and " cat" (4 units), so n + 8.
    for (size_t len : {65535u, 65536u, 70000u}) {
        const std::string run(len, 'x');
        const std::string text = "the " + run + " cat .";
        for (const Text& t : {Narrow(text), Wide(String(text.begin(), text.end()))}) {
            SCOPED_TRACE(std::to_string(len) + (t.format == fc_UTF16 ? " (UTF-16)" : " (8-bit)"));
            const int32_t n = static_cast<int32_t>(len);
            Searched x(t);
            auto xs = Item(u"x*");
            ASSERT_TRUE(x.Search(xs));
            ASSERT_EQ(x.hits.size(), 1u);
            EXPECT_EQ(x.hits[0].hit_pos_in_characters, 4);
            EXPECT_EQ(x.hits[0].hit_characters, n);
            EXPECT_EQ(x.hits[0].exact_hit_len, 1);
            Searched phrase(t);
            auto across = Item(u"the * cat");
            ASSERT_TRUE(phrase.Search(across));
            ASSERT_EQ(phrase.hits.size(), 1u);
            EXPECT_EQ(phrase.hits[0].hit_pos_in_characters, 0);
            EXPECT_EQ(phrase.hits[0].hit_characters, n + 8);
            EXPECT_EQ(phrase.hits[0].exact_hit_len, n + 8);
        }
    }
}

// A search word longer than 65,535 characters is compared whole, in both buffer kinds: found
// where the text holds it, and not where the text holds only its first 65,535 characters
// followed by a space.
struct LongWord {
    // Each row has a word of the given length, a text that holds it after "the ", and a text that
    // holds only a shortened form of it.
    size_t length;
    String word;         // 65,535 x, then y
    std::string present; // "the " + the word + " cat ."
    std::string absent;  // the same with the word cut to 65,535 characters (65,534 at 65,535)
};

// At 65,535 the word has no y and the cut drops one x, leaving 65,534. At 65,536 and 70,001 the
// cut keeps the first 65,535 x and drops every y, so a comparison limited to 16 bits would wrongly
// match the absent text.
std::vector<LongWord> LongWords() {
    std::vector<LongWord> rows;
    for (size_t len : {65535u, 65536u, 70001u}) {
        std::string w(65535, 'x');
        w.append(len - 65535, 'y');
        const std::string cut = w.substr(0, len > 65535 ? 65535 : len - 1);
        rows.push_back(
            {len, String(w.begin(), w.end()), "the " + w + " cat .", "the " + cut + " cat ."});
    }
    return rows;
}

// Widening copies each char to one unit, which is only faithful for ASCII, the only kind of text
// used with it here.
Text Kind(const std::string& text, bool wide) {
    return wide ? Wide(String(text.begin(), text.end())) : Narrow(text);
}

TEST(SearchEngine, WordsLongerThanSixteenBitsAreComparedWhole) {
    for (const LongWord& r : LongWords()) {
        for (bool wide : {false, true}) {
            SCOPED_TRACE(std::to_string(r.length) + (wide ? " (UTF-16)" : " (8-bit)"));
            Searched present(Kind(r.present, wide));
            auto word = Item(r.word);
            // Checks that the parser kept the whole word; otherwise the search below would not
            // test the long compare at all.
            ASSERT_EQ(word.search_text.size(), r.length);
            EXPECT_TRUE(present.Search(word));
            EXPECT_EQ(present.Positions(), std::vector<int32_t>{4});
            // Guarded, so that a wrong hit count is reported once by the check above and the index
            // does not go out of range.
            if (present.hits.size() == 1) {
                EXPECT_EQ(present.hits[0].exact_hit_len, static_cast<int32_t>(r.length));
            }
            Searched absent(Kind(r.absent, wide));
            auto again = Item(r.word);
            EXPECT_TRUE(absent.Search(again));
            EXPECT_TRUE(absent.hits.empty());
        }
    }
}

// A word longer than the finder's 32-bit length is refused with a reason, never searched for in
// part. It takes a word of 2^31 units (4 GiB), so it runs only when QX_LARGE_TESTS is set.
TEST(SearchEngine, AWordLongerThanTheFinderTakesIsRefused) {
    // The word alone takes 4 GiB, so the test runs only when the environment asks for it.
    if (std::getenv("QX_LARGE_TESTS") == nullptr) {
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    }
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "UTF-16" : "8-bit");
        Searched run(Kind("the x cat .", wide));
        Wdef::TSearch_word_format_rec item = Item(u"x");
        // The finder walks the lower copy of an 8-bit text's converted copies, else the
        // parsed word.
        String& walked = wide ? item.search_text : item.copies[Wdef::lower_copy];
        // 2^31 units is one more than the largest int32_t. copies_converted is set so that the
        // engine uses this copy as it stands.
        walked.assign(size_t{1} << 31, u'x');
        item.copies_converted = true;
        try {
            run.Search(item);
            FAIL() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), u"cannot search for a word longer than 2147483647 characters");
        }
        // The refusal comes before any callback, so the harness records no events.
        EXPECT_TRUE(run.events.empty());
    }
}

// A file size of 0 makes the run fail with an exception that names the file and the typed word,
// and no hits are reported first.
TEST(SearchEngine, ZeroFileSizeFailsWithTheRunMessage) {
    Searched run(Wide(u"a cat ."), kEnglish, 0, 0);
    auto cat = Item(u"cat");
    try {
        run.Search(cat);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"problem searching corpus.txt for \"cat\"");
    }
    EXPECT_TRUE(run.hits.empty());
}

// An empty parsed word and a null item are both refused with false, and no event is sent.
TEST(SearchEngine, RefusedSearches) {
    Searched run(Wide(u"a cat ."));
    auto empty = Item(u"cat");
    empty.search_text.clear();
    EXPECT_FALSE(run.Search(empty));
    EXPECT_FALSE(run.engine.SearchAndDo(nullptr));
    EXPECT_TRUE(run.events.empty());

    // Without a hit callback the engine is not Ready and refuses to search. With a callback but no
    // buffer it is Ready and still refuses.
    se::TSearchAndDoEngine noEvent(kEnglish);
    const std::u16string text = u"a cat .";
    noEvent.PrepareFirst(text.c_str(), 14, 0, nullptr, nullptr);
    EXPECT_FALSE(noEvent.Ready());
    auto cat = Item(u"cat");
    EXPECT_FALSE(noEvent.SearchAndDo(&cat));

    se::TSearchAndDoEngine noBuffer(kEnglish);
    noBuffer.PrepareFirst(
        nullptr, 14, 0, [](rtl::TObject*, const se::TSearchFound_Rec&) { return true; }, nullptr);
    EXPECT_TRUE(noBuffer.Ready());
    EXPECT_FALSE(noBuffer.SearchAndDo(&cat));
}

// Global_LowestJumpTo is a byte offset into the UTF-16 buffer. Bytes 8 and 9 both fall in
// character 4, so the search starts there and finds 4 and 8. An offset past the end finds nothing,
// but the count event still arrives. The global is reset before the assertion so that a failure
// cannot leak it.
TEST(SearchEngine, LowestJumpIsRoundedToACharacterAndClamped) {
    struct Case {
        int32_t jump;
        std::vector<int32_t> positions;
    };
    // "cat" at characters 0, 4 and 8; byte 9 lies inside character 4.
    const Case cases[] = {{0, {0, 4, 8}}, {9, {4, 8}}, {8, {4, 8}}, {1000000, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        Searched run(Wide(u"cat cat cat ."));
        Wdef::Global_LowestJumpTo = c.jump;
        auto cat = Item(u"cat");
        const bool ok = run.Search(cat);
        Wdef::Global_LowestJumpTo = 0;
        ASSERT_TRUE(ok);
        EXPECT_EQ(run.Positions(), c.positions);
        EXPECT_EQ(run.counts.size(), 1u);
    }
}

TEST(SearchEngine, CaseSensitiveSearchesUseTheUnchangedCopy) {
    Searched run(Narrow("Cat cat CAT ."));
    // The parser takes the surrounding == marks as case sensitivity, so only the lower-case "cat"
    // at 4 is found. After the search the upper copy still holds the word unchanged, and the
    // copies are marked converted.
    auto item = Item(u"==cat==");
    ASSERT_TRUE(item.flags.Contains(my_types::myCaseIsSensitive));
    ASSERT_TRUE(run.Search(item));
    EXPECT_EQ(run.Positions(), std::vector<int32_t>{4});
    EXPECT_EQ(item.copies[Wdef::upper_copy], u"cat");
    EXPECT_TRUE(item.copies_converted);
}

TEST(SearchEngine, EightBitCopiesAreSizedFromTheConversion) {
    // Longer than 100 bytes.
    std::string longWord(150, 'q');
    Searched run(Narrow("a " + longWord + " b ."));
    auto item = Item(String(longWord.begin(), longWord.end()));
    ASSERT_TRUE(run.Search(item));
    EXPECT_EQ(run.Positions(), std::vector<int32_t>{2});
    EXPECT_EQ(run.hits[0].exact_hit_len, 150);

    // A decomposed accent composes to the code page's one byte.
    Searched composed(Narrow("le caf\xE9 ."));
    // The typed e plus combining accent is composed before conversion, so the lower copy holds the
    // single precomposed letter that the 8-bit text uses.
    auto cafe = Item(u"cafe\u0301");
    ASSERT_TRUE(composed.Search(cafe));
    EXPECT_EQ(composed.Positions(), std::vector<int32_t>{3});
    EXPECT_EQ(cafe.copies[Wdef::lower_copy], String(u"caf\u00E9"));

    // Cyrillic in its own code page.
    Searched russian(Narrow("\xCC\xE8\xF0 \xEC\xE8\xF0 ."), kRussian); // "Мир мир ."
    auto mir = Item(u"\u043C\u0438\u0440");
    ASSERT_TRUE(russian.Search(mir));
    EXPECT_EQ(russian.Positions(), (std::vector<int32_t>{0, 4}));
}

// In the converted text, "ab " is 3 bytes and each of the two kanji is 2 bytes, so the second word
// starts at 3 + 4 + 4 = 11 and each hit is 4 bytes long.
TEST(SearchEngine, MultiByteCodePage) {
    // Shift-JIS: the word converts to its bytes and is found at its byte offset.
    const std::u16string textW = u"ab \u65E5\u672C cd \u65E5\u672C .";
    const std::string sjis = intl::UnicodeToCodePage(932, textW);
    Searched run(Narrow(sjis), kJapanese);
    auto item = Item(u"\u65E5\u672C");
    ASSERT_TRUE(run.Search(item));
    EXPECT_EQ(run.Positions(), (std::vector<int32_t>{3, 11}));
    EXPECT_EQ(run.hits[0].exact_hit_len, 4);

    // Case forms that come out of different lengths cannot be compared byte by byte.
    Searched refused(Narrow(sjis), kJapanese);
    auto odd = Item(u"ab");
    // The upper copy is set by hand to fullwidth letters, whose converted length differs from the
    // lower copy's. The engine throws before marking the copies converted and before any event.
    odd.copies[Wdef::upper_copy] = u"\uFF21\uFF22"; // fullwidth, two bytes each
    EXPECT_THROW(refused.Search(odd), rtl::Exception);
    EXPECT_FALSE(odd.copies_converted);
    EXPECT_TRUE(refused.events.empty());
}

// Without allowables the apostrophe ends "don", so it is found at 2. Once the mark is allowed
// inside words, "don" is only part of a longer word and the bounded search finds nothing, in both
// buffer kinds.
TEST(SearchEngine, HandleAllowablesKeepsWordsTogether) {
    struct Case {
        const char* name;
        Text text;
    };
    const Case cases[] = {{"utf16", Wide(u"I don\u2019t know .")},
                          {"1252", Narrow("I don\x92t know .")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Searched plain(c.text);
        auto don = Item(u"don");
        ASSERT_TRUE(plain.Search(don));
        EXPECT_EQ(plain.Positions(), std::vector<int32_t>{2});
        Searched allowed(c.text);
        allowed.engine.HandleAllowables(u"\u2019", false, false);
        auto don2 = Item(u"don");
        ASSERT_TRUE(allowed.Search(don2));
        EXPECT_TRUE(allowed.hits.empty());
    }
}

// SetLCID re-derives the code page: 1252 for English, 1251 for Russian. Once Codepage has been set
// to 0, SetLCID leaves it at 0.
TEST(SearchEngine, SetLCID) {
    se::TSearchAndDoEngine engine(kEnglish);
    EXPECT_EQ(engine.Codepage, 1252);
    engine.SetLCID(kRussian);
    EXPECT_EQ(engine.Codepage, 1251);
    EXPECT_EQ(engine.LCID(), kRussian);
    engine.Codepage = 0;
    engine.SetLCID(kRussian);
    EXPECT_EQ(engine.Codepage, 0);
}

// The engines' log lines, in a log of the test's own.
using SearchLog = logging_utilities_testing::TempLogTest;

// The start line lists the three converted copies and the first bytes of the file. In the hit line
// the \x19 byte appears as '<', the reverse of what CleanToTagOnOff does. The chunk position 0x10
// plus offset 2 gives byte 12 in hexadecimal, which is 18 of the 100-byte file, hence 18%.
TEST_F(SearchLog, StartAndHitLines) {
    Searched run(Narrow("a cat\x19sat ."), kEnglish, 0x10, 100);
    auto cat = Item(u"cat");
    ASSERT_TRUE(run.Search(cat));
    const String log = Log();
    EXPECT_NE(
        log.find(u"seeking \r\n\"CAT\"\r\n\"cat\"\r\n\"Cat\"\r\nand file begins \"a cat\x19sat "
                 u"....\"\r\n"),
        String::npos)
        << rtl::StringToUtf8(log);
    EXPECT_NE(log.find(u"(1) \"cat<sat .\" at chunk 000010+2= byte 12\tdone: 0\tto go: A\t18% "
                       u"words = 1\r\n"),
              String::npos)
        << rtl::StringToUtf8(log);
}

// The additional engine writes no "seeking" start line, but it still logs a refused null item
// together with the state of its buffer.
TEST_F(SearchLog, AdditionalEnginesAndRefusalsLog) {
    se::TAdditionalSearchAndDoEngine extra(kEnglish);
    const std::u16string text = u"a cat .";
    extra.PrepareFirst(
        text.c_str(), 14, 0, [](rtl::TObject*, const se::TSearchFound_Rec&) { return true; },
        nullptr);
    auto cat = Item(u"cat");
    ASSERT_TRUE(extra.SearchAndDo(&cat));
    EXPECT_FALSE(extra.SearchAndDo(nullptr));
    const String log = Log();
    EXPECT_EQ(log.find(u"seeking"), String::npos);
    EXPECT_NE(log.find(u"item = nil: True and buffer = nil: False "), String::npos);
}

// Each case sets the word and flags first and then the buffer. A buffer shorter than the word is
// never a match.
TEST(WLSearchAndDo, QuickSearch) {
    struct Case {
        const char* name;
        Text text;
        const char16_t* word;
        my_types::TMySearchFlags flags;
        bool found;
    };
    using my_types::myCaseIsSensitive;
    using my_types::myLeftBounded;
    using my_types::myRightBounded;
    const Case cases[] = {
        {"bounded", Wide(u"walking"), u"walk", {myLeftBounded, myRightBounded}, false},
        {"open right", Wide(u"walking"), u"walk", {myLeftBounded}, true},
        {"case folded", Wide(u"A Walk ."), u"WALK", {myLeftBounded, myRightBounded}, true},
        {"case sensitive", Wide(u"A Walk ."), u"walk", {myCaseIsSensitive, myLeftBounded}, false},
        {"1252", Narrow("un caf\xE9 noir"), u"CAF\u00C9", {myLeftBounded, myRightBounded}, true},
        {"shorter buffer", Wide(u"wal"), u"walk", {}, false},
        {"trailing run", Wide(u"walks"), u"walk\x1D", {myLeftBounded}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        se::TWLSearchAndDo wl(kEnglish);
        wl.SetSearchWord(c.word, c.flags);
        wl.SetABuffer(c.text.Start(), c.text.format);
        EXPECT_EQ(wl.QuickSearchFoundIgnoringTags(), c.found);
    }
}

// The quick search must also compare long words whole: found in the present text and not in the
// cut one.
TEST(WLSearchAndDo, QuickSearchComparesWordsLongerThanSixteenBitsWhole) {
    const my_types::TMySearchFlags bounded{my_types::myLeftBounded, my_types::myRightBounded};
    for (const LongWord& r : LongWords()) {
        for (bool wide : {false, true}) {
            SCOPED_TRACE(std::to_string(r.length) + (wide ? " (UTF-16)" : " (8-bit)"));
            for (const auto& [text, found] :
                 {std::pair{Kind(r.present, wide), true}, std::pair{Kind(r.absent, wide), false}}) {
                se::TWLSearchAndDo wl(kEnglish);
                wl.SetSearchWord(r.word, bounded);
                wl.SetABuffer(text.Start(), text.format);
                EXPECT_EQ(wl.QuickSearchFoundIgnoringTags(), found);
            }
        }
    }
}

// The text is 8 units, hence the 16 bytes passed. The 0x0800 bits on characters 2 to 5 cover
// "walk". The quick search ignores them and finds the word, but SearchAndDo still steps over those
// characters, so "walk" gives no hit while "a" at 0 gives one.
TEST(WLSearchAndDo, IgnoresTheHostsMarksAndLeavesTheEngineUsable) {
    const std::u16string text = u"a walk .";
    se::TWLSearchAndDo wl(kEnglish);
    int hits = 0;
    wl.PrepareFirst(
        text.c_str(), 16, 0,
        [&hits](rtl::TObject*, const se::TSearchFound_Rec&) {
            ++hits;
            return true;
        },
        nullptr);
    wl.SetABuffer(text.c_str(), fc_UTF16);
    for (int i = 2; i <= 5; ++i) {
        wl.BufferDetails[i] |= 0x0800; // the host steps over the word
    }
    wl.SetSearchWord(u"walk", {my_types::myLeftBounded, my_types::myRightBounded});
    EXPECT_TRUE(wl.QuickSearchFoundIgnoringTags());
    // The engine's own type array and its bounds are as they were.
    EXPECT_EQ(wl.BufferDetails[3] & 0x0800, 0x0800);
    auto walk = Item(u"walk");
    ASSERT_TRUE(wl.SearchAndDo(&walk));
    EXPECT_EQ(hits, 0);
    auto a = Item(u"a");
    ASSERT_TRUE(wl.SearchAndDo(&a));
    EXPECT_EQ(hits, 1);
}

// A '<' that a later '>' closes becomes \x19 and that '>' becomes \x18, nested pairs included. A
// trailing unclosed '<' and a '>' with no '<' before it stay as they are.
TEST(SearchEngines, CleanToTagOnOff) {
    EXPECT_EQ(se::CleanToTagOnOff(u"a<b>c<d"), String(u"a\x19"
                                                      u"b\x18"
                                                      u"c<d"));
    EXPECT_EQ(se::CleanToTagOnOff(u"<a<b>c>"), String(u"\x19"
                                                      u"a\x19"
                                                      u"b\x18"
                                                      u"c\x18"));
    EXPECT_EQ(se::CleanToTagOnOff(u"x>y<"), String(u"x>y<"));
}

// Offsets are added unordered with a repeated 2. The first sort puts them in ascending order and
// keeps both 2s. After SetAscending(true, true, true) the next sort gives descending order, and
// Clear empties the list.
TEST(SearchFoundList, SortsOnTheHitOffset) {
    static const char text[] = "0123456789";
    se::TSearchFoundList list;
    for (int offset : {7, 2, 9, 0, 5, 2}) {
        se::TSearchFound_Rec r;
        r.start_of_text = text;
        r.where_hit_started = text + offset;
        r.hit_pos_in_characters = offset;
        list.Add(std::make_unique<se::TSearchFoundHolder>(r));
    }
    auto order = [&list] {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < list.Count(); ++i) {
            v.push_back(list.Get(i)->fData.hit_pos_in_characters);
        }
        return v;
    };
    const auto compare = [&list](void* a) { return list.Compare(a); };
    list.DoASingleSort(compare, 0);
    EXPECT_EQ(order(), (std::vector<int32_t>{0, 2, 2, 5, 7, 9}));
    list.SetAscending(true, true, true);
    list.DoASingleSort(compare, 0);
    EXPECT_EQ(order(), (std::vector<int32_t>{9, 7, 5, 2, 2, 0}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The byte offsets of a UTF-16 buffer's hits pass 2^31 and reach 2^32.
TEST(SearchFoundList, SortsOffsetsPastTwoGigabytes) {
    const Reservation buffer(kWidestBuffer);
    if (buffer.Base() == nullptr) {
        GTEST_SKIP() << "no address range of " << kWidestBuffer << " bytes";
    }
    const int64_t offsets[] = {2147483650LL, 2, 4294967288LL, 2147483646LL, 2147483648LL};
    se::TSearchFoundList list;
    for (int64_t offset : offsets) {
        se::TSearchFound_Rec r;
        r.start_of_text = buffer.Base();
        r.where_hit_started = buffer.Base() + offset;
        list.Add(std::make_unique<se::TSearchFoundHolder>(r));
    }
    const auto compare = [&list](void* a) { return list.Compare(a); };
    list.DoASingleSort(compare, 0);
    std::vector<int64_t> order;
    for (int32_t i = 0; i < list.Count(); ++i) {
        order.push_back(static_cast<const char*>(list.Get(i)->fData.where_hit_started) -
                        buffer.Base());
    }
    EXPECT_EQ(order,
              (std::vector<int64_t>{2, 2147483646LL, 2147483648LL, 2147483650LL, 4294967288LL}));
}

} // namespace
