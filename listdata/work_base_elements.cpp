/*
 * Turns the list records into fixed little-endian byte layouts and back, and saves, reads and
 * patches a saved list's header on a stream. Each Store/Load pair writes or reads every field at
 * the offset given in the header file, so the two functions of a pair must change together.
 * TStoredListInfoHolder builds its stream form from StoreRawHeader, the three ANSI names and the
 * overspill record, and wraps each stream method in a try block so that an exception becomes
 * false. SaveToStream records SavedPosition, and ResaveEntries later writes the 20 raw bytes again
 * at that spot. The rest are small helpers for grid cells, file counts, categories and pointer
 * lookup, plus a string list that frees its lines' objects.
 */
#include "listdata/work_base_elements.h"

#include <array>
#include <exception>
#include <span>

#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "textproc/my_FileStreamU.h"

namespace work_base_elements {

namespace {

using rtl::GetBytes;
using rtl::PutBytes;

// Any byte above marcado_subordinate maps to marcado_clear, so the enum only ever holds a listed
// value; a stored 9, for example, loads as clear.
Wdef::TMarkedF5Item MarkAt(const uint8_t* p) {
    const uint8_t b = rtl::GetUInt8(p);
    return b <= Wdef::marcado_subordinate ? static_cast<Wdef::TMarkedF5Item>(b)
                                          : Wdef::marcado_clear;
}

// The file names are stored as 8-bit text in the system's ANSI code page.
void WriteAnsiName(rtl::TStream& Stream, const rtl::String& s) {
    // Characters missing from the ANSI code page do not survive the round trip, so a name read
    // back can differ from the one written.
    const rtl::TBytes b = rtl::TEncoding::ANSI()->GetBytes(s);
    my_FileStreamU::WriteShortString(Stream, rtl::AnsiString(b.begin(), b.end()));
}

// Decodes the length-prefixed bytes with the same code page that WriteAnsiName used.
rtl::String ReadAnsiName(rtl::TStream& Stream) {
    const rtl::AnsiString a = my_FileStreamU::ReadShortString(Stream);
    return rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()));
}

} // namespace

// The layout fills all 212 bytes: spare covers 12 to 167, the six flags take 168 to 173, and the
// 38 spareBs bytes run from 174 to the end.
void StoreRecord(uint8_t* p, const TOverspillExtraSavedData& r) {
    rtl::PutInt32(p + 0, r.NodeSearchWordsCount);
    rtl::PutInt32(p + 4, r.temp1);
    rtl::PutInt32(p + 8, r.temp2);
    PutBytes(p + 12, r.spare);
    rtl::PutBool(p + 168, r.n_texts_checked);
    rtl::PutBool(p + 169, r.lemmatised);
    rtl::PutBool(p + 170, r.SomeDataMissing);
    rtl::PutBool(p + 171, r.has_words);
    rtl::PutBool(p + 172, r.has_dispersion_data);
    rtl::PutBool(p + 173, r.based_on_clusters);
    PutBytes(p + 174, r.spareBs);
}

void LoadRecord(const uint8_t* p, TOverspillExtraSavedData& r) {
    r.NodeSearchWordsCount = rtl::GetInt32(p + 0);
    r.temp1 = rtl::GetInt32(p + 4);
    r.temp2 = rtl::GetInt32(p + 8);
    GetBytes(p + 12, r.spare);
    r.n_texts_checked = rtl::GetBool(p + 168);
    r.lemmatised = rtl::GetBool(p + 169);
    r.SomeDataMissing = rtl::GetBool(p + 170);
    r.has_words = rtl::GetBool(p + 171);
    r.has_dispersion_data = rtl::GetBool(p + 172);
    r.based_on_clusters = rtl::GetBool(p + 173);
    GetBytes(p + 174, r.spareBs);
}

// 20 bytes: two int32 values, four single-byte flags at 8 to 11, then entries and lifetimezaps.
void StoreRawHeader(uint8_t* p, const TStoredListInfo& r) {
    rtl::PutInt32(p + 0, r.stored_version_number);
    rtl::PutInt32(p + 4, r.not_for_saving_entries);
    rtl::PutBool(p + 8, r.can_save_deleted);
    rtl::PutBool(p + 9, r.has_affixes);
    rtl::PutBool(p + 10, r.has_overspill_data);
    rtl::PutBool(p + 11, r.spareB3);
    rtl::PutInt32(p + 12, r.entries);
    rtl::PutInt32(p + 16, r.lifetimezaps);
}

