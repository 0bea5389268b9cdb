// What the concordance host shows: names, messages, the progress bar and the concordance
// lines as the terminal gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_read.h"
#include "examples/concordance/conc_show.h"
#include "examples/concordance/conc_testing.h"
#include "intl/chartypes.h"
#include "os/safe_write.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcList;
using conc_show::controls_blanked;
using conc_show::controls_escaped;
using conc_show::Printable;

// Whether s holds a bidirectional format character in UTF-8.
bool HoldsBidi(const std::string& s) {
    for (const char* c : {"\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
                          "\u202E", "\u2066", "\u2067", "\u2068", "\u2069"})
        if (s.find(c) != std::string::npos)
            return true;
    return false;
}

// A byte or sequence the terminal would take as a control: C0 but the line breaks, DEL, and
// U+0080 to U+009F in UTF-8.
bool HoldsARawControl(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// s n times over.
std::string Times(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Control characters escaped or blanked, bytes that are not UTF-8 escaped, and long pieces
// cut whole escapes at a time.
TEST(ConcPrintable, ShowsEachPieceSafely) {
    const struct {
        std::string in;
        conc_show::TControls how;
        size_t most;
        std::string shown;
    } cases[] = {
        {"a\nb\tc\rd", controls_escaped, conc_show::kShowAll, "a\\nb\\tc\\rd"},
        {"\x1b[2J\x07\x7f", controls_escaped, conc_show::kShowAll, "\\x1b[2J\\x07\\x7f"},
        {"\xc2\x85\xc2\x9b\xc2\x9f\xc2\xa0\xc3\xa9", controls_escaped, conc_show::kShowAll,
         "\\u0085\\u009b\\u009f\xc2\xa0\xc3\xa9"},
        // A stray byte, an overlong form, an encoded surrogate, a cut sequence.
        {"a\xff"
         "b\xc0\x80\xed\xa0\x80\xe2\x82",
         controls_escaped, conc_show::kShowAll, "a\\xffb\\xc0\\x80\\xed\\xa0\\x80\\xe2\\x82"},
        {"a\x1b\x07\xc2\x9b\x7f\nb", controls_blanked, conc_show::kShowAll, "a     b"},
        {"abc", controls_escaped, 3, "abc"},
        {"abcd", controls_escaped, 3, "ab\u2026"},
        {"ab\x1b", controls_escaped, 6, "ab\\x1b"},
        {"ab\x1b", controls_escaped, 5, "ab\u2026"},
        {"\xf0\x9d\x92\x9c\xf0\x9d\x92\x9c\xf0\x9d\x92\x9c", controls_escaped, 2,
         "\xf0\x9d\x92\x9c\u2026"},
        // The bidirectional format characters, at both ends of each range, and their
        // neighbours, which show as they are.
        {"\u061C\u200E\u200F\u202A\u202E\u2066\u2069", controls_escaped, conc_show::kShowAll,
         "\\u061c\\u200e\\u200f\\u202a\\u202e\\u2066\\u2069"},
        {"\u061B\u061D\u200D\u2010\u2027\u202F\u2065\u206A", controls_escaped, conc_show::kShowAll,
         "\u061B\u061D\u200D\u2010\u2027\u202F\u2065\u206A"},
        {"a\u202Eb\u200F", controls_blanked, conc_show::kShowAll, "a\u202Eb\u200F"},
        {"ab\u202E", controls_escaped, 8, "ab\\u202e"},
        {"ab\u202E", controls_escaped, 7, "ab\u2026"},
        // Line and paragraph separators: spaces in text, as a line break is; escaped in a name,
        // as the format characters are.
        {"a\u2028b\u2029c", controls_blanked, conc_show::kShowAll, "a b c"},
        {"a\u2028b\u2029c", controls_escaped, conc_show::kShowAll, "a\\u2028b\\u2029c"},
        {"ab\u2028", controls_blanked, 3, "ab "},
        {"ab\u2029", controls_escaped, 8, "ab\\u2029"},
        {"ab\u2029", controls_escaped, 7, "ab\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Printable(c.in, c.how, c.most), c.shown);
        // The same text in UTF-16 shows the same, but for what UTF-16 cannot hold.
        if (conc_show::IsUtf8(c.in)) {
            EXPECT_EQ(Printable(conc_show::Wide(c.in), c.how, c.most), c.shown);
        }
    }
    EXPECT_EQ(Printable(u"a\xD800"
                        u"b\xDC00"),
              "a\uFFFDb\uFFFD");
    EXPECT_TRUE(conc_show::IsUtf8("a\xc3\xa9\xf0\x9d\x92\x9c"));
    EXPECT_EQ(conc_show::FirstByteNotUtf8("a\xc3\xa9\xf0\x9d\x92\x9c"), std::string::npos);
    // The offset of the first byte that is no part of UTF-8.
    const struct {
        const char* bytes;
        size_t first;
    } bad[] = {{"\x80", 0},
               {"\xff", 0},
               {"a\xc3", 1},
               {"\xc0\x80", 0},
               {"\xed\xa0\x80", 0},
               {"\xf4\x90\x80\x80", 0},
               {"caf\xc3\xa9 caf\xe9!\xff", 9}};
    for (const auto& b : bad) {
        EXPECT_FALSE(conc_show::IsUtf8(b.bytes)) << b.bytes;
        EXPECT_EQ(conc_show::FirstByteNotUtf8(b.bytes), b.first) << b.bytes;
    }
}

// Sizes in messages: bytes below 1,000, then one decimal in the unit that keeps the number
// below 1,000 as shown.
TEST(ConcPrintable, SizesAreShownInTheirUnit) {
    const struct {
        int64_t bytes;
        const char* shown;
    } cases[] = {
        {0, "0 bytes"},         {1, "1 byte"},          {999, "999 bytes"},
        {1000, "1.0 kB"},       {999949, "999.9 kB"},   {999950, "1.0 MB"},
        {1000000000, "1.0 GB"}, {1234567890, "1.2 GB"}, {999950000000000, "1000.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conc_show::SizeShown(c.bytes), c.shown) << c.bytes;
}

// The bar fits the terminal's width, keeping off its last column: the name is cut first, then
// the bar, then only the share is left, and where not even that fits nothing is drawn. Finish
// clears the columns drawn, and no more. The name is cut and padded in columns: a wide
// character takes two, and so does any other character outside ASCII (a hexagram, a
// combining mark), which a terminal may draw wider than its width tables say.
TEST(ConcProgress, TheBarFitsTheTerminal) {
    const std::string cut40 = std::string(39, 'n') + "\u2026";
    // 36 wide characters and 8 narrow ones: 80 columns.
    const std::string zh = "\u4E2D", wide = Times(zh, 36) + "name.txt";
    // Hexagrams and circled numbers on black squares, one column each by the width tables.
    const std::string hexagrams = Times("\u4DC0\u4DFF\u3248\u324F", 9);
    const std::string hexagramsCut = Times("\u4DC0\u4DFF\u3248\u324F", 4) + "\u4DC0\u4DFF\u3248";
    // 3.5 files of 10 done: 35%, 11 of 30 marks.
    const std::string bar30 = "[" + std::string(11, '#') + std::string(19, '.') + "]  35%";
    const struct {
        int32_t columns;
        std::string line; // as drawn, without the carriage returns
        std::string name = std::string(45, 'n');
        size_t width = 0; // the columns of line where it holds wide characters or marks
    } cases[] = {
        {0, bar30 + " " + cut40}, // the width cannot be had: 80 columns
        {4, ""},
        {5, " 35%"},
        {10, "[#.]  35%"},
        {12, "[#...]  35%"},
        {39, bar30},
        {40, bar30 + " \u2026"},
        {60, bar30 + " " + std::string(20, 'n') + "\u2026"},
        {79, bar30 + " " + std::string(39, 'n') + "\u2026"},
        {80, bar30 + " " + cut40},
        {200, bar30 + " " + cut40},
        {40, bar30 + " \u2026", wide, 39},
        {61, bar30 + " " + Times(zh, 10) + "\u2026 ", wide, 60},
        {80, bar30 + " " + Times(zh, 19) + "\u2026 ", wide, 78},
        {120, bar30 + " " + Times(zh, 19) + "\u2026 ", wide, 78},
        {80, bar30 + " " + Times(zh, 20), Times(zh, 20), 78},
        {80, bar30 + " " + Times(zh, 19) + "\u2026 ", Times(zh, 21), 78},
        {80, bar30 + " " + Times("e\u0301", 13) + "\u2026", Times("e\u0301", 40), 78},
        {80, bar30 + " " + Times("\u00E9", 19) + "\u2026 ", Times("\u00E9", 36), 78},
        {80, bar30 + " " + Times("\u00E9", 20), Times("\u00E9", 20), 78},
        {80, bar30 + " " + hexagramsCut + "\u2026 ", hexagrams, 78},
        {61, bar30 + " " + Times("\u4DC0", 10) + "\u2026 ", Times("\u4DC0", 36), 60},
        {41, bar30 + " \u2026 ", Times("\u4DC0", 36), 40},
        {80, bar30 + " a" + Times("\u4DC0", 19) + "\u2026", "a" + Times("\u4DC0", 36), 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, " + c.name);
        std::FILE* err = std::tmpfile();
        {
            conc_show::TProgress bar(err, true, [&c] { return c.columns; });
            bar.SetFile(3, 10, conc_show::Wide(c.name));
            bar.SetPercent(50);
            bar.Draw(true);
        }
        const std::string drawn = Slurp(err);
        std::fclose(err);
        if (c.line.empty()) {
            EXPECT_EQ(drawn, "");
            continue;
        }
        const size_t columns =
            c.width > 0
                ? c.width
                : static_cast<size_t>(std::count_if(c.line.begin(), c.line.end(),
                                                    [](char ch) { return (ch & 0xC0) != 0x80; }));
        EXPECT_LT(columns, static_cast<size_t>(c.columns > 0 ? c.columns : 80));
        EXPECT_EQ(drawn, "\r" + c.line + "\r" + std::string(columns, ' ') + "\r");
    }
}

// A bar drawn wide and then narrower covers what the wider one left within the new width,
// and is cleared within it; a short name is padded to its place.
TEST(ConcProgress, ANarrowerTerminalIsClearedWithinItsWidth) {
    int32_t columns = 80;
    std::FILE* err = std::tmpfile();
    {
        conc_show::TProgress bar(err, true, [&columns] { return columns; });
        bar.SetFile(0, 1, u"abc");
        bar.Draw(true);
        columns = 50;
        bar.Draw(true);
        columns = 39; // the bar without the name: 37 columns, padded to 38
        bar.Draw(true);
        bar.Finish();
    }
    const std::string drawn = Slurp(err);
    std::fclose(err);
    const std::string empty = "[" + std::string(30, '.') + "]   0%";
    EXPECT_EQ(drawn, "\r" + empty + " abc" + std::string(37, ' ') + "\r" + empty + " abc" +
                         std::string(8, ' ') + "\r" + empty + " " + "\r" + std::string(38, ' ') +
                         "\r");
}

// A name that a terminal may show narrower than it is counted (characters outside ASCII are
// counted two columns at least) could leave part of a longer line drawn before it: that line
// is cleared first. A name counted as it shows, wide or narrow, is drawn over the old line.
TEST(ConcProgress, ANameThatMayShowNarrowerIsDrawnOverAClearedLine) {
    const std::string empty = "[" + std::string(30, '.') + "]   0%";
    const std::string hexagrams = Times("\u4DC0", 19) + "\u2026 "; // 40 columns counted, 21 shown
    const struct {
        std::string first, second; // the names drawn in turn
        std::string drawn;
    } cases[] = {
        {std::string(40, 'n'), Times("\u4DC0", 36),
         "\r" + empty + " " + std::string(40, 'n') + "\r" + std::string(78, ' ') + "\r" + empty +
             " " + hexagrams + "\r" + std::string(78, ' ') + "\r"},
        {"abc", Times("\u4DC0", 3),
         "\r" + empty + " abc" + std::string(37, ' ') + "\r" + std::string(78, ' ') + "\r" + empty +
             " " + Times("\u4DC0", 3) + std::string(34, ' ') + "\r" + std::string(78, ' ') + "\r"},
        {std::string(40, 'n'), Times("\u4E2D", 20),
         "\r" + empty + " " + std::string(40, 'n') + "\r" + empty + " " + Times("\u4E2D", 20) +
             "\r" + std::string(78, ' ') + "\r"},
        {Times("\u4DC0", 36), "abc",
         "\r" + empty + " " + hexagrams + "\r" + empty + " abc" + std::string(37, ' ') + "\r" +
             std::string(78, ' ') + "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + ", then " + c.second);
        std::FILE* err = std::tmpfile();
        {
            conc_show::TProgress bar(err, true, [] { return 80; });
            bar.SetFile(0, 1, conc_show::Wide(c.first));
            bar.Draw(true);
            bar.SetFile(0, 1, conc_show::Wide(c.second));
            bar.Draw(true);
        }
        EXPECT_EQ(Slurp(err), c.drawn);
        std::fclose(err);
    }
}

// The line number takes five columns, or those of the last line's number where that is wider,
// so that every line's file stands in one column.
TEST(ConcKwic, EveryNumberTakesTheColumnsOfTheLast) {
    const struct {
        int32_t lines;
        size_t number; // the columns of each number
    } cases[] = {{1, 5}, {99999, 5}, {100000, 6}};
    const std::string rest =
        "  " + std::string(34, ' ') + "before  light  after" + std::string(35, ' ') + "  a.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto list = TConcList::New(&holder);
        const conc_list::TSharedString file(u"a.txt");
        for (int32_t i = 0; i < c.lines; ++i) {
            auto e = std::make_unique<conc_list::TConcEntry>(list.get(), &holder);
            e->file = file;
            e->left = u"before";
            e->hit = u"light";
            e->right = u"after";
            list->Add(std::move(e));
        }
        std::FILE* out = std::tmpfile();
        conc_show::PrintKwic(out, *list);
        const std::vector<std::string> lines = Lines(Slurp(out));
        std::fclose(out);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            if (lines[i] != std::string(c.number - n.size(), ' ') + n + rest) {
                ADD_FAILURE() << "line " << n << ": " << lines[i];
                break;
            }
        }
    }
}

class ConcShow : public TPositionSortedJobTest {};

// Control characters and line separators in a name are printed escaped, and contexts are cut
// between code points.
TEST_F(ConcShow, NamesAndContextsPrintWhole) {
    WriteAll(texts / "a\nb.txt", "light\n");
    WriteAll(texts / "t\tb.txt", "light\n");
    WriteAll(texts / "e\x1b[31m.txt", "light\n");
    WriteAll(texts / "l\u2028p\u2029.txt", "light\n");
    // U+1D49C, two UTF-16 units: runs of it around the hit, with and without one unit of
    // padding, put every cut of the contexts on each half of a pair.
    std::string script;
    for (int i = 0; i < 100; ++i)
        script += "\xF0\x9D\x92\x9C";
    WriteAll(texts / "s1.txt", script + " light " + script + "\n");
    WriteAll(texts / "s2.txt", script + "z light z" + script + "\n");
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "a\\nb.txt\n"), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "l\\u2028p\\u2029.txt\n"), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "t\\tb.txt\n"), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "e\\x1b[31m.txt\n"), 1u) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\t'), std::string::npos);
    EXPECT_EQ(r.out.find("\xEF\xBF\xBD"), std::string::npos) << r.out; // no U+FFFD
    const std::unique_ptr<TConcList> list = Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 6);
    for (int32_t i = 0; i < list->Count(); ++i) {
        EXPECT_FALSE(HasUnpairedSurrogate(list->Entry(i)->left)) << i;
        EXPECT_FALSE(HasUnpairedSurrogate(list->Entry(i)->right)) << i;
    }
}

