/*
 * Reads and builds tab-separated fields within single lines, and sorts TStringList lines by one of
 * those fields or by a custom token order. AfterTabPart picks the field after the nth tab and
 * PreTabPart the text before the first tab; the integer, float and date readers build on them,
 * each with its own fallback when a field is unreadable. The StringListCompare... functions are
 * CustomSort comparers for fields 1 to 4 read as text, integer, float or date.
 * SetSortDescendingAndSort sets the shared global_descending_sort flag they read, and fixes one
 * current time for undated fields, before sorting. For a custom order,
 * CustomSortPreparedStringlist prepares the tokens, and CustomLinesSorted then sorts lines by keys
 * from NormalisedLineForCustomSort.
 */
#include "textproc/my_string_functions_tabs.h"

#include <optional>
#include <vector>

#include "foundation/Useful_Classes_base_compares.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_message_tables.h"
#include "os/files.h"
#include "rtl/ansi_strings.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_lists.h"
#include "textproc/my_string_functions_numbers.h"
#include "textproc/my_string_functions_splitting.h"

namespace my_string_functions {

namespace {

constexpr char16_t kTab = u'\t';

// The time that non-dates count as during one SetSortDescendingAndSort; unset outside one.
thread_local std::optional<rtl::TDateTime> sortNow;

// Reduces a comparison result to -1, 0 or 1.
int Sign(int32_t v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The field comparers sort descending unless global_descending_sort is set.
int FieldOrder(int ascendingResult) {
    return Useful_Classes_base::global_descending_sort ? ascendingResult : -ascendingResult;
}

// Compares field n of two lines as text; n counts tabs, so 1 is the field after the first tab.
int CompareStrField(rtl::TStringList& list, int32_t i1, int32_t i2, int32_t n) {
    return FieldOrder(Useful_Classes_base::Compare2Strings(AfterTabPart(list.StringRef(i1), n),
                                                           AfterTabPart(list.StringRef(i2), n)));
}

// Fields that cannot be read come back as -1, so they all sort together at that value.
int CompareIntegerField(rtl::TStringList& list, int32_t i1, int32_t i2, int32_t n) {
    return FieldOrder(Useful_Classes_base::CompareLongints(
        AfterTabIntegerOf(list.StringRef(i1), n), AfterTabIntegerOf(list.StringRef(i2), n)));
}

// Unreadable fields read as -1.0, so they sort together at that value.
int CompareFloatField(rtl::TStringList& list, int32_t i1, int32_t i2, int32_t n) {
    return FieldOrder(Useful_Classes_base::CompareSingles(AfterTabFloatOf(list.StringRef(i1), n),
                                                          AfterTabFloatOf(list.StringRef(i2), n)));
}

// Field n read as a date and time; none when it is not one.
std::optional<rtl::TDateTime> FieldDate(const rtl::String& s, int32_t n) {
    rtl::TDateTime value = 0.0;
    // The text is parsed with the format that Wdef::Global_StringToDateTimeFormat returns.
    if (rtl::TryStrToDateTime(AfterTabPart(s, n), value, Wdef::Global_StringToDateTimeFormat())) {
        return value;
    }
    return std::nullopt;
}

// During a sort, a non-date takes the sort's fixed time, so all non-dates compare equal to each
// other; outside a sort, it takes the current time.
rtl::TDateTime DateForSort(const rtl::String& s, int32_t n) {
    if (const std::optional<rtl::TDateTime> date = FieldDate(s, n)) {
        return *date;
    }
    return sortNow ? *sortNow : rtl::Now();
}

int CompareDateField(rtl::TStringList& list, int32_t i1, int32_t i2, int32_t n) {
    return FieldOrder(Useful_Classes_base::CompareDates(DateForSort(list.StringRef(i1), n),
                                                        DateForSort(list.StringRef(i2), n)));
}

} // namespace

// Returns the field after the nth tab, ending at the next tab or at the end of the text. An n
// below 1, or fewer than n tabs, gives empty text; for example, "a\tb\tc" gives "c" for n 2 and ""
// for n 3.
rtl::String AfterTabPart(const rtl::String& s, int32_t n) {
    if (n < 1) {
        return {};
    }
    size_t start = 0;
    for (int32_t k = 0; k < n; ++k) {
        const size_t tab = s.find(kTab, start);
        if (tab == rtl::String::npos) {
            return {};
        }
        start = tab + 1;
    }
    const size_t end = s.find(kTab, start);
    return s.substr(start, end == rtl::String::npos ? rtl::String::npos : end - start);
}

// A line without a tab gives empty text, not the whole line, because PreXCharOf returns empty when
// the character is missing.
rtl::String PreTabPart(const rtl::String& s) {
    return PreXCharOf(kTab, s);
}

// Returns everything after the first c; the result is empty when c is absent or is the last
// character.
rtl::String AfterXCharOf(char16_t c, const rtl::String& s) {
    const size_t p = s.find(c);
    return p == rtl::String::npos ? rtl::String() : s.substr(p + 1);
}

// Returns the text before the first c; the result is empty when c is absent or is the first
// character.
rtl::String PreXCharOf(char16_t c, const rtl::String& s) {
    const size_t p = s.find(c);
    return p == rtl::String::npos ? rtl::String() : s.substr(0, p);
}

rtl::String PreTabPathAndFilenameOf(const rtl::String& s) {
    return PreTabPart(s);
}

// The path is dropped, so only the bare file name of the pre-tab part is returned.
rtl::String PreTabFilenameOf(const rtl::String& s) {
    return os::ExtractFileName(PreTabPart(s));
}

// DigitsOnlyOf filters the field before parsing; an empty result, or one TryStrToInt rejects, such
// as a number too large for 32 bits, gives -1.
int32_t AfterTabIntegerOf(const rtl::String& s, int32_t n) {
    int32_t value = 0;
    return rtl::TryStrToInt(DigitsOnlyOf(AfterTabPart(s, n)), value) ? value : -1;
}

// -1.0 marks an unreadable field; a value that reads is narrowed from double to float.
float AfterTabFloatOf(const rtl::String& s, int32_t n) {
    double value = 0.0;
    if (!rtl::TryStrToFloat(AfterTabPart(s, n), value)) {
        return -1.0f;
    }
    return static_cast<float>(value);
}

// Unlike the sort comparers, a non-date here becomes the current time at each call.
rtl::TDateTime AfterTabDateOf(const rtl::String& s, int32_t n) {
    if (const std::optional<rtl::TDateTime> date = FieldDate(s, n)) {
        return *date;
    }
    return rtl::Now();
}

// The whole pre-tab part is compared with == and so is case-sensitive; lines without a tab match
// only an empty name. Returns -1 when no line matches.
int32_t IndexOfPreTabFnameOnly(const rtl::TStrings& list, const rtl::String& name) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (PreTabPart(list.Get(i)) == name) {
            return i;
        }
    }
    return -1;
}

