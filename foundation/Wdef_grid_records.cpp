/*
 * Converts the grid heading, its column statistics and an entry's timeline to and from fixed byte
 * blocks, each field at an explicit offset through the rtl Put and Get helpers. StoreRecord writes
 * every field, spare arrays included, so bytes read from a file survive a round trip unchanged.
 * LoadRecord reads the same offsets back, passing each enumeration byte through EnumAt so that a
 * byte past the enumeration's last value yields a neutral value rather than an invalid enumerator.
 * Nested records are handled by the same-named routines at their own offsets, and the buffer at p
 * must hold the record's kStoredSize bytes.
 */
#include "foundation/Wdef_grid_records.h"

#include "rtl/bytes.h"

namespace Wdef {

namespace {

using my_types_mini::TypefaceSetByte;
using my_types_mini::TypefaceSetFromByte;

// The enumeration value stored at p, or fallback when the byte lies beyond last.
template <class E> E EnumAt(const uint8_t* p, E last, E fallback) {
    // The check b <= last assumes E's values run without gaps from 0. For alignment, last is
    // spare2_aligned (7): byte 6 gives conc_aligned, and byte 200 gives the fallback
    // default_aligned.
    const uint8_t b = rtl::GetUInt8(p);
    return b <= last ? static_cast<E>(b) : fallback;
}

using rtl::GetBytes;
using rtl::PutBytes;

// Eight bytes: the period number at 0 and the score at 4, each a 4-byte float. The timeline block
// uses this layout for highest_1_peak and for the peak inside sort_peakrec.
void StoreStat(uint8_t* p, const TArray1StatRec& r) {
    rtl::PutFloat(p + 0, r.highest_member_1Based);
    rtl::PutFloat(p + 4, r.highest_score);
}

void LoadStat(const uint8_t* p, TArray1StatRec& r) {
    r.highest_member_1Based = rtl::GetFloat(p + 0);
    r.highest_score = rtl::GetFloat(p + 4);
}

} // namespace

// Seventeen 4-byte floats in TBaseDescriptivesSet order, gc_total at 0 through gc_12 at 64,
// filling the 68 stored bytes.
void StoreRecord(uint8_t* p, const TGridColumnDataRec32& r) {
    for (int i = 0; i < kBaseDescriptivesCount; ++i) {
        rtl::PutFloat(p + 4 * i, r.descriptives[i]);
    }
}

void LoadRecord(const uint8_t* p, TGridColumnDataRec32& r) {
    for (int i = 0; i < kBaseDescriptivesCount; ++i) {
        r.descriptives[i] = rtl::GetFloat(p + 4 * i);
    }
}

// The offsets here must match the layout listed in the header. typefaces is packed into a single
// byte by TypefaceSetByte, and the string members hint and heading are not written.
void StoreRecord(uint8_t* p, const TGrid_head32& r) {
    rtl::PutUInt8(p + 0, r.alignment);
    rtl::PutUInt8(p + 1, TypefaceSetByte(r.typefaces));
    rtl::PutUInt8(p + 2, r.editable);
    rtl::PutUInt8(p + 3, r.spare_after_editable);
    rtl::PutFloat(p + 4, r.minimum);
    rtl::PutUInt8(p + 8, r.decimals);
    PutBytes(p + 9, r.spare_after_decimals);
    rtl::PutInt32(p + 12, r.vestigial_TextColour);
    rtl::PutInt32(p + 16, r.user_specified_background);
    rtl::PutBool(p + 20, r.allow_case_change);
    rtl::PutBool(p + 21, r.extra_computed);
    rtl::PutBool(p + 22, r.numerical);
    rtl::PutBool(p + 23, r.heading_visible);
    rtl::PutInt16(p + 24, r.original_column);
    rtl::PutInt16(p + 26, r.pixel_width96);
    rtl::PutUInt8(p + 28, r.output_case);
    rtl::PutBool(p + 29, r.ShowAsApproximate);
    rtl::PutBool(p + 30, r.may_have_old_data_unsafe);
    rtl::PutUInt8(p + 31, r.previous_decimals);
    rtl::PutBool(p + 32, r.wordwrap);
    rtl::PutBool(p + 33, r.has_custom_heading);
    rtl::PutBool(p + 34, r.percent_data);
    rtl::PutUInt8(p + 35, r.version);
    rtl::PutInt32(p + 36, r.HelpContext);
    rtl::PutInt32(p + 40, r.localization_number);
    // column_data takes bytes 44 to 111, so the next field starts at 112.
    StoreRecord(p + 44, r.column_data);
    rtl::PutUInt8(p + 112, r.spare_timeline_basis);
    rtl::PutBool(p + 113, r.timelinerounded);
    rtl::PutUInt8(p + 114, r.SortStateAscending);
    rtl::PutBool(p + 115, r.has_custom_colours);
    rtl::PutUInt8(p + 116, r.span);
    PutBytes(p + 117, r.spare_after_span);
    rtl::PutUInt8(p + 120, r.extra_column_type);
    PutBytes(p + 121, r.spare_after_column_type);
    rtl::PutBool(p + 124, r.has_layout_changed_background);
    rtl::PutBool(p + 125, r.has_layout_changed_foreground);
    rtl::PutBool(p + 126, r.show_special_text_colour);
    rtl::PutBool(p + 127, r.user_has_sorted_this_run);
    PutBytes(p + 128, r.spareBools);
    rtl::PutInt32(p + 132, r.show_as_percent_colour);
    rtl::PutInt32(p + 136, r.special_text_colour);
    rtl::PutBool(p + 140, r.spareB1);
    rtl::PutBool(p + 141, r.spareB2);
    rtl::PutBool(p + 142, r.spareB3);
    rtl::PutBool(p + 143, r.SpareB4);
    // The 52 spare bytes end at 196, which is exactly kStoredSize.
    PutBytes(p + 144, r.spare);
}

// Fields are assigned one at a time while reading, and hint and heading are never touched.
void LoadRecord(const uint8_t* p, TGrid_head32& r) {
    // The fallback is default_aligned, not centre_aligned, which is the member's initial value.
    r.alignment = EnumAt(p + 0, spare2_aligned, default_aligned);
    r.typefaces = TypefaceSetFromByte(rtl::GetUInt8(p + 1));
    r.editable = EnumAt(p + 2, tanto_faz, nao_pode);
    r.spare_after_editable = rtl::GetUInt8(p + 3);
    r.minimum = rtl::GetFloat(p + 4);
    r.decimals = rtl::GetUInt8(p + 8);
    GetBytes(p + 9, r.spare_after_decimals);
    r.vestigial_TextColour = rtl::GetInt32(p + 12);
    r.user_specified_background = rtl::GetInt32(p + 16);
    r.allow_case_change = rtl::GetBool(p + 20);
    r.extra_computed = rtl::GetBool(p + 21);
    r.numerical = rtl::GetBool(p + 22);
    r.heading_visible = rtl::GetBool(p + 23);
    r.original_column = rtl::GetInt16(p + 24);
    r.pixel_width96 = rtl::GetInt16(p + 26);
    // Here the last value and the fallback are the same, so any out-of-range byte reads as
    // as_it_comes_output.
    r.output_case = EnumAt(p + 28, as_it_comes_output, as_it_comes_output);
    r.ShowAsApproximate = rtl::GetBool(p + 29);
    r.may_have_old_data_unsafe = rtl::GetBool(p + 30);
    r.previous_decimals = rtl::GetUInt8(p + 31);
    r.wordwrap = rtl::GetBool(p + 32);
    r.has_custom_heading = rtl::GetBool(p + 33);
    r.percent_data = rtl::GetBool(p + 34);
    r.version = rtl::GetUInt8(p + 35);
    r.HelpContext = rtl::GetInt32(p + 36);
    r.localization_number = rtl::GetInt32(p + 40);
    LoadRecord(p + 44, r.column_data);
    r.spare_timeline_basis = EnumAt(p + 112, basic_types::tlpb_spare, basic_types::tlpb_unknown);
    r.timelinerounded = rtl::GetBool(p + 113);
    r.SortStateAscending = EnumAt(p + 114, verdadeiro, quem_sabe);
    r.has_custom_colours = rtl::GetBool(p + 115);
    // The range check runs to span_R51, and a byte beyond it reads as span_Centre rather than the
    // member's default span_L50.
    r.span = EnumAt(p + 116, basic_types::span_R51, basic_types::span_Centre);
    GetBytes(p + 117, r.spare_after_span);
    r.extra_column_type = EnumAt(p + 120, tnc_other, tnc_other);
    GetBytes(p + 121, r.spare_after_column_type);
    r.has_layout_changed_background = rtl::GetBool(p + 124);
    r.has_layout_changed_foreground = rtl::GetBool(p + 125);
    r.show_special_text_colour = rtl::GetBool(p + 126);
    r.user_has_sorted_this_run = rtl::GetBool(p + 127);
    GetBytes(p + 128, r.spareBools);
    r.show_as_percent_colour = rtl::GetInt32(p + 132);
    r.special_text_colour = rtl::GetInt32(p + 136);
    r.spareB1 = rtl::GetBool(p + 140);
    r.spareB2 = rtl::GetBool(p + 141);
    r.spareB3 = rtl::GetBool(p + 142);
    r.SpareB4 = rtl::GetBool(p + 143);
    GetBytes(p + 144, r.spare);
}

// The block has no padding: the double sits at offset 1, so no later field is naturally aligned.
// The fields fill 85 bytes, the spare array runs to 105, and the three 4-byte slots run to 117.
void StoreRecord(uint8_t* p, const TTimeLineDataRecApr2020& r) {
    rtl::PutUInt8(p + 0, r.timeline_basis);
    rtl::PutDouble(p + 1, r.start_date_plus);
    rtl::PutDouble(p + 9, r.finish_date_Plus);
    rtl::PutUInt32(p + 17, r.total_wordcount);
    rtl::PutUInt32(p + 21, r.total_hits);
    rtl::PutUInt32(p + 25, r.periods);
    rtl::PutUInt32(p + 29, r.max_hits);
    rtl::PutUInt32(p + 33, r.highest_wordcount);
    rtl::PutFloat(p + 37, r.hitsper1000);
    rtl::PutFloat(p + 41, r.dispersion_value);
    rtl::PutBool(p + 45, r.IsOverallEntryRec);
    rtl::PutUInt8(p + 46, r.below_sort_threshold);
    rtl::PutBool(p + 47, r.spare_IsAHeadword);
    rtl::PutBool(p + 48, r.spareB);
    // highest_1_peak takes bytes 49 to 56; sort_peakrec takes the next eight plus its delicacy at
    // 65.
    StoreStat(p + 49, r.highest_1_peak);
    StoreStat(p + 57, r.sort_peakrec.peak);
    rtl::PutInt32(p + 65, r.sort_peakrec.delicacy);
    rtl::PutInt32(p + 69, r.valid_periods);
    rtl::PutFloat(p + 73, r.mean_periodscores);
    rtl::PutFloat(p + 77, r.sd_periodscores);
    rtl::PutFloat(p + 81, r.segment_hitsper1000);
    PutBytes(p + 85, r.spare);
    // The reference slots of the two arrays and the word: never followed.
    rtl::PutUInt32(p + 105, 0);
    rtl::PutUInt32(p + 109, 0);
    rtl::PutUInt32(p + 113, 0);
}

// Reading stops at 105, so the reference slots are skipped, and the two vectors and searchword
// keep their previous contents.
void LoadRecord(const uint8_t* p, TTimeLineDataRecApr2020& r) {
    r.timeline_basis = EnumAt(p + 0, basic_types::tlpb_spare, basic_types::tlpb_unknown);
    r.start_date_plus = rtl::GetDouble(p + 1);
    r.finish_date_Plus = rtl::GetDouble(p + 9);
    r.total_wordcount = rtl::GetUInt32(p + 17);
    r.total_hits = rtl::GetUInt32(p + 21);
    r.periods = rtl::GetUInt32(p + 25);
    r.max_hits = rtl::GetUInt32(p + 29);
    r.highest_wordcount = rtl::GetUInt32(p + 33);
    r.hitsper1000 = rtl::GetFloat(p + 37);
    r.dispersion_value = rtl::GetFloat(p + 41);
    r.IsOverallEntryRec = rtl::GetBool(p + 45);
    r.below_sort_threshold = rtl::GetUInt8(p + 46);
    r.spare_IsAHeadword = rtl::GetBool(p + 47);
    r.spareB = rtl::GetBool(p + 48);
    LoadStat(p + 49, r.highest_1_peak);
    LoadStat(p + 57, r.sort_peakrec.peak);
    r.sort_peakrec.delicacy = rtl::GetInt32(p + 65);
    r.valid_periods = rtl::GetInt32(p + 69);
    r.mean_periodscores = rtl::GetFloat(p + 73);
    r.sd_periodscores = rtl::GetFloat(p + 77);
    r.segment_hitsper1000 = rtl::GetFloat(p + 81);
    GetBytes(p + 85, r.spare);
}

} // namespace Wdef
