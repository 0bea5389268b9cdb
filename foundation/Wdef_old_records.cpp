/*
 * Packs and unpacks older fixed-layout settings and result records to and from byte buffers at
 * fixed offsets. Each StoreRecord has a LoadRecord that reads the same offsets. A nested record is
 * handled by calling its own overload at the nested offset: the language record fills the first
 * 632 bytes of TTextsett_rec_old and sits at 664 in Tconc_settings_rec_old. Callers supply buffers
 * of at least each record's stored size. Enum fields are read through LoadEnum, and fixed byte
 * runs through GetBytes and PutBytes.
 */
#include "foundation/Wdef_old_records.h"

#include <cstring>

#include "foundation/Wdef_conc_settings_shared.h"
#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace Wdef {

using rtl::GetBool;
using rtl::GetBytes;
using rtl::GetFloat;
using rtl::GetInt16;
using rtl::GetInt32;
using rtl::GetUInt16;
using rtl::GetUInt32;
using rtl::GetUInt8;
using rtl::PutBool;
using rtl::PutBytes;
using rtl::PutFloat;
using rtl::PutInt16;
using rtl::PutInt32;
using rtl::PutUInt16;
using rtl::PutUInt32;
using rtl::PutUInt8;

// Fields follow one another with no gaps, so each field's width is the distance to the next
// offset; old_win_font, for example, takes bytes 12 to 46.
void StoreRecord(uint8_t* p, const Tfixed_lang_details_rec_old& r) {
    PutBool(p + 0, r.allow_middles_at_right);
    PutBool(p + 1, r.allow_middles_at_left);
    PutBool(p + 2, r.is_32_version);
    PutUInt8(p + 3, r.spare);
    PutInt32(p + 4, r.spare2);
    PutUInt32(p + 8, r.lcid);
    StoreRecord(p + 12, r.old_win_font);
    PutUInt8(p + 47, r.preference);
    PutBool(p + 48, r.custom_language);
    PutBool(p + 49, r.hyphen_breaks_word);
    PutUInt16(p + 50, r.win_codepage);
    PutUInt16(p + 52, r.dos_codepage);
    PutBytes(p + 54, r.spare_currency);
    // The old 8-bit middle letters at 75 and the unit form at 86 are both stored, each in its own
    // area.
    PutBytes(p + 75, r.old_allowable_middle_letters);
    StoreUnits(p + 86, r.allowable_middle_letters);
    PutBytes(p + 108, r.spare_st);
    // Each case string takes 129 bytes (342 to 470, then 471 to 599), and nome runs from 600 to
    // 631, the record's last byte.
    StoreShortString(p + 342, Tfixed_lang_details_rec_old::kAnsiCaseSize, r.ANSI_lowers);
    StoreShortString(p + 471, Tfixed_lang_details_rec_old::kAnsiCaseSize, r.ANSI_uppers);
    StoreShortString(p + 600, Tfixed_lang_details_rec_old::kNomeSize, r.nome);
}

void LoadRecord(const uint8_t* p, Tfixed_lang_details_rec_old& r) {
    r.allow_middles_at_right = GetBool(p + 0);
    r.allow_middles_at_left = GetBool(p + 1);
    r.is_32_version = GetBool(p + 2);
    r.spare = GetUInt8(p + 3);
    r.spare2 = GetInt32(p + 4);
    r.lcid = GetUInt32(p + 8);
    LoadRecord(p + 12, r.old_win_font);
    r.preference = LoadEnum<Tlang_preference>(p + 47);
    r.custom_language = GetBool(p + 48);
    r.hyphen_breaks_word = GetBool(p + 49);
    r.win_codepage = GetUInt16(p + 50);
    r.dos_codepage = GetUInt16(p + 52);
    GetBytes(p + 54, r.spare_currency);
    GetBytes(p + 75, r.old_allowable_middle_letters);
    LoadUnits(p + 86, r.allowable_middle_letters);
    GetBytes(p + 108, r.spare_st);
    r.ANSI_lowers = LoadShortString(p + 342, Tfixed_lang_details_rec_old::kAnsiCaseSize);
    r.ANSI_uppers = LoadShortString(p + 471, Tfixed_lang_details_rec_old::kAnsiCaseSize);
    r.nome = LoadShortString(p + 600, Tfixed_lang_details_rec_old::kNomeSize);
}

