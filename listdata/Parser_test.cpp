#include "listdata/Parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "foundation/Wdef_host_variables.h"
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

// The lists are filled directly, without translation, so the output must match kTwoFormulas
// exactly: Int32 count 2 (little-endian), both translated forms, then both typed forms, each after
// its length byte.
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

// An empty handler and one with a translated formula but no typed one (counts 1 and 0) must both
// write only the four zero bytes and return false.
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

// Reading must drop the "old" formulas, consume the whole stream, load both lists index by index
// and clear NewStringAdded.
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

// Each stream must raise and leave the single "1" formula. cut loses the last three bytes of typed
// formula 1. huge claims 0x7FFFFFFF formulas with two bytes left. negative is -1 and lowest is the
// Int32 minimum.
TEST(ParseFormulaHandlerStream, ACutOrOverlongStreamRaisesAndKeepsTheFormulas) {
    std::vector<uint8_t> cut(kTwoFormulas.begin(), kTwoFormulas.end() - 3);
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 'x'};
    std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF, 1, 'x', 1, 'x'};
    std::vector<uint8_t> lowest = {0, 0, 0, 0x80};
    for (const auto& bytes : {cut, huge, negative, lowest}) {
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
// TCellValue compares against this object's address to check that the handler passed the list
// given to GetComputedValue through to the leaves.
TFakeList g_fake;

// Column 2 in row 4 gives 204, and its running total gives 204.5. Any other list gives -1, so a
// wrong list shows up as a wrong value.
class TCellValue : public Parser::TValuNode {
public:
    using TValuNode::TValuNode;
    long double GetValueElsewhere(rtl::TObject* from, bool cumulative) override {
        if (from != &g_fake)
            return -1;
        return col * 100.0L + row + (cumulative ? 0.5L : 0);
    }
};
// Has the TValue_Ref signature, so tests pass it as tvr to make the handler build TCellValue
// leaves instead of plain ones.
std::unique_ptr<Parser::TValuNode> NewCellValue(long double e, int32_t r) {
    return std::make_unique<TCellValue>(e, r);
}

// Caption "Freq." appears twice, at columns 3 and 9. The translation test expects "Freq." to
// become 3, so the first heading with a caption wins.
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
    // EXPECT_TRUE makes a refused formula fail the test here, instead of letting the evaluation
    // below read a formula that was never added.
    EXPECT_TRUE(h.Translate_A_String(headings.get(), formula));
    // Formula 0 in row 4 of g_fake, with TCellValue leaves; computed_value is the Single result
    // the callers compare.
    return h.GetComputedValue(0, &g_fake, NewCellValue, 4, 0).computed_value;
}

// Two formulas holding every function code: translated "\x13+\x14(1)+\x15(4)+\x16(0)+\x17(0)"
// and "\x18(0)+\x19(1)+\x1A(3)+\x1B(2)+\x1C(2)", typed with the function names.
const std::vector<uint8_t> kAllCodes = {
    2,   0,   0,   0,                                                          // count
    21,  19,  '+', 20,  '(', '1', ')', '+', 21,  '(', '4', ')', '+', 22,  '(', // translated 0
    '0', ')', '+', 23,  '(', '0', ')',                                         //
    24,  24,  '(', '0', ')', '+', 25,  '(', '1', ')', '+', 26,  '(', '3', ')', // translated 1
    '+', 27,  '(', '2', ')', '+', 28,  '(', '2', ')',                          //
    34,  '(', 'p', 'i', ')', '+', 'R', 'e', 'l', 'C', '(', '1', ')', '+', 'S', // typed 0
    'q', 'r', 't', '(', '4', ')', '+', 'E', 'x', 'p', '(', '0', ')', '+', 'S', //
    'i', 'n', '(', '0', ')',                                                   //
    34,  'C', 'o', 's', '(', '0', ')', '+', 'L', 'o', 'g', '(', '1', ')', '+', // typed 1
    'S', 'q', 'r', '(', '3', ')', '+', 'R', 'e', 'l', '(', '2', ')', '+', 'A', //
    'b', 's', '(', '2', ')'};

