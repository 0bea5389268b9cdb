// Holders: each holds one value or record in its public field `data` (`int_` for
// TSmallIntHolder), copied from the constructor's argument. The streamable ones write and read
// their record in one block transfer whose byte count must match exactly (those of a fixed
// kRecordSize also code it without a stream, for lists that move many records at once):
//   TLongIntHolder, TCardinalHolder, TSingleHolder: 4 bytes; TDoubleHolder, TInt64Holder: 8;
//   TIntegerAndSingleHolder: int_, s; TCardinalAndFreqHolder: c, f;
//   T2LongIntAndSingleHolder, T2IntsAndSingleHolder: long0, long1, s (12 bytes);
//   T3LongIntAndSingleHolder: long0, long1, long2, s (16); TIntegerAnd3CardinalsHolder: freq,
//   card1, card2, card3 (16); T2StringsAnd2IntegersHolder: int1, int2 (8 bytes), then s1 and s2
//   as stream strings. TTwoLongIntHolder, TDoublePointerHolder, TWordFreqAndSourceNumHolder and
//   TDateTimeHolder store nothing.
#pragma once

#include <cstdint>

#include "foundation/Useful_Classes_base_lists.h"
#include "foundation/Useful_Classes_base_records.h"
#include "rtl/dates.h"
#include "rtl/object.h"

namespace Useful_Classes_base {

// A holder of one record of Size stored bytes, written and read in one block transfer (a short
// read leaves the holder as it was) and coded without a stream for the lists' record transfers.
// Each holder class derives from it as a class of its own, so that the lists tell them apart.
template <class Rec, int32_t Size> class TRecordHolder : public TUsefulBaseListObject {
public:
    TRecordHolder() = default;
    explicit TRecordHolder(const Rec& e) : data(e) {}
    Rec data{};
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = Size;
    // The record's fields at their stored offsets, from in / to out (Size bytes).
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

extern template class TRecordHolder<int32_t, 4>;
extern template class TRecordHolder<uint32_t, 4>;
extern template class TRecordHolder<float, 4>;
extern template class TRecordHolder<double, 8>;
extern template class TRecordHolder<int64_t, 8>;
extern template class TRecordHolder<TIntegerAndSingleRec, 8>;
extern template class TRecordHolder<TCardinalAndFreq, 8>;
extern template class TRecordHolder<T2LongintAndSingleRec, 12>;
extern template class TRecordHolder<T3LongintAndSingleRec, 16>;
extern template class TRecordHolder<TIntegerAnd3CardinalsRec, 16>;

class TLongIntHolder final : public TRecordHolder<int32_t, 4> {
public:
    using TRecordHolder::TRecordHolder;
};
class TCardinalHolder final : public TRecordHolder<uint32_t, 4> {
public:
    using TRecordHolder::TRecordHolder;
};
class TSingleHolder final : public TRecordHolder<float, 4> {
public:
    using TRecordHolder::TRecordHolder;
};
class TDoubleHolder final : public TRecordHolder<double, 8> {
public:
    using TRecordHolder::TRecordHolder;
};
class TInt64Holder final : public TRecordHolder<int64_t, 8> {
public:
    using TRecordHolder::TRecordHolder;
};
class TIntegerAndSingleHolder final : public TRecordHolder<TIntegerAndSingleRec, 8> {
public:
    using TRecordHolder::TRecordHolder;
};
class TCardinalAndFreqHolder final : public TRecordHolder<TCardinalAndFreq, 8> {
public:
    using TRecordHolder::TRecordHolder;
};
class T2LongIntAndSingleHolder final : public TRecordHolder<T2LongintAndSingleRec, 12> {
public:
    using TRecordHolder::TRecordHolder;
};
class T2IntsAndSingleHolder final : public TRecordHolder<T2LongintAndSingleRec, 12> {
public:
    using TRecordHolder::TRecordHolder;
};
class T3LongIntAndSingleHolder final : public TRecordHolder<T3LongintAndSingleRec, 16> {
public:
    using TRecordHolder::TRecordHolder;
};
class TIntegerAnd3CardinalsHolder final : public TRecordHolder<TIntegerAnd3CardinalsRec, 16> {
public:
    using TRecordHolder::TRecordHolder;
};

class T2StringsAnd2IntegersHolder : public TUsefulBaseListObject {
public:
    T2StringsAnd2IntegersHolder() = default;
    explicit T2StringsAnd2IntegersHolder(const T2StringsAnd2IntegersRec& e) : data(e) {}
    T2StringsAnd2IntegersRec data;
    // A string count out of range raises as ReadAString does.
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
};

class TTwoLongIntHolder : public TUsefulBaseListObject {
public:
    static constexpr bool kStoresNothing = true;
    TTwoLongIntHolder() = default;
    explicit TTwoLongIntHolder(const T2_longint_rec& e) : data(e) {}
    T2_longint_rec data;
};

// The pointers are not owned.
class TDoublePointerHolder : public TUsefulBaseListObject {
public:
    static constexpr bool kStoresNothing = true;
    TDoublePointerHolder() = default;
    explicit TDoublePointerHolder(const T2_Pointer& e) : data(e) {}
    T2_Pointer data;
};

class TWordFreqAndSourceNumHolder : public TUsefulBaseListObject {
public:
    static constexpr bool kStoresNothing = true;
    TWordFreqAndSourceNumHolder() = default;
    explicit TWordFreqAndSourceNumHolder(const TWordFreqAndSourceNum& e) : data(e) {}
    TWordFreqAndSourceNum data;
};

class TDateTimeHolder : public TUsefulBaseListObject {
public:
    static constexpr bool kStoresNothing = true;
    TDateTimeHolder() = default;
    explicit TDateTimeHolder(rtl::TDateTime e) : data(e) {}
    rtl::TDateTime data = 0.0;
};

// Not streamable.
class TSmallIntHolder : public rtl::TObject {
public:
    TSmallIntHolder() = default;
    explicit TSmallIntHolder(int16_t e) : int_(e) {}
    int16_t int_ = 0;
};

// Not streamable; the list data model's edit holder derives from it.
class TPublicIntegerHolder : public rtl::TObject {
public:
    TPublicIntegerHolder() = default;
    explicit TPublicIntegerHolder(int32_t e) : data(e) {}
    int32_t data = 0;
};

class TStringAndIntegerHolder : public rtl::TObject {
public:
    TStringAndIntegerHolder() = default;
    explicit TStringAndIntegerHolder(const TStringAndIntegerRec& e) : data(e) {}
    TStringAndIntegerRec data;
};

class TStringAndMeanAndSD_recHolder : public rtl::TObject {
public:
    TStringAndMeanAndSD_recHolder() = default;
    explicit TStringAndMeanAndSD_recHolder(const TStringAndMeanAndSD_rec& e) : data(e) {}
    TStringAndMeanAndSD_rec data;
};

class TSearchContextHolder : public rtl::TObject {
public:
    TSearchContextHolder() = default;
    explicit TSearchContextHolder(const TSearchContextRec& e) : data(e) {}
    TSearchContextRec data;
};

// The folder walker hangs one on each file name.
class TMySearchRecHolder : public rtl::TObject {
public:
    TMySearchRecHolder() = default;
    explicit TMySearchRecHolder(const TMySearchRec& e) : data(e) {}
    TMySearchRec data;
};

class TMySimpleSearchRecHolder : public rtl::TObject {
public:
    TMySimpleSearchRecHolder() = default;
    explicit TMySimpleSearchRecHolder(const TMySimpleSearchRec& e) : data(e) {}
    TMySimpleSearchRec data;
};

} // namespace Useful_Classes_base
