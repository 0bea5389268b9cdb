/*
 * Tests how lists behave when they are created, gain blank entries, convert 8-bit entries to
 * UTF-16, format number and date cells, rename headings, and are merged into one another. The
 * merge tests check which lists get sorted, which entries get converted, who owns the moved
 * entries and join members, and how joins, marks and undo behave afterwards. Each list is built on
 * a TQXBaseHolder, and its entries are TTestEntry objects that count their own conversions.
 * Entries given a shared freed counter add to it when they are destroyed, so a test can check that
 * each entry is freed exactly once, by the list that ends up holding it.
 */
#include "listdata/work_QX_base_sister.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "foundation/JulianDateRoutines.h"
#include "foundation/WinGenOk_state.h"
#include "listdata/work_QX_base_testing.h"
#include "textproc/my_string_functions_words_lists.h"

namespace {

using namespace work_QX_base;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Each test gets a fresh holder, and every list the test creates refers to it.
class SisterTest : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
};

// A plain word list starts in ANSI with one set column of value 8 and no current grid row. A plot
// list has no set column, so GetCurrentSetColumnInfo gives 0.
TEST_F(SisterTest, CreationRunsTheToolsOverridesAndSetsTheSetColumn) {
    auto words = TTestList::New(&holder);
    EXPECT_EQ(words->alph_settings, 1);
    EXPECT_EQ(words->fTextFormat, file_utils::fc_ANSI);
    ASSERT_EQ(words->ColumnSetnums()->Count(), 1);
    EXPECT_EQ(words->ColumnSetnums()->CurrentItemValue(), 8);
    EXPECT_EQ(words->current_grid_row, -1);
    // The lowest frequency starts at INT32_MAX, so the first real frequency seen becomes the
    // minimum.
    EXPECT_EQ(words->cloudData.lowest_frequency, INT32_MAX);
    auto plot = TTestList::New(&holder, Wdef::lt_KW_plot_list);
    EXPECT_EQ(plot->ColumnSetnums()->Count(), 0);
    EXPECT_EQ(plot->GetCurrentSetColumnInfo().i, 0);
    words->SetUnicode(true);
    EXPECT_TRUE(words->IsTextFormatUnicode());
}

// Each blank entry returns its own index (0, then 1) and counts toward lemma_entries_added.
TEST_F(SisterTest, BlankEntriesAndOneConversionPerList) {
    auto l = TTestList::New(&holder);
    EXPECT_EQ(l->AddABlankEntryWithMainWord(u"first"), 0);
    EXPECT_EQ(l->AddABlankEntryWithMainWord(u"second"), 1);
    EXPECT_EQ(l->GetMainWordAsString(1), u"second");
    EXPECT_EQ(l->lemma_entries_added, 2);
    EXPECT_EQ(l->Entry(0)->Parent, l.get());
    // The second call must not convert again: each entry's conversions stays at 1, and the list's
    // format becomes UTF-16.
    l->ConvertEntriesToUnicode();
    l->ConvertEntriesToUnicode();
    EXPECT_EQ(l->Entry(0)->conversions, 1);
    EXPECT_EQ(l->Entry(1)->conversions, 1);
    EXPECT_EQ(l->fTextFormat, file_utils::fc_UTF16);
}

// Merging empties the other list, moves its entries over and gives them the receiving list as
// Parent.
TEST_F(SisterTest, MergingMovesTheEntriesAndConvertsThe8BitList) {
    auto mine = TTestList::New(&holder);
    auto other = TTestList::New(&holder);
    mine->AddABlankEntryWithMainWord(u"a");
    other->AddABlankEntryWithMainWord(u"b");
    other->AddABlankEntryWithMainWord(u"c");
    other->SetUnicode(true);
    EXPECT_TRUE(mine->MergeWith(other.get()));
    // The receiving list was 8-bit and the other was UTF-16, so its own entry "a" is converted
    // once and the merged list takes the wider format.
    EXPECT_EQ(mine->Entry(0)->conversions, 1);
    EXPECT_EQ(other->Count(), 0);
    ASSERT_EQ(mine->Count(), 3);
    EXPECT_EQ(mine->Entry(2)->word, u"c");
    EXPECT_EQ(mine->Entry(2)->Parent, mine.get());
}

