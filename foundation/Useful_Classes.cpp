/*
 * Holds search-word lists and folder-sharing file lists. A search word carries markers (leading *,
 * ==word==, leading ~, trailing *); FlagsFromSW strips them into flags and SWStringPlusFlags puts
 * bounds and case back. TSimpleSearchlist owns heap TSearchContextHolder records: lines from a
 * file or string list are split on " -> " and commas, and each piece is read as key=value or as up
 * to six tab columns. TFolderEfficientFileStringlist stores each file as a short name plus an
 * index into a folder list that only grows until Clear, so full names are rebuilt on demand.
 * HeadersOfN builds header records whose last width makes up the rest of 100.
 */
#include "foundation/Useful_Classes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "intl/casing.h"
#include "rtl/numbers.h"

namespace Useful_Classes {

using namespace Useful_Classes_base;
using my_types::TMySearchFlags;

namespace {

// The path delimiter used by FolderOf, NameOf and GetFullFilename.
constexpr char16_t kDelimiter = u'/';

bool StartsWith(const rtl::String& s, std::u16string_view prefix) {
    return s.size() >= prefix.size() && std::u16string_view(s).substr(0, prefix.size()) == prefix;
}

bool EndsWith(const rtl::String& s, std::u16string_view suffix) {
    return s.size() >= suffix.size() &&
           std::u16string_view(s).substr(s.size() - suffix.size()) == suffix;
}

// An empty name is false without touching the file system. A status error counts as missing, and a
// directory does not count.
bool FileExists(const rtl::String& name) {
    if (name.empty()) {
        return false;
    }
    std::error_code ec;
    const auto st = std::filesystem::status(std::filesystem::path(rtl::StringToUtf8(name)), ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

// The folder part with its trailing delimiter, and the file name.
rtl::String FolderOf(const rtl::String& full) {
    // "a/b/c.txt" gives "a/b/", with the delimiter kept. A name without one gives ''.
    const size_t at = full.rfind(kDelimiter);
    return at == rtl::String::npos ? rtl::String() : full.substr(0, at + 1);
}

rtl::String NameOf(const rtl::String& full) {
    const size_t at = full.rfind(kDelimiter);
    // "a/b/c.txt" gives "c.txt". A name without a delimiter comes back whole.
    return at == rtl::String::npos ? full : full.substr(at + 1);
}

// A word column: the markers become flags, and the word is upper-cased unless case-sensitive.
TWordAndSearchFlags WordOf(const rtl::String& text) {
    TWordAndSearchFlags w;
    w.wd = text;
    // FlagsFromSW strips the markers from w.wd in place, so the stored word holds none.
    w.flags = FlagsFromSW(w.wd);
    if (!w.flags.Contains(my_types::myCaseIsSensitive)) {
        // Upper-casing makes later comparisons ignore case, unless ==word== asked for case.
        w.wd = intl::PlainUpperCased(w.wd);
    }
    return w;
}

// A number column in the user's number format, rounded halves to even; false when it is empty
// or does not convert.
bool NumberOf(const rtl::String& text, int32_t& value) {
    double d = 0.0;
    // On false, value is left untouched, so the field keeps its prior content.
    if (text.empty() || !rtl::TryStrToFloat(text, d, WinGenOk::UserDefaultFormatSettings())) {
        return false;
    }
    // The range test comes before rounding so the int64 conversion cannot overflow, and it also
    // rejects NaN. 2147483647.5 passes here, rounds to even 2147483648 and is refused below.
    // -2147483648.5 rounds to -2147483648 and is kept.
    if (!(d >= -2147483648.5 && d <= 2147483647.5)) {
        return false;
    }
    const int64_t r = rtl::Round(d);
    if (r < INT32_MIN || r > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(r);
    return true;
}

TMySimpleSearchRecHolder* HolderOf(const rtl::TStringList& files, int32_t i) {
    if (i < 0 || i >= files.Count()) {
        return nullptr;
    }
    // A slot whose object is not a TMySimpleSearchRecHolder gives nullptr. So does an index out of
    // range.
    return dynamic_cast<TMySimpleSearchRecHolder*>(files.GetObject(i).AsObject());
}

} // namespace

TSimpleSearchSettings DefaultSimpleSearchSettings() {
    return {60, 200};
}

// ---- Search-word markers ---------------------------------------------------------------------

TMySearchFlags FlagsFromSW(rtl::String& s) {
    // Both bounds are on by default. Only one of the three leading forms applies, and the trailing
    // * is checked afterwards. "*abc*" gives "abc" with no bounds; "==Ab==" gives "Ab", bounded
    // and case-sensitive; "~x" gives "x", to avoid.
    TMySearchFlags flags{my_types::myLeftBounded, my_types::myRightBounded};
    if (s.empty()) {
        return flags;
    }
    if (s[0] == u'*') {
        s.erase(0, 1);
        flags.Exclude(my_types::myLeftBounded);
    } else if (s.size() >= 4 && StartsWith(s, u"==") && EndsWith(s, u"==")) {
        s = s.substr(2, s.size() - 4);
        flags.Include(my_types::myCaseIsSensitive);
    } else if (s[0] == u'~') {
        s.erase(0, 1);
        flags.Include(my_types::mySW_To_Avoid);
    }
    // Checked on what remains. "*" alone loses its star to the leading test and ends as '' with
    // only the left bound off.
    if (!s.empty() && s.back() == u'*') {
        s.pop_back();
        flags.Exclude(my_types::myRightBounded);
    }
    return flags;
}

// Stars are added inside the == pair. mySW_To_Avoid gets no ~ back.
rtl::String SWStringPlusFlags(const rtl::String& s, TMySearchFlags flags) {
    rtl::String r = s;
    if (!flags.Contains(my_types::myLeftBounded)) {
        r = u"*" + r;
    }
    if (!flags.Contains(my_types::myRightBounded)) {
        r += u"*";
    }
    if (flags.Contains(my_types::myCaseIsSensitive)) {
        r = u"==" + r + u"==";
    }
    return r;
}

rtl::String KeyOfKeyPlusValue(const rtl::String& s) {
    const size_t at = s.find(u'=');
    // The key is trimmed. A string without '=' gives ''.
    return at == rtl::String::npos ? rtl::String()
                                   : rtl::Trim(std::u16string_view(s).substr(0, at));
}

int32_t ValueOfKeyPlusValue(const rtl::String& s) {
    const size_t at = s.find(u'=');
    int32_t n = 0;
    if (at == rtl::String::npos ||
        !rtl::TryStrToInt(rtl::Trim(std::u16string_view(s).substr(at + 1)), n)) {
        return 0;
    }
    return n;
}

// ---- TIndexCheckList and TSimpleSearchlist ---------------------------------------------------

bool TIndexCheckList::IndexAssignedOK(int32_t index) const {
    // The list's own valid-index test, used by Item and FreeAndNilOne.
    return index >= 0 && index < Count();
}

TSimpleSearchlist::TSimpleSearchlist(const TSimpleSearchSettings& aSettings)
    : Settings(aSettings) {}

TSimpleSearchlist::~TSimpleSearchlist() {
    // Clearing in the destructor makes Notify free every remaining holder.
    Clear();
}

void TSimpleSearchlist::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        // Every removal through TList reports lnDeleted here, so the list owns each holder and
        // frees it.
        delete static_cast<TSearchContextHolder*>(item);
    }
}

void TSimpleSearchlist::Clear() {
    rtl::TList::Clear(); // each holder is freed as its slot goes
}

const TSearchContextHolder* TSimpleSearchlist::Item(int32_t i) const {
    // An index out of range gives nullptr, which the getters below turn into empty results.
    return IndexAssignedOK(i) ? static_cast<const TSearchContextHolder*>(rtl::TList::Get(i))
                              : nullptr;
}

int32_t TSimpleSearchlist::AddOne(const TSearchContextRec& r) {
    // Held by unique_ptr until Add has stored it, so an exception from Add frees it.
    auto holder = std::make_unique<TSearchContextHolder>(r);
    const int32_t index = rtl::TList::Add(holder.get());
    holder.release(); // owned by the list now
    return index;
}

int32_t TSimpleSearchlist::AddAll(const TSimpleSearchlist& other) {
    // Settings are taken from other. Existing records stay and copies of other's records are
    // appended. The result is the new count.
    Settings = other.Settings;
    const int32_t n = other.Count();
    for (int32_t i = 0; i < n; ++i) {
        AddOne(other.GetASearchRec(i));
    }
    return Count();
}

TSearchContextRec TSimpleSearchlist::GetASearchRec(int32_t i) const {
    const TSearchContextHolder* h = Item(i);
    return h ? h->data : TSearchContextRec{};
}

rtl::String TSimpleSearchlist::GetATypedInSW(int32_t i) const {
    const TSearchContextHolder* h = Item(i);
    // The word as typed, with its markers put back.
    return h ? SWStringPlusFlags(h->data.mainwd.wd, h->data.mainwd.flags) : rtl::String();
}

int32_t TSimpleSearchlist::IndexOfSimpleSearchRecSeek(const rtl::String& Value) const {
    for (int32_t i = 0; i < Count(); ++i) {
        // Exact comparison with the stored word, which is upper-cased unless case-sensitive, so
        // Value must already be in that form. -1 when not found.
        if (const TSearchContextHolder* h = Item(i); h && h->data.mainwd.wd == Value) {
            return i;
        }
    }
    return -1;
}

// The separator goes only between words.
rtl::String TSimpleSearchlist::AsText(const rtl::String& separator) const {
    rtl::String result;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!result.empty()) {
            result += separator;
        }
        result += GetASearchRec(i).mainwd.wd;
    }
    return result;
}

