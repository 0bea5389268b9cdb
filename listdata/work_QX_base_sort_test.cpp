/*
 * Tests the sort of TQXBaseDataClass through a word list whose SetBase stores each level's key and
 * whose compare methods count their calls and check that compare_ID_with indexes the entry being
 * compared. Levels sets each level's key, direction and compare method. The tests then fill a
 * list, run SortThem and check the order, the busy state, the sorting flag and the progress
 * reports. Further tests cover private sorts, a sort asked for during a yield, category and
 * relative-entropy keys, the column and direction settings, and the plain base comparisons.
 */
#include "listdata/work_QX_base_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "listdata/work_QX_base_testing.h"
#include "rtl/random.h"

namespace {

using namespace work_QX_base;
using basic_types::main_sort;
using basic_types::second_sort;
using basic_types::third_sort;
using basic_types::TSortLevel;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Sort keys of the test list: 1 the word, 2 the frequency, 3 the word's length, 4 the category
// of column kSetColumn, 5 the relative entropy.
enum : int16_t { kWord = 1, kFreq = 2, kLength = 3, kCategory = 4, kEntropy = 5 };
// The column whose category the kCategory key reads. SetBase reads it, and the category test
// stores its categories in it and makes it the current sort column.
constexpr int32_t kSetColumn = 6;

// A word list that sorts as a tool does: SetBase stores the key of the level's sort key, each
// key has a compare method, and DoASort runs SortThem.
class TSortList : public TTestList {
public:
    explicit TSortList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}

    // Indexed by FSortStage, so a level's count stays 0 when that level is never compared. The
    // three category tests rely on this to show that a level was skipped.
    std::array<int32_t, 3> compares{}; // compare calls per level
    std::vector<rtl::String> messages;
    std::vector<int32_t> percents;
    // Set by SetBase or Seen whenever the index they were given does not refer to the entry they
    // were passed. Every sort test expects it to stay false.
    bool out_of_range = false; // a compare saw compare_ID_with outside the list

    // The first argument is ignored; the range is sorted with the list's own settings.
    void DoASort(int32_t, int32_t start, int32_t finish) override { SortThem(start, finish); }
    // Kept so the tests can check which level messages and percentages a sort reported.
    void ReportProgressShortMessage(const rtl::String& s) override { messages.push_back(s); }
    void ReportProgressPercent(int32_t n) override { percents.push_back(n); }
    // Stores the pivot's or run head's key in the base field that the level's compare method
    // reads. Word goes to the string, frequency to the integer, category to the string, entropy to
    // the single, and any other key (the length) to the integer. This keeps each level comparing
    // like with like, in step with CompareOf.
    void SetBase(TQXBaseListObject* p, TSortLevel stage) override {
        auto* e = static_cast<TTestEntry*>(p);
        switch (QXSortSettings.SortSystemRec.srt_system[stage]) {
        case kWord:
            base_compare_string = e->word;
            break;
        case kFreq:
            base_compare_int = e->freq;
            break;
        case kCategory:
        // If compare_ID_base does not index p, the base is left as it was and the fault is only
        // recorded.
        case kEntropy:
            // The keys that are read by index, as the compare methods read them.
            if (compare_ID_base < 0 || compare_ID_base >= Count() || Get(compare_ID_base) != p)
                out_of_range = true;
            else if (QXSortSettings.SortSystemRec.srt_system[stage] == kCategory)
                base_compare_string = CategoryWithColourAsString(compare_ID_base, kSetColumn);
            else
                base_compare_single =
                    LemmasRelativeEntropy(compare_ID_base, Patroa->GetRelativeEntropyBasis());
            break;
        default:
            base_compare_int = static_cast<int32_t>(e->word.size());
        }
    }
    // Counts one compare for the current level and checks the index against the entry; its return
    // value is not used.
    int32_t Seen(void* p) {
        ++compares[FSortStage];
        if (compare_ID_with < 0 || compare_ID_with >= Count() || Get(compare_ID_with) != p)
            out_of_range = true;
        return 0;
    }
    int32_t ByWord(void* p) {
        Seen(p);
        return BaseStringComparison(static_cast<TTestEntry*>(p)->word);
    }
    int32_t ByFreq(void* p) {
        Seen(p);
        return IntegerComparison(static_cast<TTestEntry*>(p)->freq);
    }
    int32_t ByLength(void* p) {
        Seen(p);
        return IntegerComparison(static_cast<int32_t>(static_cast<TTestEntry*>(p)->word.size()));
    }
    int32_t ByCategory(void* p) {
        Seen(p);
        return CompareCategories(p);
    }
    int32_t ByEntropy(void* p) {
        Seen(p);
        return CompareRelativeEntropies(p);
    }

