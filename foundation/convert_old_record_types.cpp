/*
 * Reads records saved in older layouts from streams and turns them into the current in-memory
 * records, and stores and loads the key-words settings at fixed byte offsets. Most stream readers
 * first note the stream position and read a block the size of the older layout into a zeroed
 * buffer. They then choose a layout from a version argument or from marker bytes in that block.
 * When the block turns out to be the current layout, they seek back to the noted start and read
 * the current size instead. Otherwise they load the older record and copy its fields into a
 * zero-initialised current one, using the helpers in the unnamed namespace.
 */
#include "foundation/convert_old_record_types.h"

#include <array>
#include <cstring>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "intl/codepages.h"
#include "intl/locales.h"
#include "rtl/bytes.h"

namespace convert_old_record_types {

using Wdef::LoadRecord;
using Wdef::StoreRecord;

// The whole 2664-byte area is zeroed first, so the gaps between fields (for example byte 1583 and
// the last four bytes at 2660) are always written as zero; p must point to at least kStoredSize
// bytes.
void StoreRecord(uint8_t* p, const TQX_keywords_settings_type32& r) {
    std::memset(p, 0, TQX_keywords_settings_type32::kStoredSize);
    StoreRecord(p + 0, r.settings_language);
    rtl::PutFloat(p + 1040, r.min_LL_P_value);
    rtl::PutInt16(p + 1044, r.min_token_or_texts_freq);
    rtl::PutInt32(p + 1048, r.max_wanted);
    Wdef::StoreInt32s(p + 1052, r.Source_tokens);
    StoreRecord(p + 1060, r.links_max_min);
    Wdef::StoreUnits(p + 1084, r.source_wordlists);
    rtl::PutBool(p + 1530, r.plot_keyness_uses_BIC_score);
    rtl::PutBool(p + 1531, r.text_dispersion_keyness);
    Wdef::StoreInt32s(p + 1532, r.Source_texts);
    rtl::PutBytes(p + 1540, r.spareBools);
    rtl::PutBytes(p + 1548, r.spareInts);
    rtl::PutInt64(p + 1560, r.overspill);
    rtl::PutBytes(p + 1568, r.four);
    rtl::PutUInt8(p + 1572, r.spare_keyness_proc);
    rtl::PutBytes(p + 1573, r.spare_display);
    rtl::PutBool(p + 1579, r.exclude_negatives);
    rtl::PutUInt8(p + 1580, r.handle_amount);
    rtl::PutBool(p + 1581, r.plot_computed);
    rtl::PutBool(p + 1582, r.links_computed);
    rtl::PutInt32(p + 1584, r.spare_max_kw_links);
    rtl::PutBool(p + 1588, r.multiple_source_texts);
    rtl::PutBool(p + 1589, r.full_lemma_processing);
    rtl::PutBool(p + 1590, r.wordlist_has_lemmas);
    rtl::PutBool(p + 1591, r.WL_Compare2Texts);
    rtl::PutInt32(p + 1592, r.version_number);
    rtl::PutInt32(p + 1596, r.percent_little_wds_found_in_rc);
    rtl::PutFloat(p + 1600, r.min_texts_percent);
    rtl::PutFloat(p + 1604, r.log_ratio_threshold);
    rtl::PutFloat(p + 1608, r.BIC_score_threshold);
    rtl::PutBytes(p + 1612, r.spares);
    Wdef::StoreUnits(p + 1616, r.source_text_filename);
    Wdef::StoreUnits(p + 2138, r.ref_corpus_wordlist_filename);
}

// Mirrors StoreRecord offset for offset, so any change to one offset has to be made in both
// functions and in the header's table; the two enum fields are read through LoadEnum.
void LoadRecord(const uint8_t* p, TQX_keywords_settings_type32& r) {
    LoadRecord(p + 0, r.settings_language);
    r.min_LL_P_value = rtl::GetFloat(p + 1040);
    r.min_token_or_texts_freq = rtl::GetInt16(p + 1044);
    r.max_wanted = rtl::GetInt32(p + 1048);
    Wdef::LoadInt32s(p + 1052, r.Source_tokens);
    LoadRecord(p + 1060, r.links_max_min);
    Wdef::LoadUnits(p + 1084, r.source_wordlists);
    r.plot_keyness_uses_BIC_score = rtl::GetBool(p + 1530);
    r.text_dispersion_keyness = rtl::GetBool(p + 1531);
    Wdef::LoadInt32s(p + 1532, r.Source_texts);
    rtl::GetBytes(p + 1540, r.spareBools);
    rtl::GetBytes(p + 1548, r.spareInts);
    r.overspill = rtl::GetInt64(p + 1560);
    rtl::GetBytes(p + 1568, r.four);
    r.spare_keyness_proc = Wdef::LoadEnum<Wdef::TOLdKeyness_procedure>(p + 1572);
    rtl::GetBytes(p + 1573, r.spare_display);
    r.exclude_negatives = rtl::GetBool(p + 1579);
    r.handle_amount = Wdef::LoadEnum<Wdef::TKWHandlingAmount>(p + 1580);
    r.plot_computed = rtl::GetBool(p + 1581);
    r.links_computed = rtl::GetBool(p + 1582);
    r.spare_max_kw_links = rtl::GetInt32(p + 1584);
    r.multiple_source_texts = rtl::GetBool(p + 1588);
    r.full_lemma_processing = rtl::GetBool(p + 1589);
    r.wordlist_has_lemmas = rtl::GetBool(p + 1590);
    r.WL_Compare2Texts = rtl::GetBool(p + 1591);
    r.version_number = rtl::GetInt32(p + 1592);
    r.percent_little_wds_found_in_rc = rtl::GetInt32(p + 1596);
    r.min_texts_percent = rtl::GetFloat(p + 1600);
    r.log_ratio_threshold = rtl::GetFloat(p + 1604);
    r.BIC_score_threshold = rtl::GetFloat(p + 1608);
    rtl::GetBytes(p + 1612, r.spares);
    Wdef::LoadUnits(p + 1616, r.source_text_filename);
    Wdef::LoadUnits(p + 2138, r.ref_corpus_wordlist_filename);
}

namespace {

// Where each field of the older heading lies, and where it lies in the current 196 bytes.
struct TMovedField {
    // Byte offset of the field in the old heading, its offset in the current one, and how many
    // bytes move.
    int32_t from;
    int32_t to;
    int32_t size;
};
// Old layout: see Wdef::Tgrid_head_type_old.
constexpr TMovedField kMoved[] = {
    {0, 0, 3},   // alignment, typefaces, editable
    {3, 4, 5},   // minimum, decimals
    {16, 20, 4}, // allow_case_change, extra_computed, numerical, visible
    {20, 24, 5}, // original_column, pixel_width96, output_case
    {27, 31, 9}, // previous_decimals, wordwrap, has_custom_heading, percent_data, version,
                 // HelpContext
    {36, 40, 4}, // localization_number
    {40, 44, 20} // the first five column values
};
// Offset in the current heading of the span byte, which ReadOldGridHeadings sets to span_R51
// (101).
constexpr int32_t kSpanOffset = 116;

// Reads up to n bytes into a zeroed buffer; true when all n arrived.
bool ReadInto(rtl::TStream& stream, uint8_t* buffer, int32_t n) {
    // Bytes that Read does not deliver keep the buffer's earlier contents, and every caller passes
    // a zeroed buffer, so a short read leaves zeros there.
    return stream.Read(buffer, n) == n;
}

// A byte buffer sized to a record's stored layout; declaring it with {} makes every byte zero.
template <class T> using Stored = std::array<uint8_t, T::kStoredSize>;

// An 8-bit font name (a length byte, then up to 32 characters) widened unit by unit; a length
// byte beyond the field counts as the field's room.
Wdef::hundredwidechar WidenedFontName(const std::array<uint8_t, 33>& name) {
    Wdef::hundredwidechar wide{};
    // The length byte is clamped to the 32 characters the field holds: a length byte of 40 copies
    // 32 characters, one of 5 copies 5. The remaining wide units stay zero.
    const size_t n = name[0] < name.size() - 1 ? name[0] : name.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        wide[i] = name[1 + i];
    }
    return wide;
}

// An 8-bit text converted from the ANSI code page into a fixed UTF-16 array (cut to its room,
// ending with a zero unit).
template <size_t N> void SetFromAnsi(std::array<char16_t, N>& a, const rtl::AnsiString& s) {
    // The text is converted to UTF-16 with the ANSI code page, and SetUnitsText then cuts it to
    // fit the array.
    Wdef::SetUnitsText(a, intl::CodePageToUnicode(intl::AnsiCodePage(), s));
}

// A fixed UTF-16 array copied up to its first zero unit, cut to leave a zero unit at its end.
template <size_t N>
void CopyUnits(std::array<char16_t, N>& to, const std::array<char16_t, N>& from) {
    // Goes through UnitsText, so anything after the source's first zero unit is not copied.
    Wdef::SetUnitsText(to, Wdef::UnitsText(from));
}

// A language as settings version 5 wrote it (its current-layout font and later fields not yet
// valid) rebuilt from the fields that were.
Wdef::Tfixed_lang_details32 Version5Rebuild(const Wdef::Tfixed_lang_details32& v5) {
    // Starts from a default record, so cores and old_win_font are not carried over from v5;
    // new_win_font is rebuilt from the version-5 old_win_font.
    Wdef::Tfixed_lang_details32 r;
    r.allow_middles_at_right = v5.allow_middles_at_right;
    r.allow_middles_at_left = v5.allow_middles_at_left;
    r.is_32_version = v5.is_32_version;
    r.lcid = v5.lcid;
    r.preference = v5.preference;
    r.custom_language = v5.custom_language;
    r.hyphen_breaks_word = v5.hyphen_breaks_word;
    r.win_codepage = v5.win_codepage;
    r.dos_codepage = v5.dos_codepage;
    CopyUnits(r.allowable_middle_letters, v5.allowable_middle_letters);
    CopyUnits(r.nome, v5.nome);
    r.new_win_font = New_WinFontFromOldWin_Font(v5.old_win_font);
    return r;
}

// Reads 1040 bytes of a version-5 language and rebuilds them; rec stays zero after a short
// read.
bool ReadVersion5Language(rtl::TStream& stream, Wdef::Tfixed_lang_details32& rec) {
    Stored<Wdef::Tfixed_lang_details32> bytes{};
    // On a short read the function returns before assigning, so rec keeps whatever the caller put
    // there; every caller zeroes it first.
    if (!ReadInto(stream, bytes.data(), Wdef::Tfixed_lang_details32::kStoredSize)) {
        return false;
    }
    Wdef::Tfixed_lang_details32 raw;
    LoadRecord(bytes.data(), raw);
    rec = Version5Rebuild(raw);
    return true;
}

// Text equal to background cannot be read: such colours become the standard set.
void RepairColours(Wdef::Tfixed_lang_details32& lang) {
    using namespace my_types_mini;
    // Only the text and background entries are compared; any other clash of colours is left as it
    // is.
    if (lang.cores.colours[tct_text] == lang.cores.colours[tct_background]) {
        lang.cores = BogStandardColours();
    }
}

bool IsCurrentConcVersion(int32_t v) {
    // 5, 6 and 7 count as current, and so does everything from 18 to 255: for example 8 gives
    // false and 19 gives true.
    return (v >= 5 && v <= 7) || (v >= 18 && v <= 255);
}

// Most fields copy across by name. A few change name (tag_context_word goes to
// spare_tag_context_word, cluster_n_from and cluster_n_to go to cluster_n_min and cluster_n_max,
// mutual_info_proc goes to spare_RelationshipsProc), and show_raw_numbers is stored negated.
Wdef::TConcSettingsRec32 ConcSettingsFromOld(const Wdef::Tconc_settings_rec_old& o) {
    Wdef::TConcSettingsRec32 r;
    r.concordance_word = o.concordance_word;
    r.exclusion_word = o.exclusion_word;
    r.spare_tag_context_word = o.tag_context_word;
    r.concordance_context_word = o.concordance_context_word;
    r.entries_wanted_per_sw = o.entries_wanted_per_sw;
    r.entries = o.entries;
    r.original_entries = o.original_entries;
    r.run_words_processed = o.run_words_processed;
    r.colloc_horizons = o.colloc_horizons;
    r.context_horizons = o.context_horizons;
    r.cluster_settings = o.cluster_settings;
    r.spare_plot_computed = o.plot_computed;
    r.spare_Clusters_computed = o.Clusters_computed;
    r.spare_Patterns_computed = o.Patterns_computed;
    r.spare_collocates_computed = o.collocates_computed;
    r.show_tag_descriptions = o.show_tag_descriptions;
    r.spare_Association_computed = o.Association_computed;
    r.spare_show_percents_not_raw_numbers = !o.show_raw_numbers;
    r.collocates_use_stoplist = o.collocates_use_stoplist;
    r.file_based = o.file_based;
    r.blanking = o.blanking;
    r.with_collocates = o.with_collocates;
    r.with_exclusion = o.with_exclusion;
    r.with_context = o.with_context;
    r.collocates_stop_at = o.collocates_stop_at;
    r.min_coll_len = o.min_coll_len;
    r.characters_to_save_on_disk = o.characters_to_save_on_disk;
    r.min_coll_freq = o.min_coll_freq;
    r.conc_display_options = o.conc_display_options;
    r.TrebleConcsort = o.TrebleConcsort;
    r.sort_features = o.sort_features;
    r.context_stop_at = o.context_stop_at;
    r.cluster_n_min = o.cluster_n_from;
    r.cluster_n_max = o.cluster_n_to;
    r.spare_RelationshipsProc = o.mutual_info_proc;
    r.saved_concrec_version_number = o.saved_concrec_version_number;
    r.tags_to_show_in_context = o.tags_to_show_in_context;
    r.min_colloc_texts = o.min_colloc_texts;
    r.hideOptions = o.hideOptions;
    r.ignore_conc_text_stats = o.ignore_conc_text_stats;
    r.show_full_filename_path = o.show_full_filename_path;
    r.skip_punctuation = o.skip_punctuation;
    r.merge_sws_for_collocs = o.merge_sws_for_collocs;
    return r;
}

// The key-words fields both older generations convert alike.
template <class Old> TQX_keywords_settings_type32 KeywordsSharedFromOld(const Old& old) {
    TQX_keywords_settings_type32 r;
    r.settings_language = LangDetNewFromOld(old.language);
    r.min_token_or_texts_freq = old.min_freq;
    r.max_wanted = old.max_wanted;
    r.Source_tokens = old.Source_tokens_or_Texts;
    // The old max_kw_links goes into links_max_min.max_links, not into spare_max_kw_links, which
    // stays zero.
    r.links_max_min.max_links = old.max_kw_links;
    r.exclude_negatives = old.exclude_negatives;
    r.plot_computed = old.plot_computed;
    r.links_computed = old.links_computed;
    r.multiple_source_texts = old.multiple_source_texts;
    r.full_lemma_processing = old.full_lemma_processing;
    r.version_number = old.version_number;
    return r;
}

} // namespace

