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

class TLongIntHolder : public TUsefulBaseListObject {
public:
    TLongIntHolder() = default;
    explicit TLongIntHolder(int32_t e) : data(e) {}
    int32_t data = 0;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 4;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TCardinalHolder : public TUsefulBaseListObject {
public:
    TCardinalHolder() = default;
    explicit TCardinalHolder(uint32_t e) : data(e) {}
    uint32_t data = 0;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 4;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TSingleHolder : public TUsefulBaseListObject {
public:
    TSingleHolder() = default;
    explicit TSingleHolder(float e) : data(e) {}
    float data = 0.0f;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 4;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TDoubleHolder : public TUsefulBaseListObject {
public:
    TDoubleHolder() = default;
    explicit TDoubleHolder(double e) : data(e) {}
    double data = 0.0;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 8;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TInt64Holder : public TUsefulBaseListObject {
public:
    TInt64Holder() = default;
    explicit TInt64Holder(int64_t e) : data(e) {}
    int64_t data = 0;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 8;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TIntegerAndSingleHolder : public TUsefulBaseListObject {
public:
    TIntegerAndSingleHolder() = default;
    explicit TIntegerAndSingleHolder(const TIntegerAndSingleRec& e) : data(e) {}
    TIntegerAndSingleRec data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 8;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TCardinalAndFreqHolder : public TUsefulBaseListObject {
public:
    TCardinalAndFreqHolder() = default;
    explicit TCardinalAndFreqHolder(const TCardinalAndFreq& e) : data(e) {}
    TCardinalAndFreq data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 8;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class T2LongIntAndSingleHolder : public TUsefulBaseListObject {
public:
    T2LongIntAndSingleHolder() = default;
    explicit T2LongIntAndSingleHolder(const T2LongintAndSingleRec& e) : data(e) {}
    T2LongintAndSingleRec data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 12;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class T2IntsAndSingleHolder : public TUsefulBaseListObject {
public:
    T2IntsAndSingleHolder() = default;
    explicit T2IntsAndSingleHolder(const T2LongintAndSingleRec& e) : data(e) {}
    T2LongintAndSingleRec data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 12;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class T3LongIntAndSingleHolder : public TUsefulBaseListObject {
public:
    T3LongIntAndSingleHolder() = default;
    explicit T3LongIntAndSingleHolder(const T3LongintAndSingleRec& e) : data(e) {}
    T3LongintAndSingleRec data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 16;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
};

class TIntegerAnd3CardinalsHolder : public TUsefulBaseListObject {
public:
    TIntegerAnd3CardinalsHolder() = default;
    explicit TIntegerAnd3CardinalsHolder(const TIntegerAnd3CardinalsRec& e) : data(e) {}
    TIntegerAnd3CardinalsRec data;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;
    static constexpr int32_t kRecordSize = 16;
    void LoadRecord(const uint8_t* in);
    void StoreRecord(uint8_t* out) const;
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
