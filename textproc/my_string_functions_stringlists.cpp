/*
 * Converts between strings and rtl string lists, and edits lists in place by trimming, filtering,
 * sampling and reversing. Several routines use the lists' object slots for integers: the colour
 * splitter and the reverser write them, and the two formatting routines read them. The three
 * classes hook into the platform lists. TNotifyStringlist reports counts while SetTextStr fills
 * it, TFilenamesStringlist keeps lines naming existing files, and TInsertedTextPositionList owns
 * holders whose hit places CopyStringsReplacing reads in list order.
 */
#include "textproc/my_string_functions_stringlists.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/my_kpSmall.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "rtl/random.h"
#include "textproc/my_string_functions_lists.h"
#include "textproc/my_string_functions_splitting.h"
#include "unicode/uchar.h"

namespace my_string_functions {

namespace {

// Ends an update of a string list when it goes out of scope.
class TUpdateBracket {
public:
    // BeginUpdate here and EndUpdate in the destructor bracket the whole scope, so an early return
    // or an exception still ends the update; copying is deleted so EndUpdate runs once.
    explicit TUpdateBracket(rtl::TStrings& strings) : strings_(strings) { strings_.BeginUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;
    ~TUpdateBracket() { strings_.EndUpdate(); }

private:
    rtl::TStrings& strings_;
};

// With count 100, q is 25: top takes 0..25, middle 38..62 and bottom 75..99. Below 4 lines q is 0,
// so top and middle take one index each and bottom none, and only the miss limit ends the
// sampling.
bool InPreferredPart(int32_t r, int32_t count, Wdef::TSamplePreference preference) {
    const int32_t q = count / 4;
    switch (preference) {
    case Wdef::ts_top_quarter:
        return r <= q;
    case Wdef::ts_middle_quarter:
        return r >= count / 2 - q / 2 && r <= count / 2 + q / 2;
    case Wdef::ts_bottom_quarter:
        return r >= count - q;
    case Wdef::ts_anywhere:
        break;
    }
    return true;
}

} // namespace

std::vector<rtl::String> StringArrayFromString(char16_t sep, const rtl::String& s) {
    const auto list = StringListFromString(sep, s);
    std::vector<rtl::String> pieces;
    pieces.reserve(static_cast<size_t>(list->Count()));
    for (int32_t i = 0; i < list->Count(); ++i) {
        pieces.push_back(list->Get(i));
    }
    return pieces;
}

// With sep ',' the text "x",y gives x and y: the closing quote adds x, and the comma right after
// it is passed over. An opening quote adds nothing, so ab"c" makes one item abc, and a closing
// quote at the very end still leaves an empty last item.
int32_t StringToStringList(char16_t sep, const rtl::String& s, rtl::TStringList& list) {
    list.Clear();
    if (s.empty()) {
        return 0;
    }
    rtl::String item;
    bool quoted = false;
    bool afterQuote = false;
    for (char16_t c : s) {
        if (c == u'"') {
            if (quoted) {
                list.Add(item);
                item.clear();
            }
            quoted = !quoted;
            afterQuote = true;
            continue;
        }
        if (c == sep) {
            if (!afterQuote) {
                list.Add(item);
                item.clear();
            }
        } else {
            item.push_back(c);
        }
        afterQuote = false;
    }
    list.Add(item);
    return quoted ? -list.Count() : list.Count();
}

int32_t StringToStringListAllowDoubleQuotes(char16_t sep, const rtl::String& s,
                                            rtl::TStringList& list) {
    list.Clear();
    if (s.empty()) {
        return 0;
    }
    size_t start = 0;
    // Every separator cuts, so "a,,b" gives three pieces and "a," gives "a" and an empty last
    // piece.
    for (size_t p = s.find(sep); p != rtl::String::npos; p = s.find(sep, start)) {
        list.Add(s.substr(start, p - start));
        start = p + 1;
    }
    list.Add(s.substr(start));
    return list.Count();
}

std::unique_ptr<rtl::TStringList> StringToStringlistWithLineWidth(const rtl::String& s,
                                                                  int32_t width) {
    auto list = std::make_unique<rtl::TStringList>();
    if (width < 1) {
        list->Add(s);
        return list;
    }
    const size_t w = static_cast<size_t>(width);
    size_t p = 0; // the line's first index
    for (;;) {
        // Each cut leaves p at most s.size(), so this subtraction cannot wrap; width or fewer
        // remaining characters form the last line.
        if (s.size() - p <= w) {
            list->Add(s.substr(p));
            return list;
        }
        // Indices p + 1 .. p + width, all inside s since more than width characters remain.
        size_t cut = rtl::String::npos;
        // The scan stops above p, so a blank at the line's first index is never a cut. For "aaa
        // bbb ccc" with width 5 it finds index 3, giving "aaa", then index 7, giving "bbb", and
        // "ccc" remains.
        for (size_t i = p + w; i > p; --i) {
            if (s[i] == u' ') {
                cut = i;
                break;
            }
        }
        if (cut != rtl::String::npos) {
            list->Add(s.substr(p, cut - p));
            p = cut + 1;
            continue;
        }
        for (size_t i = p + w; i > p; --i) {
            if (u_isalnum(s[i]) == 0) {
                cut = i;
                break;
            }
        }
        // The fallback line takes its non-alphanumeric character along, so it can hold width + 1
        // characters; with none in reach, the line is cut after width characters.
        const size_t end = cut != rtl::String::npos ? cut + 1 : p + w;
        list->Add(s.substr(p, end - p));
        p = end;
    }
}

TArrayOfStringLists ArrayOfStringlists(const rtl::TStringList& lines, char16_t sep) {
    TArrayOfStringLists result;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const rtl::String line = lines.Get(i);
        // Skipping empty lines means a list's index in the result need not match its line's index;
        // the sign of StringToStringList's count is not kept.
        if (line.empty()) {
            continue;
        }
        auto list = std::make_unique<rtl::TStringList>();
        StringToStringList(sep, line, *list);
        result.push_back(std::move(list));
    }
    return result;
}

std::unique_ptr<rtl::TStringList> StringlistFromStringWithHexColourWords(const rtl::String& s) {
    auto list = std::make_unique<rtl::TStringList>();
    // lineStart is 1-based like the PosEx and Copy positions, and a PosEx result of 0 is taken as
    // no match.
    int32_t lineStart = 1;
    for (;;) {
        const int32_t mark = rtl::PosEx(u"<#", s, lineStart);
        const int32_t close = mark > 0 ? rtl::PosEx(u">", s, mark + 2) : 0;
        if (close == 0) {
            break;
        }
        // Trace for "red <#FF0000>apple pie": the mark is at 5 and ">" at 13, so "$FF0000" is read
        // and "red " is added. The blank at 19 makes "apple " the coloured line, and "pie" is the
        // last line.
        const int32_t colour = rtl::StrToInt(u"$" + rtl::Copy(s, mark + 2, close - mark - 2));
        list->Add(rtl::Copy(s, lineStart, mark - lineStart));
        const int32_t blank = rtl::PosEx(u" ", s, close + 1);
        // Without a blank, the colour just read is stored nowhere.
        if (blank == 0) {
            lineStart = close + 1; // the word joins the text after it
            continue;
        }
        list->AddObject(rtl::Copy(s, close + 1, blank - close), rtl::TObjectSlot::FromInt(colour));
        lineStart = blank + 1;
    }
    list->Add(rtl::Copy(s, lineStart, rtl::Length(s)));
    return list;
}

rtl::String StringListToString(char16_t sep, const rtl::TStringList& list, int32_t first,
                               int32_t maxLength) {
    const rtl::String separator(1, sep);
    rtl::String result;
    for (int32_t i = std::max(first, 0); i < list.Count(); ++i) {
        const rtl::String line = list.Get(i);
        if (line.empty()) {
            continue;
        }
        result = AddToListWithSeparatorIfNeeded(result, line, separator);
        // The limit is checked after each addition, so the result can pass maxLength by most of
        // one line. The etc. mark follows whenever any line comes after the last one taken, even
        // if only empty ones do.
        if (rtl::Length(result) >= maxLength) {
            if (i < list.Count() - 1) {
                result += u" " + GeneralRuntime1Const::_QXEtc();
            }
            break;
        }
    }
    return result;
}

rtl::String StringListToString(char16_t sep, const rtl::TStringList& list) {
    return StringListToString(sep, list, 0, std::numeric_limits<int32_t>::max());
}

void FormatStringListWithPOintersAsSingles(rtl::TStringList& list, const rtl::String& sep) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const float value = static_cast<float>(list.GetObject(i).AsInt());
        // Each line is rewritten in place, so a second call appends the number again.
        list.Put(i, list.Get(i) + sep + rtl::Format(u"%0.n", {value}));
    }
}