    // Sets the levels to the given keys and directions, with their compare methods.
    void Levels(std::vector<std::pair<int16_t, bool>> keys) {
        for (size_t L = 0; L < keys.size(); ++L) {
            const auto level = static_cast<TSortLevel>(L);
            EXPECT_TRUE(DoSet1Sort(level, keys[L].first, keys[L].first));
            SetSortAscending(level, keys[L].second);
        }
        for (size_t L = 0; L < keys.size(); ++L)
            QXSortSettings.comparesorts[L] = CompareOf(keys[L].first);
    }
    // Binds the key's compare method to this list. Any unlisted key falls to ByLength, matching
    // the default in SetBase.
    work_base_elements::TQXBaseListSortCompare CompareOf(int16_t key) {
        switch (key) {
        case kWord:
            return work_base_elements::SortMethodOf(this, &TSortList::ByWord);
        case kFreq:
            return work_base_elements::SortMethodOf(this, &TSortList::ByFreq);
        case kCategory:
            return work_base_elements::SortMethodOf(this, &TSortList::ByCategory);
        case kEntropy:
            return work_base_elements::SortMethodOf(this, &TSortList::ByEntropy);
        default:
            return work_base_elements::SortMethodOf(this, &TSortList::ByLength);
        }
    }
    void AddWord(const rtl::String& w, int32_t f) {
        AddEntry(std::make_unique<TTestEntry>(this, Patroa, w, f));
    }
};

// holder is declared before list, so it is built first and outlives the list that points to it.
class SortTest : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TSortList> list = TQXBaseDataClass::Create<TSortList>(&holder);

    void Fill(std::initializer_list<std::pair<const char16_t*, int32_t>> entries) {
        for (auto& [w, f] : entries)
            list->AddWord(w, f);
    }
};

// Frequency, then length, then word: ties at every level, in both directions.
TEST_F(SortTest, ThreeLevelsWithTiesAtEveryLevel) {
    struct Case {
        bool freq_up, len_up, word_up;
        std::vector<rtl::String> expected;
    };
    // First case: frequency down gives the 5s first. Among them length up gives bb, cc (2) before
    // aaa, ddd (3), each pair by word. Then the 1s follow as e, ff, gg, hhh.
    const std::vector<Case> cases = {
        {false, true, true, {u"bb", u"cc", u"aaa", u"ddd", u"e", u"ff", u"gg", u"hhh"}},
        {true, false, false, {u"hhh", u"gg", u"ff", u"e", u"ddd", u"aaa", u"cc", u"bb"}},
        {false, false, true, {u"aaa", u"ddd", u"bb", u"cc", u"hhh", u"ff", u"gg", u"e"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so every case starts from the same order with zeroed
        // counters.
        list = TQXBaseDataClass::Create<TSortList>(&holder);
        Fill({{u"gg", 1},
              {u"ddd", 5},
              {u"e", 1},
              {u"cc", 5},
              {u"hhh", 1},
              {u"aaa", 5},
              {u"ff", 1},
              {u"bb", 5}});
        list->Levels({{kFreq, c.freq_up}, {kLength, c.len_up}, {kWord, c.word_up}});
        list->SortThem(0, list->Count() - 1);
        EXPECT_EQ(list->Words(), c.expected);
        EXPECT_FALSE(list->out_of_range);
        // After the sort the list is no longer busy and is marked as modified by sorting.
        EXPECT_EQ(list->ListBusy(), Wdef::no_action);
        EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_sorting));
    }
}

