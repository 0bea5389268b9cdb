/*
 * Implements the hit list that owns its holders. Add takes a holder from a unique_ptr and Notify
 * deletes each holder the list drops. Sorting compares each hit's byte offset with the pivot
 * offset that SetBase stores.
 */
#include "textproc/search_engines_found.h"

namespace search_engines {

namespace {

// The byte offset of a hit from the start of its buffer.
ptrdiff_t HitOffset(const void* item) {
    const TSearchFound_Rec& r = static_cast<const TSearchFoundHolder*>(item)->fData;
    return static_cast<const char*>(r.where_hit_started) -
           static_cast<const char*>(r.start_of_text);
}

} // namespace

TSearchFoundList::~TSearchFoundList() {
    rtl::TList::Clear();
}

int32_t TSearchFoundList::Add(std::unique_ptr<TSearchFoundHolder> holder) {
    const int32_t index = rtl::TList::Add(holder.get());
    // The holder is released only after the list has stored it, so an Add that raises still frees
    // it.
    holder.release();
    return index;
}

TSearchFoundHolder* TSearchFoundList::Get(int32_t index) const {
    return static_cast<TSearchFoundHolder*>(rtl::TList::Get(index));
}

void TSearchFoundList::Clear() {
    rtl::TList::Clear();
}

void TSearchFoundList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TSearchFoundHolder*>(item);
    }
}

void TSearchFoundList::SetBase(void* P, int32_t) {
    base_int = HitOffset(P);
}

int32_t TSearchFoundList::Compare(void* a) const {
    const ptrdiff_t offset = HitOffset(a);
    // With base_int 100, an offset of 120 gives -1 and one of 80 gives +1.
    return offset == base_int ? 0 : (offset > base_int ? -1 : 1);
}

} // namespace search_engines
