#include "listdata/Parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "listdata/headingsU.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Parser::EParseError;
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

// A stand-in list and its value class: the cell (col, row) holds col * 100 + row, its running
// total that value + 0.5, so a test sees which cell a leaf named and how.
struct TFakeList : rtl::TObject {};
TFakeList g_fake;

class TCellValue : public Parser::TValuNode {
public:
    using TValuNode::TValuNode;
    long double GetValueElsewhere(rtl::TObject* from, bool cumulative) override {
        if (from != &g_fake)
            return -1;
        return col * 100.0L + row + (cumulative ? 0.5L : 0);
    }
};
std::unique_ptr<Parser::TValuNode> NewCellValue(long double e, int32_t r) {
    return std::make_unique<TCellValue>(e, r);
}

std::unique_ptr<headingsU::TGridHeaderList> Headings() {
    auto h = std::make_unique<headingsU::TGridHeaderList>(Wdef::lt_none_in_use);
    for (auto [col, caption] : {std::pair<int16_t, const char16_t*>{0, u"N"},
                                {3, u"Freq."},
                                {7, u"Texts"},
                                {9, u"Freq."}}) {
        Wdef::TGrid_head32 rec;
        rec.original_column = col;
        rec.heading = caption;
        h->AddOne(rec);
    }
    return h;
}

// A new handler's value of one typed formula in row 4.
float ValueOf(const rtl::String& formula) {
    TParseFormulaHandler h;
    const auto headings = Headings();
    EXPECT_TRUE(h.Translate_A_String(headings.get(), formula));
    return h.GetComputedValue(0, &g_fake, NewCellValue, 4, 0).computed_value;
}

TEST(ParseFormulaHandlerTranslate, KeepsTheTypedFormAndTheCodedForm) {
    struct Case {
        const char16_t *typed, *original, *translated;
    };
    const Case cases[] = {
        {u"-2 * 3", u"-2*3", u"0-2*3"},
        {u"2*-3", u"2*-3", u"2*0-3"},
        {u"[1+2]\u00D74\u00F72", u"[1+2]\u00D74\u00F72", u"(1+2)*4/2"},
        {u"1\u00B75", u"1\u00B75", u"1.5"},
        {u"Sqrt(16)+Sqr(2)", u"Sqrt(16)+Sqr(2)", u"\x15(16)+\x1A(2)"},
        {u"RelC(3)-Rel(3)+Abs(3)", u"RelC(3)-Rel(3)+Abs(3)", u"\x14(3)-\x1B(3)+\x1C(3)"},
        {u"(pi)*Exp(1)/Sin(1)/Cos(1)/Log(2)", u"(pi)*Exp(1)/Sin(1)/Cos(1)/Log(2)",
         u"\x13*\x16(1)/\x17(1)/\x18(1)/\x19(2)"},
        {u"\"Freq.\" + \"Texts\"", u"3+7", u"3+7"},  // the first heading of a caption counts
        {u"\"#12\"*\"nothing\"2", u"12*2", u"12*2"}, // an unknown caption disappears
        {u"Sqrt(-4)", u"Sqrt(-4)", u"\x15(0-4)"},
    };
    const auto headings = Headings();
    for (const Case& c : cases) {
        TParseFormulaHandler h;
        EXPECT_TRUE(h.Translate_A_String(headings.get(), c.typed));
        EXPECT_TRUE(h.NewStringAdded);
        ASSERT_EQ(h.Original_Strings().Count(), 1);
        EXPECT_EQ(h.Original_Strings().Get(0), rtl::String(c.original));
        EXPECT_EQ(h.Translated_Strings().Get(0), rtl::String(c.translated));
    }
}

TEST(ParseFormulaHandlerTranslate, AnUnclosedQuoteAddsNothingAndMakesTheHandlerFaulty) {
    TParseFormulaHandler h;
    const auto headings = Headings();
    try {
        h.Translate_A_String(headings.get(), u"2+\"Freq.");
        FAIL() << "no error";
    } catch (const EParseError& e) {
        EXPECT_EQ(e.Message(),
                  u"2+\"Freq. won't work:\r - Freq. - quotes (\") used for Column names only");
    }
    EXPECT_TRUE(h.faulty);
    EXPECT_EQ(h.Original_Strings().Count(), 0);
    EXPECT_EQ(h.Translated_Strings().Count(), 0);
    EXPECT_FALSE(h.NewStringAdded);
}

TEST(ParseFormulaHandlerEvaluate, LeftToRightWithoutPrecedence) {
    struct Case {
        const char16_t* formula;
        double value;
    };
    const Case cases[] = {
        {u"2+3*4", 20},
        {u"(2+3)*4", 20},
        {u"2*(3+4)", 14},
        {u"-2*3", -6},
        {u"2*-3", -3},
        {u"Sqrt(16)+(9)", 13},
        {u"2+Sqrt(9)+(16)", 21},
        {u"(pi)", std::numbers::pi},
        {u"Sqr(3)", 9},
        {u"Log(1)", 0},
        {u"Exp(0)+Cos(0)+Sin(0)", 2},
        {u"1.5*4", 6},
        {u"2+", 2}, // a trailing operator is ignored
        {u"", 1},   // no tree
        {u"7/2", 3.5},
        {u"Sqrt 16", 4}, // a function takes a single number too
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ValueOf(c.formula), static_cast<float>(c.value))
            << rtl::String(c.formula).size();
}

