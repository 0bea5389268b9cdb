/*
 * Implements TList, a growable array of untyped pointers with bounds-checked access, and
 * TObjectList, which deletes its objects as they leave the list when OwnsObjects is set. Each
 * change that puts a non-null item in or takes one out reports it through the virtual Notify
 * (lnAdded, lnDeleted, lnExtracted), and TObjectList overrides Notify to do the deleting. items_
 * holds the slots, count_ of them in use, and the code keeps the slots past count_ null.
 * Out-of-range input raises EListError with the offending number in its message.
 */
#include "rtl/lists.h"

#include <algorithm>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/quicksort.h"

namespace rtl {

namespace {

const char16_t kListIndexError[] = u"List index out of bounds (%d)";
const char16_t kListCountError[] = u"List count out of bounds (%d)";
const char16_t kListCapacityError[] = u"List capacity out of bounds (%d)";

// Sorts items by value: the pivot is a copy of the middle item.
template <class Comparison> struct ItemSorter {
    void** items;
    const Comparison& compare;

    // Returning the item itself rather than its index keeps the pivot's value fixed while Exchange
    // moves items around it.
    void* Pivot(int32_t index) const { return items[index]; }
    int Compare(int32_t index, void* pivot) const { return compare(items[index], pivot); }
    // The third argument is not used.
    void Exchange(int32_t i, int32_t j, void*) const { std::swap(items[i], items[j]); }
};

template <class Compare> void SortItems(void** items, int32_t count, const Compare& compare) {
    ItemSorter<Compare> sorter{items, compare};
    QuickSort(sorter, 0, count - 1);
}

} // namespace

TList::~TList() {
    // A derived list's Notify is gone by now; derived owners clear in their own destructor.
    TList::Clear();
}

// Only the first "%d" is replaced, by data in decimal: kListIndexError with 5 gives "List index
// out of bounds (5)". It always throws.
void TList::Error(const String& msg, int32_t data) const {
    String text = msg;
    const size_t at = text.find(u"%d");
    if (at != String::npos)
        text.replace(at, 2, Utf8ToString(std::to_string(data)));
    throw EListError(text);
}

void TList::CheckIndex(int32_t index) const {
    if (index < 0 || index >= count_)
        Error(kListIndexError, index);
}

// Capacities go 0 to 4, 4 to 8, 8 to 12, 12 to 28, 64 to 80 and 80 to 100: small lists grow by 4,
// mid-sized ones by 16, and lists past 64 by a quarter.
void TList::Grow() {
    const int32_t capacity = Capacity();
    int32_t delta = 4;
    if (capacity > 64)
        delta = capacity / 4;
    else if (capacity > 8)
        delta = 16;
    SetCapacity(capacity + delta);
}

// Does nothing; TObjectList's override calls it last.
void TList::Notify(void*, TListNotification) {}

// Grows only when every slot is full. It returns the new item's index, and a null item is stored
// without a notification.
int32_t TList::Add(void* item) {
    const int32_t result = count_;
    if (count_ == Capacity())
        Grow();
    items_[count_] = item;
    ++count_;
    if (item != nullptr)
        Notify(item, lnAdded);
    return result;
}

// index equal to count_ appends. Grow runs first because move_backward writes into slot count_.
void TList::Insert(int32_t index, void* item) {
    if (index < 0 || index > count_)
        Error(kListIndexError, index);
    if (count_ == Capacity())
        Grow();
    std::move_backward(items_.begin() + index, items_.begin() + count_,
                       items_.begin() + count_ + 1);
    items_[index] = item;
    ++count_;
    if (item != nullptr)
        Notify(item, lnAdded);
}

// The item is read before the shift. The freed last slot is nulled, and Notify runs only once the
// list no longer holds the item, so an owner may delete it there.
void TList::Delete(int32_t index) {
    CheckIndex(index);
    void* const item = items_[index];
    std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    --count_;
    items_[count_] = nullptr;
    if (item != nullptr)
        Notify(item, lnDeleted);
}

int32_t TList::Remove(void* item) {
    const int32_t index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

// Returns null when the item is absent. The lnExtracted notice comes after removal and is not
// lnDeleted, so an owning list hands the object back alive.
void* TList::Extract(void* item) {
    const int32_t index = IndexOf(item);
    if (index < 0)
        return nullptr;
    items_[index] = nullptr; // so the Delete does not notify lnDeleted
    Delete(index);
    Notify(item, lnExtracted);
    return item;
}

void TList::Exchange(int32_t index1, int32_t index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[index1], items_[index2]);
}

// newIndex is checked before curIndex. For example, Move(1, 3) on [a,b,c,d] shifts c and d down to
// give [a,c,d,d], then puts b at 3, giving [a,c,d,b].
void TList::Move(int32_t curIndex, int32_t newIndex) {
    if (curIndex == newIndex)
        return;
    CheckIndex(newIndex);
    CheckIndex(curIndex);
    void* const item = items_[curIndex];
    if (curIndex < newIndex)
        std::move(items_.begin() + curIndex + 1, items_.begin() + newIndex + 1,
                  items_.begin() + curIndex);
    else
        std::move_backward(items_.begin() + newIndex, items_.begin() + curIndex,
                           items_.begin() + curIndex + 1);
    items_[newIndex] = item;
}

int32_t TList::IndexOf(const void* item) const {
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i] == item)
            return i;
    return -1;
}