// The typed formulas are translated with no headings. Saving must store the function codes in the
// translated forms and the typed forms without blanks. Reading them back must evaluate formula 0
// to pi+104.5+2+1+0 and formula 1 to 1+0+9+204+204 = 418.
TEST(ParseFormulaHandlerStream, EveryFunctionCodeIsStoredAndReadBack) {
    TParseFormulaHandler typed;
    EXPECT_TRUE(typed.Translate_A_String(nullptr, u"(pi)+RelC(1)+Sqrt(4)+Exp(0)+Sin(0)"));
    EXPECT_TRUE(typed.Translate_A_String(nullptr, u"Cos(0) + Log(1) + Sqr(3) + Rel(2) + Abs(2)"));
    rtl::TBytesStream out;
    EXPECT_TRUE(typed.SaveToStream(out));
    EXPECT_EQ(out.Bytes(), kAllCodes);

    TParseFormulaHandler h;
    rtl::TBytesStream in(kAllCodes);
    EXPECT_TRUE(h.ReadFromStream(in));
    // Row 4 of the stand-in list: RelC(1) is 104.5, Rel(2) and Abs(2) 204.
    EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, NewCellValue, 4, 0).computed_value,
                    static_cast<float>(107.5 + std::numbers::pi));
    EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, NewCellValue, 4, 0).computed_value, 418);

    // Cut anywhere after the count, or with a count beyond the strings held: nothing changes.
    std::vector<std::vector<uint8_t>> bad;
    // Every prefix from the bare count up to one byte short, and the full stream with its count
    // raised to 3, must raise. After each, h keeps its two formulas and its two compiled forms.
    for (size_t n = 4; n < kAllCodes.size(); ++n)
        bad.emplace_back(kAllCodes.begin(), kAllCodes.begin() + static_cast<ptrdiff_t>(n));
    bad.push_back(kAllCodes);
    bad.back()[0] = 3;
    for (const auto& bytes : bad) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        rtl::TBytesStream s(bytes);
        EXPECT_THROW(h.ReadFromStream(s), rtl::EReadError);
        ASSERT_EQ(h.Original_Strings().Count(), 2);
        EXPECT_EQ(h.Original_Strings().Get(1), u"Cos(0)+Log(1)+Sqr(3)+Rel(2)+Abs(2)");
        EXPECT_EQ(h.SubParseList().Count(), 2);
    }
}

// Each case checks the kept form (blanks gone, captions replaced by their column) and the
// translated form (codes, brackets, "0" before minus). For example, "2*-3" becomes "2*0-3", which
// evaluates left to right to (2*0)-3 = -3.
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
        {u"\"Freq.\" + \"Texts\"", u"3+7", u"3+7"}, // the first heading of a caption counts
        {u"\"#12\"*2", u"12*2", u"12*2"},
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

// The message is the formula as typed, " won't work:", CR, then " - Freq. - " (the text after the
// opening quote) and the fault 7 text. The handler turns faulty and neither list grows.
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

// Without precedence, "2+3*4" is (2+3)*4 = 20 and "2+Sqrt(9)+(16)" is 2+3+16. A trailing operator
// adds nothing, an empty formula gives no tree and so 1.0, and "Sqrt 16" shows that a function
// takes a bare number.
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
    // On a mismatch the message reports the formula's length in characters.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ValueOf(c.formula), static_cast<float>(c.value))
            << rtl::String(c.formula).size();
}

// Row 4 is evaluated. "Rel(2;5)" reads row 5 (205). "Rel(2.5)" rounds to column 2 and "Rel(3.5)"
// to column 4 (404). "Rel(2+3)" has no leaf as its operand and gives 1. "Texts" becomes column 7,
// so 704+1 = 705. Outside a cell function, "2;7" is just 2.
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
    // With no leaf maker passed, the test expects each cell to read 1.0, so Rel(2)*5 is 5.
    EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, nullptr, 4, 0).computed_value, 5);
}

