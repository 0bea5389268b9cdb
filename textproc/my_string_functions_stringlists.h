// String lists from strings and back, cleaning and reducing lists, the integers lists keep in
// their object slots, and the small list classes: a list that reports progress while it takes
// a text, a list of lines naming files, and the positions of text inserted into a converted
// text. Every new list a routine returns is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Wdef_text_records.h"
#include "foundation/basic_types_records.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The answer of a line-conversion function: drop the line (chuck), or keep converted
// (convert_it), or keep the line as it was.
struct TConvertedStringAnd2BooleansRec {
    rtl::String converted;
    bool convert_it = false;
    bool chuck = false;
};

using TArrayOfStringLists = std::vector<std::unique_ptr<rtl::TStringList>>;
using TTellCountEvent = std::function<void(int32_t n)>;
using TListProgress = std::function<void(int32_t percent)>;
using TLineCondition = std::function<bool(const rtl::String& line)>;
using TLineConversion = std::function<TConvertedStringAnd2BooleansRec(const rtl::String& line)>;

// ---- Splitting --------------------------------------------------------------------------

// The pieces of StringListFromString(sep, s) in an array.
std::vector<rtl::String> StringArrayFromString(char16_t sep, const rtl::String& s);

// Clears list and splits s: a double quote opens or closes a quoted stretch and a closing
// quote ends an item (quotes are not kept); sep ends an item unless it comes right after a
// double quote (also inside quotes); the last item is always added. The number of items,
// negated when a quote is left open; 0 for an empty s.
int32_t StringToStringList(char16_t sep, const rtl::String& s, rtl::TStringList& list);
// Clears list and adds every piece of s between seps, double quotes kept as they are; the
// number of pieces (0 for an empty s).
int32_t StringToStringListAllowDoubleQuotes(char16_t sep, const rtl::String& s,
                                            rtl::TStringList& list);

// s cut into lines of about width characters: a line that must be cut ends before the last
// blank among the width characters after its first (the blank is dropped), else after the last
// character there that is no letter or digit (so it may have width + 1 characters), else after
// width characters. A width below 1 gives s as one line.
std::unique_ptr<rtl::TStringList> StringToStringlistWithLineWidth(const rtl::String& s,
                                                                  int32_t width);

// One new list per non-empty line of lines, filled by StringToStringList(sep, line).
TArrayOfStringLists ArrayOfStringlists(const rtl::TStringList& lines, char16_t sep);

// s cut at its colour marks "<#" hex-digits ">": the text before a mark is a line with slot 0;
// the word after the mark up to and including the next blank is a line whose slot holds the
// colour; the rest is the last line. A mark whose word has no blank after it adds no colour
// line; a "<#" with no ">" after it ends the cutting. Digits that do not read as hexadecimal
// raise EConvertError.
std::unique_ptr<rtl::TStringList> StringlistFromStringWithHexColourWords(const rtl::String& s);

// ---- Joining and formatting the slot integers
// -------------------------------------------------------------

// The non-empty lines from index first on, joined with sep (AddToListWithSeparatorIfNeeded);
// it stops once the text is at least maxLength long and, when lines remain after the last one
// taken, appends a blank and "etc." (_QXEtc).
rtl::String StringListToString(char16_t sep, const rtl::TStringList& list, int32_t first,
                               int32_t maxLength);
// All the non-empty lines joined with sep.
rtl::String StringListToString(char16_t sep, const rtl::TStringList& list);

// Each line becomes line + sep + its slot integer taken as a Single and written "%0.n"
// (thousands separators, no decimals).
void FormatStringListWithPOintersAsSingles(rtl::TStringList& list, const rtl::String& sep);
// The lines, each followed by its slot integer formatted with fmt, in one string.
rtl::String StringListAsStringWithPointersFormattedAs(const rtl::TStringList& list,
                                                      const rtl::String& fmt);

// ---- Cleaning and reducing ----------------------------------------------------------------

