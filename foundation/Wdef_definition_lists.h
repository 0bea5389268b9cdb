// The small owning lists of the definitions: the coloured spans of a text, a string list that
// writes itself to a stream, the section starts of a text with their own list file, a list of
// language records, and the holders that put one record into such a list.
//
// Stream forms (little-endian):
// - string list: Int32 -Count, then each string as a stream string; the older form, read only,
//   is a count of 0 or more followed by that many short strings (a length byte and 8-bit text
//   in the system's ANSI code page).
// - section list: Int32 Count, then per entry Int32 start_byte_position and the stream string w.
// - section list file: the 57-byte list-file header of the current tool for lt_sections_list
//   ("Section List32"), then the section list.
// The writers refuse (False, nothing written) a list holding a string longer than
// Useful_Classes_base::global_string_safety_limit, which the readers would not accept. A
// stored count is checked against the bytes that remain before anything is read.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_3sort.h"
#include "foundation/Wdef_font_records.h"
#include "foundation/Wdef_language_records.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/my_types_mini_colours.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace Wdef {

class TExtraFontHolder : public rtl::TObject {
public:
    explicit TExtraFontHolder(const TExtraFontRec& e) : fData(e) {}
    TExtraFontRec fData;
};

// The spans of one text painted with their own colours and typefaces. Owns its holders:
// deleting an entry or clearing the list frees them.
//
// Stream form: Int32 Count, Int32 record version (since list-file version 20), then each
// entry's 72-byte TExtraFontRec. Lists of list-file versions below 20 have no version field
// and store the 28-byte TExtraFontRecOld per entry; records of versions below 3 keep their
// typefaces in the old part's spare_typefaces.
class TExtraFontList : public Useful_Classes_3sort::T3SortNonYieldingList {
public:
    TExtraFontList() = default;
    ~TExtraFontList() override;

    // The record version written, from which the typefaces have fields of their own.
    static constexpr int32_t kTypefaceFieldsVersion = 3;

    // Some span has a typeface of its own, so the painter leaves a space between words.
    bool insert_space_between_words = false;

    int32_t GetEFVersion() const { return fEFVersion; }
    void SetEFVersion(int32_t value) { fEFVersion = value; }

    // Frees every holder, empties the list and marks it unsorted.
    void Clear() override;
    // Appends a copy of rec.
    void AddOne(const TExtraFontRec& rec);
    // Frees the holder at index and removes its slot; a bad index raises EListError.
    void Delete(int32_t index);
    // The holder at index (not handed over); a bad index raises EListError.
    TExtraFontHolder* Get(int32_t index) const;

    // A copy of the entry; an all-zero record outside 0 .. Count-1.
    TExtraFontRec GetAFontFrec(int32_t index) const;
    // Overwrites the entry; nothing outside 0 .. Count-1.
    void SetAFontFrec(int32_t index, const TExtraFontRec& rec);

    // The first entry that starts at start (a sorted list stops at the first that starts
    // later); -1 when none.
    int32_t IndexOfStart(int32_t start) const;
    // The first entry that starts in a .. b and ends there too or is open (a negative end);
    // -1 when none.
    int32_t IndexOfStartAndEnd(int32_t a, int32_t b) const;

    // Sorts ascending on the span start, and the entries that start together on their
    // category.
    void SortOnStartpoints();
    // The item's key on the current level against the stored one: -1, 0 or +1.
    int32_t Compare(void* item) const;

    // Writes the stream form with a record version of at least 3. False when a write fails.
    bool XSaveToStream(rtl::TStream& Stream, int32_t aWorkBaseVersionNumber);
    // Appends the stored entries of a list file of version aWorkBaseVersionNumber. False when
    // the count is bad or does not fit in what remains of the stream, or a read fails.
    bool XReadFromStream(rtl::TStream& Stream, int32_t aWorkBaseVersionNumber);

protected:
    // Stores the key of item on the current level: its start on the first, its category on the
    // second and third.
    void SetBase(void* P, int32_t sortvar) override;
    void Notify(void* item, rtl::TListNotification action) override;

private:
    int32_t KeyOf(const void* item) const;

