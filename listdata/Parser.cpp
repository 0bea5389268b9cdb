/*
 * Turns typed spreadsheet formulas into a compact ANSI form, builds an expression tree from that
 * form and evaluates it against a row of a list. Translate_A_String replaces quoted column
 * captions by column numbers, strips spaces, maps ×, ÷, · and square brackets to ASCII, swaps each
 * maths function name for a one-character code, puts 0 before a leading minus and test-builds the
 * tree before adding the original and translated text to two parallel string lists.
 * GetComputedValue makes a TSubParse per translated formula on demand; each evaluation rebuilds
 * the tree with TTreeBuilder, evaluates it and frees it, with the list and row held in unit
 * globals that nested evaluations save and restore. Faults raise EParseError through ReportError,
 * and a sub-parse whose build failed evaluates to 1.0 from then on. SaveToStream and
 * ReadFromStream write and read both lists as counted short strings.
 */
#include "listdata/Parser.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <string_view>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_maths_functions.h"
#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "textproc/my_FileStreamU.h"

namespace Parser {

namespace {

// Encodes s with the ANSI code page and copies the bytes into a narrow string, the form the tree
// builder and the stream use.
rtl::AnsiString ToAnsi(const rtl::String& s) {
    const rtl::TBytes b = rtl::TEncoding::ANSI()->GetBytes(s);
    return rtl::AnsiString(b.begin(), b.end());
}

// Decodes narrow bytes back through the ANSI code page, for the stream reader and for error
// messages.
rtl::String FromAnsi(const rtl::AnsiString& a) {
    return rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()));
}

// The most bytes a short string holds; longer texts are cut by CompiledForm and refused by
// RefuseOverlong.
constexpr size_t kMaxShortString = 255;

// The compiled form of a translated formula: its ANSI bytes, cut to a short string.
rtl::AnsiString CompiledForm(const rtl::String& s) {
    rtl::AnsiString a = ToAnsi(s);
    if (a.size() > kMaxShortString)
        a.resize(kMaxShortString);
    return a;
}

// Appends n short strings in stream order, so the caller must read the lists in the order
// SaveToStream wrote them.
void ReadStrings(rtl::TStream& Stream, int32_t n, rtl::TStringList& into) {
    for (int32_t i = 0; i < n; ++i)
        into.Add(FromAnsi(my_FileStreamU::ReadShortString(Stream)));
}

} // namespace

// ---- evaluation ----

long double unused_c = -555555.436L;

namespace {

// The list and row of the evaluation in progress: number leaves take that row unless they name
// one, and Rel, RelC and Abs read the cells of that list.
rtl::TObject* g_list = nullptr;
// Set from the row argument before each tree is built; leaves that name no row take it.
int32_t g_row = 0;

constexpr int32_t kFirstCode = Wdef::kFirstMathsFunctionCode;
// Codes are consecutive characters in the order of Wdef::maths_functions, and the first of them
// stands for pi, a value rather than a function.
constexpr int32_t kPiCode = kFirstCode;
constexpr int32_t kLastCode = kFirstCode + static_cast<int32_t>(Wdef::maths_functions.size()) - 1;
// A minus after one of these (or at the start) is 0 minus what follows.
constexpr std::u16string_view kBeforeLeadingMinus = u"(*+-/";

// Uses the same exception type as ReportError, so callers meet maths faults and parse faults
// alike.
[[noreturn]] void MathsError() {
    throw EParseError(u"maths error");
}

// Turns an infinite or NaN result into a maths error; exp(20000), for one, overflows to infinity.
long double Checked(long double v) {
    if (!std::isfinite(v))
        MathsError();
    return v;
}

// The unit's list and row, put back when an evaluation nested in another one ends.
struct TKeepListAndRow {
    // Copies the globals on construction; the destructor writes them back however the scope ends.
    rtl::TObject* list = g_list;
    int32_t row = g_row;
    ~TKeepListAndRow() {
        g_list = list;
        g_row = row;
    }
};

// Sets a busy flag for the lifetime of the guard.
struct TBusy {
    bool& flag;
    explicit TBusy(bool& f) : flag(f) { flag = true; }
    ~TBusy() { flag = false; }
};

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// True for a byte in the function-code range, pi included; the cast keeps bytes above 127 from
// turning negative.
bool IsCode(char ch) {
    const int32_t c = static_cast<unsigned char>(ch);
    return c >= kFirstCode && c <= kLastCode;
}

rtl::String FromAnsiText(std::string_view a) {
    return FromAnsi(rtl::AnsiString(a));
}

// Digits with at most one "." and at least one digit, independent of the locale.
bool ParseNumber(std::string_view t, long double& v) {
    bool digit = false;
    bool point = false;
    long double whole = 0;
    long double scale = 1;
    for (char ch : t) {
        if (ch == '.') {
            if (point)
                return false;
            point = true;
        } else if (IsDigit(ch)) {
            digit = true;
            if (point) {
                scale /= 10;
                whole += (ch - '0') * scale;
            } else {
                whole = whole * 10 + (ch - '0');
            }
        } else {
            return false;
        }
    }
    v = whole;
    return digit;
}

// A row number: digits only, within the Int32 range.
bool ParseRow(std::string_view t, int32_t& r) {
    if (t.empty())
        return false;
    int64_t v = 0;
    for (char ch : t) {
        if (!IsDigit(ch))
            return false;
        v = v * 10 + (ch - '0');
        if (v > INT32_MAX)
            return false;
    }
    r = static_cast<int32_t>(v);
    return true;
}

} // namespace