void LoadRawHeader(const uint8_t* p, TStoredListInfo& r) {
    r.stored_version_number = rtl::GetInt32(p + 0);
    r.not_for_saving_entries = rtl::GetInt32(p + 4);
    r.can_save_deleted = rtl::GetBool(p + 8);
    r.has_affixes = rtl::GetBool(p + 9);
    r.has_overspill_data = rtl::GetBool(p + 10);
    r.spareB3 = rtl::GetBool(p + 11);
    r.entries = rtl::GetInt32(p + 12);
    r.lifetimezaps = rtl::GetInt32(p + 16);
}

// spareB's two bytes fill 14 and 15, so tag_number_1Based starts on the 4-byte boundary at 16.
void StoreRecord(uint8_t* p, const TPrivateDetailsRec3& r) {
    rtl::PutInt32(p + 0, r.version);
    rtl::PutBool(p + 4, r.joined_elsewhere);
    rtl::PutBool(p + 5, r.matched);
    rtl::PutBool(p + 6, r.deleted);
    rtl::PutUInt8(p + 7, r.marcacao);
    rtl::PutInt32(p + 8, r.to_v3_category_colour);
    rtl::PutBool(p + 12, r.join_created_in_load);
    rtl::PutBool(p + 13, r.not_for_saving);
    PutBytes(p + 14, r.spareB);
    rtl::PutInt32(p + 16, r.tag_number_1Based);
    rtl::PutInt32(p + 20, r.bookmark);
    PutBytes(p + 24, r.spare);
}

void LoadRecord(const uint8_t* p, TPrivateDetailsRec3& r) {
    r.version = rtl::GetInt32(p + 0);
    r.joined_elsewhere = rtl::GetBool(p + 4);
    r.matched = rtl::GetBool(p + 5);
    r.deleted = rtl::GetBool(p + 6);
    r.marcacao = MarkAt(p + 7);
    r.to_v3_category_colour = rtl::GetInt32(p + 8);
    r.join_created_in_load = rtl::GetBool(p + 12);
    r.not_for_saving = rtl::GetBool(p + 13);
    GetBytes(p + 14, r.spareB);
    r.tag_number_1Based = rtl::GetInt32(p + 16);
    r.bookmark = rtl::GetInt32(p + 20);
    GetBytes(p + 24, r.spare);
}

// Only the first 8 bytes, at the same offsets as TPrivateDetailsRec3, so a version-2 part reads as
// the head of a version-3 one.
void StoreRecord(uint8_t* p, const TPrivateDetailsRec2& r) {
    rtl::PutInt32(p + 0, r.version);
    rtl::PutBool(p + 4, r.joined_elsewhere);
    rtl::PutBool(p + 5, r.matched);
    rtl::PutBool(p + 6, r.deleted);
    rtl::PutUInt8(p + 7, r.marcacao);
}

void LoadRecord(const uint8_t* p, TPrivateDetailsRec2& r) {
    r.version = rtl::GetInt32(p + 0);
    r.joined_elsewhere = rtl::GetBool(p + 4);
    r.matched = rtl::GetBool(p + 5);
    r.deleted = rtl::GetBool(p + 6);
    r.marcacao = MarkAt(p + 7);
}

std::unique_ptr<TStoredListInfoHolder> TStoredListInfoHolder::CreateBlank() {
    return std::make_unique<TStoredListInfoHolder>();
}

void TStoredListInfoHolder::Clear() {
    fdata = TStoredListInfo{};
}

bool TStoredListInfoHolder::SaveToStream(rtl::TStream& Stream) {
    try {
        // Taken before anything is written, so that ResaveEntries can find this header's raw bytes
        // again.
        SavedPosition = Stream.Position();
        // Set on fdata itself, so the holder keeps both flags true after saving, and the header
        // always promises the overspill record written below.
        fdata.can_save_deleted = true;
        fdata.has_overspill_data = true;
        std::array<uint8_t, TStoredListInfo::kRawSize> raw{};
        StoreRawHeader(raw.data(), fdata);
        Stream.WriteBuffer(raw.data(), TStoredListInfo::kRawSize);
        WriteAnsiName(Stream, fdata.info_derives_from_filename);
        WriteAnsiName(Stream, fdata.matchlist_filename);
        WriteAnsiName(Stream, fdata.stoplist_filename);
        std::array<uint8_t, TOverspillExtraSavedData::kStoredSize> over{};
        StoreRecord(over.data(), fdata.OverSpillData);
        // Only this last write is checked by its count; a stream that takes fewer than 212 bytes
        // here gives false.
        return Stream.Write(over.data(), TOverspillExtraSavedData::kStoredSize) ==
               TOverspillExtraSavedData::kStoredSize;
    } catch (const std::exception&) {
        return false;
    }
}

