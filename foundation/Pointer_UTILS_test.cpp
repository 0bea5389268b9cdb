/*
 * Checks the header's contracts in both widths: plain and checked-length copies, ordinal and
 * locale comparisons, the flag order of the word-position test, the routine tables filled at load,
 * the shared flags and the byte layouts of the stream entries. Heap results are held in the owning
 * types, so each one is freed at the end of its scope or when it is reassigned.
 */
#include "foundation/Pointer_UTILS.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rtl/streams.h"

using namespace Pointer_UTILS;

TEST(PointerUtilsCopies, NewCopiesAndCheckedLengths) {
    EXPECT_EQ(MyNewPChar(nullptr), nullptr);
    TOwnedPChar w = MyNewPChar(u"word");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::u16string(w.get()), u"word");
    EXPECT_EQ(StrLenW(w.get()), 4);
    DeletePChar(w);
    EXPECT_EQ(w, nullptr);

    TOwnedPChar part = CheckedNewLenPchar(u"abcdef", 3);
    EXPECT_EQ(std::u16string(part.get()), u"abc");
    // Len 0 and nil give a new empty string, not nil.
    for (const char16_t* p : {u"abc", static_cast<const char16_t*>(nullptr)}) {
        // The nil pointer gets a positive length and the real string gets zero, so each
        // empty-string rule is tested on its own.
        TOwnedPChar empty = CheckedNewLenPchar(p, p == nullptr ? 5 : 0);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty[0], 0);
    }
    // A string shorter than Len is copied up to its NUL only.
    const char16_t shortText[] = u"ab";
    TOwnedPChar padded = CheckedNewLenPchar(shortText, 6);
    // Seven units are compared because Len + 1 are allocated, which checks that the tail past the
    // copied NUL stays zero.
    EXPECT_EQ(std::u16string(padded.get(), 7), std::u16string(u"ab\0\0\0\0\0", 7));

    TOwnedPAnsichar a = CheckedNewLenPAnsichar("xyz", 2);
    EXPECT_STREQ(a.get(), "xy");
    // A byte above 0x7F is copied unchanged.
    EXPECT_STREQ(MyNewPAnsichar("\xE9t\xE9").get(), "\xE9t\xE9");
}

TEST(PointerUtilsCompare, OrdinalByUnsignedCode) {
    EXPECT_EQ(ComparePchar(u"abc", u"abc"), 0);
    EXPECT_LT(ComparePchar(u"ab", u"abc"), 0);
    EXPECT_GT(ComparePchar(u"\xE9", u"z"), 0);
    EXPECT_GT(ComparePAnsichar("\xE9", "z"), 0); // bytes above $7F sort after ASCII
    // 'B' is 66 and 'a' is 97, so ordinal order puts upper case first.
    EXPECT_LT(ComparePAnsichar("B", "a"), 0);
    // Nil and the shared empty cell both read as an empty string.
    EXPECT_EQ(ComparePchar(nullptr, reinterpret_cast<const char16_t*>(nowt)), 0);

    // Word first, then prefix, then suffix.
    EXPECT_LT(CompareWdPrefixSuffixPchar(u"a", u"b", u"z", u"a", u"z", u"a"), 0);
    // The words are equal, so prefix "z" after "a" decides; the suffixes would give the opposite
    // sign but are never compared.
    EXPECT_GT(CompareWdPrefixSuffixPchar(u"a", u"a", u"z", u"a", u"a", u"z"), 0);
    // Words and prefixes are equal, so the suffixes "s" and "t" decide.
    EXPECT_LT(CompareWdPrefixSuffixPAnsichar("a", "a", "p", "p", "s", "t"), 0);
    EXPECT_EQ(CompareWdPrefixSuffixPAnsichar("a", "a", "p", "p", "s", "s"), 0);
}