bool TSimpleSearchlist::LoadFromFile(const rtl::String& f, bool require_equals_sign) {
    // Cleared first, so a missing file leaves the list empty and returns false.
    Clear();
    if (!FileExists(f)) {
        return false;
    }
    rtl::TStringList lines;
    lines.LoadFromFile(f);
    // PreParseTheList and PreParseAString do nothing in this class.
    PreParseTheList(lines);
    LoadFromAStringlist(lines, require_equals_sign);
    return true;
}

void TSimpleSearchlist::LoadFromAStringlist(const rtl::TStrings& aStrings,
                                            bool require_equals_sign) {
    static constexpr std::u16string_view kArrow = u" -> ";
    for (int32_t n = 0; n < aStrings.Count(); ++n) {
        my_kpSmall::MyYieldProcess();
        rtl::String line = rtl::Trim(aStrings.Get(n));
        // Lines starting with ; or // are skipped after trimming.
        if (line.empty() || StartsWith(line, u";") || StartsWith(line, u"//")) {
            continue;
        }
        line = PreParseAString(line);
        if (line.empty()) {
            continue;
        }
        std::u16string_view rest(line);
        // Each pass takes at most one piece before " -> " and then one comma piece. "a -> b, c"
        // loads "a", "b" and "c". The arrow is searched in the whole remainder, though, so "a, b
        // -> c" loads "a, b" as one piece and then "c".
        while (true) {
            if (const size_t arrow = rest.find(kArrow); arrow != std::u16string_view::npos) {
                LoadFromAString(rtl::Trim(rest.substr(0, arrow)), require_equals_sign);
                rest = rest.substr(arrow + kArrow.size());
            }
            const size_t comma = rest.find(u',');
            if (comma == std::u16string_view::npos) {
                LoadFromAString(rtl::Trim(rest), require_equals_sign);
                break;
            }
            LoadFromAString(rtl::Trim(rest.substr(0, comma)), require_equals_sign);
            rest = rest.substr(comma + 1);
        }
    }
}

