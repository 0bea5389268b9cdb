// The formula handler of a result list: the formulas of the list's computed columns, kept as
// typed (after column translation and blank removal) and in their translated form, their
// evaluation for a row of the list, and their stored form inside a list file.
//
// Formula language: numbers (digits with at most one "."), column captions in double quotes
// (replaced by the column's number; a quoted text holding "#" by that text without its "#"),
// "+ - * /" (also U+00D7, U+00F7, "[" "]" for "( )", U+00B7 for "."), brackets, and the
// functions of Wdef::maths_functions, each applying to the one operand after it. There is no
// operator precedence: 2+3*4 is 20. A minus at the start or after "( * + - /" is 0 minus what
// follows. Every number leaf also names a cell: its column is the number rounded (halves to
// even), its row the row evaluated; "c;r" names row r, "c;C" the current row. Only Rel, RelC and
// Abs read the cell a leaf names (Rel(2+3) is 1.0).
//
// Faults: a typed formula that would not work (an unclosed quote, an unknown column caption,
// a kept or translated form over 255 ANSI bytes, a missing bracket, an invalid character or
// number, an operator or number expected, a bad expression) raises EParseError and is not
// added. A stored formula that gives no tree evaluates to 1.0, and only that formula. A maths
// fault (division by zero, logarithm of a value <= 0, square root of a negative value, a value
// beyond the extended or the Single range, a formula that reads its own value) raises
// EParseError "maths error" to the caller and leaves the handler as it was.
//
// Stored form (little-endian): Int32 count n, then the n translated formulas, then the n
// formulas as typed, each as a short string (a length byte and 8-bit text in the system's ANSI
// code page). No formulas, or lists of different counts, store the count 0 and nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Wdef_grid_records.h"
#include "listdata/headingsU.h"
#include "rtl/exceptions.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace Parser {

// Stands for "no value" in the list's running totals, which build their cache key from it.
extern long double unused_c;

class EParseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

enum UnOpType : uint8_t { uErr, uNeg, uExp, uSqrt, uSqr, uSin, uCos, uLog, uRel, uRelC, uAbs };
enum binOpType : uint8_t { bErr, bAdd, bSub, bMul, bDiv, bUnary };

// A node of a formula's tree. Each node owns its children.
class TNode : public rtl::TObject {
public:
    // The value of the cell the node names, in list from (running total with cumulative): 1.0
    // here; the list's value class reads its cells.
    virtual long double GetValueElsewhere(rtl::TObject* from, bool cumulative);
    // 1.0 here.
    virtual long double ValueOf();
};

// A number leaf, naming the cell (col, row).
class TValuNode : public TNode {
public:
    // col := e rounded (halves to even; 0 when e is outside the Int32 range), row := r.
    TValuNode(long double e, int32_t r);
    int32_t col = 0;
    int32_t row = 0;
    long double value = 0;
    long double ValueOf() override { return value; }
};

class TUnOpNode : public TNode {
public:
    TUnOpNode(UnOpType op, std::unique_ptr<TNode> branch);
    UnOpType Unop = uErr;
    std::unique_ptr<TNode> Branch;
    // uNeg 0 - x, uExp, uSqrt, uSqr x * x, uSin, uCos, uLog ln x; uRel and uAbs the cell the
    // branch names, uRelC its running total; uErr 1.0. A maths fault raises "maths error".
    long double ValueOf() override;
};

class TBinOpNode : public TNode {
public:
    TBinOpNode(binOpType op, std::unique_ptr<TNode> left, std::unique_ptr<TNode> right);
    binOpType Binop = bErr;
    std::unique_ptr<TNode> Left;
    std::unique_ptr<TNode> Right;
    // Left first, then Right; bErr and bUnary 1.0. A maths fault raises "maths error".
    long double ValueOf() override;
};

// Makes the number leaves of a tree: TValuNode or a class derived from it.
using TValue_Ref = std::unique_ptr<TValuNode> (*)(long double e, int32_t r);
// The leaf class TValuNode itself.
std::unique_ptr<TValuNode> NewValuNode(long double e, int32_t r);

class TParseFormulaHandler;

// One formula in compiled form: its translated text as a short string (at most 255 8-bit
// characters in the ANSI code page; a longer formula is cut). The tree exists only while a
// value is computed.
class TSubParse : public rtl::TObject {
public:
    TSubParse(TParseFormulaHandler* ABoss, const rtl::String& AString);

    TParseFormulaHandler* Boss = nullptr; // not owned
    rtl::AnsiString TheString;
    std::unique_ptr<TNode> root;
    TValue_Ref TVRef = NewValuNode;
    bool faulty = false; // the formula gave no tree: it evaluates to 1.0 from then on

