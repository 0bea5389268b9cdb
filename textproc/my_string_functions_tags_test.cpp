/*
 * Tests for the tag and markup routines of my_string_functions. They cover stripping or keeping
 * bracketed tags, the forms of single tags, tag values and word splits, and walks over tagged text
 * that hand each hit to a study callback. They also cover reading markup-free text from a tagged
 * file and from a document archive. Each TagFilesTest case gets its own temporary folder, named
 * after the test. TearDown restores the zip layer's entry-size limit, because one test lowers it.
 * Docx builds an archive from in-memory entries by writing them under a src folder and adding each
 * one by its path relative to that folder.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"
#include "zip/archive.h"

namespace {

using rtl::String;
namespace msf = my_string_functions;
namespace fs = std::filesystem;

// Converts to UTF-8 so that failing inputs can be streamed into gtest messages.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

String FromPath(const fs::path& p) {
    return rtl::Utf8ToString(p.string());
}

// Missing parent folders are created first, so that entry names with subfolders such as
// "word/document.xml" can be written; binary truncating mode keeps the bytes exactly as given.
void WriteAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class TagFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The test name in the prefix keeps parallel or repeated tests from sharing files.
        dir_ = qx_testing::MakeTempFolder(
            "qx_tags_test_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override {
        // Undoes the lower limit that DocumentTextFailsSafely sets, so later tests in the same
        // process read archives under the default limit.
        zip::SetMaxEntrySize(zip::kDefaultMaxEntrySize);
        fs::remove_all(dir_);
    }

    // A document archive holding the given entries (name, UTF-8 bytes).
    String Docx(const std::vector<std::pair<std::string, std::string>>& entries) {
        const fs::path src = dir_ / "src";
        fs::remove_all(src);
        for (const auto& [name, bytes] : entries) {
            WriteAll(src / name, bytes);
        }
        const fs::path docx = dir_ / "test.docx";
        zip::TZipArchive z;
        z.Create(FromPath(docx));
        // With BaseDir set and spRelativePath, each entry is stored under its name relative to
        // src, e.g. "word/Document.xml", which is the name the archive readers see.
        z.BaseDir = FromPath(src);
        for (const auto& [name, bytes] : entries) {
            z.AddFiles(FromPath(src / name), zip::spRelativePath);
        }
        z.Close();
        return FromPath(docx);
    }

    fs::path dir_;
};

TEST(WithoutMarkup, DropsShortTags) {
    struct Case {
        String s;
        int32_t maxTagLen;
        String want;
    };
    // Per these cases, a limit of 2 is enough to drop "<b>" but 1 is not, and 0 drops nothing; an
    // unclosed "<" is removed with the rest of the text only when the rest fits the limit; a
    // second "<" before the ">" does not start a new tag ("x<a<b>y").
    const Case cases[] = {
        {u"a<b>c", 10, u"ac"},
        {u"a<b>c", 2, u"ac"},
        {u"a<b>c", 1, u"a<b>c"},         // the tag is longer than allowed
        {u"a<bc", 10, u"a"},             // unclosed near the end: the rest goes
        {u"a<bcdefgh", 3, u"a<bcdefgh"}, // unclosed and far from the end: kept
        {u"x<a<b>y", 10, u"xy"},
        {u"<p>one</p> <p>two</p>", 5, u"one two"},
        {u"< far away > <b>", 3, u"< far away > "},
        {u"no tags", 5, u"no tags"},
        {u"a<b>c", 0, u"a<b>c"},
        {u"", 5, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::WithoutMarkup(c.s, c.maxTagLen), c.want) << U8(c.s) << " " << c.maxTagLen;
    }
    // The overload with explicit delimiters behaves the same way: the unclosed "[y" at the end
    // goes.
    EXPECT_EQ(msf::WithoutMarkup(u"a[x]b[y", u'[', u']', 5), u"ab");
}

TEST(MarkupWithoutText, KeepsOnlyTheTags) {
    EXPECT_EQ(msf::MarkupWithoutText(u"x<a>y<b>z"), u"<a><b>");
    // Only complete tags are kept; the trailing unclosed "<b" is dropped.
    EXPECT_EQ(msf::MarkupWithoutText(u"x<a>y<b"), u"<a>");
    EXPECT_EQ(msf::MarkupWithoutText(u"plain"), u"");
    EXPECT_EQ(msf::MarkupWithoutText(u"a[1]b[2]", u'[', u']'), u"[1][2]");
}

TEST(LookingAtTags, TagsAndTheirForms) {
    // Closing paragraph, div and head tags are matched in any letter case.
    EXPECT_EQ(msf::ParaDivHeadingEndToCRLF(u"one</P>two</Div>three</head>"),
              u"one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(msf::IsAnOffTag(u"</b>"));
    EXPECT_FALSE(msf::IsAnOffTag(u"<b>"));
    EXPECT_TRUE(msf::IsAllUppercase(u"<NN1> 42"));
    EXPECT_TRUE(msf::IsAllUppercase(u""));
    EXPECT_FALSE(msf::IsAllUppercase(u"<Nn>"));
    // A lowercase non-ASCII letter fails the test just as an ASCII one does.
    EXPECT_FALSE(msf::IsAllUppercase(u"\u00c9\u00e9"));
    EXPECT_TRUE(msf::ContainsAPercent(u"<%x>"));
    EXPECT_FALSE(msf::ContainsAPercent(u"<x>"));
    EXPECT_EQ(msf::SameTagButSwitchedOff(u"<b>"), u"</b>");
    // Attributes stay in place after the inserted slash.
    EXPECT_EQ(msf::SameTagButSwitchedOff(u"<font size=2>"), u"</font size=2>");
    EXPECT_EQ(msf::SameTagButSwitchedOff(u"b>"), u"/b>");
    EXPECT_EQ(msf::SameTagButSwitchedOff(u""), u"");
    EXPECT_EQ(msf::TagOnNumbered(u"<s>", 5), u"<s \"5\">");
    // Without a closing ">" there is nowhere to put the number, so the tag comes back unchanged.
    EXPECT_EQ(msf::TagOnNumbered(u"<s", 5), u"<s");
    EXPECT_TRUE(msf::AngleBracketedSubstringInString(u"a <b> c"));
    // A ">" that comes before the "<" does not form a bracketed substring.
    EXPECT_FALSE(msf::AngleBracketedSubstringInString(u"a > b < c"));
    EXPECT_EQ(msf::BothSlashesExtractFilename(u"a/b\\c.txt"), u"c.txt");
    EXPECT_EQ(msf::BothSlashesExtractFilename(u"a\\b/c.txt"), u"c.txt");
    EXPECT_EQ(msf::BothSlashesExtractFilename(u"c.txt"), u"c.txt");
}

TEST(LookingAtTags, ValuesWordsAndContext) {
    bool found = false;
    EXPECT_EQ(msf::SimpleTagValue(u"t", u"x<t> v </t>", found), u" v ");
    EXPECT_TRUE(found);
    EXPECT_EQ(msf::TrimmedSimpleTagValue(u"t", u"x<t> v </t>", found), u"v");
    EXPECT_TRUE(found);
    // found is False when the close comes before the open, when the open carries attributes, or
    // when the letter case differs; the value is then empty.
    EXPECT_EQ(msf::SimpleTagValue(u"t", u"</t>x<t>", found), u"");
    EXPECT_FALSE(found);
    EXPECT_EQ(msf::SimpleTagValue(u"t", u"<t a=1>x</t>", found), u"");
    EXPECT_FALSE(found);
    EXPECT_EQ(msf::SimpleTagValue(u"T", u"<t>x</t>", found), u"");
    EXPECT_FALSE(found);

    struct Split {
        String s, s0, s1, s2;
    };
    // The split gives the leading tag, the word, and the trailing tag. A tag inside the word
    // ("ca<N>ts") moves to s2 and the word closes up, while an unclosed "<N" stays part of the
    // word.
    const Split splits[] = {
        {u"cat<N>", u"", u"cat", u"<N>"},   {u"<N>cat", u"<N>", u"cat", u""},
        {u"ca<N>ts", u"", u"cats", u"<N>"}, {u"cat", u"", u"cat", u""},
        {u"cat<N", u"", u"cat<N", u""},
    };
    for (const Split& c : splits) {
        const basic_types::T3_Strings r = msf::PalavraFromString(c.s);
        EXPECT_EQ(r.s0, c.s0) << U8(c.s);
        EXPECT_EQ(r.s1, c.s1) << U8(c.s);
        EXPECT_EQ(r.s2, c.s2) << U8(c.s);
    }

    EXPECT_EQ(msf::ExtractMarkupDataFromText(u"x[[data]]y", u"[[", u"]]"), u"data");
    EXPECT_EQ(msf::ExtractMarkupDataFromText(u"x[[data", u"[[", u"]]"), u"");
    // A close delimiter that lies inside the open delimiter does not end the data, so both of
    // these inputs give nothing.
    EXPECT_EQ(msf::ExtractMarkupDataFromText(u"x##", u"##", u"#"), u""); // close inside open
    EXPECT_EQ(msf::ExtractMarkupDataFromText(u"x####", u"##", u"#"), u"");
    EXPECT_EQ(msf::ExtractMarkupDataFromText(u"x<<a>", u"<<", u">"), u"a");

    EXPECT_EQ(msf::PrecedingContext(u"abcdef", 3, 5), u"bcd");
    EXPECT_EQ(msf::PrecedingContext(u"abcdef", 3, 2), u"a");
    // A position of 0 has no preceding context.
    EXPECT_EQ(msf::PrecedingContext(u"abcdef", 0, 5), u"");
    EXPECT_EQ(msf::PrecedingContext(u"abcdef", 3, 1), u"");
}

TEST(StudyingTags, CountsAndStudiesStretches) {
    // With the second argument 1, one tag fewer is counted than with the default.
    EXPECT_EQ(msf::NumberOfTagsWithinChunk(u"<a><b><c>", 1), 2);
    EXPECT_EQ(msf::NumberOfTagsWithinChunk(u"<a><b><c>"), 3);
    // The unclosed "<b" is not counted.
    EXPECT_EQ(msf::NumberOfTagsWithinChunk(u"<a> <b"), 1);
    EXPECT_EQ(msf::NumberOfTagsWithinChunk(u""), 0);

    std::vector<String> seen;
    // The record passed to the callback carries the whole delimited span and its 1-based ordinal;
    // returning false keeps the walk going, and the result is the number of spans passed.
    const auto n = msf::FindAndStudyStringInText(
        u"x{a}y{b}z", u"{", u"}",
        [&](const basic_types::TStringAndIntegerRec& rec, int32_t) {
            seen.push_back(rec.s + u"#" + rtl::Utf8ToString(std::to_string(rec.i)));
            return false;
        },
        0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(seen, (std::vector<String>{u"{a}#1", u"{b}#2"}));

    struct Call {
        String before, tagged;
        int32_t percent, pos;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    const String text = u"abc<x>defg<y>h<z";
    // The text has 16 characters. "<x>" starts at position 4, so its percent is 4*100/16 = 25;
    // "<y>" starts at 11, and 1100/16 = 68.75 truncates to 68. before holds the 2 characters ahead
    // of each tag, and the unclosed "<z" is never reported.
    const int32_t passed = msf::FindAndStudyStringInText(
        text, u"<", u">",
        [&](const String& before, const String& tagged, int32_t percent, int32_t pos) {
            calls.push_back({before, tagged, percent, pos});
            return false;
        },
        2);
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(calls, (std::vector<Call>{{u"bc", u"<x>", 25, 4}, {u"fg", u"<y>", 68, 11}}));

    calls.clear();
    // A callback that returns true stops the walk at that hit, and that hit is still counted.
    EXPECT_EQ(msf::FindAndStudyStringInText(
                  text, u"<", u">",
                  [&](const String& b, const String& t, int32_t pc, int32_t pos) {
                      calls.push_back({b, t, pc, pos});
                      return true; // stop at the first
                  },
                  2),
              1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(StudyingTags, StudiesWordHitsInContext) {
    struct Hit {
        String before, word, after;
        int32_t percent, pos;
        bool operator==(const Hit&) const = default;
    };
    std::vector<Hit> hits;
    const auto study = [&](const String& b, const String& w, const String& a, int32_t pc,
                           int32_t pos) {
        hits.push_back({b, w, a, pc, pos});
        return pos > 5;
    };
    // In "aaa then aa" (11 characters), hits at 1 and 2 overlap and both are reported. Their
    // percents are 100/11 = 9 and 200/11 = 18, and the context of 3 characters is clipped at the
    // text edges. The callback returns true only at position 10 (90 percent), which ends the walk
    // with 3 hits counted.
    EXPECT_EQ(msf::FindAndStudyStringInText(u"aaa then aa", u"aa", study, 3), 3);
    EXPECT_EQ(hits, (std::vector<Hit>{{u"", u"aa", u"a t", 9, 1},
                                      {u"a", u"aa", u" th", 18, 2},
                                      {u"en ", u"aa", u"", 90, 10}}));
}

TEST(StudyingTags, OpenTagsWithoutTheirCloses) {
    struct Case {
        String text;
        bool skipPercent, upperCaseOnly;
        String want;
    };
    // The result is the first open tag left without a matching close. upperCaseOnly passes over
    // lowercase tags; skipPercent passes over tags that contain "%". A stray close tag is ignored,
    // and a close that repeats the open's attributes still matches it.
    const Case cases[] = {
        {u"<b>bold</b> <i>open", false, false, u"<i>"},
        {u"<b>bold</b> <i>open", false, true, u""},
        {u"<b>bold</b> <i>open <B>x", false, true, u"<B>"},
        {u"<%x%> <y>", true, false, u"<y>"},
        {u"<%x%> <y>", false, false, u"<%x%>"},
        {u"</x> <a href=1>link</a href=1>", false, false, u""},
        {u"<a>x</a> <c", false, false, u""}, // the walk ends at a "<" without ">"
        {u"no tags", false, false, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::OpenWithoutCloseTagInText(u"", u"", c.text, c.skipPercent, c.upperCaseOnly,
                                                 5, nullptr),
                  c.want)
            << U8(c.text);
    }

    std::vector<basic_types::T2StringsAndIntegerRec> asked;
    const String text = u"ab <x> cd <y> ef <z>";
    // Each candidate reaches the callback with its position in int_, the tag in s1 and the 3
    // characters before it in s2. "<x>" starts at 4 and "<y>" at 11. Returning true accepts the
    // candidate as the result and ends the asking.
    const String found = msf::OpenWithoutCloseTagInText(
        u"", u"", text, false, false, 3, [&](const basic_types::T2StringsAndIntegerRec& rec) {
            asked.push_back(rec);
            return rec.s1 == u"<y>";
        });
    EXPECT_EQ(found, u"<y>");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].int_, 4);
    EXPECT_EQ(asked[0].s1, u"<x>");
    EXPECT_EQ(asked[0].s2, u"ab ");
    EXPECT_EQ(asked[1].int_, 11);
    EXPECT_EQ(asked[1].s2, u"cd ");
}

TEST_F(TagFilesTest, MarkupFreeTextFromAFile) {
    const fs::path f = dir_ / "tagged.txt";
    // The tag longer than the limit of 5 survives. The function ends the text with CRLF, and the
    // file's bytes must decode to the UTF-16 text in the expectation.
    WriteAll(f, "\xEF\xBB\xBF<p>caf\xC3\xA9</p><very long tag here>");
    EXPECT_EQ(msf::MarkupFreeTextFromAFile(FromPath(f), 5), u"caf\u00e9<very long tag here>\r\n");
}

TEST_F(TagFilesTest, DocumentTextOfParagraphsAndRuns) {
    // From the expectation: each paragraph becomes one CRLF-ended line and its runs join with no
    // separator. The empty paragraph adds no line. Entities are left undecoded. Of an
    // AlternateContent, only the Fallback text is kept. Text inside a table in the paragraph is
    // included, and empty text elements add nothing.
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<w:document><w:body>"
        "<w:p w:rsidR=\"1\"><w:pPr><w:tabs/></w:pPr>"
        "<w:r><w:t>Hel</w:t></w:r><w:r><w:tab/><w:t xml:space=\"preserve\">lo</w:t></w:r></w:p>"
        "<w:p/>"
        "<w:p><w:r><w:t>W\xC3\xB6rld &amp; co</w:t></w:r></w:p>"
        "<w:p><mc:AlternateContent><mc:Choice><w:t>choice</w:t></mc:Choice>"
        "<mc:Fallback><w:t>fallback</w:t></mc:Fallback></mc:AlternateContent>"
        "<w:t/><w:t xml:space=\"preserve\"/><w:tbl><w:t>!</w:t></w:tbl></w:p>"
        "</w:body></w:document>";
    const String docx = Docx({{"[Content_Types].xml", "<Types/>"}, {"word/Document.xml", body}});
    EXPECT_EQ(msf::DOCXFileText(docx), u"Hello\r\nW\u00f6rld &amp; co\r\nfallback!\r\n");

    // The part is found in any folder and any letter case.
    const String lower = Docx({{"word/document.xml", "<w:p><w:t>x</w:t></w:p>"}});
    EXPECT_EQ(msf::DOCXFileText(lower), u"x\r\n");
}

TEST_F(TagFilesTest, DocumentTextFailsSafely) {
    // Each failure gives an empty string rather than an error: a missing file, a file that is not
    // an archive, and an archive without a document part.
    EXPECT_EQ(msf::DOCXFileText(FromPath(dir_ / "missing.docx")), u"");
    const fs::path notZip = dir_ / "plain.docx";
    WriteAll(notZip, "just some text, not an archive");
    EXPECT_EQ(msf::DOCXFileText(FromPath(notZip)), u"");
    EXPECT_EQ(msf::DOCXFileText(Docx({{"word/other.xml", "<w:p><w:t>x</w:t></w:p>"}})), u"");
    // A document part larger than the zip layer's entry limit is not read.
    const String docx =
        Docx({{"word/document.xml", "<w:p><w:t>" + std::string(400, 'x') + "</w:t></w:p>"}});
    // The limit is lowered only after the archive is built, so only the reading is refused.
    zip::SetMaxEntrySize(100);
    EXPECT_EQ(msf::DOCXFileText(docx), u"");
}

} // namespace