rtl::String StringListAsStringWithPointersFormattedAs(const rtl::TStringList& list,
                                                      const rtl::String& fmt) {
    rtl::String result;
    for (int32_t i = 0; i < list.Count(); ++i) {
        result += list.Get(i);
        // Nothing separates a line from its number or from the next line unless fmt supplies it.
        result += rtl::Format(fmt, {list.GetObject(i).AsInt()});
    }
    return result;
}

void TrimAStringlist(rtl::TStrings& strings, bool keepSingleEmpty, const TListProgress& progress,
                     bool& goOn) {
    goOn = true;
    int32_t i = 0;
    // goOn is re-read before each line, so clearing it while the walk runs stops it; the function
    // itself only sets it to true.
    while (goOn && i < strings.Count()) {
        const rtl::String line = strings.Get(i);
        const rtl::String trimmed = rtl::Trim(line);
        bool deleted = false;
        // Trimming can only shorten, so an equal length means a non-empty line needs no change;
        // such lines pass without a yield or a progress report.
        if (!line.empty() && trimmed.size() == line.size()) {
            ++i;
            continue;
        }
        if (!trimmed.empty()) {
            strings.Put(i, trimmed + u" ");
        } else if (!keepSingleEmpty || (i + 1 < strings.Count() && strings.Get(i + 1).empty())) {
            strings.Delete(i);
            deleted = true;
        }
        my_kpSmall::MyYieldProcess();
        if (progress && strings.Count() > 0) {
            // Widened to 64 bits so i * 100 cannot overflow before the division.
            progress(static_cast<int32_t>(static_cast<int64_t>(i) * 100 / strings.Count()));
        }
        // After a delete the next line has moved into index i, so i stays.
        if (!deleted) {
            ++i;
        }
    }
}

