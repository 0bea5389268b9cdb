#include "intl/chartypes.h"

#include "intl/codepages.h"
#include "intl/locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace intl;

struct CharCase {
    char16_t c;
    uint16_t kind1;
    uint16_t kind2;
    uint16_t kind3;
};

// Expected classes: letters carry upper/lower and alpha, digits and hex digits, white space
// its space/blank/control bits, marks are alphabetic in kind 1, neutral in kind 2 and
// non-spacing in kind 3, surrogate units only defined in kind 1.
const CharCase kChars[] = {
    {u'A', C1_UPPER | C1_XDIGIT | C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_HALFWIDTH},
    {u'G', C1_UPPER | C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_HALFWIDTH},
    {u'z', C1_LOWER | C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_HALFWIDTH},
    {u'0', C1_DIGIT | C1_XDIGIT | C1_DEFINED, C2_EUROPENUMBER, C3_HALFWIDTH},
    {u'!', C1_PUNCT | C1_DEFINED, C2_OTHERNEUTRAL, C3_HALFWIDTH},
    {u',', C1_PUNCT | C1_DEFINED, C2_COMMONSEPARATOR, C3_HALFWIDTH},
    {u'+', C1_PUNCT | C1_DEFINED, C2_EUROPESEPARATOR, C3_SYMBOL | C3_HALFWIDTH},
    {u'$', C1_PUNCT | C1_DEFINED, C2_EUROPETERMINATOR, C3_SYMBOL | C3_HALFWIDTH},
    {u'-', C1_PUNCT | C1_DEFINED, C2_EUROPESEPARATOR, C3_HALFWIDTH | C3_LEXICAL},
    {u' ', C1_SPACE | C1_BLANK | C1_DEFINED, C2_WHITESPACE, C3_HALFWIDTH},
    {0x00A0, C1_SPACE | C1_BLANK | C1_DEFINED, C2_COMMONSEPARATOR, 0},
    {u'\t', C1_SPACE | C1_CNTRL | C1_BLANK | C1_DEFINED, C2_SEGMENTSEPARATOR, 0},
    {u'\r', C1_SPACE | C1_CNTRL | C1_DEFINED, C2_BLOCKSEPARATOR, 0},
    {u'\n', C1_SPACE | C1_CNTRL | C1_DEFINED, C2_BLOCKSEPARATOR, 0},
    {0x0001, C1_CNTRL | C1_DEFINED, C2_NOTAPPLICABLE, 0},
    {0x0627, C1_ALPHA | C1_DEFINED, C2_RIGHTTOLEFT, C3_ALPHA}, // alef
    {0x0640, C1_ALPHA | C1_DEFINED, C2_RIGHTTOLEFT, C3_ALPHA | C3_KASHIDA | C3_LEXICAL},
    {0x0661, C1_DIGIT | C1_DEFINED, C2_ARABICNUMBER, 0}, // Arabic one
    {0x064E, C1_ALPHA | C1_DEFINED, C2_OTHERNEUTRAL,     // fatha
     C3_NONSPACING | C3_DIACRITIC | C3_VOWELMARK},
    {0x05D0, C1_ALPHA | C1_DEFINED, C2_RIGHTTOLEFT, C3_ALPHA}, // alef
    {0x4E2D, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_IDEOGRAPH | C3_FULLWIDTH},
    {0x3042, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_HIRAGANA | C3_FULLWIDTH},
    {0x30A2, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_KATAKANA | C3_FULLWIDTH},
    {0xFF71, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA | C3_KATAKANA | C3_HALFWIDTH},
    {0x0301, C1_ALPHA | C1_DEFINED, C2_OTHERNEUTRAL, C3_NONSPACING | C3_DIACRITIC},
    {0x0915, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_ALPHA},      // ka
    {0x093F, C1_ALPHA | C1_DEFINED, C2_LEFTTORIGHT, C3_VOWELMARK},  // sign i (Mc)
    {0x00B2, C1_DIGIT | C1_PUNCT | C1_DEFINED, C2_EUROPENUMBER, 0}, // superscript 2
    {0x200D, C1_DEFINED, C2_OTHERNEUTRAL, 0},                       // ZWJ
    {0x202B, C1_DEFINED, C2_OTHERNEUTRAL, 0},                       // RLE
    {0xD800, C1_DEFINED, C2_LEFTTORIGHT, C3_HIGHSURROGATE},
    {0xDFFF, C1_DEFINED, C2_LEFTTORIGHT, C3_LOWSURROGATE},
    {0x0378, 0, C2_NOTAPPLICABLE, 0}, // unassigned
};

