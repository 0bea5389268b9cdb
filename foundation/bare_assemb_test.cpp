/*
 * Unit tests for the raw-buffer text routines of bare_assemb: position searches, in-place
 * replacements, case and word cutting, compacting, counting, comparing and checksums. Each test
 * copies its input into a heap vector through Buffer, calls the routine with an explicit length,
 * and then compares the whole vector, so slots the routine must leave alone are checked as well.
 * Several tests sweep match positions across 8-, 16- and 32-unit edges. The last test checks the
 * four searches against a plain nested-loop search on random text.
 */
#include "foundation/bare_assemb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bare_assemb;

namespace {

// A heap buffer of exactly the text's length (plus the extra slots asked for), so that the
// sanitizer catches a read or write outside it.
template <class C> std::vector<C> Buffer(std::basic_string_view<C> text, size_t extra = 0) {
    std::vector<C> v(text.begin(), text.end());
    // Padding slots get '#', so a test that expects a NUL there sees whether one was written; with
    // extra 0 this resize changes nothing.
    v.resize(text.size() + extra, C('#'));
    return v;
}

// Narrows size() to int32_t, the length type the routines take; every buffer here is far below its
// range.
int32_t Len(const auto& v) {
    return static_cast<int32_t>(v.size());
}

} // namespace

// ---- Position searches ------------------------------------------------------------------

TEST(FastStrPosW, FindsTextEndingAtTheLastUnitAndTheWholeBuffer) {
    const auto buf = Buffer<char16_t>(u"xxabcab");
    // The buffer itself is not NUL-terminated: only its 7 units may be read.
    EXPECT_EQ(FastStrPosW(buf.data(), u"cab", Len(buf)), buf.data() + 4);
    // A pattern as long as the whole buffer matches at the start, while one a unit longer yields
    // nullptr instead of reading past the 7 units.
    EXPECT_EQ(FastStrPosW(buf.data(), u"xxabcab", Len(buf)), buf.data());
    EXPECT_EQ(FastStrPosW(buf.data(), u"xxabcabx", Len(buf)), nullptr);
    // "ab" also occurs at 5, but the first occurrence, at 2, is returned.
    EXPECT_EQ(FastStrPosW(buf.data(), u"ab", Len(buf)), buf.data() + 2);
    EXPECT_EQ(FastStrPosW(buf.data(), u"b", Len(buf)), buf.data() + 3);
    // Only the first StrLen units count.
    EXPECT_EQ(FastStrPosW(buf.data(), u"cab", 6), nullptr);
    // An empty pattern yields nullptr rather than the buffer start, as do a null text, a null
    // pattern and a zero length below.
    EXPECT_EQ(FastStrPosW(buf.data(), u"", Len(buf)), nullptr);
    EXPECT_EQ(FastStrPosW(nullptr, u"a", 3), nullptr);
    EXPECT_EQ(FastStrPosW(buf.data(), nullptr, Len(buf)), nullptr);
    EXPECT_EQ(FastStrPosW(buf.data(), u"x", 0), nullptr);
}

// Long buffers take the block path; the match must be the first, wherever it lies.
TEST(FastStrPos, FindsTheFirstOccurrenceInLongBuffers) {
    // Offsets 15, 16 and 17 straddle a 16-unit edge, and 4093 puts the match in the last block.
    // The all-'a' filler makes partial "a" prefixes appear at every place.
    for (size_t at : {0u, 1u, 15u, 16u, 17u, 100u, 4093u}) {
        std::string text(4100, 'a');
        text.replace(at, 3, "abc");
        // A second "abc" at 4097 fills the last three units, so a search that returned the last
        // match or ran past the first would fail; no offset in the list overlaps it.
        text.replace(4097, 3, "abc");
        const auto buf = Buffer<char>(text);
        EXPECT_EQ(FastStrPos(buf.data(), "abc", Len(buf)), buf.data() + at) << at;
        // Each byte is widened to one unit, so the wide match is at the same offset.
        std::u16string wide(text.begin(), text.end());
        const auto wbuf = Buffer<char16_t>(wide);
        EXPECT_EQ(FastStrPosW(wbuf.data(), u"abc", Len(wbuf)), wbuf.data() + at) << at;
    }
}

