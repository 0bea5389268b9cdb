/*
 * Codes the record holders to and from streams. A fixed-size holder moves exactly Size bytes
 * through a stack buffer in one block. Overloads chosen by record type lay out each field at fixed
 * offsets with the rtl byte routines. The template is instantiated here only for the listed record
 * and size pairs. T2StringsAnd2IntegersHolder writes an 8-byte block of two integers, followed by
 * its two strings in the stream-string format.
 */
#include "foundation/Useful_Classes_base_holders.h"

#include "foundation/Useful_Classes_base_streamstrings.h"
#include "rtl/bytes.h"

namespace Useful_Classes_base {

namespace {

// One block transfer of exactly n bytes.
template <int N> bool ReadBlock(rtl::TStream& s, uint8_t (&b)[N]) {
    // A short transfer counts as failure, and there is no retry.
    return s.Read(b, N) == N;
}
template <int N> bool WriteBlock(rtl::TStream& s, const uint8_t (&b)[N]) {
    return s.Write(b, N) == N;
}

// The field-by-field coding of each record a fixed-size holder stores.
void LoadRecordFields(const uint8_t* in, int32_t& r) {
    r = rtl::GetInt32(in);
}
void StoreRecordFields(uint8_t* out, int32_t r) {
    rtl::PutInt32(out, r);
}
void LoadRecordFields(const uint8_t* in, uint32_t& r) {
    r = rtl::GetUInt32(in);
}
void StoreRecordFields(uint8_t* out, uint32_t r) {
    rtl::PutUInt32(out, r);
}
void LoadRecordFields(const uint8_t* in, float& r) {
    r = rtl::GetFloat(in);
}
void StoreRecordFields(uint8_t* out, float r) {
    rtl::PutFloat(out, r);
}
void LoadRecordFields(const uint8_t* in, double& r) {
    r = rtl::GetDouble(in);
}
void StoreRecordFields(uint8_t* out, double r) {
    rtl::PutDouble(out, r);
}
void LoadRecordFields(const uint8_t* in, int64_t& r) {
    r = rtl::GetInt64(in);
}
void StoreRecordFields(uint8_t* out, int64_t r) {
    rtl::PutInt64(out, r);
}

void LoadRecordFields(const uint8_t* in, TIntegerAndSingleRec& r) {
    // The integer sits at offset 0 and the float at 4, 8 bytes in all.
    r.int_ = rtl::GetInt32(in);
    r.s = rtl::GetFloat(in + 4);
}
void StoreRecordFields(uint8_t* out, const TIntegerAndSingleRec& r) {
    rtl::PutInt32(out, r.int_);
    rtl::PutFloat(out + 4, r.s);
}

void LoadRecordFields(const uint8_t* in, TCardinalAndFreq& r) {
    r.c = rtl::GetUInt32(in);
    r.f = rtl::GetInt32(in + 4);
}
void StoreRecordFields(uint8_t* out, const TCardinalAndFreq& r) {
    rtl::PutUInt32(out, r.c);
    rtl::PutInt32(out + 4, r.f);
}

// Offsets 0, 4 and 8 plus a 4-byte float give the 12 bytes of its instantiation.
void LoadRecordFields(const uint8_t* in, T2LongintAndSingleRec& r) {
    r.t2.long0 = rtl::GetInt32(in);
    r.t2.long1 = rtl::GetInt32(in + 4);
    r.s = rtl::GetFloat(in + 8);
}
void StoreRecordFields(uint8_t* out, const T2LongintAndSingleRec& r) {
    rtl::PutInt32(out, r.t2.long0);
    rtl::PutInt32(out + 4, r.t2.long1);
    rtl::PutFloat(out + 8, r.s);
}

void LoadRecordFields(const uint8_t* in, T3LongintAndSingleRec& r) {
    r.t3.long0 = rtl::GetInt32(in);
    r.t3.long1 = rtl::GetInt32(in + 4);
    r.t3.long2 = rtl::GetInt32(in + 8);
    r.s = rtl::GetFloat(in + 12);
}
void StoreRecordFields(uint8_t* out, const T3LongintAndSingleRec& r) {
    rtl::PutInt32(out, r.t3.long0);
    rtl::PutInt32(out + 4, r.t3.long1);
    rtl::PutInt32(out + 8, r.t3.long2);
    rtl::PutFloat(out + 12, r.s);
}

void LoadRecordFields(const uint8_t* in, TIntegerAnd3CardinalsRec& r) {
    // On the stream freq comes first, at offset 0, ahead of the three cardinals at 4, 8 and 12.
    r.freq = rtl::GetInt32(in);
    r.value.card1 = rtl::GetUInt32(in + 4);
    r.value.card2 = rtl::GetUInt32(in + 8);
    r.value.card3 = rtl::GetUInt32(in + 12);
}
void StoreRecordFields(uint8_t* out, const TIntegerAnd3CardinalsRec& r) {
    rtl::PutInt32(out, r.freq);
    rtl::PutUInt32(out + 4, r.value.card1);
    rtl::PutUInt32(out + 8, r.value.card2);
    rtl::PutUInt32(out + 12, r.value.card3);
}

} // namespace

template <class Rec, int32_t Size> void TRecordHolder<Rec, Size>::LoadRecord(const uint8_t* in) {
    LoadRecordFields(in, data);
}

template <class Rec, int32_t Size> void TRecordHolder<Rec, Size>::StoreRecord(uint8_t* out) const {
    StoreRecordFields(out, data);
}

// LoadRecord runs only after the full block has arrived, so a short read leaves data unchanged.
template <class Rec, int32_t Size>
bool TRecordHolder<Rec, Size>::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[Size];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    LoadRecord(b);
    return true;
}

// The record is coded into the buffer first and then written in a single block.
template <class Rec, int32_t Size>
bool TRecordHolder<Rec, Size>::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[Size];
    StoreRecord(b);
    return WriteBlock(Stream, b);
}

// Each Size must equal the bytes its field coder touches, or the coder reads or writes past b.
// Example: T3LongintAndSingleRec is three int32s and a float, which is 16.
template class TRecordHolder<int32_t, 4>;
template class TRecordHolder<uint32_t, 4>;
template class TRecordHolder<float, 4>;
template class TRecordHolder<double, 8>;
template class TRecordHolder<int64_t, 8>;
template class TRecordHolder<TIntegerAndSingleRec, 8>;
template class TRecordHolder<TCardinalAndFreq, 8>;
template class TRecordHolder<T2LongintAndSingleRec, 12>;
template class TRecordHolder<T3LongintAndSingleRec, 16>;
template class TRecordHolder<TIntegerAnd3CardinalsRec, 16>;

// The integers are stored in data before the strings are read, so a failed string read leaves int1
// and int2 already replaced.
bool T2StringsAnd2IntegersHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.int1 = rtl::GetInt32(b);
    data.int2 = rtl::GetInt32(b + 4);
    // && stops at the first failure, so s2 is not read when s1 fails.
    return ReadWholeAString(Stream, data.s1) && ReadWholeAString(Stream, data.s2);
}
bool T2StringsAnd2IntegersHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutInt32(b, data.int1);
    rtl::PutInt32(b + 4, data.int2);
    // Writes in the same order the read expects: both integers, then s1, then s2.
    return WriteBlock(Stream, b) && WriteAString(Stream, data.s1) && WriteAString(Stream, data.s2);
}

} // namespace Useful_Classes_base