// Reads one piece in one of three forms. Empty pieces produce an empty word and are dropped at the
// end.
void TSimpleSearchlist::LoadFromAString(const rtl::String& aString, bool require_equals_sign) {
    TSearchContextRec r;
    const size_t equals = aString.find(u'=');
    if (require_equals_sign) {
        if (equals == rtl::String::npos) {
            // With an equals sign required, a piece without one is ignored.
            return;
        }
        r.mainwd = WordOf(KeyOfKeyPlusValue(aString));
        r.n_wanted = ValueOfKeyPlusValue(aString);
    } else if (equals != rtl::String::npos) {
        r.mainwd = WordOf(rtl::Trim(std::u16string_view(aString).substr(0, equals)));
        int32_t n = 0;
        // n_wanted is set only when the value after '=' is an integer.
        if (rtl::TryStrToInt(rtl::Trim(std::u16string_view(aString).substr(equals + 1)), n)) {
            r.n_wanted = n;
        }
    } else {
        size_t from = 0;
        // Tab columns: 1 main word, 2 and 3 context words, 4 seek span, 5 other words required, 6
        // count wanted; further columns are ignored. After the last field, from becomes size+1 and
        // the loop stops. "w\t" still reads an empty column 2.
        for (int column = 1; column <= 6 && from <= aString.size(); ++column) {
            size_t tab = aString.find(u'\t', from);
            if (tab == rtl::String::npos) {
                tab = aString.size();
            }
            const rtl::String field = aString.substr(from, tab - from);
            switch (column) {
            case 1:
                r.mainwd = WordOf(field);
                break;
            case 2:
            case 3:
                r.context_words[column - 2] = WordOf(field);
                break;
            case 4:
                NumberOf(field, r.context_seek_span);
                break;
            case 5:
                NumberOf(field, r.otherSWs_required);
                break;
            default:
                NumberOf(field, r.n_wanted);
                break;
            }
            from = tab + 1;
        }
    }
    // A count of 0 from any form, or a value that did not parse, becomes 1.
    if (r.n_wanted == 0) {
        r.n_wanted = 1;
    }
    // A piece such as "=5", or "*" which strips to '', adds nothing.
    if (!r.mainwd.wd.empty()) {
        AddOne(r);
    }
}