// Each bad translated form is put straight into both lists between "2+2" and "3*3". It must
// evaluate to 1.0 and mark both itself and the handler faulty, while formulas 0 and 2 keep 4 and
// 9. A typed "2$3" refused later leaves all three in place.
TEST(ParseFormulaHandlerEvaluate, ABadStoredFormulaIsOneWhileTheOthersKeepTheirValues) {
    // Translated forms as a list file may hold them.
    const char16_t* bad[] = {u"+3",          u"2(3)", u"2+(3",   u"2$3", u"3;x",
                             u"\x15(16)(9)", u"2+()", u"\x15()", u"()"};
    for (const char16_t* formula : bad) {
        SCOPED_TRACE(testing::Message() << rtl::String(formula).size() << " characters");
        TParseFormulaHandler h;
        h.Translate_A_String(nullptr, u"2+2");
        h.Translated_Strings().Add(formula);
        h.Original_Strings().Add(formula);
        h.Translate_A_String(nullptr, u"3*3");
        EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, NewCellValue, 1, 0).computed_value, 1);
        EXPECT_TRUE(h.SubParseList().Get(1)->faulty);
        EXPECT_TRUE(h.faulty);
        EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, NewCellValue, 1, 0).computed_value, 4);
        EXPECT_FLOAT_EQ(h.GetComputedValue(2, &g_fake, NewCellValue, 1, 0).computed_value, 9);
        // A formula refused at typing leaves the others alone too.
        EXPECT_THROW(h.Translate_A_String(nullptr, u"2$3"), EParseError);
        EXPECT_FLOAT_EQ(h.GetComputedValue(2, &g_fake, NewCellValue, 1, 0).computed_value, 9);
        EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, NewCellValue, 1, 0).computed_value, 1);
        EXPECT_EQ(h.Translated_Strings().Count(), 3);
    }
}

// s written n times; Repeated(u"+1", 127) is 254 characters.
rtl::String Repeated(const char16_t* s, int n) {
    rtl::String r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Each case either gives a value, is refused at translation with a full message, or is added and
// then raises "maths error" when evaluated. Sizes sit at the 255-byte limit. deepest and ones128
// are exactly 255 characters, ones256 is 256 characters, and minuses grows from 253 typed
// characters to 337 translated. Its message names the part beyond the first 255 characters.
TEST(ParseFormulaHandlerEvaluate, TypedFormulasGiveTheirValueOrTheirFault) {
    struct Case {
        rtl::String formula;
        rtl::String message; // empty: the value; "maths error": raised by the evaluation
        double value = 0;
    };
    const rtl::String won = u" won't work:\r";
    const rtl::String deepest = Repeated(u"(", 127) + u"1" + Repeated(u")", 127); // 255
    const rtl::String unclosed = Repeated(u"(", 128) + u"1" + Repeated(u")", 126);
    const rtl::String ones128 = u"1" + Repeated(u"+1", 127); // 255 characters
    const rtl::String ones256 = u"11" + Repeated(u"+1", 127);
    const rtl::String minuses = u"1" + Repeated(u"*-1", 84); // 253 characters, 337 translated
    const rtl::String minusesRest = (u"1" + Repeated(u"*0-1", 84)).substr(255);
    const Case cases[] = {
        {deepest, u"", 1},
        {unclosed, unclosed + won + u" - " + unclosed + u" - missing bracket"},
        {u"1" + Repeated(u"0", 37), u"", 1e37},
        {u"1" + Repeated(u"0", 199), u"maths error"}, // beyond the Single range
        {u"1/0", u"maths error"},
        {u"0/0", u"maths error"},
        {u"Log(0)", u"maths error"},
        {u"Sqrt(0-1)", u"maths error"},
        {u"Exp(12000)", u"maths error"},
        {u"Sqr(Sqr(Sqr(10)))", u"", 1e8},
        {u"Sqr(Sqr(Sqr(Sqr(1000))))", u"maths error"},
        {u"2*\"Frq.\"", u"2*\"Frq.\"" + won + u" - Frq. - quotes (\") used for Column names only"},
        {ones128, u"", 128},
        {ones256, ones256 + won + u" - 1 - bad expression"},
        {ones128 + u"+1", ones128 + u"+1" + won + u" - +1 - bad expression"},
        {minuses, minuses + won + u" - " + minusesRest + u" - bad expression"},
        {u"+3", u"+3" + won + u" - + - number expected"},
        {u"2(3)", u"2(3)" + won + u" - (3) - operator expected"},
        {u"2+(3", u"2+(3" + won + u" - (3 - missing bracket"},
        {u"2$3", u"2$3" + won + u" - $3 - invalid character"},
        {u"3;x", u"3;x" + won + u" - 3; - invalid number"},
        {u"1..2", u"1..2" + won + u" - 1..2 - invalid number"},
        {u"Sqrt(16)(9)", u"Sqrt(16)(9)" + won + u" - (9) - operator expected"},
        {u"2 + ()", u"2 + ()" + won + u" - () - number expected"},
        {u"Sqrt()", u"Sqrt()" + won + u" - () - number expected"},
    };
    const auto headings = Headings();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formula.size() << " characters");
        TParseFormulaHandler h;
        // Messages other than "maths error" are translation faults. The formula must raise that
        // exact message, mark the handler faulty and leave both lists empty.
        if (!c.message.empty() && c.message != u"maths error") {
            try {
                h.Translate_A_String(headings.get(), c.formula);
                ADD_FAILURE() << "no error";
            } catch (const EParseError& e) {
                EXPECT_EQ(e.Message(), c.message);
            }
            EXPECT_TRUE(h.faulty);
            EXPECT_FALSE(h.NewStringAdded);
            EXPECT_EQ(h.Original_Strings().Count(), 0);
            EXPECT_EQ(h.Translated_Strings().Count(), 0);
            continue;
        }
        ASSERT_TRUE(h.Translate_A_String(headings.get(), c.formula));
        // 1e37 lies within the Single range, whereas 1e199, and 1000 squared four times (1e48),
        // lie beyond it and fall under the maths-error branch.
        if (c.message.empty()) {
            EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, NewCellValue, 4, 0).computed_value,
                            static_cast<float>(c.value));
            continue;
        }
        // The second call must raise the same fault again, so a maths fault does not leave the
        // formula marked as being evaluated or as faulty.
        for (int twice = 0; twice < 2; ++twice) {
            try {
                h.GetComputedValue(0, &g_fake, NewCellValue, 4, 0);
                ADD_FAILURE() << "no error";
            } catch (const EParseError& e) {
                EXPECT_EQ(e.Message(), u"maths error");
            }
        }
        EXPECT_FALSE(h.faulty);
    }
}

