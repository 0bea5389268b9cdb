/*
 * Keeps the join, match, delete and zap state of a list's entries, and the undo and redo stacks
 * that replay it. Each undoable action records entry pointers rather than indexes, since sorting
 * and zapping move entries; a replay maps them back to current indexes with IndexesOf and skips
 * any that are no longer in CurrentList. Join puts members into a head's joinlist. Zap takes
 * deleted or joined-elsewhere entries out of CurrentList, either into a zap list kept by the undo
 * action or for good through EntriesGoneForGood. Most loops call MyYieldProcess, so the list may
 * change between steps.
 */
#include "listdata/work_QX_base_joins.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "foundation/Useful_Classes_base.h"
#include "foundation/my_kpSmall.h"

namespace work_QX_base {

using Useful_Classes_base::T1LongintList;
using work_base_elements::TUnOrReDoActions;

namespace {

// Below this many entries a lookup walks the list instead of building a map of it.
constexpr size_t kLinearLookups = 4;

// The entries an action names: its list, or its single entry.
std::vector<TQXBaseListObject*> ActionEntries(const TUnOrReDoActionHolder& a) {
    // A class action keeps its entries as a list; any other action gives only single_entry, and a
    // null single_entry gives an empty result.
    if (a.is_a_class)
        return a.entries;
    if (a.single_entry)
        return {a.single_entry};
    return {};
}

// Moves action a from one stack to the top of the other, wherever a yield during its replay
// has left it.
void MoveAction(TMyActionList& from, TMyActionList& to, const TUnOrReDoActionHolder* a) {
    std::vector<std::unique_ptr<TUnOrReDoActionHolder>> above;
    std::unique_ptr<TUnOrReDoActionHolder> found;
    // Pops until a is found or PopTop gives null, keeping the actions above it; if a is not on
    // from at all, from is emptied here, refilled below, and nothing is pushed to to.
    while (auto top = from.PopTop()) {
        if (top.get() == a) {
            found = std::move(top);
            break;
        }
        above.push_back(std::move(top));
    }
    // Pushes the kept actions back starting with the last one popped, so from keeps its order;
    // e.g. a stack X, Y, a from the top gives above = [X, Y], then Y and X go back on.
    while (!above.empty()) {
        from.PushTop(std::move(above.back()));
        above.pop_back();
    }
    if (found)
        to.PushTop(std::move(found));
}

// The lifetime count of zaps moved by n, held at the ends of Int32 instead of wrapping: the
// count comes from the file unchecked, and a value at an end is kept as it was loaded.
void AddToLifetimeZaps(int32_t& zaps, int64_t n) {
    // The sum is done in 64 bits so the addition itself cannot overflow; e.g. zaps = INT32_MAX - 1
    // plus 5 stays at INT32_MAX, and UnZap's -1 at INT32_MIN stays at INT32_MIN.
    const int64_t v = int64_t{zaps} + n;
    zaps = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Does nothing for a null entry or one without a private object, since the mark lives in the
// private object.
void ClearJoinedElsewhere(TQXBaseListObject* m) {
    if (m && m->privateobj)
        m->privateobj->fdetails.joined_elsewhere = false;
}

} // namespace

// ---- recorded entries ----

std::unique_ptr<T1LongintList>
TQXBaseDataClass::IndexesOf(const std::vector<TQXBaseListObject*>& entries) const {
    // Gives the current indexes of the given entries in the order of entries, leaving out nulls
    // and any entry not found in CurrentList.
    auto l = std::make_unique<T1LongintList>();
    // For up to kLinearLookups entries, IndexOf is called on each; more entries build one
    // pointer-to-index map of the whole list, so each lookup is a single find.
    if (entries.size() <= kLinearLookups) {
        for (const TQXBaseListObject* e : entries) {
            const int32_t i = e ? IndexOf(e) : -1;
            if (i >= 0)
                l->AddOne(i);
        }
        return l;
    }
    // If a pointer appears twice in CurrentList, emplace keeps its first index.
    std::unordered_map<const TQXBaseListObject*, int32_t> where;
    where.reserve(static_cast<size_t>(fCount));
    for (int32_t i = 0; i < fCount; ++i)
        where.emplace(CurrentList[i], i);
    for (const TQXBaseListObject* e : entries) {
        const auto it = where.find(e);
        // The e check drops null entries even when a null slot in CurrentList has put nullptr into
        // the map.
        if (e && it != where.end())
            l->AddOne(it->second);
    }
    return l;
}

// Turns indexes into entry pointers, dropping any index out of range or pointing at a null slot,
// so the result may be shorter than temp.
std::vector<TQXBaseListObject*> TQXBaseDataClass::EntriesAt(const T1LongintList& temp) const {
    std::vector<TQXBaseListObject*> v;
    v.reserve(static_cast<size_t>(temp.Count()));
    for (int32_t k = 0; k < temp.Count(); ++k) {
        const int32_t i = temp.GetAValue(k);
        if (i >= 0 && i < fCount && CurrentList[i])
            v.push_back(CurrentList[i]);
    }
    return v;
}

// Handles entries zapped without an undo record. Each one found in some head's joinlist is offered
// to that head through AdoptMember; entries with no head, or refused by their head, are freed
// here.
void TQXBaseDataClass::EntriesGoneForGood(const std::vector<TQXBaseListObject*>& gone) {
    if (gone.empty())
        return;
    const std::unordered_set<const TQXBaseListObject*> goneSet(gone.begin(), gone.end());
    UndoList->Forget(goneSet);

    // The head of each gone member: in the list, among the gone, or held by a zap action.
    std::unordered_map<const TQXBaseListObject*, TQXBaseListObject*> headOf;
    // The head scans run only when some gone entry is marked joined elsewhere; otherwise headOf
    // stays empty and every gone entry is freed.
    if (std::any_of(gone.begin(), gone.end(),
                    [](const TQXBaseListObject* e) { return e->JoinedElsewhere(); })) {
        // Records h as the head of each gone entry in its joinlist. emplace keeps the first head
        // found, so heads in CurrentList win over gone heads, and gone heads win over zapped ones.
        auto scan = [&](TQXBaseListObject* h) {
            if (!h || !h->HasJoined())
                return;
            const TJoinlist& jl = *h->OwnJoinlist();
            for (int32_t k = 0; k < jl.Count(); ++k) {
                if (goneSet.contains(jl.Get(k)))
                    headOf.emplace(jl.Get(k), h);
            }
        };
        for (int32_t i = 0; i < fCount; ++i)
            scan(CurrentList[i]);
        for (TQXBaseListObject* g : gone)
            scan(g);
        UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) { scan(zl.Get(k)); });
    }

