#include "foundation/convert_old_record_types.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/bytes.h"
#include "rtl/streams.h"

namespace {

using convert_old_record_types::ReadOldGridHeadings;

// An older heading laid out by hand: right aligned, editable in either case, minimum 0.5,
// 2 decimals, colours 0x112233 / 0x445566, numerical and visible, true column 3, 72 pixels,
// lower case, may_have_old_data_unsafe, previous decimals 1, word wrap, percent data, version 2,
// help 2770, number 103, and five column values 1 to 5.
std::vector<uint8_t> OldHeading() {
    std::vector<uint8_t> b(60, 0);
    b[0] = 2;
    b[2] = 3;
    rtl::PutFloat(&b[3], 0.5f);
    b[7] = 2;
    rtl::PutInt32(&b[8], 0x112233);
    rtl::PutInt32(&b[12], 0x445566);
    b[18] = 1;
    b[19] = 1;
    rtl::PutInt16(&b[20], 3);
    rtl::PutInt16(&b[22], 72);
    b[24] = 2;
    b[26] = 1;
    b[27] = 1;
    b[28] = 1;
    b[30] = 1;
    b[31] = 2;
    rtl::PutInt32(&b[32], 2770);
    rtl::PutInt32(&b[36], 103);
    for (int k = 0; k < 5; ++k)
        rtl::PutFloat(&b[40 + 4 * k], static_cast<float>(k + 1));
    return b;
}

TEST(ReadOldGridHeadings, LongFormBecomesACurrentHeading) {
    rtl::TBytesStream s(OldHeading());
    bool ok = false;
    const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 3, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.Position(), 60);
    EXPECT_EQ(h.alignment, Wdef::right_aligned);
    EXPECT_EQ(h.editable, Wdef::tanto_faz);
    EXPECT_EQ(h.minimum, 0.5f);
    EXPECT_EQ(h.decimals, 2);
    EXPECT_EQ(h.vestigial_TextColour, 0);
    EXPECT_EQ(h.user_specified_background, 0);
    EXPECT_TRUE(h.numerical);
    EXPECT_TRUE(h.heading_visible);
    EXPECT_FALSE(h.allow_case_change);
    EXPECT_EQ(h.original_column, 3);
    EXPECT_EQ(h.pixel_width96, 72);
    EXPECT_EQ(h.output_case, Wdef::lower_case_output);
    EXPECT_FALSE(h.may_have_old_data_unsafe);
    EXPECT_EQ(h.previous_decimals, 1);
    EXPECT_TRUE(h.wordwrap);
    EXPECT_FALSE(h.has_custom_heading);
    EXPECT_TRUE(h.percent_data);
    EXPECT_EQ(h.version, 2);
    EXPECT_EQ(h.HelpContext, 2770);
    EXPECT_EQ(h.localization_number, 103);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.column_data.descriptives[k], k + 1.0f);
    EXPECT_EQ(h.column_data.descriptives[5], 0.0f);
    EXPECT_EQ(h.span, basic_types::span_R51);
    EXPECT_TRUE(h.hint.empty());
    EXPECT_TRUE(h.heading.empty());
}

TEST(ReadOldGridHeadings, VersionZeroHasNoColumnValues) {
    rtl::TBytesStream s(OldHeading()); // 60 bytes; version 0 takes only 40
    bool ok = false;
    const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 0, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.Position(), 40);
    EXPECT_EQ(h.localization_number, 103);
    EXPECT_EQ(h.column_data.descriptives[0], 0.0f);
}

TEST(ReadOldGridHeadings, AHeadingCutShortFails) {
    for (std::size_t size : {0u, 1u, 59u}) {
        std::vector<uint8_t> b = OldHeading();
        b.resize(size);
        rtl::TBytesStream s(b);
        bool ok = true;
        const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 1, ok);
        EXPECT_FALSE(ok) << size;
        EXPECT_EQ(h.localization_number, 0);
        EXPECT_EQ(h.span, basic_types::span_L50);
        EXPECT_FALSE(h.heading_visible);
    }
}

} // namespace
