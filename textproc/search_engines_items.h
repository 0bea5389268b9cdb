// Search-word lists: the parsed search words of one search, each with its hit count, wanted
// number of hits and language. Built from typed entries (with "/" alternatives), from a text
// file of one entry per line, or from a stream.
//
// Stream form: Int32 count, then per entry one stream string "typed<TAB>hits<TAB>language"
// (decimal numbers). File form: one typed entry per line, UTF-16LE with the byte-order mark.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/Useful_Classes.h"
#include "foundation/Wdef.h"
#include "foundation/my_types.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/search_engines_engine.h"

namespace search_engines {

// One entry: a copy of its parsed record.
class TSWHolder : public rtl::TObject {
public:
    explicit TSWHolder(const Wdef::TSearch_word_format_rec& e) : data(e) {}
    Wdef::TSearch_word_format_rec data;
};

// The holders, owned: removing one frees it.
class TSWList : public rtl::TList {
public:
    TSWList() = default;
    ~TSWList() override;
    TSWHolder* Holder(int32_t index) const { return static_cast<TSWHolder*>(Get(index)); }

protected:
    void Notify(void* item, rtl::TListNotification action) override;
};

// The base search-word list. Entries are indexed 0 to Count() - 1; two entries are the same for
// IndexOf when typed identically and in the same language.
class TBaseSearchItems : public rtl::TObject {
public:
    // Empty, no splitting, no tag pairs, locale 0.
    TBaseSearchItems();
    TBaseSearchItems(const Wdef::TIgnore_tag& Aignore_tags, uint32_t AnLCID,
                     bool aSplit_SWs_at_slashes);
    ~TBaseSearchItems() override;
    TBaseSearchItems(const TBaseSearchItems&) = delete;
    TBaseSearchItems& operator=(const TBaseSearchItems&) = delete;

    // The typed words with their flags, filled by ComputePlainSearchWords.
    std::unique_ptr<Useful_Classes::TSimpleSearchlist> fPlainSWS;
    int32_t fCurrentSearch = 0;
    int32_t fProcess_1_SpecificNumber = -1;
    std::unique_ptr<TSWList> fSearchWordList;
    uint32_t fLCID = 0;
    bool fSplitting_at_slashes = false; // typed entries are split at "/"
    bool fFormatPreChecked = false;     // entries are in finder form: only markers are read
    bool fFrom_a_file = false;          // loaded from a text file
    Wdef::TIgnore_tag ignore_tags;      // the tag pairs used when parsing

    // Parses the typed entry s into its alternatives (spaces collapsed, split at "/" when the
    // list splits, parsed from the last to the first) and adds them: for each alternative with
    // a non-empty search text, the index of the entry typed identically, else of a new entry.
    // The indices come in parse order, last alternative first.
    virtual std::vector<int32_t> fAddedSearchWordsIndices(const rtl::String& s);

    std::vector<int32_t> AddedSearchWords(const rtl::String& s);
    // Then sets the language of every entry returned. Chosen by the int16_t argument: a plain int
    // selects the number-wanted form below.
    std::vector<int32_t> AddedSearchWords(const rtl::String& s, int16_t Language);
    // Then sets the number of hits wanted of every entry returned.
    std::vector<int32_t> AddedSearchWords(const rtl::String& s, int32_t max_to_get);
    // Appends a copy; its index.
    int32_t AddOneSW(const Wdef::TSearch_word_format_rec& anItem);
    // IndexOf(arec), or the index of a new copy of it.
    int32_t EnsureContains(const Wdef::TSearch_word_format_rec& arec);
    // Appends a copy of each of from's entries, in order.
    void AddSWs(const TBaseSearchItems& from);
    // AddedSearchWords(s), then each returned entry whose index is beyond the number of
    // alternatives is moved to the position of its place in the result. The indices returned
    // are where the entries stand once all the moves are done.
    std::vector<int32_t> InsertSearchWordsAtTop(const rtl::String& s);
    // Moves the entry to index 0 when 0 < old_index < Count().
    void MoveToTop(int32_t old_index);

    // The entry typed identically and in the same language; -1 when none.
    int32_t IndexOf(const Wdef::TSearch_word_format_rec& s) const;
    // The first entry typed as s (identically, or equal ignoring case); -1 when none. Yields
    // before each comparison, so the list must not change from the yield handler meanwhile.
    int32_t TypeInIndexOf(const rtl::String& s, bool case_sensitive);
    int32_t TypeInIndexOf(const rtl::String& s);

