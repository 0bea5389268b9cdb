// The records every result list shares: the header each saved list carries, the per-entry
// flags saved with each entry, a list's sort state, the marks a grid cell can show, and a few
// small records and routines of the list classes.
//
// Stream forms (little-endian):
// - stored-list header: the 20 raw bytes of TStoredListInfo (see StoreRawHeader), the three
//   file names as short strings (a length byte, then 8-bit ANSI text, cut at 255 bytes), then,
//   when byte 10 (has_overspill_data) is set, the 212 bytes of TOverspillExtraSavedData.
// - TPrivateDetailsRec3: 28 bytes; TPrivateDetailsRec2: its first 8.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/basic_types_grid.h"
#include "foundation/my_types_grid_strings.h"
#include "rtl/object.h"
#include "rtl/set.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace work_base_elements {

// Further settings of a saved list; 212 bytes.
struct TOverspillExtraSavedData {
    static constexpr int32_t kStoredSize = 212;
    int32_t NodeSearchWordsCount = 0;
    int32_t temp1 = 0; // free values for a tool
    int32_t temp2 = 0;
    std::array<uint8_t, 156> spare{};
    bool n_texts_checked = false; // the number of texts of each entry was checked
    bool lemmatised = false;      // entries have been joined as lemmas
    bool SomeDataMissing = false;
    bool has_words = false;
    bool has_dispersion_data = false;
    bool based_on_clusters = false; // the list is made of multi-word units
    std::array<uint8_t, 38> spareBs{};
};
// 0 NodeSearchWordsCount, 4 temp1, 8 temp2, 12 spare (156), 168 n_texts_checked,
// 169 lemmatised, 170 SomeDataMissing, 171 has_words, 172 has_dispersion_data,
// 173 based_on_clusters, 174 spareBs (38).
void StoreRecord(uint8_t* p, const TOverspillExtraSavedData& r);
void LoadRecord(const uint8_t* p, TOverspillExtraSavedData& r);

// The header of a saved list.
struct TStoredListInfo {
    static constexpr int32_t kRawSize = 20;
    int32_t stored_version_number = 0; // format version of the saved list
    int32_t not_for_saving_entries = 0;
    bool can_save_deleted = false; // each entry's private part carries its deleted flag
    bool has_affixes = false;
    bool has_overspill_data = false; // the 212 overspill bytes follow the file names
    bool spareB3 = false;
    int32_t entries = 0;
    int32_t lifetimezaps = 0; // entries removed by zapping over the list's whole life
    rtl::String info_derives_from_filename;
    rtl::String matchlist_filename;
    rtl::String stoplist_filename;
    TOverspillExtraSavedData OverSpillData;
};
// The 20 raw bytes: 0 stored_version_number, 4 not_for_saving_entries, 8 can_save_deleted,
// 9 has_affixes, 10 has_overspill_data, 11 spareB3, 12 entries, 16 lifetimezaps.
void StoreRawHeader(uint8_t* p, const TStoredListInfo& r);
void LoadRawHeader(const uint8_t* p, TStoredListInfo& r);

// The per-entry flags saved in each entry's private part; 28 bytes.
struct TPrivateDetailsRec3 {
    static constexpr int32_t kStoredSize = 28;
    int32_t version = 0;           // of the private part; 4 when written
    bool joined_elsewhere = false; // a member joined under another entry
    bool matched = false;
    bool deleted = false; // on reading replaced by the separately stored flag
    Wdef::TMarkedF5Item marcacao = Wdef::marcado_clear;
    int32_t to_v3_category_colour = 0; // category colour of a version-3 entry
    bool join_created_in_load = false; // the join members were created by loading and are owned
    bool not_for_saving = false;
    std::array<uint8_t, 2> spareB{};
    int32_t tag_number_1Based = 0; // 0: none
    int32_t bookmark = 0;          // 0: none
    std::array<uint8_t, 4> spare{};
};
// 0 version, 4 joined_elsewhere, 5 matched, 6 deleted, 7 marcacao, 8 to_v3_category_colour,
// 12 join_created_in_load, 13 not_for_saving, 14 spareB (2), 16 tag_number_1Based,
// 20 bookmark, 24 spare (4). A mark byte beyond marcado_subordinate reads as marcado_clear.
void StoreRecord(uint8_t* p, const TPrivateDetailsRec3& r);
void LoadRecord(const uint8_t* p, TPrivateDetailsRec3& r);

