#include "foundation/Useful_Classes_base_holders.h"

#include "foundation/Useful_Classes_base_streamstrings.h"
#include "rtl/bytes.h"

namespace Useful_Classes_base {

namespace {

// One block transfer of exactly n bytes.
template <int N> bool ReadBlock(rtl::TStream& s, uint8_t (&b)[N]) {
    return s.Read(b, N) == N;
}
template <int N> bool WriteBlock(rtl::TStream& s, const uint8_t (&b)[N]) {
    return s.Write(b, N) == N;
}

// A holder's record in one block transfer; a short read leaves the holder as it was.
template <class H> bool ReadRecord(rtl::TStream& s, H& h) {
    uint8_t b[H::kRecordSize];
    if (!ReadBlock(s, b)) {
        return false;
    }
    h.LoadRecord(b);
    return true;
}
template <class H> bool SaveRecord(rtl::TStream& s, const H& h) {
    uint8_t b[H::kRecordSize];
    h.StoreRecord(b);
    return WriteBlock(s, b);
}

void Load2LongintAndSingle(const uint8_t* b, T2LongintAndSingleRec& data) {
    data.t2.long0 = rtl::GetInt32(b);
    data.t2.long1 = rtl::GetInt32(b + 4);
    data.s = rtl::GetFloat(b + 8);
}

void Store2LongintAndSingle(uint8_t* b, const T2LongintAndSingleRec& data) {
    rtl::PutInt32(b, data.t2.long0);
    rtl::PutInt32(b + 4, data.t2.long1);
    rtl::PutFloat(b + 8, data.s);
}

} // namespace

#define QX_RECORD_STREAMING(H)                                                                     \
    bool H::ReadFromStream(rtl::TStream& Stream) {                                                 \
        return ReadRecord(Stream, *this);                                                          \
    }                                                                                              \
    bool H::SaveToStream(rtl::TStream& Stream) {                                                   \
        return SaveRecord(Stream, *this);                                                          \
    }

QX_RECORD_STREAMING(TLongIntHolder)
void TLongIntHolder::LoadRecord(const uint8_t* in) {
    data = rtl::GetInt32(in);
}
void TLongIntHolder::StoreRecord(uint8_t* out) const {
    rtl::PutInt32(out, data);
}

QX_RECORD_STREAMING(TCardinalHolder)
void TCardinalHolder::LoadRecord(const uint8_t* in) {
    data = rtl::GetUInt32(in);
}
void TCardinalHolder::StoreRecord(uint8_t* out) const {
    rtl::PutUInt32(out, data);
}

QX_RECORD_STREAMING(TSingleHolder)
void TSingleHolder::LoadRecord(const uint8_t* in) {
    data = rtl::GetFloat(in);
}
void TSingleHolder::StoreRecord(uint8_t* out) const {
    rtl::PutFloat(out, data);
}

QX_RECORD_STREAMING(TDoubleHolder)
void TDoubleHolder::LoadRecord(const uint8_t* in) {
    data = rtl::GetDouble(in);
}
void TDoubleHolder::StoreRecord(uint8_t* out) const {
    rtl::PutDouble(out, data);
}

QX_RECORD_STREAMING(TInt64Holder)
void TInt64Holder::LoadRecord(const uint8_t* in) {
    data = rtl::GetInt64(in);
}
void TInt64Holder::StoreRecord(uint8_t* out) const {
    rtl::PutInt64(out, data);
}

QX_RECORD_STREAMING(TIntegerAndSingleHolder)
void TIntegerAndSingleHolder::LoadRecord(const uint8_t* in) {
    data.int_ = rtl::GetInt32(in);
    data.s = rtl::GetFloat(in + 4);
}
void TIntegerAndSingleHolder::StoreRecord(uint8_t* out) const {
    rtl::PutInt32(out, data.int_);
    rtl::PutFloat(out + 4, data.s);
}

QX_RECORD_STREAMING(TCardinalAndFreqHolder)
void TCardinalAndFreqHolder::LoadRecord(const uint8_t* in) {
    data.c = rtl::GetUInt32(in);
    data.f = rtl::GetInt32(in + 4);
}
void TCardinalAndFreqHolder::StoreRecord(uint8_t* out) const {
    rtl::PutUInt32(out, data.c);
    rtl::PutInt32(out + 4, data.f);
}

QX_RECORD_STREAMING(T2LongIntAndSingleHolder)
void T2LongIntAndSingleHolder::LoadRecord(const uint8_t* in) {
    Load2LongintAndSingle(in, data);
}
void T2LongIntAndSingleHolder::StoreRecord(uint8_t* out) const {
    Store2LongintAndSingle(out, data);
}

QX_RECORD_STREAMING(T2IntsAndSingleHolder)
void T2IntsAndSingleHolder::LoadRecord(const uint8_t* in) {
    Load2LongintAndSingle(in, data);
}
void T2IntsAndSingleHolder::StoreRecord(uint8_t* out) const {
    Store2LongintAndSingle(out, data);
}

QX_RECORD_STREAMING(T3LongIntAndSingleHolder)
void T3LongIntAndSingleHolder::LoadRecord(const uint8_t* in) {
    data.t3.long0 = rtl::GetInt32(in);
    data.t3.long1 = rtl::GetInt32(in + 4);
    data.t3.long2 = rtl::GetInt32(in + 8);
    data.s = rtl::GetFloat(in + 12);
}
void T3LongIntAndSingleHolder::StoreRecord(uint8_t* out) const {
    rtl::PutInt32(out, data.t3.long0);
    rtl::PutInt32(out + 4, data.t3.long1);
    rtl::PutInt32(out + 8, data.t3.long2);
    rtl::PutFloat(out + 12, data.s);
}

QX_RECORD_STREAMING(TIntegerAnd3CardinalsHolder)
void TIntegerAnd3CardinalsHolder::LoadRecord(const uint8_t* in) {
    data.freq = rtl::GetInt32(in);
    data.value.card1 = rtl::GetUInt32(in + 4);
    data.value.card2 = rtl::GetUInt32(in + 8);
    data.value.card3 = rtl::GetUInt32(in + 12);
}
void TIntegerAnd3CardinalsHolder::StoreRecord(uint8_t* out) const {
    rtl::PutInt32(out, data.freq);
    rtl::PutUInt32(out + 4, data.value.card1);
    rtl::PutUInt32(out + 8, data.value.card2);
    rtl::PutUInt32(out + 12, data.value.card3);
}

#undef QX_RECORD_STREAMING

bool T2StringsAnd2IntegersHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.int1 = rtl::GetInt32(b);
    data.int2 = rtl::GetInt32(b + 4);
    return ReadWholeAString(Stream, data.s1) && ReadWholeAString(Stream, data.s2);
}
bool T2StringsAnd2IntegersHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutInt32(b, data.int1);
    rtl::PutInt32(b + 4, data.int2);
    return WriteBlock(Stream, b) && WriteAString(Stream, data.s1) && WriteAString(Stream, data.s2);
}

} // namespace Useful_Classes_base