// Base-node fallbacks: a node type that does not override them yields 1.0.
long double TNode::GetValueElsewhere(rtl::TObject*, bool) {
    return 1.0L;
}

long double TNode::ValueOf() {
    return 1.0L;
}

TValuNode::TValuNode(long double e, int32_t r) : row(r), value(e) {
    const long double n = std::rint(e); // the default rounding: halves to even
    // A value outside the Int32 range gives column 0 instead of an out-of-range cast; 3.5 gives
    // column 4.
    col = n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
}

// The default leaf maker, used wherever a caller passes no TValue_Ref.
std::unique_ptr<TValuNode> NewValuNode(long double e, int32_t r) {
    return std::make_unique<TValuNode>(e, r);
}

TUnOpNode::TUnOpNode(UnOpType op, std::unique_ptr<TNode> branch)
    : Unop(op), Branch(std::move(branch)) {}

long double TUnOpNode::ValueOf() {
    // Rel, RelC and Abs do not evaluate their branch but ask it for its value in g_list, only RelC
    // passing true; every other operator evaluates the branch first.
    switch (Unop) {
    case uRel:
    case uAbs:
        return Branch->GetValueElsewhere(g_list, false);
    case uRelC:
        return Branch->GetValueElsewhere(g_list, true);
    case uErr:
        return 1.0L;
    default:
        break;
    }
    const long double x = Branch->ValueOf();
    switch (Unop) {
    case uNeg:
        return Checked(0 - x);
    case uExp:
        return Checked(std::exp(x));
    case uSqrt:
        // A negative square root or the log of zero or less raises a maths error rather than
        // giving NaN or infinity.
        if (x < 0)
            MathsError();
        return std::sqrt(x);
    case uSqr:
        return Checked(x * x);
    case uSin:
        return Checked(std::sin(x));
    case uCos:
        return Checked(std::cos(x));
    case uLog:
        if (x <= 0)
            MathsError();
        return std::log(x);
    default:
        return 1.0L;
    }
}

TBinOpNode::TBinOpNode(binOpType op, std::unique_ptr<TNode> left, std::unique_ptr<TNode> right)
    : Binop(op), Left(std::move(left)), Right(std::move(right)) {}

long double TBinOpNode::ValueOf() {
    // These kinds yield 1.0 without touching either child; otherwise the left child is evaluated
    // before the right, so a maths error on the left is the one raised.
    if (Binop == bErr || Binop == bUnary)
        return 1.0L;
    const long double l = Left->ValueOf();
    const long double r = Right->ValueOf();
    switch (Binop) {
    case bAdd:
        return Checked(l + r);
    case bSub:
        return Checked(l - r);
    case bMul:
        return Checked(l * r);
    case bDiv:
        // Any zero divisor raises, 0 / 0 included.
        if (r == 0)
            MathsError();
        return Checked(l / r);
    default:
        return 1.0L;
    }
}