// Many entries with few distinct keys, against the order of the keys themselves.
TEST_F(SortTest, ManyEntriesOnThreeLevels) {
    // A fixed seed makes the 3000 entries the same on every run.
    rtl::RandSeed = 77;
    std::vector<std::tuple<int32_t, size_t, rtl::String>> keys;
    for (int i = 0; i < 3000; ++i) {
        // Frequencies 0 to 6, and words of 1 to 4 letters: a first letter from a to e, then a's.
        // This gives few distinct keys and long runs of ties.
        const int32_t f = rtl::Random(7);
        rtl::String w(static_cast<size_t>(1 + rtl::Random(4)), u'a');
        w[0] = static_cast<char16_t>(u'a' + rtl::Random(5));
        list->AddWord(w, f);
        // The frequency is negated so that an ascending std::sort of the tuples gives frequency
        // down, then length up, then word up. Entries with equal tuples are identical, so the
        // order within a tie does not matter.
        keys.emplace_back(-f, w.size(), w);
    }
    list->Levels({{kFreq, false}, {kLength, true}, {kWord, true}});
    list->SortThem(0, list->Count() - 1);
    std::sort(keys.begin(), keys.end());
    for (int32_t i = 0; i < list->Count(); ++i) {
        ASSERT_EQ(list->Entry(i)->freq, -std::get<0>(keys[i])) << i;
        ASSERT_EQ(list->Entry(i)->word, std::get<2>(keys[i])) << i;
    }
    EXPECT_FALSE(list->out_of_range);
    EXPECT_TRUE(list->messages.empty()); // 5000 entries or fewer: no level message
    // Any percentage reported must lie between 0 and 100.
    for (int32_t p : list->percents)
        EXPECT_TRUE(p >= 0 && p <= 100) << p;
}

TEST_F(SortTest, LevelMessageForLongRanges) {
    // 5002 entries in three frequencies, all with the same word, so the word level sees only ties.
    for (int i = 0; i < 5002; ++i)
        list->AddWord(u"w", i % 3);
    list->Levels({{kFreq, true}, {kWord, true}});
    list->SortThem(0, list->Count() - 1);
    // The range exceeds the 5000 entries noted above, so each level reports a message with its
    // number.
    EXPECT_EQ(list->messages, (std::vector<rtl::String>{u"Sort : 1", u"Sort : 2"}));
    for (int32_t i = 1; i < list->Count(); ++i)
        ASSERT_LE(list->Entry(i - 1)->freq, list->Entry(i)->freq);
}

TEST_F(SortTest, RangeIsClampedAndOneEntryDoesNothing) {
    Fill({{u"c", 0}, {u"a", 0}, {u"b", 0}});
    list->Levels({{kWord, true}});
    // A one-entry range makes no compares and does not set the sorting flag.
    list->SortThem(2, 2);
    EXPECT_FALSE(list->ListModified.Contains(Wdef::mod_sorting));
    EXPECT_EQ(list->compares[0], 0);
    // The range is clamped to the list's 0 to 2, yet fSort_start and fSort_Finish keep the values
    // asked for.
    list->SortThem(-4, 99);
    EXPECT_EQ(list->Words(), (std::vector<rtl::String>{u"a", u"b", u"c"}));
    EXPECT_EQ(list->fSort_start, -4);
    EXPECT_EQ(list->fSort_Finish, 99);
}

// A level without a compare method ends the sort: the third level is not sorted.
TEST_F(SortTest, LevelWithoutCompareEndsTheSort) {
    Fill({{u"b", 2}, {u"a", 1}, {u"d", 2}, {u"c", 1}});
    list->Levels({{kFreq, true}, {kLength, true}, {kWord, true}});
    // Clearing the second level's compare method also stops the third level, while the frequency
    // order of the main level stands.
    list->QXSortSettings.comparesorts[1] = {};
    list->SortThem(0, 3);
    EXPECT_EQ(list->compares[2], 0);
    for (int32_t i = 1; i < list->Count(); ++i)
        EXPECT_LE(list->Entry(i - 1)->freq, list->Entry(i)->freq);
}

// A second level on the main level's key keeps the main sort's order.
TEST_F(SortTest, SecondLevelOnTheMainKeyIsSkipped) {
    Fill({{u"b", 2}, {u"a", 1}, {u"d", 2}, {u"c", 1}});
    list->Levels({{kFreq, true}});
    // Two levels are made available, with the second on the main key but given the word compare,
    // which must never be called.
    list->QXSortSettings.SortLevelsAvailable = second_sort;
    list->QXSortSettings.SortSystemRec.srt_system[1] = kFreq;
    list->QXSortSettings.comparesorts[1] = list->CompareOf(kWord);
    list->SortThem(0, 3);
    EXPECT_EQ(list->compares[1], 0);
}