// DonePreMergeChecks sorts both lists only when their main compares differ. A concordance is never
// sorted for a merge.
TEST_F(SisterTest, MergeChecksSortUnlessBothListsSortAlike) {
    auto a = TTestList::New(&holder);
    auto b = TTestList::New(&holder);
    a->QXSortSettings.knows_whether_alph_ascending = true;
    a->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        a.get(), &TQXBaseDataClass::CompareDispersions);
    // The same method of another list is the same compare.
    b->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        b.get(), &TQXBaseDataClass::CompareDispersions);
    EXPECT_TRUE(a->DonePreMergeChecks(b.get()));
    // The same compare method bound to two different lists counts as alike, so neither list sorts.
    EXPECT_EQ(a->sorts + b->sorts, 0);
    b->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        b.get(), &TQXBaseDataClass::CompareWordsByLength);
    EXPECT_TRUE(a->DonePreMergeChecks(b.get()));
    // Once the compares differ, each list sorts exactly once.
    EXPECT_EQ(a->sorts, 1);
    EXPECT_EQ(b->sorts, 1);
    // A concordance is never sorted for a merge.
    auto c = TTestList::New(&holder, Wdef::lt_concordance_list);
    EXPECT_TRUE(c->DonePreMergeChecks(b.get()));
    // b already had 1 sort from the previous check, so a total of 1 means neither c nor b sorted
    // this time.
    EXPECT_EQ(c->sorts + b->sorts, 1);
}

// A list whose dates are grouped by months.
class TMonthsList : public TTestList {
public:
    using TTestList::TTestList;
    // With timeline grouping by months, a date cell shows only the year and month, as in the
    // "1066/10" check below.
    TTimelineSettings GetTimelineSettings() override { return {basic_types::tlpb_months}; }
};

TEST_F(SisterTest, NumberAndDateCellsAsText) {
    // The user's format settings are global, so they are saved here and restored at the end of the
    // test to keep other tests unaffected.
    const rtl::TFormatSettings saved = WinGenOk::UserDefaultFormatSettings();
    WinGenOk::UserDefaultFormatSettings() =
        rtl::DefaultFormatSettings(); // thousands ",", decimals "."
    auto l = TQXBaseDataClass::Create<TMonthsList>(&holder, Wdef::lt_word_list);
    struct Case {
        Wdef::TNumberDisplay nd;
        float value;
        bool thousands;
        const char16_t* text;
    };
    // gdd_as_integer rounds halves to even (2.5 gives 2, 3.5 gives 4) and shows no thousands
    // separator even when one is asked for. The float, per cent and per million displays use the
    // heading's 2 decimals.
    const Case cases[] = {
        {Wdef::gdd_as_integer, 2.5f, false, u"2"},
        {Wdef::gdd_as_integer, 3.5f, false, u"4"},
        {Wdef::gdd_as_integer, -12345.6f, true, u"-12346"},
        {Wdef::gdd_only_as_float, 12345.678f, false, u"12345.68"},
        {Wdef::gdd_only_as_float, 12345.678f, true, u"12,345.68"},
        {Wdef::gdd_per_cent, 12.5f, true, u"12.50%"},
        {Wdef::gdd_per_million, 3.0f, true, u"3.00 pmw"},
    };
    for (const Case& c : cases) {
        // The thousands setting lives in the holder's export settings, so each case sets it before
        // its own format call.
        holder.ExportRec.settings.separate_thousands = c.thousands;
        Wdef::TGrid_data_rec d;
        d.data_type = Wdef::ddt_number;
        d.GridHeading.decimals = 2;
        d.n_and_disp.number_display = c.nd;
        d.n_and_disp.computed_value = c.value;
        // Formatting a number cell rewrites it as a string cell and sets show_word, which the next
        // two checks confirm.
        l->FormatDataAsString(d);
        EXPECT_EQ(d.word_details[my_types::dgso_main], c.text) << c.value;
        EXPECT_EQ(d.data_type, Wdef::ddt_string);
        EXPECT_TRUE(d.show_word);
    }
    Wdef::TGrid_data_rec date;
    date.data_type = Wdef::ddt_julian_date;
    l->FormatDataAsString(date);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"??");
    // The previous call turned the cell into ddt_string, so the type has to be set back before the
    // date is formatted again.
    date.data_type = Wdef::ddt_julian_date;
    date.textual_date = JulianDateRoutines::YearMonthDayToJulianAddingConst({1066, 10, 14});
    l->FormatDataAsString(date);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"1066/10");
    EXPECT_EQ(date.data_type, Wdef::ddt_string);
    // A string cell is left alone.
    Wdef::TGrid_data_rec text;
    text.word_details[my_types::dgso_main] = u"Word";
    // A cell that is already a string keeps its text, and show_word stays false.
    l->FormatDataAsString(text);
    EXPECT_EQ(text.word_details[my_types::dgso_main], u"Word");
    EXPECT_FALSE(text.show_word);
    WinGenOk::UserDefaultFormatSettings() = saved;
}

// ConvertedHeading swaps a "%" or "per 1000 words" ending for the unit of the chosen display and
// capitalises only the first letter. With gdd_as_integer the "%" is simply dropped, which leaves
// the trailing space in "Hits ".
TEST_F(SisterTest, HeadingsOfNumberDisplays) {
    auto l = TTestList::New(&holder);
    struct Case {
        const char16_t* heading;
        Wdef::TNumberDisplay nd;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"FREQ %", Wdef::gdd_per_thousand, u"Freq per 1000 words"},
        {u"Texts per 1000 words", Wdef::gdd_per_million, u"Texts per million"},
        {u"RANGE per cent %", Wdef::gdd_per_cent, u"Range %"},
        {u"Hits %", Wdef::gdd_as_integer, u"Hits "},
        {u"KEYNESS", Wdef::gdd_per_cent, u"Keyness"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l->ConvertedHeading(c.heading, c.nd), c.text) << rtl::StringToUtf8(c.heading);
}

} // namespace

