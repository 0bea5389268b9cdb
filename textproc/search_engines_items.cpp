/*
 * Keeps the typed search words as a list of parsed records that the list owns, one per
 * alternative, and serves them by index. An entry is stripped of double spaces, split into
 * alternatives and parsed, and an alternative is added only when no entry has the same typed text.
 * While many are added, a temporary hash index from typed text to position stands in for the
 * linear scan, and each position it gives is checked against the list. Entries can be moved to the
 * top and saved as lines or as a counted stream, and the word-list subclass creates its
 * context-word helpers on demand.
 */
#include "textproc/search_engines_items.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <unordered_map>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "intl/codepages.h"
#include "os/files.h"
#include "rtl/ansi_strings.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/search_parsing.h"

namespace search_engines {

namespace {

// How many typed texts AllTypedSearchWordsAsOne joins when abbreviated; beyond it the etcetera
// text is appended.
constexpr int32_t kAbbreviatedEntries = 10;
// Above this many alternatives in one typed entry, they are looked up through an index.
constexpr int32_t kScannedAlternatives = 16;

// The decimal field, or -1 when it is not a number that fits the field.
int32_t FieldNumber(std::u16string_view text, int32_t max) {
    // A negative number passes through unchanged, and callers treat any negative value as an
    // absent field.
    int32_t v = -1;
    if (!rtl::TryStrToInt(text, v) || v > max) {
        return -1;
    }
    return v;
}

} // namespace

TSWList::~TSWList() {
    // Clearing drops every entry, and Notify frees each holder as it goes.
    Clear();
}

void TSWList::Notify(void* item, rtl::TListNotification action) {
    // The list owns its holders, so each deleted entry's holder is freed here.
    if (action == rtl::lnDeleted) {
        delete static_cast<TSWHolder*>(item);
    }
}

// No ignored tags, locale 0 and no splitting at slashes.
TBaseSearchItems::TBaseSearchItems() : TBaseSearchItems(Wdef::TIgnore_tag{}, 0, false) {}

// Both the plain-word list and the entry list start empty; the locale and tag settings feed
// parsing and the subclass's helpers.
TBaseSearchItems::TBaseSearchItems(const Wdef::TIgnore_tag& Aignore_tags, uint32_t AnLCID,
                                   bool aSplit_SWs_at_slashes)
    : fPlainSWS(std::make_unique<Useful_Classes::TSimpleSearchlist>(
          Useful_Classes::DefaultSimpleSearchSettings())),
      fSearchWordList(std::make_unique<TSWList>()), fLCID(AnLCID),
      fSplitting_at_slashes(aSplit_SWs_at_slashes), ignore_tags(Aignore_tags) {}

TBaseSearchItems::~TBaseSearchItems() = default;

TSWHolder* TBaseSearchItems::HolderOrNull(int32_t i) const {
    // Range-checked access for the getters and setters that tolerate a bad index by doing nothing
    // or returning a default.
    if (i < 0 || i >= Count()) {
        return nullptr;
    }
    return fSearchWordList->Holder(i);
}

// Gives the list an index of its entries' typed texts while it lives (unless one is already
// in use), so that adding many entries does not scan the list for each.
class TTypedIndexInUse {
public:
    explicit TTypedIndexInUse(TBaseSearchItems& list) : list_(list) {
        // When an index already exists this guard owns nothing, so a nested guard neither replaces
        // nor clears the outer one.
        if (list_.fTypedIndex != nullptr) {
            return;
        }
        for (int32_t i = 0; i < list_.Count(); ++i) {
            // With duplicate typed texts, emplace keeps the first position for the key.
            index_.emplace(list_.fSearchWordList->Holder(i)->data.typed_in_text, i);
        }
        // The list points at this guard's own map, so the guard must outlive every addition made
        // while it is in place.
        list_.fTypedIndex = &index_;
        owner_ = true;
    }
    ~TTypedIndexInUse() {
        if (owner_) {
            // Only the guard that built the index removes it.
            list_.fTypedIndex = nullptr;
        }
    }
    TTypedIndexInUse(const TTypedIndexInUse&) = delete;
    TTypedIndexInUse& operator=(const TTypedIndexInUse&) = delete;

private:
    TBaseSearchItems& list_;
    std::unordered_map<rtl::String, int32_t> index_;
    bool owner_ = false;
};

int32_t TBaseSearchItems::IndexOfTyped(const rtl::String& s) const {
    if (fTypedIndex != nullptr) {
        const auto found = fTypedIndex->find(s);
        if (found == fTypedIndex->end()) {
            return -1;
        }
        // A yield handler may have changed the list meanwhile: then the scan decides.
        if (found->second < Count() &&
            fSearchWordList->Holder(found->second)->data.typed_in_text == s) {
            return found->second;
        }
    }
    // With no index, or when the indexed position no longer holds s, the scan returns the first
    // match.
    for (int32_t i = 0; i < Count(); ++i) {
        if (fSearchWordList->Holder(i)->data.typed_in_text == s) {
            return i;
        }
    }
    return -1;
}

// Positions come back in reverse part order, because the parts are walked from last to first: for
// parts P0, P1, P2 the result starts with P2's position. An existing entry contributes its own
// position, so the result may repeat positions.
std::vector<int32_t> TBaseSearchItems::fAddedSearchWordsIndices(const rtl::String& s) {
    std::vector<int32_t> result;
    rtl::String rest = my_string_functions::StrippedDoubleSpaces(s);
    const std::unique_ptr<rtl::TStringList> parts =
        search_parsing::SplitSWList(rest, fSplitting_at_slashes);
    // Many alternatives look their typed texts up in an index of the entries.
    std::optional<TTypedIndexInUse> index;
    // Small entries skip the cost of building the index and rely on the scan.
    if (parts->Count() > kScannedAlternatives) {
        index.emplace(*this);
    }
    for (int32_t j = parts->Count() - 1; j >= 0; --j) {
        const rtl::String alternative = parts->Get(j);
        rtl::String typed = alternative;
        Wdef::TSearch_word_format_rec rec;
        // Pre-checked text goes through UnParsed_SearchWord; anything else goes through
        // Parsed_SearchWord with the list's ignored tags.
        if (fFormatPreChecked) {
            search_parsing::UnParsed_SearchWord(typed, rec);
        } else {
            search_parsing::Parsed_SearchWord(ignore_tags, typed, rec);
        }
        if (logging_utilities::global_keeping_log) {
            logging_utilities::AddToLogFile(
                u"\"" + alternative + u"\" = \"" + rec.search_text + u"\"", true);
        }
        // An alternative that parses to no search text adds neither an entry nor a position.
        if (rec.search_text.empty()) {
            continue;
        }
        // The match is on typed text only, so the same text under another language reuses the
        // existing entry.
        int32_t existing = IndexOfTyped(rec.typed_in_text);
        if (existing < 0) {
            existing = AddOneSW(rec);
            // Keeps the index in step, so a later alternative with the same typed text finds this
            // new entry.
            if (fTypedIndex != nullptr) {
                fTypedIndex->emplace(rec.typed_in_text, existing);
            }
        }
        result.push_back(existing);
    }
    return result;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const rtl::String& s) {
    return fAddedSearchWordsIndices(s);
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const rtl::String& s, int16_t Language) {
    std::vector<int32_t> result = fAddedSearchWordsIndices(s);
    for (int32_t i : result) {
        // Every returned position gets the language, including entries that already existed.
        SetLanguage(i, Language);
    }
    return result;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const rtl::String& s, int32_t max_to_get) {
    std::vector<int32_t> result = fAddedSearchWordsIndices(s);
    for (int32_t i : result) {
        // Every returned position, new or existing, gets the same number to find.
        SetNToFind(i, max_to_get);
    }
    return result;
}

// Appends without any duplicate check; the holder is released only after Add has stored it, so an
// Add that raises still frees it.
int32_t TBaseSearchItems::AddOneSW(const Wdef::TSearch_word_format_rec& anItem) {
    auto holder = std::make_unique<TSWHolder>(anItem);
    const int32_t index = fSearchWordList->Add(holder.get());
    holder.release(); // the list owns it now
    return index;
}

int32_t TBaseSearchItems::EnsureContains(const Wdef::TSearch_word_format_rec& arec) {
    // Unlike the typed-text lookup, a match here needs both the typed text and the language to be
    // equal.
    const int32_t index = IndexOf(arec);
    return index >= 0 ? index : AddOneSW(arec);
}

void TBaseSearchItems::AddSWs(const TBaseSearchItems& from) {
    const int32_t n = from.Count(); // fixed first, so adding a list to itself ends
    for (int32_t i = 0; i < n; ++i) {
        AddOneSW(from.fSearchWordList->Holder(i)->data);
    }
}

std::vector<int32_t> TBaseSearchItems::InsertSearchWordsAtTop(const rtl::String& s) {
    // The added entries may sit anywhere in the list; the steps below bring them to the front in
    // result order.
    std::vector<int32_t> result = AddedSearchWords(s);
    // Moves shift the entries between the two positions, so each entry is followed by its
    // holder rather than by an index that a move may have made stale.
    std::vector<const void*> holders;
    holders.reserve(result.size());
    for (int32_t i : result) {
        holders.push_back(fSearchWordList->Get(i));
    }
    const int32_t alternatives = static_cast<int32_t>(result.size());
    // Where each holder was last seen. A move takes one entry down to j and shifts the ones
    // between up by one, so a holder is at or after where it was last seen, unless it was the
    // one moved: the walk forward from there is short, and many alternatives stay linear.
    std::unordered_map<const void*, int32_t> seen;
    for (int32_t j = 0; j < alternatives; ++j) {
        seen.emplace(holders[j], result[j]);
    }
    void* const* entries = fSearchWordList->List();
    for (int32_t j = 0; j < alternatives; ++j) {
        int32_t& current = seen[holders[j]];
        while (entries[current] != holders[j]) {
            ++current;
        }
        // Example with two alternatives at 10 and 11: the first moves to 0 and shifts 0..9 up by
        // one, so the second is still at 11 and moves to 1, giving [0, 1]. An entry at a position
        // not above the alternatives count is left where it is.
        if (current > alternatives) {
            fSearchWordList->Move(current, j);
            current = j;
        }
    }
    // A second pass reads the final positions, because later moves can shift entries that were
    // left in place.
    for (int32_t j = 0; j < alternatives; ++j) {
        int32_t& current = seen[holders[j]];
        while (entries[current] != holders[j]) {
            ++current;
        }
        result[j] = current;
    }
    return result;
}

void TBaseSearchItems::MoveToTop(int32_t old_index) {
    // Index 0 and out-of-range indices do nothing.
    if (old_index > 0 && old_index < Count()) {
        fSearchWordList->Move(old_index, 0);
    }
}

int32_t TBaseSearchItems::IndexOf(const Wdef::TSearch_word_format_rec& s) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const Wdef::TSearch_word_format_rec& e = fSearchWordList->Holder(i)->data;
        if (e.typed_in_text == s.typed_in_text && e.Langnum == s.Langnum) {
            return i;
        }
    }
    return -1;
}