Wdef::TGrid_head32 ReadOldGridHeadings(rtl::TStream& stream, int32_t longForm, bool& ok) {
    // The buffer always has the long size, so a 40-byte heading leaves bytes 40 to 59 zero, and
    // the last kMoved entry then copies five zero column values.
    const int32_t size = longForm != 0 ? kOldGridHeadingSize : kOldGridHeadingShortSize;
    std::array<uint8_t, kOldGridHeadingSize> old{};
    ok = stream.Read(old.data(), size) == size;
    std::array<uint8_t, Wdef::TGrid_head32::kStoredSize> now{};
    // After a short read, now stays all zero, so the heading loaded below is all zero as well,
    // span included.
    if (ok) {
        for (const TMovedField& f : kMoved)
            std::memcpy(now.data() + f.to, old.data() + f.from, static_cast<std::size_t>(f.size));
        now[kSpanOffset] = basic_types::span_R51;
    }
    Wdef::TGrid_head32 result;
    Wdef::LoadRecord(now.data(), result);
    return result;
}

Wdef::TOne_text_stats_rec OneTextStatsRecFromOld(const Wdef::Tone_text_stats_rec_old& old) {
    // Only base is copied; every other field keeps its default.
    Wdef::TOne_text_stats_rec r;
    r.base = old.base;
    return r;
}

