// The platform's pointer list (TList) and its owning list of objects (TObjectList).
//
// Behaviour callers rely on:
// - A bad index raises EListError "List index out of bounds (%d)" with the index; a bad count
//   "List count out of bounds (%d)"; a capacity below Count "List capacity out of bounds (%d)".
// - Notify(item, action) runs after a non-null item is added, extracted or deleted (Delete,
//   Remove, Put over an item, a shrinking Count, Clear); null items are never notified as added or
//   deleted.
// - Clear and a shrinking Count delete from the last item down to the first.
// - Sort is the platform's quicksort (rtl/quicksort.h: middle pivot, Hoare partition); it does
//   not keep the order of equal items, and comparisons that are not strict weak orders give the
//   platform's results.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/object.h"
#include "rtl/strings.h"

namespace rtl {

enum TListNotification : uint8_t { lnAdded, lnExtracted, lnDeleted };

using TListSortCompare = int (*)(void* item1, void* item2);
using TListSortCompareFunc = std::function<int(void* item1, void* item2)>;

class TList : public TObject {
public:
    static constexpr int32_t MaxListSize = 0x7FFFFFFF / 16;

    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() override;

    int32_t Add(void* item);
    void Insert(int32_t index, void* item);
    void Delete(int32_t index);
    // Deletes the first occurrence of item; its former index, or -1.
    int32_t Remove(void* item);
    // Takes the first occurrence of item out (notified lnExtracted); item, or null if absent.
    void* Extract(void* item);
    void Exchange(int32_t index1, int32_t index2);
    void Move(int32_t curIndex, int32_t newIndex);
    int32_t IndexOf(const void* item) const;
    // Drops the null items.
    void Pack();
    virtual void Clear();
    void* First() const;
    void* Last() const;
    void* Get(int32_t index) const;
    void Put(int32_t index, void* item);
    // The item slots themselves, Count() of them, for loops that have checked their indices
    // (a sort's inner scans); valid until the list grows or shrinks.
    void** List() { return items_.data(); }
    void* const* List() const { return items_.data(); }

    int32_t Count() const { return count_; }
    // Growing fills with null; shrinking deletes the items beyond the new count.
    void SetCount(int32_t newCount);
    int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }
    void SetCapacity(int32_t newCapacity);

    void Sort(TListSortCompare compare);
    void Sort(const TListSortCompareFunc& compare);
    // Any other callable, lambdas included.
    template <class F> void Sort(const F& compare) { Sort(TListSortCompareFunc(compare)); }

protected:
    virtual void Grow();
    virtual void Notify(void* item, TListNotification action);
    // Raises EListError with msg, its "%d" replaced by data.
    [[noreturn]] virtual void Error(const String& msg, int32_t data) const;

private:
    void CheckIndex(int32_t index) const;

    std::vector<void*> items_; // size() is the capacity
    int32_t count_ = 0;
};

// A list of TObject items that owns them while OwnsObjects is true (the default): Delete,
// Remove, Clear, Put over an item and the destructor free them; Extract hands an item back
// without freeing it.
class TObjectList : public TList {
public:
    explicit TObjectList(bool ownsObjects = true) : OwnsObjects(ownsObjects) {}
    ~TObjectList() override;

    bool OwnsObjects;

    // The list takes the object; one that does not own its objects leaves freeing it to the
    // caller, as the platform does.
    int32_t Add(std::unique_ptr<TObject> item);
    // The TObject* forms take ownership when OwnsObjects, also when they fail and raise.
    int32_t Add(TObject* item);
    void Insert(int32_t index, std::unique_ptr<TObject> item);
    void Insert(int32_t index, TObject* item);
    int32_t Remove(TObject* item);
    // Takes item out without freeing it: the caller owns it from now on.
    TObject* Extract(TObject* item);
    int32_t IndexOf(const TObject* item) const;
    TObject* First() const;
    TObject* Last() const;
    TObject* Get(int32_t index) const;
    // Frees the item it replaces.
    void Put(int32_t index, TObject* item);

protected:
    void Notify(void* item, TListNotification action) override;

private:
    // Frees item if the list owns it (for an add that failed).
    void Drop(TObject* item) const;
};

} // namespace rtl