void TrimAStringlist(rtl::TStrings& strings, const TListProgress& progress, bool& goOn) {
    TrimAStringlist(strings, false, progress, goOn);
}

void StringListRemoveLinesMeetingCondition(rtl::TStringList* list,
                                           const TLineCondition& condition) {
    if (list == nullptr || !condition) {
        return;
    }
    // Walking backwards keeps the indexes still to be visited valid after each Delete.
    for (int32_t i = list->Count() - 1; i >= 0; --i) {
        if (condition(list->Get(i))) {
            list->Delete(i);
        }
    }
}

std::unique_ptr<rtl::TStringList> StringListRemovingAnyLines(const rtl::TStringList& list,
                                                             const TLineConversion& convert) {
    auto result = std::make_unique<rtl::TStringList>();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const rtl::String line = list.Get(i);
        if (!convert) {
            result->Add(line);
            continue;
        }
        const TConvertedStringAnd2BooleansRec answer = convert(line);
        // chuck wins over convert_it.
        if (answer.chuck) {
            continue;
        }
        result->Add(answer.convert_it ? answer.converted : line);
    }
    return result;
}

void CopyRandomSampleFromStringlistAtoB(const rtl::TStringList& a, rtl::TStringList& b, int32_t n,
                                        Wdef::TSamplePreference preference) {
    b.Clear();
    const int32_t count = a.Count();
    if (count <= n) {
        return;
    }
    rtl::Randomize();
    std::vector<bool> taken(static_cast<size_t>(count), false);
    int32_t misses = 0;
    // misses counts every draw outside the preferred part or of a line already taken, over the
    // whole run rather than in a row. With n of 0 or less, no draw is made.
    while (b.Count() < n) {
        my_kpSmall::MyYieldProcess();
        const int32_t r = rtl::Random(count);
        if (InPreferredPart(r, count, preference) && !taken[static_cast<size_t>(r)]) {
            taken[static_cast<size_t>(r)] = true;
            b.Add(a.Get(r));
        } else if (++misses > 1000) {
            break;
        }
    }
    // b ends in sort order, not in draw order or in a's order.
    b.Sort();
}

