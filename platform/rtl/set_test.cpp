/*
 * Checks Set in constant expressions, its operators and membership rules, and its stored form
 * against hand-worked bytes, with round trips through FromBytes.
 */
#include "rtl/set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum TKind : uint8_t { k0, k1, k2, k3, k7 = 7, k8 = 8, k15 = 15, k16 = 16, k255 = 255 };
using Kinds = rtl::Set<TKind>;

constexpr Kinds kSmall{k0, k3};
// Because these are constexpr, the constructor and Contains are checked at compile time.
static_assert(kSmall.Contains(k3) && !kSmall.Contains(k1), "usable in constant expressions");
static_assert((kSmall + Kinds{k1}).Contains(k1));

TEST(SetOperations, UnionDifferenceIntersectionAndMembers) {
    const Kinds a{k0, k1, k8};
    const Kinds b{k1, k8, k255};
    EXPECT_EQ(a + b, (Kinds{k0, k1, k8, k255}));
    EXPECT_EQ(a - b, (Kinds{k0}));
    EXPECT_EQ(a * b, (Kinds{k1, k8}));
    EXPECT_NE(a, b);
    EXPECT_TRUE((a - a).Empty());
    EXPECT_TRUE(Kinds().Empty());
    Kinds c;
    c.Include(k255);
    c.Include(k255);
    c.Exclude(k3); // absent: nothing
    EXPECT_EQ(c, (Kinds{k255}));
    c.Exclude(k255);
    EXPECT_TRUE(c.Empty());
}

TEST(SetStoredForm, BitIOfTheSetIsBitIMod8OfByteIDiv8) {
    struct Case {
        Kinds set;
        size_t n;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {{}, 1, {0x00}},
        {{k0, k3, k7}, 1, {0x89}},
        {{k0, k8, k15}, 2, {0x01, 0x81}},
        {{k1, k16}, 4, {0x02, 0x00, 0x01, 0x00}},
        {{k1, k8}, 1, {0x02}}, // a member beyond the stored bytes is not stored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set.ToBytes(c.n), c.bytes) << "n = " << c.n;
        const Kinds back = Kinds::FromBytes(c.bytes.data(), c.n);
        // FromBytes of n bytes of 0xFF holds every member below 8n, so this is the set cut down to
        // what n bytes can hold.
        EXPECT_EQ(back, c.set * Kinds::FromBytes(std::vector<uint8_t>(32, 0xFF).data(), c.n));
    }
    const std::vector<uint8_t> full = Kinds{k255}.ToBytes(32);
    EXPECT_EQ(full.size(), 32u);
    // k255 is bit 7 of byte 31.
    EXPECT_EQ(full[31], 0x80);
    EXPECT_EQ(Kinds::FromBytes(full.data(), 32), (Kinds{k255}));
    std::vector<uint8_t> wide = full;
    wide.resize(34, 0);
    EXPECT_EQ(Kinds{k255}.ToBytes(34), wide) << "bytes beyond the 32nd are zero";
}

} // namespace