Wdef::TMutual_info_settings_old
TMutual_info_settingsOldFrom32(const Wdef::TRelation_settings32& rec) {
    Wdef::TMutual_info_settings_old r;
    r.stop_at = rec.stop_at;
    r.omit_left_right_matches = rec.omit_left_right_matches;
    r.omit_numbers = rec.omit_numbers;
    r.show_pairs_twice = rec.show_pairs_twice;
    r.recompute_total_tokens = rec.recompute_total_tokens;
    r.two_way = rec.two_way;
    r.span = rec.MI_span;
    r.min_freq = rec.MI_min_joint_freq;
    // Only the MI entry of minima is carried back, since the older layout has a single minimum.
    r.min_mutual_info = rec.minima[Wdef::RelatStat_MI];
    return r;
}

Wdef::TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const Wdef::TMutualInfo_recOld& old) {
    Wdef::TMutualInfo_recFeb2016 r;
    r.n_files = old.n_files;
    r.f1 = old.f1;
    r.f2 = old.f2;
    r.joint = old.joint;
    r.commonest_gap_size = old.commonest_gap_size;
    // Runs over the old score count only; the later entries of r.scores keep their defaults.
    for (size_t i = 0; i < old.scores.size(); ++i) {
        r.scores[i] = old.scores[i];
    }
    r.w1 = old.w1;
    r.w2 = old.w2;
    r.p1 = old.p1;
    r.p2 = old.p2;
    return r;
}

