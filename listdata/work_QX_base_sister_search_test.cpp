/*
 * Checks the word searches against two small test lists. TSearchList records each row its
 * comparison is asked about and flags any probe that is not an entry of the list, so the halving,
 * the upto bound, the front scan, the case flags and the position search can be checked probe by
 * probe. TTaggedList compares tags before words and folds case under flag 16. The
 * CopiesMadeByLoading cases release copies through UnJoin and then check which entries are still
 * JoinedElsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Pointer_UTILS.h"
#include "intl/locales.h"
#include "listdata/work_QX_base_sister.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using work_QX_base::TQXBaseDataClass;
using work_QX_base::TQXBaseListObject;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// A UTF-16 word list whose word comparison checks that every probe is an entry of the list.
class TSearchList : public TTestList {
public:
    // Installs CompareWords as the list's word comparison, so every search below goes through it.
    explicit TSearchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TSearchList::CompareWords);
    }
    void AfterConstruction() override {
        TTestList::AfterConstruction();
        // Set after the base setup, so base_compare_pointer holds UTF-16 text when CompareWords
        // reads it.
        SetUnicode(true);
    }
    // compare_ID_with of each comparison, in call order.
    std::vector<int32_t> probes;
    bool bad_probe = false;

    // Returns the entry word's order against the key: -1 when the entry sorts before it. A probe
    // is bad when compare_ID_with is out of range or names an entry other than p.
    int32_t CompareWords(void* p) {
        probes.push_back(compare_ID_with);
        if (compare_ID_with < 0 || compare_ID_with >= Count() || Get(compare_ID_with) != p)
            bad_probe = true;
        const rtl::String key(static_cast<const char16_t*>(base_compare_pointer));
        const rtl::String& w = static_cast<TTestEntry*>(p)->word;
        return w < key ? -1 : (key < w ? 1 : 0);
    }
    // Ignores the flags it is given and always asks for the key at the start of the entry's word.
    int32_t PosTest(void* p, bool, bool, bool) {
        return DoAComparePosOfWord(static_cast<TTestEntry*>(p)->word.c_str(), true, false, false);
    }
};

// Adds the words in the order given. sorted only sets sort_is_alph_ascending, so callers pass
// words already in order when it is true.
std::unique_ptr<TSearchList> ListOf(QXBaseHolderUnit::TQXBaseHolder* h,
                                    const std::vector<rtl::String>& words, bool sorted) {
    auto l = TQXBaseDataClass::Create<TSearchList>(h);
    for (const auto& w : words)
        l->AddEntry(std::make_unique<TTestEntry>(l.get(), h, w, 1));
    l->QXSortSettings.sort_is_alph_ascending = sorted;
    return l;
}

// Halving on sorted lists of 0, 1, 2 and many entries: every entry is found, a missing word
// gives -1, and every probe is an entry.
TEST(FindWord, HalvingFindsEveryEntry) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::vector<rtl::String> many;
    // Twelve two-letter words: bb, dd, and so on up to xx.
    for (char16_t c = u'b'; c <= u'y'; c += 2)
        many.push_back(rtl::String(2, c));
    for (const auto& words : std::vector<std::vector<rtl::String>>{
             {}, {u"m"}, {u"f", u"m"}, {u"b", u"d", u"f"}, many}) {
        auto l = ListOf(&holder, words, true);
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(l->Find_WordStr(words[i], true), static_cast<int32_t>(i)) << i;
            EXPECT_TRUE(l->linguistic_match_found);
        }
        // A word before the first, one between two words, and one after the last.
        for (const rtl::String missing : {u"a", u"cc", u"zz"}) {
            EXPECT_EQ(l->Find_WordStr(missing, true), -1);
            EXPECT_FALSE(l->linguistic_match_found);
        }
        EXPECT_FALSE(l->bad_probe) << words.size();
        if (words.empty()) {
            // The empty list returns before any comparison.
            EXPECT_TRUE(l->probes.empty());
        }
    }
}

TEST(FindWord, UptoIsBoundedByTheList) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {u"a", u"b", u"c"}, true);
    const rtl::String w = u"c";
    // upto 50 is cut to the list's 3 entries, so c is found at 2; upto 0 probes nothing.
    EXPECT_EQ(l->Find_Word(w.c_str(), Pointer_UTILS::nowt, Pointer_UTILS::nowt, 50), 2);
    EXPECT_EQ(l->Find_Word(w.c_str(), Pointer_UTILS::nowt, Pointer_UTILS::nowt, 0), -1);
    EXPECT_FALSE(l->bad_probe);
    // An empty list probes nothing, whatever upto says.
    auto empty = ListOf(&holder, {}, true);
    EXPECT_EQ(empty->Find_Word(w.c_str(), Pointer_UTILS::nowt, Pointer_UTILS::nowt, 5), -1);
    EXPECT_TRUE(empty->probes.empty());
}

TEST(FindWord, UnsortedListIsScannedFromTheFront) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    // b sits at rows 1 and 3; the front scan returns 1.
    auto l = ListOf(&holder, {u"q", u"b", u"x", u"b"}, false);
    EXPECT_EQ(l->Find_WordStr(u"b", true), 1);
    EXPECT_EQ(l->Find_WordStr(u"x", true), 2);
    EXPECT_EQ(l->Find_WordStr(u"zz", true), -1);
    EXPECT_FALSE(l->bad_probe);
}

TEST(FindWord, CaseFlagsAreSetForTheSearchAndRestored) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {u"a"}, true);
    // A value no search sets. The spy seeing 16 rather than 20 shows the flags are replaced for
    // the search, and they are restored afterwards.
    Pointer_UTILS::my_default_sort = 4;
    uint32_t seen = 99;
    struct TSpy : rtl::TObject {
        uint32_t* seen;
        int32_t Cmp(void*) {
            *seen = Pointer_UTILS::my_default_sort;
            return 0;
        }
    } spy;
    spy.seen = &seen;
    // The spy returns 0, so the first probe matches and records the flags in effect.
    l->CompareWordsFunct = work_base_elements::SortMethodOf(&spy, &TSpy::Cmp);
    l->Find_WordStr(u"a", false);
    EXPECT_EQ(seen, 16u);
    l->Find_WordStr(u"a", true);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(Pointer_UTILS::my_default_sort, 4u);
    seen = 99;
    // An empty word returns before the flags change, so the spy is never called.
    EXPECT_EQ(l->Find_WordStr(u"", false), -1);
    EXPECT_EQ(seen, 99u);
    EXPECT_EQ(Pointer_UTILS::my_default_sort, 4u);
    // my_default_sort is global, so it is reset for the other tests.
    Pointer_UTILS::my_default_sort = 0;
}

TEST(FindPosWord, StartsAtTheRowAndLeavesEntriesUnchanged) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    // The position comparison upper-cases each entry's copy under this locale.
    holder.SetLCID(intl::LCID_EN_US);
    auto l = ListOf(&holder, {u"under", u"apple", u"unto"}, false);
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, 0), -1); // no test installed
    l->FindWordPosFunctW = {
        l.get(), static_cast<work_QX_base::TQXBaseListPosCompare::TCode>(&TSearchList::PosTest)};
    // Starting at -3 begins at row 0, and "under" starts with UN once both sides are upper-cased.
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, -3), 0);
    // Starting at row 1 skips "under"; "apple" fails and "unto" matches.
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, 1), 2);
    // Case-sensitive: UN is compared as given with "under", which is not upper-cased.
    EXPECT_EQ(l->Find_PosWordStr(u"UN", true, true, false, false, 0), -1); // as given
    EXPECT_EQ(l->Find_PosWordStr(u"", false, true, false, false, 0), -1);
    // The upper-casing was done on a copy.
    EXPECT_EQ(l->Entry(0)->word, u"under");
}

TEST(ReversedWord, ReverseAndCompare) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {}, false);
    rtl::String w = u"abc";
    l->ReverseAWord(w.data());
    EXPECT_EQ(w, u"cba");
    const rtl::String base = u"tion";
    // freverse_word becomes "noit".
    l->ComputeReversedBaseWord(base.c_str());
    EXPECT_EQ(l->CompareWordsReverse(u"tion"), 0);
    EXPECT_NE(l->CompareWordsReverse(u"noit"), 0);
    char a[] = "xyz";
    // From here ReverseAWord reads the buffer as 8-bit chars.
    l->SetUnicode(false);
    l->ReverseAWord(a);
    EXPECT_STREQ(a, "zyx");
}

// A word list whose word comparison is a tool's: the tags (the prefix) compared unless the
// list ignores prefixes, then the word, case ignored under the ignore-case flag.
class TTaggedList : public TTestList {
public:
    explicit TTaggedList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TTaggedList::CompareWords);
    }
    // Tags decide first when CanCompareAffix allows the prefix: Find_Word(w) ignores the prefix,
    // while the word index compares it. Then the words decide, with ASCII capitals folded to lower
    // case under flag 16.
    int32_t CompareWords(void* p) {
        auto fold = [](rtl::String s) {
            if (Pointer_UTILS::my_default_sort & 16)
                for (char16_t& c : s)
                    c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
            return s;
        };
        const TTestEntry& e = *static_cast<TTestEntry*>(p);
        if (CanCompareAffix(my_types::dgso_prefix)) {
            const rtl::String kt = PointerToString(base_compare_prefix_Pointer);
            if (e.tags != kt)
                return e.tags < kt ? -1 : 1;
        }
        const rtl::String k = fold(PointerToString(base_compare_pointer)), w = fold(e.word);
        return w < k ? -1 : (k < w ? 1 : 0);
    }
};

// A copy made by loading stands for the entry of its word as the list's word search compares
// them: case ignored, the tags compared. The entry sorts first, in the middle or last among
// other marked entries whose copies stay, in a list sorted A-Z or Z-A.
TEST(CopiesMadeByLoading, StandForEntriesAsTheWordSearchComparesThem) {
    // Each row gives the copy's word and tags, the entry's word and tags, and whether the entry
    // ends unmarked. Cat against cAT matches once case is ignored; <n> against <v> does not, and
    // neither does cat against cats.
    const struct {
        const char16_t *copy, *copyTags, *entry, *entryTags;
        bool unmarked;
    } rows[] = {
        {u"cat", u"", u"cat", u"", true},       {u"Cat", u"", u"cAT", u"", true},
        {u"cat", u"<n>", u"cat", u"<n>", true}, {u"cat", u"<n>", u"cat", u"<v>", false},
        {u"cat", u"", u"cats", u"", false},     {u"AAL", u"", u"aal", u"", true},
        {u"aal", u"", u"aa", u"", false},       {u"YEW", u"", u"yew", u"", true},
        {u"yew", u"<n>", u"yew", u"", false},
    };
    for (const bool unicode : {false, true})
        for (const bool descending : {false, true})
            for (const auto& r : rows) {
                SCOPED_TRACE(rtl::StringToUtf8(rtl::String(r.copy) + u" " + r.copyTags + u"/" +
                                               r.entry + u" " + r.entryTags) +
                             (unicode ? ", UTF-16" : ", 8-bit") + (descending ? ", Z-A" : ""));
                QXBaseHolderUnit::TQXBaseHolder holder;
                auto l = TQXBaseDataClass::Create<TTaggedList>(&holder);
                l->SetUnicode(unicode);
                // The entry's word joins the fixed words, so after sorting it sits first (aa,
                // aal), in the middle (cat) or last (yew); the order is then reversed for Z-A.
                std::vector<rtl::String> words = {u"ant", u"bee", u"eel", u"gnu", u"wren", r.entry};
                std::sort(words.begin(), words.end());
                if (descending)
                    std::reverse(words.begin(), words.end());
                for (const rtl::String& w : words) {
                    auto e = std::make_unique<TTestEntry>(l.get(), &holder, w, 1);
                    if (w == r.entry)
                        e->tags = r.entryTags;
                    l->AddEntry(std::move(e));
                }
                // Not searched by halving: the comparison's order is not the words' order.
                l->QXSortSettings.sort_is_alph_ascending = false;
                auto at = [&](const rtl::String& w) {
                    return l->Get(work_QX_base_testing::IndexOfWordIn(*l, w));
                };
                // wren's copies stay; ant's copy is let go of.
                for (const char16_t* w : {u"bee", u"eel", u"gnu"})
                    work_QX_base_testing::ListACopyOf(*l, at(u"wren"), at(w));
                TQXBaseListObject* entry = at(r.entry);
                work_QX_base_testing::TTestEntry* copy =
                    work_QX_base_testing::ListACopyOf(*l, at(u"ant"), entry);
                copy->word = r.copy;
                copy->tags = r.copyTags;
                // Releases the copy that ant holds.
                ASSERT_TRUE(l->UnJoin(work_QX_base_testing::IndexOfWordIn(*l, u"ant")));
                EXPECT_EQ(entry->JoinedElsewhere(), !r.unmarked);
                for (const char16_t* w : {u"bee", u"eel", u"gnu"})
                    EXPECT_TRUE(at(w)->JoinedElsewhere()) << rtl::StringToUtf8(w);
            }
}

// Of two marked entries of a copy's word with no other copy, the copy released unmarks the one
// the list holds first, whether the list is sorted A-Z or Z-A.
TEST(CopiesMadeByLoading, StandForTheFirstEntryOfTheirWord) {
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "Z-A" : "A-Z");
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto l = TQXBaseDataClass::Create<TTaggedList>(&holder);
        std::vector<rtl::String> words = {u"ant", u"bee", u"cat", u"cat", u"eel", u"gnu", u"wren"};
        if (descending)
            std::reverse(words.begin(), words.end());
        for (const rtl::String& w : words)
            l->AddEntry(std::make_unique<TTestEntry>(l.get(), &holder, w, 1));
        l->QXSortSettings.sort_is_alph_ascending = !descending;
        auto at = [&](const rtl::String& w) {
            return l->Get(work_QX_base_testing::IndexOfWordIn(*l, w));
        };
        TQXBaseListObject* firstCat = at(u"cat");
        // The second cat sits right after the first in either order.
        TQXBaseListObject* secondCat = l->Get(l->IndexOf(firstCat) + 1);
        for (const char16_t* w : {u"bee", u"eel", u"gnu"})
            work_QX_base_testing::ListACopyOf(*l, at(u"wren"), at(w));
        work_QX_base_testing::ListACopyOf(*l, at(u"ant"), firstCat);
        // Marked by hand with no copy, so the word has two marked entries and one copy, which is
        // then released.
        secondCat->EnsurePrivateObjExists();
        secondCat->privateobj->fdetails.joined_elsewhere = true;
        ASSERT_TRUE(l->UnJoin(work_QX_base_testing::IndexOfWordIn(*l, u"ant")));
        EXPECT_FALSE(firstCat->JoinedElsewhere());
        EXPECT_TRUE(secondCat->JoinedElsewhere());
    }
}

// Two heads hold copies of one entry's word, as a load can leave them: the entry stays marked
// while one copy remains, and is unmarked when the last goes.
TEST(CopiesMadeByLoading, KeepTheirEntryMarkedWhileOneRemains) {
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16" : "8-bit");
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto l = TQXBaseDataClass::Create<TTaggedList>(&holder);
        l->SetUnicode(unicode);
        for (const char16_t* w : {u"ant", u"bee", u"jay"})
            l->AddEntry(std::make_unique<TTestEntry>(l.get(), &holder, w, 1));
        l->QXSortSettings.sort_is_alph_ascending = true;
        TQXBaseListObject* jay = l->Get(2);
        // ant and bee each hold a copy made for jay.
        work_QX_base_testing::ListACopyOf(*l, l->Get(0), jay);
        work_QX_base_testing::ListACopyOf(*l, l->Get(1), jay);
        // bee's copy remains, so jay stays marked.
        ASSERT_TRUE(l->UnJoin(0));
        EXPECT_TRUE(jay->JoinedElsewhere());
        // The last copy goes: jay is unmarked and neither head is joined any more.
        ASSERT_TRUE(l->UnJoin(1));
        EXPECT_FALSE(jay->JoinedElsewhere());
        EXPECT_FALSE(l->GetHasJoined(0));
        EXPECT_FALSE(l->GetHasJoined(1));
    }
}

} // namespace
