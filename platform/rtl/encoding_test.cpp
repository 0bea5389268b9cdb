/*
 * Tests the encoding layer through its public calls: byte-order mark detection by
 * GetBufferEncoding, preambles and code page numbers, round trips of each standard encoding,
 * replacement of characters a page cannot hold, strict UTF-8 decoding at every offset around ASCII
 * blocks and a 32 KiB piece boundary, odd UTF-16 tails, Convert, and ANSI following the system
 * code page. Table-driven tests stream each row's name or size into the failure message so a
 * failing row can be told apart. The ANSI test changes process-wide state through
 * intl::SetAnsiCodePage and puts the old page back before any of its checks run.
 */
#include "rtl/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intl/codepages.h"

namespace {

using rtl::TBytes;
using rtl::TEncoding;

// One row of the mark table: the buffer, the encoding GetBufferEncoding should store, and the
// length it should return.
struct BufferCase {
    const char* name;
    TBytes buffer;
    const TEncoding* expected;
    int32_t length;
};

TEST(EncodingTest, GetBufferEncodingFindsTheByteOrderMark) {
    // ASCII is passed as the default so rows without a full mark show that the fallback was
    // stored; a two-byte prefix of the UTF-8 mark counts as no mark at all.
    const BufferCase cases[] = {
        {"utf8", {0xEF, 0xBB, 0xBF, 'a'}, TEncoding::UTF8(), 3},
        {"utf8 mark only", {0xEF, 0xBB, 0xBF}, TEncoding::UTF8(), 3},
        {"utf16le", {0xFF, 0xFE, 'a', 0}, TEncoding::Unicode(), 2},
        {"utf16be", {0xFE, 0xFF, 0, 'a'}, TEncoding::BigEndianUnicode(), 2},
        {"cut utf8 mark", {0xEF, 0xBB}, TEncoding::ASCII(), 0},
        {"no mark", {'a', 'b'}, TEncoding::ASCII(), 0},
        {"empty", {}, TEncoding::ASCII(), 0},
    };
    for (const BufferCase& c : cases) {
        // found starts null so each call takes the detection path rather than the path that
        // measures a given encoding's own preamble.
        const TEncoding* found = nullptr;
        EXPECT_EQ(TEncoding::GetBufferEncoding(c.buffer, found, TEncoding::ASCII()), c.length)
            << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
    const TEncoding* found = nullptr;
    // The two-argument overload falls back to Default; a single 'x' carries no mark.
    TEncoding::GetBufferEncoding(TBytes{'x'}, found);
    EXPECT_EQ(found, TEncoding::Default());
}

TEST(EncodingTest, GetBufferEncodingWithAGivenEncodingSkipsOnlyItsOwnMark) {
    const TEncoding* unicode = TEncoding::Unicode();
    // With the encoding already set only its own preamble is measured: a UTF-8 mark in front of
    // UTF-16LE gives 0, and the pointer is left unchanged.
    EXPECT_EQ(TEncoding::GetBufferEncoding(TBytes{0xFF, 0xFE, 'a', 0}, unicode), 2);
    EXPECT_EQ(TEncoding::GetBufferEncoding(TBytes{0xEF, 0xBB, 0xBF}, unicode), 0);
    EXPECT_EQ(unicode, TEncoding::Unicode());
    const TEncoding* ansi = TEncoding::ANSI();
    // ANSI's preamble is empty, so even a UTF-8 mark is not skipped for it.
    EXPECT_EQ(TEncoding::GetBufferEncoding(TBytes{0xEF, 0xBB, 0xBF}, ansi), 0);
}

TEST(EncodingTest, PreamblesAndCodePages) {
    EXPECT_EQ(TEncoding::UTF8()->GetPreamble(), (TBytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(TEncoding::Unicode()->GetPreamble(), (TBytes{0xFF, 0xFE}));
    EXPECT_EQ(TEncoding::BigEndianUnicode()->GetPreamble(), (TBytes{0xFE, 0xFF}));
    EXPECT_TRUE(TEncoding::ANSI()->GetPreamble().empty());
    EXPECT_TRUE(TEncoding::ASCII()->GetPreamble().empty());
    // Assumes the host leaves the ANSI page at its 1252 default; the Convert and ANSI rows below
    // rely on that too.
    EXPECT_EQ(TEncoding::ANSI()->CodePage(), 1252u);
    EXPECT_EQ(TEncoding::ASCII()->CodePage(), 20127u);
    EXPECT_EQ(TEncoding::UTF8()->CodePage(), 65001u);
    EXPECT_EQ(TEncoding::Unicode()->CodePage(), 1200u);
    EXPECT_EQ(TEncoding::BigEndianUnicode()->CodePage(), 1201u);
    EXPECT_TRUE(TEncoding::IsStandardEncoding(TEncoding::Default()));
    // A code-page encoding built locally is not one of the shared instances, and neither is null.
    const rtl::TMBCSEncoding cyrillic(1251);
    EXPECT_FALSE(TEncoding::IsStandardEncoding(&cyrillic));
    EXPECT_FALSE(TEncoding::IsStandardEncoding(nullptr));
}

struct CodecCase {
    const char* name;
    const TEncoding* encoding;
    std::u16string text;
    TBytes bytes;
};

TEST(EncodingTest, BytesOfEachEncoding) {
    const CodecCase cases[] = {
        {"ansi", TEncoding::ANSI(), u"a\u00E9\u20AC", {'a', 0xE9, 0x80}},
        {"utf8",
         TEncoding::UTF8(),
         u"a\u00E9\u20AC\U0001F600",
         {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}},
        {"utf16le", TEncoding::Unicode(), u"a\u20AC", {'a', 0, 0xAC, 0x20}},
        {"utf16be", TEncoding::BigEndianUnicode(), u"a\u20AC", {0, 'a', 0x20, 0xAC}},
        {"ascii", TEncoding::ASCII(), u"az", {'a', 'z'}},
        {"empty", TEncoding::UTF8(), u"", {}},
    };
    // Each row is checked both ways, so every encoding must give the bytes and then give back
    // exactly the text.
    for (const CodecCase& c : cases) {
        EXPECT_EQ(c.encoding->GetBytes(c.text), c.bytes) << c.name;
        EXPECT_EQ(c.encoding->GetString(c.bytes), c.text) << c.name;
    }
}

TEST(EncodingTest, CharactersACodePageCannotHoldBecomeQuestionMarks) {
    // Lossy cases are checked one way only: decoding '?' cannot give back the character that was
    // replaced.
    EXPECT_EQ(TEncoding::ASCII()->GetBytes(u"\u00E9x"), (TBytes{'?', 'x'}));
    EXPECT_EQ(TEncoding::ANSI()->GetBytes(u"\u0416"), (TBytes{'?'}));
    // A lone surrogate in UTF-8 is U+FFFD.
    EXPECT_EQ(TEncoding::UTF8()->GetBytes(u"\xD800"), (TBytes{0xEF, 0xBF, 0xBD}));
}

TEST(EncodingTest, Utf8DecodingIsStrict) {
    const std::vector<TBytes> invalid = {
        {0x80},                   // a continuation byte alone
        {'a', 0xC0, 0x80},        // overlong NUL
        {0xE0, 0x80, 0x80},       // overlong three-byte form
        {0xED, 0xA0, 0x80},       // an encoded surrogate
        {0xF4, 0x90, 0x80, 0x80}, // above U+10FFFF
        {0xE2, 0x82},             // cut at the end
        {0xC3, 'a'},              // a lead byte without its continuation
        {0xFF},
    };
    // A refused input yields the empty string, never a partial decode of the well-formed bytes
    // before the fault.
    for (const TBytes& bytes : invalid)
        EXPECT_EQ(TEncoding::UTF8()->GetString(bytes), u"") << bytes.size();
    // Values just inside the refused ranges still decode: the code point right below the
    // surrogates and U+10FFFF itself.
    EXPECT_EQ(TEncoding::UTF8()->GetString(TBytes{0xED, 0x9F, 0xBF}), u"\uD7FF");
    EXPECT_EQ(TEncoding::UTF8()->GetString(TBytes{0xF4, 0x8F, 0xBF, 0xBF}), u"\U0010FFFF");
}

// ASCII is taken 8 and 16 bytes at a time, and the text is decoded in pieces of 32 KiB: a
// sequence at each place of such blocks (the last place the end of the text) and around the end
// of a piece, and one cut at the end of a text of each such length, decodes or is refused as
// anywhere else.
TEST(EncodingTest, Utf8DecodingIsTheSameAtEachPlaceOfAnAsciiBlock) {
    struct Case {
        const char* what;
        std::string bytes;   // put into the ASCII text
        std::u16string text; // what they decode to, when not refused
        // When set, a text holding these bytes anywhere must decode to the empty string.
        bool refused;
    } cases[] = {
        {"two bytes", "\xC3\xA9", u"\u00E9", false},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D", false},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", false},
        {"a continuation byte alone", "\x80", u"", true},
        {"a byte never in UTF-8", "\xFF", u"", true},
        {"a lead byte without its continuation", "\xC3", u"", true},
        {"an encoded surrogate", "\xED\xA0\x80", u"", true},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"", true},
        {"an overlong form", "\xE0\x80\xAF", u"", true},
    };
    // With the insertion point running from 0 to 40, the bytes land before, inside and after each
    // 8- and 16-byte block and at the very end.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"; // 16 + 16 + 8
    constexpr size_t kPiece = 32 * 1024;
    struct Text {
        std::string ascii;
        size_t from, to; // the places tried
    } texts[] = {
        {letters, 0, letters.size()},
        {std::string(kPiece, 'x') + letters, kPiece - 24, kPiece + 24},
    };
    const auto decoded = [](const std::string& bytes) {
        return TEncoding::UTF8()->GetString(TBytes(bytes.begin(), bytes.end()));
    };
    for (const Text& t : texts) {
        // The texts are ASCII only, so widening each byte gives their UTF-16 form.
        const std::u16string wide(t.ascii.begin(), t.ascii.end());
        for (const Case& c : cases) {
            for (size_t at = t.from; at <= t.to; ++at) {
                std::u16string want;
                // want stays empty for refused rows, which is what a refused decode returns.
                if (!c.refused)
                    want = wide.substr(0, at) + c.text + wide.substr(at);
                EXPECT_TRUE(decoded(t.ascii.substr(0, at) + c.bytes + t.ascii.substr(at)) == want)
                    << c.what << " at " << at;
            }
        }
        // The two-, three- and four-byte sequences of the table with their last byte removed, each
        // ending a text of every tried length.
        for (const std::string cut : {"\xC3", "\xE4\xB8", "\xF0\x9F\x98"}) {
            for (size_t before = t.from; before <= t.to; ++before)
                EXPECT_EQ(decoded(t.ascii.substr(0, before) + cut), u"")
                    << cut.size() << " bytes of a sequence after " << before;
        }
    }
}

TEST(EncodingTest, Utf16DropsAnOddLastByte) {
    // An odd trailing byte is dropped in either byte order, and a lone high surrogate decodes as
    // itself instead of refusing the text as UTF-8 does.
    EXPECT_EQ(TEncoding::Unicode()->GetString(TBytes{'a', 0, 'b'}), u"a");
    EXPECT_EQ(TEncoding::BigEndianUnicode()->GetString(TBytes{0, 'a', 0}), u"a");
    EXPECT_EQ(TEncoding::Unicode()->GetString(TBytes{0x00, 0xD8}), u"\xD800");
}

TEST(EncodingTest, Convert) {
    const TBytes utf8 = {'a', 0xC3, 0xA9};
    // Convert decodes with the source and encodes with the destination, adding no preamble to the
    // result.
    EXPECT_EQ(TEncoding::Convert(*TEncoding::UTF8(), *TEncoding::Unicode(), utf8),
              (TBytes{'a', 0, 0xE9, 0}));
    EXPECT_EQ(TEncoding::Convert(*TEncoding::UTF8(), *TEncoding::ANSI(), utf8),
              (TBytes{'a', 0xE9}));
    EXPECT_EQ(
        TEncoding::Convert(*TEncoding::BigEndianUnicode(), *TEncoding::UTF8(), TBytes{0x20, 0xAC}),
        (TBytes{0xE2, 0x82, 0xAC}));
}

TEST(EncodingTest, AnsiFollowsTheSystemCodePage) {
    const uint32_t saved = intl::AnsiCodePage();
    ASSERT_TRUE(intl::SetAnsiCodePage(1251));
    // Both results are taken before the page is restored, because ANSI looks up the page at each
    // conversion.
    const std::u16string text = TEncoding::ANSI()->GetString(TBytes{0xC6});
    const uint32_t page = TEncoding::ANSI()->CodePage();
    intl::SetAnsiCodePage(saved);
    EXPECT_EQ(text, u"\u0416");
    EXPECT_EQ(page, 1251u);
    // An explicit 1251 encoding converts without depending on the system page, so this check can
    // run after the restore.
    const rtl::TMBCSEncoding cyrillic(1251);
    EXPECT_EQ(cyrillic.GetBytes(u"\u0416"), (TBytes{0xC6}));
}

} // namespace
