/*
 * Checks splitting with and without trimming, empty pieces, a trailing separator, an empty string,
 * and the skipped LF after a separator.
 */
#include "textproc/my_string_functions_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<rtl::String> Pieces(const rtl::TStringList& list) {
    std::vector<rtl::String> v;
    for (int32_t i = 0; i < list.Count(); ++i) {
        v.push_back(list.Get(i));
    }
    return v;
}

TEST(StringListFromString, SplitsAtTheSeparator) {
    struct Case {
        char16_t sep;
        rtl::String s;
        std::vector<rtl::String> want;
    };
    // For "," in "a, b,,c," the leading blank of " b" is kept, the doubled "," gives an empty
    // piece and the trailing one an empty last piece.
    const Case cases[] = {
        {u',', u"a, b,,c,", {u"a", u" b", u"", u"c", u""}},
        {u',', u"abc", {u"abc"}},
        {u',', u"", {u""}},
        {u',', u",\nx", {u"", u"x"}}, // an LF right after the separator is skipped
        {u'\r', u"x\r\n y ", {u"x", u"y"}},
        {u' ', u"a\t b ", {u"a", u"b", u""}}, // pieces trimmed for a blank separator
        {u';', u" a ; b", {u" a ", u" b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pieces(*my_string_functions::StringListFromString(c.sep, c.s)), c.want)
            << rtl::StringToUtf8(c.s);
    }
    // The default splits at CR, with or without an LF after it.
    EXPECT_EQ(Pieces(*my_string_functions::StringListFromString(u"p\r\nq\rr")),
              (std::vector<rtl::String>{u"p", u"q", u"r"}));
}

} // namespace
