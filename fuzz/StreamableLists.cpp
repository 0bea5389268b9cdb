// Every streamable list of the useful classes read from a stream: the first byte picks the
// list class, the rest is its stream form. A list that reads is written, read back and written
// again, and both writings must be the same bytes.
#include <cstring>
#include <functional>

#include "foundation/Useful_Classes_base_holders.h"
#include "foundation/Useful_Classes_base_lists.h"
#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/Useful_Classes_stringlist_sorts.h"
#include "fuzz/fuzz_target.h"

using namespace Useful_Classes_base;

namespace {

using TMake = std::function<std::unique_ptr<TUsefulBaseList>()>;

template <class L> TMake Make() {
    return [] { return std::make_unique<L>(); };
}
template <class H> TMake Plain() {
    return [] { return std::make_unique<TUsefulBaseList>(ClassOf<H>()); };
}
template <class H> TMake Sorts() {
    return [] { return std::make_unique<TUsefulBaseListSorts>(ClassOf<H>()); };
}

const TMake kLists[] = {
    Make<T1LongintList>(),
    Make<TQXActiveLongintList>(),
    Make<T2LongintList>(),
    Make<T3LongintList>(),
    Make<T4LongintList>(),
    Make<T5LongintList>(),
    Make<T6LongintList>(),
    Make<TCardinalList>(),
    Make<TQXInt64List>(),
    Make<TSinglesList>(),
    Make<TDoublesList>(),
    Make<TIntegerAndSingleList>(),
    Make<T2LongintAndSingleList>(),
    Make<T3LongintAndSingleList>(),
    Make<TCardinalAndFreqList>(),
    Make<TWordFreqAndSourceNumList>(),
    Make<TIntegerAnd3CardinalsList>(),
    Make<T2StringsAnd2IntegersList>(),
    Make<TDoublePointerList>(),
    Make<Useful_Classes_stringlist_sorts::TStringColumnAndColourList>(),
    Plain<TLongIntHolder>(),
    Plain<T2IntsAndSingleHolder>(),
    Plain<TTwoLongIntHolder>(),
    Plain<TDateTimeHolder>(),
    Sorts<TLongIntHolder>(),
    Sorts<T2StringsAnd2IntegersHolder>(),
};
constexpr size_t kListCount = std::size(kLists);

void RoundTrip(const TMake& make, rtl::TStream& s) {
    std::unique_ptr<TUsefulBaseList> list = make();
    if (!list->ReadFromStream(s))
        return;
    // Items that store nothing save as the count alone: nothing to compare, and a list of as
    // many of them as a count may ask for need not be built twice more.
    if (list->EntriesClass.StoresNothing)
        return;
    fuzz::CheckSavesAsRead(
        *list, make, [](TUsefulBaseList& l, rtl::TStream& m) { return l.SaveToStream(m); },
        [](TUsefulBaseList& l, rtl::TStream& m) { return l.ReadFromStream(m); });
}

// The 16-bit list: a count of the input's choosing, then the values.
void SmallInts(const uint8_t* data, size_t size) {
    if (size < 2)
        return;
    const int32_t n = static_cast<int16_t>(data[0] | (data[1] << 8));
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data + 2, size - 2);
    TSmallintList l;
    if (!l.ReadFromStream(n, *s))
        return;
    rtl::TMemoryStream m;
    if (!l.SaveToStream(m) || m.Size() != s->Position() ||
        (m.Size() > 0 && std::memcmp(m.Memory(), data + 2, static_cast<size_t>(m.Size())) != 0))
        fuzz::Fail("the 16-bit list is not written back as read");
}

// The string list that saves its objects as integers, or not.
void SaveStringList(bool objects, rtl::TStream& s) {
    Useful_Classes_stringlist_sorts::TMySaveStringList l(objects);
    try {
        l.LoadFromStream(s);
    } catch (const rtl::EReadError&) {
        return;
    } catch (const rtl::Exception& e) {
        if (!fuzz::IsStreamStringError(e))
            throw;
        return;
    }
    rtl::TMemoryStream m;
    l.SaveToStream(m);
    m.SetPosition(0);
    Useful_Classes_stringlist_sorts::TMySaveStringList again(objects);
    again.LoadFromStream(m);
    rtl::TMemoryStream m2;
    again.SaveToStream(m2);
    if (fuzz::BytesOfStream(m) != fuzz::BytesOfStream(m2))
        fuzz::Fail("a saved string list reads back as another");
}

} // namespace

int FuzzStreamableLists(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t which = data[0] % (kListCount + 3);
    if (which == kListCount) {
        SmallInts(data + 1, size - 1);
        return 0;
    }
    std::unique_ptr<rtl::TMemoryStream> s = fuzz::MemoryStreamOf(data + 1, size - 1);
    if (which > kListCount) {
        SaveStringList(which == kListCount + 1, *s);
        return 0;
    }
    try {
        RoundTrip(kLists[which], *s);
    } catch (const rtl::Exception& e) {
        // The holders of strings raise the stream string's error, as documented.
        if (!fuzz::IsStreamStringError(e))
            throw;
    }
    return 0;
}
