/*
 * Tests the byte codecs in three parts: each buffer field against its exact expected bytes,
 * Extended's edge layouts, and the stream forms for round trips and for EReadError on short input.
 * The table-driven test pairs a writer and a reader for each field, so one loop checks both
 * directions.
 */
#include "rtl/bytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One case holds a label, the exact bytes expected, a writer, and a check that the reader gets the
// value back from those bytes.
struct Field {
    const char* what;
    Bytes bytes;
    std::function<void(void*)> put;
    std::function<bool(const void*)> getMatches;
};

TEST(LittleEndianBuffers, EachFieldPutsAndGetsItsBytes) {
    // Worked bytes: -999999 is 0xFFF0BDC1, stored as C1 BD F0 FF. As an Extended, -2.5 is 1.01b ×
    // 2^1, giving significand 0xA000000000000000 and top 0xC000, which is the sign plus exponent
    // 0x4000.
    const Field fields[] = {
        {"Int8 -2",
         {0xFE},
         [](void* p) { rtl::PutInt8(p, -2); },
         [](const void* p) { return rtl::GetInt8(p) == -2; }},
        {"UInt8 200",
         {0xC8},
         [](void* p) { rtl::PutUInt8(p, 200); },
         [](const void* p) { return rtl::GetUInt8(p) == 200; }},
        {"Int16 -2",
         {0xFE, 0xFF},
         [](void* p) { rtl::PutInt16(p, -2); },
         [](const void* p) { return rtl::GetInt16(p) == -2; }},
        {"UInt16 0xABCD",
         {0xCD, 0xAB},
         [](void* p) { rtl::PutUInt16(p, 0xABCD); },
         [](const void* p) { return rtl::GetUInt16(p) == 0xABCD; }},
        {"Int32 -999999",
         {0xC1, 0xBD, 0xF0, 0xFF},
         [](void* p) { rtl::PutInt32(p, -999999); },
         [](const void* p) { return rtl::GetInt32(p) == -999999; }},
        {"UInt32 0x12345678",
         {0x78, 0x56, 0x34, 0x12},
         [](void* p) { rtl::PutUInt32(p, 0x12345678u); },
         [](const void* p) { return rtl::GetUInt32(p) == 0x12345678u; }},
        {"Int64 -2",
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](void* p) { rtl::PutInt64(p, -2); },
         [](const void* p) { return rtl::GetInt64(p) == -2; }},
        {"UInt64",
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81},
         [](void* p) { rtl::PutUInt64(p, 0x8102030405060708ull); },
         [](const void* p) { return rtl::GetUInt64(p) == 0x8102030405060708ull; }},
        {"Float 1.0",
         {0x00, 0x00, 0x80, 0x3F},
         [](void* p) { rtl::PutFloat(p, 1.0f); },
         [](const void* p) { return rtl::GetFloat(p) == 1.0f; }},
        {"Double -2.5",
         {0, 0, 0, 0, 0, 0, 0x04, 0xC0},
         [](void* p) { rtl::PutDouble(p, -2.5); },
         [](const void* p) { return rtl::GetDouble(p) == -2.5; }},
        {"Bool true",
         {0x01},
         [](void* p) { rtl::PutBool(p, true); },
         [](const void* p) { return rtl::GetBool(p); }},
        {"Bool false",
         {0x00},
         [](void* p) { rtl::PutBool(p, false); },
         [](const void* p) { return !rtl::GetBool(p); }},
        {"Extended 1.0",
         {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
         [](void* p) { rtl::PutExtended(p, 1.0L); },
         [](const void* p) { return rtl::GetExtended(p) == 1.0L; }},
        {"Extended -2.5",
         {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0},
         [](void* p) { rtl::PutExtended(p, -2.5L); },
         [](const void* p) { return rtl::GetExtended(p) == -2.5L; }},
        {"Extended 0.1",
         {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F},
         [](void* p) { rtl::PutExtended(p, 0.1L); },
         [](const void* p) { return rtl::GetExtended(p) == 0.1L; }},
        {"Extended -0",
         {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80},
         [](void* p) { rtl::PutExtended(p, -0.0L); },
         [](const void* p) {
             // -0 compares equal to 0, so the sign bit needs its own check.
             return rtl::GetExtended(p) == 0 && std::signbit(rtl::GetExtended(p));
         }},
        {"Extended -infinity",
         {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF},
         [](void* p) { rtl::PutExtended(p, -HUGE_VALL); },
         [](const void* p) { return rtl::GetExtended(p) == -HUGE_VALL; }},
        {"Extended NaN",
         {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F},
         [](void* p) { rtl::PutExtended(p, NAN); },
         [](const void* p) { return std::isnan(rtl::GetExtended(p)); }},
    };
    for (const Field& f : fields) {
        // Two guard bytes of 0xEE around the field catch a writer that touches a byte before or
        // after its own.
        Bytes buffer(f.bytes.size() + 2, 0xEE);
        f.put(buffer.data() + 1);
        Bytes expected = f.bytes;
        expected.insert(expected.begin(), 0xEE);
        expected.push_back(0xEE);
        EXPECT_EQ(buffer, expected) << f.what << ": exactly its bytes";
        // The reader runs on the expected bytes, not on what the writer produced, so each
        // direction is checked on its own.
        EXPECT_TRUE(f.getMatches(f.bytes.data())) << f.what;
    }
    const uint8_t two[] = {2};
    EXPECT_TRUE(rtl::GetBool(two)) << "any non-zero byte is true";
}