// An empty a gives b alone, without a leading tab.
rtl::String AddWithTab(const rtl::String& a, const rtl::String& b) {
    return a.empty() ? b : a + kTab + b;
}

// Returns the text after the first '=', so "key=a=b" gives "a=b"; the result is empty when there
// is no '='.
rtl::String ValueString(const rtl::String& s) {
    return AfterXCharOf(u'=', s);
}

// i is the 1-based position of the first open character, and s is the text between it and the next
// close after it; for example, '(' and ')' on "f(ab)" give i 2 and s "ab". With no open, both keep
// their default values; with no close, only i is set.
Useful_Classes_base::TStringAndIntegerRec ExtractFromWithinBrackets(char16_t open, char16_t close,
                                                                    const rtl::String& s) {
    Useful_Classes_base::TStringAndIntegerRec result;
    const size_t p = s.find(open);
    if (p == rtl::String::npos) {
        return result;
    }
    result.i = static_cast<int32_t>(p) + 1;
    const size_t q = s.find(close, p + 1);
    if (q != rtl::String::npos) {
        result.s = s.substr(p + 1, q - p - 1);
    }
    return result;
}

rtl::String TabbedNumbersToBracketedNumbers(const rtl::String& s) {
    // Items are split at commas and trimmed, and items without a tab are skipped. Only the field
    // right after the first tab is used, so "a\t1, b\t2, c" gives "a (1),b (2)".
    const std::unique_ptr<rtl::TStringList> items = StringListFromString(u',', s);
    rtl::String result;
    for (int32_t i = 0; i < items->Count(); ++i) {
        const rtl::String item = rtl::Trim(items->StringRef(i));
        if (item.find(kTab) == rtl::String::npos) {
            continue;
        }
        result = AddToListWithSeparatorIfNeeded(
            result, rtl::Format(u"%s (%s)", {PreTabPart(item), AfterTabPart(item, 1)}), u",");
    }
    return result;
}