    int32_t base_int = 0;
    int32_t fEFVersion = 0;
};

class TSectionStartHolder : public rtl::TObject {
public:
    explicit TSectionStartHolder(const TSectionTagRec& e) : data(e) {}
    TSectionTagRec data;
};

class TFixedLangDetailsHolder : public rtl::TObject {
public:
    explicit TFixedLangDetailsHolder(const Tfixed_lang_details32& e) : data(e) {}
    Tfixed_lang_details32 data;
};

class TColoursHolder : public rtl::TObject {
public:
    explicit TColoursHolder(const my_types_mini::TMyCanvasColourRec& e) : data(e) {}
    my_types_mini::TMyCanvasColourRec data;
};

class TMyStreamableStringlist : public rtl::TStringList {
public:
    using rtl::TStringList::TStringList;

    // Writes the stream form, calling the yield hook before each string. False when a string
    // is too long to read back or a write fails.
    bool SaveToStream(rtl::TStream& Stream);
    // Clears the list and reads either form, calling the yield hook before each string. False
    // when the stream is cut short or holds a bad count or string; the strings read before the
    // failure stay.
    bool ReadFromStream(rtl::TStream& Stream);

private:
    // The text saves of the base stay out of reach: a call on a const list or with an encoding
    // is an error, not a save in another form.
    using rtl::TStringList::SaveToStream;
};

// The answer of a section look-up.
struct TSectionStartInfo {
    rtl::String section;
    int32_t section_number = 0;
};

// Owns its holders: deleting an entry or clearing the list frees them.
class TSectionStartsList : public rtl::TList {
public:
    TSectionStartsList() = default;
    ~TSectionStartsList() override;

    // The list takes the holder; its index.
    int32_t Add(std::unique_ptr<TSectionStartHolder> item);
    // The holder at index (not handed over); a bad index raises EListError.
    TSectionStartHolder* Get(int32_t index) const;

    // A copy of entry i; outside 0 .. Count-1 start_byte_position -1 and an empty text.
    TSectionTagRec GetASection(int32_t i) const;

    // True when every write succeeded (nothing is written when a text is too long).
    bool SaveToStream(rtl::TStream& Stream);
    // Appends the stored entries. False, with the entries after the failing one not read, when
    // a read fails or the count is bad.
    bool ReadFromStream(rtl::TStream& Stream);
    // Writes the file anew (a temporary file beside it replaces it only once complete). A file
    // that cannot be created raises, and so does one whose close fails (rtl::EWriteError).
    bool SaveToFile(const rtl::String& AFilename);
    // True when the header is the current tool's for a section list and the entries read. A
    // file that cannot be opened raises.
    bool ReadFromFile(const rtl::String& AFilename);

    // Walks the entries from count_from upwards; the first whose start is below byte_position
    // while the start of the entry walked before it (-1 before the first) was at or above it
    // gives its text and index. Otherwise an empty text and 0.
    TSectionStartInfo SectionFromBytePosition(int32_t count_from, int32_t byte_position) const;

protected:
    void Notify(void* item, rtl::TListNotification action) override;
};

// The comparison of two TSectionStartHolder items for TList::Sort: -1, 0, +1 by
// start_byte_position, ascending.
int SortSectionTags(void* a, void* b);

// Owns its holders: deleting an entry or clearing the list frees them.
class TFixedLangDetailsList : public rtl::TList {
public:
    TFixedLangDetailsList() = default;
    ~TFixedLangDetailsList() override;

    // The list takes the holder; its index.
    int32_t Add(std::unique_ptr<TFixedLangDetailsHolder> item);
    // The holder at index (not handed over); a bad index raises EListError.
    TFixedLangDetailsHolder* Get(int32_t index) const;

    // A copy of entry i; an all-zero record outside 0 .. Count-1.
    Tfixed_lang_details32 GetALang(int32_t i) const;
    // Overwrites entry i; nothing outside 0 .. Count-1.
    void SetALang(int32_t i, const Tfixed_lang_details32& rec);

protected:
    void Notify(void* item, rtl::TListNotification action) override;
};

} // namespace Wdef
