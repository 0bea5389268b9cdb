// The search-request list (the words a user wants found or highlighted, each with its
// markers, context words, span and number wanted), the folder-efficient file list (each folder
// path stored once), the routines that turn a typed search word into its flags and back, the
// key and value parts of "key = value", and the builder of column-header arrays.
//
// Search-request lines: blank lines and lines starting ";" or "//" are skipped; a line
// is cut into pieces at its first " -> " and then at each ","; a piece is either "word = n"
// (n wanted) or up to six TAB columns: word, first and second context word, context span,
// other search words required, n wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "foundation/Useful_Classes_stringlist_sorts.h"
#include "foundation/basic_types_grid.h"
#include "foundation/my_types_search_flags.h"
#include "rtl/lists.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace Useful_Classes {

struct TSimpleSearchSettings {
    int32_t default_contextword_span = 0;
    int32_t markup_search_span = 0;
};

// 60 and 200.
TSimpleSearchSettings DefaultSimpleSearchSettings();

// Takes the markers off a typed search word: a leading "*" (not bounded left), or "==" at both
// ends (case-sensitive), or a leading "~" (a word to avoid); then a trailing "*" (not bounded
// right). Starts from {myLeftBounded, myRightBounded}.
my_types::TMySearchFlags FlagsFromSW(rtl::String& s);
// The word as the user would type it: "*" for an unbounded side, "==" around a case-sensitive
// word. A word to avoid comes back without its "~".
rtl::String SWStringPlusFlags(const rtl::String& s, my_types::TMySearchFlags flags);
// The trimmed part before the first "="; '' without one.
rtl::String KeyOfKeyPlusValue(const rtl::String& s);
// The trimmed part after the first "=" as an integer; 0 without one or when it is not one.
int32_t ValueOfKeyPlusValue(const rtl::String& s);

// A pointer list with an index check.
class TIndexCheckList : public rtl::TList {
public:
    // 0 <= index < Count (the slot's content is not looked at).
    bool IndexAssignedOK(int32_t index) const;
};

// Owns its TSearchContextHolder items.
class TSimpleSearchlist : public TIndexCheckList {
public:
    explicit TSimpleSearchlist(const TSimpleSearchSettings& aSettings);
    ~TSimpleSearchlist() override;

    TSimpleSearchSettings Settings;

    int32_t AddOne(const Useful_Classes_base::TSearchContextRec& r);
    // Settings := other's, then a copy of each of other's records; the new Count.
    int32_t AddAll(const TSimpleSearchlist& other);
    // A zero-filled record on a bad index.
    Useful_Classes_base::TSearchContextRec GetASearchRec(int32_t i) const;
    // The main word as typed, markers included; '' on a bad index.
    rtl::String GetATypedInSW(int32_t i) const;
    // The first entry whose stored main word equals Value exactly; -1 when none.
    int32_t IndexOfSimpleSearchRecSeek(const rtl::String& Value) const;
    // The stored main words, each after the first preceded by separator.
    rtl::String AsText(const rtl::String& separator) const;
    void Clear() override;

    // Clears; when the file exists reads its lines, hands them to PreParseTheList, then to
    // LoadFromAStringlist. Whether the file exists.
    bool LoadFromFile(const rtl::String& f, bool require_equals_sign);
    // Adds the search requests of each line (yielding once per line).
    void LoadFromAStringlist(const rtl::TStrings& aStrings, bool require_equals_sign);
    // Adds the one search request of a piece of a line, when it has a main word. With
    // require_equals_sign only "word = n" pieces count.
    void LoadFromAString(const rtl::String& aString, bool require_equals_sign);

    // Called with the lines of a file before they are read; here nothing.
    virtual void PreParseTheList(rtl::TStrings& aList);
    // Called with each line before it is split; here s unchanged.
    virtual rtl::String PreParseAString(const rtl::String& s);

protected:
    void Notify(void* item, rtl::TListNotification action) override;

private:
    const Useful_Classes_base::TSearchContextHolder* Item(int32_t i) const;
};

