/*
 * Tests the word finder, the middle-character re-typing and the small buffer routines. A Text
 * turns a byte string into UTF-16 units and a parallel type array from the platform classes, with
 * two zero entries after it. Find derives the upper and title copies from the parsed lower-case
 * word, calls the finder on either an 8-bit copy or the wide units, and turns the returned pointer
 * back into a character index. A table of cases, focused tests on bounds, step-over, statistics
 * and hooks, long-length tests, and a randomized comparison against the plain Reference walk check
 * the finder; the Hooks fixture installs recording routines and restores the defaults afterwards.
 */
#include "foundation/bare_assemb3.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "intl/chartypes.h"

namespace {

using bare_assemb3::NewFindWantedInBuffer;

// The platform's kind-1 classes of a character.
uint16_t ClassOf(char16_t c) {
    return intl::CharTypes1(c);
}

// Typed shorthand for parsed search words: * run, # digits, ? one character, ^ one letter,
// @ any word, < tag on, > tag off.
std::u16string Parsed(const std::string& typed) {
    std::u16string s;
    for (char c : typed) {
        switch (c) {
        case '*':
            s += char16_t(29);
            break;
        case '#':
            s += char16_t(27);
            break;
        case '?':
            s += char16_t(28);
            break;
        case '^':
            s += char16_t(30);
            break;
        case '@':
            s += char16_t(26);
            break;
        case '<':
            s += char16_t(25);
            break;
        case '>':
            s += char16_t(24);
            break;
        default:
            // Going through unsigned char keeps bytes at or above 0x80 as U+0080 to U+00FF rather
            // than sign-extended values.
            s += char16_t(static_cast<unsigned char>(c));
        }
    }
    return s;
}

// Field order matters: the constants below use aggregate initialization as bounded_left,
// bounded_right, case_sensitive, skip_punctuation. The defaults give a whole-word,
// case-insensitive search that steps over punctuation at a space.
struct Flags {
    bool bounded_left = true;
    bool bounded_right = true;
    bool case_sensitive = false;
    bool skip_punctuation = true;
};

// pos stays -1 when nothing is found; hit and exact are lengths in characters, filled only for a
// hit.
struct Hit {
    int pos = -1;
    int hit = 0;
    int exact = 0;
};

// A text buffer with its type array (two zero entries after the text; the types end is the
// last of them).
struct Text {
    std::u16string chars;
    std::vector<uint16_t> types;
    // Each byte becomes one unit, so the 8-bit copy made in Find and the wide units hold the same
    // values and can share this one type array.
    explicit Text(const std::string& s) {
        for (char c : s) {
            chars += char16_t(static_cast<unsigned char>(c));
        }
        for (char16_t c : chars) {
            types.push_back(ClassOf(c));
        }
        // The finder needs two zero entries after the text; Find passes the last of them as the
        // types end unless a test gives its own bound.
        types.push_back(0);
        types.push_back(0);
    }
    // Returns *this so that several entries can be set in one chained expression.
    Text& Set(size_t i, uint16_t entry) {
        types[i] = entry;
        return *this;
    }
};

// Which kinds of end markers the text carries; passed as the finder's four end-marker flags.
struct Markers {
    bool sentence = false, paragraph = false, heading = false, section = false;
};

// count -1 searches the whole text; a smaller count leaves the type array unchanged, so the finder
// can still read entries past it. Statistics and the heading flag fall back to locals when the
// caller does not watch them.
Hit Find(const Text& text, const std::string& typed, Flags f, bool wide, int count = -1,
         Wdef::TSearchStatsRec* stats = nullptr, bool* in_heading = nullptr, Markers m = {},
         const uint16_t* types_end = nullptr) {
    const std::u16string lower = Parsed(typed);
    // The upper copy raises a to z only and the title copy only the first element; element codes
    // below 'a' stay as they are. For "cat" this gives "CAT" and "Cat".
    std::u16string upper = lower, title = lower;
    for (auto& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = char16_t(c - 32);
        }
    }
    if (!title.empty() && title[0] >= u'a' && title[0] <= u'z') {
        title[0] = char16_t(title[0] - 32);
    }
    // Truncating each unit to a byte is exact here because every unit came from one byte.
    std::string bytes;
    for (char16_t c : text.chars) {
        bytes += static_cast<char>(c);
    }
    const void* buf =
        wide ? static_cast<const void*>(text.chars.data()) : static_cast<const void*>(bytes.data());
    const int n = count < 0 ? static_cast<int>(text.chars.size()) : count;
    Wdef::TSearchStatsRec local{};
    bool head = false;
    // Sentinels: a miss must leave both lengths unwritten, which the else branch below checks.
    int32_t hit = 0xDEAD, exact = 0xDEAD;
    const uint16_t* tend = types_end ? types_end : &text.types.back();
    // skip_any_tags is always passed false, so no test here covers its other setting.
    const void* r = NewFindWantedInBuffer(
        buf, n, text.types.data(), text.types.data(), tend, upper, lower, title,
        static_cast<int32_t>(lower.size()), f.case_sensitive, f.bounded_left, f.bounded_right, wide,
        f.skip_punctuation, false, hit, exact, stats ? *stats : local,
        in_heading ? *in_heading : head, m.sentence, m.paragraph, m.heading, m.section);
    Hit h;
    if (r) {
        // The pointer difference is in bytes; dividing by the character size gives the index, so a
        // wide hit at character 3 lies 6 bytes in.
        h.pos = static_cast<int>((static_cast<const char*>(r) - static_cast<const char*>(buf)) /
                                 (wide ? 2 : 1));
        h.hit = hit;
        h.exact = exact;
    } else {
        EXPECT_EQ(hit, 0xDEAD);
        EXPECT_EQ(exact, 0xDEAD);
    }
    return h;
}

