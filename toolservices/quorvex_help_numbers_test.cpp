/*
 * Checks HelpFnameFromN on table entries and on numbers below, above and between entries. It also
 * checks the contexts the tool dialogs pass, each of which must have a page of its own.
 */
#include "toolservices/quorvex_help_numbers.h"

#include <gtest/gtest.h>

namespace quorvex_help_numbers {
namespace {

TEST(HelpFnameFromN, PagesAndTheDefault) {
    const struct {
        int32_t n;
        const char16_t* page;
    } cases[] = {
        {1245, u"textchoose_dlg#textual_date_setting"},
        {1250, u"choosing_from_standard_opendia"},
        {5870, u"Plot-contexts"},
        {5880, u"Export_KWDB_data"},
        {5890, u"File_deleter"},
        {0, u"getting_started"},
        {99999, u"getting_started"},
        {-1, u"getting_started"},
        {5920, u"getting_started"},
        {6090, u"getting_started"},
        {1246, u"getting_started"},
    };
    // The streamed number labels each failure with the input that produced it.
    for (const auto& c : cases)
        EXPECT_EQ(HelpFnameFromN(c.n), c.page) << c.n;
    // Every context the tool dialogs pass has a page of its own.
    for (int32_t n : {1310, 1440, 1490, 2390, 3240, 3340, 3390, 3490, 3520, 4850, 5210, 5310})
        EXPECT_NE(HelpFnameFromN(n), u"getting_started") << n;
}

} // namespace
} // namespace quorvex_help_numbers