void RandomReduceStringlist(rtl::TStringList& list, int32_t n) {
    // The Count() > 0 test ends the loop on an empty list when n is negative.
    while (list.Count() > n && list.Count() > 0) {
        list.Delete(rtl::Random(list.Count()));
    }
}

void ReverseAStringList(rtl::TStringList& list) {
    const int32_t count = list.Count();
    if (count < 2) {
        return;
    }
    TUpdateBracket update(list);
    for (int32_t i = 0; i < count; ++i) {
        // Numbering the slots first lets each index travel with its line: for a, b, c the slots 0,
        // -1, -2 end as c -2, b -1, a 0. The middle line of an odd count stays in place.
        list.PutObject(i, rtl::TObjectSlot::FromInt(-i));
    }
    for (int32_t i = 0, j = count - 1; i < j; ++i, --j) {
        list.Exchange(i, j);
    }
}

void TNotifyStringlist::SetTextStr(const rtl::String& value) {
    TUpdateBracket update(*this);
    Clear();
    const size_t nul = value.find(u'\0');
    const std::u16string_view text =
        std::u16string_view(value).substr(0, nul == rtl::String::npos ? value.size() : nul);
    int32_t added = 0;
    const auto add = [&](std::u16string_view line) {
        Add(rtl::String(line));
        ++added;
        if (OnTellContagem && added % 256 == 255) {
            OnTellContagem(added);
        }
    };
    size_t p = 0;
    const rtl::String& lineBreak = LineBreak();
    // In this mode a lone CR, a lone LF and CR LF each end a line, while LF then CR makes two
    // breaks. A break at the very end adds no empty line, so "a\r\n" gives just "a".
    if (lineBreak == u"\r\n") {
        while (p < text.size()) {
            const size_t start = p;
            while (p < text.size() && text[p] != u'\r' && text[p] != u'\n') {
                ++p;
            }
            add(text.substr(start, p - start));
            if (p < text.size() && text[p] == u'\r') {
                ++p;
            }
            if (p < text.size() && text[p] == u'\n') {
                ++p;
            }
        }
    } else {
        while (p < text.size()) {
            const size_t lb =
                lineBreak.empty() ? std::u16string_view::npos : text.find(lineBreak, p);
            const size_t end = lb == std::u16string_view::npos ? text.size() : lb;
            add(text.substr(p, end - p));
            p = lb == std::u16string_view::npos ? end : end + lineBreak.size();
        }
    }
    // The total is reported even when it is 0.
    if (OnTellContagem) {
        OnTellContagem(added);
    }
}