TEST(FastStrPos, TreatsBytesAboveAsciiAsCharacters) {
    // The bytes above 0x7F must compare as plain values; "\xE8z" starts at index 3.
    const auto buf = Buffer<char>("ab\xE9\xE8z");
    EXPECT_EQ(FastStrPos(buf.data(), "\xE8z", Len(buf)), buf.data() + 3);
}

TEST(FastStrIPosW, MatchesEitherFormAtEachPlace) {
    // Each unit may match either form on its own: "AbC" at 4 mixes upper, lower and upper.
    const auto buf = Buffer<char16_t>(u"xyBxAbC");
    EXPECT_EQ(FastStrIPosW(buf.data(), u"b", u"B", Len(buf)), buf.data() + 2);
    EXPECT_EQ(FastStrIPosW(buf.data(), u"abc", u"ABC", Len(buf)), buf.data() + 4);
    // With forms of different lengths nothing is found, even though "Ab" occurs at 4.
    EXPECT_EQ(FastStrIPosW(buf.data(), u"ab", u"ABC", Len(buf)), nullptr);
    EXPECT_EQ(FastStrIPosW(buf.data(), u"", u"", Len(buf)), nullptr);
    EXPECT_EQ(FastStrIPosW(buf.data(), u"abcd", u"ABCD", 3), nullptr);
    const auto lower = Buffer<char>("xxbaxaB");
    // "ba" at 2 does not count, and "ax" at 3 fails, so the first folded "ab" is "aB" at 5.
    EXPECT_EQ(FastStrIPos(lower.data(), "ab", "AB", Len(lower)), lower.data() + 5);
}

TEST(FastStrIPosW, HandlesTheRepeatedPrefixWorstCase) {
    // The only match is at the end: 3002 units minus the 41-unit pattern gives offset 2961, while
    // every earlier place matches 40 units before failing on the 'b'.
    std::u16string text(3000, u'a');
    text += u"ab";
    const auto buf = Buffer<char16_t>(text);
    const std::u16string lo = std::u16string(40, u'a') + u"b";
    const std::u16string up = std::u16string(40, u'A') + u"B";
    EXPECT_EQ(FastStrIPosW(buf.data(), lo.c_str(), up.c_str(), Len(buf)),
              buf.data() + text.size() - lo.size());
}

TEST(FastStrScan, FindsTheFirstOccurrenceWithinLen) {
    // Offsets 7, 8, 31, 32 and 33 straddle 8- and 32-unit edges; a second copy at 70 checks that
    // the first one wins.
    for (size_t at : {0u, 7u, 8u, 31u, 32u, 33u, 70u}) {
        std::u16string text(71, u'.');
        text[at] = u'\x263A';
        text[70] = u'\x263A';
        const auto buf = Buffer<char16_t>(text);
        EXPECT_EQ(FastStrScanW(buf.data(), u'\x263A', Len(buf)), buf.data() + at) << at;
        // A unit with the same low byte is not a match.
        EXPECT_EQ(FastStrScanW(buf.data(), u'\x003A', Len(buf)), nullptr);
    }
    const auto a = Buffer<char>("abc");
    EXPECT_EQ(FastStrScan(a.data(), 'c', Len(a)), a.data() + 2);
    // The 'c' at index 2 lies outside a Len of 2.
    EXPECT_EQ(FastStrScan(a.data(), 'c', 2), nullptr);
    EXPECT_EQ(FastStrScan(a.data(), 'a', 0), nullptr);
}

