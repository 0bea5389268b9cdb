/*
 * Tests TList and TObjectList against the behaviour the header promises: the error messages and
 * untouched contents on bad indices, the results of edits, the growth steps of the capacity, the
 * tie order of the quicksort, the sequence of notifications, and which objects an owning list
 * frees. Items are small integers cast to pointers, so a list's contents read back as numbers and
 * 0 stands for a null item. Object lifetimes are tracked through a counter that TCounted raises
 * when constructed and lowers when destroyed.
 */
#include "rtl/lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/exceptions.h"

namespace {

using rtl::TList;
using rtl::TObjectList;

// Items are integers stored as pointers, and P(0) is null, so null items show up as 0 in Values.
void* P(intptr_t v) {
    return reinterpret_cast<void*>(v);
}

std::vector<intptr_t> Values(const TList& list) {
    std::vector<intptr_t> v;
    for (int32_t i = 0; i < list.Count(); ++i)
        v.push_back(reinterpret_cast<intptr_t>(list.Get(i)));
    return v;
}

void Fill(TList& list, std::initializer_list<intptr_t> values) {
    for (intptr_t v : values)
        list.Add(P(v));
}

// Returns the EListError message, or a text that no case expects, so a call that does not raise
// fails the comparison.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::EListError& e) {
        return e.what();
    }
    return "no EListError";
}

TEST(TListErrors, BadIndexRaisesWithTheIndex) {
    struct Case {
        const char* what;
        std::function<void(TList&)> call;
        const char* message;
    };
    const Case cases[] = {
        {"Get(-1)", [](TList& l) { l.Get(-1); }, "List index out of bounds (-1)"},
        {"Get(Count)", [](TList& l) { l.Get(3); }, "List index out of bounds (3)"},
        {"Put(7)", [](TList& l) { l.Put(7, nullptr); }, "List index out of bounds (7)"},
        {"Delete(3)", [](TList& l) { l.Delete(3); }, "List index out of bounds (3)"},
        {"Insert(4)", [](TList& l) { l.Insert(4, nullptr); }, "List index out of bounds (4)"},
        {"Exchange(0, 9)", [](TList& l) { l.Exchange(0, 9); }, "List index out of bounds (9)"},
        {"Move to bad", [](TList& l) { l.Move(0, 5); }, "List index out of bounds (5)"},
        {"Move from bad", [](TList& l) { l.Move(-2, 1); }, "List index out of bounds (-2)"},
        {"Capacity < Count", [](TList& l) { l.SetCapacity(2); }, "List capacity out of bounds (2)"},
        {"Count < 0", [](TList& l) { l.SetCount(-1); }, "List count out of bounds (-1)"},
    };
    // Each case gets a fresh three-item list, so a call that changed the list before raising is
    // caught by the second check.
    for (const Case& c : cases) {
        TList list;
        Fill(list, {10, 20, 30});
        EXPECT_EQ(MessageOf([&] { c.call(list); }), c.message) << c.what;
        EXPECT_EQ(Values(list), (std::vector<intptr_t>{10, 20, 30})) << c.what << " changed it";
    }
    TList empty;
    // On an empty list First reports index 0, while Last reports -1, that is Count - 1.
    EXPECT_EQ(MessageOf([&] { empty.First(); }), "List index out of bounds (0)");
    EXPECT_EQ(MessageOf([&] { empty.Last(); }), "List index out of bounds (-1)");
    // Inserting at index Count appends, so on an empty list index 0 is accepted.
    EXPECT_NO_THROW(empty.Insert(0, P(1))) << "inserting at Count is allowed";
}

TEST(TListEdits, MoveExchangeInsertDelete) {
    struct Case {
        const char* what;
        std::function<void(TList&)> edit;
        std::vector<intptr_t> expected;
    };
    // Each edit starts from 0..4. Move(1, 3) takes 1 out, leaving 0,2,3,4, then puts it at index
    // 3. Move(9, 9) raises nothing, so equal indices are not checked. In the Remove case, Add
    // makes 0,1,2,3,4,1 and Remove drops the 1 at index 1, not the appended one.
    const Case cases[] = {
        {"Move down", [](TList& l) { l.Move(1, 3); }, {0, 2, 3, 1, 4}},
        {"Move up", [](TList& l) { l.Move(4, 0); }, {4, 0, 1, 2, 3}},
        {"Move onto itself with a bad index", [](TList& l) { l.Move(9, 9); }, {0, 1, 2, 3, 4}},
        {"Exchange", [](TList& l) { l.Exchange(0, 4); }, {4, 1, 2, 3, 0}},
        {"Insert front", [](TList& l) { l.Insert(0, P(9)); }, {9, 0, 1, 2, 3, 4}},
        {"Insert at Count", [](TList& l) { l.Insert(5, P(9)); }, {0, 1, 2, 3, 4, 9}},
        {"Delete middle", [](TList& l) { l.Delete(2); }, {0, 1, 3, 4}},
        {"Remove first occurrence", [](TList& l) { l.Add(P(1)), l.Remove(P(1)); }, {0, 2, 3, 4, 1}},
        {"Extract", [](TList& l) { EXPECT_EQ(l.Extract(P(3)), P(3)); }, {0, 1, 2, 4}},
        {"Extract absent", [](TList& l) { EXPECT_EQ(l.Extract(P(8)), nullptr); }, {0, 1, 2, 3, 4}},
        {"Count grows with nulls", [](TList& l) { l.SetCount(7); }, {0, 1, 2, 3, 4, 0, 0}},
        {"Count shrinks", [](TList& l) { l.SetCount(2); }, {0, 1}},
    };
    for (const Case& c : cases) {
        TList list;
        Fill(list, {0, 1, 2, 3, 4});
        c.edit(list);
        EXPECT_EQ(Values(list), c.expected) << c.what;
    }
}