bool TMutual_info_settings32FromStream(rtl::TStream& stream, Wdef::TRelation_settings32& rec) {
    rec = {};
    const int64_t start = stream.Position();
    Stored<Wdef::TMutual_info_settings_old> oldBytes{};
    bool ok = ReadInto(stream, oldBytes.data(), Wdef::TMutual_info_settings_old::kStoredSize);
    // The first byte decides the layout: 6 or more means the 180-byte layout, so the stream is
    // rewound and read again, and ok from the first read is replaced. A short first read that
    // delivered nothing leaves the byte zero and takes the old route.
    if (oldBytes[0] >= 6) {
        stream.SetPosition(start);
        Stored<Wdef::TRelation_settings32> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::TRelation_settings32::kStoredSize);
        LoadRecord(bytes.data(), rec);
        return ok;
    }
    Wdef::TMutual_info_settings_old old;
    LoadRecord(oldBytes.data(), old);
    rec.stop_at = old.stop_at;
    rec.omit_left_right_matches = old.omit_left_right_matches;
    rec.omit_numbers = old.omit_numbers;
    rec.show_pairs_twice = old.show_pairs_twice;
    rec.recompute_total_tokens = old.recompute_total_tokens;
    rec.two_way = old.two_way;
    rec.MI_span = old.span;
    rec.MI_min_joint_freq = old.min_freq;
    rec.MI_min_texts = 1;
    // Every minimum is set to -999999.0 first; the MI minimum is then overwritten with the old
    // value.
    rec.minima.fill(-999999.0f); // no minimum
    rec.minima[Wdef::RelatStat_MI] = old.min_mutual_info;
    return ok;
}