struct Case {
    const char* name;
    const char* text;
    const char* word;
    Flags flags;
    int pos, hit, exact;
};

// kBounded keeps every default; the others differ only in the flags their names give.
constexpr Flags kBounded{};
constexpr Flags kOpenLeft{false, true, false, true};
constexpr Flags kOpenRight{true, false, false, true};
constexpr Flags kOpen{false, false, false, true};
constexpr Flags kNoSkipPunct{true, true, false, false};
constexpr Flags kCase{true, true, true, true};

// A pos of -1 expects no hit, and then hit and exact are not checked. Worked example, "run then
// extension": in "axbyb c" the run in a*b stops at the first b (index 2), giving exact 3; open on
// the right, the extension then takes "yb", so hit is 5, while the bounded case fails because y, a
// letter, follows. In "open both extends the hit", cat is found at 3 and the extension covers
// "catenate", 8 characters.
const Case kCases[] = {
    {"whole word only", "concatenate cat", "cat", kBounded, 12, 3, 3},
    {"open left still bounded right", "concatenate cat", "cat", kOpenLeft, 12, 3, 3},
    {"open left inside a word", "concat cat", "cat", kOpenLeft, 3, 3, 3},
    {"open both extends the hit", "concatenate", "cat", kOpen, 3, 8, 3},
    {"open right", "walking", "walk", kOpenRight, 0, 7, 4},
    {"digit run", "abc 123 def", "#", kBounded, 4, 3, 3},
    {"one character not a space", "c t", "c?t", kBounded, -1, 0, 0},
    {"one character", "c-t", "c?t", kBounded, 0, 3, 3},
    {"one letter", "c1t cat", "c^t", kBounded, 4, 3, 3},
    {"run: tent", "tent", "te*t", kBounded, 0, 4, 4},
    {"run: test", "a test", "te*t", kBounded, 2, 4, 4},
    {"run: not tentative", "tentative", "te*t", kBounded, -1, 0, 0},
    {"run takes a character", "tet", "te*t", kBounded, -1, 0, 0},
    {"run stops at first match", "axbyb c", "a*b", kBounded, -1, 0, 0},
    {"run then extension", "axbyb c", "a*b", kOpenRight, 0, 5, 3},
    {"run", "axyb c", "a*b", kBounded, 0, 4, 4},
    {"run fails at white", "ax b", "a*b", kBounded, -1, 0, 0},
    {"run before a space", "abxyz c", "ab* c", kBounded, 0, 7, 7},
    {"empty run before a space", "ab c", "ab* c", kBounded, 0, 4, 4},
    {"retry after the run", "axbdbc", "a*bc", kBounded, 0, 6, 6},
    {"retry ends at a space", "axbd bc", "a*bc", kBounded, -1, 0, 0},
    {"retry crosses a line end", "axbd\nbc", "a*bc", kBounded, 0, 7, 7},
    {"any word", "the big, dog.", "the @ dog", kBounded, 0, 12, 12},
    {"any word takes the last word", "x the dog.", "the @ dog", kBounded, -1, 0, 0},
    {"space over punctuation", "a, b c", "a b", kBounded, 0, 4, 4},
    {"space: punctuation", "a,b c", "a b", kNoSkipPunct, 0, 3, 3},
    {"space: two spaces", "a  b c", "a b", kNoSkipPunct, 0, 4, 4},
    {"space: not punctuation then space", "a, b c", "a b", kNoSkipPunct, -1, 0, 0},
    {"zero-width one character", "a b", "a? b", kBounded, 0, 3, 3},
    {"buffer ends with the word", "a cat", "cat", kBounded, 2, 3, 3},
    {"buffer ends with any word", "the big dog", "the @ dog", kBounded, 0, 11, 11},
    {"any word ends the buffer", "the big", "the @", kBounded, 0, 7, 7},
    {"any word ends the buffer after punctuation", "the big.", "the @", kOpenRight, 0, 8, 8},
    {"run at buffer end", "ab.", "a*b", kBounded, -1, 0, 0},
    {"upper copy", "A CAT", "cat", kBounded, 2, 3, 3},
    {"title copy", "Cat", "cat", kBounded, 0, 3, 3},
    {"each element by its own case", "cAt", "cat", kBounded, 0, 3, 3},
    {"case sensitive", "Cat cat", "cat", kCase, 4, 3, 3},
    {"tag codes compare as characters",
     "x\x19"
     "b\x18 y",
     "<b>", kOpen, 1, 3, 3},
};

// Every case runs in both widths; the trace names the case and the width so that a failure shows
// which one broke.
TEST(NewFindWantedInBuffer, TableOfCasesInBothWidths) {
    for (bool wide : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (wide ? " (UTF-16)" : " (8-bit)"));
            Hit h = Find(Text(c.text), c.word, c.flags, wide);
            EXPECT_EQ(h.pos, c.pos);
            if (c.pos >= 0) {
                EXPECT_EQ(h.hit, c.hit);
                EXPECT_EQ(h.exact, c.exact);
            }
        }
    }
}