TEST(TListEdits, PackDropsNullsAndKeepsOrderAndCapacity) {
    TList list;
    // The zeros are five null items, including a run of two and a trailing one, all of which Pack
    // must drop.
    Fill(list, {0, 5, 0, 0, 6, 0, 7, 0});
    const int32_t capacity = list.Capacity();
    list.Pack();
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{5, 6, 7}));
    EXPECT_EQ(list.Capacity(), capacity);
    // IndexOf(nullptr) returning -1 shows that no null survived.
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(TListCapacity, GrowsByThePlatformSteps) {
    TList list;
    std::vector<int32_t> capacities;
    // 96 adds are one more than the capacity of 95, so the last growth, to 118, is recorded too.
    for (int i = 0; i < 96; ++i) {
        list.Add(P(1));
        // The capacity grows by 4 while it is at most 8 (0, 4, 8 to 12), by 16 while it is at most
        // 64 (12, 28, 44, 60 to 76), then by a quarter: 76 + 19 = 95, 95 + 23 = 118.
        if (capacities.empty() || capacities.back() != list.Capacity())
            capacities.push_back(list.Capacity());
    }
    // +4 up to 8, +16 up to 64, then a quarter.
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
    // Clear releases the storage as well, so Capacity returns to 0.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

// An item with a sort key and its original position, so the order of equal keys can be read off
// after sorting.
struct Keyed {
    int key;
    int id;
};

// Compares the key only, so equal keys compare 0 and their relative order is left to the sort.
int CompareKeys(void* a, void* b) {
    const int x = static_cast<Keyed*>(a)->key;
    const int y = static_cast<Keyed*>(b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

TEST(TListSort, PlatformQuicksortOrderOfTies) {
    // The order of equal keys follows the middle-pivot Hoare quicksort, worked through by hand.
    const int keys[] = {2, 1, 2, 1, 2, 1, 3, 1};
    std::vector<Keyed> items;
    for (int i = 0; i < 8; ++i)
        items.push_back({keys[i], i});
    // Runs both the function-pointer and the std::function overload of Sort, and each must give
    // the same order.
    for (int form = 0; form < 2; ++form) {
        TList list;
        for (Keyed& k : items)
            list.Add(&k);
        if (form == 0)
            list.Sort(CompareKeys);
        else
            list.Sort(rtl::TListSortCompareFunc(CompareKeys));
        std::vector<int> ids;
        for (int32_t i = 0; i < list.Count(); ++i)
            ids.push_back(static_cast<Keyed*>(list.Get(i))->id);
        // The first partition, with the pivot id 3 at index 3, swaps ids 0 and 7, 1 and 5, then 2
        // and 3, leaving the key-1 items as ids 7, 5, 3 in front. Their sub-sort swaps the ends to
        // give 3, 5, 7. The remaining ids 2, 4, 1, 6, 0 come out as 1, then 0, 2, 4, 6.
        EXPECT_EQ(ids, (std::vector<int>{3, 5, 7, 1, 0, 2, 4, 6})) << "form " << form;
    }
}

TEST(TListSort, SelfContradictingComparisonStaysInsideTheList) {
    TList list;
    Fill(list, {5, 4, 3, 2, 1});
    // A comparison that always answers less (and, below, always greater) must not run the scans
    // past either end. The result only has to be a permutation of the items.
    list.Sort([](void*, void*) { return -1; });
    EXPECT_THAT(Values(list), testing::UnorderedElementsAre(1, 2, 3, 4, 5));
    list.Sort([](void*, void*) { return 1; });
    EXPECT_THAT(Values(list), testing::UnorderedElementsAre(1, 2, 3, 4, 5));
}

class TRecordingList : public TList {
public:
    // Clears in its own destructor because once ~TList runs, the object is a TList again. Any
    // notification sent from there would not reach this override, and log would already be
    // destroyed.
    ~TRecordingList() override { Clear(); }
    std::vector<std::pair<intptr_t, rtl::TListNotification>> log;

protected:
    void Notify(void* item, rtl::TListNotification action) override {
        log.emplace_back(reinterpret_cast<intptr_t>(item), action);
    }
};

TEST(TListNotify, RunsAfterEachChangeOfANonNullItem) {
    using rtl::lnAdded, rtl::lnDeleted, rtl::lnExtracted;
    TRecordingList list;
    list.Add(P(1));
    // A null item is added without a notification.
    list.Add(nullptr);
    list.Insert(0, P(2));
    list.Put(1, P(3));  // 1 deleted, 3 added
    list.Put(1, P(3));  // same item: nothing
    list.Extract(P(2)); // extracted only
    list.Remove(P(9));  // absent: nothing
    list.Add(P(4));
    // Move puts 3 last, which is why Clear deletes 3 before 4. The null now at index 0 is cleared
    // without a notification.
    list.Move(0, 2); // moving notifies nothing
    list.Clear();    // deleted from the last down
    EXPECT_EQ(list.log, (std::vector<std::pair<intptr_t, rtl::TListNotification>>{
                            {1, lnAdded},
                            {2, lnAdded},
                            {1, lnDeleted},
                            {3, lnAdded},
                            {2, lnExtracted},
                            {4, lnAdded},
                            {3, lnDeleted},
                            {4, lnDeleted},
                        }));
}

// Counts live instances through a shared counter, so a test can tell which objects a list has
// freed.
class TCounted : public rtl::TObject {
public:
    explicit TCounted(int& live) : live_(live) { ++live_; }
    ~TCounted() override { --live_; }

private:
    int& live_;
};

TEST(TObjectListOwnership, FreesWhatItOwnsAndHandsBackWhatIsExtracted) {
    int live = 0;
    {
        TObjectList list;
        list.Add(std::make_unique<TCounted>(live));
        auto* second = new TCounted(live);
        list.Add(second);
        auto* third = new TCounted(live);
        list.Insert(0, third);
        auto* fourth = new TCounted(live);
        list.Add(fourth);
        EXPECT_EQ(live, 4);

        // The list holds third, first, second, fourth, so index 0 is third, and after it goes,
        // second sits at index 1.
        list.Delete(0); // third
        EXPECT_EQ(live, 3);
        EXPECT_EQ(list.Remove(second), 1);
        EXPECT_EQ(live, 2);

        std::unique_ptr<rtl::TObject> back(list.Extract(fourth));
        EXPECT_EQ(back.get(), fourth);
        EXPECT_EQ(live, 2) << "extracted, not freed";
        back.reset();
        EXPECT_EQ(live, 1);

        // One object is created and the one at index 0 is freed, so the count stays at 1.
        list.Put(0, new TCounted(live)); // frees the one it replaces
        EXPECT_EQ(live, 1);
        // Count is 1, so index 5 is out of range for Insert as well as for Put.
        EXPECT_THROW(list.Insert(5, new TCounted(live)), rtl::EListError);
        EXPECT_EQ(live, 1) << "a failed insert frees what it was given";
        EXPECT_THROW(list.Put(5, new TCounted(live)), rtl::EListError);
        EXPECT_EQ(live, 1);

        list.Add(new TCounted(live));
        // Count is now 3, with a null last. SetCount(1) frees the middle object and skips the
        // null.
        list.Add(nullptr);
        list.SetCount(1);
        EXPECT_EQ(live, 1) << "shrinking Count frees";
        // This object is left for the destructor, together with the item at index 0.
        list.Add(new TCounted(live));
    }
    EXPECT_EQ(live, 0) << "the destructor frees the rest";
}

TEST(TObjectListOwnership, ClearFreesAndANonOwningListFreesNothing) {
    int live = 0;
    // These are stack objects, so the non-owning list must not free them. live stays 2 after the
    // list is cleared and destroyed.
    TCounted a(live), b(live);
    {
        TObjectList list(false);
        list.Add(&a);
        list.Add(&b);
        list.Delete(0);
        list.Clear();
    }
    EXPECT_EQ(live, 2);

    TObjectList owning;
    owning.Add(new TCounted(live));
    owning.Add(new TCounted(live));
    // The owning list frees its two heap objects, bringing live back to the two stack objects.
    owning.Clear();
    EXPECT_EQ(live, 2);
    EXPECT_EQ(owning.Count(), 0);
}

} // namespace