// The original-entry-number compare gives -1 for everything: the scans stay in the range, the
// entries stay, and no later level is sorted.
TEST_F(SortTest, OriginalEntryNumberSort) {
    const std::vector<rtl::String> words = {u"e", u"b", u"d", u"a", u"c", u"f", u"g"};
    for (const auto& w : words)
        list->AddWord(w, 1);
    for (bool ascending : {true, false}) {
        // Set by hand, since UserObjectQuickSort is called directly rather than through SortThem.
        list->FSortStage = main_sort;
        list->UsePrivateSort(list->QXSortSettings, main_sort,
                             work_base_elements::original_entry_number_sort);
        list->SetSortAscending(main_sort, ascending);
        list->UserObjectQuickSort(0, list->Count() - 1, list->QXSortSettings.privatesorts[0]);
        // The order is not checked, only that the quicksort lost and doubled no entry.
        auto got = list->Words(), want = words;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want); // every entry still there once
    }
    list = TQXBaseDataClass::Create<TSortList>(&holder); // the original order again
    for (const auto& w : words)
        list->AddWord(w, 1);
    list->Levels({{kFreq, true}, {kLength, true}, {kWord, true}});
    // The private sort replaces the second level; compares[2] staying 0 shows the third level is
    // not reached.
    list->UsePrivateSort(list->QXSortSettings, second_sort,
                         work_base_elements::original_entry_number_sort);
    list->SortThem(0, list->Count() - 1);
    EXPECT_EQ(list->compares[2], 0);
}

TEST_F(SortTest, PrivateSortOnDeletedFlags) {
    Fill({{u"a", 0}, {u"b", 0}, {u"c", 0}, {u"d", 0}});
    // Entries 0 and 2, "a" and "c", are marked deleted.
    list->DeleteOne(0, true);
    list->DeleteOne(2, true);
    list->UsePrivateSort(list->QXSortSettings, main_sort, work_base_elements::deleted_sort);
    list->SetSortAscending(main_sort, true);
    // Ascending on the deleted flag moves the two kept entries to the front and the deleted ones
    // to the end.
    list->SortThem(0, 3);
    EXPECT_FALSE(list->GetDeleted(0));
    EXPECT_FALSE(list->GetDeleted(1));
    EXPECT_TRUE(list->GetDeleted(2));
    EXPECT_TRUE(list->GetDeleted(3));
}

// A sort asked for while the sort yields is refused.
TEST_F(SortTest, SortDuringAYieldIsRefused) {
    Fill({{u"c", 0}, {u"a", 0}, {u"b", 0}});
    list->Levels({{kWord, true}});
    int32_t yields = 0;
    TSortList* l = list.get();
    // Each yield checks that the list is busy sorting and asks for another sort. fSort_start
    // staying 0, the outer sort's start, shows the inner request was refused.
    my_kpSmall::Global_YieldProcessProc = [&] {
        ++yields;
        EXPECT_EQ(l->ListBusy(), Wdef::do_sort);
        l->SortThem(7, 9);
        EXPECT_EQ(l->fSort_start, 0);
    };
    list->SortThem(0, 2);
    // Reset so that no later test yields into a handler holding this list's raw pointer.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_GT(yields, 0);
    EXPECT_EQ(list->Words(), (std::vector<rtl::String>{u"a", u"b", u"c"}));
    EXPECT_EQ(list->ListBusy(), Wdef::no_action);
}

// A sort on categories: the text, then the colour in decimal, compared as texts; ties by word.
TEST_F(SortTest, CategoriesSortOnTextAndColour) {
    Fill({{u"a", 0}, {u"b", 0}, {u"c", 0}, {u"d", 0}, {u"e", 0}, {u"f", 0}});
    const std::vector<std::pair<rtl::String, int32_t>> categories = {
        {u"noun", 255}, {u"adj", 16}, {u"", 0}, {u"noun", 255}, {u"noun", 1000}, {u"adj", 16}};
    // "c" gets no category, so its key is the colour alone.
    for (int32_t i = 0; i < list->Count(); ++i)
        if (!categories[i].first.empty())
            list->SetACategoryAndColour(i, {kSetColumn, categories[i].second, categories[i].first});
    // "f" also gets a category in the next column; since only kSetColumn is read, "f" still ties
    // with "b" as adj16.
    list->SetACategoryAndColour(5, {kSetColumn + 1, 1, u"zz"}); // another column: not the key
    list->true_current_sort_column = kSetColumn;
    // "c" has no category: its key is the standard background colour alone, 16777215.
    const std::vector<std::pair<bool, std::vector<rtl::String>>> cases = {
        {true, {u"c", u"b", u"f", u"e", u"a", u"d"}},
        {false, {u"a", u"d", u"e", u"b", u"f", u"c"}},
    };
    for (const auto& [ascending, expected] : cases) {
        list->Levels({{kCategory, ascending}, {kWord, true}});
        list->SortThem(0, list->Count() - 1);
        EXPECT_EQ(list->Words(), expected) << ascending;
        EXPECT_FALSE(list->out_of_range);
    }
}