// With count 3 over "cats", the right bound still reads the type of 's' at index 3, so the bounded
// search fails and the open search extends its hit to 4 characters.
TEST(NewFindWantedInBuffer, RightSideReadsTypesPastCount) {
    for (bool wide : {false, true}) {
        Text t("cats");
        EXPECT_EQ(Find(t, "cat", kBounded, wide, 3).pos, -1);
        Hit h = Find(t, "cat", kOpenRight, wide, 3);
        EXPECT_EQ(h.pos, 0);
        EXPECT_EQ(h.hit, 4);
        EXPECT_EQ(h.exact, 3);
    }
}

// Counting 6 characters of "the big", the any-word element ends at 'i', giving exact 6; the
// bounded search then fails on the letter 'g', and open right takes it as the extension, giving
// hit 7.
TEST(NewFindWantedInBuffer, AnyWordStopsAtCount) {
    for (bool wide : {false, true}) {
        // The word ends with the last character counted; only the extension reads on.
        Text t("the big");
        EXPECT_EQ(Find(t, "the @", kBounded, wide, 6).pos, -1);
        Hit h = Find(t, "the @", kOpenRight, wide, 6);
        EXPECT_EQ(h.pos, 0);
        EXPECT_EQ(h.exact, 6);
        EXPECT_EQ(h.hit, 7);
    }
}

// With count 2 and the types end at entry 3, the digit run walks from 0 while the next entry is a
// digit and stops at index 3, the bound: exact 4. The extension cannot pass that bound either, so
// hit is also 4.
TEST(NewFindWantedInBuffer, RunsStopAtTypesEnd) {
    for (bool wide : {false, true}) {
        // Digits continue in the caller's array past the bound it gives.
        Text t("123456");
        Hit h = Find(t, "#", kOpen, wide, 2, nullptr, nullptr, {}, &t.types[3]);
        EXPECT_EQ(h.pos, 0);
        EXPECT_EQ(h.exact, 4);
        EXPECT_EQ(h.hit, 4);
    }
}

// Entries 2 to 4 get the step-over bit, so "cat" matches c and a, skips the three stepped-over
// characters and takes t at index 5; the exact length of 6 counts the skipped characters.
TEST(NewFindWantedInBuffer, StepOverCharactersAreSkipped) {
    for (bool wide : {false, true}) {
        // "ca<b>t cat" with the markup stepped over.
        Text t("ca<b>t");
        for (size_t i = 2; i <= 4; ++i) {
            t.Set(i, t.types[i] | 0x0800);
        }
        Hit h = Find(t, "cat", kBounded, wide);
        EXPECT_EQ(h.pos, 0);
        EXPECT_EQ(h.exact, 6);
        // A step-over character does not start a hit.
        EXPECT_EQ(Find(t, "b", kOpen, wide).pos, -1);
    }
}

// A word length of 0 finds nothing and returns before any bookkeeping: the preset statistics and
// the true heading flag must come back unchanged.
TEST(NewFindWantedInBuffer, ZeroLengthLeavesStatistics) {
    Text t("a b c");
    Wdef::TSearchStatsRec st{};
    st.number[0] = 7;
    st.position[1] = 3;
    bool head = true;
    int32_t hit = 1, exact = 1;
    const std::u16string w = u"a";
    EXPECT_EQ(NewFindWantedInBuffer(t.chars.data(), 5, t.types.data(), t.types.data(),
                                    &t.types.back(), w, w, w, 0, false, true, true, true, true,
                                    false, hit, exact, st, head, false, false, false, false),
              nullptr);
    EXPECT_EQ(st.number[0], 7);
    EXPECT_EQ(st.position[1], 3);
    EXPECT_EQ(st.out_of[1], 0);
    EXPECT_TRUE(head);
}

// A word is counted at a white character followed by a non-white one, so "a b c" counts 2 and a
// leading space makes 3. The word-statistics position stays at its preset 99, the other units'
// positions and totals follow the word count, and the heading position stays 0 because no heading
// is open.
TEST(NewFindWantedInBuffer, CountsWordsAtTheWhiteBeforeThem) {
    for (bool wide : {false, true}) {
        for (auto [text, words] : {std::pair{"a b c", 2}, std::pair{" a b c", 3}}) {
            Wdef::TSearchStatsRec st{};
            st.position[wdef_mini::word_stats] = 99;
            EXPECT_EQ(Find(Text(text), "zz", kBounded, wide, -1, &st).pos, -1);
            EXPECT_EQ(st.number[wdef_mini::word_stats], words);
            EXPECT_EQ(st.position[wdef_mini::word_stats], 99);
            for (int k : {1, 2, 4}) {
                EXPECT_EQ(st.position[k], words);
                EXPECT_EQ(st.out_of[k], words);
            }
            EXPECT_EQ(st.position[wdef_mini::heading_stats], 0);
        }
    }
}

// The hooks are plain function pointers and cannot capture state, so the recorders write to this
// global, clearing it in SetUp and in the tests' loops.
std::vector<std::pair<std::string, std::pair<int, int>>> g_calls;