TEST(PointerUtilsComparePos, FirstSetFlagDecides) {
    struct Case {
        const char16_t* word;
        const char16_t* part;
        bool at_start, at_end, digit;
        bool holds;
    };
    // holds means the result is 0. "u" is shorter than "un" and fails at its NUL; "py" is shorter
    // than "happy", so at_end gives 1 without comparing.
    const Case cases[] = {
        {u"unhappy", u"un", true, false, false, true},
        {u"unhappy", u"py", true, false, false, false},
        {u"u", u"un", true, false, false, false},
        {u"unhappy", u"py", false, true, false, true},
        {u"py", u"happy", false, true, false, false},
        {u"unhappy", u"hap", false, false, false, true},
        {u"unhappy", u"sad", false, false, false, false},
        {u"r2d2", u"zzz", true, true, true, true}, // digit decides first
        {u"", u"zzz", false, false, true, false},
        {u"unhappy", u"un", true, true, false, true}, // at start decides before at end
    };
    for (const Case& c : cases) {
        const int32_t r = ComparePosPchar(0, c.word, c.part, c.at_start, c.at_end, c.digit);
        // The message widens nothing: each UTF-16 unit is narrowed to char to name the failing
        // word.
        EXPECT_EQ(r == 0, c.holds) << std::string(c.word, c.word + StrLenW(c.word));
    }
    // Nil is rejected before the digit flag is looked at.
    EXPECT_EQ(ComparePosPchar(0, nullptr, u"a", false, false, true), 1);
    EXPECT_EQ(ComparePosPAnsichar(0, "abc", nullptr, false, false, false), 1);
    // The last two characters of "abc" match "bc".
    EXPECT_EQ(ComparePosPAnsichar(0, "abc", "bc", false, true, false), 0);
}

TEST(PointerUtilsTables, EntriesFollowTheWideFlag) {
    // The library filled the tables at load.
    for (bool wide : {false, true}) {
        EXPECT_NE(Global_AllocFuncts[wide], nullptr);
        EXPECT_NE(Global_LengthFuncts[wide], nullptr);
        EXPECT_NE(Global_NewFuncts[wide], nullptr);
        EXPECT_NE(Global_CheckedNewLenFuncts[wide], nullptr);
        EXPECT_NE(Global_DeleteFuncts[wide], nullptr);
        EXPECT_NE(Global_ComparePosFuncts[wide], nullptr);
        EXPECT_NE(Global_CompareLCIDFuncts[wide], nullptr);
        EXPECT_NE(Global_CompareLCIDWordPrefixSuffixs[wide], nullptr);
        EXPECT_NE(Global_CompareWordPrefixSuffixs[wide], nullptr);
        EXPECT_NE(Global_CompareFuncts[wide], nullptr);
    }
    const char narrow[] = "a\0b"; // as UTF-16 little-endian: 'a', then 'b' (not 'a', NUL)
    // The 8-bit length stops at the first zero byte.
    EXPECT_EQ(Global_LengthFuncts[false](narrow), 1);
    const char16_t wideText[] = u"abc";
    EXPECT_EQ(Global_LengthFuncts[true](wideText), 3);

    // The copy is an untyped owner, freed below through the same slot's delete entry.
    TOwnedText copy = Global_NewFuncts[true](wideText);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(copy.get())), u"abc");
    EXPECT_EQ(Global_CompareFuncts[true](copy.get(), wideText), 0);
    Global_DeleteFuncts[true](copy);
    EXPECT_EQ(copy, nullptr);

    // Len 4 gives a five-byte string holding the first four bytes of "hello".
    TOwnedText cut = Global_CheckedNewLenFuncts[false]("hello", 4);
    EXPECT_STREQ(static_cast<const char*>(cut.get()), "hell");
    // Eight units are requested, so index 7 is the last one and is zero-filled.
    TOwnedText room = Global_AllocFuncts[true](8);
    EXPECT_EQ(static_cast<const char16_t*>(room.get())[7], 0);
    // For "hello" (length 5) and "lo", the comparison starts at index 3.
    EXPECT_EQ(Global_ComparePosFuncts[false](0, "hello", "lo", false, true, false), 0);
}

TEST(PointerUtilsUnit, DefaultsAtLoad) {
    EXPECT_EQ(my_default_sort, 0u);
    EXPECT_EQ(nowt[0], 0);
    EXPECT_EQ(nowt[1], 0);
    EXPECT_EQ(reinterpret_cast<const char*>(nowt)[0], 0);
    // A further start and clean-up only count: the tables stay filled.
    Initialize();
    Finalize();
    EXPECT_NE(Global_CompareFuncts[false], nullptr);
}