// ---- merging lists made from known texts ----

namespace {

using work_QX_base_testing::IndexOfWordIn;
using work_QX_base_testing::ListACopy;
using work_QX_base_testing::TEitherWidthList;
using work_QX_base_testing::TSortingTestList;

// Text A has 6 tokens in 5 entries ("the" twice). Text B has 7 tokens in 6 entries ("The" and
// "the" counted together). The two texts share "the" and "cat".
constexpr const char16_t* kTextA = u"the cat sat on the mat";
constexpr const char16_t* kTextB = u"The dog and the cat ran far";

using Pairs = std::multiset<std::pair<rtl::String, int32_t>>;

// The words of text with their counts as entries of l; the text's tokens.
int32_t LoadText(TTestList& l, const rtl::String& text, int32_t* freed) {
    const Useful_Classes_base::TStringListAndInteger r =
        my_string_functions::SimpleWordListOfTxt(text, 1, false);
    // The word list returned in r.SLIst is taken over here and freed when the function returns.
    const std::unique_ptr<rtl::TStringList> words(r.SLIst);
    for (int32_t i = 0; i < words->Count(); ++i) {
        auto e =
            std::make_unique<TTestEntry>(&l, l.Patroa, words->Get(i), words->GetObject(i).AsInt());
        e->freed = freed;
        l.AddEntry(std::move(e));
    }
    return r.n;
}

// A multiset is used so that the same word coming from both lists is counted twice rather than
// once.
Pairs PairsOf(const TTestList& l) {
    Pairs p;
    for (int32_t i = 0; i < l.Count(); ++i)
        p.emplace(l.Entry(i)->word, l.Entry(i)->freq);
    return p;
}

// Table-driven check of MergeWith across the mix of text formats, sort agreement, empty lists and
// list type. The sorts column gives how many times each list is expected to sort.
TEST(MergeWith, ListsOfTwoTexts) {
    enum TSorting { alike, differ };
    const struct {
        const char* what;
        bool mineUnicode, theirsUnicode;
        TSorting sorting;
        bool mineEmpty, theirsEmpty;
        Wdef::TQuorvexList type;
        int32_t sorts; // by each list
    } cases[] = {
        {"8-bit into UTF-16, sorted alike", true, false, alike, false, false, Wdef::lt_word_list,
         0},
        {"UTF-16 into 8-bit, sorted alike", false, true, alike, false, false, Wdef::lt_word_list,
         0},
        {"sorted differently", true, true, differ, false, false, Wdef::lt_word_list, 1},
        {"an empty list merged in", true, false, differ, false, true, Wdef::lt_word_list, 1},
        {"merged into an empty list", false, true, alike, true, false, Wdef::lt_word_list, 0},
        {"a concordance is not sorted", true, true, differ, false, false, Wdef::lt_concordance_list,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QXBaseHolderUnit::TQXBaseHolder holder;
        int32_t freed = 0;
        auto mine = TQXBaseDataClass::Create<TSortingTestList>(&holder, c.type);
        auto theirs = TQXBaseDataClass::Create<TSortingTestList>(&holder, c.type);
        mine->SetUnicode(c.mineUnicode);
        theirs->SetUnicode(c.theirsUnicode);
        // For two full lists this is 6 + 7 = 13 tokens, which must equal the sum of the merged
        // frequencies checked below.
        const int32_t tokens = (c.mineEmpty ? 0 : LoadText(*mine, kTextA, &freed)) +
                               (c.theirsEmpty ? 0 : LoadText(*theirs, kTextB, &freed));
        Pairs expected = PairsOf(*mine);
        const Pairs more = PairsOf(*theirs);
        expected.insert(more.begin(), more.end());
        // Remembers the entries that came from an ANSI list before the merge. Only these should be
        // converted, and only when the two lists' formats differ.
        std::set<const TTestEntry*> eightBit;
        for (const TTestList* l : {mine.get(), theirs.get()})
            if (l->fTextFormat == file_utils::fc_ANSI)
                for (int32_t i = 0; i < l->Count(); ++i)
                    eightBit.insert(l->Entry(i));
        for (TSortingTestList* l : {mine.get(), theirs.get()}) {
            l->QXSortSettings.knows_whether_alph_ascending = true;
            // Mine always compares by dispersion. Theirs does the same when the case says alike,
            // and otherwise compares by word length, so the two main compares differ.
            l->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
                l, c.sorting == alike || l == mine.get() ? &TQXBaseDataClass::CompareDispersions
                                                         : &TQXBaseDataClass::CompareWordsByLength);
            // Sort counts are reset here so that the checks below measure only the sorting done by
            // the merge.
            l->sorts = 0;
        }

        EXPECT_TRUE(mine->MergeWith(theirs.get()));
        EXPECT_EQ(mine->sorts, c.sorts);
        EXPECT_EQ(theirs->sorts, c.sorts);
        EXPECT_EQ(theirs->Count(), 0);
        EXPECT_EQ(PairsOf(*mine), expected); // "cat" and "the" appear twice
        int32_t total = 0;
        for (int32_t i = 0; i < mine->Count(); ++i) {
            const TTestEntry* e = mine->Entry(i);
            total += e->freq;
            EXPECT_EQ(e->Parent, mine.get());
            // Streaming the word's size adds context to a failure message.
            EXPECT_EQ(e->conversions, eightBit.count(e) && c.mineUnicode != c.theirsUnicode ? 1 : 0)
                << rtl::String(e->word).size();
        }
        EXPECT_EQ(total, tokens);
        // The merge must leave both lists not busy.
        EXPECT_EQ(mine->ListBusy(), Wdef::no_action);
        EXPECT_EQ(theirs->ListBusy(), Wdef::no_action);
        const int32_t entries = mine->Count();
        // Every entry of theirs has moved, so freeing that list frees nothing.
        theirs.reset();
        EXPECT_EQ(freed, 0);
        mine.reset();
        EXPECT_EQ(freed, entries); // the merged entries are this list's
    }
}

class MergeTest : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    int32_t freed = 0;
    // freed is declared before the lists, so it is destroyed after them and stays valid while
    // their entries write to it.
    std::unique_ptr<TSortingTestList> mine = TQXBaseDataClass::Create<TSortingTestList>(&holder);
    std::unique_ptr<TSortingTestList> theirs = TQXBaseDataClass::Create<TSortingTestList>(&holder);
    void SetUp() override {
        LoadText(*mine, kTextA, &freed);
        LoadText(*theirs, kTextB, &freed);
    }
    void TearDown() override {
        mine.reset();
        theirs.reset();
    }
    // Linear search that returns the first row holding w, or -1 when no row does.
    int32_t IndexOfWord(const TTestList& l, const rtl::String& w) const {
        for (int32_t i = 0; i < l.Count(); ++i)
            if (l.Entry(i)->word == w)
                return i;
        return -1;
    }
};