void TSimpleSearchlist::PreParseTheList(rtl::TStrings&) {}

rtl::String TSimpleSearchlist::PreParseAString(const rtl::String& s) {
    return s;
}

// ---- TMySimpleSearchRecHolderStringlist ------------------------------------------------------

const rtl::String& TMySimpleSearchRecHolderStringlist::StringRef(int32_t index) const {
    // A static empty string keeps the returned reference valid for a missing holder.
    static const rtl::String kNone;
    const TMySimpleSearchRecHolder* h = HolderOf(*this, index);
    return h ? h->data.ShortName : kNone;
}

void TMySimpleSearchRecHolderStringlist::FreeAndNilOne(int32_t index) {
    if (IndexAssignedOK(index) && GetObject(index).Assigned()) {
        // Only the object slot is cleared; the string and the index stay.
        PutObject(index, nullptr);
    }
}

TMySimpleSearchRec TMySimpleSearchRecHolderStringlist::GetASimpleSearchRec(int32_t i) const {
    const TMySimpleSearchRecHolder* h = HolderOf(*this, i);
    return h ? h->data : TMySimpleSearchRec{};
}

int32_t TMySimpleSearchRecHolderStringlist::GetAFolderNumber(int32_t i) const {
    const TMySimpleSearchRecHolder* h = HolderOf(*this, i);
    return h ? h->data.folder_number : 0;
}

// ---- TFolderEfficientFileStringlist ----------------------------------------------------------

TFolderEfficientFileStringlist::TFolderEfficientFileStringlist()
    : files(std::make_unique<TMySimpleSearchRecHolderStringlist>()),
      folders(std::make_unique<rtl::TStringList>()) {}

