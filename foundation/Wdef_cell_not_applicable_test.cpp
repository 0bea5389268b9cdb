/*
 * Checks one cell per starting value: the empty-cell marker, the not-applicable marker itself and
 * an ordinary number.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace Wdef {
namespace {

TEST(SetDataRecStringNonApplicable, ShowsOnlyTheMainWord) {
    for (float v : {-999998.0f, -999999.0f, 12.5f}) {
        TGrid_data_rec rec;
        rec.data_type = ddt_number;
        rec.n_and_disp.computed_value = v;
        // All three pieces and both affix flags are set so the test can see the prefix and suffix
        // switched off.
        rec.word_details = {u"pre", u"word", u"suf"};
        rec.Show_prefix = true;
        rec.show_suffix = true;
        SetDataRecStringNonApplicable(rec);
        // Only the empty-cell marker yields an empty word. Every other value, including -999999.0
        // itself, yields "n/a" with the value set to -999999.0.
        EXPECT_EQ(rec.word_details[my_types::dgso_main], v == -999998.0f ? u"" : u"n/a") << v;
        EXPECT_EQ(rec.n_and_disp.computed_value, v == -999998.0f ? v : -999999.0f) << v;
        EXPECT_EQ(rec.data_type, ddt_string);
        EXPECT_TRUE(rec.show_word);
        EXPECT_FALSE(rec.Show_prefix);
        EXPECT_FALSE(rec.show_suffix);
        EXPECT_TRUE(rec.NonApplicable);
    }
}

} // namespace
} // namespace Wdef