// The join made in theirs survives the merge: dog still heads cat, whose frequency in text B is 1.
TEST_F(MergeTest, AJoinedHeadKeepsItsMembers) {
    ASSERT_TRUE(theirs->Join(IndexOfWord(*theirs, u"dog"), IndexOfWord(*theirs, u"cat"),
                             Wdef::undoable_no));
    ASSERT_TRUE(mine->MergeWith(theirs.get()));
    const int32_t dog = IndexOfWord(*mine, u"dog");
    ASSERT_GE(dog, 0);
    EXPECT_EQ(mine->GetJoinCount(dog), 1);
    EXPECT_EQ(mine->GetTotalJoinedFreq(dog), 1);
    EXPECT_EQ(mine->JoinedWordData(dog, 0)[0].word_details[my_types::dgso_main], u"cat");
}

// Their "dog" heads "cat", which an undoable zap holds, and "cats", made by loading; then the
// merge. The head's members must be this list's, whatever becomes of theirs afterwards.
class MergeHeldMembersTest : public MergeTest {
protected:
    int32_t entries = 0;
    int32_t dog = -1;
    void SetUp() override {
        MergeTest::SetUp();
        // All entries ever made: 5 of mine, 6 of theirs, and the loaded "cats", 12 in all.
        entries = mine->Count() + theirs->Count() + 1;
        const int32_t d = IndexOfWord(*theirs, u"dog");
        ASSERT_TRUE(theirs->Join(d, IndexOfWord(*theirs, u"cat"), Wdef::undoable_no));
        // "cats" with frequency 2 goes straight into dog's joinlist, as if loaded from a stored
        // list, and is owned by that joinlist.
        auto loaded = std::make_unique<TTestEntry>(theirs.get(), &holder, u"cats", 2);
        loaded->freed = &freed;
        theirs->Get(d)->privateobj->joinlist->AddOwned(std::move(loaded));
        // The undoable zap takes cat out of theirs's rows but still holds it for undo.
        ASSERT_TRUE(theirs->Zap(Wdef::undoable_yes));
        ASSERT_TRUE(mine->MergeWith(theirs.get()));
        dog = IndexOfWord(*mine, u"dog");
        ASSERT_GE(dog, 0);
    }
    void ExpectTheHeadsMembersAreMine() {
        // dog's two members are cat (frequency 1) and cats (frequency 2), so the total joined
        // frequency is 3.
        EXPECT_EQ(mine->GetJoinCount(dog), 2);
        EXPECT_EQ(mine->GetTotalJoinedFreq(dog), 3);
        const TJoinlist* jl = mine->Get(dog)->OwnJoinlist();
        for (int32_t k = 0; k < jl->Count(); ++k) {
            EXPECT_EQ(jl->Get(k)->Parent, mine.get()) << k;
            // Each member must be owned by mine's joinlist, not merely referenced from it, so that
            // it is freed there.
            EXPECT_TRUE(jl->Owns(jl->Get(k))) << k;
        }
    }
    void ExpectEveryEntryFreedOnceAtTheEnd() {
        EXPECT_TRUE(mine->UnJoin(dog)); // frees the members the head owns
        // cat and cats are the only entries freed so far.
        EXPECT_EQ(freed, 2);
        theirs.reset();
        mine.reset();
        // Every one of the 12 entries has now been freed exactly once.
        EXPECT_EQ(freed, entries);
    }
};

