#include "listdata/Parser.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Parser::TParseFormulaHandler;

// Two formulas: translated "0-2*3" and "\x15(9)" (the square-root code), typed "-2*3" and
// "Sqrt(9)".
const std::vector<uint8_t> kTwoFormulas = {2, 0,   0,   0,                        // count
                                           5, '0', '-', '2', '*', '3',            // translated 0
                                           4, 21,  '(', '9', ')',                 // translated 1
                                           4, '-', '2', '*', '3',                 // typed 0
                                           7, 'S', 'q', 'r', 't', '(', '9', ')'}; // typed 1

TEST(ParseFormulaHandlerStream, WritesBothListsAfterTheCount) {
    TParseFormulaHandler h;
    h.Translated_Strings().Add(u"0-2*3");
    h.Translated_Strings().Add(u"\x15(9)");
    h.Original_Strings().Add(u"-2*3");
    h.Original_Strings().Add(u"Sqrt(9)");
    rtl::TBytesStream s;
    EXPECT_TRUE(h.SaveToStream(s));
    EXPECT_EQ(s.Bytes(), kTwoFormulas);
}

TEST(ParseFormulaHandlerStream, NoFormulasOrUnequalListsWriteOnlyAZeroCount) {
    TParseFormulaHandler empty;
    TParseFormulaHandler unequal;
    unequal.Translated_Strings().Add(u"1+1");
    for (TParseFormulaHandler* h : {&empty, &unequal}) {
        rtl::TBytesStream s;
        EXPECT_FALSE(h->SaveToStream(s));
        EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    }
}

TEST(ParseFormulaHandlerStream, ReadingReplacesTheFormulas) {
    TParseFormulaHandler h;
    h.Translated_Strings().Add(u"old");
    h.Original_Strings().Add(u"old");
    h.NewStringAdded = true;
    rtl::TBytesStream s(kTwoFormulas);
    EXPECT_TRUE(h.ReadFromStream(s));
    EXPECT_EQ(s.Position(), static_cast<int64_t>(kTwoFormulas.size()));
    ASSERT_EQ(h.Translated_Strings().Count(), 2);
    ASSERT_EQ(h.Original_Strings().Count(), 2);
    EXPECT_EQ(h.Translated_Strings().Get(1), u"\x15(9)");
    EXPECT_EQ(h.Original_Strings().Get(0), u"-2*3");
    EXPECT_FALSE(h.NewStringAdded);
}

TEST(ParseFormulaHandlerStream, ACutOrOverlongStreamRaisesAndKeepsTheFormulas) {
    std::vector<uint8_t> cut(kTwoFormulas.begin(), kTwoFormulas.end() - 3);
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 'x'};
    for (const auto& bytes : {cut, huge}) {
        TParseFormulaHandler h;
        h.Translated_Strings().Add(u"1");
        h.Original_Strings().Add(u"1");
        rtl::TBytesStream s(bytes);
        EXPECT_THROW(h.ReadFromStream(s), rtl::EReadError);
        ASSERT_EQ(h.Translated_Strings().Count(), 1);
        EXPECT_EQ(h.Original_Strings().Get(0), u"1");
    }
}

} // namespace