// Drops the null entries, keeping the order of the rest, and sends no notifications. The capacity
// is unchanged.
void TList::Pack() {
    const auto end = std::remove(items_.begin(), items_.begin() + count_, nullptr);
    std::fill(end, items_.begin() + count_, nullptr);
    count_ = static_cast<int32_t>(end - items_.begin());
}

// SetCount(0) removes items from the end, notifying each non-null one, before the storage is
// freed.
void TList::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void* TList::First() const {
    return Get(0);
}

void* TList::Last() const {
    return Get(count_ - 1);
}

void* TList::Get(int32_t index) const {
    CheckIndex(index);
    return items_[index];
}

// Storing the same pointer again sends nothing. Otherwise the old item gets lnDeleted before the
// new one gets lnAdded.
void TList::Put(int32_t index, void* item) {
    CheckIndex(index);
    void* const old = items_[index];
    if (item == old)
        return;
    items_[index] = item;
    if (old != nullptr)
        Notify(old, lnDeleted);
    if (item != nullptr)
        Notify(item, lnAdded);
}

// Growing adds null slots without notifications. Shrinking deletes from the last slot down, so
// each removed item is notified.
void TList::SetCount(int32_t newCount) {
    if (newCount < 0 || newCount > MaxListSize)
        Error(kListCountError, newCount);
    if (newCount > Capacity())
        SetCapacity(newCount);
    if (newCount > count_) {
        std::fill(items_.begin() + count_, items_.begin() + newCount, nullptr);
        count_ = newCount;
    } else {
        while (count_ > newCount)
            Delete(count_ - 1);
    }
}

// The new storage is filled before the swap, so a failed allocation leaves the list as it was.
void TList::SetCapacity(int32_t newCapacity) {
    if (newCapacity < count_ || newCapacity > MaxListSize)
        Error(kListCapacityError, newCapacity);
    if (newCapacity != Capacity()) {
        // One allocation of exactly the new capacity.
        std::vector<void*> items(static_cast<size_t>(newCapacity), nullptr);
        std::copy(items_.begin(), items_.begin() + count_, items.begin());
        items_.swap(items);
    }
}

// Lists of zero or one item are left alone.
void TList::Sort(TListSortCompare compare) {
    if (count_ > 1)
        SortItems(items_.data(), count_, compare);
}

void TList::Sort(const TListSortCompareFunc& compare) {
    if (count_ > 1)
        SortItems(items_.data(), count_, compare);
}

// TObjectList

TObjectList::~TObjectList() {
    Clear();
}

// Only lnDeleted deletes, so Extract returns a live object.
void TObjectList::Notify(void* item, TListNotification action) {
    if (OwnsObjects && action == lnDeleted)
        delete static_cast<TObject*>(item);
    TList::Notify(item, action);
}

// Called when the list could not take a raw pointer, so an owning list does not lose it.
void TObjectList::Drop(TObject* item) const {
    if (OwnsObjects)
        delete item;
}

// release runs only after TList::Add returns, so if growing throws, the unique_ptr still deletes
// the object.
int32_t TObjectList::Add(std::unique_ptr<TObject> item) {
    const int32_t index = TList::Add(static_cast<void*>(item.get()));
    item.release(); // the list holds it now
    return index;
}

// On failure the object is deleted only when the list owns its objects, and the error is raised
// again.
int32_t TObjectList::Add(TObject* item) {
    try {
        return TList::Add(static_cast<void*>(item));
    } catch (...) {
        Drop(item);
        throw;
    }
}

void TObjectList::Insert(int32_t index, std::unique_ptr<TObject> item) {
    TList::Insert(index, static_cast<void*>(item.get()));
    item.release(); // the list holds it now
}

void TObjectList::Insert(int32_t index, TObject* item) {
    try {
        TList::Insert(index, static_cast<void*>(item));
    } catch (...) {
        Drop(item);
        throw;
    }
}

int32_t TObjectList::Remove(TObject* item) {
    return TList::Remove(static_cast<void*>(item));
}

TObject* TObjectList::Extract(TObject* item) {
    return static_cast<TObject*>(TList::Extract(static_cast<void*>(item)));
}

int32_t TObjectList::IndexOf(const TObject* item) const {
    return TList::IndexOf(static_cast<const void*>(item));
}

TObject* TObjectList::First() const {
    return static_cast<TObject*>(TList::First());
}

TObject* TObjectList::Last() const {
    return static_cast<TObject*>(TList::Last());
}

TObject* TObjectList::Get(int32_t index) const {
    return static_cast<TObject*>(TList::Get(index));
}

void TObjectList::Put(int32_t index, TObject* item) {
    if (index < 0 || index >= Count())
        Drop(item); // the list took it; the Put below raises
    TList::Put(index, static_cast<void*>(item));
}

} // namespace rtl
