// The list from which every tool's result list derives: it adds what depends on how entries
// hold their text (8-bit in a code page, or UTF-16): the text format, conversion of all
// entries to UTF-16, merging another list of the same kind, making a blank entry for a word.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/Pointer_UTILS.h"
#include "foundation/Wdef_file_records.h"
#include "foundation/my_types_grid_strings.h"
#include "listdata/work_QX_base_container.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/file_utils.h"

namespace work_QX_base {

using Wdef::TStatsWordLengths;

class TQXSister : public TQXBaseDataClass {
public:
    // The base constructor, then SetUnicode(False); typed_search False.
    TQXSister(QXBaseHolderUnit::TQXBaseHolder* APatrao, TQXBaseListObjectClass TheEntriesClass,
              Wdef::TGrid_alternatives AbaseGridKind, Wdef::TQuorvexList AlistType,
              int32_t ASignature);
    // Empties the entry array (the entries are the tool's to free).
    ~TQXSister() override;

    // The base's steps, then SetUnicode(False) through the tool's override.
    void AfterConstruction() override;

    file_utils::TQXFileFormat fTextFormat = file_utils::fc_ANSI; // as SetTextFormat set it
    bool typed_search = false;
    std::vector<int32_t> excel_column_formats;
    int32_t excel_standard_2DecPLaces_format = 0;
    int32_t excel_header_format = 0;
    int32_t excel_header_int_format = 0;
    rtl::String excel_header_format_str;
    int32_t ExcelHeaderRows = 0;
    int32_t grid_number = 0;
    int32_t parse_compute_sort_column = 0;
    int32_t current_entry_loading = 0;
    int32_t current_entry_saving = 0;
    int32_t stoplist_types = 0;
    int32_t stoplist_tokens = 0;
    TStatsWordLengths stoplist_wordlengths{};

private:
    Pointer_UTILS::TOwnedText freverse_word; // the base word reversed, in the list's width
    uint32_t LocaleID() const;
    // Runs search with the key of w, prefix and suffix in the list's width stored (base_compare_*)
    // and under the comparison flags of case_sensitively; -1 for an empty w, else search's result.
    int32_t WithWordKey(const rtl::String& w, const rtl::String& prefix, const rtl::String& suffix,
                        bool case_sensitively,
                        const std::function<int32_t(const void* w, const void* prefix,
                                                    const void* suffix)>& search);
    // An entry that copies made by loading may stand for (marked joined elsewhere, listed by no
    // head), and its row; -1 for one a zap action holds.
    struct TCandidate {
        TQXBaseListObject* e;
        int32_t row;
    };
    class TWordIndex; // candidates sorted by word under CompareWordsFunct
    // Of open (candidates of this list, rows first), those that leaving copies leave standing for
    // no copy: per word (CompareWordsFunct ignoring case, prefix and suffix compared), as many as
    // the word's candidates outnumber the staying copies of the word, and at most one per
    // leaving copy. A leaving copy takes the entry it was made for (its link) where that is
    // one, the others the first candidates that no staying copy was made for.
    std::vector<TQXBaseListObject*>
    EntriesLeftWithoutCopies(std::vector<TCandidate> open,
                             const std::vector<TQXBaseListObject*>& staying,
                             const std::vector<TQXBaseListObject*>& leaving);
    // Each of copies (made by loading, linked to no entry) is linked to the first of open of its
    // word (as EntriesLeftWithoutCopies compares) that is linked to no copy.
    void LinkCopies(const std::vector<TQXBaseListObject*>& copies, std::vector<TCandidate> open);
    // In a merge, for each of the two lists (Another, whose entries are now this list's rows
    // first to last - 1, or this list itself with its rows before the merged ones): a list
    // holds each word once until it takes another list's entries, and a merge links the copies
    // of its heads (its rows and those its zap actions hold) to its entries of their words
    // (LinkCopies); a copy already linked keeps its link.
    void LinkCopiesOfMerged(TQXSister& Another, int32_t first, int32_t last);
    // After a merge of Another whose entries came here from index first on, the pairs of a copy
    // and its entry (linked) that the merge parted or brought together; a link whose ends are
    // in two lists is kept, so that a later merge that brings them together knows the pair.
    // A moved entry whose copy stays under a head that Another's zap actions hold is no longer
    // joined elsewhere unless the copies of its word here account for it
    // (EntriesLeftWithoutCopies, the copies here staying). Then an entry here that a copy here
    // was made for, not marked, listed by no head and no head itself, is marked again as far
    // as EntriesToMarkAgain allows.
    void SettleLinksOfMerged(TQXSister& Another, int32_t first);
    struct TMarkChanges {
        std::vector<TQXBaseListObject*> mark, unmark;
    };
    // Of again (entries of this list that copies of it were made for, not marked, listed by no
    // head), those to mark, given open (its marked entries that no head lists, rows first) and
    // copies (all its copies made by loading): per word, as many as the word's copies
    // outnumber its marked entries; where they do not, a marked entry that no copy of the list
    // was made for (the first ones) is unmarked for each entry of again that a copy stands
    // for, since the link tells which entry the copy counts.
    TMarkChanges EntriesToMarkAgain(std::vector<TCandidate> open,
                                    const std::vector<TCandidate>& again,
                                    const std::vector<TQXBaseListObject*>& copies);