TEST(ParseFormulaHandlerEvaluate, CellReferencesReadTheListThroughTheValueClass) {
    struct Case {
        const char16_t* formula;
        double value;
    };
    const Case cases[] = {
        {u"Rel(2)", 204},   // column 2 of the row evaluated (4)
        {u"Rel(2;5)", 205}, // of row 5
        {u"Rel(2;C)", 204},
        {u"Abs(2)", 204},
        {u"RelC(2)", 204.5}, // the running total
        {u"Rel(2.5)", 204},  // the column rounds halves to even
        {u"Rel(3.5)", 404},
        {u"Rel(2+3)", 1},           // not a leaf: 1.0
        {u"Rel(\"Texts\")+1", 705}, // a caption names its column
        {u"2;7+1", 3},              // elsewhere a leaf is just its number
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ValueOf(c.formula), static_cast<float>(c.value));
    // With the plain value class a cell is 1.0.
    TParseFormulaHandler h;
    h.Translate_A_String(nullptr, u"Rel(2)*5");
    EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, nullptr, 4, 0).computed_value, 5);
}

TEST(ParseFormulaHandlerEvaluate, ABadFormulaMakesEveryFormulaOneForGood) {
    const char16_t* bad[] = {u"+3", u"2(3)", u"2+(3", u"2$3", u"3;x", u"Sqrt(16)(9)", u"2+()"};
    for (const char16_t* formula : bad) {
        TParseFormulaHandler h;
        h.Translate_A_String(nullptr, u"2+2");
        h.Translate_A_String(nullptr, formula);
        EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, NewCellValue, 1, 0).computed_value, 4);
        EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, NewCellValue, 1, 0).computed_value, 1)
            << rtl::String(formula).size();
        EXPECT_TRUE(h.faulty);
        EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, NewCellValue, 1, 0).computed_value, 1);
    }
}

TEST(ParseFormulaHandlerEvaluate, ErrorMessagesNameTheFormulaAndTheFault) {
    struct Case {
        int16_t n;
        const char16_t *problem, *message;
    };
    const Case cases[] = {
        {1, u"(3", u"f won't work:\r - (3 - missing bracket"},
        {2, u"", u"f won't work:\rinvalid character"},
        {3, u"x", u"f won't work:\r - x - invalid number"},
        {4, u"", u"f won't work:\roperator expected"},
        {5, u"", u"f won't work:\rnumber expected"},
        {6, u"", u"f won't work:\rbad expression"},
    };
    for (const Case& c : cases) {
        TParseFormulaHandler h;
        h.Translate_A_String(nullptr, u"f");
        try {
            h.GetComputedValue(0, &g_fake, nullptr, 0, 0); // names the formula evaluated
            h.ReportError(c.n, c.problem);
        } catch (const EParseError& e) {
            EXPECT_EQ(e.Message(), rtl::String(c.message));
        }
        EXPECT_TRUE(h.faulty);
    }
}

TEST(ParseFormulaHandlerEvaluate, MathsFaultsRaiseWithoutMakingTheHandlerFaulty) {
    const char16_t* faults[] = {u"1/0", u"Log(0)", u"Sqrt(0-1)", u"Exp(100000)"};
    for (const char16_t* formula : faults) {
        TParseFormulaHandler h;
        h.Translate_A_String(nullptr, formula);
        try {
            h.GetComputedValue(0, &g_fake, NewCellValue, 1, 0);
            ADD_FAILURE() << "no error";
        } catch (const EParseError& e) {
            EXPECT_EQ(e.Message(), u"maths error");
        }
        EXPECT_FALSE(h.faulty);
        EXPECT_FALSE(h.SubParseList().Get(0)->root); // the tree was freed
    }
}

TEST(ParseFormulaHandlerEvaluate, CompiledFormsFollowTheFormulas) {
    TParseFormulaHandler h;
    h.Translate_A_String(nullptr, u"1+1");
    h.Translate_A_String(nullptr, u"2*3");
    EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, nullptr, 0, 0).computed_value, 6);
    EXPECT_EQ(h.SubParseList().Count(), 2);
    EXPECT_EQ(h.current_string_num, 1);
    EXPECT_THROW(h.GetComputedValue(2, &g_fake, nullptr, 0, 0), rtl::EListError);
    // Reading formulas replaces the compiled forms too.
    rtl::TBytesStream s(kTwoFormulas);
    h.ReadFromStream(s);
    EXPECT_EQ(h.SubParseList().Count(), 0);
    EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, nullptr, 0, 0).computed_value, -6);
    EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, nullptr, 0, 0).computed_value, 3);
    // A formula longer than 255 characters is cut when compiled: 1+1+...+1 of 129 ones.
    rtl::String longFormula = u"1";
    for (int i = 0; i < 128; ++i)
        longFormula += u"+1";
    h.Translate_A_String(nullptr, longFormula);
    EXPECT_FLOAT_EQ(h.GetComputedValue(2, &g_fake, nullptr, 0, 0).computed_value, 128);
    EXPECT_EQ(Parser::unused_c, -555555.436L);
}

} // namespace