int32_t TFolderEfficientFileStringlist::FindFolder(const rtl::String& folder) const {
    for (int32_t i = 0; i < folders->Count(); ++i) {
        // Exact, case-sensitive comparison of folder strings, in list order.
        if (folders->Get(i) == folder) {
            return i;
        }
    }
    return -1;
}

int32_t TFolderEfficientFileStringlist::FolderIndex(const rtl::String& folder) {
    const int32_t i = FindFolder(folder);
    // Each folder is added once. Delete removes files only, so folder numbers stay valid until
    // Clear.
    return i >= 0 ? i : folders->Add(folder);
}

int32_t TFolderEfficientFileStringlist::AddOne(const rtl::String& full) {
    TMySimpleSearchRec r;
    // "a/b/c.txt" registers the folder "a/b/" (or finds it) and stores "c.txt" with that folder's
    // number.
    r.folder_number = FolderIndex(FolderOf(full));
    r.ShortName = NameOf(full);
    return AddOne(r.folder_number, r);
}

int32_t TFolderEfficientFileStringlist::AddOne(const rtl::String& afolder,
                                               TMySimpleSearchRec file_info) {
    // Any folder_number the caller set is replaced by the index of afolder.
    file_info.folder_number = FolderIndex(afolder);
    return AddOne(file_info.folder_number, file_info);
}

// The first parameter is not used; the number must already be in file_info. The list string is the
// short name, which IndexOfShortName searches.
int32_t TFolderEfficientFileStringlist::AddOne(int32_t, const TMySimpleSearchRec& file_info) {
    return files->AddObject(file_info.ShortName,
                            std::make_unique<TMySimpleSearchRecHolder>(file_info));
}

int32_t TFolderEfficientFileStringlist::Count() const {
    return files->Count();
}

void TFolderEfficientFileStringlist::Delete(int32_t index) {
    files->Delete(index);
}

void TFolderEfficientFileStringlist::Clear() {
    // The folders go too, so folder numbers start again from 0.
    folders->Clear();
    files->Clear();
}

TMySimpleSearchRec TFolderEfficientFileStringlist::GetASimpleSearchRec(int32_t i) const {
    return files->GetASimpleSearchRec(i);
}

rtl::String TFolderEfficientFileStringlist::GetFullFilename(int32_t i) const {
    const TMySimpleSearchRecHolder* h = HolderOf(*files, i);
    if (!h) {
        return {};
    }
    const int32_t folder = h->data.folder_number;
    // A record whose folder number is out of range gives its short name alone.
    if (folder < 0 || folder >= folders->Count()) {
        return h->data.ShortName;
    }
    rtl::String path = folders->Get(folder);
    // Folders from FolderOf already end with the delimiter; this adds one to a folder stored
    // without it, or to an empty one.
    if (path.empty() || path.back() != kDelimiter) {
        path += kDelimiter;
    }
    return path + h->data.ShortName;
}

void TFolderEfficientFileStringlist::SetFullFilename(int32_t i, const rtl::String& s) {
    if (TMySimpleSearchRecHolder* h = HolderOf(*files, i)) {
        // Only the record's ShortName changes. The folder part of s, the folder number and the
        // list's own string stay as they were.
        h->data.ShortName = NameOf(s);
    }
}

