// Readers of records stored in older layouts, and converters from the older layouts to the
// current ones. Every reader and converter starts from an all-zero record; a field not named
// in its comment stays zero. A stream reader takes the stream positioned at the record and
// leaves it just after the bytes of the layout it found; its result is True when every read
// it made delivered all the bytes asked for (bytes a short read leaves out count as zero).
// Exceptions of the stream pass to the caller.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef.h"
#include "foundation/basic_types.h"
#include "foundation/wdef_mini.h"
#include "foundation/wdef_old.h"
#include "rtl/streams.h"

namespace convert_old_record_types {

// Size of a column heading of headings versions 1 to 3; version 0 stores only the first 40
// bytes (no column statistics).
constexpr int32_t kOldGridHeadingSize = 60;
constexpr int32_t kOldGridHeadingShortSize = 40;

// The key-words tool's settings. Stored as 2664 bytes: 0 settings_language,
// 1040 min_LL_P_value, 1044 min_token_or_texts_freq, 1048 max_wanted, 1052 Source_tokens,
// 1060 links_max_min, 1084 source_wordlists, 1530 plot_keyness_uses_BIC_score,
// 1531 text_dispersion_keyness, 1532 Source_texts, 1540 spareBools (8 bytes), 1548 spareInts
// (12 bytes), 1560 overspill, 1568 four (4 bytes), 1572 spare_keyness_proc,
// 1573 spare_display, 1579 exclude_negatives, 1580 handle_amount, 1581 plot_computed,
// 1582 links_computed, 1584 spare_max_kw_links, 1588 multiple_source_texts,
// 1589 full_lemma_processing, 1590 wordlist_has_lemmas, 1591 WL_Compare2Texts,
// 1592 version_number, 1596 percent_little_wds_found_in_rc, 1600 min_texts_percent,
// 1604 log_ratio_threshold, 1608 BIC_score_threshold, 1612 spares (4 bytes),
// 1616 source_text_filename, 2138 ref_corpus_wordlist_filename, 2660 four spare bytes.
struct TQX_keywords_settings_type32 {
    static constexpr int32_t kStoredSize = 2664;
    Wdef::Tfixed_lang_details32 settings_language;
    float min_LL_P_value = 0;
    int16_t min_token_or_texts_freq = 0;
    int32_t max_wanted = 0;
    wdef_mini::Ttwo_KWlongints Source_tokens{};
    Wdef::TLinksMaxMinRec links_max_min;
    basic_types::twohundred22widechar source_wordlists{};
    bool plot_keyness_uses_BIC_score = false;
    bool text_dispersion_keyness = false;
    wdef_mini::Ttwo_KWlongints Source_texts{};
    std::array<uint8_t, 8> spareBools{};
    std::array<uint8_t, 12> spareInts{};
    int64_t overspill = 0;
    std::array<uint8_t, 4> four{};
    Wdef::TOLdKeyness_procedure spare_keyness_proc = Wdef::chi_square_proc;
    wdef_old::old_kw_displaying spare_display{};
    bool exclude_negatives = false;
    Wdef::TKWHandlingAmount handle_amount = Wdef::KW_each_word_in_little;
    bool plot_computed = false;
    bool links_computed = false;
    int32_t spare_max_kw_links = 0;
    bool multiple_source_texts = false;
    bool full_lemma_processing = false;
    bool wordlist_has_lemmas = false;
    bool WL_Compare2Texts = false;
    int32_t version_number = 0;
    int32_t percent_little_wds_found_in_rc = 0;
    float min_texts_percent = 0;
    float log_ratio_threshold = 0;
    float BIC_score_threshold = 0;
    std::array<uint8_t, 4> spares{};
    basic_types::maxpathwidechar source_text_filename{};
    basic_types::maxpathwidechar ref_corpus_wordlist_filename{};
};
void StoreRecord(uint8_t* p, const TQX_keywords_settings_type32& r);
void LoadRecord(const uint8_t* p, TQX_keywords_settings_type32& r);

// Reads one column heading of the older layout (60 bytes when longForm is non-zero, else 40)
// and returns it as a current heading: the shared fields copied, the five old column values
// as the first five descriptives, span_R51 as its span; hint and caption empty (the caller
// reads them after the record). The old text and background colours are dropped. ok is True
// only when the whole record was read; otherwise the result is an all-zero heading.
Wdef::TGrid_head32 ReadOldGridHeadings(rtl::TStream& stream, int32_t longForm, bool& ok);

// The 328-byte base copied; the file name is not carried over.
Wdef::TOne_text_stats_rec OneTextStatsRecFromOld(const Wdef::Tone_text_stats_rec_old& old);

// Current relation settings in the 32-byte layout: stop_at and the five Booleans after it,
// span, min_freq and min_mutual_info (the MI minimum).
Wdef::TMutual_info_settings_old
TMutual_info_settingsOldFrom32(const Wdef::TRelation_settings32& rec);

// One word pair's data in the current layout: the counts, the six old scores as the first six
// (the later five 0.0), w1, w2, p1 and p2.
Wdef::TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const Wdef::TMutualInfo_recOld& old);

