/*
 * Copies each per-file record to and from a byte buffer field by field at fixed offsets, so the
 * stored layout is set by those offsets, not by the struct's padding. Nested records go through
 * the matching StoreRecord or LoadRecord at their own offset: TOne_text_stats_rec starts with the
 * 328-byte base, which holds the text statistics arrays. The caller supplies a buffer of at least
 * the type's kStoredSize bytes. Fields the layout leaves out, such as the file names, are not
 * touched on load.
 */
#include "foundation/Wdef_file_records.h"

#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace Wdef {

void StoreRecord(uint8_t* p, const TChosenFile_BaseRec& r) {
    rtl::PutInt32(p + 0, r.FolderIndex);
    rtl::PutInt32(p + 4, r.Zip_Num);
    rtl::PutDouble(p + 8, r.FileDate);
    rtl::PutInt64(p + 16, r.Size);
    rtl::PutInt32(p + 24, r.Words);
    rtl::PutBool(p + 28, r.encrypted);
    // spare_B takes bytes 29 to 31.
    rtl::PutBytes(p + 29, r.spare_B);
    rtl::PutUInt8(p + 32, r.Wanted);
    rtl::PutUInt8(p + 33, r.Spare_Kind);
    rtl::PutUInt8(p + 34, r.KindOfFile);
    // Byte 35 lies between KindOfFile and version; it is written as 0 and skipped on load.
    rtl::PutUInt8(p + 35, 0);
    rtl::PutInt32(p + 36, r.version);
    rtl::PutDouble(p + 40, r.TextualDateAndTime);
    rtl::PutInt32(p + 48, r.hits);
    rtl::PutBytes(p + 52, r.spare);
    // The jump_to reference is never stored; its four bytes are always 0.
    rtl::PutUInt32(p + 60, 0);
}

void LoadRecord(const uint8_t* p, TChosenFile_BaseRec& r) {
    r.FolderIndex = rtl::GetInt32(p + 0);
    r.Zip_Num = rtl::GetInt32(p + 4);
    r.FileDate = rtl::GetDouble(p + 8);
    r.Size = rtl::GetInt64(p + 16);
    r.Words = rtl::GetInt32(p + 24);
    r.encrypted = rtl::GetBool(p + 28);
    rtl::GetBytes(p + 29, r.spare_B);
    r.Wanted = LoadEnum<TFileWantedType>(p + 32);
    r.Spare_Kind = LoadEnum<file_utils::TQXFileFormat>(p + 33);
    r.KindOfFile = LoadEnum<file_utils::TQXFileFormat>(p + 34);
    r.version = rtl::GetInt32(p + 36);
    r.TextualDateAndTime = rtl::GetDouble(p + 40);
    r.hits = rtl::GetInt32(p + 48);
    rtl::GetBytes(p + 52, r.spare);
    // The pointer is not read from the bytes; loading always leaves it null and keeps
    // ShortFileName as it was.
    r.jump_to = nullptr;
}

void StoreRecord(uint8_t* p, const TFileInfoExtraStatsRec& r) {
    rtl::PutInt64(p + 0, r.total_bytes);
    rtl::PutInt32(p + 8, r.zips_added);
    rtl::PutInt32(p + 12, r.version);
    rtl::PutBytes(p + 16, r.spare);
}

void LoadRecord(const uint8_t* p, TFileInfoExtraStatsRec& r) {
    r.total_bytes = rtl::GetInt64(p + 0);
    r.zips_added = rtl::GetInt32(p + 8);
    r.version = rtl::GetInt32(p + 12);
    rtl::GetBytes(p + 16, r.spare);
}

void StoreRecord(uint8_t* p, const TText_stats_rec& r) {
    rtl::PutInt32(p + 0, r.n);
    rtl::PutFloat(p + 4, r.mean);
    rtl::PutFloat(p + 8, r.std_dev);
}