TEST(CharTypes, TableOfCharacters) {
    for (const auto& k : kChars) {
        SCOPED_TRACE(testing::Message() << std::hex << "U+" << static_cast<unsigned>(k.c));
        EXPECT_EQ(CharTypes1(k.c), k.kind1);
        EXPECT_EQ(CharTypes2(k.c), k.kind2);
        EXPECT_EQ(CharTypes3(k.c), k.kind3);
    }
}

// The columns a terminal gives a character: wide and fullwidth ones 2 (beyond the first plane
// too, and in the ideograph blocks where nothing is assigned yet), marks and other characters
// that show nothing 0, all else 1, halfwidth forms and ambiguous ones among them.
TEST(CharTypes, TerminalColumnsOfCharacters) {
    const struct {
        char32_t c;
        int32_t columns;
    } cases[] = {
        {U'a', 1},    {0x00E9, 1},  {0x0436, 1},                             // é, zhe
        {0x4E2D, 2},  {0x3042, 2},  {0xAC00, 2},   {0xFF21, 2}, {0x3000, 2}, // fullwidth A, space
        {0x1F600, 2}, {0x20000, 2}, {0x2FFFD, 2}, // an emoji, ideographs, unassigned ideograph
        {0xFF71, 1},  {0x00A1, 1},  {0x2026, 1},  // halfwidth katakana, ambiguous
        {0x0301, 0},  {0x20DD, 0},  {0x093F, 1},  // nonspacing, enclosing, spacing mark
        {0x200B, 0},  {0x200D, 0},  {0x202E, 0},   {0x2069, 0}, {0xFEFF, 0}, {0x00AD, 1},
        {0x1100, 2},  {0x1160, 0},  {0x11A8, 0},   {0xD7B0, 0}, // Hangul jamo L, V, T, V
        {0x0007, 0},  {0x001F, 0},  {0x0020, 1},   {0x007E, 1}, {0x007F, 0}, {0x0085, 0},
        {0xE0001, 0}, {0xE0100, 0}, {0x10FFFD, 1}, // a tag, a variation selector, private use
        {0xFFFF, 1},  {0x10000, 1}, {0xFFFD, 1},   // either side of the first plane's end
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalColumns(c.c), c.columns)
            << std::hex << "U+" << static_cast<uint32_t>(c.c);
}

