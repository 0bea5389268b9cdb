#include "listdata/work_QX_base_undo.h"

#include <gtest/gtest.h>

#include "listdata/work_QX_base_testing.h"

namespace {

using namespace work_QX_base;
using namespace work_base_elements;

TEST(UndoList, ActionsStackNewestFirstAndMoveBetweenTheStacks) {
    TUndoList u(nullptr);
    Useful_Classes_base::T1LongintList rows;
    rows.AddOne(4);
    rows.AddOne(2);
    u.InsertALongintList(a_joining, rows);
    u.InsertOneInteger(a_deleting, 7);
    rows.AddOne(9); // the action holds its own copy
    ASSERT_EQ(u.fUndoActions->Count(), 2);
    EXPECT_EQ(u.fUndoActions->GetTopActionName(), u"Delete");
    const TUnOrReDoActionHolder* top = u.fUndoActions->Get(0);
    EXPECT_FALSE(top->is_a_class);
    EXPECT_EQ(top->single_index, 7);
    const TUnOrReDoActionHolder* join = u.fUndoActions->Get(1);
    ASSERT_TRUE(join->is_a_class);
    ASSERT_EQ(join->index_list->Count(), 2);
    EXPECT_EQ(join->index_list->GetAValue(0), 4);
    EXPECT_EQ(join->index_list->GetAValue(1), 2);

    u.MoveTopUndoToRedo();
    EXPECT_EQ(u.fUndoActions->GetTopActionName(), u"Join");
    EXPECT_EQ(u.fRedoActions->GetTopActionName(), u"Delete");
    u.MoveTopUndoToRedo();
    u.MoveTopUndoToRedo(); // nothing left: no change
    EXPECT_EQ(u.fUndoActions->Count(), 0);
    EXPECT_EQ(u.fUndoActions->GetTopActionName(), u"");
    EXPECT_EQ(u.fRedoActions->GetTopActionName(), u"Join");
    u.MoveTopRedoToUndo();
    EXPECT_EQ(u.fUndoActions->GetTopActionName(), u"Join");
    EXPECT_EQ(u.fRedoActions->Count(), 1);
    // A new action leaves the redo stack as it is.
    u.InsertOneInteger(a_matching, 1);
    EXPECT_EQ(u.fRedoActions->Count(), 1);
}

TEST(UndoList, ActionNamesByKind) {
    const struct {
        TUnOrReDoActions act;
        const char16_t* name;
    } cases[] = {{a_zapping, u"Zap"},
                 {a_joining, u"Join"},
                 {a_matching, u"Match"},
                 {a_deleting, u"Delete"},
                 {a_editing, u"Edit"}};
    for (const auto& c : cases)
        EXPECT_EQ(TUnOrReDoActionHolder(nullptr, c.act).GetName(), c.name);
}

} // namespace

namespace {

using work_QX_base_testing::TTestEntry;

TEST(ZapHolderList, OwnsItsEntriesOnlyWhileTheyAreOutOfTheList) {
    int32_t freed = 0;
    auto make = [&] {
        auto e = std::make_unique<TTestEntry>(nullptr, nullptr);
        e->freed = &freed;
        return e;
    };
    std::unique_ptr<TQXBaseListObject> back;
    {
        TZapHolderList z;
        z.Add(make());
        z.Add(make());
        back = z.Take(1); // back in a list: z keeps the address only
        EXPECT_FALSE(z.Owns(1));
        EXPECT_EQ(z.Get(1), back.get());
        EXPECT_EQ(z.Take(1), nullptr);
        EXPECT_EQ(z.CopyOfList()->Count(), 2);
    }
    EXPECT_EQ(freed, 1);
    {
        TZapHolderList z;
        z.Add(std::move(back));
        z.Take(0).release(); // as a list would hold it
        z.Adopt(0);          // zapped again: z owns it once more
    }
    EXPECT_EQ(freed, 2);
}

} // namespace
