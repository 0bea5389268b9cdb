// The readers of the older record layouts, picked by the first byte: the stream readers of
// convert_old_record_types (with a file version from the second byte where they take one),
// which must leave the stream just past what they read; and every stored record of the older
// and settings layouts read from the rest of the bytes (cut or padded with zeros to its size),
// stored, read again and stored to the same bytes, then converted to the current layout.
#include <cstdint>
#include <vector>

#include "foundation/Wdef_file_records.h"
#include "foundation/Wdef_old_records.h"
#include "foundation/Wdef_settings_records.h"
#include "foundation/convert_old_record_types.h"
#include "foundation/wdef_old.h"
#include "fuzz/fuzz_target.h"

namespace {

namespace conv = convert_old_record_types;

// A stream reader that found a layout of layoutSize bytes: it leaves the stream just past
// them (or at its end) and answers true only when all of them were there.
void CheckStreamRead(int64_t size, int64_t position, bool ok, int64_t layoutSize) {
    if (position != std::min(size, layoutSize))
        fuzz::Fail("a reader left the stream elsewhere than after its record");
    if (ok != (size >= layoutSize))
        fuzz::Fail("a reader's result does not tell whether the record was whole");
}

// The little-endian Int32 at offset at of the bytes, zero past their end.
int32_t Int32At(const uint8_t* data, size_t size, size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        if (at + k < size)
            v |= static_cast<uint32_t>(data[at + k]) << (8 * k);
    return static_cast<int32_t>(v);
}

} // namespace

int FuzzOldRecords(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint8_t pick = data[0] % 28;
    const int32_t version = data[1];
    const uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(rest, restSize);
    const int64_t n = static_cast<int64_t>(restSize);
    switch (pick) {
    case 0: {
        bool ok = false;
        (void)conv::ReadOldGridHeadings(*s, version & 1, ok);
        CheckStreamRead(n, s->Position(), ok,
                        (version & 1) != 0 ? conv::kOldGridHeadingSize
                                           : conv::kOldGridHeadingShortSize);
        break;
    }
    case 1: {
        Wdef::TRelation_settings32 r;
        const bool ok = conv::TMutual_info_settings32FromStream(*s, r);
        const bool current = restSize > 0 && rest[0] >= 6;
        CheckStreamRead(n, s->Position(), ok,
                        current ? Wdef::TRelation_settings32::kStoredSize
                                : Wdef::TMutual_info_settings_old::kStoredSize);
        (void)conv::TMutual_info_settingsOldFrom32(r);
        break;
    }
    case 2: {
        Wdef::TChosenFile_BaseRec r;
        const bool ok = conv::TChosenFileRecFromStream(*s, r);
        const bool current = Int32At(rest, restSize, 0) < 0;
        CheckStreamRead(n, s->Position(), ok,
                        current ? Wdef::TChosenFile_BaseRec::kStoredSize : 50);
        break;
    }
    case 3: {
        Wdef::TFileInfoExtraStatsRec r;
        const bool ok = conv::ExtraStatsRecFromStream(*s, r);
        const bool current = Int32At(rest, restSize, 12) >= 2;
        CheckStreamRead(n, s->Position(), ok,
                        current ? Wdef::TFileInfoExtraStatsRec::kStoredSize : 16);
        break;
    }
    case 4: {
        Wdef::TConcSettingsRec32 r;
        (void)conv::ReadInConcSettRec(*s, r, version);
        break;
    }
    case 5: {
        Wdef::TTextsett_rec32 r;
        (void)conv::ReadInTextSettings(*s, r, version);
        break;
    }
    case 6: {
        Wdef::Tfixed_lang_details32 r;
        (void)conv::Readfixed_lang_details_rec(*s, r, version);
        break;
    }
    case 7:
        (void)conv::LangDetNewFromOld(
            fuzz::StoresAsRead<Wdef::Tfixed_lang_details_rec_old>(rest, restSize));
        break;
    case 8:
        (void)conv::LangDetNewFromOld(
            fuzz::StoresAsRead<Wdef::TTextsett_rec_old>(rest, restSize).language_info);
        break;
    case 9:
        (void)fuzz::StoresAsRead<Wdef::Tconc_settings_rec_old>(rest, restSize);
        break;
    case 10:
        (void)fuzz::StoresAsRead<Wdef::TMutual_info_settings_old>(rest, restSize);
        break;
    case 11:
        (void)conv::TMutual_info_Rec32FromOld(
            fuzz::StoresAsRead<Wdef::TMutualInfo_recOld>(rest, restSize));
        break;
    case 12:
        (void)fuzz::StoresAsRead<Wdef::TGridColumnDataRec_old>(rest, restSize);
        break;
    case 13:
        (void)fuzz::StoresAsRead<Wdef::Tgrid_head_type_old>(rest, restSize);
        break;
    case 14:
        (void)conv::QX_keywords_settings_type32FromV4(
            fuzz::StoresAsRead<wdef_old::TQX4_keywords_settings_type>(rest, restSize));
        break;
    case 15:
        (void)conv::QX_keywords_settings_type32FromV5OLd(
            fuzz::StoresAsRead<wdef_old::TQX_keywords_settings_type_old>(rest, restSize));
        break;
    case 16:
        (void)fuzz::StoresAsRead<conv::TQX_keywords_settings_type32>(rest, restSize);
        break;
    case 17: {
        Wdef::Tone_text_stats_rec_old old;
        old.base = fuzz::StoresAsRead<Wdef::Tone_text_stats_rec_old_base>(rest, restSize);
        (void)conv::OneTextStatsRecFromOld(old);
        break;
    }
    case 18:
        (void)fuzz::StoresAsRead<Wdef::TTextsett_rec32>(rest, restSize);
        break;
    case 19:
        (void)fuzz::StoresAsRead<Wdef::TConcSettingsRec32>(rest, restSize);
        break;
    case 20:
        (void)fuzz::StoresAsRead<Wdef::TRelation_settings32>(rest, restSize);
        break;
    case 21:
        (void)fuzz::StoresAsRead<Wdef::TMutualInfo_recFeb2016>(rest, restSize);
        break;
    case 22:
        (void)fuzz::StoresAsRead<Wdef::TLinksMaxMinRec>(rest, restSize);
        break;
    case 23:
        (void)fuzz::StoresAsRead<Wdef::TConcordCluster_rec>(rest, restSize);
        break;
    case 24:
        (void)fuzz::StoresAsRead<Wdef::TConcordTagHandlingRec>(rest, restSize);
        break;
    case 25:
        (void)fuzz::StoresAsRead<Wdef::TText_segment_rec>(rest, restSize);
        break;
    case 26:
        (void)fuzz::StoresAsRead<Wdef::Tstandard_text_markers>(rest, restSize);
        break;
    case 27:
        (void)fuzz::StoresAsRead<Wdef::TChosenFile_BaseRec>(rest, restSize);
        (void)fuzz::StoresAsRead<Wdef::TFileInfoExtraStatsRec>(rest, restSize);
        break;
    }
    return 0;
}