enum TMySimpleSearchRecSort : uint8_t { ss_none, ss_date, ss_size, ss_folder, ss_shortname };

// One string per file with its TMySimpleSearchRecHolder, owned; the string read at index i is
// the holder's ShortName.
class TMySimpleSearchRecHolderStringlist
    : public Useful_Classes_stringlist_sorts::TIndexCheckStringlist {
public:
    TMySimpleSearchRecHolderStringlist() : TIndexCheckStringlist(true) {}
    // The holder's ShortName; '' on a bad index.
    const rtl::String& StringRef(int32_t index) const override;
    void FreeAndNilOne(int32_t index) override;
    // A zero-filled record on a bad index.
    Useful_Classes_base::TMySimpleSearchRec GetASimpleSearchRec(int32_t i) const;
    // 0 on a bad index.
    int32_t GetAFolderNumber(int32_t i) const;
};

// File details for very many files, each folder path stored once and each file carrying its
// folder's number. Folders are told apart exactly (case-sensitive), as the file system does.
class TFolderEfficientFileStringlist : public rtl::TObject {
public:
    TFolderEfficientFileStringlist();

    bool case_insensitive = false; // short names in DoASort
    TMySimpleSearchRecSort sort_1 = ss_none;
    TMySimpleSearchRecSort sort_2 = ss_none;

    // Splits full into its folder (with the trailing "/") and file name, stores the folder
    // once and a zero-filled record for the file. The file's index.
    int32_t AddOne(const rtl::String& full);
    int32_t Add(const rtl::String& s) { return AddOne(s); }
    // file_info under the folder afolder (stored once); its folder_number is set.
    int32_t AddOne(const rtl::String& afolder, Useful_Classes_base::TMySimpleSearchRec file_info);
    // file_info as given (its own folder_number counts, known_foldernum is not stored).
    int32_t AddOne(int32_t known_foldernum,
                   const Useful_Classes_base::TMySimpleSearchRec& file_info);

    int32_t Count() const;
    // Removes the file and its holder; folders are never removed.
    void Delete(int32_t index);
    void Clear();

    Useful_Classes_base::TMySimpleSearchRec GetASimpleSearchRec(int32_t i) const;
    // Folder, "/" and short name; the short name alone when the folder number is out of range;
    // '' on a bad index.
    rtl::String GetFullFilename(int32_t i) const;
    // The short name becomes the file-name part of s (the folder stays).
    void SetFullFilename(int32_t i, const rtl::String& s);
    // The first file in the folder of aFullname with its file name; -1 when none.
    int32_t IndexOfFullName(const rtl::String& aFullname) const;
    // The files list's look-up of the short name.
    int32_t IndexOfShortName(const rtl::String& aShortname) const;
    // Every full file name in order; the caller owns the list.
    std::unique_ptr<rtl::TStringList> GetAsStringlist() const;
    // Sorts on how1 then how2, ascending; reversed as a whole unless ascending. ss_none as the
    // first key does nothing.
    void DoASort(TMySimpleSearchRecSort how1, TMySimpleSearchRecSort how2, bool ascending);

private:
    // The folder's index, appending it when absent (exact match).
    int32_t FolderIndex(const rtl::String& folder);
    int32_t FindFolder(const rtl::String& folder) const;

    std::unique_ptr<TMySimpleSearchRecHolderStringlist> files;
    std::unique_ptr<rtl::TStringList> folders;
};

// One record per header: its kind and width where those arrays are long enough (else zero);
// the last width becomes 100 - min(sum of the widths, 99).
std::vector<basic_types::TStringIntegerAndKindRec>
HeadersOfN(const std::vector<rtl::String>& Headers,
           const std::vector<basic_types::TAlternativeTypes>& Kinds,
           const std::vector<int32_t>& Widths);

} // namespace Useful_Classes