TEST(UnicodeSigned, RecognisesByteOrderMarks) {
    // UnicodeSigned returns its argument for either two-byte mark FF FE or FE FF and nullptr
    // otherwise; UnicodeByteReversed returns it only for FE FF.
    const uint8_t le[] = {0xFF, 0xFE}, be[] = {0xFE, 0xFF}, none[] = {0x41, 0x00};
    EXPECT_EQ(UnicodeSigned(le), le);
    EXPECT_EQ(UnicodeSigned(be), be);
    EXPECT_EQ(UnicodeSigned(none), nullptr);
    EXPECT_EQ(UnicodeByteReversed(be), be);
    EXPECT_EQ(UnicodeByteReversed(le), nullptr);
}

// ---- Replacing --------------------------------------------------------------------------

TEST(ReplaceControlCharsBySpaceW, LooksAtTheWholeUnit) {
    // Units 0x0101 and 0x011F have control-code low bytes but must stay; only 0x0001, 0x001F and
    // the tab become spaces, and 0x0020 is already one.
    auto buf = Buffer<char16_t>(u"a\x0001\x0101\x001F\x0020\x011F\t");
    ReplaceControlCharsBySpaceW(buf.data(), Len(buf));
    EXPECT_EQ(std::u16string(buf.begin(), buf.end()), u"a \x0101 \x0020\x011F ");
    // In 8-bit text, bytes 0x80 and 0xFF survive, so bytes are judged as unsigned values below
    // 0x20.
    auto a = Buffer<char>("a\x01\x1F\x20\x80\xFF");
    ReplaceControlCharsBySpaceA(a.data(), Len(a));
    EXPECT_EQ(std::string(a.begin(), a.end()), "a   \x80\xFF");
}

TEST(ReplaceCarriageReturnsBySpace, BlanksCrAndTheLfRightAfterIt) {
    // A lone LF stays ("b\n"), a CR followed by CR LF blanks all three, and a CR at the very end
    // becomes one space.
    auto buf = Buffer<char16_t>(u"a\r\nb\n\r\r\nc\r");
    ReplaceCarriageReturnsBySpaceW(buf.data(), Len(buf));
    EXPECT_EQ(std::u16string(buf.begin(), buf.end()), u"a  b\n   c ");
    // An LF beyond Len is not touched.
    auto a = Buffer<char>("x\r\n");
    ReplaceCarriageReturnsBySpaceA(a.data(), 2);
    EXPECT_EQ(std::string(a.begin(), a.end()), "x \n");
}

TEST(ReplaceCharacters, SimpleFillsAndSwaps) {
    auto w = Buffer<char16_t>(u"a-b-c");
    ReplaceCharacterBySpaceW(w.data(), u'-', Len(w));
    EXPECT_EQ(std::u16string(w.begin(), w.end()), u"a b c");
    // With Len 3 only the space at index 1 changes; the one at index 3 stays.
    ReplaceChar1ByChar2(w.data(), u' ', u'_', 3);
    EXPECT_EQ(std::u16string(w.begin(), w.end()), u"a_b c");
    auto t = Buffer<char>("a\tb\t");
    ReplaceTabsBySpace(t.data(), Len(t));
    EXPECT_EQ(std::string(t.begin(), t.end()), "a b ");
    // The count is in units: two units are blanked here, giving "  b c".
    BlankOutSomeBytesW(w.data(), 2);
    ZeroSomeBytesW(w.data() + 4, 1);
    // A negative count changes nothing, so the expected text has just the one NUL, at index 4.
    ZeroSomeBytesW(w.data(), -1);
    EXPECT_EQ(std::u16string(w.begin(), w.end()), std::u16string(u"  b \0", 5));

    std::u16string s = u"\x0102\x4142";
    // No length is passed: bytes are swapped within each unit up to the string's terminating NUL.
    StrSwapByteOrder(s.data());
    EXPECT_EQ(s, u"\x0201\x4241");
}