// Each context shows the 40 columns next to the hit and is padded to 40 columns, a wide
// character taking two and a combining mark none, so that a line's file stands where an ASCII
// line's with the same hit does: a wide character that would take the 40th and 41st columns
// is left out, and a mark goes with its character.
TEST_F(ConcShow, TheFileStandsWhereAnAsciiLinesDoes) {
    const std::string zh = "\u4E2D", e = "e\u0301", o = "o\u0308";
    const struct {
        std::string file, left, right, shownLeft, shownRight;
    } cases[] = {
        {"a.txt", Times("x", 50), Times("y", 50), Times("x", 40), Times("y", 40)},
        {"b.txt", Times(zh, 50), Times(zh, 50), Times(zh, 20), Times(zh, 20)},
        {"c.txt", Times(zh, 10) + Times(e, 25), Times(o, 25) + Times(zh, 10),
         " " + Times(zh, 7) + Times(e, 25), Times(o, 25) + Times(zh, 7) + " "},
        {"d.txt", Times(e, 30), Times(o, 30), std::string(10, ' ') + Times(e, 30),
         Times(o, 30) + std::string(10, ' ')},
        {"e.txt", "\U0001F600 " + zh, "\u00E9 \u0436 " + zh + " \U0001F600",
         std::string(35, ' ') + "\U0001F600 " + zh,
         "\u00E9 \u0436 " + zh + " \U0001F600" + std::string(31, ' ')},
        // A mark whose character is cut goes with it; one after the last character kept stays.
        {"f.txt", Times("a", 5) + zh + "\u0301" + Times("x", 39), Times("y", 39) + e + "zz",
         " " + Times("x", 39), Times("y", 39) + e},
    };
    for (const auto& c : cases)
        WriteAll(texts / c.file, c.left + " light " + c.right + "\n");
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string line = c.shownLeft + "  light  " + c.shownRight + "  " + c.file;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.size() == line.size() + 7 && Holds(l, line);
                                }),
                  1)
            << r.out;
    }
}