    // Out of range: a zeroed record, nothing written, nullptr.
    Wdef::TSearch_word_format_rec GetSWR(int32_t i) const;
    void PutSWR(int32_t i, const Wdef::TSearch_word_format_rec& rec);
    Wdef::TSearch_word_format_rec* GetPtr(int32_t i) const;
    // Out of range the getters give empty flags, 0 or False, and the setters write nothing.
    my_types::TMySearchFlags GetAFlag(int32_t i) const;
    void SetAFlag(int32_t i, my_types::TMySearchFlags flags);
    int32_t GetHitsFound(int32_t i) const;
    int32_t GetNToFind(int32_t i) const;
    int32_t GetSpacesInSW(int32_t i) const;
    int16_t GetLanguage(int32_t i) const;
    bool GetSearchFound(int32_t i) const;
    void SetSearchFound(int32_t i, bool b);
    // These three raise EListError for an index out of range.
    void SetHitsFound(int32_t i, int32_t n);
    void SetLanguage(int32_t i, int16_t lang);
    void SetNToFind(int32_t i, int32_t n);
    // Hits of entry n plus 1 when n is in range.
    void IncrementHits(int32_t n);
    void ClearHits();
    // Hits of the first min(Count(), a.size()) entries from a.
    void SetHits(std::span<const int32_t> a);
    // The sum of the hits (held wide, so many large counts cannot overflow).
    int64_t TotalHits() const;
    // The records at those indices; a zeroed record for an index out of range.
    Wdef::TSearch_word_format_rec_Array CopyOfArrayOFSWItems(std::span<const int32_t> from) const;
    // nullptr out of range; with in_unicode the entry's typed text (NUL-terminated UTF-16);
    // otherwise that text in the system code page copied into Wdef::Global_arrchar255 (at most
    // 255 bytes), whose address is returned.
    const void* TypedInWord(int32_t index, bool in_unicode) const;
    // Every typed text, in order.
    std::unique_ptr<rtl::TStringList> TypedInWordsAsStringlist() const;
    // The typed texts joined by "/"; abbreviated, only the first 10, then " etc." when there
    // are more.
    rtl::String AllTypedSearchWordsAsOne(bool abbreviated) const;
    // The alternatives of s after collapsing double spaces, split as the list splits.
    std::unique_ptr<rtl::TStringList> TypeInParts(const rtl::String& s) const;
    // The number of parts of AllTypedSearchWordsAsOne(false).
    int32_t SearchesPlannedCount() const;
    // Refills fPlainSWS with each entry's typed text and the flags its markers give; the list
    // stays owned here.
    Useful_Classes::TSimpleSearchlist* ComputePlainSearchWords();

    int32_t Count() const { return fSearchWordList->Count(); }
    // Empties fPlainSWS and the entries; fFrom_a_file := false.
    void Clear();
    // Frees and removes entry n when in range.
    void ClearOne(int32_t n);
    void SetProcess1SpecificNumber(int32_t n) { fProcess_1_SpecificNumber = n; }

    // Empties the entries, then adds every non-empty line of the file (the encoding told by its
    // byte-order mark) with n_wanted hits wanted. True (and fFrom_a_file) when any line added or
    // found an entry. A file that cannot be read raises.
    bool LoadFromFile(const rtl::String& Filename, int32_t n_wanted);
    // Writes the typed texts, one per line, UTF-16LE with the byte-order mark. The file is
    // replaced only once complete; a failure to write raises.
    bool SaveToFile(const rtl::String& Filename) const;
    // False when the stream could not take it all, and, writing nothing, when an entry's stream
    // string would be longer than readers accept (Useful_Classes_base::global_string_safety_limit).
    bool SaveToStream(rtl::TStream& Stream) const;
    // Adds the entries of the stream through the virtual add (so they are parsed again), then
    // sets their hits and languages. False at the first bad or missing datum, with the entries
    // read so far kept.
    bool ReadFromStream(rtl::TStream& Stream);

protected:
    TSWHolder* HolderOrNull(int32_t i) const;
    // The first entry typed identically to s, without yielding; -1 when none.
    int32_t IndexOfTyped(const rtl::String& s) const;

private:
    // While a load or a typed entry of many alternatives adds entries: the first entry of each
    // typed text, so that each look-up is one step rather than a scan.
    std::unordered_map<rtl::String, int32_t>* fTypedIndex = nullptr;
    friend class TTypedIndexInUse;
};

// Context words of a search, with what the hosts require of them.
class TContextWordItems : public TBaseSearchItems {
public:
    using TBaseSearchItems::TBaseSearchItems;
    int32_t sought_context_word_pos = 0;
    bool require_one_context_word_position = false;
    bool require_all_context_words = false;
};

class TExclusionWordItems : public TBaseSearchItems {
public:
    using TBaseSearchItems::TBaseSearchItems;
};

class TTagContextWordItems : public TBaseSearchItems {
public:
    using TBaseSearchItems::TBaseSearchItems;
};

// The list of a search's own words. A typed entry already held as typed adds nothing. Once
// entry 0 carries a context clause, the list keeps a context-word list (same tag pairs and
// locale, splitting at "/") and an engine for the locale, for the hosts' context searches.
class TSearchWordItems : public TBaseSearchItems {
public:
    using TBaseSearchItems::TBaseSearchItems;
    ~TSearchWordItems() override;

    std::unique_ptr<TSearchAndDoEngine> ftempEngine;
    std::unique_ptr<TContextWordItems> ftempCWItems;
    int32_t ColunaPraProcura = 0; // the data column searched, for the grids
    bool HasAnyContextWords = false;

    // No index when s is identical to an entry's typed text; otherwise the base add, then the
    // context objects are created (once) when something was added and entry 0 has a context
    // clause.
    std::vector<int32_t> fAddedSearchWordsIndices(const rtl::String& s) override;
    // Whether entry i has a context clause (False out of range); True also sets
    // HasAnyContextWords.
    bool GetHasContextWord(int32_t i);
};

} // namespace search_engines