// Yields before each comparison, so the list can change between steps and the count is checked
// again after every yield. The case-insensitive form uses AnsiSameText.
int32_t TBaseSearchItems::TypeInIndexOf(const rtl::String& s, bool case_sensitive) {
    for (int32_t i = 0; i < Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        if (i >= Count()) {
            break; // the yield handler emptied the list
        }
        const rtl::String& typed = fSearchWordList->Holder(i)->data.typed_in_text;
        if (case_sensitive ? typed == s : rtl::AnsiSameText(typed, s)) {
            return i;
        }
    }
    return -1;
}

int32_t TBaseSearchItems::TypeInIndexOf(const rtl::String& s) {
    // The one-argument form compares case-sensitively.
    return TypeInIndexOf(s, true);
}

Wdef::TSearch_word_format_rec TBaseSearchItems::GetSWR(int32_t i) const {
    // A bad index gives a default record rather than raising.
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data : Wdef::TSearch_word_format_rec{};
}

void TBaseSearchItems::PutSWR(int32_t i, const Wdef::TSearch_word_format_rec& rec) {
    if (TSWHolder* h = HolderOrNull(i)) {
        h->data = rec;
    }
}

Wdef::TSearch_word_format_rec* TBaseSearchItems::GetPtr(int32_t i) const {
    // Points at the holder's record in place, so writes through it change the entry; it stays
    // valid until that entry is deleted or the list is cleared.
    TSWHolder* h = HolderOrNull(i);
    return h ? &h->data : nullptr;
}

