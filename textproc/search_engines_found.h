// One search hit as an engine reports it, and the sortable list of hits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_3sort.h"
#include "foundation/Wdef.h"
#include "rtl/object.h"

namespace search_engines {

// One hit; in memory only.
struct TSearchFound_Rec {
    const void* start_of_text = nullptr;     // the searched buffer
    const void* where_hit_started = nullptr; // the hit's first character
    float percent_of_file = 0;               // where the hit stands in the whole file
    int32_t hit_pos_in_wchar_kinds = 0;      // character index (also the type-array index)
    int32_t FileBytePos = 0;                 // byte position of the buffer's start in the file
    int32_t exact_hit_len = 0;               // characters matched by the search word
    int32_t hit_characters = 0;              // characters of the hit with its extension
    int32_t search_number = 0;               // the engine's current_search_number
    int32_t hit_pos_in_characters = 0;       // character index of the hit
    // The counters at the hit; number and position of heading_stats are -1 outside a heading.
    Wdef::TSearchStatsRec count_stats{};
};

class TSearchFoundHolder : public rtl::TObject {
public:
    explicit TSearchFoundHolder(const TSearchFound_Rec& e) : fData(e) {}
    TSearchFound_Rec fData;
};

// A list of hits that owns its holders, sortable on the hit's byte offset in its buffer. The
// comparison gives -1 for a later hit and +1 for an earlier one, so a list whose directions
// are all descending (a new list) sorts into text order.
class TSearchFoundList : public Useful_Classes_3sort::T3SortYieldingList {
public:
    TSearchFoundList() = default;
    ~TSearchFoundList() override;

    ptrdiff_t base_int = 0; // the pivot's byte offset (those of a UTF-16 buffer pass 2 GB)

    // The list takes the holder.
    int32_t Add(std::unique_ptr<TSearchFoundHolder> holder);
    // The holder at index (not handed over); a bad index raises EListError.
    TSearchFoundHolder* Get(int32_t index) const;
    // Frees every holder, then empties the list.
    void Clear() override;

    // 0 when a's hit offset equals base_int, -1 when it is greater, +1 when it is smaller.
    int32_t Compare(void* a) const;

protected:
    // base_int := the byte offset of P's hit from its start_of_text.
    void SetBase(void* P, int32_t SortVar) override;
    void Notify(void* item, rtl::TListNotification action) override;
};

} // namespace search_engines
