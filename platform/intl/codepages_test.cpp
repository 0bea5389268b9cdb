#include "intl/codepages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "intl/codepages_testing.h"

namespace {

using namespace intl;

TEST(CodePages, SystemPages) {
    EXPECT_EQ(AnsiCodePage(), 1252u);
    EXPECT_EQ(OemCodePage(), 437u);
    EXPECT_EQ(ResolvedCodePage(CP_ACP), 1252u);
    EXPECT_EQ(ResolvedCodePage(CP_OEMCP), 437u);
    EXPECT_FALSE(SetAnsiCodePage(12345));
    ASSERT_TRUE(SetAnsiCodePage(1251));
    EXPECT_EQ(CodePageToUnicode(CP_ACP, "\xC0"), u"\u0410");
    ASSERT_TRUE(SetAnsiCodePage(1252));
    EXPECT_EQ(CodePageToUnicode(CP_ACP, "\xC0"), u"\u00C0");
}

TEST(CodePages, SupportedAndSingleByte) {
    for (uint32_t page :
         {874u,   932u,   936u,   949u,   950u,   1250u,  1251u,  1252u, 1253u,  1254u,
          1255u,  1256u,  1257u,  1258u,  437u,   850u,   852u,   866u,  10000u, 20127u,
          28591u, 28592u, 28595u, 28597u, 28599u, 28603u, 28605u, 65001u}) {
        EXPECT_TRUE(IsCodePageSupported(page)) << page;
    }
    EXPECT_FALSE(IsCodePageSupported(28600));
    EXPECT_FALSE(IsCodePageSupported(1200)); // UTF-16 is no byte code page
    EXPECT_TRUE(IsSingleByteCodePage(1252));
    EXPECT_TRUE(IsSingleByteCodePage(866));
    EXPECT_FALSE(IsSingleByteCodePage(932));
    EXPECT_FALSE(IsSingleByteCodePage(65001));
    EXPECT_FALSE(IsSingleByteCodePage(12345));
    std::u16string out = u"x";
    EXPECT_FALSE(CodePageToUnicode(12345, "a", out));
    EXPECT_TRUE(out.empty());
}

// Every byte that is a character of a single-byte page comes back as itself.
TEST(CodePages, SingleBytePagesRoundTrip) {
    for (uint32_t page : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 437u,
                          850u, 852u, 866u, 10000u, 28591u, 28592u, 28605u}) {
        for (int b = 1; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const std::u16string u = CodePageToUnicode(page, std::string_view(&c, 1));
            ASSERT_EQ(u.size(), 1u);
            if (u[0] == 0xFFFD)
                continue; // not in the page
            bool usedDefault = true;
            EXPECT_EQ(UnicodeToCodePage(page, u, &usedDefault), std::string(1, c))
                << "page " << page << " byte " << b;
            EXPECT_FALSE(usedDefault);
        }
    }
}

TEST(CodePages, MultiBytePagesRoundTrip) {
    struct Case {
        uint32_t page;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {932, u"\u65e5\u672c a", "\x93\xfa\x96\x7b a"},
        {936, u"\u4e2d\u6587", "\xd6\xd0\xce\xc4"},
        {949, u"\ud55c", "\xc7\xd1"},
        {950, u"\u4e2d", "\xa4\xa4"},
        {65001, u"caf\u00e9 \U0001F600", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
    };
    for (const auto& k : cases) {
        bool usedDefault = true;
        EXPECT_EQ(UnicodeToCodePage(k.page, k.text, &usedDefault), k.bytes) << k.page;
        EXPECT_FALSE(usedDefault);
        EXPECT_EQ(CodePageToUnicode(k.page, k.bytes), k.text) << k.page;
    }
}

TEST(CodePages, QuestionMarkForWhatThePageCannotHold) {
    bool usedDefault = false;
    EXPECT_EQ(UnicodeToCodePage(1252, u"a\u0100b\u4e2d", &usedDefault), "a?b?");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(1251, u"\u0416", &usedDefault), "\xC6");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(65001, u"a\xD800z", &usedDefault), "a?z"); // lone surrogate
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(20127, u"\u00e9", &usedDefault), "?");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(1252, u"", &usedDefault), "");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(12345, u"a", &usedDefault), "");
}

TEST(CodePages, BytesThatAreNoCharacterBecomeTheSubstitute) {
    EXPECT_EQ(CodePageToUnicode(65001, "a\xff"), u"a\ufffd");
    EXPECT_EQ(CodePageToUnicode(932, "a\x82"), u"a\ufffd"); // truncated double-byte
}

