// Lists for cells that show words mixed with markup tags: the displayer that holds a cell's
// text cut into word and tag chunks, and the merged list of the coloured spans of a
// concordance line, ordered by position.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Wdef_font_records.h"
#include "foundation/basic_types_records.h"
#include "foundation/wdef_mini.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"

namespace work_QX_base {

struct TWordOrTagFormat {
    bool IsATag = false;
    int32_t ExtraFont = 0; // 0 when added by AddAChunk
};

class TWordOrTagFormatHolder : public rtl::TObject {
public:
    explicit TWordOrTagFormatHolder(const TWordOrTagFormat& e) : data(e) {}
    TWordOrTagFormat data;
};

// One format per chunk; owns its holders.
class TWordsAndTagsDisplayFormatList : public rtl::TObjectList {
public:
    // The format of chunk i; all zero at or beyond the count.
    TWordOrTagFormat GetAWordOrTagFormat(int32_t i) const;
};

struct TWordsAndTagsRec {
    // The chunks in order, and one format per chunk in the same order.
    std::unique_ptr<rtl::TStringList> wordchunks;
    std::unique_ptr<TWordsAndTagsDisplayFormatList> extras;
};

// A cell's text as word and tag chunks; owns both lists.
class TWordsAndTagsDisplayer : public rtl::TObject {
public:
    // Takes over e's lists, creating those it lacks.
    explicit TWordsAndTagsDisplayer(TWordsAndTagsRec e = {});

    TWordsAndTagsRec data;

    void AddAChunk(const rtl::String& chunk, bool IsMarkup);
    // Empties both lists.
    void Clear();
};

struct TSortAndTagMergedRec {
    Wdef::TExtraFontRec colour_rec; // the span, its colours and what it marks (applies_to)
    int16_t Tag_number_1Based = 0;  // 0: none
    basic_types::TConcordance_span span_lugar = basic_types::span_L50;
    bool word_precedes_tag = false;
    bool is_pre_SW_EMPTY = false; // nothing precedes the search word
    bool IsATag = false;
    bool hide_the_tag = false;
    int32_t words_length = 0;
    int32_t tag_length = 0;
    int32_t string_position = 0; // character position of the span in the line
    int32_t list_number = 0;
    wdef_mini::Tcollocates_stop_at barrier{};
};

class TSortAndTagMergedHolder : public rtl::TObject {
public:
    explicit TSortAndTagMergedHolder(const TSortAndTagMergedRec& e) : data(e) {}
    TSortAndTagMergedRec data;
};

// The coloured spans of a concordance line; owns its holders. Index i at or beyond the count
// reads as all zero and is not written; a negative i raises rtl::EListError.
class TSortAndTagMergedList : public rtl::TObjectList {
public:
    TSortAndTagMergedRec GetADataRec(int32_t i) const;
    void SetADataRec(int32_t i, const TSortAndTagMergedRec& rec);
    void SetAStringPosition(int32_t i, int32_t v);
    void SetAWordsLength(int32_t i, int32_t v);
    // Ascending on string_position.
    void SortStringPosition();
    // On a list sorted by position, merges every run of spans at one position into its first.
    void HandleAnyOverlaps();
    // The first span at the centre position that is not a tag; -1 when none.
    int32_t IndexOfNonTagCentreSpan() const;

private:
    TSortAndTagMergedHolder* Holder(int32_t i) const;
};

} // namespace work_QX_base
