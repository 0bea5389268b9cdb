#include "messages/headings_info_UNit.h"

#include <gtest/gtest.h>

namespace headings_info_UNit {
namespace {

TEST(VisibleHeaderInfoList, LinesCarryTheirRecords) {
    TVisibleHeaderInfoList list;
    EXPECT_EQ(list.AddOne(u"Word", {false, false, 1}), 0);
    EXPECT_EQ(list.AddOne(u"Freq.", {true, false, 2}), 1);
    EXPECT_EQ(list.Strings(1), u"Freq.");
    EXPECT_TRUE(list.GetAHeaderInfo(1).is_numerical);
    EXPECT_EQ(list.GetAHeaderInfo(1).original_Col_num, 2);

    // Bad indices and a line without a holder give the zero record.
    list.Add(u"plain");
    for (int32_t i : {-1, 2, 3}) {
        const THeaderInfoRec r = list.GetAHeaderInfo(i);
        EXPECT_FALSE(r.is_numerical || r.is_concordance || r.original_Col_num != 0) << i;
    }
    // The holders are the list's: Clear frees them (the sanitizer build checks there is no leak).
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.AddOne(u"N", {true, true, 5});
}

} // namespace
} // namespace headings_info_UNit