// Relation settings of either layout: a first byte of 6 or more means the 180-byte layout,
// anything else the 32-byte one, which is converted (MI_min_texts 1, every minimum -999999.0
// but the MI one).
bool TMutual_info_settings32FromStream(rtl::TStream& stream, Wdef::TRelation_settings32& rec);

// A chosen file of either layout: a negative first Int32 means the 64-byte layout, whose
// stored minus (index + 1) becomes the folder index again; otherwise the 50-byte older one.
// A TextualDateAndTime of 0.0 then becomes the timeline date of FileDate.
bool TChosenFileRecFromStream(rtl::TStream& stream, Wdef::TChosenFile_BaseRec& rec);

// Extra statistics of either layout: an Int32 of 2 or more at offset 12 means the 40-byte
// layout, anything else the 16-byte older one.
bool ExtraStatsRecFromStream(rtl::TStream& stream, Wdef::TFileInfoExtraStatsRec& rec);

// An older language in the current layout: the font widened, the 8-bit middle letters above
// space widened without gaps, the name converted from the ANSI code page. Colours stay zero.
Wdef::Tfixed_lang_details32 LangDetNewFromOld(const Wdef::Tfixed_lang_details_rec_old& old);

// charset and fontsize copied, the 8-bit name widened unit by unit (at most 32 characters,
// the field's room, whatever its length byte says).
Wdef::Tfixed_character_format_rec32
New_WinFontFromOldWin_Font(const Wdef::Told_fixed_character_format_rec& old);

// Key-words settings of the fourth generation in the current layout.
TQX_keywords_settings_type32
QX_keywords_settings_type32FromV4(const wdef_old::TQX4_keywords_settings_type& old);
// Key-words settings of the fifth generation in the current layout.
TQX_keywords_settings_type32
QX_keywords_settings_type32FromV5OLd(const wdef_old::TQX_keywords_settings_type_old& old);

// Concordance settings of any layout, chosen by fileVersion (5 to 7 and 18 to 255: current)
// and, for the others, by the older record's saved_concrec_version_number. Below version 19
// the colouring options become {conc_colour_tags, conc_colour_words}.
bool ReadInConcSettRec(rtl::TStream& stream, Wdef::TConcSettingsRec32& rec, int32_t fileVersion);
// Text settings of any layout, chosen by fileVersion (5: the version-5 layout; 6, 7 and 18 to
// 255: current) and, for the others, by marker bytes of the stored language. Afterwards a
// zero lcid becomes the default locale, unusable colours the standard ones, and marker 15's
// auto_process tells whether its text is empty or "auto".
bool ReadInTextSettings(rtl::TStream& stream, Wdef::TTextsett_rec32& rec, int32_t fileVersion);
// One language of any layout (5: the version-5 layout; 6, 7 and 18: current; others by its
// is_32_version byte). Unusable colours become the standard ones.
bool Readfixed_lang_details_rec(rtl::TStream& stream, Wdef::Tfixed_lang_details32& rec,
                                int32_t fileVersion);

} // namespace convert_old_record_types