    std::vector<TQXBaseListObject*> freed;
    for (TQXBaseListObject* g : gone) {
        const auto it = headOf.find(g);
        // An entry with no head, or one whose head's AdoptMember returns false, is left to be
        // freed here.
        if (it == headOf.end() || !it->second->AdoptMember(g))
            freed.push_back(g);
    }
    // All the marks first: a member may be read through one head after another has freed it.
    ReleaseMembers(freed, false);
    // The unique_ptr takes ownership only to destroy the entry when the statement ends.
    for (TQXBaseListObject* g : freed)
        std::unique_ptr<TQXBaseListObject> owned(g); // with the members it owns
}

// For each head, clears the joined-elsewhere mark of members its joinlist lists but does not own.
// Owned members that were not adopted are gathered as copies and passed to
// EntriesOfReleasedCopies.
void TQXBaseDataClass::ReleaseMembers(const std::vector<TQXBaseListObject*>& heads, bool yielding) {
    std::vector<TQXBaseListObject*> copies;
    for (TQXBaseListObject* h : heads) {
        const TJoinlist* jl = h->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count(); ++k) {
            // With yielding on, the process yields before each member is read.
            if (yielding)
                my_kpSmall::MyYieldProcess();
            TQXBaseListObject* m = jl->Get(k);
            if (!jl->Owns(m))
                ClearJoinedElsewhere(m);
            else if (!jl->Adopted(m)) // a member taken over stands for no other entry
                copies.push_back(m);
        }
    }
    if (copies.empty())
        return;
    for (TQXBaseListObject* e : EntriesOfReleasedCopies(copies))
        ClearJoinedElsewhere(e);
}