// Calls ReportError directly with each fault number. An empty problem leaves out the " - problem -
// " part, so the fault text follows the CR.
TEST(ParseFormulaHandlerEvaluate, ErrorMessagesNameTheFormulaAndTheFault) {
    struct Case {
        int16_t n;
        const char16_t *problem, *message;
    };
    const Case cases[] = {
        {1, u"(3", u"2*1 won't work:\r - (3 - missing bracket"},
        {2, u"", u"2*1 won't work:\rinvalid character"},
        {3, u"x", u"2*1 won't work:\r - x - invalid number"},
        {4, u"", u"2*1 won't work:\roperator expected"},
        {5, u"", u"2*1 won't work:\rnumber expected"},
        {6, u"", u"2*1 won't work:\rbad expression"},
    };
    for (const Case& c : cases) {
        TParseFormulaHandler h;
        h.Translate_A_String(nullptr, u"2*1");
        try {
            // The evaluation comes first so that the message can name formula 0, "2*1". The catch
            // then takes the exception ReportError always raises.
            h.GetComputedValue(0, &g_fake, nullptr, 0, 0); // names the formula evaluated
            h.ReportError(c.n, c.problem);
        } catch (const EParseError& e) {
            EXPECT_EQ(e.Message(), rtl::String(c.message));
        }
        EXPECT_TRUE(h.faulty);
    }
}

// The handler must not turn faulty, and the formula's tree must be gone after the raise.
// Exp(100000) lies beyond the extended range.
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