void StoreRecord(uint8_t* p, const TTextsett_rec_old& r) {
    // The language record fills bytes 0 to 631, so the text settings start at 632.
    StoreRecord(p + 0, r.language_info);
    PutUInt8(p + 632, r.tag_treatment);
    PutBool(p + 633, r.must_use_Unicode);
    PutBool(p + 634, r.spare3);
    PutBool(p + 635, r.using_SGML);
    PutBool(p + 636, r.clear_default_markup);
    PutBool(p + 637, r.numbers_included);
    StoreRecord(p + 638, r.ignore_tags);
    StoreRecord(p + 662, r.standard_markers);
    StoreRecord(p + 2294, r.spare);
    // The two bytes at 2498 are written as 0, and LoadRecord does not read them.
    PutUInt16(p + 2498, 0);
}

void LoadRecord(const uint8_t* p, TTextsett_rec_old& r) {
    LoadRecord(p + 0, r.language_info);
    r.tag_treatment = LoadEnum<TWordListTagTreatment>(p + 632);
    r.must_use_Unicode = GetBool(p + 633);
    r.spare3 = GetBool(p + 634);
    r.using_SGML = GetBool(p + 635);
    r.clear_default_markup = GetBool(p + 636);
    r.numbers_included = GetBool(p + 637);
    LoadRecord(p + 638, r.ignore_tags);
    LoadRecord(p + 662, r.standard_markers);
    LoadRecord(p + 2294, r.spare);
}

namespace {

// The fourteen Booleans at 1315, in stored order.
template <class Rec> auto OldBooleans(Rec& r) {
    // One pointer list serves both directions, so the fourteen Booleans are stored and loaded in
    // the same order, and reordering it moves them in the file. The template accepts const records
    // for storing and non-const records for loading.
    return std::array{&r.plot_computed,        &r.Clusters_computed, &r.Patterns_computed,
                      &r.collocates_computed,  &r.with_tagcontext,   &r.show_tag_descriptions,
                      &r.Association_computed, &r.show_raw_numbers,  &r.collocates_use_stoplist,
                      &r.file_based,           &r.blanking,          &r.with_collocates,
                      &r.with_exclusion,       &r.with_context};
}

} // namespace

void StoreRecord(uint8_t* p, const Tconc_settings_rec_old& r) {
    // The whole record is zeroed first, so any byte that none of the writes below covers is 0 in
    // the output.
    std::memset(p, 0, Tconc_settings_rec_old::kStoredSize);
    // Four unit strings of 162 bytes each, at offsets 0, 162, 324 and 486.
    StoreUnits(p + 0, r.concordance_word);
    StoreUnits(p + 162, r.exclusion_word);
    StoreUnits(p + 324, r.tag_context_word);
    StoreUnits(p + 486, r.concordance_context_word);
    PutInt32(p + 648, r.entries_wanted_per_sw);
    PutInt32(p + 652, r.entries);
    PutInt32(p + 656, r.original_entries);
    PutInt32(p + 660, r.run_words_processed);
    // The 632-byte language record ends at 1295, where the shared concordance block starts.
    StoreRecord(p + 664, r.language_details);
    // conc_shared writes the shared fields from 1296, with the Booleans in OldBooleans order;
    // spare_int4 follows at 1364.
    conc_shared::Store(p + 1296, r, OldBooleans(r), r.SW_has_defined_tags, r.cluster_n_from,
                       r.cluster_n_to, r.mutual_info_proc);
    PutInt32(p + 1364, r.spare_int4);
}

