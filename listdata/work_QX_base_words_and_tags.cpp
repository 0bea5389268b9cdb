/*
 * Supports the display of words mixed with tags. A displayer keeps text chunks and their formats
 * in two lists that stay index-aligned. A merged list holds position records: SortStringPosition
 * orders them by string position, and HandleAnyOverlaps then folds records that share a position
 * into one. Because HandleAnyOverlaps compares only neighbours, it must run after the sort for
 * every duplicate to be folded.
 */
#include "listdata/work_QX_base_words_and_tags.h"

#include <algorithm>
#include <utility>

#include "foundation/Useful_Classes_base_compares.h"

namespace work_QX_base {

TWordOrTagFormat TWordsAndTagsDisplayFormatList::GetAWordOrTagFormat(int32_t i) const {
    // An index at or past the end, or a nil holder, gives a default format.
    if (i >= Count())
        return {};
    const auto* h = static_cast<const TWordOrTagFormatHolder*>(Get(i));
    return h ? h->data : TWordOrTagFormat{};
}

TWordsAndTagsDisplayer::TWordsAndTagsDisplayer(TWordsAndTagsRec e) : data(std::move(e)) {
    // The two lists are made when missing, so AddAChunk and Clear can use them without checks.
    if (!data.wordchunks)
        data.wordchunks = std::make_unique<rtl::TStringList>();
    if (!data.extras)
        data.extras = std::make_unique<TWordsAndTagsDisplayFormatList>();
}

void TWordsAndTagsDisplayer::AddAChunk(const rtl::String& chunk, bool IsMarkup) {
    // Adding the chunk and its format together keeps chunk k's format at index k in extras.
    data.wordchunks->Add(chunk);
    data.extras->Add(std::make_unique<TWordOrTagFormatHolder>(TWordOrTagFormat{IsMarkup, 0}));
}

void TWordsAndTagsDisplayer::Clear() {
    data.wordchunks->Clear();
    data.extras->Clear();
}

TSortAndTagMergedHolder* TSortAndTagMergedList::Holder(int32_t i) const {
    // An index at or past the end gives nil, and the setters below then do nothing.
    if (i >= Count())
        return nullptr;
    return static_cast<TSortAndTagMergedHolder*>(Get(i)); // a negative i raises
}

TSortAndTagMergedRec TSortAndTagMergedList::GetADataRec(int32_t i) const {
    const TSortAndTagMergedHolder* h = Holder(i);
    return h ? h->data : TSortAndTagMergedRec{};
}

void TSortAndTagMergedList::SetADataRec(int32_t i, const TSortAndTagMergedRec& rec) {
    if (TSortAndTagMergedHolder* h = Holder(i))
        h->data = rec;
}

void TSortAndTagMergedList::SetAStringPosition(int32_t i, int32_t v) {
    if (TSortAndTagMergedHolder* h = Holder(i))
        h->data.string_position = v;
}

void TSortAndTagMergedList::SetAWordsLength(int32_t i, int32_t v) {
    if (TSortAndTagMergedHolder* h = Holder(i))
        h->data.words_length = v;
}

void TSortAndTagMergedList::SortStringPosition() {
    Sort([](void* a, void* b) {
        return Useful_Classes_base::CompareLongints(
            static_cast<TSortAndTagMergedHolder*>(a)->data.string_position,
            static_cast<TSortAndTagMergedHolder*>(b)->data.string_position);
    });
}

void TSortAndTagMergedList::HandleAnyOverlaps() {
    // The walk runs from the end so that merges chain: with positions 5,5,5 at indexes 2..4, index
    // 4 folds into 3, then 3 (already carrying 4's values) folds into 2.
    for (int32_t i = Count() - 1; i >= 1; --i) {
        auto* a = static_cast<TSortAndTagMergedHolder*>(Get(i));
        auto* b = static_cast<TSortAndTagMergedHolder*>(Get(i - 1));
        if (!a || !b || a->data.string_position != b->data.string_position)
            continue;
        TSortAndTagMergedRec& B = b->data;
        const TSortAndTagMergedRec& A = a->data;
        // Each field takes the larger of the two values, e.g. tag lengths 0 and 3 give 3;
        // word_precedes_tag is set if either record set it.
        B.tag_length = std::max(B.tag_length, A.tag_length);
        B.Tag_number_1Based = std::max(B.Tag_number_1Based, A.Tag_number_1Based);
        if (A.word_precedes_tag)
            B.word_precedes_tag = true;
        if (A.colour_rec.applies_to > B.colour_rec.applies_to)
            B.colour_rec.applies_to = A.colour_rec.applies_to;
        if (A.span_lugar > B.span_lugar)
            B.span_lugar = A.span_lugar;
        // IsATag is recomputed from the merged values, not copied from either record.
        B.IsATag = B.tag_length > 0 && B.colour_rec.applies_to == Wdef::efc_tag;
        if (A.barrier > B.barrier)
            B.barrier = A.barrier;
        Put(i, nullptr); // frees A's holder
    }
    // The nil places are removed only after the loop, so Get(i - 1) stays valid throughout the
    // walk.
    Pack();
}

int32_t TSortAndTagMergedList::IndexOfNonTagCentreSpan() const {
    // Returns the first match in list order, skips nil holders, and gives -1 when none matches.
    for (int32_t i = 0; i < Count(); ++i) {
        const auto* h = static_cast<const TSortAndTagMergedHolder*>(Get(i));
        if (h && h->data.span_lugar == basic_types::span_Centre && !h->data.IsATag)
            return i;
    }
    return -1;
}

} // namespace work_QX_base
