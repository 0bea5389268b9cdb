/*
 * Converts the extra-font records to and from raw bytes: the 28-byte older record, and the 72-byte
 * current record that begins with it. Each typeface set goes into one byte through TypefaceSetByte
 * and comes back through TypefaceSetFromByte.
 */
#include "foundation/Wdef_font_records.h"

#include "rtl/bytes.h"

namespace Wdef {

using my_types_mini::TypefaceSetByte;
using my_types_mini::TypefaceSetFromByte;

void StoreRecord(uint8_t* p, const TExtraFontRecOld& r) {
    rtl::PutInt32(p + 0, r.switch_on_at_char);
    rtl::PutInt32(p + 4, r.switch_off_at_char);
    StoreRecord(p + 8, r.colour_rec);
    // The spare typeface set goes into byte 24, and bytes 25 to 27 follow it.
    rtl::PutUInt8(p + 24, TypefaceSetByte(r.spare_typefaces));
    for (int i = 0; i < 3; ++i) {
        rtl::PutUInt8(p + 25 + i, r.spare_bytes[i]);
    }
}

void LoadRecord(const uint8_t* p, TExtraFontRecOld& r) {
    r.switch_on_at_char = rtl::GetInt32(p + 0);
    r.switch_off_at_char = rtl::GetInt32(p + 4);
    LoadRecord(p + 8, r.colour_rec);
    r.spare_typefaces = TypefaceSetFromByte(rtl::GetUInt8(p + 24));
    for (int i = 0; i < 3; ++i) {
        r.spare_bytes[i] = rtl::GetUInt8(p + 25 + i);
    }
}

// The 28 bytes of basics come first, then eight single-byte fields at 28 to 35, then nine Int32s
// from 36 up to byte 71.
void StoreRecord(uint8_t* p, const TExtraFontRec& r) {
    StoreRecord(p, r.basics);
    rtl::PutBool(p + 28, r.spare_Colour_word_ends_only);
    rtl::PutBool(p + 29, r.default_colours);
    rtl::PutUInt8(p + 30, r.applies_to);
    rtl::PutUInt8(p + 31, TypefaceSetByte(r.default_typeface));
    rtl::PutUInt8(p + 32, TypefaceSetByte(r.highlight_typeface));
    rtl::PutBool(p + 33, r.spare_determined);
    rtl::PutUInt8(p + 34, r.spare_bytes[0]);
    rtl::PutUInt8(p + 35, r.spare_bytes[1]);
    for (int i = 0; i < 9; ++i) {
        rtl::PutInt32(p + 36 + 4 * i, r.spareInts[i]);
    }
}

void LoadRecord(const uint8_t* p, TExtraFontRec& r) {
    LoadRecord(p, r.basics);
    r.spare_Colour_word_ends_only = rtl::GetBool(p + 28);
    r.default_colours = rtl::GetBool(p + 29);
    // An unknown category reads as efc_unknown.
    const uint8_t category = rtl::GetUInt8(p + 30);
    // A category byte above efc_unknown, such as 200, is loaded as efc_unknown, so applies_to
    // never holds a value outside the enum.
    r.applies_to =
        category <= efc_unknown ? static_cast<TExtraFontCategory>(category) : efc_unknown;
    r.default_typeface = TypefaceSetFromByte(rtl::GetUInt8(p + 31));
    r.highlight_typeface = TypefaceSetFromByte(rtl::GetUInt8(p + 32));
    r.spare_determined = rtl::GetBool(p + 33);
    r.spare_bytes[0] = rtl::GetUInt8(p + 34);
    r.spare_bytes[1] = rtl::GetUInt8(p + 35);
    for (int i = 0; i < 9; ++i) {
        r.spareInts[i] = rtl::GetInt32(p + 36 + 4 * i);
    }
}

} // namespace Wdef