my_types::TMySearchFlags TBaseSearchItems::GetAFlag(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data.flags : my_types::TMySearchFlags{};
}

void TBaseSearchItems::SetAFlag(int32_t i, my_types::TMySearchFlags flags) {
    if (TSWHolder* h = HolderOrNull(i)) {
        h->data.flags = flags;
    }
}

int32_t TBaseSearchItems::GetHitsFound(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data.hits_found : 0;
}

int32_t TBaseSearchItems::GetNToFind(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data.n_to_find : 0;
}

int32_t TBaseSearchItems::GetSpacesInSW(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data.spaces_in_sw : 0;
}

int16_t TBaseSearchItems::GetLanguage(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h ? h->data.Langnum : int16_t{0};
}

bool TBaseSearchItems::GetSearchFound(int32_t i) const {
    const TSWHolder* h = HolderOrNull(i);
    return h && h->data.achou_suficiente;
}

void TBaseSearchItems::SetSearchFound(int32_t i, bool b) {
    if (TSWHolder* h = HolderOrNull(i)) {
        h->data.achou_suficiente = b;
    }
}

// Unlike the getters, these three setters index the list without a range check.
void TBaseSearchItems::SetHitsFound(int32_t i, int32_t n) {
    fSearchWordList->Holder(i)->data.hits_found = n;
}