TEST_F(MergeHeldMembersTest, FreeingTheOtherListLeavesTheMembers) {
    ExpectTheHeadsMembersAreMine();
    theirs.reset();
    ExpectTheHeadsMembersAreMine();
    ExpectEveryEntryFreedOnceAtTheEnd();
}

TEST_F(MergeHeldMembersTest, TheOtherListsUndoAndPlainZapLeaveTheMembers) {
    EXPECT_TRUE(theirs->Undo()); // its zap holds nothing now
    EXPECT_EQ(theirs->Count(), 0);
    // theirs is empty after the merge and the undo, so a plain zap has nothing to remove and
    // reports false.
    EXPECT_FALSE(theirs->Zap(Wdef::undoable_no));
    ExpectTheHeadsMembersAreMine();
    ExpectEveryEntryFreedOnceAtTheEnd();
}

// Mine's "sat" lists mine's "cat" and theirs's "dog" their own "cat", each joined or as a copy
// made by loading; after the merge the list holds "cat" twice. Unjoining "dog" must leave the
// mark of the "cat" that "sat" lists, and a later zap then takes that "cat" out of the rows.
enum THow { joined, loaded_copy };

// Their text with no word that sorts before "cat": a "cat" is the merged list's first entry.
constexpr const char16_t* kTextCatFirst = u"the dog cat ran";

// Builds the two lists, sets up the "sat" and "dog" heads in the way mineHow and theirsHow ask,
// merges theirs into mine, and checks that unjoining dog removes exactly one of the "cat" marks.
void MergeThenUnjoinTheirHead(const char16_t* theirsText, bool unicode, bool sorted, bool mineFirst,
                              THow mineHow, THow theirsHow) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto mine = TQXBaseDataClass::Create<TEitherWidthList>(&holder);
    auto theirs = TQXBaseDataClass::Create<TEitherWidthList>(&holder);
    mine->SetUnicode(unicode);
    theirs->SetUnicode(unicode);
    LoadText(*mine, kTextA, nullptr);
    LoadText(*theirs, theirsText, nullptr);
    auto at = [](const TTestList& l, const rtl::String& w) { return IndexOfWordIn(l, w); };
    TQXBaseListObject* mineCat = mine->Get(at(*mine, u"cat"));
    TQXBaseListObject* theirsCat = theirs->Get(at(*theirs, u"cat"));
    // A join keeps mine's cat as a row marked as joined elsewhere. ListACopy instead gives sat its
    // own copy of cat.
    if (mineHow == joined) {
        ASSERT_TRUE(mine->Join(at(*mine, u"sat"), at(*mine, u"cat"), Wdef::undoable_no));
    } else {
        ListACopy(*mine, u"sat", u"cat");
    }
    if (theirsHow == joined) {
        // Their "cat" leaves their list, held by an undoable zap.
        ASSERT_TRUE(theirs->Join(at(*theirs, u"dog"), at(*theirs, u"cat"), Wdef::undoable_no));
        ASSERT_TRUE(theirs->Zap(Wdef::undoable_yes));
    } else {
        ListACopy(*theirs, u"dog", u"cat");
    }
    ASSERT_TRUE(mine->MergeWith(theirs.get()));
    // The alphabetical sort puts the cat rows next to each other, with mine's first.
    mine->DoAlphabeticalAscendingSort(); // mine's "cat" first
    // The flag is set either way without moving any rows, so the outcome must not depend on it.
    mine->QXSortSettings.sort_is_alph_ascending = sorted;
    const int32_t first = at(*mine, u"cat");
    // kTextCatFirst and text A have no word that sorts before cat, so the first cat is row 0, the
    // edge case of an entry at the start of the list.
    if (theirsText == kTextCatFirst) {
        ASSERT_EQ(first, 0);
    }
    // Only when theirs's cat is still a row can it be moved ahead of mine's.
    if (!mineFirst && theirsHow == loaded_copy) {
        mine->ExchangeOrder(first, first + 1); // theirs's "cat" first
        ASSERT_EQ(mine->Get(first), theirsCat);
    }
    auto markedCats = [&] {
        std::vector<const TQXBaseListObject*> v;
        for (int32_t i = 0; i < mine->Count(); ++i)
            if (mine->Entry(i)->word == u"cat" && mine->GetJoinedElsewhere(i))
                v.push_back(mine->Get(i));
        return v;
    };
    // A joined cat of theirs left the rows before the merge, so only one cat row remains; two
    // copies leave two rows, each marked.
    const int32_t cats = theirsHow == joined ? 1 : 2; // rows of "cat"
    ASSERT_EQ(markedCats().size(), static_cast<size_t>(cats));

    ASSERT_TRUE(mine->UnJoin(at(*mine, u"dog")));
    const auto marked = markedCats();
    ASSERT_EQ(marked.size(), 1u);
    // When sat joined mine's own cat, that cat is the one that must keep its mark.
    if (mineHow == joined) {
        EXPECT_EQ(marked[0], mineCat);
    }

    // The zap takes the marked "cat" out of the rows; "sat" still counts its frequency.
    ASSERT_TRUE(mine->Zap(Wdef::undoable_no));
    int32_t rows = 0;
    for (int32_t i = 0; i < mine->Count(); ++i)
        rows += mine->Entry(i)->word == u"cat";
    EXPECT_EQ(rows, cats - 1);
    const int32_t sat = at(*mine, u"sat");
    EXPECT_EQ(mine->GetTotalJoinedFreq(sat), 1);
    const TJoinlist* jl = mine->Get(sat)->OwnJoinlist();
    ASSERT_EQ(jl->Count(), 1);
    // sat's single member, cat with frequency 1, is no longer one of the rows.
    EXPECT_LT(mine->IndexOf(jl->Get(0)), 0);
}