// Drops the cached sub-parses from index i on; a negative i drops all, an i past the end drops
// none.
void TSubParseList::FreeFrom(int32_t i) {
    if (i < 0)
        i = 0;
    if (static_cast<size_t>(i) < items_.size())
        items_.resize(static_cast<size_t>(i));
}

// Keeps the compiled ANSI form, cut to 255 bytes; the tree is built from it at each evaluation.
TSubParse::TSubParse(TParseFormulaHandler* ABoss, const rtl::String& AString)
    : Boss(ABoss), TheString(CompiledForm(AString)) {}

// Rebuilds the tree on each call, so g_row and TVRef are set before IntoTree, whose builder reads
// them for its leaves.
long double TSubParse::GetComputedValue(TValue_Ref tvr, int32_t r, int32_t) {
    // A formula that reads its own value would never end; its tree is in use.
    if (fEvaluating)
        MathsError();
    const TBusy busy(fEvaluating);
    TVRef = tvr ? tvr : NewValuNode;
    g_row = r;
    root.reset();
    // Once a build has failed the text is not parsed again, and every later call returns 1.0.
    if (!faulty)
        IntoTree(TheString, root);
    if (!root || faulty) {
        root.reset();
        return 1.0L;
    }
    // The tree lives for this evaluation only, also when a maths fault leaves it.
    struct TFreeTree {
        std::unique_ptr<TNode>& t;
        ~TFreeTree() { t.reset(); }
    } freeTree{root};
    // A maths error from ValueOf is not caught here and leaves through the caller.
    return root->ValueOf();
}

namespace {

// The builder of one formula's tree (the text in hand is cut from the front token by token):
// number leaves are made by leaf, in row unless they name one.
class TTreeBuilder {
public:
    TTreeBuilder(TParseFormulaHandler& boss, TValue_Ref leaf, int32_t row)
        : boss_(boss), leaf_(leaf), row_(row) {}