void LoadRecord(const uint8_t* p, TText_stats_rec& r) {
    r.n = rtl::GetInt32(p + 0);
    r.mean = rtl::GetFloat(p + 4);
    r.std_dev = rtl::GetFloat(p + 8);
}

void StoreRecord(uint8_t* p, const Tone_text_stats_rec_old_base& r) {
    // text_info fills bytes 0 to 59, 12 bytes for each TText_stats_rec.
    StoreRecords(p + 0, r.text_info);
    rtl::PutInt32(p + 60, r.overall_token_count);
    rtl::PutInt32(p + 64, r.stoplist_tokens_removed);
    rtl::PutInt32(p + 68, r.stoplist_types_removed);
    rtl::PutInt32(p + 72, r.numbers_removed);
    rtl::PutInt32(p + 76, r.entries);
    rtl::PutInt32(p + 80, r.tokenlimit);
    rtl::PutInt32(p + 84, r.sum_of_running_words_used_in_list);
    // The two Int32s of TextualDateAndTime fill bytes 88 to 95.
    StoreInt32s(p + 88, r.TextualDateAndTime);
    rtl::PutBool(p + 96, r.file_still_available);
    rtl::PutBytes(p + 97, r.spare4);
    rtl::PutUInt32(p + 100, r.file_size);
    StoreRecord(p + 104, r.type_token100);
    // The 51 word-length counts take 204 bytes, 116 to 319.
    StoreInt32s(p + 116, r.word_lengths);
    rtl::PutInt32(p + 320, r.filenum);
    rtl::PutInt32(p + 324, r.foldernum);
}

void LoadRecord(const uint8_t* p, Tone_text_stats_rec_old_base& r) {
    LoadRecords(p + 0, r.text_info);
    r.overall_token_count = rtl::GetInt32(p + 60);
    r.stoplist_tokens_removed = rtl::GetInt32(p + 64);
    r.stoplist_types_removed = rtl::GetInt32(p + 68);
    r.numbers_removed = rtl::GetInt32(p + 72);
    r.entries = rtl::GetInt32(p + 76);
    r.tokenlimit = rtl::GetInt32(p + 80);
    r.sum_of_running_words_used_in_list = rtl::GetInt32(p + 84);
    LoadInt32s(p + 88, r.TextualDateAndTime);
    r.file_still_available = rtl::GetBool(p + 96);
    rtl::GetBytes(p + 97, r.spare4);
    r.file_size = rtl::GetUInt32(p + 100);
    LoadRecord(p + 104, r.type_token100);
    LoadInt32s(p + 116, r.word_lengths);
    r.filenum = rtl::GetInt32(p + 320);
    r.foldernum = rtl::GetInt32(p + 324);
}

void StoreRecord(uint8_t* p, const Tone_text_stats_rec_old& r) {
    // Only the base's 328 bytes are stored; filename is not part of the record.
    StoreRecord(p, r.base);
}

void LoadRecord(const uint8_t* p, Tone_text_stats_rec_old& r) {
    LoadRecord(p, r.base);
}

void StoreRecord(uint8_t* p, const TOne_text_stats_rec& r) {
    StoreRecord(p + 0, r.base);
    rtl::PutFloat(p + 328, r.centrality_score.mean);
    rtl::PutFloat(p + 332, r.centrality_score.sd);
    rtl::PutInt32(p + 336, r.large_file_overspill);
    rtl::PutBytes(p + 340, r.ap);
    // spare fills bytes 344 to 359, ending the 360-byte record.
    rtl::PutBytes(p + 344, r.spare);
}

void LoadRecord(const uint8_t* p, TOne_text_stats_rec& r) {
    LoadRecord(p + 0, r.base);
    r.centrality_score.mean = rtl::GetFloat(p + 328);
    r.centrality_score.sd = rtl::GetFloat(p + 332);
    r.large_file_overspill = rtl::GetInt32(p + 336);
    rtl::GetBytes(p + 340, r.ap);
    rtl::GetBytes(p + 344, r.spare);
}

} // namespace Wdef