// 2 × 2 × 2 × 2 × 2 × 2 gives 64 combinations of text, width, sort flag, order and how each head
// was made.
TEST(MergeThenUnjoin, TheMarkOfAnEntryAnotherHeadListsStays) {
    for (const char16_t* text : {kTextB, kTextCatFirst})
        for (const bool unicode : {true, false})
            for (const bool sorted : {true, false})
                for (const bool mineFirst : {true, false})
                    for (const THow mineHow : {joined, loaded_copy})
                        for (const THow theirsHow : {joined, loaded_copy}) {
                            SCOPED_TRACE(::testing::Message()
                                         << rtl::StringToUtf8(text) << ", "
                                         << (unicode ? "UTF-16" : "8-bit")
                                         << (sorted ? ", sorted" : "")
                                         << (mineFirst ? ", mine's cat first" : "") << ", sat "
                                         << (mineHow == joined ? "joined" : "copy") << ", dog "
                                         << (theirsHow == joined ? "joined" : "copy"));
                            MergeThenUnjoinTheirHead(text, unicode, sorted, mineFirst, mineHow,
                                                     theirsHow);
                        }
}

// Over three lists, so that the list merged in already holds a word twice: its "dog" that a
// head lists is not the entry its copy of "dog" was made for, and unjoining that copy's head
// unmarks its own "dog", not the receiving list's, whose copy stays.
TEST(MergeThenUnjoin, ACopyOfAMergedListStandsForItsEntryNotOneAHeadLists) {
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16" : "8-bit");
        QXBaseHolderUnit::TQXBaseHolder holder;
        // Each list holds the given words, each with frequency 1.
        auto make = [&](std::vector<rtl::String> words) {
            auto l = TQXBaseDataClass::Create<TEitherWidthList>(&holder);
            l->SetUnicode(unicode);
            for (const rtl::String& w : words)
                l->AddEntry(std::make_unique<TTestEntry>(l.get(), &holder, w, 1));
            return l;
        };
        auto mine = make({u"dog", u"gnu"});
        auto theirs = make({u"cat", u"dog"});
        auto third = make({u"dog", u"hat"});
        // gnu lists a copy of mine's dog, and cat lists a copy of theirs's dog.
        ListACopy(*mine, u"gnu", u"dog");
        ListACopy(*theirs, u"cat", u"dog");
        TQXBaseListObject* mineDog = mine->Get(0);
        TQXBaseListObject* theirsDog = theirs->Get(1);
        TQXBaseListObject* thirdDog = third->Get(0);
        // After this merge theirs holds two dog rows: its own and third's.
        ASSERT_TRUE(theirs->MergeWith(third.get()));
        // third's "dog" joins "hat" and comes before theirs's own "dog".
        ASSERT_TRUE(theirs->Join(IndexOfWordIn(*theirs, u"hat"), theirs->IndexOf(thirdDog),
                                 Wdef::undoable_no));
        // Puts third's dog ahead of theirs's own, so a search that takes the first matching dog
        // would pick the wrong entry.
        theirs->ExchangeOrder(theirs->IndexOf(thirdDog), theirs->IndexOf(theirsDog));
        ASSERT_LT(theirs->IndexOf(thirdDog), theirs->IndexOf(theirsDog));
        ASSERT_TRUE(mine->MergeWith(theirs.get()));
        // Unjoining cat may clear only the mark of the dog whose copy cat holds.
        ASSERT_TRUE(mine->UnJoin(IndexOfWordIn(*mine, u"cat")));
        EXPECT_TRUE(mineDog->JoinedElsewhere());    // gnu's copy stands for it
        EXPECT_FALSE(theirsDog->JoinedElsewhere()); // cat's copy stood for it
        EXPECT_TRUE(thirdDog->JoinedElsewhere());   // hat lists it
    }
}