bool TChosenFileRecFromStream(rtl::TStream& stream, Wdef::TChosenFile_BaseRec& rec) {
    rec = {};
    const int64_t start = stream.Position();
    constexpr int32_t kOldSize = 50;
    std::array<uint8_t, kOldSize> old{};
    bool ok = ReadInto(stream, old.data(), kOldSize);
    // A negative first Int32 marks the 64-byte layout. For example, a stored -5 becomes folder
    // index 4 and a stored -1 becomes index 0.
    const int32_t first = rtl::GetInt32(old.data());
    if (first < 0) {
        stream.SetPosition(start);
        Stored<Wdef::TChosenFile_BaseRec> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::TChosenFile_BaseRec::kStoredSize);
        LoadRecord(bytes.data(), rec);
        // Stored as minus (index + 1); in 64 bits, so that the lowest Int32 gives 2147483647.
        rec.FolderIndex = static_cast<int32_t>(-static_cast<int64_t>(rec.FolderIndex) - 1);
    } else {
        // In the old 50-byte layout the fields sit at offsets 0, 4, 6, 14, 18, 22, 23 and 25, and
        // the stream stays 50 bytes past the record's start.
        rec.FolderIndex = first;
        rec.Zip_Num = rtl::GetInt16(old.data() + 4);
        rec.FileDate = rtl::GetDouble(old.data() + 6);
        rec.Size = rtl::GetInt32(old.data() + 14);
        rec.Words = rtl::GetInt32(old.data() + 18);
        rec.encrypted = rtl::GetBool(old.data() + 22);
        rec.Wanted = Wdef::LoadEnum<Wdef::TFileWantedType>(old.data() + 23);
        rec.KindOfFile = Wdef::LoadEnum<file_utils::TQXFileFormat>(old.data() + 25);
    }
    // The old route never sets TextualDateAndTime, so it is always derived there; the new route
    // derives it only when the stored value is 0.0.
    if (rec.TextualDateAndTime == 0.0) {
        rec.TextualDateAndTime = JulianDateRoutines::DateTimeToJulianAddingConst(rec.FileDate);
    }
    return ok;
}