TEST(CharTypes, ClassifyFillsBufferOfEachKind) {
    const std::u16string text = u"Ab 1,\x0627";
    std::vector<uint16_t> types(text.size() + 1, 0xEEEE);
    for (uint32_t kind : {CT_CTYPE1, CT_CTYPE2, CT_CTYPE3}) {
        ASSERT_TRUE(ClassifyW(LCID_EN_US, kind, text.data(), text.size(), types.data()));
        const uint16_t* table = CharTypeTable(kind);
        for (size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(types[i], table[text[i]]);
        EXPECT_EQ(types[text.size()], 0xEEEE) << "wrote past the count";
    }
    EXPECT_FALSE(ClassifyW(LCID_EN_US, 3, text.data(), text.size(), types.data()));
    EXPECT_FALSE(ClassifyW(LCID_EN_US, CT_CTYPE1, nullptr, 1, types.data()));
    EXPECT_TRUE(ClassifyW(LCID_EN_US, CT_CTYPE1, nullptr, 0, nullptr));
}

// Kind 1 of a buffer gives both units of a well-formed surrogate pair the classes of the code
// point; a unit that forms no pair within the buffer, and a pair of an unassigned code point,
// keep the unit's C1_DEFINED. Kinds 2 and 3 stay per unit.
TEST(CharTypes, Kind1OfAPairIsThatOfItsCodePoint) {
    constexpr uint16_t D = C1_DEFINED;
    constexpr uint16_t kLetter = C1_ALPHA | D;
    const uint16_t x = CharTypes1(u'x');
    struct Case {
        const char* name;
        std::u16string text;
        size_t from, count; // the classified part of text
        std::vector<uint16_t> kind1;
    };
    const Case cases[] = {
        {"CJK Extension B letter", u"\U00020000", 0, 2, {kLetter, kLetter}},
        {"mathematical capital", u"\U0001D49C", 0, 2, {C1_UPPER | kLetter, C1_UPPER | kLetter}},
        {"emoji", u"\U0001F600", 0, 2, {C1_PUNCT | D, C1_PUNCT | D}},
        {"mathematical digit", u"\U0001D7CE", 0, 2, {C1_DIGIT | D, C1_DIGIT | D}},
        {"unassigned", u"\U00050000", 0, 2, {D, D}},
        {"between letters", u"x\U00020000x", 0, 4, {x, kLetter, kLetter, x}},
        {"two pairs",
         u"\U00020000\U0001F600",
         0,
         4,
         {kLetter, kLetter, C1_PUNCT | D, C1_PUNCT | D}},
        {"lone high", u"x\xD840x", 0, 3, {x, D, x}},
        {"lone low", u"x\xDC00x", 0, 3, {x, D, x}},
        {"low before high", u"\xDC00\xD840", 0, 2, {D, D}},
        {"high before a pair", u"\xD840\U00020000", 0, 3, {D, kLetter, kLetter}},
        {"low after a pair", u"\U00020000\xDC00", 0, 3, {kLetter, kLetter, D}},
        {"pair cut by the buffer's end", u"x\U00020000", 0, 2, {x, D}},
        {"pair cut by the buffer's start", u"\U00020000x", 1, 2, {D, x}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> types(c.count + 1, 0xEEEE);
        ASSERT_TRUE(
            ClassifyW(LCID_EN_US, CT_CTYPE1, c.text.data() + c.from, c.count, types.data()));
        EXPECT_EQ(types[c.count], 0xEEEE) << "wrote past the count";
        types.pop_back();
        EXPECT_EQ(types, c.kind1);
        // The other kinds and the per-unit table still look at each unit alone.
        for (uint32_t kind : {CT_CTYPE2, CT_CTYPE3}) {
            ASSERT_TRUE(ClassifyW(LCID_EN_US, kind, c.text.data() + c.from, c.count, types.data()));
            for (size_t i = 0; i < c.count; ++i)
                EXPECT_EQ(types[i], CharTypeTable(kind)[c.text[c.from + i]]) << "kind " << kind;
        }
    }
    EXPECT_EQ(CharTypes1(0xD840), D);
    EXPECT_EQ(CharTypeTable(CT_CTYPE1)[0xDC00], D);
}

// 8-bit classification agrees with the classification of the same text converted to UTF-16.
TEST(CharTypes, EightBitAgreesWithConvertedText) {
    for (uint32_t page : {1252u, 1251u}) {
        std::string bytes;
        for (int b = 1; b < 256; ++b) {
            const char c = static_cast<char>(b);
            std::u16string one = CodePageToUnicode(page, std::string_view(&c, 1));
            if (one.size() == 1 && one[0] != 0xFFFD)
                bytes.push_back(c);
        }
        ASSERT_GT(bytes.size(), 240u);
        const std::u16string wide = CodePageToUnicode(page, bytes);
        ASSERT_EQ(wide.size(), bytes.size());
        for (uint32_t kind : {CT_CTYPE1, CT_CTYPE2, CT_CTYPE3}) {
            std::vector<uint16_t> a(bytes.size()), w(wide.size());
            ASSERT_TRUE(ClassifyCodePageA(page, kind, bytes.data(), bytes.size(), a.data()));
            ASSERT_TRUE(ClassifyW(0, kind, wide.data(), wide.size(), w.data()));
            EXPECT_EQ(a, w) << "page " << page << " kind " << kind;
        }
    }
}

TEST(CharTypes, EightBitByLocaleUsesItsCodePage) {
    const char cyrillicA = static_cast<char>(0xC0); // А in 1251, À in 1252
    uint16_t ru = 0, en = 0;
    ASSERT_TRUE(ClassifyA(0x0419, CT_CTYPE1, &cyrillicA, 1, &ru));
    ASSERT_TRUE(ClassifyA(LCID_EN_US, CT_CTYPE1, &cyrillicA, 1, &en));
    EXPECT_EQ(ru, CharTypes1(0x0410));
    EXPECT_EQ(en, CharTypes1(0x00C0));
    uint16_t t = 0;
    EXPECT_FALSE(ClassifyCodePageA(12345, CT_CTYPE1, &cyrillicA, 1, &t));
}

TEST(CharTypes, MultiByteLeadBytesStayInsideWords) {
    const uint16_t* sjis = CodePageCharTypeTable(932, CT_CTYPE1);
    ASSERT_NE(sjis, nullptr);
    EXPECT_EQ(sjis[0x82], C1_ALPHA | C1_DEFINED); // lead byte of hiragana
    EXPECT_EQ(sjis[u'a'], CharTypes1(u'a'));
    const uint16_t* utf8 = CodePageCharTypeTable(CP_UTF8, CT_CTYPE1);
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(utf8[0xC3], C1_ALPHA | C1_DEFINED);
}

} // namespace

namespace {

// Large buffers take the streaming path; every unit must still get its own class, whatever
// the alignment of the output.
TEST(CharTypes, LargeBuffersAgreeUnitByUnit) {
    const size_t n = (size_t{1} << 20) + 13;
    std::u16string text(n, u'\0');
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        text[i] = static_cast<char16_t>((i * 40503u) & 0xFFFF);
        bytes[i] = static_cast<char>(i * 7);
    }
    std::vector<uint16_t> types(n + 1);
    for (size_t offset : {0u, 1u}) {
        ASSERT_TRUE(ClassifyW(LCID_EN_US, CT_CTYPE3, text.data(), n, types.data() + offset));
        const uint16_t* table = CharTypeTable(CT_CTYPE3);
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i)
            wrong += types[i + offset] != table[text[i]];
        EXPECT_EQ(wrong, 0u) << "offset " << offset;

        ASSERT_TRUE(ClassifyCodePageA(1251, CT_CTYPE1, bytes.data(), n, types.data() + offset));
        const uint16_t* page = CodePageCharTypeTable(1251, CT_CTYPE1);
        wrong = 0;
        for (size_t i = 0; i < n; ++i)
            wrong += types[i + offset] != page[static_cast<unsigned char>(bytes[i])];
        EXPECT_EQ(wrong, 0u) << "offset " << offset;
    }
}