void RecordSentence(int32_t n, int32_t p) {
    g_calls.push_back({"sentence", {n, p}});
}
void RecordParagraph(int32_t n, int32_t p) {
    g_calls.push_back({"paragraph", {n, p}});
}
void RecordHeading(int32_t n, int32_t p) {
    g_calls.push_back({"heading", {n, p}});
}
void RecordSection(int32_t n, int32_t p) {
    g_calls.push_back({"section", {n, p}});
}

// TearDown runs Finalize, then Initialize, which puts the do-nothing routine back into all four
// hooks, so later tests do not write to g_calls.
class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        bare_assemb3::HandleSentenceEndProc = &RecordSentence;
        bare_assemb3::HandleParagraphEndProc = &RecordParagraph;
        bare_assemb3::HandleHeadingEndProc = &RecordHeading;
        bare_assemb3::HandleSectionEndProc = &RecordSection;
    }
    void TearDown() override {
        // Back to the defaults the unit installs at start-up.
        bare_assemb3::Finalize();
        bare_assemb3::Initialize();
    }
};

// Every marker code, with and without end markers in the text: which hook is called.
TEST_F(Hooks, MarkerCodes) {
    // From the table: a start code calls its hook when that kind has no end markers in the text;
    // with end markers present only the end code calls it. Codes 13 and 22 call no hook.
    struct {
        uint16_t code;
        Markers m;
        const char* hook; // nullptr: none
    } cases[] = {
        {14, {}, "sentence"},
        {14, {true, false, false, false}, nullptr},
        {15, {true, false, false, false}, "sentence"},
        {16, {}, "paragraph"},
        {16, {false, true, false, false}, nullptr},
        {17, {false, true, false, false}, "paragraph"},
        {18, {}, "heading"},
        {18, {false, false, true, false}, nullptr},
        {19, {false, false, true, false}, "heading"},
        {20, {}, "section"},
        {20, {false, false, false, true}, nullptr},
        {21, {false, false, false, true}, "section"},
        {13, {}, nullptr},
        {22, {}, nullptr},
    };
    for (bool wide : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            g_calls.clear();
            Text t("x a b");
            // Entry 0 becomes a marker of the code under test; the rest of "x a b" keeps its class
            // entries.
            t.Set(0, 0x8000 | c.code);
            Wdef::TSearchStatsRec st{};
            // Preset counts of 4 and positions of 6 let the check below see that the hook receives
            // the values from before this marker updates them.
            st.number[1] = st.number[2] = st.number[3] = st.number[4] = 4;
            st.position[1] = st.position[2] = st.position[3] = st.position[4] = 6;
            bool head = false;
            Find(t, "zz", kBounded, wide, -1, &st, &head, c.m);
            if (!c.hook) {
                EXPECT_TRUE(g_calls.empty());
                continue;
            }
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].first, c.hook);
            EXPECT_EQ(g_calls[0].second, (std::pair<int, int>{4, 6}));
            // Maps each code pair to its statistics index: 14/15 to 1, 16/17 to 2, 18/19 to 3,
            // 20/21 to 4; for example 19 gives 5 / 2 + 1 = 3.
            const int k = (c.code - 14) / 2 + 1;
            // The hook received 4; afterwards the count of that unit stands at 5.
            EXPECT_EQ(st.number[k], 5);
            // Reset to 1 at the marker, then the two word starts after it.
            EXPECT_EQ(st.position[k], k == 3 ? 1 : 3);
        }
    }
}

TEST_F(Hooks, HeadingFlagAdvancesHeadingPosition) {
    for (bool wide : {false, true}) {
        g_calls.clear();
        // heading start, "a b", heading end, " c d"
        Text t("Xa bY c d");
        // Marker 18 at index 0 opens the heading and marker 19 at index 4 closes it; with heading
        // end markers on, only the 19 calls the hook.
        t.Set(0, 0x8000 | 18).Set(4, 0x8000 | 19);
        Wdef::TSearchStatsRec st{};
        bool head = false;
        Find(t, "zz", kBounded, wide, -1, &st, &head, {false, false, true, false});
        // The heading closed before the end of the text, so the flag is written back cleared.
        EXPECT_FALSE(head);
        ASSERT_EQ(g_calls.size(), 1u);
        // One word start (b) inside the heading: its position was 1 then 2.
        EXPECT_EQ(g_calls[0].second, (std::pair<int, int>{0, 1}));
        // One heading ended, and its position is back at 1 after the hook was called with the
        // heading's position.
        EXPECT_EQ(st.number[wdef_mini::heading_stats], 1);
        EXPECT_EQ(st.position[wdef_mini::heading_stats], 1);

        // Stops inside the heading: the flag is written back set.
        Text u("Xa b");
        u.Set(0, 0x8000 | 18);
        Wdef::TSearchStatsRec st2{};
        head = false;
        Find(u, "zz", kBounded, wide, -1, &st2, &head, {false, false, true, false});
        EXPECT_TRUE(head);
        EXPECT_EQ(st2.position[wdef_mini::heading_stats], 1);
    }
}