// Sets goOn and walks the lines while goOn stays true: a line that trimming shortens but does
// not empty becomes the trimmed line and one blank; a line empty once trimmed is deleted, but
// with keepSingleEmpty only when the next line is the empty text (so runs of empty lines
// become one), else it stays as it was. After each such line it yields and reports
// index * 100 div Count to progress.
void TrimAStringlist(rtl::TStrings& strings, bool keepSingleEmpty, const TListProgress& progress,
                     bool& goOn);
// The same deleting every empty line.
void TrimAStringlist(rtl::TStrings& strings, const TListProgress& progress, bool& goOn);

// Deletes, from the last line to the first, each line for which condition holds; nothing for
// a null list.
void StringListRemoveLinesMeetingCondition(rtl::TStringList* list, const TLineCondition& condition);
// A new list of the lines that convert does not chuck, converted where it says so.
std::unique_ptr<rtl::TStringList> StringListRemovingAnyLines(const rtl::TStringList& list,
                                                             const TLineConversion& convert);

// Clears b; when a has more than n lines, re-seeds the random generator from the clock and
// copies n lines of a drawn at random from the preferred part (each line at most once) to b,
// giving up at the 1001st draw that misses; then sorts b.
void CopyRandomSampleFromStringlistAtoB(const rtl::TStringList& a, rtl::TStringList& b, int32_t n,
                                        Wdef::TSamplePreference preference);
// Deletes lines drawn at random (the generator is not re-seeded) until at most n remain.
void RandomReduceStringlist(rtl::TStringList& list, int32_t n);
// Reverses the order of the lines; each slot then holds its line's former index negated (an
// object a list owns is freed when its slot is overwritten).
void ReverseAStringList(rtl::TStringList& list);

// ---- Classes --------------------------------------------------------------------------

// A string list that reports how many lines it has taken while its text is set.
class TNotifyStringlist : public rtl::TStringList {
public:
    explicit TNotifyStringlist(TTellCountEvent aOnTellContagem = nullptr)
        : OnTellContagem(std::move(aOnTellContagem)) {}

    // Called with the count at 255, 511, ... lines and with the total at the end.
    TTellCountEvent OnTellContagem;

protected:
    // Replaces the lines as the platform list does, in one update.
    void SetTextStr(const rtl::String& value) override;
};

// A string list whose lines hold tab-separated fields that may name files.
class TFilenamesStringlist : public rtl::TStringList {
public:
    // The first field of line that names an existing file; '' when none.
    rtl::String FilenameInLine(const rtl::String& line) const;
    // name is not empty and names an existing file.
    bool IsAnExistingFilename(const rtl::String& name) const;
    // From the last line to the first: a line with a field naming an existing file becomes that
    // name; any other line is deleted.
    void ReduceToExistingFilenames();
};

struct TInsertedTextRec {
    int32_t text_convert_num = 0;
    int32_t hit_number = 0;
    int32_t hit_place_in_chars = 0;
    int32_t exact_hit_len = 0;
};

class TInsertedTextHolder : public rtl::TObject {
public:
    explicit TInsertedTextHolder(const TInsertedTextRec& e) : data(e) {}
    TInsertedTextRec data;
};

// A pointer list that owns its holders: deleting, clearing or replacing an item frees it.
// Every item is a TInsertedTextHolder.
class TInsertedTextPositionList : public rtl::TList {
public:
    TInsertedTextPositionList() = default;
    ~TInsertedTextPositionList() override;

    // The list takes the holder; its index.
    int32_t Add(std::unique_ptr<TInsertedTextHolder> holder);
    // Frees every holder, then empties the list.
    void Clear() override;
    // The record of holder i; a zero record on a bad index.
    TInsertedTextRec GetOne(int32_t i) const;
    int32_t GetAHitStart(int32_t i) const;

protected:
    void Notify(void* item, rtl::TListNotification action) override;
};

// s with old replaced by newText at each hit of positions, in list order: with at_left the hit
// place is where old starts, with at_right just after it ends. A hit that does not lie inside s
// or begins before the end of the previous one is passed over. Yields per hit.
rtl::String CopyStringsReplacing(const rtl::String& s, const rtl::String& old,
                                 const rtl::String& newText,
                                 const TInsertedTextPositionList& positions,
                                 basic_types::TRightOrLeft side);

} // namespace my_string_functions