// Each field of a line (left context, hit, right context) closes the embeddings, overrides and
// isolates it leaves open, innermost first and as the bidirectional algorithm pairs them, so
// that none reaches into the next field or the file's name; a field that leaves nothing open
// is printed as it is, and the list keeps the text as it is.
TEST_F(ConcShow, EachFieldClosesTheDirectionsItOpens) {
    const std::string lre = "\u202A", rle = "\u202B", pdf = "\u202C", lro = "\u202D",
                      rlo = "\u202E", lri = "\u2066", rli = "\u2067", fsi = "\u2068",
                      pdi = "\u2069";
    const struct {
        std::string text, left, hit, right; // as the text holds them and the line shows them
    } cases[] = {
        {"one " + rlo + "two light three four", "one " + rlo + "two" + pdf, "light", "three four"},
        {"one " + rle + "two light three four", "one " + rle + "two" + pdf, "light", "three four"},
        {"one " + rli + "two light three four", "one " + rli + "two" + pdi, "light", "three four"},
        {"one two light" + rlo + "of three", "one two", "light" + rlo + "of" + pdf, "three"},
        {"one two light" + rle + "of three", "one two", "light" + rle + "of" + pdf, "three"},
        {"one two light" + rli + "of three", "one two", "light" + rli + "of" + pdi, "three"},
        {"one two light three " + rlo + "four", "one two", "light", "three " + rlo + "four" + pdf},
        {"one two light three " + rle + "four", "one two", "light", "three " + rle + "four" + pdf},
        {"one two light three " + rli + "four", "one two", "light", "three " + rli + "four" + pdi},
        // Closed within the field, or a closer with nothing to close: nothing added.
        {"a" + rlo + "b" + pdf + "c light d" + rli + "e" + pdi + "f", "a" + rlo + "b" + pdf + "c",
         "light", "d" + rli + "e" + pdi + "f"},
        {"a" + pdi + "b" + pdf + "c light d", "a" + pdi + "b" + pdf + "c", "light", "d"},
        {"a" + rli + rlo + "b" + pdi + "c light d", "a" + rli + rlo + "b" + pdi + "c", "light",
         "d"},
        // Innermost first; a PDF closes no isolate, a PDI what was opened inside its isolate.
        {"a" + rli + "b" + rlo + "c light d", "a" + rli + "b" + rlo + "c" + pdf + pdi, "light",
         "d"},
        {"a" + rli + "b" + pdf + "c light d", "a" + rli + "b" + pdf + "c" + pdi, "light", "d"},
        {"a" + rlo + "b" + rli + "c" + pdi + "d light e",
         "a" + rlo + "b" + rli + "c" + pdi + "d" + pdf, "light", "e"},
        {"a light " + lre + lro + lri + fsi + "b", "a", "light",
         lre + lro + lri + fsi + "b" + pdi + pdi + pdf + pdf},
        // An override at the cut of a context stays with the text after it, and is closed.
        {"\u4E2D" + rlo + std::string(39, 'x') + " light d", rlo + std::string(39, 'x') + pdf,
         "light", "d"},
        // Line and paragraph separators show as spaces, as line breaks do: a paragraph
        // separator so shown ends nothing, and what it would have ended is closed.
        {"one " + rlo + "two\u2029x light three four", "one " + rlo + "two x" + pdf, "light",
         "three four"},
        {"one\u2028two light\u2029of three", "one two", "light", " of three"},
    };
    // The columns a field takes: its bidirectional controls take none.
    auto columns = [](const std::string& s) {
        return static_cast<size_t>(std::count_if(
            s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(texts);
        WriteAll(texts / "a.txt", c.text + "\n");
        const JobResult r = RunJob(Options({"light*"}));
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0], "    1  " + std::string(40 - columns(c.left), ' ') + c.left + "  " +
                                c.hit + "  " + c.right + std::string(40 - columns(c.right), ' ') +
                                "  a.txt");
        const std::unique_ptr<TConcList> list = Loaded();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Count(), 1);
        const conc_list::TConcEntry& hit = *list->Entry(0);
        EXPECT_EQ(conc_show::Utf8(hit.left + hit.hit + hit.right), c.text);
    }
}

} // namespace

