// The concordance host's search: hits at a text's edge and longer than a stored string, where
// a hit stands in its text, words longer than the finder takes or repeating an earlier one,
// each place listed once whichever words find it, the size a text is searched with, typed
// context horizons, and a text that cannot be read or searched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_read.h"
#include "examples/concordance/conc_search.h"
#include "examples/concordance/conc_testing.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcList;

class ConcSearch : public TPositionSortedJobTest {};

// The messages of a run whose word (when one is named) finds only places earlier words found.
std::string AddsNothing(const std::string& word) {
    return word.empty() ? ""
                        : "qxconc: search word \"" + word +
                              "\" finds nothing that an earlier word did not find\n";
}

// Every entry the run saves loads back, and only the hits of the text: none begins in the space
// put before each text, whether the engine finds it again from the text's first character or
// it is there only through that space. Also a hit longer than a stored string may be, and a
// file name longer than that.
TEST_F(ConcSearch, EveryEntrySavedLoadsBack) {
    const int32_t limit = 5000;
    const std::string longName(limit + 1, 'n');
    struct Entry {
        int32_t position, hit_len;
        std::u16string hit;
        bool operator==(const Entry&) const = default;
    };
    const struct {
        const char* name;
        std::string file, text, word;
        std::vector<Entry> entries;
        size_t file_len;
    } cases[] = {
        {"a word after an element on the separator", "a.txt", "the dog", "? the", {}, 5},
        {"an element on the separator", "a.txt", "a b\n", "? a", {}, 5},
        {"two elements, one on the separator", "a.txt", "a b\n", "? ?", {{0, 3, u"a b"}}, 5},
        {"an exact run from the separator",
         "a.txt",
         "cat sat on the mat",
         "==*at==",
         {{0, 3, u"cat"}, {4, 3, u"sat"}, {15, 3, u"mat"}},
         5},
        {"a run from the separator across a line break",
         "a.txt",
         "a\nsat on",
         "==*at*==",
         {{2, 3, u"sat"}},
         5},
        {"a run from the separator to a line break",
         "a.txt",
         "st\na",
         "==*t==",
         {{0, 2, u"st"}},
         5},
        {"a run that matches only from the separator", "a.txt", "dog eats dog", "==*dog==", {}, 5},
        {"an any-word from the separator",
         "a.txt",
         "the cat sat",
         " * cat",
         {{0, 7, u"the cat"}},
         5},
        {"a context word only on the separator", "a.txt", "the dog", "dog context:=? the", {}, 5},
        {"a context word in the text",
         "a.txt",
         "a the dog",
         "dog context:=? the",
         {{6, 3, u"dog"}},
         5},
        {"a hit longer than a stored string",
         "x.txt",
         std::string(limit + 1, 'x'),
         "x*",
         {{0, limit + 1, std::u16string(limit, u'x')}},
         5},
        {"a hit longer than 65,535 characters",
         "x.txt",
         std::string(70000, 'x') + " cat",
         "x*",
         {{0, 70000, std::u16string(limit, u'x')}},
         5},
        {"a zip member with a long name",
         "",
         "light",
         "light",
         {{0, 5, u"light"}},
         static_cast<size_t>(limit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        if (c.file.empty())
            EXPECT_TRUE(WriteZip(texts / "z.zip", {{longName + ".txt", c.text}}));
        else
            WriteAll(texts / c.file, c.text);
        const JobResult r = RunJob(Options({c.word}));
        EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, ", " + std::to_string(c.entries.size()) + " hits, ")) << r.out;
        const std::unique_ptr<TConcList> list = Loaded();
        if (r.status != conc_job::exit_ok || list == nullptr) {
            ADD_FAILURE() << "the list does not load back";
            continue;
        }
        std::vector<Entry> got;
        for (int32_t i = 0; i < list->Count(); ++i) {
            const conc_list::TConcEntry& e = *list->Entry(i);
            got.push_back({e.position, e.hit_len, e.hit});
            EXPECT_EQ(e.file.size(), c.file_len);
        }
        EXPECT_EQ(got, c.entries);
    }
}