// A holder with a relative-entropy basis: each lemma's frequencies padded or cut to it.
class TBasisHolder : public QXBaseHolderUnit::TQXBaseHolder {
public:
    int32_t basis = 0;
    int32_t GetRelativeEntropyBasis() override { return basis; }
};

TEST(SortOnEntropy, RelativeEntropiesWithTheHoldersBasis) {
    TBasisHolder holder;
    // Declared before list, so these joined members are destroyed after the list that refers to
    // them.
    std::vector<std::unique_ptr<TTestEntry>> members;
    auto list = TQXBaseDataClass::Create<TSortList>(&holder);
    // Word, head frequency and member frequencies. With basis 0: a 1, b 1, c 1, d 0; with
    // basis 4: a 1, b log2(3)/2, c 0.5, d 0.
    const std::vector<std::pair<rtl::String, std::vector<int32_t>>> lemmas = {
        {u"a", {1, 1, 1, 1}}, {u"c", {2, 2}}, {u"d", {5}}, {u"b", {1, 1, 1}}};
    for (const auto& [w, freqs] : lemmas) {
        list->AddWord(w, freqs[0]);
        for (size_t k = 1; k < freqs.size(); ++k) {
            members.push_back(std::make_unique<TTestEntry>(list.get(), &holder, u"m", freqs[k]));
            // The entry at Count() - 1 is the head just added, so every member joins its own
            // lemma.
            list->Get(list->Count() - 1)->JoinFrom(members.back().get());
        }
    }
    struct Case {
        int32_t basis;
        bool ascending;
        std::vector<rtl::String> expected;
    };
    const std::vector<Case> cases = {
        {4, true, {u"d", u"c", u"b", u"a"}},
        {4, false, {u"a", u"b", u"c", u"d"}},
        {0, true, {u"d", u"a", u"b", u"c"}}, // three ties at 1, by word
    };
    for (const Case& c : cases) {
        holder.basis = c.basis;
        list->Levels({{kEntropy, c.ascending}, {kWord, true}});
        list->SortThem(0, list->Count() - 1);
        EXPECT_EQ(list->Words(), c.expected) << c.basis << c.ascending;
        EXPECT_FALSE(list->out_of_range);
    }
}

TEST_F(SortTest, TopIdenticallySorted) {
    EXPECT_EQ(list->TopIdenticallySorted(main_sort), -1); // no compare method
    list->Levels({{kFreq, true}});
    EXPECT_EQ(list->TopIdenticallySorted(main_sort), -1); // no entries
    Fill({{u"a", 3}, {u"b", 3}, {u"c", 4}});
    // Entries 0 and 1 share frequency 3 and entry 2 differs; unlike the cases above, this gives 1.
    EXPECT_EQ(list->TopIdenticallySorted(main_sort), 1);
}

// Sort settings: the key rule, the toggles and the first direction of a column.
class SortSettingsTest : public SortTest {
protected:
    // Four headings: 0 and 1 text, 2 and 3 numerical. Set1Sort's column number picks the heading,
    // so column 1 is text and 2 and 3 are numerical.
    void SetUp() override {
        auto h = std::make_unique<headingsU::TGridHeaderList>(Wdef::lt_word_list);
        for (int i = 0; i < 4; ++i) {
            Wdef::TGrid_head32 rec{};
            rec.numerical = i >= 2;
            h->AddOne(rec);
        }
        list->SetGridHeadings(std::move(h));
    }
};

TEST_F(SortSettingsTest, FirstSortOfAColumnSetsItsDirection) {
    list->SetSortAscending(main_sort, false);
    EXPECT_TRUE(list->Set1Sort(main_sort, 1, basic_types::dont_toggle));
    EXPECT_TRUE(list->GetSortAscending(main_sort)); // text column
    EXPECT_TRUE(list->Set1Sort(main_sort, 2, basic_types::dont_toggle));
    EXPECT_FALSE(list->GetSortAscending(main_sort)); // numerical column
    // A column already sorted in this run keeps the current direction instead of taking its first
    // one.
    list->SetSortAscending(main_sort, true);
    EXPECT_TRUE(list->Set1Sort(main_sort, 2, basic_types::dont_toggle));
    EXPECT_TRUE(list->GetSortAscending(main_sort)); // sorted before in this run
    EXPECT_EQ(list->QXSortSettings.column_choices[0].column, 2);
}

