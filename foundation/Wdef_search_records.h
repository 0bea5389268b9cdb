// One parsed search word, and one condition of a category or a search requirement.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/basic_types.h"
#include "foundation/my_types.h"
#include "rtl/strings.h"

namespace Wdef {

enum TSW_copy : uint8_t { unchanged_copy, upper_copy, lower_copy, title_copy };

// One search word as the parser delivers it; in memory only.
struct TSearch_word_format_rec {
    rtl::String typed_in_text;         // the alternative exactly as typed
    rtl::String search_text;           // parsed, with the finder's wildcard codes
    std::array<rtl::String, 4> copies; // by TSW_copy
    my_types::TMySearchFlags flags;
    int32_t n_to_find = 0; // hits wanted; 0 means no limit
    int32_t hits_found = 0;
    rtl::String sw_context_needed; // context word that must occur near the hit, or empty
    int32_t spaces_in_sw = 0;
    std::array<uint8_t, 4> spareB{};
    bool ambiguous = false; // parsed text differs from the typed text or holds a wildcard
    bool spare_auto_lemma_added = false;
    bool copies_converted = false; // copies converted once to an 8-bit text's code page
    bool has_file_based_context_word = false;
    bool achou_suficiente = false; // enough hits found
    bool contains_a_tag = false;
    int16_t Langnum = 0;
    int32_t SearchColumn = 0; // data column sought in (grids)
    int32_t temp_int = 0;
    basic_types::Tdouble_colloc_span sw_context_spans;
    std::array<uint8_t, 48> extras{};
};
using pSearch_word_format_rec = TSearch_word_format_rec*;
using TSearch_word_format_rec_Array = std::vector<TSearch_word_format_rec>;

enum TSearchRequirementSeeks : uint8_t {
    ccp_Ignore,
    ccp_Equals,
    ccp_StartsWith,
    ccp_EndsWith,
    ccp_Between,
    ccp_GreaterThan,
    ccp_LessThan,
    ccp_FoundAnywhereIn,
    ccp_FoundWithinNWordsOfSearchword,
    ccp_FoundWithinNWordsToLeftOfSearchword,
    ccp_FoundWithinNWordsToRightOfSearchword,
    ccp_FoundWithinNWordsOf,
    ccp_FoundWithinNWordsToLeftOf,
    ccp_FoundWithinNWordsToRightOf,
    ccp_WordLengthEquals,
    ccp_WordLengthGreaterThan,
    ccp_WordLengthLessThan,
    ccp_is_deleted,
    ccp_is_joined_head,
    ccp_is_Joined_member,
    ccp_is_marked,
    ccp_is_matched,
    ccp_spare4
};

enum TSearchRequirementLinkType : uint8_t { ccl_and, ccl_or, ccl_but_not, ccl_spare };

enum TMarkedF5Item : uint8_t {
    marcado_clear,      // not marked
    marcado_boss,       // marked head
    marcado_subordinate // marked member
};

// One condition of a category or a search requirement. Its first 104 bytes are stored: the
// fields at offsets 0 to 99 (see StoreRecord), then the slot of s_seek_base, written as 0.
// The linked pointer's slot (offset 36) is written as 0 and never read back; the strings are
// not part of the block.
struct TSearchRequirementRec {
    static constexpr int32_t kStoredSize = 104;
    int32_t original_data_column = 0; // the list column tested
    int32_t colour = 0;
    int32_t found = 0;     // entries found by the condition
    int32_t word_span = 0; // N of the tests for a word within N words
    float n_seek_low = 0;
    float n_seek_high = 0;
    float n_actual = 0;
    float found_percent = 0;
    TSearchRequirementSeeks how = ccp_Ignore;
    std::array<uint8_t, 3> spare_after_how{};
    TSearchRequirementRec* linked = nullptr; // in memory only
    my_types::TMySearchFlags seek_low_flags;
    my_types::TMySearchFlags neighbour_flags;
    my_types::TMySearchFlags seek_high_flags;
    bool opposite = false;
    bool data_numerical = false;
    bool other_data_numerical = false;
    bool Compare_with_OtherDataColumn = false;
    bool activated = false;
    bool spareB6 = false;
    TSearchRequirementLinkType spare_link_type = ccl_and;
    std::array<uint8_t, 2> spare_after_link{};
    int32_t other_data_column = 0;
    float n_other_data_column_actual = 0;
    TMarkedF5Item is_marked = marcado_clear;
    bool is_joined_head = false;
    bool is_joined_member = false;
    bool is_matched = false;
    bool is_deleted = false;
    std::array<uint8_t, 7> bools{};
    std::array<uint8_t, 28> spares{};
    rtl::String s_seek_base; // the string sought (or the low string of a between test)
    rtl::String s_seek_high;
    rtl::String neighbour_word;
    rtl::String s_actual;
};
using PSearchRequirementRec = TSearchRequirementRec*;
void StoreRecord(uint8_t* p, const TSearchRequirementRec& r);
// Reads the stored fields; linked becomes nullptr and the strings are left as they were.
void LoadRecord(const uint8_t* p, TSearchRequirementRec& r);

} // namespace Wdef
