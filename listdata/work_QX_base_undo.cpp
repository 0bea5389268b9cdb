/*
 * Keeps the undo bookkeeping. TZapHolderList records the entries of a zap along with a per-place
 * ownership flag. TUnOrReDoActionHolder names one recorded action, and TMyActionList keeps actions
 * in a deque whose front is the top. TUndoList builds actions, always pushing them onto the undo
 * stack, and an undo or redo carries the top action across to the other stack with PopTop and
 * PushTop. Forget walks both stacks so that no action keeps the address of an entry that has left
 * the list for good.
 */
#include "listdata/work_QX_base_undo.h"

#include <utility>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/my_kpSmall.h"

namespace work_QX_base {

using work_base_elements::TUnOrReDoActions;

TZapHolderList::~TZapHolderList() {
    // Only owned places are freed; an unowned place's entry is held by the result list. Each place
    // is emptied before its entry is freed, and the process yields after each one.
    for (TItem& item : fItems) {
        if (item.owned && item.entry) {
            std::unique_ptr<TQXBaseListObject> owned(item.entry);
            item = {};
            owned.reset();
            my_kpSmall::MyYieldProcess();
        }
    }
}

int32_t TZapHolderList::Add(std::unique_ptr<TQXBaseListObject> entry) {
    // The place is grown before the entry is released, so if the push_back throws, the unique_ptr
    // still frees the entry and nothing leaks.
    fItems.push_back({});
    fItems.back() = {entry.release(), true};
    return Count() - 1;
}

// at() throws std::out_of_range for a bad index.
std::unique_ptr<TQXBaseListObject> TZapHolderList::Take(int32_t index) {
    TItem& item = fItems.at(index);
    // A second Take of the same place gives nil, so an entry is never handed over twice.
    if (!item.owned)
        return nullptr;
    item.owned = false;
    return std::unique_ptr<TQXBaseListObject>(item.entry);
}

void TZapHolderList::Adopt(int32_t index) {
    TItem& item = fItems.at(index);
    // An empty place is never marked owned, so Owns never reports a nil entry.
    if (item.entry)
        item.owned = true;
}

void TZapHolderList::Pack() {
    // Later places shift down, so indexes taken before a Pack no longer hold after it.
    std::erase_if(fItems, [](const TItem& i) { return i.entry == nullptr; });
}

std::unique_ptr<rtl::TList> TZapHolderList::CopyOfList() const {
    auto l = std::make_unique<rtl::TList>();
    l->SetCapacity(Count());
    // Empty places are copied as nil; ownership stays with this list.
    for (const TItem& i : fItems)
        l->Add(i.entry);
    return l;
}

void TZapHolderList::Forget(const std::unordered_set<const TQXBaseListObject*>& gone) {
    // Owned places stay even when their address is in gone, because the zap still holds that entry
    // out of the list.
    std::erase_if(fItems, [&](const TItem& i) { return !i.owned && gone.contains(i.entry); });
}

TUnOrReDoActionHolder::TUnOrReDoActionHolder(TQXBaseListObjectClass anEntriesClass,
                                             TUnOrReDoActions anAction)
    : fEntriesClass(std::move(anEntriesClass)), action(anAction) {}

rtl::String TUnOrReDoActionHolder::GetName() const {
    // Any action value outside these five gives an empty name.
    switch (action) {
    case work_base_elements::a_zapping:
        return GeneralRuntime1Const::_QXZap();
    case work_base_elements::a_joining:
        return GeneralRuntime1Const::_QXJoin();
    case work_base_elements::a_matching:
        return GeneralRuntime1Const::_QXMatch();
    case work_base_elements::a_deleting:
        return GeneralRuntime1Const::_QXDelete();
    case work_base_elements::a_editing:
        return GeneralRuntime1Const::_QXEdit();
    }
    return {};
}

TUnOrReDoActionHolder* TMyActionList::Get(int32_t index) const {
    // A bad index gives nil here, whereas TZapHolderList's accessors throw.
    if (index < 0 || index >= Count())
        return nullptr;
    return fActions[static_cast<size_t>(index)].get();
}

void TMyActionList::PushTop(std::unique_ptr<TUnOrReDoActionHolder> action) {
    fActions.push_front(std::move(action));
}

std::unique_ptr<TUnOrReDoActionHolder> TMyActionList::PopTop() {
    if (fActions.empty())
        return nullptr;
    std::unique_ptr<TUnOrReDoActionHolder> a = std::move(fActions.front());
    fActions.pop_front();
    return a;
}

rtl::String TMyActionList::GetTopActionName() const {
    return fActions.empty() ? rtl::String() : fActions.front()->GetName();
}

void TMyActionList::Forget(const std::unordered_set<const TQXBaseListObject*>& gone) {
    for (const auto& a : fActions) {
        // The remaining entries keep their order, e.g. {e1, e2, e3} less e2 gives {e1, e3}.
        std::erase_if(a->entries, [&](const TQXBaseListObject* e) { return gone.contains(e); });
        if (gone.contains(a->single_entry))
            a->single_entry = nullptr;
        if (a->zap_list)
            a->zap_list->Forget(gone);
    }
}

TUndoList::TUndoList(TQXBaseListObjectClass anEntriesClass)
    : fEntriesClass(std::move(anEntriesClass)),
      fUndoActions(std::make_unique<TMyActionList>(fEntriesClass)),
      fRedoActions(std::make_unique<TMyActionList>(fEntriesClass)) {}

void TUndoList::InsertOneInteger(TUnOrReDoActions act, TQXBaseListObject* e, bool value) {
    auto a = std::make_unique<TUnOrReDoActionHolder>(fEntriesClass, act);
    // is_a_class stays false, which marks a single-entry action.
    a->single_entry = e;
    a->value = value;
    fUndoActions->PushTop(std::move(a));
}

void TUndoList::InsertALongintList(TUnOrReDoActions act, std::vector<TQXBaseListObject*> t,
                                   bool value) {
    auto a = std::make_unique<TUnOrReDoActionHolder>(fEntriesClass, act);
    a->is_a_class = true;
    a->entries = std::move(t);
    a->value = value;
    fUndoActions->PushTop(std::move(a));
}

void TUndoList::InsertAZapHolderList(TUnOrReDoActions act, std::unique_ptr<TZapHolderList> t) {
    auto a = std::make_unique<TUnOrReDoActionHolder>(fEntriesClass, act);
    a->is_a_class = true;
    a->zap_list = std::move(t);
    fUndoActions->PushTop(std::move(a));
}

void TUndoList::MoveTopUndoToRedo() {
    // On an empty undo stack PopTop gives nil and neither stack changes.
    if (auto a = fUndoActions->PopTop())
        fRedoActions->PushTop(std::move(a));
}

void TUndoList::MoveTopRedoToUndo() {
    if (auto a = fRedoActions->PopTop())
        fUndoActions->PushTop(std::move(a));
}

void TUndoList::Forget(const std::unordered_set<const TQXBaseListObject*>& gone) {
    // An empty set skips the walk through every action.
    if (gone.empty())
        return;
    fUndoActions->Forget(gone);
    fRedoActions->Forget(gone);
}

} // namespace work_QX_base