bool TStoredListInfoHolder::ReadFromStream(rtl::TStream& Stream) {
    try {
        // Clearing first makes any field this read leaves out come back as zero; an older header
        // without overspill, for example, leaves temp1 at 0.
        Clear();
        std::array<uint8_t, TStoredListInfo::kRawSize> raw{};
        // A short raw read ends at once with false and leaves the stream partly read.
        if (Stream.Read(raw.data(), TStoredListInfo::kRawSize) != TStoredListInfo::kRawSize) {
            return false;
        }
        LoadRawHeader(raw.data(), fdata);
        fdata.info_derives_from_filename = ReadAnsiName(Stream);
        fdata.matchlist_filename = ReadAnsiName(Stream);
        fdata.stoplist_filename = ReadAnsiName(Stream);
        // Without the overspill flag, reading stops right after the third name, so the next part
        // of the list stays unread.
        if (!fdata.has_overspill_data) {
            return true;
        }
        std::array<uint8_t, TOverspillExtraSavedData::kStoredSize> over{};
        if (Stream.Read(over.data(), TOverspillExtraSavedData::kStoredSize) !=
            TOverspillExtraSavedData::kStoredSize) {
            return false;
        }
        LoadRecord(over.data(), fdata.OverSpillData);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TStoredListInfoHolder::ResaveEntries(rtl::TStream& Stream) {
    try {
        // The current position is remembered so that writing carries on where it was once the
        // header has been patched.
        const int64_t here = Stream.Position();
        // SavedPosition is only set by SaveToStream; without an earlier save, this writes at
        // offset 0.
        Stream.SetPosition(SavedPosition);
        // Forced true because the saved header was always followed by the overspill record, even
        // if fdata's flag was since cleared.
        fdata.has_overspill_data = true;
        std::array<uint8_t, TStoredListInfo::kRawSize> raw{};
        StoreRawHeader(raw.data(), fdata);
        Stream.WriteBuffer(raw.data(), TStoredListInfo::kRawSize);
        Stream.SetPosition(here);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Any tempnum other than 1 or 2 changes nothing.
void TStoredListInfoHolder::SetOverspillExtraSavedDatatemp(int32_t tempnum, int32_t Value) {
    if (tempnum == 1) {
        fdata.OverSpillData.temp1 = Value;
    } else if (tempnum == 2) {
        fdata.OverSpillData.temp2 = Value;
    }
}

bool TStoredListInfoHolder::NotLemmatisedOrNTextsChecked() const {
    return !fdata.OverSpillData.lemmatised || fdata.OverSpillData.n_texts_checked;
}

TStringlistWithIntegerList::~TStringlistWithIntegerList() {
    // The qualified call runs this class's Clear, so line objects are freed when the list is
    // destroyed.
    TStringlistWithIntegerList::Clear();
}

void TStringlistWithIntegerList::Clear() {
    for (int32_t i = 0; i < Count(); ++i) {
        rtl::TObject* o = GetObject(i).AsObject();
        if (o != nullptr) {
            // The slot is emptied before the object is freed, so the base Clear never meets a
            // pointer to a deleted object.
            PutObject(i, nullptr);
            // The object is deleted here only when the list does not own its objects.
            if (!OwnsObjects) {
                delete o; // the lines' objects belong to this list
            }
        }
    }
    rtl::TStringList::Clear();
}

void CheckForDontShowConstAndDecimals(Wdef::TGrid_data_rec& d) {
    // Only number cells are touched; string and date cells keep their decimals even when they hold
    // a sentinel value.
    if (d.data_type != Wdef::ddt_number) {
        return;
    }
    const float v = d.n_and_disp.computed_value;
    // The two sentinels are matched exactly as floats. Any other value only adjusts the decimals:
    // an integer display with 2 gets 0, and another display with 0 gets 1 while 3 stays 3.
    if (v == -999999.0f || v == -999998.0f) {
        Wdef::SetDataRecStringNonApplicable(d);
    } else if (d.n_and_disp.number_display == Wdef::gdd_as_integer) {
        d.GridHeading.decimals = 0;
    } else if (d.GridHeading.decimals == 0) {
        d.GridHeading.decimals = 1;
    }
}

int32_t NFilesCorrected(int32_t n, bool b) {
    // Any nonzero count passes through unchanged, even a negative one such as -2.
    if (n != 0) {
        return n;
    }
    return b ? 1 : -999999;
}

bool CategoryMeansClearCategory(char16_t c) {
    return c == u'0';
}

void* FindPointerInList(void* p, void* const* list, int32_t n) {
    // A linear scan of the first n entries; n of 0 or less finds nothing.
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] == p) {
            return p;
        }
    }
    return nullptr;
}

} // namespace work_base_elements