rtl::String TFilenamesStringlist::FilenameInLine(const rtl::String& line) const {
    size_t start = 0;
    // Each tab-separated field is tried in order, the last one too, and a line without tabs is
    // tested whole.
    for (;;) {
        const size_t tab = line.find(u'\t', start);
        const rtl::String field =
            line.substr(start, tab == rtl::String::npos ? rtl::String::npos : tab - start);
        if (IsAnExistingFilename(field)) {
            return field;
        }
        if (tab == rtl::String::npos) {
            return {};
        }
        start = tab + 1;
    }
}

bool TFilenamesStringlist::IsAnExistingFilename(const rtl::String& name) const {
    std::error_code ec;
    // The error_code overload turns a filesystem error into false instead of an exception; a
    // directory does not count.
    return !name.empty() && std::filesystem::is_regular_file(rtl::StringToUtf8(name), ec);
}

void TFilenamesStringlist::ReduceToExistingFilenames() {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const rtl::String name = FilenameInLine(Get(i));
        if (name.empty()) {
            Delete(i);
        } else {
            Put(i, name);
        }
    }
}

TInsertedTextPositionList::~TInsertedTextPositionList() {
    // Clearing here, while the object is still a TInsertedTextPositionList, lets the Notify
    // override free each holder; from a base destructor that override would no longer be called.
    Clear();
}

int32_t TInsertedTextPositionList::Add(std::unique_ptr<TInsertedTextHolder> holder) {
    // Released only after Add returns, so if Add throws, the unique_ptr still frees the holder.
    const int32_t index = rtl::TList::Add(holder.get());
    holder.release(); // owned by the list from now on
    return index;
}

void TInsertedTextPositionList::Clear() {
    rtl::TList::Clear(); // each holder is freed as it is deleted (Notify)
}

TInsertedTextRec TInsertedTextPositionList::GetOne(int32_t i) const {
    if (i < 0 || i >= Count()) {
        return {};
    }
    const auto* holder = static_cast<const TInsertedTextHolder*>(Get(i));
    // A null item gives a zero record as well.
    return holder ? holder->data : TInsertedTextRec{};
}

int32_t TInsertedTextPositionList::GetAHitStart(int32_t i) const {
    return GetOne(i).hit_place_in_chars;
}

void TInsertedTextPositionList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TInsertedTextHolder*>(item);
    }
    rtl::TList::Notify(item, action);
}

rtl::String CopyStringsReplacing(const rtl::String& s, const rtl::String& old,
                                 const rtl::String& newText,
                                 const TInsertedTextPositionList& positions,
                                 basic_types::TRightOrLeft side) {
    const int64_t oldLen = rtl::Length(old);
    const int64_t length = rtl::Length(s);
    rtl::String result;
    result.reserve(static_cast<size_t>(
        std::max<int64_t>(0, length + positions.Count() * (rtl::Length(newText) - oldLen))));
    // Hit places are 1-based, so copied - 1 is the 0-based index of the next character to copy.
    int64_t copied = 1; // the first position not yet copied
    for (int32_t i = 0; i < positions.Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        const int64_t place = positions.GetAHitStart(i);
        // With at_right the place is one past the end of old, so stepping back oldLen characters
        // finds its start.
        const int64_t start = side == basic_types::at_left ? place : place - oldLen;
        // start < copied rejects overlaps and places before position 1, and the second test
        // rejects a hit running past the end. The characters at a hit are not compared with old:
        // the positions alone decide.
        if (start < copied || start + oldLen - 1 > length) {
            continue;
        }
        // Trace for s "abcabc", old "bc", new "X", at_left places 2 and 5: "a" then X, copied 4;
        // "a" then X, copied 7; nothing remains, giving "aXaX".
        result.append(s, static_cast<size_t>(copied - 1), static_cast<size_t>(start - copied));
        result += newText;
        copied = start + oldLen;
    }
    result.append(s, static_cast<size_t>(copied - 1), rtl::String::npos);
    return result;
}

} // namespace my_string_functions