bool ExtraStatsRecFromStream(rtl::TStream& stream, Wdef::TFileInfoExtraStatsRec& rec) {
    rec = {};
    const int64_t start = stream.Position();
    constexpr int32_t kOldSize = 16;
    std::array<uint8_t, kOldSize> old{};
    bool ok = ReadInto(stream, old.data(), kOldSize);
    // The Int32 at offset 12 is the layout version: 2 or more rewinds and reads the 40-byte
    // layout, anything else keeps the three Int32s at offsets 0, 4 and 8.
    if (rtl::GetInt32(old.data() + 12) >= 2) {
        stream.SetPosition(start);
        Stored<Wdef::TFileInfoExtraStatsRec> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::TFileInfoExtraStatsRec::kStoredSize);
        LoadRecord(bytes.data(), rec);
        return ok;
    }
    rec.total_bytes = rtl::GetInt32(old.data());
    rec.zips_added = rtl::GetInt32(old.data() + 4);
    rec.version = rtl::GetInt32(old.data() + 8);
    return ok;
}

Wdef::Tfixed_character_format_rec32
New_WinFontFromOldWin_Font(const Wdef::Told_fixed_character_format_rec& old) {
    Wdef::Tfixed_character_format_rec32 r;
    r.charset = old.charset_old;
    r.fontsize = old.fontsize_old;
    r.fontname = WidenedFontName(old.fontname_old);
    return r;
}

Wdef::Tfixed_lang_details32 LangDetNewFromOld(const Wdef::Tfixed_lang_details_rec_old& old) {
    Wdef::Tfixed_lang_details32 r;
    r.allow_middles_at_right = old.allow_middles_at_right;
    r.allow_middles_at_left = old.allow_middles_at_left;
    r.lcid = old.lcid;
    // old_win_font is kept as it was, beside its widened form in new_win_font.
    r.old_win_font = old.old_win_font;
    r.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font);
    r.preference = old.preference;
    r.custom_language = old.custom_language;
    r.hyphen_breaks_word = old.hyphen_breaks_word;
    r.win_codepage = old.win_codepage;
    r.dos_codepage = old.dos_codepage;
    // The 8-bit letters above space, without gaps, leaving room for the zero unit.
    size_t n = 0;
    // Control bytes and spaces are skipped and the gaps closed up: old bytes 39, 0, 45, 32 give
    // units 39, 45. Because n + 1 must stay below the size, the last unit is always left zero.
    for (uint8_t c : old.old_allowable_middle_letters) {
        if (c > 32 && n + 1 < r.allowable_middle_letters.size()) {
            r.allowable_middle_letters[n++] = c;
        }
    }
    SetFromAnsi(r.nome, old.nome);
    return r;
}