void TBaseSearchItems::SetLanguage(int32_t i, int16_t lang) {
    fSearchWordList->Holder(i)->data.Langnum = lang;
}

void TBaseSearchItems::SetNToFind(int32_t i, int32_t n) {
    fSearchWordList->Holder(i)->data.n_to_find = n;
}

// n is an entry index, not an amount; a bad index is ignored.
void TBaseSearchItems::IncrementHits(int32_t n) {
    if (TSWHolder* h = HolderOrNull(n)) {
        ++h->data.hits_found;
    }
}

void TBaseSearchItems::ClearHits() {
    for (int32_t i = 0; i < Count(); ++i) {
        fSearchWordList->Holder(i)->data.hits_found = 0;
    }
}

void TBaseSearchItems::SetHits(std::span<const int32_t> a) {
    // Copies only as many counts as both the list and the span hold: 5 entries and 3 counts set
    // entries 0 to 2, and entries 3 and 4 keep theirs.
    const int32_t n = std::min<int64_t>(Count(), static_cast<int64_t>(a.size()));
    for (int32_t i = 0; i < n; ++i) {
        fSearchWordList->Holder(i)->data.hits_found = a[i];
    }
}

int64_t TBaseSearchItems::TotalHits() const {
    // The sum is kept in 64 bits, so many large per-entry counts cannot overflow an Int32.
    int64_t total = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        total += fSearchWordList->Holder(i)->data.hits_found;
    }
    return total;
}

Wdef::TSearch_word_format_rec_Array
TBaseSearchItems::CopyOfArrayOFSWItems(std::span<const int32_t> from) const {
    Wdef::TSearch_word_format_rec_Array result;
    result.reserve(from.size());
    // An out-of-range index in from yields a default record in its place.
    for (int32_t i : from) {
        result.push_back(GetSWR(i));
    }
    return result;
}

const void* TBaseSearchItems::TypedInWord(int32_t index, bool in_unicode) const {
    const TSWHolder* h = HolderOrNull(index);
    if (!h) {
        return nullptr;
    }
    if (in_unicode) {
        return h->data.typed_in_text.c_str();
    }
    // The 8-bit form is written into one global array, so the next such call overwrites what this
    // pointer shows; the Unicode form points into the entry's own string.
    Wdef::CopyAnsiStringToGlobalArrchar(
        intl::UnicodeToCodePage(intl::AnsiCodePage(), h->data.typed_in_text));
    return Wdef::Global_arrchar255.data();
}