// Keeps the text before "(", including any blank before it, then adds a tab and the bracketed text
// read through NumberedStringValue and written as an integer. Text that lacks either bracket is
// returned unchanged.
rtl::String BracketedNumberToTabbedNumber(const rtl::String& s) {
    const size_t p = s.find(u'(');
    if (p == rtl::String::npos) {
        return s;
    }
    const size_t q = s.find(u')', p + 1);
    if (q == rtl::String::npos) {
        return s;
    }
    return s.substr(0, p) + kTab + rtl::IntToStr(NumberedStringValue(s.substr(p + 1, q - p - 1)));
}

// Names compare upper-cased and without their folders, so equal names in different folders tie.
// This comparer negates its result when global_descending_sort is set, the reverse of the field
// comparers.
int StringListCompareStringsFilenamePreTab(rtl::TStringList& list, int32_t index1, int32_t index2) {
    const int r = Useful_Classes_base::Compare2Strings(
        rtl::AnsiUpperCase(PreTabFilenameOf(list.StringRef(index1))),
        rtl::AnsiUpperCase(PreTabFilenameOf(list.StringRef(index2))));
    return Useful_Classes_base::global_descending_sort ? -r : r;
}

// The fixed-field comparers below only bind n so that each fits CustomSort's comparer signature.
int StringListCompareStringsStrAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareStrField(list, index1, index2, 1);
}
int StringListCompareStringsStrAfter2Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareStrField(list, index1, index2, 2);
}
int StringListCompareStringsStrAfter3Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareStrField(list, index1, index2, 3);
}
int StringListCompareStringsStrAfter4Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareStrField(list, index1, index2, 4);
}
int StringListCompareStringsIntegerAfter1Tab(rtl::TStringList& list, int32_t index1,
                                             int32_t index2) {
    return CompareIntegerField(list, index1, index2, 1);
}
int StringListCompareStringsIntegerAfter2Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2) {
    return CompareIntegerField(list, index1, index2, 2);
}
int StringListCompareStringsIntegerAfter3Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2) {
    return CompareIntegerField(list, index1, index2, 3);
}
int StringListCompareStringsIntegerAfter4Tabs(rtl::TStringList& list, int32_t index1,
                                              int32_t index2) {
    return CompareIntegerField(list, index1, index2, 4);
}
int StringListCompareStringsFloatAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareFloatField(list, index1, index2, 1);
}
int StringListCompareStringsFloatAfter2Tabs(rtl::TStringList& list, int32_t index1,
                                            int32_t index2) {
    return CompareFloatField(list, index1, index2, 2);
}
int StringListCompareStringsFloatAfter3Tabs(rtl::TStringList& list, int32_t index1,
                                            int32_t index2) {
    return CompareFloatField(list, index1, index2, 3);
}
int StringListCompareStringsFloatAfter4Tabs(rtl::TStringList& list, int32_t index1,
                                            int32_t index2) {
    return CompareFloatField(list, index1, index2, 4);
}
int StringListCompareStringsDateAfter1Tab(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareDateField(list, index1, index2, 1);
}
int StringListCompareStringsDateAfter2Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareDateField(list, index1, index2, 2);
}
int StringListCompareStringsDateAfter3Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareDateField(list, index1, index2, 3);
}
int StringListCompareStringsDateAfter4Tabs(rtl::TStringList& list, int32_t index1, int32_t index2) {
    return CompareDateField(list, index1, index2, 4);
}

// global_descending_sort stays as set after the call, and every comparer above reads it. The
// previous sortNow is restored on both normal and exceptional exit, so a sort run inside another
// one does not leave the outer sort's fixed time replaced.
void SetSortDescendingAndSort(bool descending, rtl::TStringList& list,
                              const rtl::TStringListSortCompare& compare) {
    Useful_Classes_base::global_descending_sort = descending;
    // Non-dates count as one time for the whole sort (restored for a sort run inside one).
    const std::optional<rtl::TDateTime> outer = sortNow;
    // With one time for the whole sort, undated lines stay equal to each other; reading the clock
    // at each comparison could order them inconsistently.
    sortNow = rtl::Now();
    try {
        list.CustomSort(compare);
    } catch (...) {
        sortNow = outer;
        throw;
    }
    sortNow = outer;
}

rtl::String AscendingSymbol(bool ascending) {
    // Gives an up arrow for ascending and a down arrow for descending.
    return ascending ? u"\u2191" : u"\u2193";
}