TQX_keywords_settings_type32
QX_keywords_settings_type32FromV4(const wdef_old::TQX4_keywords_settings_type& old) {
    TQX_keywords_settings_type32 r = KeywordsSharedFromOld(old);
    // The fourth generation's min_x2 is stored as min_LL_P_value, and its file names are 8-bit, so
    // they are converted from the ANSI code page.
    r.min_LL_P_value = old.min_x2;
    SetFromAnsi(r.source_text_filename, old.source_text_filename);
    SetFromAnsi(r.ref_corpus_wordlist_filename, old.ref_corpus_wordlist_filename);
    return r;
}

TQX_keywords_settings_type32
QX_keywords_settings_type32FromV5OLd(const wdef_old::TQX_keywords_settings_type_old& old) {
    TQX_keywords_settings_type32 r = KeywordsSharedFromOld(old);
    r.min_LL_P_value = old.min_LL_P_value;
    r.handle_amount = old.handle_amount;
    r.percent_little_wds_found_in_rc = old.percent_little_wds_found_in_rc;
    // The fifth generation already stores UTF-16 names, so they are copied rather than converted.
    CopyUnits(r.source_text_filename, old.source_text_filename);
    CopyUnits(r.ref_corpus_wordlist_filename, old.ref_corpus_wordlist_filename);
    // The older layout has no link minima, so fixed values are set: cluster frequency 3, linked
    // types 1, strength 3, span 1 to 5.
    r.links_max_min.min_cluster_freq = 3;
    r.links_max_min.min_linked_KW_types = 1;
    r.links_max_min.min_strength = 3;
    r.links_max_min.min_span = 1;
    r.links_max_min.max_span = 5;
    return r;
}

bool ReadInConcSettRec(rtl::TStream& stream, Wdef::TConcSettingsRec32& rec, int32_t fileVersion) {
    rec = {};
    bool ok = false;
    auto readCurrent = [&] {
        Stored<Wdef::TConcSettingsRec32> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::TConcSettingsRec32::kStoredSize);
        LoadRecord(bytes.data(), rec);
    };
    // fileVersion alone picks the current layout. Any other version reads the older block first,
    // and its saved_concrec_version_number then chooses between converting and rewinding to read
    // the current layout.
    if (IsCurrentConcVersion(fileVersion)) {
        readCurrent();
    } else {
        const int64_t start = stream.Position();
        Stored<Wdef::Tconc_settings_rec_old> oldBytes{};
        ok = ReadInto(stream, oldBytes.data(), Wdef::Tconc_settings_rec_old::kStoredSize);
        // After a short read of the older block, rec stays zero and ok stays false.
        if (ok) {
            Wdef::Tconc_settings_rec_old old;
            LoadRecord(oldBytes.data(), old);
            if (old.saved_concrec_version_number < 3) {
                rec = ConcSettingsFromOld(old);
            } else {
                stream.SetPosition(start);
                readCurrent();
            }
        }
    }
    // This runs on every path, failed reads included. Version 18 reads the current layout yet
    // still has its colouring options replaced here.
    if (fileVersion < 19) {
        rec.conc_colouring_options = {Wdef::conc_colour_tags, Wdef::conc_colour_words};
    }
    return ok;
}