    // The tree of s; nil for an empty text. A bad formula raises through ReportError.
    std::unique_ptr<TNode> Build(std::string_view s) {
        // Operators combine strictly left to right with no precedence: in 1+2*3 the node 1+2
        // becomes the left operand of the multiplication, giving 9.
        std::unique_ptr<TNode> Tn;
        std::unique_ptr<TNode> left;
        bool leftInTn = false; // left is the group now held by the function node Tn
        std::unique_ptr<TNode> right;
        binOpType binop = bErr;
        UnOpType unop = uErr;
        while (!s.empty()) {
            const std::string_view token = NextFormulaToken(s);
            const char ch = token[0];
            const int32_t code = static_cast<unsigned char>(ch);
            // Tokens starting below the first function code or with a character above '9' are
            // passed over.
            if (code < kFirstCode || ch > '9')
                continue;
            // Operators and function codes other than pi; a finished node in Tn becomes the left
            // operand of what follows.
            if (ch == '*' || ch == '+' || ch == '-' || ch == '/' ||
                (IsCode(ch) && code != kPiCode)) {
                if (Tn) {
                    left = std::move(Tn);
                    leftInTn = false;
                }
                switch (ch) {
                case '+':
                    binop = bAdd;
                    break;
                case '-':
                    binop = bSub;
                    break;
                case '*':
                    binop = bMul;
                    break;
                case '/':
                    binop = bDiv;
                    break;
                default:
                    unop = FunctionOf(code);
                    break;
                }
                // An operator with no left operand is a missing number, as in "*3"; a function
                // code passes because it has just set unop.
                if (!left && !leftInTn && unop == uErr)
                    boss_.ReportError(5, FromAnsiText(token));
                if (right)
                    boss_.ReportError(6, FromAnsiText(token));
                continue;
            }
            // An operand: a value or a bracketed group.
            const bool isGroup = ch == '(';
            std::unique_ptr<TNode> operand;
            if (isGroup) {
                // The text between the brackets; NextFormulaToken has already raised on a bracket
                // left open, so the token ends with ')'.
                const std::string_view inner = token.substr(1, token.size() - 2);
                operand = TTreeBuilder(boss_, leaf_, row_).Build(inner);
                // An empty group gives no operand to work on.
                if (!operand)
                    boss_.ReportError(5, FromAnsiText(token));
            } else {
                operand = Leaf(token, s);
            }
            // The first operand is wrapped in a pending function (sqrt then (4) gives Tn = sqrt 4)
            // or kept as the left operand.
            if (!left && !leftInTn) {
                if (unop != uErr) {
                    TNode* group = operand.get();
                    Tn = std::make_unique<TUnOpNode>(unop, std::move(operand));
                    unop = uErr;
                    // A group stays the left operand as well, so that an operand right after
                    // it is an error.
                    leftInTn = isGroup && group;
                } else {
                    left = std::move(operand);
                }
            } else if (right || binop == bErr) {
                boss_.ReportError(4, FromAnsiText(token));
            } else {
                // The second operand is wrapped in a function named just before it: 1+sqrt(4)
                // gives 1 + (sqrt 4).
                right = std::move(operand);
                if (unop != uErr) {
                    right = std::make_unique<TUnOpNode>(unop, std::move(right));
                    unop = uErr;
                }
                if (leftInTn) {
                    // The group leaves the function node, which is dropped.
                    left = std::move(static_cast<TUnOpNode*>(Tn.get())->Branch);
                    leftInTn = false;
                }
                Tn = std::make_unique<TBinOpNode>(binop, std::move(left), std::move(right));
                binop = bErr;
            }
        }
        // A lone operand such as "7" leaves Tn empty, so the leaf itself is returned; an empty
        // text returns null.
        if (!Tn)
            Tn = std::move(left);
        return Tn;
    }

private:
    // ops must hold one entry per maths function in Wdef::maths_functions order; the only caller
    // passes checked codes other than pi, so index 0 is never read.
    static UnOpType FunctionOf(int32_t code) {
        static constexpr UnOpType ops[] = {uErr, uRelC, uSqrt, uExp, uSin,
                                           uCos, uLog,  uSqr,  uRel, uAbs};
        return ops[code - kFirstCode];
    }

    // Cuts the next token from the front of s.
    std::string_view NextFormulaToken(std::string_view& s) {
        const char ch = s[0];
        size_t n = 1;
        // A bracket token runs to its matching close: "(1+(2))*3" gives "(1+(2))" and leaves "*3".
        if (ch == '(') {
            int32_t depth = 1;
            while (n < s.size() && depth > 0) {
                if (s[n] == '(')
                    ++depth;
                else if (s[n] == ')')
                    --depth;
                ++n;
            }
            if (depth > 0)
                boss_.ReportError(1, FromAnsiText(s));
        } else if (IsDigit(ch) || ch == '.' || ch == ';') {
            while (n < s.size() && (IsDigit(s[n]) || s[n] == '.' || s[n] == ';'))
                ++n;
        } else if (!(ch == '/' || ch == '*' || ch == '+' || ch == '-' || IsCode(ch))) {
            boss_.ReportError(2, FromAnsiText(s));
        }
        const std::string_view token = s.substr(0, n);
        s.remove_prefix(n);
        return token;
    }

    // The number leaf of a value token; s is the text after it.
    std::unique_ptr<TNode> Leaf(std::string_view token, std::string_view& s) {
        long double value = 0;
        int32_t row = row_;
        // The pi code is a value leaf in the current row.
        if (static_cast<unsigned char>(token[0]) == kPiCode) {
            value = std::numbers::pi_v<long double>;
        } else {
            const size_t semi = token.find(';');
            if (!ParseNumber(token.substr(0, semi), value))
                boss_.ReportError(3, FromAnsiText(token));
            // After ';' comes a row: "3;12" is value 3 in row 12, while "3;C" keeps the current
            // row and consumes the C, which is not part of the token.
            if (semi != std::string_view::npos) {
                if (!s.empty() && s[0] == 'C')
                    s.remove_prefix(1); // the current row
                else if (!ParseRow(token.substr(semi + 1), row))
                    boss_.ReportError(3, FromAnsiText(token));
            }
        }
        // The leaf maker gets the number and the row; the default one also makes the rounded
        // number the column.
        return leaf_(value, row);
    }

