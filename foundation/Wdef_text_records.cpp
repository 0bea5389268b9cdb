/*
 * Writes and reads a TIgnore_tag as 12 consecutive 16-bit units: the six opening units first, then
 * the six closing ones.
 */
#include "foundation/Wdef_text_records.h"

#include "rtl/bytes.h"

namespace Wdef {

TIgnore_tag Global_Blank_ignoreTags;

void StoreRecord(uint8_t* p, const TIgnore_tag& r) {
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 6; ++i) {
            // Row 1, pair 2 lands at byte 12 + 4 = 16.
            rtl::PutUInt16(p + 12 * row + 2 * i, r.chars[row][i]);
        }
    }
}

void LoadRecord(const uint8_t* p, TIgnore_tag& r) {
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 6; ++i) {
            r.chars[row][i] = rtl::GetUInt16(p + 12 * row + 2 * i);
        }
    }
}

} // namespace Wdef