std::unique_ptr<rtl::TStringList> TBaseSearchItems::TypedInWordsAsStringlist() const {
    auto list = std::make_unique<rtl::TStringList>();
    for (int32_t i = 0; i < Count(); ++i) {
        list->Add(fSearchWordList->Holder(i)->data.typed_in_text);
    }
    return list;
}

rtl::String TBaseSearchItems::AllTypedSearchWordsAsOne(bool abbreviated) const {
    // Example with 12 entries, abbreviated: the first 10 typed texts joined by '/', then a space
    // and the _QXEtc text.
    const int32_t n = abbreviated ? std::min(Count(), kAbbreviatedEntries) : Count();
    rtl::String result;
    for (int32_t i = 0; i < n; ++i) {
        if (i > 0) {
            result += u'/';
        }
        result += fSearchWordList->Holder(i)->data.typed_in_text;
    }
    if (abbreviated && Count() > kAbbreviatedEntries) {
        result += u' ';
        result += GeneralRuntime1Const::_QXEtc();
    }
    return result;
}

std::unique_ptr<rtl::TStringList> TBaseSearchItems::TypeInParts(const rtl::String& s) const {
    rtl::String rest = my_string_functions::StrippedDoubleSpaces(s);
    return search_parsing::SplitSWList(rest, fSplitting_at_slashes);
}

int32_t TBaseSearchItems::SearchesPlannedCount() const {
    // Joins every typed text with '/' and splits the result the way a typed entry is split.
    return TypeInParts(AllTypedSearchWordsAsOne(false))->Count();
}

Useful_Classes::TSimpleSearchlist* TBaseSearchItems::ComputePlainSearchWords() {
    // Rebuilt from nothing on each call; the returned list stays owned by this object.
    fPlainSWS->Clear();
    for (int32_t i = 0; i < Count(); ++i) {
        Useful_Classes_base::TSearchContextRec r;
        r.mainwd.wd = fSearchWordList->Holder(i)->data.typed_in_text;
        r.mainwd.flags = Useful_Classes::FlagsFromSW(r.mainwd.wd);
        fPlainSWS->AddOne(r);
    }
    return fPlainSWS.get();
}

void TBaseSearchItems::Clear() {
    fPlainSWS->Clear();
    fSearchWordList->Clear();
    // An empty list no longer counts as loaded from a file.
    fFrom_a_file = false;
}

void TBaseSearchItems::ClearOne(int32_t n) {
    if (n >= 0 && n < Count()) {
        fSearchWordList->Delete(n);
    }
}

bool TBaseSearchItems::LoadFromFile(const rtl::String& Filename, int32_t n_wanted) {
    rtl::TStringList lines;
    // The lines are read before Clear, so a read that raises leaves the current entries in place.
    lines.LoadFromFile(Filename);
    Clear();
    // One index serves all lines, so a long file does not rescan the list for each alternative.
    const TTypedIndexInUse index(*this);
    bool any = false;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const rtl::String line = lines.Get(i);
        // A line counts when it yields any position, whether new or already present; each such
        // entry gets n_wanted as its number to find.
        if (!line.empty() && !AddedSearchWords(line, n_wanted).empty()) {
            any = true;
        }
    }
    fFrom_a_file = any;
    return any;
}

bool TBaseSearchItems::SaveToFile(const rtl::String& Filename) const {
    // Only the typed texts are written, one per line in UTF-16; hit counts and languages are
    // dropped.
    const std::unique_ptr<rtl::TStringList> lines = TypedInWordsAsStringlist();
    os::WriteFileReplacing(
        Filename, [&lines](rtl::TStream& f) { lines->SaveToStream(f, rtl::TEncoding::Unicode()); });
    return true;
}