    TParseFormulaHandler& boss_;
    TValue_Ref leaf_;
    int32_t row_;
};

} // namespace

// Parse faults arrive as EParseError from ReportError; the sub-parse then stays faulty and drops
// any partial tree.
void TSubParse::IntoTree(const rtl::AnsiString& s1, std::unique_ptr<TNode>& Tn) {
    if (faulty)
        return;
    try {
        Tn = TTreeBuilder(*Boss, TVRef, g_row).Build(s1);
    } catch (const EParseError&) {
        faulty = true;
        Tn.reset();
        root.reset();
    }
}

// ---- the handler ----

TParseFormulaHandler::TParseFormulaHandler()
    : fSubParseList(std::make_unique<TSubParseList>()),
      fOriginal_Strings(std::make_unique<rtl::TStringList>()),
      fTranslated_Strings(std::make_unique<rtl::TStringList>()) {}

// Marks the handler faulty and always throws. The formula quoted is the one being typed during
// Translate_A_String, otherwise the stored original at current_string_num; an unknown n adds no
// reason.
void TParseFormulaHandler::ReportError(int16_t n, const rtl::String& problem) {
    faulty = true;
    rtl::String inHand;
    if (fTypedInHand)
        inHand = *fTypedInHand;
    else if (current_string_num >= 0 && current_string_num < fOriginal_Strings->Count())
        inHand = fOriginal_Strings->StringRef(current_string_num);
    rtl::String message = rtl::Format(GeneralRuntime2Const::_QXXWontWork(), {inHand});
    message += u'\r';
    if (!problem.empty())
        message += u" - " + problem + u" - ";
    switch (n) {
    case 1:
        message += GeneralRuntime2Const::_QXMissingBracket();
        break;
    case 2:
        message += GeneralRuntime2Const::_QXInvalidCharacter();
        break;
    case 3:
        message += GeneralRuntime2Const::_QXInvalidNumber();
        break;
    case 4:
        message += GeneralRuntime2Const::_QXOperatorExpected();
        break;
    case 5:
        message += GeneralRuntime2Const::_QXNumberExpected();
        break;
    case 6:
        message += GeneralRuntime2Const::_QXBadExpression();
        break;
    case 7:
        message += GeneralRuntime2Const::_QXQuotesForColumnNamesOnly();
        break;
    default:
        break;
    }
    throw EParseError(message);
}

void TParseFormulaHandler::TranslateColumnReferences(const headingsU::TGridHeaderList* Headings,
                                                     rtl::String& the_string) {
    // Each pass removes one quoted pair and searches again from the start; a replacement never
    // holds a quote, so the loop ends.
    for (size_t p = the_string.find(u'"'); p != rtl::String::npos; p = the_string.find(u'"')) {
        const size_t close = the_string.find(u'"', p + 1);
        // An unclosed quote reports the text after it as error 7.
        if (close == rtl::String::npos)
            ReportError(7, the_string.substr(p + 1));
        const rtl::String name = the_string.substr(p + 1, close - p - 1);
        the_string.erase(p, close - p + 1);
        rtl::String replacement;
        // A name with '#' is taken literally minus the '#'s, so "#12" becomes 12; any other name
        // is looked up by caption and replaced by its original column, so "Price"*2 with Price at
        // column 3 gives 3*2.
        if (name.find(u'#') != rtl::String::npos) {
            for (char16_t ch : name) {
                if (ch != u'#')
                    replacement += ch;
            }
        } else {
            bool found = false;
            for (int32_t i = 0; Headings && !found && i < Headings->Count(); ++i) {
                const Wdef::TGrid_head32 h = Headings->GetDatum(i);
                found = h.heading == name;
                if (found)
                    replacement = rtl::IntToStr(static_cast<int32_t>(h.original_column));
            }
            // A caption that names no column would vanish from the formula unseen.
            if (!found)
                ReportError(7, name);
        }
        the_string.insert(p, replacement);
    }
}

