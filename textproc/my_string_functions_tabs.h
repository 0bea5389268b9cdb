// Tab-separated fields of a line, the string-list comparers on them, the readable form of a
// concordance sort and sorting lines by a user-given order of tokens.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef_conc_sort_features.h"
#include "foundation/Wdef_grid_enums.h"
#include "rtl/dates.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace my_string_functions {

// Field 0 of a line is the text before its first TAB; field n (n >= 1) the text after the n-th
// TAB up to the next TAB or the end of the line.

// Field n (n >= 1); empty when s has fewer than n TABs.
rtl::String AfterTabPart(const rtl::String& s, int32_t n = 1);
// Field 0; empty when s holds no TAB.
rtl::String PreTabPart(const rtl::String& s);
// The text after the first c; empty when c is absent.
rtl::String AfterXCharOf(char16_t c, const rtl::String& s);
// The text before the first c; empty when c is absent.
rtl::String PreXCharOf(char16_t c, const rtl::String& s);
// PreTabPart(s).
rtl::String PreTabPathAndFilenameOf(const rtl::String& s);
// The file-name part (after the last path delimiter) of PreTabPart(s).
rtl::String PreTabFilenameOf(const rtl::String& s);
// The integer of DigitsOnlyOf(field n); -1 when that is not an integer. "1,234" gives 1234.
int32_t AfterTabIntegerOf(const rtl::String& s, int32_t n = 1);
// Field n read as a float with the default format settings; -1.0 when it is not a number.
float AfterTabFloatOf(const rtl::String& s, int32_t n);
// Field n read as a date and time with Wdef::Global_StringToDateTimeFormat; the current date
// and time when it is not one.
rtl::TDateTime AfterTabDateOf(const rtl::String& s, int32_t n = 1);
// The index of the first line whose field 0 equals name exactly; -1 when none.
int32_t IndexOfPreTabFnameOnly(const rtl::TStrings& list, const rtl::String& name);
// a, a TAB when a is not empty, then b.
rtl::String AddWithTab(const rtl::String& a, const rtl::String& b);
// The text after the first "="; empty when s holds none.
rtl::String ValueString(const rtl::String& s);
// i = the position of the first open (0 when absent); s = the text between it and the next
// close, empty when either is missing.
Useful_Classes_base::TStringAndIntegerRec ExtractFromWithinBrackets(char16_t open, char16_t close,
                                                                    const rtl::String& s);
// The trimmed items of s between commas; each holding a TAB becomes "field0 (field1)"; items
// without a TAB are dropped; the rest are joined with ",". "the\t5, a\t3" gives
// "the (5),a (3)".
rtl::String TabbedNumbersToBracketedNumbers(const rtl::String& s);
// With a "(" and a later ")": the text before the "(", a TAB and NumberedStringValue of the
// text between them; otherwise s. "word (12)" gives "word \t12".
rtl::String BracketedNumberToTabbedNumber(const rtl::String& s);

// Comparers for TStringList::CustomSort: -1, 0 or 1. The file-name comparer sorts ascending
// unless Useful_Classes_base::global_descending_sort is set; the field comparers read it the
// other way round (descending unless it is set).
int StringListCompareStringsFilenamePreTab(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsStrAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsStrAfter2Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsStrAfter3Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsStrAfter4Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsIntegerAfter1Tab(rtl::TStringList& list, int32_t index1,
                                             int32_t index2);
int StringListCompareStringsIntegerAfter2Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2);
int StringListCompareStringsIntegerAfter3Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2);
int StringListCompareStringsIntegerAfter4Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2);
int StringListCompareStringsFloatAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsFloatAfter2Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsFloatAfter3Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsFloatAfter4Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
// A field that is not a date counts as the current date and time, taken once per
// SetSortDescendingAndSort, so every comparison of that sort sees the same value (used
// directly in a CustomSort, the time is taken at each comparison).
int StringListCompareStringsDateAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsDateAfter2Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsDateAfter3Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);
int StringListCompareStringsDateAfter4Tabs(rtl::TStringList& list, int32_t index1, int32_t index2);

// Sets global_descending_sort to descending and custom-sorts list with compare (so with the
// field comparers True gives ascending order).
void SetSortDescendingAndSort(bool descending, rtl::TStringList& list,
                              const rtl::TStringListSortCompare& compare);

// "↑" when ascending, else "↓".
rtl::String AscendingSymbol(bool ascending);
// "name (arrow)" of the main level, then ", name (arrow)" of each further level up to level
// whose key differs from the level before it.
rtl::String ConcSortToStr(const Wdef::Ttreble_conc_sort& systems, basic_types::TSortLevel level,
                          const Wdef::T3ConcSortFeatures& features);

// The non-empty comma-separated tokens of orderText, each with its rank (0, 1, ... as given)
// in the Objects slot, sorted longest first, equal lengths by CrudeStringComparison.
std::unique_ptr<rtl::TStringList> CustomSortPreparedStringlist(const rtl::String& orderText);
// The sort key of line: each stretch that a token of order covers (searched in order's order,
// from the first position no earlier token covered) holds the character rank + 64; other
// characters keep their code.
rtl::String NormalisedLineForCustomSort(const rtl::String& line, const rtl::TStringList& order);
// The lines sorted by their keys (CrudeStringComparison), each with its input index in the
// Objects slot.
std::unique_ptr<rtl::TStringList> CustomLinesSorted(const rtl::TStringList& lines,
                                                    const rtl::TStringList& order);

} // namespace my_string_functions