std::vector<TQXBaseListObject*>
TQXBaseDataClass::EntriesOfReleasedCopies(const std::vector<TQXBaseListObject*>&) {
    return {};
}

// Collects members that are listed but not owned by the joinlists of heads in CurrentList and of
// heads held by zap actions; a null head, or one without a joinlist, adds nothing.
std::unordered_set<const TQXBaseListObject*> TQXBaseDataClass::MembersListedByHeads() const {
    std::unordered_set<const TQXBaseListObject*> listed;
    auto scan = [&](const TQXBaseListObject* h) {
        const TJoinlist* jl = h ? h->OwnJoinlist() : nullptr;
        for (int32_t k = 0; jl && k < jl->Count(); ++k) {
            if (!jl->Owns(jl->Get(k)))
                listed.insert(jl->Get(k));
        }
    };
    for (int32_t i = 0; i < fCount; ++i)
        scan(CurrentList[i]);
    UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) { scan(zl.Get(k)); });
    return listed;
}

// ---- joins ----

namespace {

// Marks the list as lemmatised and flags it as modified by lemmatising; it is called before each
// join changes a joinlist.
void MarkLemmatised(TQXBaseDataClass& l) {
    l.StoredListInfo->SetIsLemmatised(true);
    l.StoredListInfo->SetNTextsChecked(l.BasedOnOneTextFile());
    l.ListModified.Include(Wdef::mod_lemmatising);
}

// Reports the undo stack's top action as an undo (redo false), with the undo stack's size as the
// count.
void ReportNewAction(TQXBaseDataClass& l) {
    l.ReportUnOrRedoAction(l.UndoList->fUndoActions->GetTopActionName(), false,
                           l.UndoList->fUndoActions->Count());
}

} // namespace

// Rejects out-of-range or equal indexes, and an entry already joined elsewhere on either side. An
// undoable join goes through JoinARange as the pair [destination, source], so the action records
// both entries; otherwise the source entry is joined directly.
bool TQXBaseDataClass::Join(int32_t destination, int32_t source, Wdef::TUndoable whether_undoable) {
    if (destination < 0 || destination >= fCount || source < 0 || source >= fCount ||
        destination == source)
        return false;
    if (Get(source)->JoinedElsewhere() || Get(destination)->JoinedElsewhere())
        return false;
    MarkLemmatised(*this);
    if (whether_undoable == Wdef::undoable_yes) {
        T1LongintList pair;
        pair.AddOne(destination);
        pair.AddOne(source);
        return JoinARange(pair, Wdef::undoable_yes, true);
    }
    return Join(destination, Get(source));
}

// Joins by pointer, so the source need not be looked up by index. It applies the same
// joined-elsewhere checks, then calls ResetIntermediateValues after JoinFrom.
bool TQXBaseDataClass::Join(int32_t destination, TQXBaseListObject* source) {
    if (destination < 0 || destination >= fCount || !source)
        return false;
    TQXBaseListObject* head = Get(destination);
    if (source == head || head->JoinedElsewhere() || source->JoinedElsewhere())
        return false;
    MarkLemmatised(*this);
    head->JoinFrom(source);
    ResetIntermediateValues();
    return true;
}