// Lists the main sort system, then each later level up to level and below kSortLevelCount, leaving
// out a level whose system repeats the one just before it; for example, systems A, A, B at level 2
// give two items. Each item is the system's name followed by its direction arrow in brackets.
rtl::String ConcSortToStr(const Wdef::Ttreble_conc_sort& systems, basic_types::TSortLevel level,
                          const Wdef::T3ConcSortFeatures& features) {
    const auto item = [&](int k) {
        return rtl::Format(
            u"%s (%s)", {Wdef::sort_str_arr[systems[k]](), AscendingSymbol(features.ascending[k])});
    };
    rtl::String result = item(basic_types::main_sort);
    for (int k = 1; k <= static_cast<int>(level) && k < basic_types::kSortLevelCount; ++k) {
        if (systems[k] != systems[k - 1]) {
            result = AddToListWithSeparatorIfNeeded(result, item(k), u",");
        }
    }
    return result;
}

// Splits the comma-separated order text, drops empty tokens, and tags each kept token with its
// 0-based place in that order.
std::unique_ptr<rtl::TStringList> CustomSortPreparedStringlist(const rtl::String& orderText) {
    const std::unique_ptr<rtl::TStringList> tokens = CommaSeparatedStrings(orderText);
    auto result = std::make_unique<rtl::TStringList>();
    for (int32_t i = 0; i < tokens->Count(); ++i) {
        const rtl::String& token = tokens->StringRef(i);
        if (!token.empty()) {
            result->AddObject(token, rtl::TObjectSlot::FromInt(result->Count()));
        }
    }
    // Longer tokens go first, so NormalisedLineForCustomSort marks them before a shorter token
    // inside them can claim their characters; tokens of equal length fall back to
    // CrudeStringComparison.
    result->CustomSort([](rtl::TStringList& list, int32_t i1, int32_t i2) {
        const rtl::String& a = list.StringRef(i1);
        const rtl::String& b = list.StringRef(i2);
        if (a.size() != b.size()) {
            return a.size() > b.size() ? -1 : 1;
        }
        return Sign(Useful_Classes_base::CrudeStringComparison(a, b));
    });
    return result;
}

// Builds a sort key as long as the line by overwriting each occurrence of an order token with one
// mark, code 64 plus the token's place, so tokens earlier in the order sort lower; uncovered
// characters stay as they are. For example, order "x,yy" gives x place 0 and yy place 1, yy is
// tried first, and "yyx" becomes "AA@".
rtl::String NormalisedLineForCustomSort(const rtl::String& line, const rtl::TStringList& order) {
    rtl::String key = line;
    std::vector<bool> covered(line.size(), false);
    // Each search starts after the leading run of covered characters, and the loop stops once
    // every character is covered.
    size_t firstFree = 0;
    for (int32_t t = 0; t < order.Count(); ++t) {
        while (firstFree < covered.size() && covered[firstFree]) {
            ++firstFree;
        }
        if (firstFree >= covered.size()) {
            break;
        }
        const rtl::String& token = order.StringRef(t);
        if (token.empty()) {
            continue;
        }
        const char16_t mark = static_cast<char16_t>(order.Objects(t).AsInt() + 64);
        size_t p = line.find(token, firstFree);
        while (p != rtl::String::npos) {
            for (size_t k = p; k < p + token.size(); ++k) {
                covered[k] = true;
                key[k] = mark;
            }
            p = line.find(token, p + token.size());
        }
    }
    return key;
}

// Sorts keys built by NormalisedLineForCustomSort, each carrying its line's original index in its
// object slot, then swaps each key back for its original line. The returned list keeps those
// indices as objects.
std::unique_ptr<rtl::TStringList> CustomLinesSorted(const rtl::TStringList& lines,
                                                    const rtl::TStringList& order) {
    auto result = std::make_unique<rtl::TStringList>();
    result->SetCapacity(lines.Count());
    for (int32_t i = 0; i < lines.Count(); ++i) {
        result->AddObject(NormalisedLineForCustomSort(lines.StringRef(i), order),
                          rtl::TObjectSlot::FromInt(i));
    }
    result->CustomSort([](rtl::TStringList& list, int32_t i1, int32_t i2) {
        return Sign(
            Useful_Classes_base::CrudeStringComparison(list.StringRef(i1), list.StringRef(i2)));
    });
    for (int32_t i = 0; i < result->Count(); ++i) {
        // The objects moved with their keys during the sort, so each one still points at its key's
        // source line.
        result->Put(i, lines.StringRef(result->Objects(i).AsInt()));
    }
    return result;
}

} // namespace my_string_functions