namespace {

// Refuses (fault 6) a form of a formula that would not fit a short string.
void RefuseOverlong(TParseFormulaHandler& h, const rtl::String& s) {
    const rtl::AnsiString a = ToAnsi(s);
    if (a.size() > kMaxShortString)
        h.ReportError(6, FromAnsi(a.substr(kMaxShortString)));
}

} // namespace

bool TParseFormulaHandler::Translate_A_String(const headingsU::TGridHeaderList* Headings,
                                              const rtl::String& ATypedString) {
    NewStringAdded = false;
    // fTypedInHand lets ReportError quote the typed text; TDone clears it on every exit, thrown
    // ones included.
    fTypedInHand = &ATypedString;
    struct TDone {
        const rtl::String*& p;
        ~TDone() { p = nullptr; }
    } done{fTypedInHand};
    rtl::String s = ATypedString;
    TranslateColumnReferences(Headings, s);
    std::erase(s, u' ');
    // kept, taken after column translation and space removal, is what is stored as the original
    // and what MatchTo compares with headings.
    const rtl::String kept = s;
    for (char16_t& ch : s) {
        switch (ch) {
        case u'\u00D7':
            ch = u'*';
            break;
        case u'\u00F7':
            ch = u'/';
            break;
        case u'\u00B7':
            ch = u'.';
            break;
        case u'[':
            ch = u'(';
            break;
        case u']':
            ch = u')';
            break;
        default:
            break;
        }
    }
    // Each function name becomes its one-character code, every occurrence, in
    // Wdef::maths_functions order.
    for (size_t i = 0; i < Wdef::maths_functions.size(); ++i) {
        const rtl::String code(1, static_cast<char16_t>(kFirstCode + static_cast<int32_t>(i)));
        s = rtl::StringReplace(s, Wdef::maths_functions[i], code, {rtl::rfReplaceAll});
    }
    // A minus at the start or after one of ( * + - / gets a 0 before it, so "-3*(-2)" becomes
    // "0-3*(0-2)"; the step then lands on the minus, whose new predecessor is the 0.
    for (size_t p = 0; p < s.size(); ++p) {
        if (s[p] == u'-' &&
            (p == 0 || kBeforeLeadingMinus.find(s[p - 1]) != std::u16string_view::npos))
            s.insert(p, u"0");
    }
    // A formula that would not work is refused here rather than evaluating to 1.0: both forms
    // must fit their short strings, and the compiled form must give a tree.
    RefuseOverlong(*this, kept);
    RefuseOverlong(*this, s);
    // A trial build on row 0 with the default leaf maker; a bad formula throws here, so a refused
    // formula leaves both lists untouched.
    TTreeBuilder(*this, NewValuNode, 0).Build(CompiledForm(s));
    fOriginal_Strings->Add(kept);
    const int32_t before = fTranslated_Strings->Count();
    fTranslated_Strings->Add(s);
    // True only when the new translation made the two lists equal in length.
    NewStringAdded = fTranslated_Strings->Count() > before &&
                     fTranslated_Strings->Count() == fOriginal_Strings->Count();
    return NewStringAdded;
}