// Sentence end markers sit at indices 2 and 5, and "b" is found at 3. Only the marker at 2 lies
// before the hit, so the hook runs once and the sentence count is 1; the marker at 5 is never
// reached.
TEST_F(Hooks, HitStopsBookkeepingAtTheHit) {
    Text t("a. b. c");
    t.Set(2, 0x8000 | 15).Set(5, 0x8000 | 15);
    Wdef::TSearchStatsRec st{};
    bool head = false;
    Hit h = Find(t, "b", kBounded, true, -1, &st, &head, {true, false, false, false});
    EXPECT_EQ(h.pos, 3);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(st.number[wdef_mini::sentence_stats], 1);
}

// The leading apostrophe (index 0) and the one after "dogs" (index 11) keep their punctuation
// entry 0x0210, while the one inside "don't" (index 4) becomes the letter entry 0x0302. Neither
// edge may hold the character, since both allow flags are false.
TEST(HandleMiddleChars, ApostropheInsideAWordOnly) {
    for (bool wide : {false, true}) {
        Text t("'don't dogs' x");
        std::string bytes(t.chars.begin(), t.chars.end());
        const void* buf = wide ? static_cast<const void*>(t.chars.data())
                               : static_cast<const void*>(bytes.data());
        bare_assemb3::HandleMiddleChars(buf, t.types.data(), u"'", 1,
                                        static_cast<int32_t>(t.chars.size()), wide, false, false);
        EXPECT_EQ(t.types[0], 0x0210);
        EXPECT_EQ(t.types[4], 0x0302);
        EXPECT_EQ(t.types[11], 0x0210);
    }
}

TEST(HandleMiddleChars, NeighboursAndEdges) {
    // Between digits it becomes a digit; allowed at the edges it becomes a letter anyway.
    Text t(" 1-2 -a");
    bare_assemb3::HandleMiddleChars(t.chars.data(), t.types.data(), u"-", 1, 7, true, false, false);
    EXPECT_EQ(t.types[2], 0x0204);
    EXPECT_EQ(t.types[5], 0x0210);
    // The array's first entry is never taken as a neighbour.
    Text f("1-2");
    bare_assemb3::HandleMiddleChars(f.chars.data(), f.types.data(), u"-", 1, 3, true, false, false);
    EXPECT_EQ(f.types[1], 0x0210);
    // With both edges allowed, the hyphen in "x -a" becomes a letter although a space stands on
    // its left.
    Text u("x -a");
    bare_assemb3::HandleMiddleChars(u.chars.data(), u.types.data(), u"-", 1, 4, true, true, true);
    EXPECT_EQ(u.types[2], 0x0302);
    // Third from the end: the right-hand neighbour is still found.
    Text v("ab'cd");
    bare_assemb3::HandleMiddleChars(v.chars.data(), v.types.data(), u"'", 1, 5, true, false, false);
    EXPECT_EQ(v.types[2], 0x0302);
}

TEST(HandleMiddleCharsInNumbers, SeparatorsBetweenDigits) {
    for (bool spaces : {false, true}) {
        // Indices 0 to 7 are "1,000.50", where ',' and '.' lie between digits; index 8 is a space
        // before 'x', and index 12 is the space inside "2 000", which counts as a digit only when
        // spaces are allowed.
        Text t("1,000.50 x 2 000");
        bare_assemb3::HandleMiddleCharsInNumbers(true, spaces, t.chars.data(), t.types.data(),
                                                 static_cast<int32_t>(t.chars.size()));
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(t.types[i] & 0x0004) << i;
        }
        EXPECT_EQ(t.types[8], 0x0248); // not between two digits
        EXPECT_EQ((t.types[12] & 0x0004) != 0, spaces);
    }
}

TEST(BufferRoutines, RemoveAndReplace) {
    // Only the first 5 units are examined, so both '\r' go, "abc" moves down and the NUL lands at
    // index 3, ahead of the 'c' and '!' left behind.
    char16_t w[] = u"a\rb\rc!";
    bare_assemb3::RemoveCharW(w, u'\r', 5);
    EXPECT_EQ(std::u16string(w), u"abc");
    char a[] = "abc!";
    // Nothing is removed from the 3 characters, so the NUL goes to index 3 and overwrites the '!'.
    bare_assemb3::RemoveCharA(a, 'x', 3); // NUL at index count
    EXPECT_EQ(std::string(a), "abc");
    char16_t z[] = u"ab";
    bare_assemb3::RemoveCharW(z, u'a', 0);
    EXPECT_EQ(std::u16string(z), u"ab");
    char16_t r[] = u"a-b-c";
    // Count 4 covers indices 1 and 3, which hold both hyphens.
    bare_assemb3::ReplaceChar1ByChar2W(r, u'-', u'+', 4);
    EXPECT_EQ(std::u16string(r), u"a+b+c");
}

TEST(BufferRoutines, ScanForInt) {
    const int32_t v[] = {5, 9, 12};
    // The value 9 is the second entry, so the result is 2; 12 lies outside the first two entries
    // and comes back as itself, as does 5 when n is 0.
    EXPECT_EQ(bare_assemb3::ScanForInt(9, v, 3), 2);
    EXPECT_EQ(bare_assemb3::ScanForInt(12, v, 2), 12);
    EXPECT_EQ(bare_assemb3::ScanForInt(5, v, 0), 5);
}