TEST(SetZeroWidth, ChangesOnlyTheFlagsOfJoinersOrNonJoiners) {
    const auto buf = Buffer<char16_t>(u"a\x200D\x200C");
    // Only the flags of 0x200D and 0x200C are rewritten; the flag 0x0101 of 'a' stays, and after
    // the first call the 0x200C flag is still 0x0001.
    std::vector<uint16_t> flags = {0x0101, 0x0001, 0x0001};
    SetZeroWidthJoinersToDefined(buf.data(), flags.data(), Len(buf));
    EXPECT_EQ(flags, (std::vector<uint16_t>{0x0101, 0x0200, 0x0001}));
    SetZeroWidthNonJoinersToDefinedAlpha(buf.data(), flags.data(), Len(buf));
    EXPECT_EQ(flags, (std::vector<uint16_t>{0x0101, 0x0200, 0x0300}));
}

TEST(SearchAndReplaceFastW, ReplacesAdjacentOccurrencesWithoutOverlap) {
    // The three adjacent "ab"s and the one after the space are all replaced.
    auto buf = Buffer<char16_t>(u"xabababx ab");
    SearchAndReplaceFastW(buf.data(), u"ab", u"CD", Len(buf), 2);
    EXPECT_EQ(std::u16string(buf.begin(), buf.end()), u"xCDCDCDx CD");
    auto aaa = Buffer<char16_t>(u"aaaaa");
    // Matches are taken left to right without overlap: units 0–1 and 2–3 are replaced and the
    // fifth 'a' is left.
    SearchAndReplaceFastW(aaa.data(), u"aa", u"bb", Len(aaa), 2);
    EXPECT_EQ(std::u16string(aaa.begin(), aaa.end()), u"bbbba");
    // Only the first FindLen units of Find and Replace count.
    SearchAndReplaceFastW(aaa.data(), u"bbXX", u"cZZZ", Len(aaa), 1);
    EXPECT_EQ(std::u16string(aaa.begin(), aaa.end()), u"cccca");
    // A FindLen of 0 replaces nothing.
    SearchAndReplaceFastW(aaa.data(), u"c", u"d", Len(aaa), 0);
    EXPECT_EQ(std::u16string(aaa.begin(), aaa.end()), u"cccca");
}

TEST(Swap2Strings, RotatesTheTwoRunsInPlace) {
    struct Case {
        std::u16string_view in;
        int32_t len1, len2;
        std::u16string_view out;
    };
    // The run of len2 units that follows the first len1 units moves in front of them; units beyond
    // len1 + len2, such as "xy", are left alone.
    const Case cases[] = {
        {u"ABCDE", 2, 3, u"CDEAB"},       {u"ABCDE", 5, 0, u"ABCDE"},
        {u"ABCDEF", 2, 4, u"CDEFAB"},     {u"ABCDEF", 3, 3, u"DEFABC"},
        {u"ABCDEFxy", 4, 2, u"EFABCDxy"}, {u"AB", 1, 1, u"BA"},
    };
    for (const Case& c : cases) {
        auto buf = Buffer<char16_t>(c.in);
        Swap2Strings(buf.data(), c.len1, c.len2);
        EXPECT_EQ(std::u16string(buf.begin(), buf.end()), c.out) << c.len1 << "," << c.len2;
    }
    std::u16string nul(u"\0BC", 3);
    // With a NUL as the first unit nothing moves, though rotating would give "BC\0".
    Swap2Strings(nul.data(), 1, 2);
    EXPECT_EQ(nul, std::u16string(u"\0BC", 3));
}

// ---- Case and words in 8-bit text -------------------------------------------------------

TEST(CapitaliseABuffer, UpperCasesAsciiAndListedLetters) {
    // '{' and '~' come just after 'z' in ASCII and must not change, which checks the end of the
    // a–z range.
    auto buf = Buffer<char>("az\xE9\xF1\xFF{~1");
    // Only the first two pairs count: the upper list is shorter.
    CapitaliseABuffer(buf.data(), "\xE9\xF1\xFF", "\xC9\xD1", Len(buf));
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "AZ\xC9\xD1\xFF{~1");
}