// A member a head took over when it left the list stands for no other entry, also once it has
// moved to a new head: unjoining that head leaves the mark of the merged "cat" that their
// "dog" lists by a copy made by loading.
TEST_F(MergeTest, AnAdoptedMemberStaysAdoptedUnderANewHead) {
    mine->SetUnicode(true);
    theirs->SetUnicode(true);
    ASSERT_TRUE(
        mine->Join(IndexOfWord(*mine, u"sat"), IndexOfWord(*mine, u"cat"), Wdef::undoable_no));
    ASSERT_TRUE(mine->Zap(Wdef::undoable_no)); // "sat" takes "cat" over
    ASSERT_TRUE(
        mine->Join(IndexOfWord(*mine, u"on"), IndexOfWord(*mine, u"sat"), Wdef::undoable_no));
    TQXBaseListObject* dog = theirs->Get(IndexOfWord(*theirs, u"dog"));
    dog->EnsurePrivateObjExists();
    // dog gets a private copy of cat, and theirs's cat is marked as joined elsewhere by hand, just
    // as loading a stored list would leave it.
    dog->AddPrivateJoinInstance(std::make_unique<TTestEntry>(theirs.get(), &holder, u"cat", 1));
    TQXBaseListObject* theirCat = theirs->Get(IndexOfWord(*theirs, u"cat"));
    theirCat->EnsurePrivateObjExists();
    theirCat->privateobj->fdetails.joined_elsewhere = true;
    ASSERT_TRUE(mine->MergeWith(theirs.get()));
    mine->QXSortSettings.sort_is_alph_ascending = false;

    // Unjoining on clears sat's mark. The adopted cat under sat stands for no row, so theirs's cat
    // keeps its mark until dog, which lists it, is unjoined.
    ASSERT_TRUE(mine->UnJoin(IndexOfWord(*mine, u"on")));
    EXPECT_FALSE(mine->GetJoinedElsewhere(IndexOfWord(*mine, u"sat")));
    EXPECT_TRUE(mine->GetJoinedElsewhere(mine->IndexOf(theirCat)));
    EXPECT_TRUE(mine->UnJoin(IndexOfWord(*mine, u"dog")));
    EXPECT_FALSE(mine->GetJoinedElsewhere(mine->IndexOf(theirCat)));
}

TEST_F(MergeTest, ItselfABusyListOrNoneIsRefusedAndChangesNothing) {
    mine->SetUnicode(true); // a merge would convert theirs
    const Pairs before = PairsOf(*mine);
    mine->sorts = theirs->sorts = 0;
    // Merging a list into itself, into nothing, or while either list is busy must be refused. The
    // checks after the calls confirm that none of them sorted, converted or moved anything.
    EXPECT_FALSE(mine->MergeWith(mine.get()));
    EXPECT_FALSE(mine->MergeWith(nullptr));
    {
        TListBusyScope busy(*theirs, Wdef::do_sort);
        EXPECT_FALSE(mine->MergeWith(theirs.get()));
    }
    {
        TListBusyScope busy(*mine, Wdef::do_editing);
        EXPECT_FALSE(mine->MergeWith(theirs.get()));
    }
    EXPECT_EQ(PairsOf(*mine), before);
    // theirs still holds all 6 entries of text B.
    EXPECT_EQ(theirs->Count(), 6);
    EXPECT_EQ(mine->sorts + theirs->sorts, 0);
    for (int32_t i = 0; i < theirs->Count(); ++i)
        EXPECT_EQ(theirs->Entry(i)->conversions, 0);
}

TEST_F(MergeTest, UndoAndRedoAfterAMerge) {
    // Each list deletes two of its words, undoably; the merge sorts both lists.
    auto rows = [](std::initializer_list<int32_t> v) {
        auto l = std::make_unique<Useful_Classes_base::T1LongintList>();
        for (int32_t i : v)
            l->AddOne(i);
        return l;
    };
    // Mine deletes sat and mat and theirs deletes dog and ran, each as an undoable action, before
    // the merge.
    ASSERT_TRUE(mine->DeleteARange(*rows({IndexOfWord(*mine, u"sat"), IndexOfWord(*mine, u"mat")}),
                                   Wdef::undoable_yes, true));
    ASSERT_TRUE(
        theirs->DeleteARange(*rows({IndexOfWord(*theirs, u"dog"), IndexOfWord(*theirs, u"ran")}),
                             Wdef::undoable_yes, false));
    mine->descending = true;
    mine->DoASort(-1, 0, mine->Count() - 1);
    mine->QXSortSettings.knows_whether_alph_ascending = false; // both sort on the merge
    ASSERT_TRUE(mine->MergeWith(theirs.get()));
    EXPECT_EQ(theirs->Count(), 0);
    // Another's action named entries that moved: it has let go of them and touches nothing.
    EXPECT_TRUE(theirs->UndoList->fUndoActions->Get(0)->entries.empty());
    EXPECT_FALSE(theirs->Undo());
    auto deleted = [&] {
        std::set<rtl::String> s;
        for (int32_t i = 0; i < mine->Count(); ++i)
            if (mine->GetDeleted(i))
                s.insert(mine->Entry(i)->word);
        return s;
    };
    // Only mine's two deleted words show as deleted rows in the merged list.
    EXPECT_EQ(deleted(), (std::set<rtl::String>{u"mat", u"sat"}));
    // This list's action finds its entries wherever they went.
    EXPECT_TRUE(mine->Undo());
    EXPECT_TRUE(deleted().empty());
    // Redo marks the same two words as deleted again.
    EXPECT_TRUE(mine->Redo());
    EXPECT_EQ(deleted(), (std::set<rtl::String>{u"mat", u"sat"}));
}

} // namespace