// Text without spaces: the run's searches are remembered between attempts, and the results
// stay those of the plain walk.
TEST(NewFindWantedInBuffer, LongTextWithoutSpaces) {
    std::string s(20000, 'a');
    // From position 0 the run searches 20,001 characters for 'b', so exact is 20,002. The run
    // always takes the character after 'a', so with " b" at the end only the start at 19999
    // succeeds, its run taking the space; from any earlier start the run reaches that space while
    // searching and fails. With two spaces the second one stops even that start.
    Hit h = Find(Text(s + "xb"), "a*b", kOpen, true);
    EXPECT_EQ(h.pos, 0);
    EXPECT_EQ(h.exact, 20002);
    // The run's first character joins it whatever it is; a later white character ends it.
    EXPECT_EQ(Find(Text(s + " b"), "a*b", kOpen, true).pos, 19999);
    EXPECT_EQ(Find(Text(s + "  b"), "a*b", kOpen, true).pos, -1);
    std::string u;
    for (int i = 0; i < 5000; ++i) {
        u += "ab";
    }
    // In "abab...ab" the run first stops at the b at index 1; each following 'a' then fails the
    // 'c', and the attempt resumes the run's search until the text ends. With a closing 'c', the
    // last b matches, and exact covers all 10,001 characters.
    EXPECT_EQ(Find(Text(u), "a*bc", kOpen, false).pos, -1);
    Hit g = Find(Text(u + "c"), "a*bc", kOpen, false);
    EXPECT_EQ(g.pos, 0);
    EXPECT_EQ(g.exact, 10001);
}

// Both lengths are whole past 65,535 characters: an extension over a long word (hit length),
// a phrase across it (exact length too), and a run through it.
TEST(NewFindWantedInBuffer, LengthsPastSixteenBits) {
    struct Row {
        const char* word;
        Flags flags;
        int before, after; // characters of the hit around the long word
        int exact;         // exact length beside the long word's; -1: the exact length is 1
    };
    // Text is "the " plus len x's plus " cat .". The single x found at index 4 extends over the
    // whole run of x's; the phrase rows start at 0 and span "the ", the long word and " cat", 4 +
    // len + 4 characters.
    const Row rows[] = {
        {"x", kOpenRight, 0, 0, -1},
        {"the @ cat", kBounded, 4, 4, 8},
        {"the x* cat", kBounded, 4, 4, 8},
    };
    for (int len : {65535, 65536, 70000}) {
        const std::string text = "the " + std::string(static_cast<size_t>(len), 'x') + " cat .";
        for (bool wide : {false, true}) {
            for (const Row& r : rows) {
                SCOPED_TRACE(std::string(r.word) + " over " + std::to_string(len) +
                             (wide ? " (UTF-16)" : " (8-bit)"));
                const Hit h = Find(Text(text), r.word, r.flags, wide);
                EXPECT_EQ(h.pos, 4 - r.before);
                EXPECT_EQ(h.hit, r.before + len + r.after);
                EXPECT_EQ(h.exact, r.exact < 0 ? 1 : len + r.exact);
            }
        }
    }
}

// A search word longer than 65,535 elements is compared whole: found where the text holds it
// (its tail in capitals too, unless the case counts), and not where the text holds only its
// first 65,535 characters followed by a space, bounded or open on the right.
TEST(NewFindWantedInBuffer, WordsPastSixteenBits) {
    // The word is 65,535 x's followed by the y's that bring it to len elements; capitals raises
    // only its last element, which only the upper copy matches. cut keeps its first 65,535
    // characters, or 65,534 when len is 65,535, so the text holds a strict prefix followed by a
    // space.
    for (size_t len : {65535u, 65536u, 70001u}) {
        std::string word(65535, 'x');
        word.append(len - 65535, 'y');
        std::string capitals = word;
        capitals.back() = static_cast<char>(capitals.back() - 'a' + 'A');
        const std::string cut = word.substr(0, len > 65535 ? 65535 : len - 1);
        const int n = static_cast<int>(len);
        struct Row {
            const char* name;
            std::string text;
            Flags flags;
            int pos; // -1: no hit
        };
        const Row rows[] = {
            {"present", "the " + word + " cat .", kBounded, 4},
            {"present, open right", "the " + word + " cat .", kOpenRight, 4},
            {"present in capitals", "the " + capitals + " cat .", kBounded, 4},
            {"present in capitals, case counts", "the " + capitals + " cat .", kCase, -1},
            {"first part only", "the " + cut + " cat .", kBounded, -1},
            {"first part only, open right", "the " + cut + " cat .", kOpenRight, -1},
        };
        for (bool wide : {false, true}) {
            for (const Row& r : rows) {
                SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(len) +
                             (wide ? " (UTF-16)" : " (8-bit)"));
                const Hit h = Find(Text(r.text), word, r.flags, wide);
                EXPECT_EQ(h.pos, r.pos);
                if (r.pos >= 0) {
                    EXPECT_EQ(h.exact, n);
                    EXPECT_EQ(h.hit, n);
                }
            }
        }
    }
}

} // namespace

namespace {

// A plain walk of the same rules, position by position, without the finder's shortcuts (the
// vector scan, the start filter, the remembered run searches): the finder must agree with it.
struct Reference {
    const std::u16string& x;
    const std::vector<uint16_t>& ty;
    std::u16string lo, up, ti;
    Flags f;
    long n, tend;

    // The step-over bit counts only without the marker bit, so an entry such as 0x880F is a
    // marker, not a character to skip.
    static bool StepOver(uint16_t t) { return (t & 0x8800) == 0x0800; }