// Buffers long enough for the blockwise lookup, and large ones that take the streaming path,
// find pairs wherever they fall: across blocks and runs, at an unaligned start and in the tail.
TEST(CharTypes, LongBuffersClassifyPairsAsShortOnesDo) {
    // Nine units, so that over the buffer every unit falls at every place of a block.
    const std::u16string piece = u"x\U00020000y\U0001F600\xD800z\xDC00";
    ASSERT_EQ(piece.size(), 9u);
    std::vector<uint16_t> expected(piece.size());
    ASSERT_TRUE(ClassifyW(LCID_EN_US, CT_CTYPE1, piece.data(), piece.size(), expected.data()));
    ASSERT_EQ(expected[1], C1_ALPHA | C1_DEFINED);
    for (size_t n : {size_t{1000}, (size_t{1} << 20) + 13}) {
        std::u16string text;
        while (text.size() < n)
            text += piece;
        // The last unit is the high half of a pair that the buffer's end cuts.
        text.resize(n + 1);
        text[n - 1] = 0xD840;
        text[n] = 0xDC00;
        std::vector<uint16_t> types(n + 8);
        for (size_t offset = 0; offset < 8; ++offset) {
            std::fill(types.begin(), types.end(), 0xEEEE);
            ASSERT_TRUE(ClassifyW(LCID_EN_US, CT_CTYPE1, text.data(), n, types.data() + offset));
            EXPECT_EQ(types[n + offset], 0xEEEE) << "wrote past the count";
            size_t wrong = 0;
            for (size_t i = 0; i + 1 < n; ++i)
                wrong += types[i + offset] != expected[i % piece.size()];
            EXPECT_EQ(wrong, 0u) << n << " units, offset " << offset;
            EXPECT_EQ(types[n - 1 + offset], C1_DEFINED) << n << " units, offset " << offset;
        }
    }
}

} // namespace
