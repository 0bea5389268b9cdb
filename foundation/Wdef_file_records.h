// Per-file records the tools store raw: a chosen text file, extra file statistics and the
// statistics of one text. Every offset is part of a file format.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/basic_types.h"
#include "foundation/wdef_mini.h"
#include "rtl/dates.h"
#include "rtl/strings.h"
#include "textproc/file_utils_formats.h"

namespace Useful_Classes_base {
class T1LongintList;
}

namespace Wdef {

// Whether the user wants a file.
enum TFileWantedType : uint8_t { cf_unsure, cf_wanted, cf_unwanted };

// One chosen text file. The first 64 bytes are stored: 0 FolderIndex, 4 Zip_Num, 8 FileDate,
// 16 Size, 24 Words, 28 encrypted, 29 spare_B (3 bytes), 32 Wanted, 33 Spare_Kind,
// 34 KindOfFile, 36 version, 40 TextualDateAndTime, 48 hits, 52 spare (8 bytes), 60 jump_to
// (a reference: written as 0, read as null). StoreRecord and LoadRecord move FolderIndex as it
// stands; a writer stores minus (folder index + 1), which the reader of
// convert_old_record_types turns back.
struct TChosenFile_BaseRec {
    static constexpr int32_t kStoredSize = 64;
    int32_t FolderIndex = 0;
    int32_t Zip_Num = 0;
    rtl::TDateTime FileDate = 0;
    int64_t Size = 0;
    int32_t Words = 0;
    bool encrypted = false;
    std::array<uint8_t, 3> spare_B{};
    TFileWantedType Wanted = cf_unsure;
    file_utils::TQXFileFormat Spare_Kind = file_utils::fc_Unknown;
    file_utils::TQXFileFormat KindOfFile = file_utils::fc_Unknown;
    int32_t version = 0;
    double TextualDateAndTime = 0; // timeline date
    int32_t hits = 0;
    std::array<uint8_t, 8> spare{};
    Useful_Classes_base::T1LongintList* jump_to = nullptr; // not owned
    rtl::String ShortFileName;                             // not stored
};
void StoreRecord(uint8_t* p, const TChosenFile_BaseRec& r);
void LoadRecord(const uint8_t* p, TChosenFile_BaseRec& r);

// Extra statistics of a file list. Stored as 40 bytes: 0 total_bytes, 8 zips_added,
// 12 version (2 or more in this layout), 16 spare (24 bytes).
struct TFileInfoExtraStatsRec {
    static constexpr int32_t kStoredSize = 40;
    int64_t total_bytes = 0;
    int32_t zips_added = 0;
    int32_t version = 0;
    std::array<uint8_t, 24> spare{};
};
void StoreRecord(uint8_t* p, const TFileInfoExtraStatsRec& r);
void LoadRecord(const uint8_t* p, TFileInfoExtraStatsRec& r);

// A count with its mean and standard deviation. Stored as 12 bytes: 0 n, 4 mean, 8 std_dev.
struct TText_stats_rec {
    static constexpr int32_t kStoredSize = 12;
    int32_t n = 0;
    float mean = 0;
    float std_dev = 0;
};
void StoreRecord(uint8_t* p, const TText_stats_rec& r);
void LoadRecord(const uint8_t* p, TText_stats_rec& r);

// One TText_stats_rec per kind of text unit, indexed by wdef_mini::Ttext_stats.
using text_segments_stats_type = std::array<TText_stats_rec, wdef_mini::kTextStatsCount>;

// Counts of words by length 0 to 50.
using TStatsWordLengths = std::array<int32_t, 51>;

// The statistics of one text, as older layouts stored them and as the first 328 bytes of the
// current one: 0 text_info, 60 overall_token_count, 64 stoplist_tokens_removed,
// 68 stoplist_types_removed, 72 numbers_removed, 76 entries, 80 tokenlimit,
// 84 sum_of_running_words_used_in_list, 88 TextualDateAndTime, 96 file_still_available,
// 97 spare4 (3 bytes), 100 file_size, 104 type_token100, 116 word_lengths, 320 filenum,
// 324 foldernum.
struct Tone_text_stats_rec_old_base {
    static constexpr int32_t kStoredSize = 328;
    text_segments_stats_type text_info{};
    int32_t overall_token_count = 0;
    int32_t stoplist_tokens_removed = 0;
    int32_t stoplist_types_removed = 0;
    int32_t numbers_removed = 0;
    int32_t entries = 0;
    int32_t tokenlimit = 0;
    int32_t sum_of_running_words_used_in_list = 0;
    basic_types::T2IntArr TextualDateAndTime{};
    bool file_still_available = false;
    std::array<uint8_t, 3> spare4{};
    uint32_t file_size = 0;
    TText_stats_rec type_token100;
    TStatsWordLengths word_lengths{};
    int32_t filenum = 0;
    int32_t foldernum = 0;
};
void StoreRecord(uint8_t* p, const Tone_text_stats_rec_old_base& r);
void LoadRecord(const uint8_t* p, Tone_text_stats_rec_old_base& r);

// The older per-text statistics: the 328 stored bytes of base, and the file name (not stored
// in the record).
struct Tone_text_stats_rec_old {
    static constexpr int32_t kStoredSize = Tone_text_stats_rec_old_base::kStoredSize;
    Tone_text_stats_rec_old_base base;
    rtl::String filename;
};
void StoreRecord(uint8_t* p, const Tone_text_stats_rec_old& r);
void LoadRecord(const uint8_t* p, Tone_text_stats_rec_old& r);

// The per-text statistics. Stored as 360 bytes: 0 base, 328 centrality_score (mean, sd),
// 336 large_file_overspill, 340 ap (4 bytes), 344 spare (16 bytes); filename is not stored.
struct TOne_text_stats_rec {
    static constexpr int32_t kStoredSize = 360;
    Tone_text_stats_rec_old_base base;
    basic_types::TMeanAndSD_Rec centrality_score;
    int32_t large_file_overspill = 0;
    std::array<uint8_t, 4> ap{};
    std::array<uint8_t, 16> spare{};
    rtl::String filename;
};
void StoreRecord(uint8_t* p, const TOne_text_stats_rec& r);
void LoadRecord(const uint8_t* p, TOne_text_stats_rec& r);

} // namespace Wdef