TEST(CutLowercaseWords, KeepsLowerCaseOnlyInsideCapitalisedWords) {
    auto buf = Buffer<char>("The cat Sat on\tMy mat's \xE9t\xE9 \xC9t\xE9 [x] 'Ab b");
    // Letters of words that start in lower case, ASCII or listed, are blanked, while apostrophes,
    // brackets and tabs stay. Words that start in upper case, including the listed \xC9, keep
    // their lower-case letters, and the length never changes.
    CutLowercaseWords(buf.data(), "\xE9", "\xC9", Len(buf));
    EXPECT_EQ(std::string(buf.begin(), buf.end()),
              "The     Sat   \tMy    '      \xC9t\xE9 [ ] 'Ab  ");
}

// ---- Compacting -------------------------------------------------------------------------

TEST(ClearBetweenChars, DropsSpansAndUnmatchedOpensAndEndsWithNul) {
    struct Case {
        std::string_view in;
        char open, close;
        std::string_view kept;
    };
    const Case cases[] = {
        {"a<b>c<d", '<', '>', "acd"},       {"<x>", '<', '>', ""},
        {"a<b<c>d>e", '<', '>', "ad>e"},    {"a|b|c", '|', '|', "abc"},
        {"no spans", '<', '>', "no spans"}, {"<<a>", '<', '>', ""},
        {"x<<y", '<', '>', "xy"},
    };
    for (const Case& c : cases) {
        // Text is moved down over the dropped spans and then ended with a NUL, which may fall one
        // past the input, so one extra slot is reserved and the result is read up to that NUL.
        auto buf = Buffer<char>(c.in, 1); // room for the NUL
        ClearBetweenChars(buf.data(), c.open, c.close, static_cast<int32_t>(c.in.size()));
        EXPECT_EQ(std::string(buf.data()), c.kept) << c.in;
    }
}

TEST(CleanBetweenChars, LimitsTheSpanAndBlanksOrRemoves) {
    struct Case {
        std::string_view in;
        int32_t maxSpan;
        bool remove;
        std::string_view kept;
    };
    const Case cases[] = {
        {"a<bc>d<e>f", 10, false, "a    d   f"}, // every span matched: length kept
        {"a<bc>d<e>f", 10, true, "adf"},
        {"a<bc>d<e>f", 3, true, "abc>df"}, // "<bc>" is 4 long: its "<" is dropped alone
        {"a<bc>d", 4, true, "ad"},
        {"a<b", 5, false, "ab"},
        {"<>", 1, true, ">"}, // MaxSpan 1 covers the open alone
    };
    // A span counts from open to close inclusive, and one exactly MaxSpan long is still removed.
    // An unmatched open is removed even when Remove is false, so "a<b" shortens to "ab".
    for (const Case& c : cases) {
        auto buf = Buffer<char>(c.in, 1);
        CleanBetweenChars(buf.data(), '<', '>', static_cast<int32_t>(c.in.size()), c.maxSpan,
                          c.remove);
        EXPECT_EQ(std::string(buf.data()), c.kept) << c.in << " " << c.maxSpan;
    }
}

TEST(CutDoubleCRLFsW, KeepsTheLastPairOfEachRun) {
    // Each run of CR LF pairs shrinks to its last pair; the lone CR before "\r\n\r\n" at the end
    // is kept. A NUL inside the buffer ends the shorter text, so no extra slot is needed.
    auto buf = Buffer<char16_t>(u"a\r\n\r\n\r\nb\r\nc\r\r\n\r\n");
    CutDoubleCRLFsW(buf.data(), Len(buf));
    EXPECT_EQ(std::u16string(buf.data()), u"a\r\nb\r\nc\r\r\n");

    // Nothing dropped: no NUL written, not even inside the buffer.
    auto single = Buffer<char16_t>(u"a\r\nb");
    CutDoubleCRLFsW(single.data(), Len(single));
    EXPECT_EQ(std::u16string(single.begin(), single.end()), u"a\r\nb");
}