TEST(CodePages, CompositeCheckComposesBeforeMapping) {
    const std::u16string decomposed = u"cafe\u0301";
    bool usedDefault = false;
    EXPECT_EQ(UnicodeToCodePage(1252, decomposed, &usedDefault, WC_COMPOSITECHECK), "caf\xe9");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(UnicodeToCodePage(1252, decomposed, &usedDefault), "cafe?");
    EXPECT_TRUE(usedDefault);
    // A mark with no precomposed form in the page still becomes "?".
    EXPECT_EQ(UnicodeToCodePage(1252, u"q\u0301", &usedDefault, WC_COMPOSITECHECK), "q?");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Precomposed(u"A\u030a"), u"\u00c5");
}

// A text of any length converts: in pieces as small as one byte or unit, a character split
// between two pieces comes out whole, in every multi-byte page and in both directions, however
// little room each call of the converter is given.
TEST(CodePages, TextsConvertInPiecesWithCharactersSplitBetweenThem) {
    struct Case {
        uint32_t page;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {1252, u"caf\u00e9 \u20ac", "caf\xe9 \x80"},
        {932, u"a\u65e5\u672c b\uff71", "a\x93\xfa\x96\x7b b\xb1"},
        {936, u"x\u4e2d\u6587y", "x\xd6\xd0\xce\xc4y"},
        {949, u"\ud55c\uae00", "\xc7\xd1\xb1\xdb"},
        {950, u"\u4e2d\u6587", "\xa4\xa4\xa4\xe5"},
        {65001, u"caf\u00e9 \u20ac\U0001F600!", "caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80!"},
    };
    // Piece sizes, and the room each call of the converter is given: a call given less room
    // than the piece needs is followed by another while room is left, also with a pair split
    // at its room's end.
    const std::pair<size_t, size_t> sizes[] = {
        {1, 1}, {2, 1}, {3, 1}, {5, 2}, {1000, 1}, {1000, 3}, {1000, 0x3FFFFFFF}};
    for (const auto& [piece, callRoom] : sizes) {
        codepages_testing::PiecesOf pieces(piece);
        codepages_testing::CallRoomOf calls(callRoom);
        for (const auto& k : cases) {
            SCOPED_TRACE("page " + std::to_string(k.page) + ", pieces of " + std::to_string(piece) +
                         ", calls given " + std::to_string(callRoom));
            EXPECT_EQ(CodePageToUnicode(k.page, k.bytes), k.text);
            std::u16string buffer(k.text.size(), u'-');
            size_t written = 99;
            EXPECT_TRUE(CodePageToUnicode(k.page, k.bytes, buffer.data(), buffer.size(), written));
            EXPECT_EQ(buffer.substr(0, written), k.text);
            if (k.text.size() > 1) {
                EXPECT_FALSE(
                    CodePageToUnicode(k.page, k.bytes, buffer.data(), k.text.size() - 1, written))
                    << "a result one unit too long for the room";
            }
            bool usedDefault = true;
            EXPECT_EQ(UnicodeToCodePage(k.page, k.text, &usedDefault), k.bytes);
            EXPECT_FALSE(usedDefault);
        }
        // Bytes that are no character, a lone surrogate and what a page cannot hold come out as
        // they do whole, also at a piece's end and at the text's end.
        EXPECT_EQ(CodePageToUnicode(65001, "a\xe2\x82z\xe2\x82"), u"a\ufffdz\ufffd");
        EXPECT_EQ(CodePageToUnicode(932, "a\x82"), u"a\ufffd");
        bool usedDefault = false;
        EXPECT_EQ(UnicodeToCodePage(65001, u"a\xD800z\xD83D", &usedDefault), "a?z?");
        EXPECT_TRUE(usedDefault);
        EXPECT_EQ(UnicodeToCodePage(1252, u"ab\u4e2d", &usedDefault), "ab?");
        EXPECT_TRUE(usedDefault);
        // Composition is cut only where it starts afresh, so a mark is composed with its base
        // in the piece before; a run of marks longer than a piece stays whole.
        EXPECT_EQ(UnicodeToCodePage(1252, u"cafe\u0301 A\u030a", &usedDefault, WC_COMPOSITECHECK),
                  "caf\xe9 \xc5");
        EXPECT_FALSE(usedDefault);
        EXPECT_EQ(Precomposed(u"cafe\u0301 A\u030a"), u"caf\u00e9 \u00c5");
        EXPECT_EQ(Precomposed(u"a\u0323\u0302\u0301b"), u"\u1ead\u0301b");
        EXPECT_EQ(Precomposed(u"\u0301\u0301\u0301e"), u"\u0301\u0301\u0301e");
    }
}

