/*
 * Copies a search requirement to and from its 104-byte stored block, putting each field at a fixed
 * offset with rtl's byte helpers. StoreRecord sets every byte from 0 to 103 and writes 0 into the
 * slot of the linked pointer (offset 36) and the slot of s_seek_base (offset 100). LoadRecord
 * reads the same offsets back but skips both slots, so a caller must set the strings and the link
 * itself after loading. Each search flag set takes a single byte.
 */
#include "foundation/Wdef_search_records.h"

#include "rtl/bytes.h"

namespace Wdef {

namespace {

// Only the first byte of the flags' one-byte form is kept, matching the one byte each flag set has
// at offsets 40 to 42.
uint8_t FlagsByte(const my_types::TMySearchFlags& f) {
    return f.ToBytes(1)[0];
}

// Rebuilds a flag set from one stored byte, the inverse of FlagsByte.
my_types::TMySearchFlags FlagsFromByte(uint8_t b) {
    return my_types::TMySearchFlags::FromBytes(&b, 1);
}

} // namespace

// The offsets leave no gaps: 4-byte ints and floats run up to 31, single bytes fill 32 to 35, the
// link slot is 36, and bytes and Booleans follow from 40.
void StoreRecord(uint8_t* p, const TSearchRequirementRec& r) {
    rtl::PutInt32(p + 0, r.original_data_column);
    rtl::PutInt32(p + 4, r.colour);
    rtl::PutInt32(p + 8, r.found);
    rtl::PutInt32(p + 12, r.word_span);
    rtl::PutFloat(p + 16, r.n_seek_low);
    rtl::PutFloat(p + 20, r.n_seek_high);
    rtl::PutFloat(p + 24, r.n_actual);
    rtl::PutFloat(p + 28, r.found_percent);
    rtl::PutUInt8(p + 32, r.how);
    for (int i = 0; i < 3; ++i) {
        rtl::PutUInt8(p + 33 + i, r.spare_after_how[i]);
    }
    // Writing 0 keeps the in-memory address out of the block, so two records with equal fields
    // store equal bytes.
    rtl::PutUInt32(p + 36, 0); // the linked pointer's slot
    rtl::PutUInt8(p + 40, FlagsByte(r.seek_low_flags));
    rtl::PutUInt8(p + 41, FlagsByte(r.neighbour_flags));
    rtl::PutUInt8(p + 42, FlagsByte(r.seek_high_flags));
    rtl::PutBool(p + 43, r.opposite);
    rtl::PutBool(p + 44, r.data_numerical);
    rtl::PutBool(p + 45, r.other_data_numerical);
    rtl::PutBool(p + 46, r.Compare_with_OtherDataColumn);
    rtl::PutBool(p + 47, r.activated);
    rtl::PutBool(p + 48, r.spareB6);
    rtl::PutUInt8(p + 49, r.spare_link_type);
    rtl::PutUInt8(p + 50, r.spare_after_link[0]);
    rtl::PutUInt8(p + 51, r.spare_after_link[1]);
    rtl::PutInt32(p + 52, r.other_data_column);
    rtl::PutFloat(p + 56, r.n_other_data_column_actual);
    rtl::PutUInt8(p + 60, r.is_marked);
    rtl::PutBool(p + 61, r.is_joined_head);
    rtl::PutBool(p + 62, r.is_joined_member);
    rtl::PutBool(p + 63, r.is_matched);
    rtl::PutBool(p + 64, r.is_deleted);
    // The 7 Booleans at 65 to 71 and the 28 spares at 72 to 99 end the fields exactly where the
    // s_seek_base slot begins.
    for (int i = 0; i < 7; ++i) {
        rtl::PutUInt8(p + 65 + i, r.bools[i]);
    }
    for (int i = 0; i < 28; ++i) {
        rtl::PutUInt8(p + 72 + i, r.spares[i]);
    }
    rtl::PutUInt32(p + 100, 0); // the slot of s_seek_base
}

void LoadRecord(const uint8_t* p, TSearchRequirementRec& r) {
    r.original_data_column = rtl::GetInt32(p + 0);
    r.colour = rtl::GetInt32(p + 4);
    r.found = rtl::GetInt32(p + 8);
    r.word_span = rtl::GetInt32(p + 12);
    r.n_seek_low = rtl::GetFloat(p + 16);
    r.n_seek_high = rtl::GetFloat(p + 20);
    r.n_actual = rtl::GetFloat(p + 24);
    r.found_percent = rtl::GetFloat(p + 28);
    r.how = static_cast<TSearchRequirementSeeks>(rtl::GetUInt8(p + 32));
    for (int i = 0; i < 3; ++i) {
        r.spare_after_how[i] = rtl::GetUInt8(p + 33 + i);
    }
    r.linked = nullptr; // a stored address is never followed
    // Offsets 36 to 39 are not read; reading resumes with the flag bytes at 40.
    r.seek_low_flags = FlagsFromByte(rtl::GetUInt8(p + 40));
    r.neighbour_flags = FlagsFromByte(rtl::GetUInt8(p + 41));
    r.seek_high_flags = FlagsFromByte(rtl::GetUInt8(p + 42));
    r.opposite = rtl::GetBool(p + 43);
    r.data_numerical = rtl::GetBool(p + 44);
    r.other_data_numerical = rtl::GetBool(p + 45);
    r.Compare_with_OtherDataColumn = rtl::GetBool(p + 46);
    r.activated = rtl::GetBool(p + 47);
    r.spareB6 = rtl::GetBool(p + 48);
    r.spare_link_type = static_cast<TSearchRequirementLinkType>(rtl::GetUInt8(p + 49));
    r.spare_after_link[0] = rtl::GetUInt8(p + 50);
    r.spare_after_link[1] = rtl::GetUInt8(p + 51);
    r.other_data_column = rtl::GetInt32(p + 52);
    r.n_other_data_column_actual = rtl::GetFloat(p + 56);
    r.is_marked = static_cast<TMarkedF5Item>(rtl::GetUInt8(p + 60));
    r.is_joined_head = rtl::GetBool(p + 61);
    r.is_joined_member = rtl::GetBool(p + 62);
    r.is_matched = rtl::GetBool(p + 63);
    r.is_deleted = rtl::GetBool(p + 64);
    for (int i = 0; i < 7; ++i) {
        r.bools[i] = rtl::GetUInt8(p + 65 + i);
    }
    // Offsets 100 to 103 are not read, so whatever the s_seek_base slot holds has no effect on r.
    for (int i = 0; i < 28; ++i) {
        r.spares[i] = rtl::GetUInt8(p + 72 + i);
    }
}

} // namespace Wdef
