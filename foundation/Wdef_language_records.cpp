/*
 * Writes and reads the language records to and from raw byte buffers at fixed offsets, one field
 * at a time. These offsets, not the in-memory struct layout, define the stored form. Each load
 * reads exactly what the matching store writes, and nested font and colour records go through
 * their own StoreRecord and LoadRecord at a base offset. The caller must supply a buffer of at
 * least the record's kStoredSize.
 */
#include "foundation/Wdef_language_records.h"

#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace Wdef {

namespace {

using rtl::GetBytes;
using rtl::PutBytes;

} // namespace

// The font name takes 101 characters at two bytes each, 202 bytes, which with the two leading
// bytes makes 204.
void StoreRecord(uint8_t* p, const Tfixed_character_format_rec32& r) {
    rtl::PutUInt8(p + 0, r.charset);
    rtl::PutUInt8(p + 1, r.fontsize);
    StoreUnits(p + 2, r.fontname);
}

void LoadRecord(const uint8_t* p, Tfixed_character_format_rec32& r) {
    r.charset = rtl::GetUInt8(p + 0);
    r.fontsize = rtl::GetUInt8(p + 1);
    LoadUnits(p + 2, r.fontname);
}

// 2 bytes plus the 33-byte 8-bit name make 35.
void StoreRecord(uint8_t* p, const Told_fixed_character_format_rec& r) {
    rtl::PutUInt8(p + 0, r.charset_old);
    rtl::PutUInt8(p + 1, r.fontsize_old);
    PutBytes(p + 2, r.fontname_old);
}

void LoadRecord(const uint8_t* p, Told_fixed_character_format_rec& r) {
    r.charset_old = rtl::GetUInt8(p + 0);
    r.fontsize_old = rtl::GetUInt8(p + 1);
    GetBytes(p + 2, r.fontname_old);
}

// The offsets are packed with no alignment padding; the lcid at 4 is the only field that needs any
// gap-free placement.
void StoreRecord(uint8_t* p, const Tfixed_lang_details32& r) {
    rtl::PutBool(p + 0, r.allow_middles_at_right);
    rtl::PutBool(p + 1, r.allow_middles_at_left);
    rtl::PutBool(p + 2, r.is_32_version);
    rtl::PutUInt8(p + 3, r.spare_byte3);
    rtl::PutUInt32(p + 4, r.lcid);
    // The 35-byte old font fills bytes 8 to 42, so preference begins at 43.
    StoreRecord(p + 8, r.old_win_font);
    rtl::PutUInt8(p + 43, r.preference);
    rtl::PutBool(p + 44, r.custom_language);
    rtl::PutBool(p + 45, r.hyphen_breaks_word);
    rtl::PutUInt16(p + 46, r.win_codepage);
    rtl::PutUInt16(p + 48, r.dos_codepage);
    // Eleven characters at two bytes fill 50 to 71.
    StoreUnits(p + 50, r.allowable_middle_letters);
    // The two 129-byte arrays run from 72 to 200 and from 201 to 329.
    PutBytes(p + 72, r.spare_ANSI_lowers);
    PutBytes(p + 201, r.spare_ANSI_uppers);
    // The 204-byte font runs from 330 to 533, leaving two spare bytes before 536.
    StoreRecord(p + 330, r.new_win_font);
    PutBytes(p + 534, r.spare_after_font);
    rtl::PutInt32(p + 536, r.spare_custom_sort_string_number);
    PutBytes(p + 540, r.spare_Bools);
    // The offsets leave 16 bytes, 544 to 559, for the colour record.
    StoreRecord(p + 544, r.cores);
    rtl::PutInt32(p + 560, r.language_number);
    rtl::PutInt32(p + 564, r.spare_hits);
    // Three ints at 568, 572 and 576 end at 580.
    for (int i = 0; i < 3; ++i) {
        rtl::PutInt32(p + 568 + 4 * i, r.spare_ints[i]);
    }
    // The 356 spare bytes reach 935, and the 51-character name takes 102 bytes, 936 to 1037.
    PutBytes(p + 580, r.spare);
    StoreUnits(p + 936, r.nome);
    PutBytes(p + 1038, r.spare_after_name);
}

void LoadRecord(const uint8_t* p, Tfixed_lang_details32& r) {
    r.allow_middles_at_right = rtl::GetBool(p + 0);
    r.allow_middles_at_left = rtl::GetBool(p + 1);
    r.is_32_version = rtl::GetBool(p + 2);
    r.spare_byte3 = rtl::GetUInt8(p + 3);
    r.lcid = rtl::GetUInt32(p + 4);
    LoadRecord(p + 8, r.old_win_font);
    // The byte is cast as it is, so a value outside the four named ones is kept and written back
    // unchanged.
    r.preference = static_cast<Tlang_preference>(rtl::GetUInt8(p + 43));
    r.custom_language = rtl::GetBool(p + 44);
    r.hyphen_breaks_word = rtl::GetBool(p + 45);
    r.win_codepage = rtl::GetUInt16(p + 46);
    r.dos_codepage = rtl::GetUInt16(p + 48);
    LoadUnits(p + 50, r.allowable_middle_letters);
    GetBytes(p + 72, r.spare_ANSI_lowers);
    GetBytes(p + 201, r.spare_ANSI_uppers);
    LoadRecord(p + 330, r.new_win_font);
    GetBytes(p + 534, r.spare_after_font);
    r.spare_custom_sort_string_number = rtl::GetInt32(p + 536);
    GetBytes(p + 540, r.spare_Bools);
    LoadRecord(p + 544, r.cores);
    r.language_number = rtl::GetInt32(p + 560);
    r.spare_hits = rtl::GetInt32(p + 564);
    for (int i = 0; i < 3; ++i) {
        r.spare_ints[i] = rtl::GetInt32(p + 568 + 4 * i);
    }
    GetBytes(p + 580, r.spare);
    LoadUnits(p + 936, r.nome);
    GetBytes(p + 1038, r.spare_after_name);
}

} // namespace Wdef