namespace {

// Every piece from outside the program reaches the terminal escaped, on each path a message,
// the progress bar or a concordance line takes it: a name holding ESC, BEL, U+009B, a line
// break, a right-to-left override and a line separator shows as one line, escaped, in its own
// order.
TEST_F(ConcShow, NothingFromOutsideReachesTheTerminalRaw) {
    const std::string bad = "e\x1b]0;X\x07\xc2\x9b\nz\u202Ey\u2028";
    const std::string shown = "e\\x1b]0;X\\x07\\u009b\\nz\\u202ey\\u2028";
    const std::string textsShown = texts.string() + "/";
    const fs::path outside = dir / "outside";
    // A job in texts, after the fixture is made; its whole line in err (or out) is expected.
    auto job = [&](std::function<void(conc_job::TOptions&)> fixture) {
        return [this, fixture] {
            conc_job::TOptions o = Options({"light"});
            fixture(o);
            return RunJob(o);
        };
    };
    // The reader on its own, for a file or an archive gone since the walk.
    auto read = [&](conc_walk::TSource s) {
        return [s] {
            std::FILE* err = std::tmpfile();
            {
                conc_show::TReporter report(err, false);
                conc_read::TReader reader(report);
                conc_read::TText t;
                EXPECT_FALSE(reader.ReadText(s, t));
            }
            JobResult r{0, "", Slurp(err)};
            std::fclose(err);
            return r;
        };
    };
    const rtl::String badWide = conc_show::Wide(bad);
    conc_walk::TSource gone;
    gone.full = conc_show::Wide((texts / (bad + ".txt")).string());
    gone.shown = badWide + u".txt";
    conc_walk::TSource goneMember;
    goneMember.full = conc_show::Wide((texts / (bad + ".zip")).string()) + u"/" + badWide + u".txt";
    goneMember.shown = badWide + u".zip/" + badWide + u".txt";
    goneMember.archive = conc_show::Wide((texts / (bad + ".zip")).string());
    goneMember.archiveShown = badWide + u".zip";
    goneMember.member = badWide + u".txt";
    goneMember.number = 1;

    const struct {
        const char* path;
        std::function<JobResult()> run;
        std::string line; // a whole line of err, or of out when it starts with a space
    } cases[] = {
        {"a walk message", job([&](conc_job::TOptions&) {
             WriteAll(outside / "a.txt", "light\n");
             fs::create_symlink(outside / "a.txt", texts / (bad + ".txt"));
         }),
         "qxconc: skipping " + shown + ".txt: it leads outside " + texts.string() + " (to " +
             fs::weakly_canonical(outside).string() + "/a.txt)"},
        {"a link's target", job([&](conc_job::TOptions&) {
             WriteAll(outside / (bad + ".txt"), "light\n");
             fs::create_symlink(outside / (bad + ".txt"), texts / "a.txt");
         }),
         "qxconc: skipping a.txt: it leads outside " + texts.string() + " (to " +
             fs::weakly_canonical(outside).string() + "/" + shown + ".txt)"},
        {"a read failure's reason", read(gone),
         "qxconc: cannot read " + shown + ".txt: Cannot open file \"" + textsShown + shown +
             ".txt\": No such file or directory"},
        {"an archive the walk cannot open",
         job([&](conc_job::TOptions&) { WriteAll(texts / (bad + ".zip"), "not a zip archive"); }),
         "qxconc: cannot read archive " + shown + ".zip: Cannot open archive \"" + textsShown +
             shown + ".zip\". Not a zip archive"},
        {"an archive the reader cannot open", read(goneMember),
         "qxconc: cannot read archive " + shown +
             ".zip: No such file or directory; its members are not searched"},
        {"FOLDER", job([&](conc_job::TOptions& o) { o.folder = (dir / bad).string(); }),
         "qxconc: no folder \"" + dir.string() + "/" + shown + "\""},
        {"a FOLDER without texts", job([&](conc_job::TOptions& o) {
             fs::create_directories(dir / bad);
             o.folder = (dir / bad).string();
         }),
         "qxconc: no text files in \"" + dir.string() + "/" + shown + "\""},
        {"--out", job([&](conc_job::TOptions& o) { o.out = (dir / bad).string(); }),
         "qxconc: no output folder \"" + dir.string() + "/" + shown + "\""},
        {"a save's reason", job([&](conc_job::TOptions& o) {
             WriteAll(texts / "a.txt", "light\n");
             fs::create_directories(dir / bad);
             o.out = (dir / bad).string();
         }),
         "qxconc: cannot save " + dir.string() + "/" + shown + "/" + conc_job::ListFileName() +
             ": "},
        {"the progress bar", job([&](conc_job::TOptions& o) {
             WriteAll(texts / (bad + ".txt"), "light\n");
             o.progress = true;
         }),
         "% " + shown + ".txt "},
        // The hit's control characters are shown as spaces one for one, the contexts' as one;
        // the text's bidirectional format characters stay.
        {"the hit and its contexts", job([&](conc_job::TOptions& o) {
             WriteAll(texts / "a.txt",
                      "one\x1b\x7f\xc2\x9btwo\u200F light\x1b\x07\xc2\x9b\nof three\xc2\x85"
                      "four\n");
             o.words = {"light of"};
         }),
         " one two\u200F  light    of  three four"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(texts);
        fs::remove_all(outside);
        fs::remove_all(dir / bad);
        fs::create_directories(texts);
        fs::create_directories(out);
        JobResult r;
        {
            // A save fails, for the row that shows its reason.
            os::TSafeWriteFaults faults;
            faults.fail_write = std::string(c.path) == "a save's reason" ? 1 : 0;
            os::TSafeWriteFaultScope scope(faults);
            r = c.run();
        }
        EXPECT_FALSE(HoldsARawControl(r.err)) << r.err;
        EXPECT_FALSE(HoldsARawControl(r.out)) << r.out;
        EXPECT_FALSE(HoldsBidi(r.err)) << r.err;
        EXPECT_EQ(HoldsBidi(r.out), std::string(c.path) == "the hit and its contexts") << r.out;
        const std::string& where = c.line[0] == ' ' ? r.out : r.err;
        const std::vector<std::string> lines = Lines(where);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return Holds(l, c.line); }),
                  1)
            << where;
    }
    // The list keeps the hit as it is in the text.
    const std::unique_ptr<TConcList> list = Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Entry(0)->hit, u"light\x1b\x07\x9b\nof");
    EXPECT_EQ(list->Entry(0)->left, u"one two\u200F ");
    EXPECT_EQ(list->Entry(0)->right, u" three four");
}

} // namespace