// The version-2 form: the first 8 bytes of TPrivateDetailsRec3.
struct TPrivateDetailsRec2 {
    static constexpr int32_t kStoredSize = 8;
    int32_t version = 0;
    bool joined_elsewhere = false;
    bool matched = false;
    bool deleted = false;
    Wdef::TMarkedF5Item marcacao = Wdef::marcado_clear;
};
void StoreRecord(uint8_t* p, const TPrivateDetailsRec2& r);
void LoadRecord(const uint8_t* p, TPrivateDetailsRec2& r);

// A method of an object comparing entry p with the key the list stored by its SetBase:
// negative, 0 or positive. Object and code are kept apart so that two methods can be compared
// by their code. Empty (no object or no code) means none.
struct TQXBaseListSortCompare {
    using TCode = int32_t (rtl::TObject::*)(void* p);
    rtl::TObject* Data = nullptr;
    TCode Code = nullptr;

    explicit operator bool() const { return Data != nullptr && Code != nullptr; }
    int32_t operator()(void* p) const { return (Data->*Code)(p); }
};
// The method m of obj.
template <class T> TQXBaseListSortCompare SortMethodOf(T* obj, int32_t (T::*m)(void*)) {
    return {obj, static_cast<TQXBaseListSortCompare::TCode>(m)};
}

// A method telling whether entry p equals the stored key; reserved.
struct TQXBaseListEqualCompare {
    using TCode = bool (rtl::TObject::*)(void* p);
    rtl::TObject* Data = nullptr;
    TCode Code = nullptr;
};

using TMainSorts = std::array<TQXBaseListSortCompare, basic_types::kSortLevelCount>;
using TPrivateSorts = std::array<TQXBaseListSortCompare, basic_types::kSortLevelCount>;
using TSortAscends = std::array<bool, basic_types::kSortLevelCount>;
using TSortIsPrivate = std::array<bool, basic_types::kSortLevelCount>;
using TSortNumbersArrayOld = std::array<uint8_t, basic_types::kSortLevelCount>; // reserved
using TSpareCheckEqualSorts =
    std::array<TQXBaseListEqualCompare, basic_types::kSortLevelCount>; // reserved

// The column chosen for one sort level.
struct TColumnChoice {
    int16_t column = 0;
    bool ascending = false;
    uint8_t spare = 0;
};

struct TSortOrderInfo {
    TSortAscends spare_ascending{};
    // The sort key of each level: the heading column unless a tool maps it to a key of its own.
    std::array<uint8_t, basic_types::kSortLevelCount> srt_system{};
    uint8_t spare_column_pressed = 0;
    uint8_t spare = 0;
};

// A list's sort state; in memory only.
struct TSortSettings {
    std::array<TColumnChoice, basic_types::kSortLevelCount> column_choices{};
    int32_t Version_Num = 0;
    uint8_t sparebytes = 0;
    bool knows_whether_alph_ascending = false;
    bool main_sort_is_alphabetical = false;
    // Sorted alphabetically ascending, which allows the binary word search.
    bool sort_is_alph_ascending = false;
    TMainSorts comparesorts{}; // compare method of each level
    TSortOrderInfo SortSystemRec;
    std::array<uint8_t, 16> spare{};
    TPrivateSorts privatesorts{}; // private compare method of each level
    TSortAscends spare_ascending_orders{};
    basic_types::TSortLevel SortLevelsAvailable = basic_types::main_sort; // highest level in use
    TSortIsPrivate SortIsPrivate{}; // the level uses its private method
};

// The marks an entry can show; a 16-bit set.
enum TSpecialFeatures : uint8_t {
    has_joined,
    sf_joinedElsewhere,
    sf_deleted,
    sf_matched,
    has_extraFontInfo,
    sf_marked,
    sf_first_marked,
    sf_category_coloured,
    sf_not_for_saving,
    sf_has_tag_info,
    sf_Bookmarked
};
using TSpecialFeaturesSet = rtl::Set<TSpecialFeatures>;

// The private sort keys.
enum TPrivateOptions : uint8_t {
    joined_elsewhere_sort,
    matched_sort,
    deleted_sort,
    original_entry_number_sort,
    joinlist_sort
};

// The kinds of undoable action.
enum TUnOrReDoActions : uint8_t { a_zapping, a_joining, a_matching, a_deleting, a_editing };

struct TWordlist_entry_rec {
    int32_t n_files = 0;
    int32_t f = 0;
    float dispersion = 0;
    const void* w = nullptr;
    const void* prefix_or_tag = nullptr;
    const void* suffix = nullptr;
};

