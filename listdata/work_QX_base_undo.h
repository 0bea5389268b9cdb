// The undo list of a result list: two stacks of recorded actions (joins, matches, deletions,
// zaps), the newest at index 0, and the holder of the entries a zap removed.
//
// An action keeps the entries it acted on, not their indexes: sorts, zaps and merges move
// entries, so a replay looks each entry up in the list and passes over those no longer listed.
// An entry that leaves the list for good must be forgotten by every action (Forget) before
// its memory can be reused.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/Useful_Classes_base_numeric.h"
#include "listdata/work_QX_base_entries.h"
#include "listdata/work_base_elements.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace work_QX_base {

// The entries removed by an undoable zap. It owns them while they are out of the list; once
// an undo puts them back it keeps only their addresses, so that a redo can remove the same
// entries again.
class TZapHolderList : public rtl::TObject {
public:
    TZapHolderList() = default;
    TZapHolderList(const TZapHolderList&) = delete;
    TZapHolderList& operator=(const TZapHolderList&) = delete;
    // Frees every entry it owns, yielding after each.
    ~TZapHolderList() override;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // The entry at index (nil for an empty place); not handed over.
    TQXBaseListObject* Get(int32_t index) const { return fItems.at(index).entry; }
    bool Owns(int32_t index) const { return fItems.at(index).owned; }
    // The list owns the entry from now on.
    int32_t Add(std::unique_ptr<TQXBaseListObject> entry);
    // Hands the entry at index back to the caller (nil when the list does not own it); the
    // list keeps its address.
    std::unique_ptr<TQXBaseListObject> Take(int32_t index);
    // The list owns entry index again (it has left the result list once more).
    void Adopt(int32_t index);
    // Drops the empty places.
    void Pack();
    // A new plain list of the same entries, which stay where they are owned.
    std::unique_ptr<rtl::TList> CopyOfList() const;
    // Drops the addresses of entries it does not own that are in gone.
    void Forget(const std::unordered_set<const TQXBaseListObject*>& gone);

private:
    struct TItem {
        TQXBaseListObject* entry = nullptr;
        bool owned = false;
    };
    std::vector<TItem> fItems;
};

// One recorded action. Its payload is a list of entries, the entries of a zap (is_a_class
// set), or a single entry (is_a_class False); value is the flag a match or deletion set, so
// that an undo sets the opposite and a redo the same.
class TUnOrReDoActionHolder : public rtl::TObject {
public:
    TUnOrReDoActionHolder(TQXBaseListObjectClass anEntriesClass,
                          work_base_elements::TUnOrReDoActions anAction);

    TQXBaseListObjectClass fEntriesClass;
    bool is_a_class = false;
    std::vector<TQXBaseListObject*> entries;   // payload of a list
    std::unique_ptr<TZapHolderList> zap_list;  // payload of a zap
    TQXBaseListObject* single_entry = nullptr; // payload of one entry
    bool value = true;
    work_base_elements::TUnOrReDoActions action;

    // "Zap", "Join", "Match", "Delete" or "Edit".
    rtl::String GetName() const;
};

// A stack of actions, the newest at index 0; owns them.
class TMyActionList : public rtl::TObject {
public:
    explicit TMyActionList(TQXBaseListObjectClass anEntriesClass)
        : fEntriesClass(std::move(anEntriesClass)) {}

    TQXBaseListObjectClass fEntriesClass;

    int32_t Count() const { return static_cast<int32_t>(fActions.size()); }
    // Nil for a bad index.
    TUnOrReDoActionHolder* Get(int32_t index) const;
    void PushTop(std::unique_ptr<TUnOrReDoActionHolder> action);
    // The top action handed over; nil when empty.
    std::unique_ptr<TUnOrReDoActionHolder> PopTop();
    void Clear() { fActions.clear(); }
    // The name of the top action; '' when empty.
    rtl::String GetTopActionName() const;
    // Every action drops the entries in gone (see TUndoList::Forget).
    void Forget(const std::unordered_set<const TQXBaseListObject*>& gone);

private:
    std::deque<std::unique_ptr<TUnOrReDoActionHolder>> fActions;
};

class TUndoList : public rtl::TObject {
public:
    explicit TUndoList(TQXBaseListObjectClass anEntriesClass);

    TQXBaseListObjectClass fEntriesClass;
    std::unique_ptr<TMyActionList> fUndoActions;
    std::unique_ptr<TMyActionList> fRedoActions;

    // A new undo action of the single entry e. A new action leaves the redo stack as it is.
    void InsertOneInteger(work_base_elements::TUnOrReDoActions act, TQXBaseListObject* e,
                          bool value = true);
    // A new undo action holding the entries t (in their order).
    void InsertALongintList(work_base_elements::TUnOrReDoActions act,
                            std::vector<TQXBaseListObject*> t, bool value = true);
    // A new undo action holding t itself.
    void InsertAZapHolderList(work_base_elements::TUnOrReDoActions act,
                              std::unique_ptr<TZapHolderList> t);
    // The top action moves to the top of the other stack (nothing when there is none).
    void MoveTopUndoToRedo();
    void MoveTopRedoToUndo();
    // Every action of both stacks drops the entries in gone, which have left the list for
    // good: from its entry list, as its single entry (which becomes nil) and, where the zap
    // does not own them, from its zap list.
    void Forget(const std::unordered_set<const TQXBaseListObject*>& gone);
    // Calls fn(zap_list, index) for each entry that a zap action of either stack owns (one out
    // of the list).
    template <typename F> void ForEachZappedEntry(F&& fn) const {
        for (const TMyActionList* stack : {fUndoActions.get(), fRedoActions.get()}) {
            for (int32_t a = 0; a < stack->Count(); ++a) {
                TZapHolderList* zl = stack->Get(a)->zap_list.get();
                for (int32_t k = 0; zl && k < zl->Count(); ++k) {
                    if (zl->Owns(k))
                        fn(*zl, k);
                }
            }
        }
    }
};

} // namespace work_QX_base