namespace {

// The concordance lines as they were printed before the printer measured each field once:
// each field made printable as UTF-8, then decoded again to be cut, measured and closed. The
// lines the printer gives are held to these, byte for byte.
namespace reference {

size_t Decoded(std::string_view s, size_t i, char32_t& c) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t len = conc_show::Utf8Length(p + i, s.size() - i);
    if (len == 0)
        return 0;
    if (len == 1) {
        c = p[i];
        return 1;
    }
    c = p[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k)
        c = c << 6 | (p[i + k] & 0x3F);
    return len;
}

size_t Columns(std::string_view s) {
    size_t columns = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const size_t len = std::max<size_t>(Decoded(s, i, c), 1);
        columns += static_cast<size_t>(intl::TerminalColumns(c));
        i += len;
    }
    return columns;
}

size_t Before(std::string_view s, size_t i) {
    do
        --i;
    while (i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80);
    return i;
}

void KeepLastColumns(std::string& s, size_t n) {
    size_t from = s.size(), columns = 0;
    while (from > 0) {
        const size_t at = Before(s, from);
        char32_t c = 0;
        Decoded(s, at, c);
        columns += static_cast<size_t>(intl::TerminalColumns(c));
        if (columns > n)
            break;
        from = at;
    }
    if (from == 0)
        return;
    while (from < s.size()) {
        char32_t c = 0;
        const size_t len = Decoded(s, from, c);
        if (len == 0 || intl::TerminalColumns(c) != 0 || conc_show::IsBidiFormat(c))
            break;
        from += len;
    }
    s.erase(0, from);
}