// One joined member of an entry.
struct TWord_entry_String_rec {
    int32_t n_files = 0;
    int32_t freq = 0;
    float dispersion = 0;
    my_types::TPalavraStr word_details; // prefix, word, suffix
};
using TWord_Entry_Rec_Array = std::vector<TWord_entry_String_rec>;

// Reserved.
struct TSortSpareDetailsRec {
    std::array<uint8_t, 4> boll{};
    int32_t spare = 0;
};

// The running-total checkpoints of a list, one per block of rows.
using extended_array = std::vector<long double>;

// The numbers of cell (ACol, ARow).
using TOnNumericalDataEvent =
    std::function<Wdef::TNumberDisplayAndSinglesRec(int32_t ACol, int32_t ARow)>;

// Holds the header of a saved list; owned by its list.
class TStoredListInfoHolder : public rtl::TObject {
public:
    // Blank: all zero.
    TStoredListInfoHolder() = default;
    explicit TStoredListInfoHolder(const TStoredListInfo& d) : fdata(d) {}
    static std::unique_ptr<TStoredListInfoHolder> CreateBlank();

    TStoredListInfo fdata;
    int64_t SavedPosition = 0; // where the header was last written

    // Zero-fills the record.
    void Clear();

    // Writes the header (can_save_deleted and has_overspill_data set first) and remembers its
    // position. False when the stream fails.
    bool SaveToStream(rtl::TStream& Stream);
    // Clears, then reads a header; the overspill only when byte 10 says so. True when the last
    // raw read (20 or 212 bytes) was whole; False when the stream fails.
    bool ReadFromStream(rtl::TStream& Stream);
    // Rewrites the 20 raw bytes at SavedPosition (has_overspill_data set) and returns to where
    // the stream was. False when the stream fails.
    bool ResaveEntries(rtl::TStream& Stream);

    // temp1 for tempnum 1, temp2 for 2, nothing otherwise.
    void SetOverspillExtraSavedDatatemp(int32_t tempnum, int32_t Value);
    // Not lemmatised, or the number of texts was checked.
    bool NotLemmatisedOrNTextsChecked() const;

    bool BasedOnClusters() const { return fdata.OverSpillData.based_on_clusters; }
    void SetBasedOnClusters(bool b) { fdata.OverSpillData.based_on_clusters = b; }
    bool HasDispersionData() const { return fdata.OverSpillData.has_dispersion_data; }
    void SetHasDispersionData(bool b) { fdata.OverSpillData.has_dispersion_data = b; }
    bool HasWords() const { return fdata.OverSpillData.has_words; }
    void SetHasWords(bool b) { fdata.OverSpillData.has_words = b; }
    bool IsLemmatised() const { return fdata.OverSpillData.lemmatised; }
    void SetIsLemmatised(bool b) { fdata.OverSpillData.lemmatised = b; }
    bool NTextsChecked() const { return fdata.OverSpillData.n_texts_checked; }
    void SetNTextsChecked(bool b) { fdata.OverSpillData.n_texts_checked = b; }
    bool SomeDataFieldsMissing() const { return fdata.OverSpillData.SomeDataMissing; }
    void SetSomeDataFieldsMissing(bool b) { fdata.OverSpillData.SomeDataMissing = b; }
    int32_t NodeSWCount() const { return fdata.OverSpillData.NodeSearchWordsCount; }
    void SetNodeSWCount(int32_t n) { fdata.OverSpillData.NodeSearchWordsCount = n; }
};

// A string list whose Clear frees the object held by each line.
class TStringlistWithIntegerList : public rtl::TStringList {
public:
    TStringlistWithIntegerList() = default;
    ~TStringlistWithIntegerList() override;
    void Clear() override;
};

// A number cell whose value is -999999.0 or -999998.0 is marked not applicable; otherwise an
// integer display gets 0 decimals and any other display at least 1. Other cells are left alone.
void CheckForDontShowConstAndDecimals(Wdef::TGrid_data_rec& d);
// n, or for 0: 1 when b, -999999 otherwise.
int32_t NFilesCorrected(int32_t n, bool b);
// A category text of "0" clears the category.
bool CategoryMeansClearCategory(char16_t c);
// p when it is among the first n pointers of list, else nil.
void* FindPointerInList(void* p, void* const* list, int32_t n);

} // namespace work_base_elements