    bool Lit(long e, char16_t c) const {
        return c == lo[e] || (!f.case_sensitive && (c == up[e] || c == ti[e]));
    }

    // 0 matched, 1 mismatch, 2 failed
    int Match(long& e, long& c, bool& tag, bool& retry, long& retryE, bool& retryTag,
              bool& wasSpace) const {
        const long L = static_cast<long>(lo.size());
        wasSpace = false;
        if (c >= n) {
            return 2;
        }
        const char16_t el = lo[e], ch = x[c];
        const uint16_t t = ty[c];
        // An identical unit matches any element, including the tag codes and the run codes.
        if (ch == el) {
            wasSpace = el == u' ';
            return 0;
        }
        switch (el) {
        case u' ':
            // Outside a tag, a space element takes any space, punctuation, control or blank
            // character (mask 0x78).
            if (!tag && (t & 0x78)) {
                wasSpace = true;
                return 0;
            }
            return 1;
        case 30:
        case 28:
            // One letter needs the alphabetic bit; one character also takes digits and punctuation
            // (0x114 is alphabetic, punctuation and digit).
            if (t & (el == 30 ? 0x100 : 0x114)) {
                return 0;
            }
            // Before a space element, a white character makes this element zero-width. For "a? b"
            // against "a b", the '?' gives up index 1 and the space element then takes it, giving
            // exact 3.
            if (e + 1 < L && lo[e + 1] == u' ' && (t & 0x78)) {
                --c;
                return 0;
            }
            return 1;
        case 27:
            // A digit run needs the digit bit but excludes the 0x880F marker entry, which also has
            // it; it extends while the next entry is a digit and never past tend.
            if (t != 0x880F && (t & 4)) {
                while (c < tend && (ty[c + 1] & 4)) {
                    ++c;
                }
                return 0;
            }
            return 1;
        case 29: {
            // A run followed by a space element is zero-width at a white character, and otherwise
            // extends up to the next white character.
            if (e + 1 < L && lo[e + 1] == u' ') {
                if (t & 0x78) {
                    --c;
                    return 0;
                }
                while (c < tend && !(ty[c + 1] & 0x78)) {
                    ++c;
                }
                return 0;
            }
            // A run as the last element fails; otherwise it searches for the next element as a
            // literal, and a control character or space (U+0020 or below) ends that search.
            if (e + 1 >= L) {
                return 2;
            }
            ++e;
            if (lo[e] == 25) {
                tag = true;
            } else if (lo[e] == 24) {
                tag = false;
            }
            for (++c;; ++c) {
                if (c >= n) {
                    return 2;
                }
                if (Lit(e, x[c])) {
                    break;
                }
                if (x[c] <= 0x20) {
                    return 2;
                }
            }
            retry = true;
            retryE = e;
            retryTag = tag;
            return 0;
        }
        case 26:
            // Any word consumes characters until the next one is space, control or blank (mask
            // 0x68, so punctuation does not stop it), skipping step-over characters. Inside a tag,
            // a step-over character makes it run on to the next space and also consume the
            // following element.
            while (c + 1 < n) {
                const uint16_t u = ty[c + 1];
                if (StepOver(u)) {
                    if (tag) {
                        ++c;
                        while (c < n - 1 && x[c] != u' ') {
                            ++c;
                        }
                        if (e + 1 < L) {
                            ++e;
                        }
                        return 0;
                    }
                    ++c;
                    continue;
                }
                if (u & 0x68) {
                    break;
                }
                ++c;
            }
            return 0;
        default:
            return (!f.case_sensitive && (ch == up[e] || ch == ti[e])) ? 0 : 1;
        }
    }

    // The first element must match at p. A start on a step-over character is rejected unless the
    // word begins with tag on, and when bounded on the left, a preceding letter or digit entry
    // that is neither a marker nor step-over rejects p.
    bool Attempt(long p, long& last, long& exact) const {
        const long L = static_cast<long>(lo.size());
        long e = 0, c = p, retryE = 0;
        bool tag = lo[0] == 25, retry = false, retryTag = false, wasSpace = false;
        if (Match(e, c, tag, retry, retryE, retryTag, wasSpace) != 0) {
            return false;
        }
        if (StepOver(ty[p]) && !(lo[0] == 25)) {
            return false;
        }
        if (f.bounded_left && p > 0 && !(ty[p - 1] & 0x8800) && (ty[p - 1] & 0x104)) {
            return false;
        }
        for (;;) {
            if (++e >= L) {
                break;
            }
            if (lo[e] == 25) {
                tag = true;
            } else if (lo[e] == 24) {
                tag = false;
            }
            ++c;
            if (c >= n) {
                return false;
            }
            // Entering a stretch of step-over characters skips all of it, but only outside a tag
            // and only at the stretch's first character.
            if (!tag && StepOver(ty[c]) && !(c > 0 && StepOver(ty[c - 1]))) {
                while (c < tend && StepOver(ty[c])) {
                    ++c;
                }
            }
            int r = Match(e, c, tag, retry, retryE, retryTag, wasSpace);
            if (r == 2) {
                return false;
            }
            // A mismatch after a run resumes the run's search at its recorded element and tag
            // state; a space at any failing character ends the attempt, while a line end, being a
            // control character, does not.
            if (r == 1) {
                if (!retry) {
                    return false;
                }
                e = retryE;
                tag = retryTag;
                if (x[c] == u' ') {
                    return false;
                }
                for (;;) {
                    ++c;
                    r = Match(e, c, tag, retry, retryE, retryTag, wasSpace);
                    if (r == 0) {
                        break;
                    }
                    if (r == 2 || x[c] == u' ') {
                        return false;
                    }
                }
            }
            // Reaching the last counted character succeeds only if the word has no elements left.
            if (c + 1 >= n) {
                if (e + 1 >= L) {
                    break;
                }
                return false;
            }
            // After a space matched, the following space and punctuation characters collapse into
            // it, or only white ones when punctuation is not skipped.
            if (wasSpace) {
                const uint16_t m = f.skip_punctuation ? 0x78 : 0x68;
                while (c < tend && (ty[c] & m) && (ty[c + 1] & m)) {
                    ++c;
                }
            }
        }
        // exact is fixed before the right side, so the extension adds only to the hit length.
        exact = c - p + 1;
        if (f.bounded_right) {
            if (c < tend && !(ty[c + 1] & 0x8000) && (ty[c + 1] & 0x104)) {
                return false;
            }
        } else {
            // The extension takes letters, digits and entries that are exactly 0x0200, up to tend.
            while (c < tend && (ty[c + 1] == 0x200 || (ty[c + 1] & 0x104))) {
                ++c;
            }
        }
        last = c;
        return true;
    }