    // After a merge with Another: of the entries that Another's zap actions hold, marked and
    // listed by no head left there, those that movedCopies (copies made by loading whose heads
    // came here) leave standing for no copy there (EntriesLeftWithoutCopies, the copies that
    // stay there counted) are no longer joined elsewhere.
    void UnmarkEntriesOfMovedCopies(TQXSister& Another,
                                    const std::vector<TQXBaseListObject*>& movedCopies);

    // After a merge: where a copy made by loading and the entry it was made for (linked) are
    // both this list's (the copy's head a row or held by a zap action; the entry a row, held,
    // or a member a head took over) and the user has joined the entry meanwhile (a head with
    // members, a member a head lists, or one a head took over), the user's join stands and the
    // copy gives way: its head lets go of it and frees it, so that the word counts once. The
    // entries its word then leaves marked on the count alone are no longer joined elsewhere
    // (EntriesOfReleasedCopies); a head left owning no member is no longer joined in loading.
    // When any copy went, mod_lemmatising is added and the running totals are dropped, as an
    // unjoin does.
    void LetCopiesOfJoinedEntriesGo();

protected:
    // EntriesLeftWithoutCopies over the list's candidates (rows, then those the zap actions
    // hold), the copies that stay being those of every head of the list and of the zap actions'
    // entries but released.
    std::vector<TQXBaseListObject*>
    EntriesOfReleasedCopies(const std::vector<TQXBaseListObject*>& released) override;

public:
    // ---- virtual operations added ----
    // A new entry of the list's class holding w as its main word (no prefix or suffix); its
    // index.
    virtual int32_t AddABlankEntryWithMainWord(const rtl::String& w);
    // How the entries hold their words: fc_ANSI or fc_UTF16. Every tool answers it.
    virtual file_utils::TQXFileFormat TextFormat() = 0;
    // SetUnicode(True), then once per list every entry's ConvertEntryToUnicode(fcodepage).
    virtual void ConvertEntriesToUnicode();
    // One line: "current <list type> settings".
    virtual std::unique_ptr<rtl::TStringList> DetailsOfCurrentSettings();
    // Readies a merge of Another into this list: room for both, one text format, both sorted
    // alike where the list type is sorted. True.
    virtual bool DonePreMergeChecks(TQXSister* Another);
    // Moves Another's entries, in order, to the end of this list (they are this list's from
    // then on, and Another's recorded actions forget them); Another is left empty. Another's
    // copies made by loading are linked to their entries (LinkCopiesOfMerged), and the marks of
    // the entries of copies the merge parts or brings together follow (SettleLinksOfMerged,
    // UnmarkEntriesOfMovedCopies); a copy it brings to an entry the user joined meanwhile gives
    // way (LetCopiesOfJoinedEntriesGo). Both lists are busy (do_editing) while the entries
    // move. False, changing nothing, for a nil Another, this list itself, or either list busy;
    // otherwise DonePreMergeChecks's result.
    virtual bool MergeWith(TQXSister* Another);
    // fTextFormat := fc_UTF16 when Value, else fc_ANSI.
    virtual void SetUnicode(bool Value);

