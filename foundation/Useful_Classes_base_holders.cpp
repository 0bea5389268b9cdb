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

} // namespace

bool TLongIntHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[4];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data = rtl::GetInt32(b);
    return true;
}
bool TLongIntHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[4];
    rtl::PutInt32(b, data);
    return WriteBlock(Stream, b);
}

bool TCardinalHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[4];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data = rtl::GetUInt32(b);
    return true;
}
bool TCardinalHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[4];
    rtl::PutUInt32(b, data);
    return WriteBlock(Stream, b);
}

bool TSingleHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[4];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data = rtl::GetFloat(b);
    return true;
}
bool TSingleHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[4];
    rtl::PutFloat(b, data);
    return WriteBlock(Stream, b);
}

bool TDoubleHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data = rtl::GetDouble(b);
    return true;
}
bool TDoubleHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutDouble(b, data);
    return WriteBlock(Stream, b);
}

bool TInt64Holder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data = rtl::GetInt64(b);
    return true;
}
bool TInt64Holder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutInt64(b, data);
    return WriteBlock(Stream, b);
}

bool TIntegerAndSingleHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.int_ = rtl::GetInt32(b);
    data.s = rtl::GetFloat(b + 4);
    return true;
}
bool TIntegerAndSingleHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutInt32(b, data.int_);
    rtl::PutFloat(b + 4, data.s);
    return WriteBlock(Stream, b);
}

bool TCardinalAndFreqHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[8];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.c = rtl::GetUInt32(b);
    data.f = rtl::GetInt32(b + 4);
    return true;
}
bool TCardinalAndFreqHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[8];
    rtl::PutUInt32(b, data.c);
    rtl::PutInt32(b + 4, data.f);
    return WriteBlock(Stream, b);
}

namespace {

bool Read2LongintAndSingle(rtl::TStream& Stream, T2LongintAndSingleRec& data) {
    uint8_t b[12];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.t2.long0 = rtl::GetInt32(b);
    data.t2.long1 = rtl::GetInt32(b + 4);
    data.s = rtl::GetFloat(b + 8);
    return true;
}

bool Save2LongintAndSingle(rtl::TStream& Stream, const T2LongintAndSingleRec& data) {
    uint8_t b[12];
    rtl::PutInt32(b, data.t2.long0);
    rtl::PutInt32(b + 4, data.t2.long1);
    rtl::PutFloat(b + 8, data.s);
    return WriteBlock(Stream, b);
}

} // namespace

bool T2LongIntAndSingleHolder::ReadFromStream(rtl::TStream& Stream) {
    return Read2LongintAndSingle(Stream, data);
}
bool T2LongIntAndSingleHolder::SaveToStream(rtl::TStream& Stream) {
    return Save2LongintAndSingle(Stream, data);
}

bool T2IntsAndSingleHolder::ReadFromStream(rtl::TStream& Stream) {
    return Read2LongintAndSingle(Stream, data);
}
bool T2IntsAndSingleHolder::SaveToStream(rtl::TStream& Stream) {
    return Save2LongintAndSingle(Stream, data);
}

bool T3LongIntAndSingleHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[16];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.t3.long0 = rtl::GetInt32(b);
    data.t3.long1 = rtl::GetInt32(b + 4);
    data.t3.long2 = rtl::GetInt32(b + 8);
    data.s = rtl::GetFloat(b + 12);
    return true;
}
bool T3LongIntAndSingleHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[16];
    rtl::PutInt32(b, data.t3.long0);
    rtl::PutInt32(b + 4, data.t3.long1);
    rtl::PutInt32(b + 8, data.t3.long2);
    rtl::PutFloat(b + 12, data.s);
    return WriteBlock(Stream, b);
}

bool TIntegerAnd3CardinalsHolder::ReadFromStream(rtl::TStream& Stream) {
    uint8_t b[16];
    if (!ReadBlock(Stream, b)) {
        return false;
    }
    data.freq = rtl::GetInt32(b);
    data.value.card1 = rtl::GetUInt32(b + 4);
    data.value.card2 = rtl::GetUInt32(b + 8);
    data.value.card3 = rtl::GetUInt32(b + 12);
    return true;
}
bool TIntegerAnd3CardinalsHolder::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[16];
    rtl::PutInt32(b, data.freq);
    rtl::PutUInt32(b + 4, data.value.card1);
    rtl::PutUInt32(b + 8, data.value.card2);
    rtl::PutUInt32(b + 12, data.value.card3);
    return WriteBlock(Stream, b);
}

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
