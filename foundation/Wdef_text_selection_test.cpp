/*
 * Tests the round trips between typed and coded selection texts: wildcard coding and line-break
 * names, the split of a rule into start, codes and end, and the cuts at 80 characters and 10
 * codes.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace {

using namespace Wdef;

// Reads a fixed array up to its first NUL, which each array has because CopyCut leaves its last
// unit zero.
rtl::String Str(const auto& a) {
    return rtl::String(a.data());
}

TEST(ReadableCodes, CodesBreaksAndTabs) {
    const rtl::String coded =
        rtl::String(u"a") + char16_t(29) + u"b" + char16_t(28) + char16_t(27) + u"\r\nc\td";
    EXPECT_EQ(EncodedCRLFTABToReadableStr(coded), u"a*b?#<Enter>c<Tab>d");
    EXPECT_EQ(EncodedCRLFTAB(u"a*b?c#d<Enter>e<Tab>f"), rtl::String(u"a") + char16_t(29) + u"b" +
                                                            char16_t(28) + u"c" + char16_t(27) +
                                                            u"d\r\ne\tf");
    // At either end, or beside a double quote, a wildcard means itself.
    EXPECT_EQ(EncodedCRLFTAB(u"*ab*"), u"*ab*");
    EXPECT_EQ(EncodedCRLFTAB(u"a\"*\"b"), u"a\"*\"b");
}

TEST(TextSelection, StartWildcardsAndEnd) {
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(u"<head>*</head>");
    EXPECT_EQ(Str(rec.seekStart), u"<head>");
    EXPECT_EQ(Str(rec.seekEnd), u"</head>");
    EXPECT_EQ(Str(rec.seek_wilds), rtl::String(1, char16_t(29)));
    EXPECT_TRUE(rec.subrec.contains_wildcard);
    EXPECT_EQ(rec.subrec.how, ts_string);
    // Six units of "<head>": length_of_seek counts the start text only.
    EXPECT_EQ(rec.subrec.length_of_seek, 6);
    EXPECT_EQ(TSelectTextFile_RecWToString(rec), u"<head>*</head>");
}

TEST(TextSelection, HundredCharactersAutoAndCuts) {
    const TSelectTextFile_RecW hundred = StringToTSelectTextFile_RecW(u"<100>");
    EXPECT_EQ(hundred.subrec.how, ts_n_chars);
    EXPECT_EQ(hundred.subrec.nChars, 100);
    EXPECT_EQ(StringToTSelectTextFile_RecW(u"auto").subrec.how, ts_sentence_end);
    EXPECT_EQ(StringToTSelectTextFile_RecW(u"Auto").subrec.how, ts_string);

    const rtl::String longStart(120, u'x');
    const TSelectTextFile_RecW cut = StringToTSelectTextFile_RecW(longStart);
    EXPECT_EQ(Str(cut.seekStart), rtl::String(80, u'x'));
    // The 81st unit stays NUL after the cut to 80.
    EXPECT_EQ(cut.seekStart[80], 0);
    EXPECT_EQ(cut.subrec.length_of_seek, 80);
    EXPECT_FALSE(cut.subrec.contains_wildcard);

    rtl::String manyCodes;
    // Codes 14 to 27, fourteen wildcard codes in all, of which only the first 10 fit.
    for (int i = 0; i < 14; ++i) {
        manyCodes += char16_t(14 + i);
    }
    const TSelectTextFile_RecW codes = StringToTSelectTextFile_RecW(manyCodes);
    EXPECT_EQ(Str(codes.seek_wilds), manyCodes.substr(0, 10));

    // An empty input gives the default record.
    const TSelectTextFile_RecW empty = StringToTSelectTextFile_RecW(u"");
    EXPECT_EQ(empty.subrec.how, ts_string);
    EXPECT_EQ(empty.subrec.length_of_seek, 0);
}

} // namespace