// The entries are read before the join, so the record holds pointers that outlast later sorts. The
// action is pushed only when the whole join succeeded, and the last parameter is not used.
bool TQXBaseDataClass::JoinARange(const T1LongintList& temp, Wdef::TUndoable whether_undoable,
                                  bool) {
    std::vector<TQXBaseListObject*> entries;
    if (whether_undoable == Wdef::undoable_yes)
        entries = EntriesAt(temp);
    const bool ok = PrivateJoinARange(temp);
    if (ok && whether_undoable == Wdef::undoable_yes) {
        UndoList->InsertALongintList(work_base_elements::a_joining, std::move(entries));
        ReportNewAction(*this);
    }
    return ok;
}

// The first index is the head, and each later one is joined to it in turn. A failure stops at once
// and leaves the joins already made in place; JoinARange then records no action for them.
bool TQXBaseDataClass::PrivateJoinARange(const T1LongintList& temp) {
    if (temp.Count() < 2)
        return false;
    const int32_t head = temp.GetAValue(0);
    for (int32_t k = 1; k < temp.Count(); ++k) {
        my_kpSmall::MyYieldProcess();
        if (!Join(head, temp.GetAValue(k), Wdef::undoable_no))
            return false;
    }
    return true;
}

TJoinlistAndDetails TQXBaseDataClass::GetJoinListAndDetails(int32_t i) const {
    const TQXBaseListObject* e = Get(i);
    return {e->OwnJoinlist(), e->PrivateDetails()};
}

// Only the details are written back; rec's joinlist is not used, and an entry without a private
// object is left unchanged.
void TQXBaseDataClass::SetJoinListAndDetails(int32_t i, const TJoinlistAndDetails& rec) {
    TQXBaseListObject* e = Get(i);
    if (e->privateobj)
        e->privateobj->fdetails = rec.details;
}

bool TQXBaseDataClass::GetHasJoined(int32_t i) const {
    return Get(i)->HasJoined();
}

int32_t TQXBaseDataClass::GetJoinCount(int32_t i) const {
    return Get(i)->JoinCount();
}

// Sums the members' MainWordFrequency, giving 0 when the entry has no joinlist.
int32_t TQXBaseDataClass::GetTotalJoinedFreq(int32_t i) const {
    const TJoinlist* jl = Get(i)->OwnJoinlist();
    int32_t total = 0;
    for (int32_t k = 0; jl && k < jl->Count(); ++k)
        total += jl->Get(k)->MainWordFrequency();
    return total;
}

work_base_elements::TWord_Entry_Rec_Array TQXBaseDataClass::JoinedWordData(int32_t i,
                                                                           int32_t) const {
    work_base_elements::TWord_Entry_Rec_Array a;
    const TJoinlist* jl = Get(i)->OwnJoinlist();
    for (int32_t k = 0; jl && k < jl->Count(); ++k)
        a.push_back(jl->Get(k)->JoinedWordDatum());
    return a;
}

// Clears every join, both in CurrentList and among the entries held by zap actions, and drops each
// entry's joined-elsewhere mark and join_created_in_load flag.
void TQXBaseDataClass::UnJoinAll() {
    auto unjoin = [](TQXBaseListObject* e) {
        if (!e || !e->privateobj)
            return;
        TPrivateObj& p = *e->privateobj;
        p.fdetails.joined_elsewhere = false;
        if (p.joinlist)
            p.joinlist->Clear(); // frees the members it owns
        p.fdetails.join_created_in_load = false;
    };
    for (int32_t i = 0; i < fCount; ++i) {
        unjoin(CurrentList[i]);
        my_kpSmall::MyYieldProcess();
    }
    // Then the entries out of the list, without yielding: an undo or redo run from a yield
    // would move actions between the stacks being walked.
    UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) { unjoin(zl.Get(k)); });
}

// Returns false for a bad index or an entry with no members; otherwise releases the members.
bool TQXSister::UnJoin(int32_t index) {
    if (index < 0 || index >= Count() || !Get(index)->HasJoined())
        return false;
    UnjoinEntriesJoinedTo(index);
    return true;
}