    // The word count is updated at each position before the attempt there, so at a hit it includes
    // every word start up to and including p.
    Hit Find(int& words) const {
        words = 0;
        for (long p = 0; p < n; ++p) {
            if (!(ty[p] & 0x8000) && (ty[p] & 0x68) && !(ty[p + 1] & 0x68)) {
                ++words;
            }
            long last = 0, exact = 0;
            if (Attempt(p, last, exact)) {
                return Hit{static_cast<int>(p), static_cast<int>(last - p + 1),
                           static_cast<int>(exact)};
            }
        }
        return Hit{};
    }
};

// The fixed seed makes every round reproducible. About one character in 20 gets the step-over bit
// and one in 20 becomes 0x880F, a sentence end marker, which is why sentence end markers are
// passed to the finder; tend is the last of the two zero entries.
TEST(NewFindWantedInBuffer, AgreesWithAPlainWalkOnRandomTexts) {
    std::mt19937 rng(42);
    const std::string textChars = "aabbcAB  ,.\n1-\x19\x18";
    const std::string spaceless = "aaabbc.\n";
    const std::string wordChars = "abcAB *?^#@ <>";
    for (int round = 0; round < 6000; ++round) {
        std::string s;
        const int len = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 400 : 40));
        // Every third text is long and spaceless, where the run searches are remembered.
        const std::string& pool = round % 3 == 0 ? spaceless : textChars;
        for (int i = 0; i < len; ++i) {
            s += pool[rng() % pool.size()];
        }
        std::string w;
        const int wl = 1 + static_cast<int>(rng() % 5);
        for (int i = 0; i < wl; ++i) {
            w += wordChars[rng() % wordChars.size()];
        }
        Text t(s);
        for (size_t i = 0; i < s.size(); ++i) {
            const unsigned r = rng() % 20;
            if (r == 0) {
                t.Set(i, t.types[i] | 0x0800); // step-over
            } else if (r == 1) {
                t.Set(i, 0x880F); // sentence end
            }
        }
        // Braced initialization evaluates its elements left to right, so the four draws fill the
        // fields in a fixed order; case sensitivity comes up one time in four.
        Flags f{rng() % 2 == 0, rng() % 2 == 0, rng() % 4 == 0, rng() % 2 == 0};
        const bool wide = rng() % 2 == 0;
        Reference ref{t.chars,
                      t.types,
                      Parsed(w),
                      {},
                      {},
                      f,
                      static_cast<long>(s.size()),
                      static_cast<long>(s.size() + 1)};
        ref.up = ref.lo;
        ref.ti = ref.lo;
        for (auto& c : ref.up) {
            if (c >= u'a' && c <= u'z') {
                c = char16_t(c - 32);
            }
        }
        if (ref.ti[0] >= u'a' && ref.ti[0] <= u'z') {
            ref.ti[0] = char16_t(ref.ti[0] - 32);
        }
        // When the case counts, the reference compares with the lower copy alone, while the finder
        // still receives the raised copies and must not let them match.
        if (f.case_sensitive) {
            ref.up = ref.ti = ref.lo;
        }
        int words = 0;
        const Hit want = ref.Find(words);
        Wdef::TSearchStatsRec st{};
        const Hit got = Find(t, w, f, wide, -1, &st, nullptr, {true, false, false, false});
        SCOPED_TRACE("text '" + s + "' word '" + w + "' round " + std::to_string(round));
        ASSERT_EQ(got.pos, want.pos);
        if (want.pos >= 0) {
            ASSERT_EQ(got.hit, want.hit);
            ASSERT_EQ(got.exact, want.exact);
        }
        // Beyond the hit, the finder's word count must equal the reference's count up to the hit,
        // or to the end of the text when there is none.
        ASSERT_EQ(st.number[wdef_mini::word_stats], words);
    }
}

} // namespace