int32_t TFolderEfficientFileStringlist::IndexOfFullName(const rtl::String& aFullname) const {
    // An unknown folder gives -1 at once. Within a folder, names are compared by CompareStrings,
    // which follows the list's case setting, while the folder must match exactly.
    const int32_t folder = FindFolder(FolderOf(aFullname));
    if (folder < 0) {
        return -1;
    }
    const rtl::String name = NameOf(aFullname);
    for (int32_t i = 0; i < files->Count(); ++i) {
        const TMySimpleSearchRecHolder* h = HolderOf(*files, i);
        if (h && h->data.folder_number == folder &&
            files->CompareStrings(h->data.ShortName, name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t TFolderEfficientFileStringlist::IndexOfShortName(const rtl::String& aShortname) const {
    // Searches the list strings, which are short names, so the first match in any folder wins.
    return files->IndexOf(aShortname);
}

std::unique_ptr<rtl::TStringList> TFolderEfficientFileStringlist::GetAsStringlist() const {
    auto list = std::make_unique<rtl::TStringList>();
    for (int32_t i = 0; i < Count(); ++i) {
        // Full names in the list's current order.
        list->Add(GetFullFilename(i));
    }
    return list;
}

void TFolderEfficientFileStringlist::DoASort(TMySimpleSearchRecSort how1,
                                             TMySimpleSearchRecSort how2, bool ascending) {
    // The keys are stored even when how1 is ss_none and no sort is done.
    sort_1 = how1;
    sort_2 = how2;
    // A second key equal to the first is dropped, as it could not break ties.
    const TMySimpleSearchRecSort second = how2 != how1 ? how2 : ss_none;
    if (how1 == ss_none) {
        return;
    }
    const bool firstIgnoresCase = case_insensitive;
    // The second key ignores case only when the first is ss_folder. With ss_date then
    // ss_shortname, names are compared case-sensitively even when case_insensitive is set.
    const bool secondIgnoresCase = case_insensitive && how1 == ss_folder;
    auto byKey = [](const TMySimpleSearchRec& a, const TMySimpleSearchRec& b,
                    TMySimpleSearchRecSort key, bool ignoreCase) -> int32_t {
        switch (key) {
        case ss_date:
            return CompareDoubles(a.DateTime, b.DateTime);
        case ss_size:
            return CompareInt64s(a.Size, b.Size);
        case ss_folder:
            // Folder order is the order in which folders were first added, not alphabetical.
            return CompareLongints(a.folder_number, b.folder_number);
        case ss_shortname:
            return ignoreCase ? Compare2StringsCaseInsensitively(a.ShortName, b.ShortName)
                              : Compare2Strings(a.ShortName, b.ShortName);
        default:
            return 0;
        }
    };
    files->CustomSort([&](rtl::TStringList& list, int32_t i, int32_t j) -> int {
        if (i == j) {
            return 0;
        }
        const TMySimpleSearchRecHolder* a = HolderOf(list, i);
        const TMySimpleSearchRecHolder* b = HolderOf(list, j);
        // A slot without a holder compares as a default record.
        static const TMySimpleSearchRec kNone;
        const TMySimpleSearchRec& ra = a ? a->data : kNone;
        const TMySimpleSearchRec& rb = b ? b->data : kNone;
        if (const int32_t c = byKey(ra, rb, how1, firstIgnoresCase)) {
            return c;
        }
        return byKey(ra, rb, second, secondIgnoresCase);
    });
    // Descending order is made by reversing the ascending result.
    if (!ascending) {
        files->ReverseTheSort();
    }
}

// ---- Column headers --------------------------------------------------------------------------

std::vector<basic_types::TStringIntegerAndKindRec>
HeadersOfN(const std::vector<rtl::String>& Headers,
           const std::vector<basic_types::TAlternativeTypes>& Kinds,
           const std::vector<int32_t>& Widths) {
    // Kinds or widths missing for a header become a default kind and a width of 0.
    std::vector<basic_types::TStringIntegerAndKindRec> result(Headers.size());
    int64_t sum = 0;
    for (size_t i = 0; i < Headers.size(); ++i) {
        result[i].s = Headers[i];
        result[i].kind = i < Kinds.size() ? Kinds[i] : basic_types::TAlternativeTypes{};
        result[i].i = i < Widths.size() ? Widths[i] : 0;
        sum += result[i].i;
    }
    if (!result.empty()) {
        // The last column gets 100 minus the sum of all widths, its own given width included, with
        // the sum capped at 99 so the result is at least 1. With widths {30, 20} for three headers
        // the last gets 50; with {30, 20, 50} it gets 1.
        result.back().i = static_cast<int32_t>(100 - std::min<int64_t>(sum, 99));
    }
    return result;
}

} // namespace Useful_Classes