// The finder takes a word of at most 65,535 UTF-16 units, as parsed: a search word or a
// context word longer than that is refused, with the word cut in the message.
TEST_F(ConcSearch, AWordLongerThanTheFinderTakesIsRefused) {
    const std::string y(65535, 'y');
    WriteAll(texts / "a.txt", "cat " + y + "\n");
    std::string script; // 32,768 characters in 65,536 units
    for (int i = 0; i < 32768; ++i)
        script += "\xF0\x9D\x92\x9C";
    const std::string cut = "\u2026\"";
    const struct {
        const char* name;
        std::string word;
        std::string refusal; // empty when the word is searched for
    } cases[] = {
        {"65,535 units", y, ""},
        {"65,535 units as parsed", "==" + y + "==", ""},
        {"65,536 units", y + "y",
         "search word \"" + std::string(59, 'y') + cut + " is longer than 65,535 characters"},
        {"65,536 units in 32,768 characters", script,
         "search word \"" + script.substr(0, 59 * 4) + cut + " is longer than 65,535 characters"},
        {"a context word of 65,535 units", "cat context:=" + y, ""},
        {"a context word of 65,536 units", "cat context:=" + y + "y",
         "search word \"cat context:=" + std::string(46, 'y') + cut +
             ": its context word is longer than 65,535 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::create_directories(out);
        const JobResult r = RunJob(Options({c.word}));
        if (c.refusal.empty()) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_TRUE(Holds(r.out, "1 files, 2 words, 1 hits")) << r.out.substr(0, 200);
        } else {
            EXPECT_EQ(r.status, conc_job::exit_bad_input);
            EXPECT_EQ(r.err, "qxconc: " + c.refusal + "\n");
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(fs::is_empty(out));
        }
    }
}

