/*
 * Tests the free sentence functions: which characters end a sentence, what counts as a heading,
 * and 1-based end and start positions in strings. It also checks sentence ends found by pointer in
 * UTF-16 and byte buffers, line-break joining and cleanup, and the splitting of paragraphs into
 * sentences by length, by separator and automatically, across scripts.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "intl/locales.h"
#include "textproc/my_string_functions_testing.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

using my_string_functions_testing::Items;

TEST(SentenceEnds, TerminatorsAndHeadings) {
    const struct {
        char16_t c;
        bool terminator;
    } cases[] = {{u'.', true},       {u'?', true},      {u'!', true},      {u'A', false},
                 {u';', false},      {u'\u3002', true}, {u'\u0589', true}, {u' ', false},
                 {u'\u00E9', false}, {u'\u2026', false}};
    for (const auto& c : cases) {
        // The code of a failing character is printed with the failure.
        EXPECT_EQ(msf::IsPotentialSentenceTerminator(c.c), c.terminator) << int(c.c);
    }
    EXPECT_TRUE(msf::IsAHeading(u"Chapter One", u""));
    // A closing bracket after a point still ends a sentence, and brackets with no letters are no
    // heading.
    EXPECT_FALSE(msf::IsAHeading(u"He left.)", u""));
    EXPECT_TRUE(msf::IsAHeading(u"(Notes)", u""));
    EXPECT_FALSE(msf::IsAHeading(u")]", u""));
    EXPECT_TRUE(msf::IsAHeading(u"Title:", u":"));
    EXPECT_FALSE(msf::IsAHeading(u"Title", u":"));
}

TEST(SentenceEnds, PositionsInStrings) {
    // From 1 the point of "Mr." at 3 is found, from 4 the one after "left" at 15; from 16 there is
    // no terminator and the result is the length, 20.
    EXPECT_EQ(msf::EndOfSentence(1, u"Mr. Smith left. Then"), 3);
    EXPECT_EQ(msf::EndOfSentence(4, u"Mr. Smith left. Then"), 15);
    EXPECT_EQ(msf::EndOfSentence(16, u"Mr. Smith left. Then"), 20);
    // -1 for terminators and spaces only, and for a start past the end.
    EXPECT_EQ(msf::EndOfSentence(1, u"... !"), -1);
    EXPECT_EQ(msf::EndOfSentence(9, u"abc"), -1);
    // The point in 3.5 is followed by a digit, so the end is the point after m, at 6.
    EXPECT_EQ(msf::EndOfSentence(1, u"3.5 m. Next"), 6);
    // The lower-case start is passed over for the "A" of "And" at 12; with no capital at all the
    // result is -1.
    EXPECT_EQ(msf::FirstValidStartOfSentence(u"  the end. And more", 1), 12);
    EXPECT_EQ(msf::FirstValidStartOfSentence(u"  The end.", 1), 3);
    EXPECT_EQ(msf::FirstValidStartOfSentence(u"all lower case", 1), -1);
    // A second point is skipped and the x at 5 is the first letter; a digit counts too, at 3.
    EXPECT_EQ(msf::FirstLetterOrDigitPosAfterSentenceEnd(u". . x", 1), 5);
    EXPECT_EQ(msf::FirstLetterOrDigitPosAfterSentenceEnd(u". 7 x", 1), 3);
    EXPECT_TRUE(msf::FirstCharAfterSentenceEndUpperCase(u"a. B", 4));
    EXPECT_FALSE(msf::FirstCharAfterSentenceEndUpperCase(u"a. bc", 4));
    EXPECT_TRUE(msf::FirstLetterIsCapitalised(u"\u00C9cole"));
    EXPECT_FALSE(msf::FirstLetterIsCapitalised(u""));
    // Position 5 is the first of two spaces; the word after them is the one checked.
    EXPECT_TRUE(msf::NextWordCapitalised(u"end.  Next", 5));
    EXPECT_FALSE(msf::NextWordCapitalised(u"end.  next", 5));
}

TEST(SentenceEnds, InBuffers) {
    const char16_t text[] = u"Dr. smith came. He left? Yes";
    const char16_t* end = msf::NextAutoFoundSentenceEndW(text);
    EXPECT_EQ(end - text, 15); // after "came.", not after "Dr."
    // The search goes on from the returned pointer, one past the terminator: after "?" at 24.
    EXPECT_EQ(msf::NextAutoFoundSentenceEndW(end) - text, 24);
    // No acceptable end: the end of the looked-at stretch.
    const char16_t* last = msf::NextAutoFoundSentenceEndW(text + 24);
    EXPECT_EQ(last - text, 28);
    EXPECT_EQ(msf::NextAutoFoundSentenceEndW(last), last);
    // With one character left before the end, p itself comes back.
    EXPECT_EQ(msf::NextAutoFoundSentenceEndW(text + 27), text + 27);
    // The stretch is at most 250 characters beyond p.
    std::u16string longText(400, u'x');
    EXPECT_EQ(msf::NextAutoFoundSentenceEndW(longText.c_str()) - longText.c_str(), 251);
    const char bytes[] = "It is 3.5 m. \xC9tait";
    // A byte above 127 after "m. " is not taken as lower case, so the end is just past that point,
    // at 12.
    EXPECT_EQ(msf::NextAutoFoundSentenceEndA(bytes) - bytes, 12);
    EXPECT_FALSE(msf::NextValidNotLowercaseA(bytes + 7, bytes + 12));
}

TEST(LineBreaks, JoiningAndCleaning) {
    // A single CR LF becomes a space; an empty line keeps both breaks.
    EXPECT_EQ(msf::FlowingTextWithLineBreaksHandled(u"one\r\ntwo\r\n\r\nthree"),
              u"one two\r\n\r\nthree");
    // A line starting with spaces keeps the break before it, but its own single break is joined.
    EXPECT_EQ(msf::FlowingTextWithLineBreaksHandled(u"one\r\n  indented\r\nx"),
              u"one\r\n  indented x");
    // A 121-character line makes the text flowing, and flowing text comes back unchanged; 120 is
    // not enough.
    const String flowing = String(121, u'a') + u"\r\nb";
    EXPECT_TRUE(msf::IsFlowingText(flowing));
    EXPECT_EQ(msf::FlowingTextWithLineBreaksHandled(flowing), flowing);
    EXPECT_FALSE(msf::IsFlowingText(String(120, u'a') + u"\r\nb"));
    // A later line counts its LF: 120 characters after the LF make 121.
    EXPECT_TRUE(msf::IsFlowingText(u"a\r\n" + String(120, u'b') + u"\r\n"));
    // A final line without a break does not count, however long.
    EXPECT_FALSE(msf::IsFlowingText(u"a\r\n" + String(500, u'b')));

    // A line of blanks is emptied but kept, and the blanks after the last break stay.
    EXPECT_EQ(msf::RemovedEmptyLinesOf(u"a\r\n \t\r\nb\r\n  "), u"a\r\n\r\nb\r\n  ");
    // Only spaces are stripped, and only after a line break: the first line and the tab stay.
    EXPECT_EQ(msf::StrippedSpacesAtLineStarts(u"  a\r\n   b\r\n\tc"), u"  a\r\nb\r\n\tc");
}

TEST(SentenceSplitting, LetterCount) {
    // With a minimum of 6, the unterminated tail is kept only when the first argument is true.
    const auto s =
        msf::SentencesExtractedFromParagraph(false, 6, u"Mr. Smith left. Then he came back");
    EXPECT_EQ(Items(*s), (std::vector<String>{u"Mr. Smith left."}));
    const auto u =
        msf::SentencesExtractedFromParagraph(true, 6, u"Mr. Smith left. Then he came back");
    EXPECT_EQ(Items(*u), (std::vector<String>{u"Mr. Smith left.", u"Then he came back"}));
    // Text before the first capital is dropped; a digit after the point does not end.
    const auto d =
        msf::SentencesExtractedFromParagraph(false, 3, u"... and It is 3.5 m long. ok Ab.");
    EXPECT_EQ(Items(*d), (std::vector<String>{u"It is 3.5 m long."}));
}

TEST(SentenceSplitting, BySeparator) {
    // Pieces are trimmed, so " B." becomes "B.".
    const auto s = msf::SentencesFromParagraph(u"A.| B.", u"|", intl::LCID_EN_US, 100);
    EXPECT_EQ(Items(*s), (std::vector<String>{u"A.", u"B."}));
    // With a two-character separator, the single | at the end stays in the last piece.
    const auto t = msf::SentencesFromParagraph(u"One||Two|", u"||", intl::LCID_EN_US, 100);
    EXPECT_EQ(Items(*t), (std::vector<String>{u"One", u"Two|"}));
    const auto u = msf::SentencesFromParagraph(u"A.|B.", u"|", intl::LCID_EN_US, 100);
    EXPECT_EQ(Items(*u), (std::vector<String>{u"A.", u"B."}));
}

TEST(SentenceSplitting, Automatic) {
    // Short sentences such as "Go." and "Stop." end up inside the next one. Abbreviations such as
    // e.g. and z.B. and a decimal point end nothing, an inverted question mark opens a sentence
    // and the ideographic full stop ends one.
    const struct {
        String para;
        std::vector<String> sentences;
    } cases[] = {
        {u"Go. Stop. Then the long sentence ends here.",
         {u"Go. Stop. Then the long sentence ends here."}},
        {u"We saw it, e.g. this one, at noon. It is 3.5 m long and quite tall.",
         {u"We saw it, e.g. this one, at noon.", u"It is 3.5 m long and quite tall."}},
        {u"Das ist z.B. ein Satz, der lang genug ist. Hier beginnt der zweite Satz!",
         {u"Das ist z.B. ein Satz, der lang genug ist.", u"Hier beginnt der zweite Satz!"}},
        {u"\u00BFQu\u00E9 pasa con todo esto? \u00C9l no lo sabe todav\u00EDa.",
         {u"\u00BFQu\u00E9 pasa con todo esto?", u"\u00C9l no lo sabe todav\u00EDa."}},
        {u"\u8FD9\u662F\u7B2C\u4E00\u4E2A\u53E5\u5B50\uFF0C\u5B83\u5F88\u957F\u5F88\u957F\u5F88"
         u"\u957F\u5F88\u957F\u5F88\u957F\u5F88\u957F\u3002\u8FD9\u662F\u7B2C\u4E8C\u4E2A\u53E5"
         u"\u5B50\u3002",
         {u"\u8FD9\u662F\u7B2C\u4E00\u4E2A\u53E5\u5B50\uFF0C\u5B83\u5F88\u957F\u5F88\u957F\u5F88"
          u"\u957F\u5F88\u957F\u5F88\u957F\u5F88\u957F\u3002",
          u"\u8FD9\u662F\u7B2C\u4E8C\u4E2A\u53E5\u5B50\u3002"}},
        // A short tag hides its letters: "<i>" is no lower-case start after the point.
        {u"The first sentence is long enough.<i> The second one is long too.",
         {u"The first sentence is long enough.<i>", u"The second one is long too."}},
        {u"", {}},
        // A letter beyond the first plane is a letter: a CJK letter of Extension B after "。"
        // begins the next sentence, and a capital mathematical letter after ". " begins one.
        {u"\u8FD9\u662F\u7B2C\u4E00\u4E2A\u53E5\u5B50\uFF0C\u5B83\u5F88\u957F\u5F88\u957F\u5F88"
         u"\u957F\u5F88\u957F\u5F88\u957F\u5F88\u957F\u3002\U00020000\u662F\u7B2C\u4E8C\u4E2A\u53E5"
         u"\u5B50\u3002",
         {u"\u8FD9\u662F\u7B2C\u4E00\u4E2A\u53E5\u5B50\uFF0C\u5B83\u5F88\u957F\u5F88\u957F\u5F88"
          u"\u957F\u5F88\u957F\u5F88\u957F\u5F88\u957F\u3002",
          u"\U00020000\u662F\u7B2C\u4E8C\u4E2A\u53E5\u5B50\u3002"}},
        {u"The first sentence ends here. \U0001D401nd this runs on.",
         {u"The first sentence ends here.", u"\U0001D401nd this runs on."}},
    };
    for (const auto& c : cases) {
        // An empty separator makes the split automatic.
        const auto s = msf::SentencesFromParagraph(c.para, u"", intl::LCID_EN_US, 10);
        EXPECT_EQ(Items(*s), c.sentences) << std::string(c.para.begin(), c.para.end());
    }
}

} // namespace
