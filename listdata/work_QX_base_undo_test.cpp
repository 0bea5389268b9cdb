#include "listdata/work_QX_base_undo.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "listdata/work_QX_base_testing.h"

namespace {

using namespace work_QX_base;
using namespace work_base_elements;

// Distinct entry addresses that the undo list only stores.
struct TSlots {
    std::array<uint8_t, 16> bytes{};
    TQXBaseListObject* operator[](int i) {
        return reinterpret_cast<TQXBaseListObject*>(&bytes[static_cast<size_t>(i)]);
    }
};

TEST(UndoList, ActionsStackNewestFirstAndMoveBetweenTheStacks) {
    TUndoList u(nullptr);
    TSlots e;
    u.InsertALongintList(a_joining, {e[4], e[2]});
    u.InsertOneInteger(a_deleting, e[7], false);
    ASSERT_EQ(u.fUndoActions->Count(), 2);
    EXPECT_EQ(u.fUndoActions->GetTopActionName(), u"Delete");
    const TUnOrReDoActionHolder* top = u.fUndoActions->Get(0);
    EXPECT_FALSE(top->is_a_class);
    EXPECT_EQ(top->single_entry, e[7]);
    EXPECT_FALSE(top->value);
    const TUnOrReDoActionHolder* join = u.fUndoActions->Get(1);
    ASSERT_TRUE(join->is_a_class);
    EXPECT_EQ(join->entries, (std::vector<TQXBaseListObject*>{e[4], e[2]}));
    EXPECT_TRUE(join->value);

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
    u.InsertOneInteger(a_matching, e[1]);
    EXPECT_EQ(u.fRedoActions->Count(), 1);
}

// Entries gone for good leave the entry lists, the single entries and the addresses a zap
// keeps without owning them, on both stacks.
TEST(UndoList, ForgottenEntriesLeaveEveryAction) {
    int32_t freed = 0;
    TUndoList u(nullptr);
    TSlots e;
    u.InsertALongintList(a_deleting, {e[1], e[2], e[3]});
    u.InsertOneInteger(a_matching, e[2]);
    u.MoveTopUndoToRedo();
    auto zl = std::make_unique<TZapHolderList>();
    auto owned = std::make_unique<work_QX_base_testing::TTestEntry>(nullptr, nullptr);
    owned->freed = &freed;
    TQXBaseListObject* kept = owned.get();
    zl->Add(std::move(owned));
    auto back = std::make_unique<work_QX_base_testing::TTestEntry>(nullptr, nullptr);
    TQXBaseListObject* listed = back.get();
    zl->Add(std::move(back));
    std::unique_ptr<TQXBaseListObject> taken = zl->Take(1); // back in the list
    u.InsertAZapHolderList(a_zapping, std::move(zl));

    u.Forget({e[2], listed, kept});
    EXPECT_EQ(u.fUndoActions->Get(1)->entries, (std::vector<TQXBaseListObject*>{e[1], e[3]}));
    EXPECT_EQ(u.fRedoActions->Get(0)->single_entry, nullptr);
    const TZapHolderList& z = *u.fUndoActions->Get(0)->zap_list;
    ASSERT_EQ(z.Count(), 1); // an owned entry stays: it is not in the list
    EXPECT_EQ(z.Get(0), kept);
    EXPECT_EQ(freed, 0);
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