void KeepFirstColumns(std::string& s, size_t n) {
    size_t to = 0, columns = 0;
    while (to < s.size()) {
        char32_t c = 0;
        const size_t len = std::max<size_t>(Decoded(s, to, c), 1);
        columns += static_cast<size_t>(intl::TerminalColumns(c));
        if (columns > n)
            break;
        to += len;
    }
    s.resize(to);
}

void CloseBidi(std::string& s) {
    std::string open;
    for (size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const size_t len = std::max<size_t>(Decoded(s, i, c), 1);
        i += len;
        if (c >= 0x202A && c <= 0x202E && c != 0x202C) {
            open.push_back('e');
        } else if (c >= 0x2066 && c <= 0x2068) {
            open.push_back('i');
        } else if (c == 0x202C) {
            if (!open.empty() && open.back() == 'e')
                open.pop_back();
        } else if (c == 0x2069) {
            const size_t isolate = open.rfind('i');
            if (isolate != std::string::npos)
                open.resize(isolate);
        }
    }
    for (size_t k = open.size(); k > 0; --k)
        s += open[k - 1] == 'e' ? "\u202C" : "\u2069";
}

void PrintKwic(std::FILE* out, const TConcList& list) {
    constexpr size_t kSide = 40;
    const int number = std::max(5, static_cast<int>(std::to_string(list.Count()).size()));
    for (int32_t i = 0; i < list.Count(); ++i) {
        const conc_list::TConcEntry& e = *list.Entry(i);
        rtl::String left = e.left, right = e.right;
        left.resize(
            left.find_last_not_of(u' ') == rtl::String::npos ? 0 : left.find_last_not_of(u' ') + 1);
        right.erase(0, std::min(right.find_first_not_of(u' '), right.size()));
        std::string l = Printable(left, controls_blanked);
        std::string r = Printable(right, controls_blanked);
        std::string hit = Printable(e.hit, controls_blanked);
        KeepLastColumns(l, kSide);
        KeepFirstColumns(r, kSide);
        const size_t lw = Columns(l), rw = Columns(r);
        CloseBidi(l);
        CloseBidi(hit);
        CloseBidi(r);
        std::fprintf(out, "%*d  %*s%s  %s  %s%*s  %s\n", number, i + 1,
                     static_cast<int>(kSide - std::min(kSide, lw)), "", l.c_str(), hit.c_str(),
                     r.c_str(), static_cast<int>(kSide - std::min(kSide, rw)), "",
                     Printable(e.file).c_str());
    }
}

} // namespace reference

