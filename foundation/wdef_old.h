// Key-words settings of the fourth and fifth generations, only ever read from old files (see
// convert_old_record_types). Every offset is part of a file format.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_old_records.h"
#include "foundation/Wdef_settings_records.h"
#include "foundation/basic_types.h"
#include "foundation/wdef_mini.h"
#include "rtl/strings.h"

namespace wdef_old {

// The columns an older key-words list showed.
enum old_kw_disp_type : uint8_t { left_fr, left_percent, right_fr, right_percent, xsquare, prob };
constexpr int kOldKwDispCount = 6;
// One byte per column, indexed by old_kw_disp_type (6 bytes).
using old_kw_displaying = std::array<uint8_t, kOldKwDispCount>;

// Short-string file names of these layouts: up to 255 8-bit characters after the length byte.
constexpr int32_t kShortFileNameSize = 256;

// Fourth generation. Stored as 1212 bytes: 0 language, 632 min_x2, 636 min_freq,
// 640 max_wanted, 644 Source_tokens_or_Texts, 652 source_text_filename,
// 908 ref_corpus_wordlist_filename, 1164 QX4keyness_proc, 1165 spare_display,
// 1171 exclude_negatives, 1172 both_ways, 1173 plot_computed, 1174 links_computed,
// 1176 max_kw_links, 1180 multiple_source_texts, 1181 full_lemma_processing, 1182 spare_Bool3,
// 1183 spare_Bool4, 1184 version_number, 1188 spares (24 bytes).
struct TQX4_keywords_settings_type {
    static constexpr int32_t kStoredSize = 1212;
    Wdef::Tfixed_lang_details_rec_old language;
    float min_x2 = 0;
    int16_t min_freq = 0;
    int32_t max_wanted = 0;
    wdef_mini::Ttwo_KWlongints Source_tokens_or_Texts{};
    rtl::AnsiString source_text_filename;
    rtl::AnsiString ref_corpus_wordlist_filename;
    Wdef::TOLdKeyness_procedure QX4keyness_proc = Wdef::chi_square_proc;
    old_kw_displaying spare_display{};
    bool exclude_negatives = false;
    bool both_ways = false;
    bool plot_computed = false;
    bool links_computed = false;
    int32_t max_kw_links = 0;
    bool multiple_source_texts = false;
    bool full_lemma_processing = false;
    bool spare_Bool3 = false;
    bool spare_Bool4 = false;
    int32_t version_number = 0;
    std::array<uint8_t, 24> spares{};
};
void StoreRecord(uint8_t* p, const TQX4_keywords_settings_type& r);
void LoadRecord(const uint8_t* p, TQX4_keywords_settings_type& r);

// Fifth generation. Stored as 2256 bytes: 0 language, 632 min_LL_P_value, 636 min_freq,
// 640 max_wanted, 644 Source_tokens_or_Texts, 652 useless_old_source_text_filename,
// 908 useless_old_ref_corpus_wordlist_filename, 1164 old_keyness_proc, 1165 spare_display,
// 1171 exclude_negatives, 1172 handle_amount, 1173 plot_computed, 1174 links_computed,
// 1176 max_kw_links, 1180 multiple_source_texts, 1181 full_lemma_processing,
// 1182 spare_wordlistMayNeedResorting, 1183 spare_Bool4, 1184 version_number,
// 1188 percent_little_wds_found_in_rc, 1192 spares (20 bytes), 1212 source_text_filename,
// 1734 ref_corpus_wordlist_filename.
struct TQX_keywords_settings_type_old {
    static constexpr int32_t kStoredSize = 2256;
    Wdef::Tfixed_lang_details_rec_old language;
    float min_LL_P_value = 0;
    int16_t min_freq = 0;
    int32_t max_wanted = 0;
    wdef_mini::Ttwo_KWlongints Source_tokens_or_Texts{};
    rtl::AnsiString useless_old_source_text_filename;
    rtl::AnsiString useless_old_ref_corpus_wordlist_filename;
    Wdef::TOLdKeyness_procedure old_keyness_proc = Wdef::chi_square_proc;
    old_kw_displaying spare_display{};
    bool exclude_negatives = false;
    Wdef::TKWHandlingAmount handle_amount = Wdef::KW_each_word_in_little;
    bool plot_computed = false;
    bool links_computed = false;
    int32_t max_kw_links = 0;
    bool multiple_source_texts = false;
    bool full_lemma_processing = false;
    bool spare_wordlistMayNeedResorting = false;
    bool spare_Bool4 = false;
    int32_t version_number = 0;
    int32_t percent_little_wds_found_in_rc = 0;
    std::array<uint8_t, 20> spares{};
    basic_types::maxpathwidechar source_text_filename{};
    basic_types::maxpathwidechar ref_corpus_wordlist_filename{};
};
void StoreRecord(uint8_t* p, const TQX_keywords_settings_type_old& r);
void LoadRecord(const uint8_t* p, TQX_keywords_settings_type_old& r);

} // namespace wdef_old