// ---- small helpers ----

namespace {

// A tool that finds words its own way; the word searches reach it through TQXSister.
class TOwnFinder : public TTestList {
public:
    using TQXSister::Find_Word;
    using TTestList::TTestList;
    int32_t calls = 0;
    // Overriding one Find_Word hides the other overloads, and the using declaration above brings
    // them back into scope. The override counts each call and returns 42 so the test can tell it
    // was reached.
    int32_t Find_Word(const void*, const void*, const void*, int32_t) override {
        ++calls;
        return 42;
    }
};

TEST(SisterHelpers, TextsCodePagesAndOverrides) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = TTestList::New(&holder);
    // 8-bit text is read in the list's code page; UTF-16 as it stands.
    l->fcodepage = 1251;
    EXPECT_EQ(l->PointerToString("\xCF\xF0\xE8"), u"\u041F\u0440\u0438");
    EXPECT_EQ(l->PointerToString(nullptr), u"");
    // The first 8-bit character is taken as its code: 0xDF is a capital in 1251 but U+00DF is
    // a small letter.
    const struct {
        const char* text;
        bool caps;
    } eightBit[] = {{"", false},         {"Abc", true},   {"abc", false},
                    {"\xC9t\xE9", true}, {"\xDF", false}, {"1A", false}};
    for (const auto& c : eightBit)
        EXPECT_EQ(l->FirstLetterIsCaps(c.text), c.caps) << c.text;
    EXPECT_FALSE(l->FirstLetterIsCaps(nullptr));
    l->SetUnicode(true);
    // After the switch to UTF-16, the UTF-16 text is checked by its own first character.
    EXPECT_TRUE(l->FirstLetterIsCaps(u"\u042F"));
    EXPECT_FALSE(l->FirstLetterIsCaps(u"\u044F"));
    EXPECT_EQ(l->PointerToString(u"\u041F"), u"\u041F");

    // The code page follows the holder's locale.
    holder.SetLCID(0x0419); // Russian
    l->SetTextFormat(file_utils::fc_ANSI);
    // Setting the text format picks the code page from the holder's locale, here 1251.
    EXPECT_EQ(l->fcodepage, 1251);
    EXPECT_EQ(l->fTextFormat, file_utils::fc_ANSI);
    holder.SetLCID(0x0408); // Greek
    l->SetTextFormat(file_utils::fc_UTF16);
    // The code page follows the locale even when the format is UTF-16: 1253 for the Greek locale.
    EXPECT_EQ(l->fcodepage, 1253);
    EXPECT_TRUE(l->IsTextFormatUnicode());

    // The settings details are a single line naming the list type.
    const std::unique_ptr<rtl::TStringList> details = l->DetailsOfCurrentSettings();
    ASSERT_EQ(details->Count(), 1);
    EXPECT_EQ(details->Get(0),
              rtl::String(u"current ") + Wdef::ListTypeAsString(Wdef::lt_word_list) + u" settings");

    // A non-zero chars value is always returned. With chars 0, the source value (80) is returned
    // unless statusbar is set, in which case the result is 0.
    const struct {
        bool statusbar;
        int32_t chars, source, expected;
    } conc[] = {{false, 0, 80, 80}, {false, 30, 80, 30}, {true, 0, 80, 0}, {true, 30, 80, 30}};
    for (const auto& c : conc)
        EXPECT_EQ(l->ConcCharactersToExport(c.statusbar, c.chars, c.source), c.expected);

    // A tool's Find_Word is what the list's word searches call.
    auto own = TQXBaseDataClass::Create<TOwnFinder>(&holder);
    TQXSister* sister = own.get();
    // Both search entry points end up in the override, so calls reaches 2.
    EXPECT_EQ(sister->Find_WordStr(u"x", true), 42);
    EXPECT_EQ(sister->Find_Word(u"x"), 42);
    EXPECT_EQ(own->calls, 2);
}

} // namespace