void LoadRecord(const uint8_t* p, Tconc_settings_rec_old& r) {
    LoadUnits(p + 0, r.concordance_word);
    LoadUnits(p + 162, r.exclusion_word);
    LoadUnits(p + 324, r.tag_context_word);
    LoadUnits(p + 486, r.concordance_context_word);
    r.entries_wanted_per_sw = GetInt32(p + 648);
    r.entries = GetInt32(p + 652);
    r.original_entries = GetInt32(p + 656);
    r.run_words_processed = GetInt32(p + 660);
    LoadRecord(p + 664, r.language_details);
    // The same arguments as in StoreRecord, so both sides agree on the shared block's layout.
    conc_shared::Load(p + 1296, r, OldBooleans(r), r.SW_has_defined_tags, r.cluster_n_from,
                      r.cluster_n_to, r.mutual_info_proc);
    r.spare_int4 = GetInt32(p + 1364);
}

void StoreRecord(uint8_t* p, const TMutual_info_settings_old& r) {
    // Zeroed first, so bytes 9 to 11, between the last Boolean and span, are 0.
    std::memset(p, 0, TMutual_info_settings_old::kStoredSize);
    PutUInt8(p + 0, r.spare_stop);
    PutUInt8(p + 1, r.stop_at);
    PutBool(p + 2, r.omit_left_right_matches);
    PutBool(p + 3, r.omit_numbers);
    PutBool(p + 4, r.show_pairs_twice);
    PutBool(p + 5, r.recompute_total_tokens);
    PutBool(p + 6, r.two_way);
    PutBool(p + 7, r.spare7);
    PutBool(p + 8, r.spare8);
    PutInt32(p + 12, r.span);
    PutInt32(p + 16, r.min_freq);
    PutFloat(p + 20, r.min_mutual_info);
    PutFloat(p + 24, r.max_percent);
    StoreRecord(p + 28, r.spare);
}

void LoadRecord(const uint8_t* p, TMutual_info_settings_old& r) {
    // Both stop bytes are read as Tcollocates_stop_at.
    r.spare_stop = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 0);
    r.stop_at = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 1);
    r.omit_left_right_matches = GetBool(p + 2);
    r.omit_numbers = GetBool(p + 3);
    r.show_pairs_twice = GetBool(p + 4);
    r.recompute_total_tokens = GetBool(p + 5);
    r.two_way = GetBool(p + 6);
    r.spare7 = GetBool(p + 7);
    r.spare8 = GetBool(p + 8);
    r.span = GetInt32(p + 12);
    r.min_freq = GetInt32(p + 16);
    r.min_mutual_info = GetFloat(p + 20);
    r.max_percent = GetFloat(p + 24);
    LoadRecord(p + 28, r.spare);
}

void StoreRecord(uint8_t* p, const TMutualInfo_recOld& r) {
    PutInt32(p + 0, r.n_files);
    PutInt32(p + 4, r.f1);
    PutInt32(p + 8, r.f2);
    PutInt32(p + 12, r.joint);
    PutInt32(p + 16, r.commonest_gap_size);
    PutFloat(p + 20, r.spareMI);
    PutFloat(p + 24, r.spareZ);
    PutFloat(p + 28, r.spareLL);
    // scores takes the 24 bytes from 32 to 55.
    StoreSingles(p + 32, r.scores);
    PutUInt32(p + 56, r.w1);
    PutUInt32(p + 60, r.w2);
    // No pointer value is stored: the eight bytes at 64 are written as 0.
    PutUInt32(p + 64, 0);
    PutUInt32(p + 68, 0);
}