TEST(LittleEndianBuffers, ExtendedEdgeLayouts) {
    // An unnormal (exponent set, integer bit clear) is not a number.
    const uint8_t unnormal[10] = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
    EXPECT_TRUE(std::isnan(rtl::GetExtended(unnormal)));
    // Only a 64-bit mantissa holds these extremes exactly, so other long double widths skip this
    // block.
    if (LDBL_MANT_DIG == 64) {
        // The smallest denormal and the largest finite value keep their bytes.
        const Bytes tiny{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Exponent 0x7FFE with every significand bit set is the largest finite value.
        const Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F};
        for (const Bytes& b : {tiny, largest}) {
            Bytes back(10);
            // Each value is decoded and then re-encoded, and its bytes must come back unchanged.
            rtl::PutExtended(back.data(), rtl::GetExtended(b.data()));
            EXPECT_EQ(back, b);
        }
        EXPECT_EQ(rtl::GetExtended(largest.data()), LDBL_MAX);
        EXPECT_EQ(rtl::GetExtended(tiny.data()), LDBL_TRUE_MIN);
    }
}

TEST(LittleEndianStreams, WritersAndReadersRoundTripAndShortReadsRaise) {
    rtl::TMemoryStream s;
    rtl::WriteInt8(s, -1);
    rtl::WriteUInt16(s, 0x0102);
    rtl::WriteInt32(s, -3);
    rtl::WriteUInt64(s, 5);
    rtl::WriteFloat(s, 0.5f);
    rtl::WriteDouble(s, 0.25);
    rtl::WriteExtended(s, -1.0L);
    rtl::WriteBool(s, true);
    ASSERT_EQ(s.Size(), 1 + 2 + 4 + 8 + 4 + 8 + 10 + 1);
    // The Int8 takes byte 0, so byte 1 is the low byte of 0x0102.
    EXPECT_EQ(s.Memory()[1], 0x02);
    // The Extended starts at offset 27 (1+2+4+8+4+8), so byte 36 is its last byte. For -1.0 the
    // sign plus exponent 0x3FFF make 0xBFFF, whose high byte is 0xBF.
    EXPECT_EQ(s.Memory()[36], 0xBF) << "the Extended's sign and exponent";
    s.SetPosition(0);
    EXPECT_EQ(rtl::ReadInt8(s), -1);
    EXPECT_EQ(rtl::ReadUInt16(s), 0x0102);
    EXPECT_EQ(rtl::ReadInt32(s), -3);
    EXPECT_EQ(rtl::ReadUInt64(s), 5u);
    EXPECT_EQ(rtl::ReadFloat(s), 0.5f);
    EXPECT_EQ(rtl::ReadDouble(s), 0.25);
    EXPECT_EQ(rtl::ReadExtended(s), -1.0L);
    EXPECT_TRUE(rtl::ReadBool(s));
    // All 38 bytes have been read, so even a one-byte read must raise.
    EXPECT_THROW(rtl::ReadUInt8(s), rtl::EReadError);

    // Each reader raises when fewer bytes than its size remain.
    const std::function<void(rtl::TStream&)> readers[] = {
        [](rtl::TStream& t) { rtl::ReadInt16(t); },    [](rtl::TStream& t) { rtl::ReadUInt32(t); },
        [](rtl::TStream& t) { rtl::ReadInt64(t); },    [](rtl::TStream& t) { rtl::ReadDouble(t); },
        [](rtl::TStream& t) { rtl::ReadExtended(t); },
    };
    const int sizes[] = {2, 4, 8, 8, 10};
    for (int i = 0; i < 5; ++i) {
        // Each stream holds one byte fewer than its reader needs.
        rtl::TBytesStream t(Bytes(sizes[i] - 1, 0));
        EXPECT_THROW(readers[i](t), rtl::EReadError) << "size " << sizes[i];
    }
}

} // namespace
