/*
 * Copies the two old key-words settings records to and from their fixed byte layouts. SharedFields
 * writes or reads every field the two generations keep at the same offsets. Because the
 * generations give their Single, their two short-string names and their four Booleans different
 * member names, those are passed in as arguments. Each StoreRecord and LoadRecord pair then
 * handles the bytes where the layouts differ: 1164, 1172 and everything from 1188 on.
 */
#include "foundation/wdef_old.h"

#include <cstring>

#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace wdef_old {

namespace {

// The fields the two generations share at the same offsets: 0 language, 632 a Single,
// 636 min_freq, 640 max_wanted, 644 the two counts, 652 and 908 two short-string file names,
// 1164 the keyness procedure, 1165 spare_display, 1171 exclude_negatives, 1173 plot_computed,
// 1174 links_computed, 1176 max_kw_links, 1180 to 1183 four Booleans, 1184 version_number.
template <class Rec> struct SharedFields {
    // The caller picks the members that fill the shared slots, so one template serves both record
    // types. The bools are written in order to bytes 1180 to 1183.
    static void Store(uint8_t* p, const Rec& r, float single, const rtl::AnsiString& name1,
                      const rtl::AnsiString& name2, const std::array<bool, 4>& bools) {
        Wdef::StoreRecord(p + 0, r.language);
        rtl::PutFloat(p + 632, single);
        rtl::PutInt16(p + 636, r.min_freq);
        rtl::PutInt32(p + 640, r.max_wanted);
        Wdef::StoreInt32s(p + 644, r.Source_tokens_or_Texts);
        Wdef::StoreShortString(p + 652, kShortFileNameSize, name1);
        Wdef::StoreShortString(p + 908, kShortFileNameSize, name2);
        rtl::PutBytes(p + 1165, r.spare_display);
        rtl::PutBool(p + 1171, r.exclude_negatives);
        rtl::PutBool(p + 1173, r.plot_computed);
        rtl::PutBool(p + 1174, r.links_computed);
        rtl::PutInt32(p + 1176, r.max_kw_links);
        for (int i = 0; i < 4; ++i) {
            rtl::PutBool(p + 1180 + i, bools[i]);
        }
        rtl::PutInt32(p + 1184, r.version_number);
    }
    // The four Booleans arrive as pointers because they are written through. Their order must
    // match the order Store is given, or the flags would swap on a round trip.
    static void Load(const uint8_t* p, Rec& r, float& single, rtl::AnsiString& name1,
                     rtl::AnsiString& name2, const std::array<bool*, 4>& bools) {
        Wdef::LoadRecord(p + 0, r.language);
        single = rtl::GetFloat(p + 632);
        r.min_freq = rtl::GetInt16(p + 636);
        r.max_wanted = rtl::GetInt32(p + 640);
        Wdef::LoadInt32s(p + 644, r.Source_tokens_or_Texts);
        name1 = Wdef::LoadShortString(p + 652, kShortFileNameSize);
        name2 = Wdef::LoadShortString(p + 908, kShortFileNameSize);
        rtl::GetBytes(p + 1165, r.spare_display);
        r.exclude_negatives = rtl::GetBool(p + 1171);
        r.plot_computed = rtl::GetBool(p + 1173);
        r.links_computed = rtl::GetBool(p + 1174);
        r.max_kw_links = rtl::GetInt32(p + 1176);
        for (int i = 0; i < 4; ++i) {
            *bools[i] = rtl::GetBool(p + 1180 + i);
        }
        r.version_number = rtl::GetInt32(p + 1184);
    }
};

} // namespace

void StoreRecord(uint8_t* p, const TQX4_keywords_settings_type& r) {
    // Zeroing the whole stored size first means any byte no field writes, such as 1175 between
    // links_computed and max_kw_links, goes out as zero.
    std::memset(p, 0, TQX4_keywords_settings_type::kStoredSize);
    SharedFields<TQX4_keywords_settings_type>::Store(
        p, r, r.min_x2, r.source_text_filename, r.ref_corpus_wordlist_filename,
        {r.multiple_source_texts, r.full_lemma_processing, r.spare_Bool3, r.spare_Bool4});
    // The keyness procedure takes one byte at 1164. LoadEnum reads it back into the enum type.
    rtl::PutUInt8(p + 1164, r.QX4keyness_proc);
    // Byte 1172 is both_ways in this generation, while the fifth generation keeps handle_amount
    // there.
    rtl::PutBool(p + 1172, r.both_ways);
    // The 24 spare bytes run from 1188 to 1211, which is exactly kStoredSize of 1212.
    rtl::PutBytes(p + 1188, r.spares);
}

void LoadRecord(const uint8_t* p, TQX4_keywords_settings_type& r) {
    SharedFields<TQX4_keywords_settings_type>::Load(
        p, r, r.min_x2, r.source_text_filename, r.ref_corpus_wordlist_filename,
        {&r.multiple_source_texts, &r.full_lemma_processing, &r.spare_Bool3, &r.spare_Bool4});
    r.QX4keyness_proc = Wdef::LoadEnum<Wdef::TOLdKeyness_procedure>(p + 1164);
    r.both_ways = rtl::GetBool(p + 1172);
    rtl::GetBytes(p + 1188, r.spares);
}

void StoreRecord(uint8_t* p, const TQX_keywords_settings_type_old& r) {
    std::memset(p, 0, TQX_keywords_settings_type_old::kStoredSize);
    // In this generation the short-string names at 652 and 908 fill the useless_old_ fields. The
    // names in use are stored separately from 1212.
    SharedFields<TQX_keywords_settings_type_old>::Store(
        p, r, r.min_LL_P_value, r.useless_old_source_text_filename,
        r.useless_old_ref_corpus_wordlist_filename,
        {r.multiple_source_texts, r.full_lemma_processing, r.spare_wordlistMayNeedResorting,
         r.spare_Bool4});
    rtl::PutUInt8(p + 1164, r.old_keyness_proc);
    rtl::PutUInt8(p + 1172, r.handle_amount);
    // The 4-byte count plus 20 spares (1188 to 1211) keep the same 24 bytes the fourth generation
    // gives to its spares.
    rtl::PutInt32(p + 1188, r.percent_little_wds_found_in_rc);
    rtl::PutBytes(p + 1192, r.spares);
    // The two wide-character path names take 522 bytes each: 1212 to 1733 and 1734 to 2255, ending
    // at kStoredSize of 2256.
    Wdef::StoreUnits(p + 1212, r.source_text_filename);
    Wdef::StoreUnits(p + 1734, r.ref_corpus_wordlist_filename);
}

void LoadRecord(const uint8_t* p, TQX_keywords_settings_type_old& r) {
    SharedFields<TQX_keywords_settings_type_old>::Load(
        p, r, r.min_LL_P_value, r.useless_old_source_text_filename,
        r.useless_old_ref_corpus_wordlist_filename,
        {&r.multiple_source_texts, &r.full_lemma_processing, &r.spare_wordlistMayNeedResorting,
         &r.spare_Bool4});
    r.old_keyness_proc = Wdef::LoadEnum<Wdef::TOLdKeyness_procedure>(p + 1164);
    r.handle_amount = Wdef::LoadEnum<Wdef::TKWHandlingAmount>(p + 1172);
    r.percent_little_wds_found_in_rc = rtl::GetInt32(p + 1188);
    rtl::GetBytes(p + 1192, r.spares);
    Wdef::LoadUnits(p + 1212, r.source_text_filename);
    Wdef::LoadUnits(p + 1734, r.ref_corpus_wordlist_filename);
}

} // namespace wdef_old
