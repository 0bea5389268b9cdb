#include "messages/my_xml.h"

#include <gtest/gtest.h>

namespace {

using my_xml::LegalXMLElementTypeNamefromString;

TEST(LegalXMLElementTypeNamefromString, KeepsOnlyAsciiLettersInOrder) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"Freq. 2_a", u"Freqa"},
        {u"", u""},
        {u"% 12_ .#", u""},
        {u"tokens (running words) in text", u"tokensrunningwordsintext"},
        // The neighbours of the letter ranges in ASCII.
        {u"@AZ[`az{", u"AZaz"},
        // Letters outside ASCII: accented, full-width, Greek, and one outside the BMP.
        {u"Caf\u00e9 \uff21\u03b1b\U0001d400c", u"Cafbc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegalXMLElementTypeNamefromString(c.in), c.out) << rtl::StringToUtf8(c.in);
}

} // namespace