// The bytes of an ASCII text in UTF-16LE after its byte-order mark.
std::string Utf16Le(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// Each entry's place in its text, in tenths of a per cent: the hit's index among the text's own
// characters * 1000 / their number, cut to a whole number; 0 at the first character, whichever
// encoding the text is read from.
TEST_F(ConcSearch, HitsStandWhereTheirCharactersAre) {
    const std::string text25 = "zebra x zebra xx zebra xx"; // 25 characters
    const struct {
        const char* name;
        std::string bytes, word;
        std::vector<int32_t> permille;
    } cases[] = {
        {"whole per cents", "cat sat on the mat", "==*at==", {0, 222, 833}},
        {"a per cent cut to a tenth", "a cat", "cat", {400}},
        {"a one-word text", "zebra", "zebra", {0}},
        {"a one-word text in UTF-16", Utf16Le("zebra"), "zebra", {0}},
        {"a short text", text25, "zebra", {0, 320, 680}},
        {"a short text in UTF-16", Utf16Le(text25), "zebra", {0, 320, 680}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        WriteAll(texts / "a.txt", c.bytes);
        const JobResult r = RunJob(Options({c.word}));
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        const std::unique_ptr<TConcList> list = Loaded();
        ASSERT_NE(list, nullptr);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < list->Count(); ++i)
            got.push_back(list->Entry(i)->permille);
        EXPECT_EQ(got, c.permille);
    }
}

// A text is given to the engine with its size in characters, whole to the longest buffer the
// engine searches; a longer one has no size (a size in 32 bits would wrap).
TEST(ConcSearchSize, InCharactersUpToTheEnginesLongest) {
    const struct {
        size_t characters;
        int32_t size;
    } rows[] = {
        {2, 2},
        {(size_t{1} << 30) + 2, (1 << 30) + 2},
        {2147483645u, 2147483645},
        {2147483646u, -1},
        {(size_t{1} << 32) + 5, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.characters);
        EXPECT_EQ(conc_search::SearchSize(r.characters), r.size);
    }
}

// A typed horizon is used as typed, 5 and 5 without one, and one wider than the span holds
// is used cut, with a message.
TEST_F(ConcSearch, TypedHorizonsAreUsedAsTyped) {
    std::string filler;
    for (int i = 0; i < 50; ++i)
        filler += "w" + std::to_string(i) + " ";
    // The first cat has "the" 10 words to its left and 9 to its right, the second 1 to its
    // right, the third 8 to its left and 51 to its right.
    WriteAll(texts / "a.txt",
             "the a1 a2 a3 a4 a5 a6 a7 a8 a9 cat b1 b2 b3 b4 b5 b6 b7 cat the c1 c2 "
             "c3 c4 c5 c6 c7 cat " +
                 filler + "the\n");
    auto catsKept = [&](const std::string& word, JobResult& r) {
        r = RunJob(Options({word}));
        std::vector<int32_t> positions;
        if (const std::unique_ptr<TConcList> list = Loaded())
            for (int32_t i = 0; i < list->Count(); ++i)
                positions.push_back(list->Entry(i)->position);
        return positions;
    };
    JobResult r;
    const std::vector<int32_t> cats = catsKept("cat", r);
    ASSERT_EQ(cats.size(), 3u) << r.err;
    const struct {
        const char* word;
        std::vector<int32_t> kept; // which cats, from 0
        const char* message;
    } cases[] = {
        {"cat context:=the", {1}, nullptr},
        {"cat context:=the [[50,0]]", {0, 1, 2}, nullptr},
        {"cat context:=the [[0,0]]", {}, nullptr},
        {"cat context:=the [[0,50]]", {0, 1}, nullptr},
        {"cat context:=the [[0,52]]",
         {0, 1, 2},
         "search word \"cat context:=the [[0,52]]\": its context horizon [[0,52]] is wider than "
         "the span holds; [[0,51]] is used\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<int32_t> got = catsKept(c.word, r);
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        std::vector<int32_t> want;
        for (const int32_t k : c.kept)
            want.push_back(cats[static_cast<size_t>(k)]);
        EXPECT_EQ(got, want) << r.out;
        if (c.message != nullptr)
            EXPECT_EQ(Occurrences(r.err, c.message), 1u) << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
    for (const char* word : {"fox context:=", "fox context:= [[2,2]]", "fox context:=*"}) {
        SCOPED_TRACE(word);
        r = RunJob(Options({word}));
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_NE(
            r.err.find("search word \"" + std::string(word) + "\" gives nothing to search for"),
            std::string::npos)
            << r.err;
    }
}

// A word typed as an earlier one (or as one of its alternatives) is refused as a repeat, and
// so is one equal to an earlier entry but for case, or with two alternatives so, where neither
// is marked case-sensitive; one that parses to nothing is refused as before, and one with an
// alternative that parses to nothing is searched for without it, the alternative named. Words
// that differ in case with the marker on one of them are both searched for, the places they
// share listed once.
TEST_F(ConcSearch, AWordTypedAsAnEarlierOneIsRefusedAsARepeat) {
    WriteAll(texts / "a.txt", "cat Cat CAT dog DOG\n");
    const std::string repeat = " repeats an earlier one";
    const struct {
        std::vector<std::string> words;
        std::string message; // empty where the words are taken
        int hits = 0;
        std::string named = {}; // a word taken that adds no place
        // A word taken and its alternative that parses to nothing, if any.
        std::pair<std::string, std::string> empty = {};
    } cases[] = {
        {{"cat", "cat"}, "search word \"cat\"" + repeat},
        {{"cat", "dog", "cat"}, "search word \"cat\"" + repeat},
        {{"cat/dog", "dog"}, "search word \"dog\"" + repeat},
        {{"cat", "CAT"}, "search word \"CAT\"" + repeat},
        {{"cat", "dog", "Cat"}, "search word \"Cat\"" + repeat},
        {{"cat/dog", "DOG"}, "search word \"DOG\"" + repeat},
        {{"cat*", "CAT*"}, "search word \"CAT*\"" + repeat},
        {{"==cat==", "==cat=="}, "search word \"==cat==\"" + repeat},
        // An alternative of a later word that repeats an earlier entry.
        {{"cat", "fox/CAT"}, "search word \"fox/CAT\"" + repeat},
        {{"cat", "CAT/fox"}, "search word \"CAT/fox\"" + repeat},
        {{"cat", "fox/cat"}, "search word \"fox/cat\"" + repeat},
        // Every alternative repeats one.
        {{"cat/dog", "cat/dog"}, "search word \"cat/dog\"" + repeat},
        {{"dog/cat", "cat/dog"}, "search word \"cat/dog\"" + repeat},
        {{"dog/cat", "CAT/Dog"}, "search word \"CAT/Dog\"" + repeat},
        {{"cat/CAT"}, "search word \"cat/CAT\" repeats one of its own alternatives"},
        {{"fox", "dog/Cat/cAT"}, "search word \"dog/Cat/cAT\" repeats one of its own alternatives"},
        {{"cat", "fox context:="}, "search word \"fox context:=\" gives nothing to search for"},
        {{"*/*"}, "search word \"*/*\" gives nothing to search for"},
        // Taken: the marker on one or both, and one alternative typed twice.
        {{"==cat==", "==CAT=="}, "", 2},
        {{"cat", "==CAT=="}, "", 3, "==CAT=="},
        {{"==Cat==", "cat"}, "", 3},
        {{"cat/==CAT=="}, "", 3},
        {{"cat/cat"}, "", 3},
        {{"cat/dog", "==DOG=="}, "", 5, "==DOG=="},
        // Taken without an alternative that parses to nothing, which is named.
        {{"*/cat"}, "", 3, {}, {"*/cat", "*"}},
        {{"dog", "cat/*/==CAT=="}, "", 5, {}, {"cat/*/==CAT==", "*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        fs::remove_all(out);
        fs::create_directories(out);
        const JobResult r = RunJob(Options(c.words));
        if (c.message.empty()) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            const std::string empty = c.empty.first.empty()
                                          ? ""
                                          : "qxconc: search word \"" + c.empty.first +
                                                "\": its alternative \"" + c.empty.second +
                                                "\" gives nothing to search for\n";
            EXPECT_EQ(r.err, empty + AddsNothing(c.named));
            EXPECT_TRUE(Holds(r.out, ", " + std::to_string(c.hits) + " hits, ")) << r.out;
            continue;
        }
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_EQ(r.err, "qxconc: " + c.message + "\n");
        EXPECT_TRUE(fs::is_empty(out));
    }
}

// Each place in a text is listed once, whichever words (or alternatives) find it: a hit at the
// start and length of one listed already is not listed again, so the list holds what the words
// find each alone, once, and the summary counts those places. A hit of another length at the
// same start is another place. A word whose every hit an earlier word found, in whichever text,
// is named; the run goes on. Words that differ only in a case copy are taken, each finding
// places the other does not.
TEST_F(ConcSearch, EachPlaceIsListedOnceWhateverWordsFindIt) {
    struct Place {
        size_t text;
        int32_t start, length;
        auto operator<=>(const Place&) const = default;
    };
    const auto places = [&](const std::vector<std::string>& words, JobResult& r) {
        r = RunJob(Options(words));
        std::vector<Place> got;
        const std::unique_ptr<TConcList> list = Loaded();
        if (list == nullptr)
            return got;
        for (int32_t i = 0; i < list->Count(); ++i) {
            const conc_list::TConcEntry& e = *list->Entry(i);
            got.push_back({static_cast<size_t>(e.file.str()[0] - u'a'), e.position, e.hit_len});
        }
        std::sort(got.begin(), got.end());
        // The lines printed are the entries loaded back, then the summary.
        EXPECT_EQ(Lines(r.out).size(), got.size() + 1) << r.out;
        EXPECT_TRUE(Holds(r.out, ", " + std::to_string(got.size()) + " hits, ")) << r.out;
        return got;
    };
    const std::string greek = "λόγος ΛΌΓΟΣ λόγοσ Λόγος";
    const std::vector<Place> greekPlaces = {{0, 0, 5}, {0, 6, 5}, {0, 12, 5}, {0, 18, 5}};
    const struct {
        const char* name;
        std::vector<std::string> texts; // a.txt, b.txt, ...
        std::vector<std::string> words;
        std::vector<Place> places;
        std::string named = {}; // the word that adds nothing, if any
    } cases[] = {
        {"a final sigma", {greek}, {"λόγος", "ΛΌΓΟΣ"}, greekPlaces},
        {"a final sigma, upper case first", {greek}, {"ΛΌΓΟΣ", "λόγος"}, greekPlaces},
        {"a final sigma in one word's alternatives", {greek}, {"λόγος/ΛΌΓΟΣ"}, greekPlaces},
        {"a sharp s", {"ß ẞ"}, {"ß", "ẞ"}, {{0, 0, 1}, {0, 2, 1}}},
        {"a sharp s, the capital first", {"ß ẞ"}, {"ẞ", "ß"}, {{0, 0, 1}, {0, 2, 1}}, "ß"},
        {"a sharp s in a word", {"straße STRAẞE"}, {"straße", "STRAẞE"}, {{0, 0, 6}, {0, 7, 6}}},
        {"the micro sign", {"µm μm ΜM"}, {"µm", "μm"}, {{0, 0, 2}, {0, 3, 2}, {0, 6, 2}}},
        {"a dotted capital i",
         {"İstanbul istanbul Istanbul"},
         {"İstanbul", "istanbul"},
         {{0, 0, 8}, {0, 9, 8}, {0, 18, 8}}},
        {"the Kelvin sign",
         {"\u212Am km Km"},
         {"\u212Am", "km"},
         {{0, 0, 2}, {0, 3, 2}, {0, 6, 2}}},
        {"a long s", {"ſun sun Sun"}, {"ſun", "sun"}, {{0, 0, 3}, {0, 4, 3}, {0, 8, 3}}},
        {"a phrase and its first word",
         {"alpha beta alpha"},
         {"alpha beta", "alpha"},
         {{0, 0, 5}, {0, 0, 10}, {0, 11, 5}}},
        {"wildcards",
         {"cat cats car ca cab"},
         {"cat*", "ca*"},
         {{0, 0, 3}, {0, 4, 4}, {0, 9, 3}, {0, 13, 2}, {0, 16, 3}}},
        {"wildcards, the wider first",
         {"cat cats car ca cab"},
         {"ca*", "cat*"},
         {{0, 0, 3}, {0, 4, 4}, {0, 9, 3}, {0, 13, 2}, {0, 16, 3}},
         "cat*"},
        {"a case-sensitive word",
         {"alpha Alpha ALPHA"},
         {"==alpha==", "alpha"},
         {{0, 0, 5}, {0, 6, 5}, {0, 12, 5}}},
        {"a word within a wildcard's",
         {"alpha alphas Alpha"},
         {"alpha*", "alpha"},
         {{0, 0, 5}, {0, 6, 6}, {0, 13, 5}},
         "alpha"},
        {"a context clause",
         {"alpha beta x x x x x alpha"},
         {"alpha context:=beta [[3,3]]", "alpha"},
         {{0, 0, 5}, {0, 21, 5}}},
        {"a context clause after the word",
         {"alpha beta x x x x x alpha"},
         {"alpha", "alpha context:=beta [[3,3]]"},
         {{0, 0, 5}, {0, 21, 5}},
         "alpha context:=beta [[3,3]]"},
        {"a word adding a place in a later text only",
         {"a cat", "a cats"},
         {"cat", "cat*"},
         {{0, 2, 3}, {1, 2, 4}}},
        {"a word adding a place in an earlier text only",
         {"a cats", "a cat"},
         {"cat", "cat*"},
         {{0, 2, 4}, {1, 2, 3}}},
        {"a word finding nothing in a later text",
         {"a cat", "a dog"},
         {"cat*", "cat"},
         {{0, 2, 3}},
         "cat"},
        {"words that share no place", {"cat dog"}, {"cat", "dog", "zebra"}, {{0, 0, 3}, {0, 4, 3}}},
        {"words whose places interleave",
         {"cat dog cat dog cow"},
         {"cat", "dog", "c*/d*"},
         {{0, 0, 3}, {0, 4, 3}, {0, 8, 3}, {0, 12, 3}, {0, 16, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        for (size_t i = 0; i < c.texts.size(); ++i)
            WriteAll(texts / (std::string(1, static_cast<char>('a' + i)) + ".txt"), c.texts[i]);
        JobResult r;
        // What each word finds alone, taken together.
        std::set<Place> alone;
        for (const std::string& w : c.words) {
            for (const Place& p : places({w}, r))
                alone.insert(p);
            ASSERT_EQ(r.status, conc_job::exit_ok) << w << ": " << r.err;
        }
        EXPECT_EQ(std::vector<Place>(alone.begin(), alone.end()), c.places);
        EXPECT_EQ(places(c.words, r), c.places);
        EXPECT_EQ(r.status, conc_job::exit_ok);
        EXPECT_EQ(r.err, AddsNothing(c.named));
    }
    // A text skipped whole counts for no word: the place the second word adds there is not
    // listed, so it adds nothing.
    fs::remove_all(texts);
    WriteAll(texts / "a.txt", "light");
    WriteAll(texts / "b.txt", "lamp");
    JobResult r;
    {
        const conc_read::TTextFault fault(u"b.txt", conc_read::fault_refused);
        EXPECT_EQ(places({"light", "l*"}, r), (std::vector<Place>{{0, 0, 5}}));
    }
    EXPECT_EQ(r.status, conc_job::exit_ok);
    EXPECT_TRUE(Holds(r.err, "search word \"l*\" finds nothing that an earlier word")) << r.err;
}

// A text that memory does not suffice to read or search, that cannot be read or decoded, that
// is larger than a search takes, or that the engine refuses, is skipped whole, named with the
// reason and its size: the hits already listed from it are taken back, the others are listed,
// saved and loaded back whole, and the summary leaves it out. A text too large is skipped
// before it is read. Memory that runs out for the list itself ends the run, saying so.
TEST_F(ConcSearch, ATextThatCannotBeSearchedIsSkippedWhole) {
    // b.txt, 24 bytes, is searched between the other two and has three hits.
    WriteAll(texts / "a.txt", "light one light\n");
    WriteAll(texts / "b.txt", "light two light light b\n");
    WriteAll(texts / "c.txt", "three light\n");
    const struct {
        conc_read::TFaultAt at;
        int status;
        std::string message;
        int64_t bound = -1; // the most bytes a text may have; -1 for no bound
    } cases[] = {
        {conc_read::fault_reading, conc_job::exit_ok,
         "qxconc: skipping b.txt: not enough memory to read it (24 bytes)\n"},
        {conc_read::fault_stream, conc_job::exit_ok,
         "qxconc: skipping b.txt: it cannot be read (24 bytes): Stream read error\n"},
        {conc_read::fault_standard, conc_job::exit_ok,
         "qxconc: skipping b.txt: it cannot be read (24 bytes): basic_string::_M_create\n"},
        {conc_read::fault_stream, conc_job::exit_ok,
         "qxconc: skipping b.txt: it is too large to search (24 bytes): a search takes texts "
         "of up to 23 bytes\n",
         23},
        {conc_read::fault_searching, conc_job::exit_ok,
         "qxconc: skipping b.txt: not enough memory to search it (24 bytes)\n"},
        {conc_read::fault_hit, conc_job::exit_ok,
         "qxconc: skipping b.txt: not enough memory to search it (24 bytes)\n"},
        {conc_read::fault_refused, conc_job::exit_ok,
         "qxconc: skipping b.txt: it cannot be searched (text buffer of 12345 characters is too "
         "long to search)\n"},
        {conc_read::fault_listing, conc_job::exit_failed,
         "qxconc: not enough memory for the list of hits (3 listed)\n"},
        {conc_read::fault_list_full, conc_job::exit_failed,
         "qxconc: the list can hold no more hits (3 listed)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(out);
        fs::create_directories(out);
        JobResult r;
        {
            const conc_read::TTextFault fault(u"b.txt", c.at);
            std::optional<conc_read::TTextBytesBound> bound;
            if (c.bound >= 0)
                bound.emplace(c.bound);
            r = RunJob(Options({"light"}));
        }
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.message);
        if (c.status != conc_job::exit_ok) {
            EXPECT_TRUE(fs::is_empty(out));
            continue;
        }
        EXPECT_TRUE(Holds(r.out, "\n2 files, 5 words, 3 hits, ")) << r.out;
        const std::unique_ptr<TConcList> list = Loaded();
        ASSERT_NE(list, nullptr);
        std::vector<std::pair<std::u16string, int32_t>> got;
        for (int32_t i = 0; i < list->Count(); ++i)
            got.emplace_back(list->Entry(i)->file.str(), list->Entry(i)->position);
        EXPECT_EQ(got, (std::vector<std::pair<std::u16string, int32_t>>{
                           {u"a.txt", 0}, {u"a.txt", 10}, {u"c.txt", 6}}));
    }
    // Memory that runs out for a hit of a context word, which b.txt alone holds, is named so
    // too.
    JobResult r;
    {
        const conc_read::TTextFault fault(u"b.txt", conc_read::fault_hit);
        r = RunJob(Options({"one context:=two"}));
    }
    EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_EQ(r.err, "qxconc: skipping b.txt: not enough memory to search it (24 bytes)\n");
    EXPECT_TRUE(r.out.starts_with("2 files, 5 words, 0 hits, ")) << r.out;
}

// A word of a script written without spaces is found only where spaces or punctuation part it;
// a plain word so written says once, after the summary, how often it stands inside longer
// words of the texts searched (overlapping places each, as *WORD* finds them): its places less
// its hits. Any other word says nothing.
TEST_F(ConcSearch, AWordWrittenWithoutSpacesSaysWhereItStandsInsideLongerWords) {
    const auto inside = [](const std::string& word, int64_t n) {
        return "qxconc: \"" + word + "\" also stands " + std::to_string(n) +
               (n == 1 ? " time" : " times") +
               " inside longer words; Chinese, Japanese and Thai texts have no spaces between "
               "words, and *" +
               word + "* finds it there\n";
    };
    const std::string beijing = "我们今天去北京。北京是中国的首都，北京很大。我爱北京天安门。";
    const struct {
        const char* name;
        std::vector<std::string> texts; // a.txt, b.txt, ...
        std::vector<std::string> words;
        int32_t hits;
        std::string err;
        std::optional<conc_read::TFaultAt> faultInB = std::nullopt;
    } cases[] = {
        {"Chinese", {beijing + " 北京\n"}, {"北京"}, 1, inside("北京", 4)},
        {"Japanese",
         {"東京へ行きました。東京は大きい。東京タワーは高い。"},
         {"東京"},
         0,
         inside("東京", 3)},
        {"Thai",
         {"กรุงเทพ เป็นเมืองหลวง เราไปกรุงเทพวันนี้ กรุงเทพใหญ่มาก"},
         {"กรุงเทพ"},
         1,
         inside("กรุงเทพ", 2)},
        {"overlapping places", {"哈哈哈"}, {"哈哈"}, 0, inside("哈哈", 2)},
        {"places one after the other", {"北京北京"}, {"北京"}, 0, inside("北京", 2)},
        {"one place inside", {"去北京。北京"}, {"北京"}, 1, inside("北京", 1)},
        {"places in two texts", {"去北京", "北京 北京人"}, {"北京"}, 1, inside("北京", 2)},
        {"a character of no script of its own",
         {"ラーメンを食べた"},
         {"ラーメン"},
         0,
         inside("ラーメン", 1)},
        {"a character beyond U+FFFF",
         {"我\U00020000\U00020001"},
         {"\U00020000\U00020001"},
         0,
         inside("\U00020000\U00020001", 1)},
        {"Lao, Khmer and Myanmar",
         {"ສະບາຍດີໆ សួស្តីៗ မင်္ဂလာပါဗျ"},
         {"ສະບາຍ", "សួស្តី", "မင်္ဂလာ"},
         0,
         inside("ສະບາຍ", 1) + inside("សួស្តី", 1) + inside("မင်္ဂလာ", 1)},
        {"two words, one only inside", {"北京 去上海"}, {"北京", "上海"}, 1, inside("上海", 1)},
        {"a word that stands alone everywhere", {"北京。北京 北京"}, {"北京"}, 3, ""},
        {"a Latin word", {"cat concatenate cats"}, {"cat"}, 1, ""},
        {"a word of digits alone", {"在2008年 2008"}, {"2008"}, 1, ""},
        {"a word of marks of no script alone", {"ラーーメン ーー"}, {"ーー"}, 1, ""},
        {"a word of two scripts", {"去北京abc"}, {"北京abc"}, 0, ""},
        {"a wildcard", {"去北京"}, {"北京*"}, 0, ""},
        {"alternatives", {"去北京"}, {"北京/上海"}, 0, ""},
        {"a context clause", {"去北京 上海"}, {"北京 context:=上海"}, 0, ""},
        {"a phrase", {"去北京 上海"}, {"北京 上海"}, 0, ""},
        {"punctuation in the word", {"去北京。"}, {"北京。"}, 0, ""},
        // A text not searched whole counts for no word.
        {"a text skipped",
         {"去北京", "北京 北京人"},
         {"北京"},
         0,
         inside("北京", 1),
         conc_read::fault_refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        for (size_t i = 0; i < c.texts.size(); ++i)
            WriteAll(texts / (std::string(1, static_cast<char>('a' + i)) + ".txt"), c.texts[i]);
        JobResult r;
        {
            std::optional<conc_read::TTextFault> fault;
            if (c.faultInB)
                fault.emplace(u"b.txt", *c.faultInB);
            r = RunJob(Options(c.words));
        }
        EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, " words, " + std::to_string(c.hits) + " hits, ")) << r.out;
        const std::string skipped =
            c.faultInB ? "qxconc: skipping b.txt: it cannot be searched (text buffer of 12345 "
                         "characters is too long to search)\n"
                       : "";
        EXPECT_EQ(r.err, skipped + c.err);
    }
}

} // namespace