    // The formula's value in row r (c is not used); 1.0 when the formula is faulty or gives no
    // tree. A maths fault raises EParseError "maths error", as does a call made while this
    // formula is being evaluated (a formula reading its own value); the tree being evaluated
    // is left as it is.
    long double GetComputedValue(TValue_Ref tvr, int32_t r, int32_t c);
    // Builds the tree of s1 into Tn (nil for an empty text). A bad formula makes this formula
    // (and the handler) faulty and leaves Tn nil.
    void IntoTree(const rtl::AnsiString& s1, std::unique_ptr<TNode>& Tn);

private:
    bool fEvaluating = false;
};

// The compiled formulas, index by index as the handler's translated formulas; owns them.
class TSubParseList : public rtl::TObject {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    TSubParse* Get(int32_t i) const { return items_[static_cast<size_t>(i)].get(); }
    void Add(std::unique_ptr<TSubParse> p) { items_.push_back(std::move(p)); }
    // Frees the compiled forms from index i on.
    void FreeFrom(int32_t i);

private:
    std::vector<std::unique_ptr<TSubParse>> items_;
};

class TParseFormulaHandler : public rtl::TObject {
public:
    TParseFormulaHandler();

    TValue_Ref TVRef = NewValuNode;
    bool faulty = false;            // a fault was reported (evaluations do not read it)
    int32_t current_string_num = 0; // the formula being evaluated
    bool NewStringAdded = false;    // the last typed formula reached both lists

    // Formula i after column translation and blank removal (index i in both lists).
    rtl::TStringList& Original_Strings() { return *fOriginal_Strings; }
    const rtl::TStringList& Original_Strings() const { return *fOriginal_Strings; }
    // Formula i in its final translated form.
    rtl::TStringList& Translated_Strings() { return *fTranslated_Strings; }
    const rtl::TStringList& Translated_Strings() const { return *fTranslated_Strings; }
    TSubParseList& SubParseList() { return *fSubParseList; }

    // Adds a typed formula to both lists: column names translated, blanks removed (the form
    // kept in Original_Strings), typographic characters mapped, function names replaced by
    // their codes and "0" put before each leading minus. True (and NewStringAdded) when it
    // reached both lists. A formula that would not work raises EParseError (fault 7 for an
    // unclosed quote or an unknown caption, 6 for a form over 255 ANSI bytes, 1 to 6 for a
    // compiled form that gives no tree) and adds nothing. Headings may be nil (no column
    // names are known).
    bool Translate_A_String(const headingsU::TGridHeaderList* Headings,
                            const rtl::String& ATypedString);
    // Replaces each quoted column caption of the_string by the column's true number and each
    // quoted text holding "#" by that text without its "#". An unclosed quote, or a caption
    // that no heading has, raises EParseError (fault 7).
    void TranslateColumnReferences(const headingsU::TGridHeaderList* Headings,
                                   rtl::String& the_string);
    // The value of formula which in row r of list t, as computed_value (the other fields are
    // left zero); number leaves are made by tvr. A formula index outside the list raises
    // rtl::EListError; a maths fault, or a value beyond the Single range, raises EParseError
    // "maths error". A call nested in another evaluation (through the list's cells) restores
    // the list, row and formula of that evaluation when it returns.
    Wdef::TNumberDisplayAndSinglesRec GetComputedValue(int32_t which, rtl::TObject* t,
                                                       TValue_Ref tvr, int32_t r, int32_t c);
    // Removes each formula whose kept form is the caption of a computed heading of Headings
    // (and frees the compiled forms from the first one removed on); then
    // Wdef::Global_Update_Parser := False.
    void MatchTo(const Wdef::TGrid_header_array& Headings);
    // faulty := True, then raises EParseError: "<formula> won't work:", CR, " - problem - "
    // when problem is not empty, and the text of fault n (1 to 7).
    [[noreturn]] void ReportError(int16_t n, const rtl::String& problem);

    // Writes the stored form. True when formulas were written, False when the count 0 was.
    // A failing stream raises.
    bool SaveToStream(rtl::TStream& Stream);
    // Replaces the formulas (and frees their compiled forms) by the stored ones;
    // NewStringAdded := False; True. A negative count, or one that the rest of the stream
    // cannot hold, raises rtl::EReadError, as does a short read; the formulas held are then
    // left as they were.
    bool ReadFromStream(rtl::TStream& Stream);

private:
    std::unique_ptr<TSubParseList> fSubParseList;
    std::unique_ptr<rtl::TStringList> fOriginal_Strings;
    std::unique_ptr<rtl::TStringList> fTranslated_Strings;
    const rtl::String* fTypedInHand = nullptr; // the formula being translated
    bool fEvaluating = false;                  // an evaluation of this handler is running
};

} // namespace Parser