// After two translations and an evaluation of index 1 (2*3 = 6), there are two compiled forms and
// current_string_num is 1. Index 2 raises rtl::EListError.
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
    // Reading empties the compiled list. The next evaluations must still give the stored formulas'
    // values: 0-2*3 = -6 and the square root of 9, which is 3.
    h.ReadFromStream(s);
    EXPECT_EQ(h.SubParseList().Count(), 0);
    EXPECT_FLOAT_EQ(h.GetComputedValue(0, &g_fake, nullptr, 0, 0).computed_value, -6);
    EXPECT_FLOAT_EQ(h.GetComputedValue(1, &g_fake, nullptr, 0, 0).computed_value, 3);
    // A formula of 255 characters is compiled whole: 1+1+...+1 of 128 ones.
    h.Translate_A_String(nullptr, u"1" + Repeated(u"+1", 127));
    EXPECT_FLOAT_EQ(h.GetComputedValue(2, &g_fake, nullptr, 0, 0).computed_value, 128);
    // Pins the exact value of the shared "no value" marker.
    EXPECT_EQ(Parser::unused_c, -555555.436L);
}

// Five formulas are added. "1 + 1" is kept as "1+1", so two copies exist. Only computed headings
// whose caption equals a kept form remove formulas; "2 * 3" with blanks matches none. Compiled
// forms are freed from the lowest index removed on: in case 4, removing "4" at index 4 and then
// "2*3" at index 2 leaves two.
TEST(ParseFormulaHandlerMatchTo, RemovesTheFormulasOfComputedHeadings) {
    struct Head {
        const char16_t* caption;
        bool computed;
    };
    struct Case {
        std::vector<Head> headings;
        std::vector<rtl::String> kept;
        int32_t compiled; // compiled forms left
    };
    const Case cases[] = {
        {{}, {u"1+1", u"1+1", u"2*3", u"Sqrt(9)", u"4"}, 5},
        {{{u"Sqrt(9)", true}, {u"Freq.", false}}, {u"1+1", u"1+1", u"2*3", u"4"}, 3},
        // Both copies go, the second found again at the same index.
        {{{u"1+1", true}}, {u"2*3", u"Sqrt(9)", u"4"}, 0},
        {{{u"2*3", false}, {u"4", true}, {u"2*3", true}}, {u"1+1", u"1+1", u"Sqrt(9)"}, 2},
        {{{u"2 * 3", true}, {u"Sqrt(9)", false}}, {u"1+1", u"1+1", u"2*3", u"Sqrt(9)", u"4"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headings.size() << " headings");
        TParseFormulaHandler h;
        for (const char16_t* f : {u"1+1", u"1 + 1", u"2*3", u"Sqrt(9)", u"4"})
            h.Translate_A_String(nullptr, f);
        // Evaluating the last formula gives the handler compiled forms up to index 4, so the first
        // case expects five to survive.
        h.GetComputedValue(4, &g_fake, nullptr, 0, 0);
        Wdef::TGrid_header_array headings;
        for (const Head& head : c.headings) {
            Wdef::TGrid_head32 rec;
            rec.heading = head.caption;
            rec.extra_computed = head.computed;
            headings.push_back(rec);
        }
        // Set to true so that the test can see MatchTo clear it.
        Wdef::Global_Update_Parser = true;
        h.MatchTo(headings);
        EXPECT_FALSE(Wdef::Global_Update_Parser);
        ASSERT_EQ(h.Original_Strings().Count(), static_cast<int32_t>(c.kept.size()));
        ASSERT_EQ(h.Translated_Strings().Count(), static_cast<int32_t>(c.kept.size()));
        EXPECT_EQ(h.SubParseList().Count(), c.compiled);
        // Each formula left gives its own value.
        for (int32_t i = 0; i < h.Original_Strings().Count(); ++i) {
            EXPECT_EQ(h.Original_Strings().Get(i), c.kept[static_cast<size_t>(i)]);
            TParseFormulaHandler alone;
            alone.Translate_A_String(nullptr, c.kept[static_cast<size_t>(i)]);
            // A fresh handler holding only that formula gives the reference value. After removals
            // and freeing, each index must still evaluate its own formula.
            EXPECT_EQ(h.GetComputedValue(i, &g_fake, nullptr, 0, 0).computed_value,
                      alone.GetComputedValue(0, &g_fake, nullptr, 0, 0).computed_value);
        }
    }
}

} // namespace
