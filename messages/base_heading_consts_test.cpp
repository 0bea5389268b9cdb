/*
 * Checks HStringFromN on chosen caption and hint numbers, unused and out-of-range ones included,
 * then counts every non-empty text in the scanned range.
 */
#include "messages/base_heading_consts.h"

#include <gtest/gtest.h>

namespace {

using base_heading_consts::HStringFromN;

TEST(HStringFromN, CaptionsAndHints) {
    struct Case {
        int32_t n;
        const char16_t* text;
    };
    const Case cases[] = {
        {100, u"N"},
        {102, u"Freq."},
        {102 + 32768, u"frequency"},
        {101 + 32768, u""}, // a column without a hint
        {2400, u""},        // the word-list index has no texts of its own
        {1101, u"Concordance"},
        {1101 + 32768, u"click to sort"},
        {2027, u"stoplist types removed"},
        {2028, u"1-letter words"},
        {2077, u"50-letter words"},
        {2078, u""},
        {2117 + 32768, u""},
        {2107 + 32768, u"text times & dates"},
        {3508, u"Set"},
        {3504 + 32768, u"Centre"},
        {0, u""},
        {-1, u""},
        {32768, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HStringFromN(c.n), c.text) << c.n;
}

TEST(HStringFromN, EveryCaptionAndHintOfTheCatalogue) {
    int captions = 0;
    int hints = 0;
    // Numbers below 32768 count as captions and those from 32768 to 65535 as hints; negative
    // numbers are not scanned.
    for (int32_t n = 0; n < 2 * 32768; ++n) {
        if (HStringFromN(n).empty())
            continue;
        (n < 32768 ? captions : hints) += 1;
    }
    // There are fewer hints than captions because only some columns carry one.
    EXPECT_EQ(captions, 265);
    EXPECT_EQ(hints, 154);
}

} // namespace