bool TBaseSearchItems::SaveToStream(rtl::TStream& Stream) const {
    try {
        const int32_t n = Count();
        std::vector<rtl::String> lines;
        lines.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const Wdef::TSearch_word_format_rec& e = fSearchWordList->Holder(i)->data;
            lines.push_back(e.typed_in_text + u'\t' + rtl::IntToStr(e.hits_found) + u'\t' +
                            rtl::IntToStr(static_cast<int32_t>(e.Langnum)));
            // A stream string longer than readers accept would not read back: nothing is written.
            if (rtl::Length(lines.back()) > Useful_Classes_base::global_string_safety_limit) {
                return false;
            }
        }
        // Layout: a 4-byte count in native byte order, then one stream string per entry holding
        // the typed text, hits and language separated by tabs.
        if (Stream.Write(&n, 4) != 4) {
            return false;
        }
        for (const rtl::String& line : lines) {
            if (!Useful_Classes_base::WriteAString(Stream, line)) {
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Adds to the entries already present rather than replacing them.
bool TBaseSearchItems::ReadFromStream(rtl::TStream& Stream) {
    try {
        int32_t n = 0;
        // A short read or a negative count refuses the stream before anything is added.
        if (Stream.Read(&n, 4) != 4 || n < 0) {
            return false;
        }
        const TTypedIndexInUse index(*this);
        for (int32_t k = 0; k < n; ++k) {
            rtl::String s;
            if (!Useful_Classes_base::ReadWholeAString(Stream, s,
                                                       Useful_Classes_base::bad_count_fails)) {
                return false;
            }
            // -1 marks a missing field: a line without two tabs, or a field that is not a number
            // in range, leaves the entries' hits and language unchanged.
            int32_t hits = -1;
            int32_t language = -1;
            rtl::String typed = s;
            // Example: "cat\t3\t9" gives typed "cat", hits 3 and language 9, while "cat\t3" sets
            // only the typed text.
            if (const size_t tab = s.find(u'\t'); tab != rtl::String::npos) {
                typed = s.substr(0, tab);
                const std::u16string_view rest = std::u16string_view(s).substr(tab + 1);
                if (const size_t tab2 = rest.find(u'\t'); tab2 != std::u16string_view::npos) {
                    hits = FieldNumber(rest.substr(0, tab2), INT32_MAX);
                    language = FieldNumber(rest.substr(tab2 + 1), INT16_MAX);
                }
            }
            // Every position the typed text yields, new or existing, takes the values read.
            for (int32_t i : fAddedSearchWordsIndices(typed)) {
                if (i < 0) {
                    continue;
                }
                if (hits >= 0) {
                    SetHitsFound(i, hits);
                }
                if (language >= 0) {
                    SetLanguage(i, static_cast<int16_t>(language));
                }
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TSearchWordItems::~TSearchWordItems() {
    // The engine and then the context-word list are freed here, before the base destructor runs.
    ftempEngine.reset();
    ftempCWItems.reset();
}

std::vector<int32_t> TSearchWordItems::fAddedSearchWordsIndices(const rtl::String& s) {
    // When a whole entry already exists as typed text, nothing is added and no positions are
    // returned, whereas the base would return the existing positions.
    if (IndexOfTyped(s) >= 0) {
        return {};
    }
    const int32_t before = Count();
    std::vector<int32_t> result = TBaseSearchItems::fAddedSearchWordsIndices(s);
    // The helpers are created once, only when this call added entries and the entry at index 0 has
    // a file-based context word; that check also sets HasAnyContextWords.
    if (Count() > before && GetHasContextWord(0) && !ftempCWItems && !ftempEngine) {
        ftempCWItems = std::make_unique<TContextWordItems>(ignore_tags, fLCID, true);
        ftempEngine = std::make_unique<TSearchAndDoEngine>(fLCID);
    }
    return result;
}

bool TSearchWordItems::GetHasContextWord(int32_t i) {
    const TSWHolder* h = HolderOrNull(i);
    if (!h || !h->data.has_file_based_context_word) {
        return false;
    }
    // A side effect of the query: the flag stays set once any queried entry has such a word, and
    // nothing here clears it.
    HasAnyContextWords = true;
    return true;
}

} // namespace search_engines