Wdef::TNumberDisplayAndSinglesRec TParseFormulaHandler::GetComputedValue(int32_t which,
                                                                         rtl::TObject* t,
                                                                         TValue_Ref tvr, int32_t r,
                                                                         int32_t c) {
    // which must index a translated formula; anything else raises EListError before any state
    // changes.
    if (which < 0 || which >= fTranslated_Strings->Count())
        throw rtl::EListError(u"List index out of bounds (%d)", {which});
    // A nested evaluation (a formula reading a computed cell) gives the one it is nested in
    // its list, row and formula back.
    const TKeepListAndRow keep;
    // Restores fEvaluating to the outer state; only a nested call also restores the outer formula
    // number and leaf maker, so the outer formula's later messages quote the right text.
    struct TKeepFormula {
        TParseFormulaHandler& h;
        bool nested = h.fEvaluating;
        int32_t num = h.current_string_num;
        TValue_Ref tvr = h.TVRef;
        ~TKeepFormula() {
            h.fEvaluating = nested;
            if (nested) {
                h.current_string_num = num;
                h.TVRef = tvr;
            }
        }
    } keepFormula{*this};
    fEvaluating = true;
    current_string_num = which;
    g_list = t;
    TVRef = tvr ? tvr : NewValuNode;
    // Sub-parses are made on demand up to which, each from the translated string at its own index.
    while (fSubParseList->Count() <= which)
        fSubParseList->Add(std::make_unique<TSubParse>(
            this, fTranslated_Strings->StringRef(fSubParseList->Count())));
    const long double v = fSubParseList->Get(which)->GetComputedValue(TVRef, r, c);
    // The result must fit a float; the negated comparison also sends NaN to the maths error, and
    // 1e39 raises as well.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
        MathsError();
    Wdef::TNumberDisplayAndSinglesRec rec;
    rec.computed_value = static_cast<float>(v);
    return rec;
}

void TParseFormulaHandler::MatchTo(const Wdef::TGrid_header_array& Headings) {
    int32_t firstRemoved = -1;
    // i advances only past kept formulas, since a deletion moves the next one to i.
    for (int32_t i = 0; i < fOriginal_Strings->Count();) {
        const rtl::String& kept = fOriginal_Strings->StringRef(i);
        bool matched = false;
        // A formula is dropped when its original text equals the heading of any extra computed
        // column.
        for (size_t j = Headings.size(); j-- > 0 && !matched;)
            matched = Headings[j].extra_computed && Headings[j].heading == kept;
        if (!matched) {
            ++i;
            continue;
        }
        fOriginal_Strings->Delete(i);
        if (i < fTranslated_Strings->Count())
            fTranslated_Strings->Delete(i);
        if (firstRemoved < 0)
            firstRemoved = i;
    }
    // Cached sub-parses from the first removed index on would now belong to other formulas, so
    // they are freed.
    if (firstRemoved >= 0)
        fSubParseList->FreeFrom(firstRemoved);
    Wdef::Global_Update_Parser = false;
}

bool TParseFormulaHandler::SaveToStream(rtl::TStream& Stream) {
    const int32_t n = fTranslated_Strings->Count();
    // Empty or mismatched lists are saved as a count of 0 and reported as false.
    if (n == 0 || n != fOriginal_Strings->Count()) {
        rtl::WriteInt32(Stream, 0);
        return false;
    }
    // Layout: the count, then every translated form, then every original, each as an ANSI short
    // string.
    rtl::WriteInt32(Stream, n);
    for (int32_t i = 0; i < n; ++i)
        my_FileStreamU::WriteShortString(Stream, ToAnsi(fTranslated_Strings->Get(i)));
    for (int32_t i = 0; i < n; ++i)
        my_FileStreamU::WriteShortString(Stream, ToAnsi(fOriginal_Strings->Get(i)));
    return true;
}

bool TParseFormulaHandler::ReadFromStream(rtl::TStream& Stream) {
    const int32_t n = rtl::ReadInt32(Stream);
    // Each formula takes at least its two length bytes.
    if (n < 0 || 2 * static_cast<int64_t>(n) > Stream.Size() - Stream.Position())
        throw rtl::EReadError(u"Stream read error");
    // Read into fresh lists, so a read that throws leaves the handler's lists as they were.
    auto translated = std::make_unique<rtl::TStringList>();
    auto original = std::make_unique<rtl::TStringList>();
    ReadStrings(Stream, n, *translated);
    ReadStrings(Stream, n, *original);
    fTranslated_Strings = std::move(translated);
    fOriginal_Strings = std::move(original);
    // Every cached sub-parse is dropped, as the formulas behind the indexes have changed.
    fSubParseList->FreeFrom(0);
    NewStringAdded = false;
    return true;
}

} // namespace Parser