TEST(PointerUtilsCompareLCID, LocaleOrderUnderTheSharedFlags) {
    constexpr uint32_t kEnglishUS = 0x0409;
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, u"word", u"word"), 0);
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, u"apple", u"Banana"), -1); // ordinal would say 1
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, u"cote", u"c\x00F4te"), -1);
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, u"b", u"a"), 1);
    // The bytes are read in the locale's ANSI code page.
    EXPECT_EQ(CompareLCIDPAnsichar(kEnglishUS, "\xE9t\xE9", "f"), -1); // code page 1252
    // Nil equals the empty string under the locale comparison too.
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, nullptr, u""), 0);

    // With the flags at 0, case still counts.
    EXPECT_NE(CompareLCIDPchar(kEnglishUS, u"ABC", u"abc"), 0);
    const uint32_t saved = my_default_sort;
    my_default_sort = 16; // ignore case
    EXPECT_EQ(CompareLCIDPchar(kEnglishUS, u"ABC", u"abc"), 0);
    EXPECT_EQ(Global_CompareLCIDFuncts[false](kEnglishUS, "ABC", "abc"), 0);
    // Restored because my_default_sort is shared and read by every later locale comparison.
    my_default_sort = saved;

    EXPECT_EQ(CompareLCIDPchar(0x7FFF, u"a", u"b"), -2); // no such locale
    // The failed word comparison, -2, is non-zero, so it is returned without comparing the empty
    // prefixes.
    EXPECT_EQ(CompareLCIDWdPrefixSuffixPchar(0x7FFF, u"a", u"a", u"", u"", u"", u""), -2);

    // Words equal: the prefixes decide, in locale order.
    EXPECT_EQ(
        CompareLCIDWdPrefixSuffixPchar(kEnglishUS, u"w", u"w", u"apple", u"Banana", u"z", u"a"),
        -1);
    // Words and prefixes are equal, so suffix "b" after "a" gives 1.
    EXPECT_EQ(
        Global_CompareLCIDWordPrefixSuffixs[true](kEnglishUS, u"w", u"w", u"p", u"p", u"b", u"a"),
        1);
    EXPECT_EQ(CompareLCIDWdPrefixSuffixPAnsichar(kEnglishUS, "b", "a", "", "", "", ""), 1);
}

// The stream entries write and read the two counted forms: Int32 count and UTF-16 units,
// UInt16 count and bytes.
TEST(PointerUtilsTables, StreamEntriesRoundTripBothWidths) {
    rtl::TMemoryStream wide;
    const char16_t text[] = u"ab";
    Pointer_UTILS::Global_StreamWriteFuncts[true](wide, text);
    // The count 2 takes four bytes, low byte first, followed by two two-byte units; no NUL is
    // written.
    const uint8_t wideBytes[] = {2, 0, 0, 0, 'a', 0, 'b', 0};
    ASSERT_EQ(wide.Size(), static_cast<int64_t>(sizeof wideBytes));
    EXPECT_EQ(std::memcmp(wide.Memory(), wideBytes, sizeof wideBytes), 0);
    wide.SetPosition(0);
    Pointer_UTILS::TOwnedText back = Pointer_UTILS::Global_StreamReadFuncts[true](wide);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(back.get())), u"ab");

    rtl::TMemoryStream narrow;
    Pointer_UTILS::Global_StreamWriteFuncts[false](narrow, "xyz");
    // The count 3 takes two bytes, followed by the bytes, again without a NUL.
    const uint8_t narrowBytes[] = {3, 0, 'x', 'y', 'z'};
    ASSERT_EQ(narrow.Size(), static_cast<int64_t>(sizeof narrowBytes));
    EXPECT_EQ(std::memcmp(narrow.Memory(), narrowBytes, sizeof narrowBytes), 0);
    narrow.SetPosition(0);
    // Reassigning back frees the wide string that was read before.
    back = Pointer_UTILS::Global_StreamReadFuncts[false](narrow);
    EXPECT_STREQ(static_cast<const char*>(back.get()), "xyz");
}