TEST(RemoveRedundantSpaceW, CollapsesRunsAndReturnsTheNewLength) {
    auto buf = Buffer<char16_t>(u"a  b", 1);
    // "a  b" becomes "a b": the new length 3 is returned and a NUL is written at index 3.
    EXPECT_EQ(RemoveRedundantSpaceW(buf.data(), 4), 3);
    EXPECT_EQ(std::u16string(buf.begin(), buf.begin() + 4), std::u16string(u"a b\0", 4));

    auto edges = Buffer<char16_t>(u"   x \t  y   ", 1);
    // Leading and trailing runs become one space each. A tab is kept as its own unit and not
    // merged, so " \t  " becomes " \t ", giving 7 units in all.
    EXPECT_EQ(RemoveRedundantSpaceW(edges.data(), 12), 7);
    EXPECT_EQ(std::u16string(edges.data()), u" x \t y ");
}

TEST(LengthConvertedToUnix, RemovesLineFeedsWithoutNul) {
    auto buf = Buffer<char>("a\r\nb\n\nc");
    // Every LF is removed while each CR stays, so 7 bytes shrink to 4 and the returned length is
    // the only end marker.
    EXPECT_EQ(LengthConvertedToUnix(buf.data(), Len(buf)), 4);
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + 4), "a\rbc");
}

// ---- Counting and comparing -------------------------------------------------------------

TEST(Counting, CountsCarriageReturnsAndUnits) {
    const auto a = Buffer<char>("\r\na\r\r");
    EXPECT_EQ(Chr13sInPAnsichar(a.data(), Len(a)), 3);
    EXPECT_EQ(Chr13sInPAnsichar(a.data(), 0), 0);
    // 0x010D has a CR low byte but is not counted, so only the two whole-unit CRs are.
    const auto w = Buffer<char16_t>(u"\r\x010D\r");
    EXPECT_EQ(Chr13sInPChar(w.data(), Len(w)), 2);
    EXPECT_EQ(WideChrsInPChar(w.data(), Len(w), u'\x010D'), 1);
}

TEST(ContainsADigit, FindsADigitAnywhere) {
    EXPECT_TRUE(ContainsADigitW(u"9"));
    EXPECT_TRUE(ContainsADigitW(u"ab0"));
    EXPECT_TRUE(ContainsADigitW(u"a5b"));
    // '/' and ':' flank '0' to '9' in ASCII, so this checks both ends of the range.
    EXPECT_FALSE(ContainsADigitW(u"abc/:"));
    EXPECT_FALSE(ContainsADigitW(u"\xFF10")); // a full-width digit is not "0" to "9"
    EXPECT_TRUE(ContainsADigitA("x7"));
    EXPECT_FALSE(ContainsADigitA(""));
}

TEST(HowFarEqualContents, CountsWhatFollowsTheFirstDifference) {
    const auto a = Buffer<char>("0123456789");
    struct Case {
        std::string_view b;
        int32_t len, result;
    };
    // The result is the count of units after the first difference: a difference at index 4 of 10
    // gives 10 - 4 - 1 = 5, one in the last unit gives 0, and equal contents give 0 too.
    const Case cases[] = {
        {"0123456789", 10, 0}, {"012345678x", 10, 0}, {"x123456789", 10, 9},
        {"0123x5678x", 10, 5}, {"x", 0, 0},
    };
    for (const Case& c : cases) {
        const auto b = Buffer<char>(c.b);
        EXPECT_EQ(HowFarEqualContentsA(a.data(), b.data(), c.len), c.result) << c.b;
    }
    EXPECT_EQ(HowFarEqualContentsW(u"abc", u"xbc", 3), 2);
    EXPECT_TRUE(EqualContentsW(u"abX", u"abY", 2));
    EXPECT_FALSE(EqualContentsA("abX", "abY", 3));
    // Only the first Len units are compared, so a Len of 0 compares equal.
    EXPECT_TRUE(EqualContentsA("a", "b", 0));
}

