/*
 * Checks the casing helpers with table-driven googletest cases: title casing of wide text,
 * character-type flags for wide and 8-bit buffers, in-place upper and lower casing by language,
 * capitalising with a character count, and converting a text to the case an output setting asks
 * for. Each table row is run through the routine and compared with its expected text, so a new
 * case needs only a new row.
 */
#include "textproc/my_string_functions_case.h"

#include <gtest/gtest.h>

#include <vector>

#include "intl/chartypes.h"
#include "intl/locales.h"
#include "rtl/ansi_strings.h"

namespace my_string_functions {
namespace {

// One title-casing row: the input, whether only its first word is capitalised, and the expected
// result.
struct TitleCase {
    const char16_t* in;
    bool firstWordOnly;
    const char16_t* out;
};

TEST(TitleCasedString, Cases) {
    // Words start only after blanks, tabs and line ends: a word led by a bracket or a digit keeps
    // its letters as they are. Title casing also lowers the rest of each word, as "BIG" becoming
    // "Big" shows. Empty text and text without letters come back unchanged.
    const TitleCase cases[] = {
        {u"the BIG dog", false, u"The Big Dog"},
        {u"the BIG dog", true, u"The big dog"},
        {u"hello (world)", false, u"Hello (world)"},
        {u"  two\tWORDS\r\nthree", false, u"  Two\tWords\r\nThree"},
        {u"(x) y", false, u"(x) Y"},
        {u"123abc def", false, u"123abc Def"},
        {u"ÉCOLE ÉTÉ", false, u"École Été"},
        {u"", false, u""},
        {u"...", false, u"..."},
    };
    for (const auto& c : cases) {
        // The flag is streamed into the failure message to tell apart the two runs of the same
        // input.
        EXPECT_EQ(TitleCasedString(c.in, c.firstWordOnly), rtl::String(c.out))
            << (c.firstWordOnly ? 1 : 0);
    }
    // Called with the text alone, only the first word is capitalised, as when firstWordOnly is
    // set.
    EXPECT_EQ(TitleCasedString(u"a b"), u"A b");
}

TEST(GetStringTypeExNT2000, FillsFlagsForBothBufferKinds) {
    const char16_t wide[] = u"a1 ";
    std::vector<uint16_t> types(3);
    // The first argument picks the buffer kind: true for 16-bit characters, false for 8-bit bytes.
    // One flag word is written per character.
    ASSERT_TRUE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, 3, types));
    EXPECT_TRUE(types[0] & intl::C1_LOWER);
    EXPECT_TRUE(types[1] & intl::C1_DIGIT);
    EXPECT_TRUE(types[2] & intl::C1_SPACE);

    const char narrow[] = "B.";
    std::vector<uint16_t> types8(2);
    ASSERT_TRUE(GetStringTypeExNT2000(false, intl::LCID_EN_US, intl::CT_CTYPE1, narrow, 2, types8));
    EXPECT_TRUE(types8[0] & intl::C1_UPPER);
    EXPECT_TRUE(types8[1] & intl::C1_PUNCT);
}

TEST(GetStringTypeExNT2000, RefusesBadArguments) {
    const char16_t wide[] = u"abc";
    std::vector<uint16_t> small(2);
    // The refused calls are a flag buffer shorter than the count (three characters into two
    // slots), a negative count, the info type 0x40 and a null text.
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, 3, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, -1, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, 0x40, wide, 2, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, nullptr, 2, small));
}

constexpr uint32_t kTurkish = 0x041F;
constexpr uint32_t kUnknownLCID = 0x1234;

TEST(WinCased, MapsZeroTerminatedBuffersByLanguage) {
    char16_t wide[] = u"istanbul \u00C9T\u00C9";
    // Both routines map the zero-terminated buffer in place and return the pointer they were
    // given. The Turkish rules turn "i" into the dotted capital U+0130, and the accented letters
    // are mapped along with the rest.
    EXPECT_EQ(WinUpperCased(kTurkish, wide, true), wide);
    EXPECT_EQ(rtl::String(wide), u"\u0130STANBUL \u00C9T\u00C9");
    EXPECT_EQ(WinLowerCased(intl::LCID_EN_US, wide, true), wide);
    EXPECT_EQ(rtl::String(wide), u"istanbul \u00E9t\u00E9");

    // 8-bit text in the language's code page: 1254 for Turkish, 1252 for English.
    char narrow[] = "ist\xE9";
    EXPECT_EQ(WinUpperCased(kTurkish, narrow, false), narrow);
    EXPECT_EQ(std::string(narrow), "\xDDST\xC9");
    char english[] = "AB\xC9";
    EXPECT_EQ(WinLowerCased(intl::LCID_EN_US, english, false), english);
    EXPECT_EQ(std::string(english), "ab\xE9");

    // A null buffer gives null back.
    EXPECT_EQ(WinUpperCased(intl::LCID_EN_US, nullptr, true), nullptr);
}

TEST(Capitalise, CountsTheCharactersWithTheTerminatingZero) {
    char16_t wide[] = u"abc";
    // The count includes the terminating zero, so three letters give 4. An unknown language leaves
    // the buffer untouched and returns 0, as does a null buffer.
    EXPECT_EQ(Capitalise(intl::LCID_EN_US, wide, true), 4);
    EXPECT_EQ(rtl::String(wide), u"ABC");
    char narrow[] = "xy";
    EXPECT_EQ(Capitalise(intl::LCID_EN_US, narrow, false), 3);
    EXPECT_EQ(std::string(narrow), "XY");
    char16_t kept[] = u"abc";
    EXPECT_EQ(Capitalise(kUnknownLCID, kept, true), 0);
    EXPECT_EQ(rtl::String(kept), u"abc");
    EXPECT_EQ(Capitalise(intl::LCID_EN_US, nullptr, false), 0);
}

TEST(OutputConvertedStr, EachCase) {
    const struct {
        Wdef::TOutput_results_case how;
        const char16_t* out;
    } cases[] = {
        {Wdef::upper_case_output, u"THE BIG \u00C9T\u00C9"},
        {Wdef::title_case_output, u"The Big \u00C9t\u00E9"},
        {Wdef::lower_case_output, u"the big \u00E9t\u00E9"},
        {Wdef::as_it_comes_output, u"the BIG \u00C9t\u00E9"},
    };
    for (const auto& c : cases) {
        // Title case capitalises each word and lowers its other letters; as_it_comes_output
        // returns the text unchanged.
        EXPECT_EQ(OutputConvertedStr(c.how, u"the BIG \u00C9t\u00E9"), rtl::String(c.out))
            << static_cast<int>(c.how);
    }
    // A list type's name is cased the same way: upper case must match AnsiUpperCase of the name,
    // and as it comes the name itself.
    const rtl::String name = Wdef::ListTypeAsString(Wdef::lt_word_list);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(ListTypeAsStringCase(Wdef::lt_word_list, Wdef::upper_case_output),
              rtl::AnsiUpperCase(name));
    EXPECT_EQ(ListTypeAsStringCase(Wdef::lt_word_list, Wdef::as_it_comes_output), name);
}

} // namespace
} // namespace my_string_functions