    // ---- word searches (work_QX_base_sister_search.cpp) ----
    // Stores the word and affixes as the key; -1 when upto (at most Count) is below 1. A list
    // sorted alphabetically ascending is searched by halving in entries 0 .. upto - 1 (upto at most
    // Count), any other from the front; the comparison is CompareWordsFunct. The index found or
    // -1; fnearest_word_num is the last probe of a halving search.
    virtual int32_t Find_Word(const void* w, const void* prefix, const void* suffix, int32_t upto);
    // Prefix and suffix ignored.
    virtual int32_t Find_Word(const void* w);
    // Prefix and suffix compared.
    virtual int32_t Find_Word(const void* w, const void* prefix, const void* suffix);
    // The word in the list's width, case-sensitively or ignoring case (my_default_sort 0 or 16
    // for the search, restored afterwards); -1 for an empty word.
    int32_t Find_WordStr(const rtl::String& w, bool case_sensitively);
    int32_t Find_WordStr(const rtl::AnsiString& w, bool case_sensitively);
    int32_t Find_WordStr(const rtl::String& w, const rtl::String& prefix, const rtl::String& suffix,
                         bool case_sensitively);
    int32_t Find_WordStr(const my_types::TPalavraStr& pal, bool case_sensitively);
    // The first entry from max(0, from_row) on for which the word-position callback of the
    // list's width gives 0; -1 when none. Yields before each entry.
    virtual int32_t Find_PosWord(const void* w, bool case_sensitively, bool at_start, bool at_end,
                                 bool is_number, int32_t from_row);
    // The word (upper-cased unless case-sensitive) to Find_PosWord; -1 for an empty word.
    int32_t Find_PosWordStr(const rtl::String& w, bool case_sensitively, bool at_start, bool at_end,
                            bool is_number, int32_t from_row);
    int32_t Find_PosWordStr(const rtl::AnsiString& w, bool case_sensitively, bool at_start,
                            bool at_end, bool is_number, int32_t from_row);
    // The standard word-position test of the text at p against base_compare_pointer; the text
    // is upper-cased in a copy unless comparing_case_sensitively.
    int32_t DoAComparePosOfWord(const void* p, bool at_start, bool at_end, bool is_number);
    // The reversed text at p against the stored reversed base word, in the holder's locale.
    virtual int32_t CompareWordsReverse(const void* p);
    // Stores a reversed copy of the text at p as the reversed base word.
    void ComputeReversedBaseWord(const void* p);
    // Reverses the NUL-terminated text at p in place, in the list's width.
    void ReverseAWord(void* p);

    // Removes entries for good until Count is target (at least 1): the last ones, or at
    // random those CanDeleteRandomly allows; then DoASort. Nothing when the list is busy. A
    // head that goes leaves its members in the list unjoined; a member that goes while its
    // head stays is taken over by the head (see EntriesGoneForGood).
    void ReduceTo(bool at_random, int32_t target);

    // ---- joins and undo (work_QX_base_joins.cpp) ----
    // False when entry index has no members; else its members are unjoined (below); True.
    bool UnJoin(int32_t index);
    // mod_lemmatising; every member of entry i is no longer joined elsewhere, the members the
    // head owns are freed and its join list is emptied. A copy made by loading stands for an
    // entry of the same word (ignoring case) marked joined elsewhere that no head lists, in the
    // list or held by a zap action: its copies unmark such entries only where the word's would
    // otherwise outnumber the copies of the word left (EntriesOfReleasedCopies); a member the
    // head adopted stands for no other entry. The mark of an entry another head lists stays.
    void UnjoinEntriesJoinedTo(int32_t i);
    // Replays the top undo action backwards (a zap put back, a join's head unjoined, a match
    // or deletion set the other way), moves it to the redo stack and reports both stacks'
    // tops. False for an empty stack or when the replay did nothing.
    bool Undo();

    // fTextFormat := Value; fcodepage := the code page of the holder's locale.
    void SetTextFormat(file_utils::TQXFileFormat Value);
    bool IsTextFormatUnicode() { return TextFormat() == file_utils::fc_UTF16; }
    // The NUL-terminated text at p in the list's width ('' for nil).
    rtl::String PointerToString(const void* p);
    // Whether the first character of the text at p is upper case; False for an empty text.
    bool FirstLetterIsCaps(const void* p);
    // A number or date cell as text: a whole number (halves to even) for gdd_as_integer, else
    // the heading's decimals with the display's sign or unit and thousands separators when the
    // holder's export settings ask for them; a date in the basis of GetTimelineSettings ("??"
    // for none). Every such cell then shows its word as a string cell.
    void FormatDataAsString(Wdef::TGrid_data_rec& d);
    // s up to the nearer of "%" and "per " followed by the heading of nd (s whole when it
    // holds neither), lower-cased with its first letter upper-cased.
    rtl::String ConvertedHeading(const rtl::String& s, Wdef::TNumberDisplay nd);
    // TEXTBUFGetConcCharactersForTextOnly when it is not 0 or when DataIsForStatusbar, else
    // source_len.
    int32_t ConcCharactersToExport(bool DataIsForStatusbar,
                                   int32_t TEXTBUFGetConcCharactersForTextOnly, int32_t source_len);
};

// A per-list holder with a list of its own, which it neither creates nor frees.
class TQXDummyBaseHolder : public QXBaseHolderUnit::TQXBaseHolder {
public:
    TQXBaseDataClass* DummyList = nullptr;
};

} // namespace work_QX_base
