/*
 * Small owning lists built on rtl::TList, each freeing its holders through Notify when an entry is
 * deleted or the list is cleared, plus a string list that streams itself. Each reader takes an
 * Int32 count first and checks it against the bytes left in the stream before looping. Any
 * exception thrown inside a read or write becomes a false result, and entries appended before the
 * failure stay. The extra-font list sorts through the base class's two-level sort, with KeyOf
 * switching between span start and category. The section list's file form prefixes the list with a
 * signature header checked for the current tool.
 */
#include "foundation/Wdef_definition_lists.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/Wdef_list_signature.h"
#include "foundation/Wdef_stored.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_mini_tools.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "textproc/my_FileStreamU.h"

namespace Wdef {

namespace {

// Bytes left to read; the readers compare it with count times minimum entry size so a corrupt
// count fails before any loop starts.
int64_t Remaining(rtl::TStream& Stream) {
    return Stream.Size() - Stream.Position();
}

// Whether the reader accepts s back.
bool FitsStreamString(const rtl::String& s) {
    // The writers test every string with this before writing anything, so a refused save leaves
    // the stream untouched.
    return static_cast<int64_t>(s.size()) <= Useful_Classes_base::global_string_safety_limit;
}

// Reads an Int32 count; false when fewer than four bytes remain.
bool ReadCount(rtl::TStream& Stream, int32_t& n) {
    // A short read returns false instead of raising; the four bytes are decoded as a little-endian
    // Int32.
    uint8_t head[4];
    if (Stream.Read(head, 4) != 4) {
        return false;
    }
    n = rtl::GetInt32(head);
    return true;
}

} // namespace

// ---- TExtraFontList ----

namespace {

// Either typeface being set is enough to turn on insert_space_between_words.
bool HasTypeface(const TExtraFontRec& r) {
    return !r.default_typeface.Empty() || !r.highlight_typeface.Empty();
}

// The list-file version from which an extra-font stream carries its record version.
constexpr int32_t kFirstVersionedWorkBase = 20;

} // namespace

// The list is cleared here rather than left to the base destructor, because only while this
// destructor runs does the Notify override still dispatch and free the holders.
TExtraFontList::~TExtraFontList() {
    rtl::TList::Clear();
}

// Only deletion frees a holder; adding or other notifications leave ownership unchanged.
void TExtraFontList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TExtraFontHolder*>(item);
    }
}

// Dropping sorted stops IndexOfStart from breaking early on a list that may no longer be ordered.
void TExtraFontList::Clear() {
    sorted = false;
    rtl::TList::Clear();
}

// The unique_ptr frees the holder if Add raises, and is released only after the list holds it. The
// space flag is only ever set here, never cleared.
void TExtraFontList::AddOne(const TExtraFontRec& rec) {
    auto holder = std::make_unique<TExtraFontHolder>(rec);
    rtl::TList::Add(holder.get());
    holder.release();
    if (HasTypeface(rec)) {
        insert_space_between_words = true;
    }
}

void TExtraFontList::Delete(int32_t index) {
    rtl::TList::Delete(index);
}

TExtraFontHolder* TExtraFontList::Get(int32_t index) const {
    return static_cast<TExtraFontHolder*>(rtl::TList::Get(index));
}

// Any index outside the list, or a null slot, yields a value-initialised record.
TExtraFontRec TExtraFontList::GetAFontFrec(int32_t index) const {
    if (index < 0 || index >= Count() || Get(index) == nullptr) {
        return {};
    }
    return Get(index)->fData;
}

void TExtraFontList::SetAFontFrec(int32_t index, const TExtraFontRec& rec) {
    if (index < 0 || index >= Count() || Get(index) == nullptr) {
        return;
    }
    Get(index)->fData = rec;
    if (HasTypeface(rec)) {
        insert_space_between_words = true;
    }
}

// A linear search that can stop early when sorted. With starts 3, 7, 12 sorted and start 5, the
// check at 7 breaks and the result is -1.
int32_t TExtraFontList::IndexOfStart(int32_t start) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const int32_t at = GetAFontFrec(i).basics.switch_on_at_char;
        if (at == start) {
            return i;
        }
        if (sorted && at > start) {
            break;
        }
    }
    return -1;
}

// A negative switch-off counts as an open span. For a=10, b=20, a span from 12 to -1 matches, but
// one from 12 to 25 does not.
int32_t TExtraFontList::IndexOfStartAndEnd(int32_t a, int32_t b) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const TExtraFontRecOld r = GetAFontFrec(i).basics;
        const bool startIn = r.switch_on_at_char >= a && r.switch_on_at_char <= b;
        const bool endIn =
            r.switch_off_at_char < 0 || (r.switch_off_at_char >= a && r.switch_off_at_char <= b);
        if (startIn && endIn) {
            return i;
        }
    }
    return -1;
}

// The first sort level keys on switch_on_at_char; any other level keys on applies_to as an
// integer.
int32_t TExtraFontList::KeyOf(const void* item) const {
    const TExtraFontRec& r = static_cast<const TExtraFontHolder*>(item)->fData;
    return current_sort_rec.current_sort_doing == Useful_Classes_3sort::sort_first_sort
               ? r.basics.switch_on_at_char
               : static_cast<int32_t>(r.applies_to);
}