// The head is held as a pointer because its index may change during the yields below. The marks
// are released before Clear, because Clear frees the owned members that ReleaseMembers reads.
void TQXSister::UnjoinEntriesJoinedTo(int32_t i) {
    ListModified.Include(Wdef::mod_lemmatising);
    // The head itself, which a yield below may move.
    TQXBaseListObject* head = Get(i);
    TJoinlist* jl = head->OwnJoinlist();
    if (!jl)
        return;
    ReleaseMembers({head}, true);
    jl->Clear(); // frees the members it owns
    head->privateobj->fdetails.join_created_in_load = false;
    ResetIntermediateValues();
}

// ---- matches ----

void TQXBaseDataClass::SetMatched(int32_t i, bool b) {
    // Out-of-range indexes are ignored. The private object is created on demand because the
    // matched flag lives there.
    if (i < 0 || i >= fCount)
        return;
    ListModified.Include(Wdef::mod_computation);
    TQXBaseListObject* e = Get(i);
    e->EnsurePrivateObjExists();
    e->privateobj->fdetails.matched = b;
}

bool TQXBaseDataClass::GetMatched(int32_t i) const {
    return i >= 0 && i < fCount && Get(i) && Get(i)->IsMatched();
}

// Follows the same pattern as JoinARange: entries are read first, and the action, with value, is
// recorded only on success.
bool TQXBaseDataClass::MatchARange(const T1LongintList& temp, Wdef::TUndoable whether_undoable,
                                   bool value) {
    std::vector<TQXBaseListObject*> entries;
    if (whether_undoable == Wdef::undoable_yes)
        entries = EntriesAt(temp);
    const bool ok = PrivateMatchARange(temp, value);
    if (ok && whether_undoable == Wdef::undoable_yes) {
        UndoList->InsertALongintList(work_base_elements::a_matching, std::move(entries), value);
        ReportNewAction(*this);
    }
    return ok;
}

// Returns false only for an empty list; SetMatched skips bad indexes, so the result is true even
// if nothing changed.
bool TQXBaseDataClass::PrivateMatchARange(const T1LongintList& temp, bool b) {
    if (temp.Count() == 0)
        return false;
    for (int32_t k = 0; k < temp.Count(); ++k) {
        SetMatched(temp.GetAValue(k), b);
        my_kpSmall::MyYieldProcess();
    }
    return true;
}

// Clears matched for each index, then resorts the whole list; the result is always true.
bool TQXBaseDataClass::UnMatch(const T1LongintList& temp) {
    for (int32_t k = 0; k < temp.Count(); ++k) {
        SetMatched(temp.GetAValue(k), false);
        my_kpSmall::MyYieldProcess();
    }
    DoASort(-1, 0, fCount - 1);
    return true;
}

void TQXBaseDataClass::UnmatchAll() {
    for (int32_t i = 0; i < fCount; ++i) {
        if (GetMatched(i))
            SetMatched(i, false);
        my_kpSmall::MyYieldProcess();
    }
}

// Searches from the entry after index (downwards) or before it (upwards), never index itself, and
// returns -1 if none is matched. An index past the end searching downwards starts at 0, and an
// index below 0 searching upwards starts at the last entry; e.g. with fCount 10, index 12 upwards
// starts at 9.
int32_t TQXBaseDataClass::IndexOfMatchedItemFrom(int32_t index, bool downwards) const {
    if (downwards) {
        const int32_t from = index >= fCount ? -1 : std::max(index, -1);
        for (int32_t j = from + 1; j < fCount; ++j) {
            if (GetMatched(j))
                return j;
        }
    } else {
        const int32_t from = index < 0 ? fCount : std::min(index, fCount);
        for (int32_t j = from - 1; j >= 0; --j) {
            if (GetMatched(j))
                return j;
        }
    }
    return -1;
}

// ---- deletions ----