void LoadRecord(const uint8_t* p, TMutualInfo_recOld& r) {
    r.n_files = GetInt32(p + 0);
    r.f1 = GetInt32(p + 4);
    r.f2 = GetInt32(p + 8);
    r.joint = GetInt32(p + 12);
    r.commonest_gap_size = GetInt32(p + 16);
    r.spareMI = GetFloat(p + 20);
    r.spareZ = GetFloat(p + 24);
    r.spareLL = GetFloat(p + 28);
    LoadSingles(p + 32, r.scores);
    r.w1 = GetUInt32(p + 56);
    r.w2 = GetUInt32(p + 60);
    // p1 and p2 are set to nullptr rather than read, so a loaded record never holds an address
    // from a file.
    r.p1 = nullptr;
    r.p2 = nullptr;
}

// The old column data is only its values, stored from the given address.
void StoreRecord(uint8_t* p, const TGridColumnDataRec_old& r) {
    StoreSingles(p, r.values);
}

void LoadRecord(const uint8_t* p, TGridColumnDataRec_old& r) {
    LoadSingles(p, r.values);
}

void StoreRecord(uint8_t* p, const Tgrid_head_type_old& r) {
    PutUInt8(p + 0, r.alignment);
    // The typeface set is packed into one byte by TypefaceSetByte and unpacked on load by
    // TypefaceSetFromByte.
    PutUInt8(p + 1, my_types_mini::TypefaceSetByte(r.typefaces));
    PutUInt8(p + 2, r.editable);
    // minimum is a 4-byte float at offset 3, so decimals follows at 7.
    PutFloat(p + 3, r.minimum);
    PutUInt8(p + 7, r.decimals);
    PutInt32(p + 8, r.TextColour);
    PutInt32(p + 12, r.background);
    PutBool(p + 16, r.allow_case_change);
    PutBool(p + 17, r.extra_computed);
    PutBool(p + 18, r.numerical);
    PutBool(p + 19, r.visible);
    PutInt16(p + 20, r.original_column);
    PutInt16(p + 22, r.pixel_width96);
    PutUInt8(p + 24, r.output_case);
    PutBool(p + 25, r.SpareB4);
    PutBool(p + 26, r.may_have_old_data_unsafe);
    PutUInt8(p + 27, r.previous_decimals);
    PutBool(p + 28, r.wordwrap);
    PutBool(p + 29, r.has_custom_heading);
    PutBool(p + 30, r.percent_data);
    PutUInt8(p + 31, r.version);
    PutInt32(p + 32, r.HelpContext);
    PutInt32(p + 36, r.localization_number);
    // column_data starts at 40, after the heading fields.
    StoreRecord(p + 40, r.column_data);
}

void LoadRecord(const uint8_t* p, Tgrid_head_type_old& r) {
    r.alignment = LoadEnum<TQXAlignment>(p + 0);
    r.typefaces = my_types_mini::TypefaceSetFromByte(GetUInt8(p + 1));
    r.editable = LoadEnum<TEditable>(p + 2);
    r.minimum = GetFloat(p + 3);
    r.decimals = GetUInt8(p + 7);
    r.TextColour = GetInt32(p + 8);
    r.background = GetInt32(p + 12);
    r.allow_case_change = GetBool(p + 16);
    r.extra_computed = GetBool(p + 17);
    r.numerical = GetBool(p + 18);
    r.visible = GetBool(p + 19);
    r.original_column = GetInt16(p + 20);
    r.pixel_width96 = GetInt16(p + 22);
    r.output_case = LoadEnum<TOutput_results_case>(p + 24);
    r.SpareB4 = GetBool(p + 25);
    r.may_have_old_data_unsafe = GetBool(p + 26);
    r.previous_decimals = GetUInt8(p + 27);
    r.wordwrap = GetBool(p + 28);
    r.has_custom_heading = GetBool(p + 29);
    r.percent_data = GetBool(p + 30);
    r.version = GetUInt8(p + 31);
    r.HelpContext = GetInt32(p + 32);
    r.localization_number = GetInt32(p + 36);
    LoadRecord(p + 40, r.column_data);
}

} // namespace Wdef