bool ReadInTextSettings(rtl::TStream& stream, Wdef::TTextsett_rec32& rec, int32_t fileVersion) {
    rec = {};
    bool ok = false;
    constexpr int32_t kLanguageSize = Wdef::Tfixed_lang_details32::kStoredSize;
    auto readVersion5 = [&] {
        Stored<Wdef::TTextsett_rec32> bytes{};
        // Both reads are attempted even when the first one is short; the rebuild runs only when
        // both delivered every byte.
        const bool language = ReadInto(stream, bytes.data(), kLanguageSize);
        const bool rest = ReadInto(stream, bytes.data() + kLanguageSize,
                                   Wdef::TTextsett_rec32::kStoredSize - kLanguageSize);
        LoadRecord(bytes.data(), rec);
        ok = language && rest;
        if (ok) {
            rec.language_info = Version5Rebuild(rec.language_info);
        }
    };
    if (fileVersion == 5) {
        readVersion5();
    } else if (fileVersion == 6 || fileVersion == 7 || (fileVersion >= 18 && fileVersion <= 255)) {
        Stored<Wdef::TTextsett_rec32> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::TTextsett_rec32::kStoredSize);
        LoadRecord(bytes.data(), rec);
    } else {
        const int64_t start = stream.Position();
        Stored<Wdef::TTextsett_rec_old> oldBytes{};
        ok = ReadInto(stream, oldBytes.data(), Wdef::TTextsett_rec_old::kStoredSize);
        if (ok) {
            // Bytes 73, 74, 84 and 85 lie in the older layout's currency and 8-bit middle-letter
            // fields, and are zero in the version-5 layout.
            const uint8_t* lang = oldBytes.data();
            // Byte 2 of the stored language is its is_32_version byte. A zero there, or any
            // non-zero marker byte, selects the older layout; otherwise the stream is rewound and
            // read as version 5.
            const bool older =
                lang[2] == 0 || lang[73] != 0 || lang[74] != 0 || lang[84] != 0 || lang[85] != 0;
            if (older) {
                Wdef::TTextsett_rec_old old;
                LoadRecord(oldBytes.data(), old);
                rec.language_info = LangDetNewFromOld(old.language_info);
                rec.Wordlist_tag_treatment = old.tag_treatment;
                rec.using_SGML = old.using_SGML;
                rec.clear_default_markup = old.clear_default_markup;
                rec.numbers_included = old.numbers_included;
                rec.ignore_tags = old.ignore_tags;
                rec.standard_markers = old.standard_markers;
            } else {
                stream.SetPosition(start);
                readVersion5();
            }
        }
    }
    // Runs after every path, failed reads included, so a zero lcid is always replaced with the
    // resolved default locale.
    if (rec.language_info.lcid == 0) {
        rec.language_info.lcid = intl::ResolvedLCID(0);
    }
    RepairColours(rec.language_info);
    // auto_process is recomputed from the marker's text whatever value was stored for it.
    Wdef::TText_segment_rec& marker15 = rec.standard_markers[15];
    const rtl::String text = Wdef::UnitsText(marker15.marker);
    marker15.auto_process = text.empty() || text == u"auto";
    return ok;
}

bool Readfixed_lang_details_rec(rtl::TStream& stream, Wdef::Tfixed_lang_details32& rec,
                                int32_t fileVersion) {
    rec = {};
    bool ok = false;
    if (fileVersion == 5) {
        ok = ReadVersion5Language(stream, rec);
    } else if (fileVersion == 6 || fileVersion == 7 || fileVersion == 18) {
        Stored<Wdef::Tfixed_lang_details32> bytes{};
        ok = ReadInto(stream, bytes.data(), Wdef::Tfixed_lang_details32::kStoredSize);
        LoadRecord(bytes.data(), rec);
    } else {
        // Peek at is_32_version, then go back to the record's start (also after a short read).
        const int64_t start = stream.Position();
        std::array<uint8_t, 3> head{};
        const bool headOk = ReadInto(stream, head.data(), 3);
        // The rewind comes before either branch, so both of them read the record from its first
        // byte.
        stream.SetPosition(start);
        // A zero is_32_version byte means the older layout, which is converted; any other value is
        // read as version 5. A peek that delivered nothing leaves the byte zero and takes the
        // older route.
        if (head[2] == 0) {
            Stored<Wdef::Tfixed_lang_details_rec_old> oldBytes{};
            ok = ReadInto(stream, oldBytes.data(), Wdef::Tfixed_lang_details_rec_old::kStoredSize);
            Wdef::Tfixed_lang_details_rec_old old;
            LoadRecord(oldBytes.data(), old);
            rec = LangDetNewFromOld(old);
        } else {
            ok = ReadVersion5Language(stream, rec);
        }
        // A short peek fails the whole read even when the full read that follows succeeds.
        ok = ok && headOk;
    }
    // Runs on every path, so a record left at zero after a failed read, whose text and background
    // colours are then equal, gets the standard colours.
    RepairColours(rec);
    return ok;
}

} // namespace convert_old_record_types