bool TQXBaseDataClass::DeleteOne(int32_t i, bool b) {
    // Sets or clears the deleted flag by b, so b false undeletes.
    if (i < 0 || i >= fCount)
        return false;
    ListModified.Include(Wdef::mod_deleting);
    my_kpSmall::MyYieldProcess();
    if (i >= fCount) // the yield may have shortened the list
        return false;
    TQXBaseListObject* e = Get(i);
    e->EnsurePrivateObjExists();
    e->privateobj->fdetails.deleted = b;
    return true;
}

bool TQXBaseDataClass::GetDeleted(int32_t i) const {
    return Get(i)->IsDeleted();
}

bool TQXBaseDataClass::GetJoinedElsewhere(int32_t i) const {
    return Get(i)->JoinedElsewhere();
}

// Unlike join and match, the action is recorded even when the delete stops partway, so an undo
// flips back every entry that EntriesAt resolved.
bool TQXBaseDataClass::DeleteARange(const T1LongintList& temp, Wdef::TUndoable whether_undoable,
                                    bool deleting) {
    std::vector<TQXBaseListObject*> entries;
    if (whether_undoable == Wdef::undoable_yes)
        entries = EntriesAt(temp);
    const bool ok = PrivateDeleteARange(temp, deleting);
    if (whether_undoable == Wdef::undoable_yes) {
        UndoList->InsertALongintList(work_base_elements::a_deleting, std::move(entries), deleting);
        ReportNewAction(*this);
    }
    return ok;
}

// Stops at the first index DeleteOne rejects, leaving the earlier entries changed.
bool TQXBaseDataClass::PrivateDeleteARange(const T1LongintList& temp, bool b) {
    if (temp.Count() == 0)
        return false;
    for (int32_t k = 0; k < temp.Count(); ++k) {
        my_kpSmall::MyYieldProcess();
        if (!DeleteOne(temp.GetAValue(k), b))
            return false;
    }
    return true;
}

// Sorts alphabetically, then for each entry that is not deleted, marks the run of following
// duplicates as deleted. num is the index of the first entry found with duplicates (-1 if none),
// and total counts the entries marked.
TNumberAndTotalRec TQXBaseDataClass::RemoveDuplicates(const TProgressPercent& AProgress) {
    TNumberAndTotalRec result{-1, 0};
    fListBusy = Wdef::no_action;
    DoAlphabeticalAscendingSort();
    TListBusyScope busy(*this, Wdef::do_editing);
    // Progress is reported every 1% of entries; below 100 entries step is 0 and nothing is
    // reported. E.g. with 250 entries step is 2, and i = 50 reports 20.
    const int32_t step = fCount / 100;
    int32_t i = 0;
    while (i < fCount - 1) {
        my_kpSmall::MyYieldProcess();
        int32_t next = i + 1;
        if (!GetDeleted(i) &&
            Useful_Classes_base::global_panic_state == basic_types::panic_no_panic) {
            if (step >= 1 && AProgress && i % step == 0)
                AProgress(static_cast<int32_t>(int64_t{i} * 100 / fCount));
            // A run of duplicates may end the list.
            for (int32_t j = i + 1; j < fCount && Get(j)->IsDuplicateOf(Get(i)); ++j) {
                SetDeleted(j, true);
                ++result.total;
                if (result.num < 0)
                    result.num = i;
                next = j;
            }
        }
        // next ends on the run's last duplicate, which the next pass skips as deleted; e.g. a, a,
        // a, b marks 1 and 2 and moves i from 0 to 2 to 3.
        i = next;
    }
    return result;
}

// ---- zaps ----