// sortvar is ignored; the key comes from the level recorded in current_sort_rec.
void TExtraFontList::SetBase(void* P, int32_t) {
    base_int = KeyOf(P);
}

int32_t TExtraFontList::Compare(void* item) const {
    const int32_t key = KeyOf(item);
    return key < base_int ? -1 : (key > base_int ? 1 : 0);
}

void TExtraFontList::SortOnStartpoints() {
    // Ascending on both levels: the look-up by start relies on it.
    SetAscending(true, true, true);
    DoADoubleSort([this](void* item) { return Compare(item); }, 1, 2);
}

// The stored version is raised to at least 3 before writing, so records always go out in the full
// form. The work-base number is ignored, and the version field is always written.
bool TExtraFontList::XSaveToStream(rtl::TStream& Stream, int32_t) {
    fEFVersion = std::max(kTypefaceFieldsVersion, fEFVersion);
    try {
        rtl::WriteInt32(Stream, Count());
        rtl::WriteInt32(Stream, fEFVersion);
        for (int32_t i = 0; i < Count(); ++i) {
            WriteRecord(Stream, GetAFontFrec(i));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TExtraFontList::XReadFromStream(rtl::TStream& Stream, int32_t aWorkBaseVersionNumber) {
    try {
        int32_t stored = 0;
        if (!ReadCount(Stream, stored)) {
            return false;
        }
        // A 64-bit count lets the negation of the smallest Int32 stay in range. From list-file
        // version 20 a negative count is read as its magnitude, so -4 means 4.
        int64_t n = stored;
        if (aWorkBaseVersionNumber >= kFirstVersionedWorkBase) {
            n = n < 0 ? -n : n;
            if (!ReadCount(Stream, fEFVersion)) {
                return false;
            }
        } else {
            fEFVersion = 0;
        }
        insert_space_between_words = false;
        // Version 0 means the old 28-byte records; any other version means the 72-byte ones. For
        // example, 3 new records need at least 216 bytes left.
        const int32_t size =
            fEFVersion == 0 ? TExtraFontRecOld::kStoredSize : TExtraFontRec::kStoredSize;
        if (n < 0 || n * size > Remaining(Stream)) {
            return false;
        }
        for (int64_t i = 0; i < n; ++i) {
            TExtraFontRec r;
            if (fEFVersion == 0) {
                ReadRecord(Stream, r.basics);
            } else {
                ReadRecord(Stream, r);
            }
            // Records from before version 3 keep their typeface in spare_typefaces, which is
            // copied to both new fields.
            if (fEFVersion < kTypefaceFieldsVersion) {
                r.default_typeface = r.basics.spare_typefaces;
                r.highlight_typeface = r.basics.spare_typefaces;
            }
            AddOne(r);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// ---- TMyStreamableStringlist ----

bool TMyStreamableStringlist::SaveToStream(rtl::TStream& Stream) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (!FitsStreamString(Get(i))) {
            return false;
        }
    }
    try {
        // The negative count marks the stream-string form. An empty list writes 0, which the
        // reader takes as the short-string form with nothing to read, so it loads as empty either
        // way.
        rtl::WriteInt32(Stream, -Count());
        for (int32_t i = 0; i < Count(); ++i) {
            my_kpSmall::MyYieldProcess();
            if (!Useful_Classes_base::WriteAString(Stream, Get(i))) {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TMyStreamableStringlist::ReadFromStream(rtl::TStream& Stream) {
    // Reading replaces the list's contents instead of appending.
    Clear();
    try {
        int32_t n = 0;
        if (!ReadCount(Stream, n)) {
            return false;
        }
        if (n < 0) {
            // Each stream string takes at least its four-byte count.
            const int64_t count = -static_cast<int64_t>(n);
            // Ten strings, for example, need at least 40 bytes left.
            if (count * 4 > Remaining(Stream)) {
                return false;
            }
            for (int64_t i = 0; i < count; ++i) {
                my_kpSmall::MyYieldProcess();
                rtl::String s;
                if (!Useful_Classes_base::ReadWholeAString(Stream, s,
                                                           Useful_Classes_base::bad_count_fails)) {
                    return false;
                }
                Add(s);
            }
        } else {
            // Each short string takes at least its length byte.
            if (n > Remaining(Stream)) {
                return false;
            }
            for (int32_t i = 0; i < n; ++i) {
                my_kpSmall::MyYieldProcess();
                // Short strings are 8-bit text, widened through the system ANSI code page.
                const rtl::AnsiString a = my_FileStreamU::ReadShortString(Stream);
                Add(rtl::TEncoding::ANSI()->GetString(
                    {reinterpret_cast<const uint8_t*>(a.data()), a.size()}));
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// ---- TSectionStartsList ----

TSectionStartsList::~TSectionStartsList() {
    // Cleared here so the Notify override still frees each holder, just as in the extra-font
    // destructor.
    Clear();
}

void TSectionStartsList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TSectionStartHolder*>(item);
    }
}

// Released only after the base Add has stored the pointer, so a raising Add still frees the
// holder.
int32_t TSectionStartsList::Add(std::unique_ptr<TSectionStartHolder> item) {
    const int32_t i = rtl::TList::Add(item.get());
    item.release();
    return i;
}

TSectionStartHolder* TSectionStartsList::Get(int32_t index) const {
    return static_cast<TSectionStartHolder*>(rtl::TList::Get(index));
}

TSectionTagRec TSectionStartsList::GetASection(int32_t i) const {
    if (i < 0 || i >= Count() || Get(i) == nullptr) {
        // -1 marks a missing entry, since a real start position is not negative.
        return {-1, {}};
    }
    return Get(i)->data;
}

bool TSectionStartsList::SaveToStream(rtl::TStream& Stream) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (!FitsStreamString(GetASection(i).w)) {
            return false;
        }
    }
    try {
        rtl::WriteInt32(Stream, Count());
        for (int32_t i = 0; i < Count(); ++i) {
            const TSectionTagRec r = GetASection(i);
            rtl::WriteInt32(Stream, r.start_byte_position);
            if (!Useful_Classes_base::WriteAString(Stream, r.w)) {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TSectionStartsList::ReadFromStream(rtl::TStream& Stream) {
    try {
        int32_t n = 0;
        if (!ReadCount(Stream, n)) {
            return false;
        }
        // Each entry takes at least its start and the count of its text.
        if (n < 0 || static_cast<int64_t>(n) * 8 > Remaining(Stream)) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            TSectionTagRec r;
            // Each entry is its raw Int32 start followed by its stream string.
            if (!ReadCount(Stream, r.start_byte_position) ||
                !Useful_Classes_base::ReadWholeAString(Stream, r.w,
                                                       Useful_Classes_base::bad_count_fails)) {
                return false;
            }
            Add(std::make_unique<TSectionStartHolder>(r));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TSectionStartsList::SaveToFile(const rtl::String& AFilename) {
    // The signature header is written first, and && stops the list from being written if the
    // header fails.
    return os::WriteFileReplacingWhen(AFilename, [this](rtl::TStream& f) {
        TCheckSignature sig;
        return DiskSignatureISOKForToolAndList(sig, my_types_mini::current_tool_var,
                                               lt_sections_list, f, writing) &&
               SaveToStream(f);
    });
}

bool TSectionStartsList::ReadFromFile(const rtl::String& AFilename) {
    // The header must match the current tool and lt_sections_list before any entry is read.
    rtl::TFileStream f(AFilename, rtl::fmOpenRead | rtl::fmShareDenyNone);
    TCheckSignature sig;
    return DiskSignatureISOKForToolAndList(sig, my_types_mini::current_tool_var, lt_sections_list,
                                           f, reading) &&
           ReadFromStream(f);
}

TSectionStartInfo TSectionStartsList::SectionFromBytePosition(int32_t count_from,
                                                              int32_t byte_position) const {
    int32_t previous = -1;
    // A negative count_from starts at 0. A match needs a step down across byte_position: with
    // starts 300, 200, 100 and position 250, entry 1 (200) matches because the entry before it
    // started at 300. With ascending starts nothing matches.
    for (int32_t i = count_from < 0 ? 0 : count_from; i < Count(); ++i) {
        const TSectionTagRec r = GetASection(i);
        if (r.start_byte_position < byte_position && previous >= byte_position) {
            return {r.w, i};
        }
        previous = r.start_byte_position;
    }
    return {};
}

int SortSectionTags(void* a, void* b) {
    // Compares start positions only, so entries with equal starts compare as 0.
    const int32_t x = static_cast<TSectionStartHolder*>(a)->data.start_byte_position;
    const int32_t y = static_cast<TSectionStartHolder*>(b)->data.start_byte_position;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- TFixedLangDetailsList ----

TFixedLangDetailsList::~TFixedLangDetailsList() {
    // Clearing in the derived destructor keeps Notify freeing the language holders.
    Clear();
}

void TFixedLangDetailsList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TFixedLangDetailsHolder*>(item);
    }
}

int32_t TFixedLangDetailsList::Add(std::unique_ptr<TFixedLangDetailsHolder> item) {
    const int32_t i = rtl::TList::Add(item.get());
    item.release();
    return i;
}

TFixedLangDetailsHolder* TFixedLangDetailsList::Get(int32_t index) const {
    return static_cast<TFixedLangDetailsHolder*>(rtl::TList::Get(index));
}

Tfixed_lang_details32 TFixedLangDetailsList::GetALang(int32_t i) const {
    // Any index outside the list, or a null slot, yields a value-initialised record.
    if (i < 0 || i >= Count() || Get(i) == nullptr) {
        return {};
    }
    return Get(i)->data;
}

void TFixedLangDetailsList::SetALang(int32_t i, const Tfixed_lang_details32& rec) {
    // Out-of-range writes are ignored silently rather than raising.
    if (i < 0 || i >= Count() || Get(i) == nullptr) {
        return;
    }
    Get(i)->data = rec;
}

} // namespace Wdef