// From UTF-16, each call of the converter takes a few units of source and gives a few bytes:
// a character of several bytes, a surrogate pair and a run of marks longer than a call's room
// come out as they do whole, composed or not, and the converter is flushed only at the text's
// end (a lone surrogate there still becomes "?").
TEST(CodePages, FromUnicodeCallsTakeLittleSourceAndRoom) {
    const std::u16string marks = u"a" + std::u16string(7, u'\u0301');
    std::string marksBytes = "a";
    std::string marksComposed = "\xc3\xa1";
    for (int k = 0; k < 7; ++k) {
        marksBytes += "\xcc\x81";
        if (k > 0)
            marksComposed += "\xcc\x81";
    }
    struct Case {
        uint32_t page;
        std::u16string text;
        std::string bytes;        // without WC_COMPOSITECHECK
        std::string composed;     // with it
        bool usedDefault;         // without it
        bool composedUsedDefault; // with it
    };
    const Case cases[] = {
        {65001, u"\u20ac\U0001F600a\U0001F600ab\U0001F600\u00e9",
         "\xe2\x82\xac\xf0\x9f\x98\x80\x61\xf0\x9f\x98\x80\x61\x62\xf0\x9f\x98\x80\xc3\xa9",
         "\xe2\x82\xac\xf0\x9f\x98\x80\x61\xf0\x9f\x98\x80\x61\x62\xf0\x9f\x98\x80\xc3\xa9", false,
         false},
        {932, u"\u65e5a\u672c\u65e5 b", "\x93\xfa\x61\x96\x7b\x93\xfa b",
         "\x93\xfa\x61\x96\x7b\x93\xfa b", false, false},
        {65001, marks, marksBytes, marksComposed, false, false},
        {65001, marks + u"b" + marks, marksBytes + "b" + marksBytes,
         marksComposed + "b" + marksComposed, false, false},
        {1252, u"cafe\u0301\u0301\u0301\u0301", "cafe????", "caf\xe9???", true, true},
        {1252, u"A\u030a", "A?", "\xc5", true, false},
        {65001, u"ab\xD83Dz\xD83D", "ab?z?", "ab?z?", true, true},
    };
    for (const size_t piece : {size_t{2}, size_t{1} << 24}) {
        codepages_testing::PiecesOf pieces(piece);
        for (const size_t room : {1, 2, 3}) {
            codepages_testing::CallRoomOf calls(room);
            for (const auto& k : cases) {
                SCOPED_TRACE("page " + std::to_string(k.page) + ", pieces of " +
                             std::to_string(piece) + ", calls given " + std::to_string(room));
                bool usedDefault = !k.usedDefault;
                std::string out = "x";
                EXPECT_TRUE(UnicodeToCodePage(k.page, k.text, out, &usedDefault));
                EXPECT_EQ(out, k.bytes);
                EXPECT_EQ(usedDefault, k.usedDefault);
                usedDefault = !k.composedUsedDefault;
                EXPECT_TRUE(
                    UnicodeToCodePage(k.page, k.text, out, &usedDefault, WC_COMPOSITECHECK));
                EXPECT_EQ(out, k.composed);
                EXPECT_EQ(usedDefault, k.composedUsedDefault);
            }
        }
    }
}

// A conversion that fails gives false and nothing, whichever form is asked for.
TEST(CodePages, AFailedConversionGivesNothing) {
    codepages_testing::FailingConversions failing;
    std::u16string out = u"x";
    EXPECT_FALSE(CodePageToUnicode(1252, "abc", out));
    EXPECT_TRUE(out.empty());
    char16_t buffer[8];
    size_t written = 5;
    EXPECT_FALSE(CodePageToUnicode(1252, "abc", buffer, 8, written));
    EXPECT_EQ(written, 0u);
    std::string bytes = "x";
    EXPECT_FALSE(UnicodeToCodePage(1252, u"abc", bytes));
    EXPECT_TRUE(bytes.empty());
    // Empty texts have nothing to convert.
    EXPECT_TRUE(CodePageToUnicode(1252, "", out));
    EXPECT_TRUE(UnicodeToCodePage(1252, u"", bytes));
}