TEST(Checksums, SumLittleEndianWordsWithWrapAround) {
    const uint8_t seven[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF};
    // Only whole 4-byte words count: 7 bytes give one word, 0x04030201, and 3 bytes give 0.
    EXPECT_EQ(My4Checksum(seven, 7), 0x04030201u);
    EXPECT_EQ(My4Checksum(seven, 3), 0u);
    // My2Checksum's length is in 2-byte words; 3 words sum to 0x10603, which wraps to 0x0603.
    EXPECT_EQ(My2Checksum(seven, 3), static_cast<uint16_t>(0x0201 + 0x0403 + 0xFFFF));
    EXPECT_EQ(My2Checksum(seven, 0), 0);

    // Long unaligned buffers take the block path: compare with a byte-by-byte sum.
    std::vector<uint8_t> data(1000 + 3);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    for (int32_t len : {995, 1000, 1001}) {
        const uint8_t* p = data.data() + 1;
        uint32_t s4 = 0;
        uint16_t s2 = 0;
        for (int32_t i = 0; i + 4 <= len; i += 4) {
            s4 += uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 |
                  uint32_t(p[i + 3]) << 24;
        }
        for (int32_t i = 0; i < len / 2; ++i) {
            s2 = static_cast<uint16_t>(s2 + (p[2 * i] | p[2 * i + 1] << 8));
        }
        EXPECT_EQ(My4Checksum(p, len), s4) << len;
        EXPECT_EQ(My2Checksum(p, len / 2), s2) << len;
    }
}

// The block searches against a plain reference on random text over a small alphabet, where
// partial matches are frequent.
TEST(FastStrPos, AgreesWithAPlainSearchOnRandomText) {
    uint32_t seed = 12345;
    // A fixed seed makes every run draw the same text, so a failure repeats; the shift drops the
    // generator's low bits.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 300; ++round) {
        const size_t len = 1 + next() % 90;
        std::string text(len, ' '), lower, upper;
        for (char& c : text) {
            // Text is drawn from "abAB" while patterns come from "ab", so exact and folded results
            // often differ.
            c = "abAB"[next() % 4];
        }
        const size_t n = 1 + next() % 4;
        for (size_t i = 0; i < n; ++i) {
            lower += "ab"[next() % 2];
            // Subtracting 0x20 gives the ASCII upper-case form of 'a' or 'b'.
            upper += static_cast<char>(lower.back() - 0x20);
        }
        size_t exact = std::string::npos, folded = std::string::npos;
        // The reference checks every start place and keeps the first exact match and the first
        // folded one, where each unit may equal either form; npos stands for no match.
        for (size_t i = 0; i + n <= len; ++i) {
            if (exact == std::string::npos && text.compare(i, n, lower) == 0) {
                exact = i;
            }
            size_t k = 0;
            while (k < n && (text[i + k] == lower[k] || text[i + k] == upper[k])) {
                ++k;
            }
            if (folded == std::string::npos && k == n) {
                folded = i;
            }
        }
        const auto buf = Buffer<char>(text);
        const std::u16string wide(text.begin(), text.end());
        const std::u16string wlower(lower.begin(), lower.end()), wupper(upper.begin(), upper.end());
        const auto wbuf = Buffer<char16_t>(wide);
        // Maps a hit to its offset and nullptr to npos, so the results compare directly with the
        // reference.
        const auto at = [](const auto* hit, const auto* base) {
            return hit == nullptr ? std::string::npos : static_cast<size_t>(hit - base);
        };
        EXPECT_EQ(at(FastStrPos(buf.data(), lower.c_str(), Len(buf)), buf.data()), exact);
        EXPECT_EQ(at(FastStrPosW(wbuf.data(), wlower.c_str(), Len(wbuf)), wbuf.data()), exact);
        EXPECT_EQ(at(FastStrIPos(buf.data(), lower.c_str(), upper.c_str(), Len(buf)), buf.data()),
                  folded);
        EXPECT_EQ(
            at(FastStrIPosW(wbuf.data(), wlower.c_str(), wupper.c_str(), Len(wbuf)), wbuf.data()),
            folded);
    }
}
