/*
 * Checks that a new language list keeps its code, starts with SaveUnicode set, and adds strings.
 */
#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

TEST(WinGenOkLanguages, LanguageStringListKeepsItsLanguage) {
    WinGenOk::TLanguageStringlist list(0x0416);
    EXPECT_EQ(list.Language, 0x0416u);
    EXPECT_TRUE(list.SaveUnicode);
    list.Add(u"palavra");
    EXPECT_EQ(list.Count(), 1);
}