bool TQXBaseDataClass::Zap(Wdef::TUndoable whether_undoable) {
    // Refuses while the list is busy. Each entry with a private object that is deleted or joined
    // elsewhere is taken out. Undoable zaps hand ownership to a new zap list pushed as the action;
    // other zaps pass the entries to EntriesGoneForGood after Pack closes the gaps.
    if (fListBusy != Wdef::no_action)
        return false;
    bool removed = false;
    {
        TListBusyScope busy(*this, Wdef::do_editing);
        int64_t count = 0;
        auto zapped = std::make_unique<TZapHolderList>();
        std::vector<TQXBaseListObject*> gone;
        for (int32_t i = 0; i < fCount; ++i) {
            TQXBaseListObject* e = CurrentList[i];
            if (e && e->PrivateObjExists() && (e->IsDeleted() || e->JoinedElsewhere())) {
                ++count;
                // The slot is nulled here so that Pack removes it after the loop.
                CurrentList[i] = nullptr;
                if (whether_undoable == Wdef::undoable_yes)
                    zapped->Add(std::unique_ptr<TQXBaseListObject>(e));
                else
                    gone.push_back(e);
            }
            my_kpSmall::MyYieldProcess();
        }
        Pack();
        EntriesGoneForGood(gone);
        AddToLifetimeZaps(StoredListInfo->fdata.lifetimezaps, count);
        removed = count > 0;
        if (removed) {
            ListModified.Include(Wdef::mod_edited);
            if (whether_undoable == Wdef::undoable_yes) {
                UndoList->InsertAZapHolderList(work_base_elements::a_zapping, std::move(zapped));
                ReportNewAction(*this);
            }
        }
    }
    // The sort runs after the busy scope has ended.
    if (removed)
        DoASort(-1, 0, fCount - 1);
    return removed;
}

// Puts each entry that Take gives back into the list, lowering the lifetime count by one for each,
// then packs the zap list and sorts the list alphabetically.
bool TQXBaseDataClass::UnZap(TZapHolderList& zl) {
    if (fListBusy != Wdef::no_action)
        return false;
    {
        TListBusyScope busy(*this, Wdef::do_editing);
        for (int32_t i = 0; i < zl.Count(); ++i) {
            if (std::unique_ptr<TQXBaseListObject> e = zl.Take(i)) {
                AddEntry(std::move(e));
                AddToLifetimeZaps(StoredListInfo->fdata.lifetimezaps, -1);
            }
            my_kpSmall::MyYieldProcess();
        }
        zl.Pack();
    }
    DoAlphabeticalAscendingSort();
    return true;
}

// Redoes a zap. The zap list's entries that it does not own are looked up in CurrentList and taken
// back with Adopt. The map makes this one pass over the list, stopping early once every entry is
// found.
bool TQXBaseDataClass::PrivateZap(TZapHolderList& zl) {
    if (fListBusy != Wdef::no_action)
        return false;
    int64_t count = 0;
    {
        TListBusyScope busy(*this, Wdef::do_editing);
        // One pass over the entries, looking each up among the zap's.
        std::unordered_map<const TQXBaseListObject*, int32_t> where;
        where.reserve(static_cast<size_t>(zl.Count()));
        for (int32_t i = 0; i < zl.Count(); ++i) {
            if (zl.Get(i) && !zl.Owns(i))
                where.emplace(zl.Get(i), i);
        }
        // The result counts only entries still found in the list, so it is false when none of them
        // remain.
        for (int32_t i = 0; i < fCount && !where.empty(); ++i) {
            const auto it = where.find(CurrentList[i]);
            if (it != where.end()) {
                ++count;
                CurrentList[i] = nullptr;
                zl.Adopt(it->second);
                where.erase(it);
            }
            my_kpSmall::MyYieldProcess();
        }
        Pack();
        AddToLifetimeZaps(StoredListInfo->fdata.lifetimezaps, count);
    }
    DoASort(-1, 0, fCount - 1);
    return count > 0;
}

// ---- undo and redo ----

void TQXBaseDataClass::AddItemsToUndoList(TUnOrReDoActions anAction, const T1LongintList& aList,
                                          bool value) {
    UndoList->InsertALongintList(anAction, EntriesAt(aList), value);
    ReportNewAction(*this);
}