// A text of up to most units drawn from every kind a field may hold: printable ASCII and runs
// of spaces, control characters, bidirectional format characters, line separators, wide and
// zero-width characters, surrogate pairs and lone surrogates.
rtl::String Generated(std::mt19937& rng, size_t most) {
    static const std::vector<std::u16string> kKinds = {u"a",
                                                       u"Zq",
                                                       u" ",
                                                       u"   ",
                                                       u"~!.",
                                                       u"\t",
                                                       u"\n",
                                                       u"\r",
                                                       u"\x1b",
                                                       u"\x07",
                                                       u"\x7f",
                                                       u"\x85",
                                                       u"\x9b",
                                                       u"\x00",
                                                       u"\u061c",
                                                       u"\u200e",
                                                       u"\u200f",
                                                       u"\u202a",
                                                       u"\u202b",
                                                       u"\u202c",
                                                       u"\u202d",
                                                       u"\u202e",
                                                       u"\u2066",
                                                       u"\u2067",
                                                       u"\u2068",
                                                       u"\u2069",
                                                       u"\u2028",
                                                       u"\u2029",
                                                       u"\u4e2d",
                                                       u"\u3042",
                                                       u"\uff21",
                                                       u"\u0301",
                                                       u"\u0308",
                                                       u"\u200b",
                                                       u"\u200d",
                                                       u"\ufe0f",
                                                       u"\u1161",
                                                       u"\u00ad",
                                                       u"\u00e9",
                                                       u"\u0436",
                                                       u"\u05d0",
                                                       u"\u0627",
                                                       u"\ufffd",
                                                       u"\ufeff",
                                                       u"\U0001F600",
                                                       u"\U00020000",
                                                       u"\U0001D49C",
                                                       std::u16string(1, u'\xD800'),
                                                       std::u16string(1, u'\xDBFF'),
                                                       std::u16string(1, u'\xDC00'),
                                                       std::u16string(1, u'\xDFFF')};
    // Mostly ASCII, as most texts are, or any kind alike.
    const bool ascii = rng() % 2 == 0;
    const size_t length = rng() % (most + 1);
    rtl::String s;
    while (s.size() < length) {
        const size_t k = ascii && rng() % 8 != 0 ? rng() % 5 : rng() % kKinds.size();
        s += kKinds[k];
    }
    return s;
}

