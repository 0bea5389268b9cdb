#include "listdata/work_QX_base_entropy.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "listdata/work_QX_base_testing.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Entry 0 is the head (frequency head_freq) with the other entries joined under it.
struct Case {
    int32_t head_freq;
    std::vector<int32_t> member_freqs;
    int32_t items_required;
    float expected;
};

TEST(LemmasRelativeEntropy, HeadAndMembers) {
    const std::vector<Case> cases = {
        {5, {5}, 0, 1.0f},      // an even share of two
        {4, {4}, 4, 0.5f},      // padded with zeros to four
        {9, {1, 9}, 2, 1.0f},   // cut to the two largest
        {0, {3, 3}, 0, 1.0f},   // a head of frequency 0 is left out
        {1, {3}, 0, 0.811278f}, // 0.25 and 0.75
        {6, {0, 0}, 0, 0.0f},   // all in the head
    };
    for (const Case& c : cases) {
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto list = TTestList::New(&holder);
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"head", c.head_freq));
        for (int32_t f : c.member_freqs)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"m", f));
        for (int32_t i = 1; i < list->Count(); ++i)
            list->Get(0)->JoinFrom(list->Get(i));
        EXPECT_NEAR(list->LemmasRelativeEntropy(0, c.items_required), c.expected, 1e-5)
            << c.head_freq << " " << c.items_required;
        // A member has no members of its own.
        EXPECT_EQ(list->LemmasRelativeEntropy(1, c.items_required), 0.0f);
    }
}

TEST(LemmasRelativeEntropy, EntriesWithoutMembersGiveZero) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto list = TTestList::New(&holder);
    list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"a", 7));
    list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"b", 7));
    EXPECT_EQ(list->LemmasRelativeEntropy(0, 3), 0.0f); // no private object
    list->DeleteOne(1, true);                           // a private object, no members
    EXPECT_EQ(list->LemmasRelativeEntropy(1, 3), 0.0f);
}

} // namespace