TEST_F(SortSettingsTest, Toggles) {
    list->Set1Sort(main_sort, 1, basic_types::dont_toggle);
    ASSERT_TRUE(list->GetSortAscending(main_sort));
    // check_toggle flips the direction only when the column is the one already sorted.
    list->Set1Sort(main_sort, 1, basic_types::check_toggle); // same column again
    EXPECT_FALSE(list->GetSortAscending(main_sort));
    list->Set1Sort(main_sort, 3, basic_types::check_toggle); // another column
    EXPECT_FALSE(list->GetSortAscending(main_sort));         // its first sort: numerical
    list->SetSortAscending(main_sort, true);
    // Column 1 was sorted before in this run, so switching back to it keeps the ascending
    // direction just set.
    list->Set1Sort(main_sort, 1, basic_types::check_toggle);
    EXPECT_TRUE(list->GetSortAscending(main_sort));
    // do_toggle flips the direction regardless of the column.
    list->Set1Sort(main_sort, 1, basic_types::do_toggle);
    EXPECT_FALSE(list->GetSortAscending(main_sort));
    list->ToggleMainSortAscendsUntilAscending();
    EXPECT_TRUE(list->GetSortAscending(main_sort));
    // Once ascending, a further call leaves the direction ascending.
    list->ToggleMainSortAscendsUntilAscending();
    EXPECT_TRUE(list->GetSortAscending(main_sort));
}

TEST_F(SortSettingsTest, ALevelMayNotRepeatTheKeyAbove) {
    ASSERT_TRUE(list->Set1Sort(main_sort, 1, basic_types::dont_toggle));
    list->QXSortSettings.comparesorts[0] = list->CompareOf(kWord);
    // The second level may not take the column the main level has, and the level count stays at
    // main_sort.
    EXPECT_FALSE(list->Set1Sort(second_sort, 1, basic_types::dont_toggle));
    EXPECT_EQ(list->GetSortLevelsAvailable(), main_sort);
    EXPECT_TRUE(list->Set1Sort(second_sort, 2, basic_types::dont_toggle));
    EXPECT_EQ(list->GetSortLevelsAvailable(), second_sort);
    EXPECT_TRUE(list->QXSortSettings.comparesorts[0]); // only the main level clears them
    // The main and second levels now hold different columns, so the column choices are not all
    // equal.
    EXPECT_FALSE(list->AllQXColumnChoicesEqual());
    // Setting the main level again clears its compare method and drops the available levels back
    // to main_sort.
    EXPECT_TRUE(list->Set1Sort(main_sort, 1, basic_types::dont_toggle));
    EXPECT_FALSE(list->QXSortSettings.comparesorts[0]);
    EXPECT_EQ(list->GetSortLevelsAvailable(), main_sort);
}

TEST(SortCompares, BaseComparisons) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = TTestList::New(&holder);
    l->base_compare_int = 5;
    // Each comparison returns -1, 0 or 1 as its argument is below, equal to or above the stored
    // base; with base 5, an argument of 4 gives -1.
    EXPECT_EQ(l->IntegerComparison(4), -1);
    EXPECT_EQ(l->IntegerComparison(5), 0);
    EXPECT_EQ(l->IntegerComparison(6), 1);
    EXPECT_EQ(TQXBaseDataClass::IntegerComparisonSwapped(1), -1);
    l->base_compare_single = 1.5f;
    EXPECT_EQ(l->FloatComparison(2.0f), 1);
    l->base_compare_textdate = 100.0;
    EXPECT_EQ(l->TextDateComparison(99.5), -1);
    l->base_compare_Boolean = true;
    EXPECT_EQ(l->BooleanComparison(true), 0);
    // With base true, false compares as the lower value.
    EXPECT_EQ(l->BooleanComparison(false), -1);
    l->base_compare_string = rtl::String(u"b");
    EXPECT_EQ(l->BaseStringComparison(u"a"), -1);
    EXPECT_EQ(l->CategoriesStringComparison(u"b"), 0);
    EXPECT_EQ(l->CategoriesStringComparison(u"c"), 1);
    l->SetAffixIgnores({my_types::dgso_prefix});
    // An affix set to be ignored can no longer be compared.
    EXPECT_FALSE(l->CanCompareAffix(my_types::dgso_prefix));
}

} // namespace
