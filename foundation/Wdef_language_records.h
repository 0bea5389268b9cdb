// One language's settings and its fonts, as held in language lists and stored in the tools'
// settings.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/my_types_mini.h"
#include "rtl/strings.h"

namespace Wdef {

// Fixed character arrays: up to 10, 50 and 100 characters followed by a NUL.
using tenwidechar = std::array<char16_t, 11>;
using fiftywidechar = std::array<char16_t, 51>;
using hundredwidechar = std::array<char16_t, 101>;

enum Tlang_preference : uint8_t {
    lang_nao_instalada, // not installed
    lang_instalada,     // installed
    lang_rank_2,
    lang_a_preferida // the preferred language
};

// Stored as 204 bytes: 0 charset, 1 fontsize (points; 0 = not set), 2 fontname.
struct Tfixed_character_format_rec32 {
    static constexpr int32_t kStoredSize = 204;
    uint8_t charset = 0; // Windows character set
    uint8_t fontsize = 0;
    hundredwidechar fontname{};
};
void StoreRecord(uint8_t* p, const Tfixed_character_format_rec32& r);
void LoadRecord(const uint8_t* p, Tfixed_character_format_rec32& r);

// The font of older layouts, stored as 35 bytes: 0 charset_old, 1 fontsize_old,
// 2 fontname_old (33 bytes of 8-bit text).
struct Told_fixed_character_format_rec {
    static constexpr int32_t kStoredSize = 35;
    uint8_t charset_old = 0;
    uint8_t fontsize_old = 0;
    std::array<uint8_t, 33> fontname_old{};
};
void StoreRecord(uint8_t* p, const Told_fixed_character_format_rec& r);
void LoadRecord(const uint8_t* p, Told_fixed_character_format_rec& r);

// One language's settings, stored as 1040 bytes at these offsets: 0 allow_middles_at_right,
// 1 allow_middles_at_left, 2 is_32_version, 3 spare, 4 lcid, 8 old_win_font, 43 preference,
// 44 custom_language, 45 hyphen_breaks_word, 46 win_codepage, 48 dos_codepage,
// 50 allowable_middle_letters, 72 spare_ANSI_lowers, 201 spare_ANSI_uppers, 330 new_win_font,
// 534 two spare bytes, 536 spare_custom_sort_string_number, 540 spare_Bools, 544 cores,
// 560 language_number, 564 spare_hits, 568 spare_ints, 580 spare, 936 nome, 1038 two spare
// bytes. Every byte, spare ones included, is kept from reading to writing.
struct Tfixed_lang_details32 {
    static constexpr int32_t kStoredSize = 1040;
    bool allow_middles_at_right = false; // the allowable middle characters may end a word
    bool allow_middles_at_left = false;  // ... and may begin one
    bool is_32_version = false;          // the record has this layout
    uint8_t spare_byte3 = 0;
    uint32_t lcid = 0; // Windows locale identifier
    Told_fixed_character_format_rec old_win_font;
    Tlang_preference preference = lang_nao_instalada;
    bool custom_language = false;
    bool hyphen_breaks_word = false;
    uint16_t win_codepage = 0;
    uint16_t dos_codepage = 0;
    tenwidechar allowable_middle_letters{}; // characters allowed inside a word
    std::array<uint8_t, 129> spare_ANSI_lowers{};
    std::array<uint8_t, 129> spare_ANSI_uppers{};
    Tfixed_character_format_rec32 new_win_font;
    std::array<uint8_t, 2> spare_after_font{};
    int32_t spare_custom_sort_string_number = 0;
    std::array<uint8_t, 4> spare_Bools{};
    my_types_mini::TMyCanvasColourRec cores; // the language's text colours
    int32_t language_number = 0;             // number in the language list
    int32_t spare_hits = 0;
    std::array<int32_t, 3> spare_ints{};
    std::array<uint8_t, 356> spare{};
    fiftywidechar nome{}; // the language's name
    std::array<uint8_t, 2> spare_after_name{};
};
void StoreRecord(uint8_t* p, const Tfixed_lang_details32& r);
void LoadRecord(const uint8_t* p, Tfixed_lang_details32& r);

// A text file with its language, as the parallel-text grid receives it.
struct TLangFilenameAndRTL {
    bool IsRTL = false; // written right to left
    Tfixed_lang_details32 language;
    my_types_mini::TMyCanvasColourRec spare_cores;
    rtl::String filename;
};

} // namespace Wdef
