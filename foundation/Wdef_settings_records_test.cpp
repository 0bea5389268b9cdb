/*
 * Checks that each stored settings and statistics record loads from, and stores back to, a fixed
 * byte layout. Each test builds a zeroed buffer of the record's stored size and writes chosen
 * values at hand-computed offsets, with the rtl::Put helpers or plain byte writes. It then hands
 * the buffer to ExpectLayout, which loads it, runs the field checks in a lambda, stores it again
 * and compares the result byte for byte. The fixture offsets are therefore the layout under test:
 * a field that is moved, resized or padded breaks either a check or the comparison.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/convert_old_record_types.h"
#include "foundation/wdef_old.h"
#include "rtl/bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Loads the hand-built bytes, lets check look at the fields, and stores the record again: the
// bytes written must be the fixture's, byte for byte.
template <class T, class Check> void ExpectLayout(const Bytes& fixture, Check check) {
    // A fixture of the wrong length fails here before LoadRecord reads it, so every hand-computed
    // offset is first bounded by kStoredSize.
    ASSERT_EQ(fixture.size(), static_cast<size_t>(T::kStoredSize));
    T rec;
    LoadRecord(fixture.data(), rec);
    check(rec);
    // The output is pre-filled with 0xCC rather than zero, so any byte StoreRecord fails to write
    // shows up as 0xCC against the mostly zero fixture instead of matching by chance.
    Bytes out(T::kStoredSize, 0xCC);
    StoreRecord(out.data(), rec);
    EXPECT_EQ(out, fixture);
}

// Writes each UTF-16 unit of text as two bytes, at at, at + 2 and so on; no terminator is written,
// so it relies on the zero-filled fixture around the text.
void PutWide(Bytes& b, size_t at, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        rtl::PutUInt16(&b[at + 2 * i], text[i]);
}

TEST(StoredSettingsRecords, TextSettings) {
    Bytes b(3028, 0);
    b[2] = 1; // the language's is_32_version
    b[1040] = Wdef::wltt_exclude_words;
    b[1043] = 1;
    b[1047] = 1;
    // The tag_off row of ignore_tags starts 12 bytes into the block at 1048.
    rtl::PutUInt16(&b[1048 + 12], u'>');   // first closing character
    // Markers are 204 bytes apart, so marker 21 starts at 1072 + 1428 = 2500 and its flag sits at
    // 2500 + 202 = 2702.
    PutWide(b, 1072 + 7 * 204, u"</div>"); // marker 21
    b[1072 + 7 * 204 + 202] = 1;           // its has_wildcards
    rtl::PutInt32(&b[2704], -3);
    b[2708] = Wdef::wltd_only_tags;
    b[2712] = Wdef::ctt_get_only_adjacent;
    b[2713] = 1;
    b[2735] = 0x5A; // switches
    // spare[291] lands here, so spare begins at 3027 - 291 = 2736; with switches[3] at 2735,
    // switches begins at 2732.
    b[3027] = 0xA5; // last spare byte
    ExpectLayout<Wdef::TTextsett_rec32>(b, [](const Wdef::TTextsett_rec32& r) {
        EXPECT_TRUE(r.language_info.is_32_version);
        EXPECT_EQ(r.Wordlist_tag_treatment, Wdef::wltt_exclude_words);
        EXPECT_TRUE(r.handle_International_System_of_Units_numbers);
        EXPECT_TRUE(r.numbers_included);
        EXPECT_EQ(r.ignore_tags.chars[Wdef::tag_off][0], u'>');
        EXPECT_EQ(Wdef::UnitsText(r.standard_markers[21].marker), u"</div>");
        EXPECT_TRUE(r.standard_markers[21].has_wildcards);
        EXPECT_EQ(r.max_texts, -3);
        EXPECT_EQ(r.tag_visibility, Wdef::wltd_only_tags);
        EXPECT_EQ(r.Concord_tag_Handling.treatment, Wdef::ctt_get_only_adjacent);
        EXPECT_TRUE(r.Concord_tag_Handling.allow_hits_in_tagged_text);
        EXPECT_EQ(r.switches[3], 0x5A);
        EXPECT_EQ(r.spare[291], 0xA5);
    });
}

TEST(StoredSettingsRecords, ConcordanceSettings) {
    Bytes b(2580, 0);
    PutWide(b, 162, u"not");
    rtl::PutInt16(&b[666], -4);
    b[1000] = 0x11;                 // in spare_language_details
    rtl::PutInt16(&b[1708 + 2], 7); // context_horizons.to_right
    rtl::PutInt16(&b[1712 + 6], 3); // cluster min_freq
    b[1712 + 8] = 1;
    b[1722] = Wdef::tag_off;
    b[1730] = 1; // spare_show_percents_not_raw_numbers
    b[1736] = 1; // with_context
    b[1739] = 1; // SW_padded
    // The top of the unsigned 16-bit range, so min_coll_freq must be read as unsigned.
    rtl::PutUInt16(&b[1742], 65535);
    // Two bits in one set byte; conc_hide_words is left clear, and the checks confirm that it
    // stays unset.
    b[1744] = (1 << Wdef::conc_cut_spaces) | (1 << Wdef::conc_tag_string_only);
    b[1747] = Wdef::cs_right5; // third sort level
    // sort_features.ascending starts at 1754 with one byte per level, so index 2 is byte 1756 and
    // index 1 stays zero.
    b[1748 + 6 + 2] = 1;       // ascending at the third level
    b[1757] = wdef_mini::coll_stop_sentence;
    rtl::PutInt16(&b[1760], 8);
    b[1766] = 1 << Wdef::hide_section_tags;
    b[1770] = 1;
    rtl::PutInt32(&b[1772], 123456);
    b[1783] = 1; // known_whether_SWs_contain_tags
    rtl::PutInt32(&b[1788], 2);
    b[1792] = 1 << Wdef::conc_colour_words;
    b[2579] = 0x42;
    ExpectLayout<Wdef::TConcSettingsRec32>(b, [](const Wdef::TConcSettingsRec32& r) {
        EXPECT_EQ(Wdef::UnitsText(r.exclusion_word), u"not");
        EXPECT_EQ(r.tag_string_only_off_number, -4);
        // spare_language_details begins at 672, so byte 1000 is its element 328.
        EXPECT_EQ(r.spare_language_details[1000 - 672], 0x11);
        EXPECT_EQ(r.context_horizons.to_right, 7);
        EXPECT_EQ(r.cluster_settings.min_freq, 3);
        EXPECT_TRUE(r.cluster_settings.spare_case_sensitive);
        EXPECT_EQ(r.spare_text_format, Wdef::tag_off);
        EXPECT_TRUE(r.spare_show_percents_not_raw_numbers);
        // Its byte is left zero, so with_exclusion must read false.
        EXPECT_FALSE(r.with_exclusion);
        EXPECT_TRUE(r.with_context);
        EXPECT_TRUE(r.SW_padded);
        EXPECT_EQ(r.min_coll_freq, 65535);
        EXPECT_TRUE(r.conc_display_options.Contains(Wdef::conc_tag_string_only));
        EXPECT_FALSE(r.conc_display_options.Contains(Wdef::conc_hide_words));
        EXPECT_EQ(r.TrebleConcsort[2], Wdef::cs_right5);
        EXPECT_TRUE(r.sort_features.ascending[2]);
        EXPECT_FALSE(r.sort_features.ascending[1]);
        EXPECT_EQ(r.context_stop_at, wdef_mini::coll_stop_sentence);
        EXPECT_EQ(r.cluster_n_max, 8);
        EXPECT_TRUE(r.hideOptions.Contains(Wdef::hide_section_tags));
        EXPECT_TRUE(r.merge_sws_for_collocs);
        EXPECT_EQ(r.max_tag_gap, 123456);
        EXPECT_TRUE(r.known_whether_SWs_contain_tags);
        EXPECT_EQ(r.column_for_relationships_computation, 2);
        EXPECT_EQ(r.conc_colouring_options,
                  Wdef::TConcColouringOptionsSet{Wdef::conc_colour_words});
        // spare begins at 2579 - 783 = 1796 and runs to the record's last byte.
        EXPECT_EQ(r.spare[783], 0x42);
    });
}

TEST(StoredSettingsRecords, RelationsAndWordPairs) {
    Bytes b(180, 0);
    b[0] = 6;
    b[7] = Wdef::mis_filter_both_words;
    b[8] = 1;
    rtl::PutFloat(&b[24], 0.25f);
    // minima are 4-byte floats from offset 28, so element 10 sits at 68.
    rtl::PutFloat(&b[28 + 4 * 10], 9.5f); // the last measure's minimum
    rtl::PutInt32(&b[100], 11);
    ExpectLayout<Wdef::TRelation_settings32>(b, [](const Wdef::TRelation_settings32& r) {
        EXPECT_EQ(r.spare_stop, 6);
        EXPECT_EQ(r.MIStopListOption, Wdef::mis_filter_both_words);
        EXPECT_TRUE(r.use_OR_for_minima);
        EXPECT_EQ(r.spare_MI_max_percent, 0.25f);
        EXPECT_EQ(r.minima[10], 9.5f);
        EXPECT_EQ(r.MI_Min_freq2, 11);
    });

    Bytes p(100, 0);
    rtl::PutInt32(&p[16], 3);
    // scores are floats from offset 20, and the fixture puts the RelatStat_MI score at 24, the
    // second of them.
    rtl::PutFloat(&p[20 + 4], 1.25f);
    p[64] = 1;
    // All 32 bits are set, so w2 must be read as unsigned.
    rtl::PutUInt32(&p[88], 0xFFFFFFFF);
    ExpectLayout<Wdef::TMutualInfo_recFeb2016>(p, [](const Wdef::TMutualInfo_recFeb2016& r) {
        EXPECT_EQ(r.commonest_gap_size, 3);
        EXPECT_EQ(r.scores[Wdef::RelatStat_MI], 1.25f);
        EXPECT_TRUE(r.is_current_grid_row);
        EXPECT_EQ(r.w2, 0xFFFFFFFFu);
        // The pointer field must come out null when its stored bytes are zero.
        EXPECT_EQ(r.p1, nullptr);
    });

    Bytes o(72, 0);
    rtl::PutFloat(&o[28], 2.0f);
    rtl::PutFloat(&o[32 + 20], 4.0f); // T score
    rtl::PutUInt32(&o[56], 5);
    // Here scores start at 32, so scores[5] is at 32 + 20 = 52.
    ExpectLayout<Wdef::TMutualInfo_recOld>(o, [](const Wdef::TMutualInfo_recOld& r) {
        EXPECT_EQ(r.spareLL, 2.0f);
        EXPECT_EQ(r.scores[5], 4.0f);
        EXPECT_EQ(r.w1, 5u);
    });

    Bytes m(32, 0);
    m[1] = wdef_mini::coll_stop_punctuation;
    m[8] = 1;
    rtl::PutFloat(&m[24], 50.0f);
    // A negative 16-bit to_right at 30 checks that the sign survives the round trip.
    rtl::PutInt16(&m[30], -1);
    ExpectLayout<Wdef::TMutual_info_settings_old>(m, [](const Wdef::TMutual_info_settings_old& r) {
        EXPECT_EQ(r.stop_at, wdef_mini::coll_stop_punctuation);
        EXPECT_TRUE(r.spare8);
        EXPECT_EQ(r.max_percent, 50.0f);
        EXPECT_EQ(r.spare.to_right, -1);
    });
}

TEST(StoredSettingsRecords, FileRecords) {
    Bytes c(64, 0);
    rtl::PutInt32(&c[0], -4);
    // FileDate and TextualDateAndTime are 8-byte doubles; the fractional values check that nothing
    // is rounded.
    rtl::PutDouble(&c[8], 40000.25);
    c[28] = 1;
    c[32] = Wdef::cf_wanted;
    c[33] = file_utils::fc_Zip;
    rtl::PutInt32(&c[36], 2);
    rtl::PutDouble(&c[40], 2460000.5);
    c[59] = 0x99;
    ExpectLayout<Wdef::TChosenFile_BaseRec>(c, [](const Wdef::TChosenFile_BaseRec& r) {
        EXPECT_EQ(r.FolderIndex, -4) << "as stored";
        EXPECT_EQ(r.FileDate, 40000.25);
        EXPECT_TRUE(r.encrypted);
        EXPECT_EQ(r.Wanted, Wdef::cf_wanted);
        EXPECT_EQ(r.Spare_Kind, file_utils::fc_Zip);
        EXPECT_EQ(r.version, 2);
        EXPECT_EQ(r.TextualDateAndTime, 2460000.5);
        EXPECT_EQ(r.spare[7], 0x99);
    });

    // text_info entries are 12 bytes each with mean 4 bytes in, so the mean of entry 2 is at 24 +
    // 4 = 28.
    Bytes t(360, 0);
    rtl::PutFloat(&t[12 * 2 + 4], 3.5f); // paragraph mean
    rtl::PutInt32(&t[84], 1000);
    rtl::PutInt32(&t[92], -2);
    t[96] = 1;
    // 4000000000 is above the signed 32-bit maximum, so file_size must be unsigned.
    rtl::PutUInt32(&t[100], 4000000000u);
    rtl::PutFloat(&t[112], 0.5f); // type_token100.std_dev
    // word_lengths are 4-byte integers from 116; element 50 is at 316.
    rtl::PutInt32(&t[116 + 4 * 50], 6);
    rtl::PutInt32(&t[324], 8);
    rtl::PutFloat(&t[332], 1.5f);
    rtl::PutInt32(&t[336], -9);
    // ap begins at 340, so ap[3] is byte 343.
    t[343] = 0x33;
    ExpectLayout<Wdef::TOne_text_stats_rec>(t, [](const Wdef::TOne_text_stats_rec& r) {
        EXPECT_EQ(r.base.text_info[2].mean, 3.5f);
        EXPECT_EQ(r.base.sum_of_running_words_used_in_list, 1000);
        EXPECT_EQ(r.base.TextualDateAndTime[1], -2);
        EXPECT_TRUE(r.base.file_still_available);
        EXPECT_EQ(r.base.file_size, 4000000000u);
        EXPECT_EQ(r.base.type_token100.std_dev, 0.5f);
        EXPECT_EQ(r.base.word_lengths[50], 6);
        EXPECT_EQ(r.base.foldernum, 8);
        EXPECT_EQ(r.centrality_score.sd, 1.5f);
        EXPECT_EQ(r.large_file_overspill, -9);
        EXPECT_EQ(r.ap[3], 0x33);
    });

    Bytes e(40, 0);
    // -1 sets all eight bytes, which checks that total_bytes is a signed 64-bit value.
    rtl::PutInt64(&e[0], -1);
    rtl::PutInt32(&e[12], 2);
    // spare begins at 16, and spare[23] is the record's last byte, 39.
    e[39] = 7;
    ExpectLayout<Wdef::TFileInfoExtraStatsRec>(e, [](const Wdef::TFileInfoExtraStatsRec& r) {
        EXPECT_EQ(r.total_bytes, -1);
        EXPECT_EQ(r.version, 2);
        EXPECT_EQ(r.spare[23], 7);
    });
}

TEST(StoredSettingsRecords, OlderLayouts) {
    // The language record is built first and then reused: it is copied to the start of the old
    // text settings and to offset 664 in the old concordance settings, where nome must again read
    // Esp.
    Bytes l(632, 0);
    l[2] = 1;
    rtl::PutInt32(&l[4], -1);
    l[13] = 8;
    l[14] = 3;
    std::memcpy(&l[15], "Sym", 3);
    l[60] = 0x24; // currency
    // old_allowable_middle_letters starts at 75, so element 1 is the apostrophe.
    std::memcpy(&l[75], "-'", 2);
    // allowable_middle_letters are UTF-16 units from 86, so element 10 is at 106.
    rtl::PutUInt16(&l[86 + 20], u'z'); // the last wide middle letter
    l[342] = 2;
    std::memcpy(&l[343], "\xE0\xE1", 2);
    // Each 8-bit string here is a length byte followed by its characters, as with the 2 at 342 and
    // the two bytes after it.
    l[600] = 3;
    std::memcpy(&l[601], "Esp", 3);
    ExpectLayout<Wdef::Tfixed_lang_details_rec_old>(
        l, [](const Wdef::Tfixed_lang_details_rec_old& r) {
            EXPECT_TRUE(r.is_32_version);
            EXPECT_EQ(r.spare2, -1);
            EXPECT_EQ(r.old_win_font.fontsize_old, 8);
            // spare_currency starts at 54, so byte 60 is element 6.
            EXPECT_EQ(r.spare_currency[60 - 54], 0x24);
            EXPECT_EQ(r.old_allowable_middle_letters[1], '\'');
            EXPECT_EQ(r.allowable_middle_letters[10], u'z');
            EXPECT_EQ(r.ANSI_lowers, "\xE0\xE1");
            EXPECT_EQ(r.nome, "Esp");
        });

    Bytes t(2500, 0);
    std::memcpy(t.data(), l.data(), l.size());
    t[632] = Wdef::wltt_only_tagged_words;
    t[633] = 1;
    // The second ignore_tags row starts 12 bytes in, at 650, so chars[1][5] is at 650 + 10 = 660.
    rtl::PutUInt16(&t[638 + 22], u'}');
    // The same 204-byte marker stride as the newer text settings: 662 + 1428 = 2090.
    rtl::PutUInt16(&t[662 + 204 * 7], u'x'); // marker 21
    t[2294 + 201] = 1;                       // spare's auto_process
    ExpectLayout<Wdef::TTextsett_rec_old>(t, [](const Wdef::TTextsett_rec_old& r) {
        EXPECT_EQ(r.language_info.nome, "Esp");
        EXPECT_EQ(r.tag_treatment, Wdef::wltt_only_tagged_words);
        EXPECT_TRUE(r.must_use_Unicode);
        EXPECT_EQ(r.ignore_tags.chars[1][5], u'}');
        EXPECT_EQ(r.standard_markers[21].marker[0], u'x');
        EXPECT_TRUE(r.spare.auto_process);
    });

    Bytes c(1368, 0);
    rtl::PutUInt16(&c[324], u'#');
    std::memcpy(&c[664], l.data(), l.size());
    rtl::PutInt16(&c[1296], -5);
    c[1319] = 1; // with_tagcontext
    c[1331] = 1; // SW_has_defined_tags
    c[1337] = Wdef::cs_left5;
    c[1340 + 3] = 1; // spare_enabled at the first level
    rtl::PutInt16(&c[1352], 6);
    c[1355] = 2;
    rtl::PutInt32(&c[1364], 99);
    ExpectLayout<Wdef::Tconc_settings_rec_old>(c, [](const Wdef::Tconc_settings_rec_old& r) {
        EXPECT_EQ(r.tag_context_word[0], u'#');
        EXPECT_EQ(r.language_details.nome, "Esp");
        EXPECT_EQ(r.colloc_horizons.to_left, -5);
        EXPECT_TRUE(r.with_tagcontext);
        EXPECT_TRUE(r.SW_has_defined_tags);
        EXPECT_EQ(r.TrebleConcsort[0], Wdef::cs_left5);
        EXPECT_TRUE(r.sort_features.spare_enabled[0]);
        EXPECT_EQ(r.cluster_n_to, 6);
        EXPECT_EQ(r.saved_concrec_version_number, 2);
        EXPECT_EQ(r.spare_int4, 99);
    });

    Bytes h(60, 0);
    h[0] = Wdef::right_aligned;
    h[1] = 1; // bold
    // A float at the unaligned offset 3 shows that the stored layout is byte-packed here.
    rtl::PutFloat(&h[3], 0.5f);
    rtl::PutInt32(&h[8], 0x112233);
    h[19] = 1;
    rtl::PutInt16(&h[22], 72);
    h[25] = 1;
    h[31] = 3;
    rtl::PutInt32(&h[36], 103);
    rtl::PutFloat(&h[56], 5.0f);
    ExpectLayout<Wdef::Tgrid_head_type_old>(h, [](const Wdef::Tgrid_head_type_old& r) {
        EXPECT_EQ(r.alignment, Wdef::right_aligned);
        EXPECT_TRUE(r.typefaces.Contains(my_types_mini::tf_bold));
        EXPECT_EQ(r.minimum, 0.5f);
        EXPECT_EQ(r.TextColour, 0x112233);
        EXPECT_TRUE(r.visible);
        EXPECT_EQ(r.pixel_width96, 72);
        EXPECT_TRUE(r.SpareB4);
        EXPECT_EQ(r.version, 3);
        EXPECT_EQ(r.localization_number, 103);
        // column_data.values are floats from 40, so values[4] is at 56.
        EXPECT_EQ(r.column_data.values[4], 5.0f);
    });
}

TEST(StoredSettingsRecords, KeywordsSettings) {
    Bytes k(2664, 0);
    k[2] = 1;
    rtl::PutInt16(&k[1044], -2);
    rtl::PutInt32(&k[1060 + 20], 5); // links max_span
    PutWide(k, 1084, u"lists");
    k[1531] = 1;
    rtl::PutInt32(&k[1536], 30); // Source_texts[reference_corpus]
    // 1LL << 33 does not fit in 32 bits, so overspill must round-trip as a 64-bit value.
    rtl::PutInt64(&k[1560], 1LL << 33);
    k[1578] = 4; // spare_display[prob]
    k[1580] = Wdef::KW_each_word_in_both;
    k[1591] = 1;
    rtl::PutFloat(&k[1608], 2.0f);
    PutWide(k, 2138, u"/ref.lst");
    ExpectLayout<convert_old_record_types::TQX_keywords_settings_type32>(
        k, [](const convert_old_record_types::TQX_keywords_settings_type32& r) {
            EXPECT_TRUE(r.settings_language.is_32_version);
            EXPECT_EQ(r.min_token_or_texts_freq, -2);
            EXPECT_EQ(r.links_max_min.max_span, 5);
            EXPECT_EQ(Wdef::UnitsText(r.source_wordlists), u"lists");
            EXPECT_TRUE(r.text_dispersion_keyness);
            EXPECT_EQ(r.Source_texts[wdef_mini::reference_corpus], 30);
            EXPECT_EQ(r.overspill, 1LL << 33);
            EXPECT_EQ(r.spare_display[wdef_old::prob], 4);
            EXPECT_EQ(r.handle_amount, Wdef::KW_each_word_in_both);
            EXPECT_TRUE(r.WL_Compare2Texts);
            EXPECT_EQ(r.BIC_score_threshold, 2.0f);
            EXPECT_EQ(Wdef::UnitsText(r.ref_corpus_wordlist_filename), u"/ref.lst");
        });

    Bytes v4(1212, 0);
    // Exact float equality holds because the same float bits are stored and read back.
    rtl::PutFloat(&v4[632], 3.84f);
    v4[652] = 4;
    std::memcpy(&v4[653], "a.wl", 4);
    v4[1164] = Wdef::percent_diff_proc;
    // The same spare_display[prob] field sits at 1170 here and at 1578 in the 32-bit keywords
    // layout.
    v4[1170] = 1; // spare_display[prob]
    v4[1172] = 1; // both_ways
    v4[1183] = 1;
    // spares ends the record; spares[23] at 1211 puts spares at 1188.
    v4[1211] = 0x77;
    ExpectLayout<wdef_old::TQX4_keywords_settings_type>(
        v4, [](const wdef_old::TQX4_keywords_settings_type& r) {
            EXPECT_EQ(r.min_x2, 3.84f);
            EXPECT_EQ(r.source_text_filename, "a.wl");
            EXPECT_EQ(r.QX4keyness_proc, Wdef::percent_diff_proc);
            EXPECT_EQ(r.spare_display[wdef_old::prob], 1);
            EXPECT_TRUE(r.both_ways);
            EXPECT_TRUE(r.spare_Bool4);
            EXPECT_EQ(r.spares[23], 0x77);
        });

    Bytes v5(2256, 0);
    v5[908] = 2;
    // Length 2 at 908, followed by the characters.
    std::memcpy(&v5[909], "rc", 2);
    v5[1172] = Wdef::KW_each_word_in_both;
    v5[1182] = 1;
    rtl::PutInt32(&v5[1188], 12);
    PutWide(v5, 1734, u"/c.lst");
    ExpectLayout<wdef_old::TQX_keywords_settings_type_old>(
        v5, [](const wdef_old::TQX_keywords_settings_type_old& r) {
            EXPECT_EQ(r.useless_old_ref_corpus_wordlist_filename, "rc");
            EXPECT_EQ(r.handle_amount, Wdef::KW_each_word_in_both);
            EXPECT_TRUE(r.spare_wordlistMayNeedResorting);
            EXPECT_EQ(r.percent_little_wds_found_in_rc, 12);
            EXPECT_EQ(Wdef::UnitsText(r.ref_corpus_wordlist_filename), u"/c.lst");
        });
}

} // namespace