// A context of printable ASCII at its cut is cut as its characters would be: what shows
// nothing next to the 40 columns kept (a mark, a format character) stays with them, and an
// override there is closed.
TEST(ConcKwic, AContextCutBesideWhatShowsNothingKeepsIt) {
    const std::u16string x40(40, u'x'), y40(40, u'y');
    const std::string xs(40, 'x'), ys(40, 'y');
    const struct {
        std::u16string left, hit, right;
        std::string shown; // the line from the left context to the right one
    } cases[] = {
        {u"a" + x40, u"light", u"b", xs + "  light  b" + std::string(39, ' ')},
        {x40, u"light", y40 + u"\u0301", xs + "  light  " + ys + "\u0301"},
        {x40, u"light", y40 + u"\u202E", xs + "  light  " + ys + "\u202E\u202C"},
        {x40, u"light", y40 + u"\u200B", xs + "  light  " + ys + "\u200B"},
        {u"a\u202E" + x40, u"light", y40 + u"z", "\u202E" + xs + "\u202C  light  " + ys},
        {u"a\u0301" + x40, u"light", y40, xs + "  light  " + ys},
        {u"\u0301" + x40, u"light", y40, "\u0301" + xs + "  light  " + ys},
        {x40, u"\u202Elight", y40, xs + "  \u202Elight\u202C  " + ys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto list = TConcList::New(&holder);
        auto e = std::make_unique<conc_list::TConcEntry>(list.get(), &holder);
        e->file = u"a.txt";
        e->left = c.left;
        e->hit = c.hit;
        e->right = c.right;
        list->Add(std::move(e));
        std::FILE* out = std::tmpfile();
        conc_show::PrintKwic(out, *list);
        EXPECT_EQ(Slurp(out), "    1  " + c.shown + "  a.txt\n");
        std::fclose(out);
    }
}

// Seeded lists of generated entries print as the reference printer prints them, byte for byte:
// contexts short and long, fields of every kind, names with characters to escape, one file's
// entries after one another and a file coming back. QX_KWIC_SEED and QX_KWIC_LISTS make a long
// run from another seed.
TEST(ConcKwic, GeneratedLinesPrintAsTheReferencePrinterPrintsThem) {
    const char* seedText = std::getenv("QX_KWIC_SEED");
    const char* listsText = std::getenv("QX_KWIC_LISTS");
    const uint32_t firstSeed =
        seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 1;
    const uint32_t lists =
        listsText ? static_cast<uint32_t>(std::strtoul(listsText, nullptr, 10)) : 40;
    for (uint32_t seed = firstSeed; seed < firstSeed + lists; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto list = TConcList::New(&holder);
        std::vector<conc_list::TSharedString> files;
        for (int f = 0; f < 3; ++f)
            files.emplace_back(u"d/" + Generated(rng, 12) + u".txt");
        const int entries = static_cast<int>(rng() % 60);
        for (int i = 0; i < entries; ++i) {
            auto e = std::make_unique<conc_list::TConcEntry>(list.get(), &holder);
            e->file = files[rng() % 4 == 0 ? rng() % files.size() : static_cast<size_t>(i / 20)];
            e->left = Generated(rng, rng() % 4 == 0 ? 200 : 90);
            e->hit = Generated(rng, 12);
            e->right = Generated(rng, rng() % 4 == 0 ? 200 : 90);
            list->Add(std::move(e));
        }
        std::FILE* expected = std::tmpfile();
        std::FILE* got = std::tmpfile();
        reference::PrintKwic(expected, *list);
        conc_show::PrintKwic(got, *list);
        const std::string want = Slurp(expected), have = Slurp(got);
        std::fclose(expected);
        std::fclose(got);
        ASSERT_EQ(have, want);
    }
}

} // namespace