// The name becomes "Un" or "Re" plus the action name, with "do" used for an empty name; e.g. an
// empty undo name reports "Undo".
void TQXBaseDataClass::ReportUnOrRedoAction(const rtl::String& name, bool redo, int32_t count) {
    if (!OnReportUnOrRedoAction)
        return;
    const rtl::String n = name.empty() ? rtl::String(u"do") : name;
    OnReportUnOrRedoAction(rtl::Format(redo ? u"Re%s" : u"Un%s", {n}), redo, count);
}

// Reports the stack just acted on first, then the other.
void TQXBaseDataClass::ReportBothStacks(bool redo) {
    const TMyActionList& undo = *UndoList->fUndoActions;
    const TMyActionList& redos = *UndoList->fRedoActions;
    if (redo) {
        ReportUnOrRedoAction(redos.GetTopActionName(), true, redos.Count());
        ReportUnOrRedoAction(undo.GetTopActionName(), false, undo.Count());
    } else {
        ReportUnOrRedoAction(undo.GetTopActionName(), false, undo.Count());
        ReportUnOrRedoAction(redos.GetTopActionName(), true, redos.Count());
    }
}

// Replays the top redo action and moves it to the undo stack whether or not the replay succeeded;
// r says which.
bool TQXBaseDataClass::Redo() {
    TUnOrReDoActionHolder* a = UndoList->fRedoActions->Get(0);
    if (!a)
        return false;
    bool r = false;
    switch (a->action) {
    case work_base_elements::a_zapping:
        if (a->is_a_class && a->zap_list)
            r = PrivateZap(*a->zap_list);
        break;
    case work_base_elements::a_joining:
        // The head first: without it the join is not redone.
        if (a->is_a_class && !a->entries.empty() && IndexOf(a->entries.front()) >= 0)
            r = PrivateJoinARange(*IndexesOf(a->entries));
        break;
    case work_base_elements::a_matching:
        // The indexes come from the recorded pointers, so entries zapped since the action was
        // recorded are skipped.
        r = PrivateMatchARange(*IndexesOf(ActionEntries(*a)), a->value);
        break;
    case work_base_elements::a_deleting:
        r = PrivateDeleteARange(*IndexesOf(ActionEntries(*a)), a->value);
        break;
    case work_base_elements::a_editing:
        break;
    }
    MoveAction(*UndoList->fRedoActions, *UndoList->fUndoActions, a);
    ReportBothStacks(true);
    return r;
}

// Undoes the top undo action. A zap is undone by UnZap, a join by releasing the head's members, a
// match by setting the opposite value, and a delete by flipping the flag. The action then moves to
// the redo stack either way.
bool TQXSister::Undo() {
    TUnOrReDoActionHolder* a = UndoList->fUndoActions->Get(0);
    if (!a)
        return false;
    bool r = false;
    switch (a->action) {
    case work_base_elements::a_zapping:
        if (a->is_a_class && a->zap_list)
            r = UnZap(*a->zap_list);
        break;
    case work_base_elements::a_joining:
        if (a->is_a_class && !a->entries.empty()) {
            const int32_t head = IndexOf(a->entries.front());
            // The head is the first recorded entry; if it has left the list, the join is not
            // undone.
            r = head >= 0 && UnJoin(head);
        }
        break;
    case work_base_elements::a_matching: {
        const std::unique_ptr<T1LongintList> l = IndexesOf(ActionEntries(*a));
        // A true value means the action matched entries, so undo unmatches them, with UnMatch's
        // resort; a false value matches them again.
        r = a->value ? UnMatch(*l) : PrivateMatchARange(*l, true);
        break;
    }
    case work_base_elements::a_deleting:
        r = PrivateDeleteARange(*IndexesOf(ActionEntries(*a)), !a->value);
        break;
    case work_base_elements::a_editing:
        break;
    }
    MoveAction(*UndoList->fUndoActions, *UndoList->fRedoActions, a);
    ReportBothStacks(false);
    return r;
}

} // namespace work_QX_base