// Memory of a given size that reserves nothing until it is written, zero-filled.
class Unreserved {
public:
    explicit Unreserved(size_t bytes)
        : bytes_(bytes), p_(::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
    ~Unreserved() {
        if (p_ != MAP_FAILED)
            ::munmap(p_, bytes_);
    }
    Unreserved(const Unreserved&) = delete;
    Unreserved& operator=(const Unreserved&) = delete;
    bool ok() const { return p_ != MAP_FAILED; }
    template <typename T> T* as() const { return static_cast<T*>(p_); }

private:
    size_t bytes_;
    void* p_;
};

// The converter takes at most 0x3FFFFFFF units of room in one call: a room of any size holds a
// text that fits, into the caller's buffer and into a string that grows.
TEST(CodePages, ARoomOfAnySizeTakesWhatFits) {
    constexpr size_t kCap = 0x3FFFFFFF;
    const Unreserved room((kCap + 2) * 2 * 2);
    ASSERT_TRUE(room.ok());
    for (const size_t units : {kCap, kCap + 1, kCap + 2, 2 * kCap + 4}) {
        SCOPED_TRACE(units);
        size_t written = 0;
        EXPECT_TRUE(CodePageToUnicode(1252, "abc", room.as<char16_t>(), units, written));
        ASSERT_EQ(written, 3u);
        EXPECT_EQ(std::u16string_view(room.as<char16_t>(), 3), u"abc");
    }
}

// A result longer than one call's room, in one piece: 2^30 bytes, the last one "z", give 2^30
// units, which fill a room of exactly that many and do not fit in one unit less. It writes
// 2 GiB and takes about a minute with the sanitizers, so it runs only when QX_LARGE_TESTS is set.
TEST(CodePages, AResultLongerThanOneCallsRoomConverts) {
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    constexpr size_t kCap = 0x3FFFFFFF;
    constexpr size_t kBytes = size_t{1} << 30;
    const Unreserved text(kBytes);
    ASSERT_TRUE(text.ok());
    text.as<char>()[kBytes - 1] = 'z';
    codepages_testing::PiecesOf pieces(kBytes);
    std::u16string out;
    ASSERT_TRUE(CodePageToUnicode(1252, std::string_view(text.as<char>(), kBytes), out));
    ASSERT_EQ(out.size(), kBytes);
    EXPECT_EQ(out[kCap - 1], u'\0');
    EXPECT_EQ(out.back(), u'z');
    out.back() = u'-';
    size_t written = 0;
    EXPECT_TRUE(CodePageToUnicode(1252, std::string_view(text.as<char>(), kBytes), out.data(),
                                  kBytes, written));
    EXPECT_EQ(written, kBytes);
    EXPECT_EQ(out.back(), u'z');
    EXPECT_FALSE(CodePageToUnicode(1252, std::string_view(text.as<char>(), kBytes), out.data(),
                                   kBytes - 1, written));
    EXPECT_EQ(written, 0u);
}

// A run that composes as one is one piece however long: "a" and 716,000,000 combining acute
// accents are more source units than fit one call's room in bytes in UTF-8, and convert, composed
// or not. The text is 1.4 GB and the conversion's result 2 GB more, so this runs only when
// QX_LARGE_TESTS is set.
TEST(CodePages, ARunThatComposesAsOneConvertsHoweverLong) {
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    constexpr size_t kMarks = 716000000;
    std::u16string text(kMarks + 1, u'\u0301');
    text[0] = u'a';
    std::string out;
    ASSERT_TRUE(UnicodeToCodePage(65001, text, out, nullptr, WC_COMPOSITECHECK));
    ASSERT_EQ(out.size(), 2 * kMarks);
    EXPECT_EQ(out.substr(0, 4), "\xc3\xa1\xcc\x81");
    EXPECT_EQ(out.substr(out.size() - 2), "\xcc\x81");
    EXPECT_EQ(out.find_first_not_of("\xcc\x81", 2), std::string::npos);
    out = std::string();
    ASSERT_TRUE(UnicodeToCodePage(65001, text, out));
    ASSERT_EQ(out.size(), 2 * kMarks + 1);
    EXPECT_EQ(out.substr(0, 3), "a\xcc\x81");
    EXPECT_EQ(out.substr(out.size() - 2), "\xcc\x81");
}

// A piece of 2^30 units is more source than one call takes: it converts in two calls.
TEST(CodePages, APieceLongerThanOneCallsSourceConverts) {
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    constexpr size_t kUnits = size_t{1} << 30;
    const Unreserved text(kUnits * 2);
    ASSERT_TRUE(text.ok());
    text.as<char16_t>()[kUnits - 1] = u'\u20ac';
    codepages_testing::PiecesOf pieces(kUnits);
    std::string out;
    ASSERT_TRUE(UnicodeToCodePage(1252, std::u16string_view(text.as<char16_t>(), kUnits), out));
    ASSERT_EQ(out.size(), kUnits);
    EXPECT_EQ(out[kUnits - 2], '\0');
    EXPECT_EQ(out.back(), '\x80');
}

} // namespace
