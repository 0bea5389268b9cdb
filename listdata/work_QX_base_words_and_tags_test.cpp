/*
 * Checks the two list kinds used for mixed word and tag cells. The displayer must keep each
 * chunk's markup flag with a zero extra font, and a format read past the end must come back all
 * false. The merged span list must sort by position and fold the spans sharing one position into a
 * single record. Its centre lookup must skip tags, and an index past the end must be ignored on
 * writing and read as zero.
 */
#include "listdata/work_QX_base_words_and_tags.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/exceptions.h"

namespace {

using namespace work_QX_base;

// A span counts as a tag only when it applies to efc_tag and also has a positive tag length, so
// Span(3, efc_sort1, 0) is a plain coloured span.
TSortAndTagMergedRec Span(int32_t pos, Wdef::TExtraFontCategory applies, int32_t tagLen,
                          basic_types::TConcordance_span lugar = basic_types::span_L50) {
    TSortAndTagMergedRec r;
    r.string_position = pos;
    r.colour_rec.applies_to = applies;
    r.tag_length = tagLen;
    r.IsATag = applies == Wdef::efc_tag && tagLen > 0;
    r.span_lugar = lugar;
    return r;
}

TEST(WordsAndTagsDisplayer, ChunksKeepTheirKindAndFormatsBeyondTheEndAreZero) {
    TWordsAndTagsDisplayer d;
    d.AddAChunk(u"the", false);
    d.AddAChunk(u"<b>", true);
    ASSERT_EQ(d.data.wordchunks->Count(), 2);
    EXPECT_EQ(d.data.wordchunks->Get(1), u"<b>");
    EXPECT_FALSE(d.data.extras->GetAWordOrTagFormat(0).IsATag);
    EXPECT_TRUE(d.data.extras->GetAWordOrTagFormat(1).IsATag);
    EXPECT_EQ(d.data.extras->GetAWordOrTagFormat(1).ExtraFont, 0);
    EXPECT_FALSE(d.data.extras->GetAWordOrTagFormat(2).IsATag);
    d.Clear();
    EXPECT_EQ(d.data.wordchunks->Count(), 0);
    EXPECT_EQ(d.data.extras->Count(), 0);
}

// Three spans share position 3 and one sits at 9, so after sorting the three come first and
// merging must leave exactly two records.
TEST(SortAndTagMergedList, SpansAtOnePositionMergeIntoTheFirst) {
    TSortAndTagMergedList l;
    l.Add(std::make_unique<TSortAndTagMergedHolder>(Span(9, Wdef::efc_sort1, 0)));
    l.Add(std::make_unique<TSortAndTagMergedHolder>(Span(3, Wdef::efc_tag, 5)));
    l.Add(std::make_unique<TSortAndTagMergedHolder>(Span(3, Wdef::efc_sort1, 0)));
    l.Add(std::make_unique<TSortAndTagMergedHolder>(Span(3, Wdef::efc_tag, 2)));
    l.SortStringPosition();
    EXPECT_EQ(l.GetADataRec(0).string_position, 3);
    EXPECT_EQ(l.GetADataRec(3).string_position, 9);
    // The merged record is expected to keep the tag length 5 and the efc_sort1 colour, and no
    // longer to count as a tag.
    l.HandleAnyOverlaps();
    ASSERT_EQ(l.Count(), 2);
    const TSortAndTagMergedRec m = l.GetADataRec(0);
    EXPECT_EQ(m.tag_length, 5);
    EXPECT_EQ(m.colour_rec.applies_to, Wdef::efc_sort1);
    EXPECT_FALSE(m.IsATag);
    EXPECT_EQ(l.GetADataRec(1).string_position, 9);
}

TEST(SortAndTagMergedList, CentreSpanLookupSkipsTagsAndOutOfRangeIsQuiet) {
    TSortAndTagMergedList l;
    l.Add(std::make_unique<TSortAndTagMergedHolder>(
        Span(1, Wdef::efc_tag, 4, basic_types::span_Centre)));
    // The only centre span is a tag, so there is nothing to find.
    EXPECT_EQ(l.IndexOfNonTagCentreSpan(), -1);
    l.Add(std::make_unique<TSortAndTagMergedHolder>(
        Span(5, Wdef::efc_centre_word, 0, basic_types::span_Centre)));
    EXPECT_EQ(l.IndexOfNonTagCentreSpan(), 1);
    // Index 7 is past the count of 2, so this write is dropped, and the read of index 7 at the end
    // gives a zeroed record.
    l.SetAStringPosition(7, 99);
    l.SetAWordsLength(1, 6);
    EXPECT_EQ(l.GetADataRec(1).words_length, 6);
    EXPECT_EQ(l.GetADataRec(7).string_position, 0);
    EXPECT_THROW(l.GetADataRec(-1), rtl::EListError);
}

} // namespace
