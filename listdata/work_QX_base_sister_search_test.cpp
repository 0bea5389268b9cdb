#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Pointer_UTILS.h"
#include "intl/locales.h"
#include "listdata/work_QX_base_sister.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using work_QX_base::TQXBaseDataClass;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// A UTF-16 word list whose word comparison checks that every probe is an entry of the list.
class TSearchList : public TTestList {
public:
    explicit TSearchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TSearchList::CompareWords);
    }
    void AfterConstruction() override {
        TTestList::AfterConstruction();
        SetUnicode(true);
    }
    std::vector<int32_t> probes;
    bool bad_probe = false;

    int32_t CompareWords(void* p) {
        probes.push_back(compare_ID_with);
        if (compare_ID_with < 0 || compare_ID_with >= Count() || Get(compare_ID_with) != p)
            bad_probe = true;
        const rtl::String key(static_cast<const char16_t*>(base_compare_pointer));
        const rtl::String& w = static_cast<TTestEntry*>(p)->word;
        return w < key ? -1 : (key < w ? 1 : 0);
    }
    int32_t PosTest(void* p, bool, bool, bool) {
        return DoAComparePosOfWord(static_cast<TTestEntry*>(p)->word.c_str(), true, false, false);
    }
};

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
    for (char16_t c = u'b'; c <= u'y'; c += 2)
        many.push_back(rtl::String(2, c));
    for (const auto& words : std::vector<std::vector<rtl::String>>{
             {}, {u"m"}, {u"f", u"m"}, {u"b", u"d", u"f"}, many}) {
        auto l = ListOf(&holder, words, true);
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(l->Find_WordStr(words[i], true), static_cast<int32_t>(i)) << i;
            EXPECT_TRUE(l->linguistic_match_found);
        }
        for (const rtl::String missing : {u"a", u"cc", u"zz"}) {
            EXPECT_EQ(l->Find_WordStr(missing, true), -1);
            EXPECT_FALSE(l->linguistic_match_found);
        }
        EXPECT_FALSE(l->bad_probe) << words.size();
        if (words.empty()) {
            EXPECT_TRUE(l->probes.empty());
        }
    }
}

TEST(FindWord, UptoIsBoundedByTheList) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {u"a", u"b", u"c"}, true);
    const rtl::String w = u"c";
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
    auto l = ListOf(&holder, {u"q", u"b", u"x", u"b"}, false);
    EXPECT_EQ(l->Find_WordStr(u"b", true), 1);
    EXPECT_EQ(l->Find_WordStr(u"x", true), 2);
    EXPECT_EQ(l->Find_WordStr(u"zz", true), -1);
    EXPECT_FALSE(l->bad_probe);
}

TEST(FindWord, CaseFlagsAreSetForTheSearchAndRestored) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {u"a"}, true);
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
    l->CompareWordsFunct = work_base_elements::SortMethodOf(&spy, &TSpy::Cmp);
    l->Find_WordStr(u"a", false);
    EXPECT_EQ(seen, 16u);
    l->Find_WordStr(u"a", true);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(Pointer_UTILS::my_default_sort, 4u);
    seen = 99;
    EXPECT_EQ(l->Find_WordStr(u"", false), -1);
    EXPECT_EQ(seen, 99u);
    EXPECT_EQ(Pointer_UTILS::my_default_sort, 4u);
    Pointer_UTILS::my_default_sort = 0;
}

TEST(FindPosWord, StartsAtTheRowAndLeavesEntriesUnchanged) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    holder.SetLCID(intl::LCID_EN_US);
    auto l = ListOf(&holder, {u"under", u"apple", u"unto"}, false);
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, 0), -1); // no test installed
    l->FindWordPosFunctW = {
        l.get(), static_cast<work_QX_base::TQXBaseListPosCompare::TCode>(&TSearchList::PosTest)};
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, -3), 0);
    EXPECT_EQ(l->Find_PosWordStr(u"un", false, true, false, false, 1), 2);
    EXPECT_EQ(l->Find_PosWordStr(u"UN", true, true, false, false, 0), -1); // as given
    EXPECT_EQ(l->Find_PosWordStr(u"", false, true, false, false, 0), -1);
    EXPECT_EQ(l->Entry(0)->word, u"under");
}

TEST(ReversedWord, ReverseAndCompare) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = ListOf(&holder, {}, false);
    rtl::String w = u"abc";
    l->ReverseAWord(w.data());
    EXPECT_EQ(w, u"cba");
    const rtl::String base = u"tion";
    l->ComputeReversedBaseWord(base.c_str());
    EXPECT_EQ(l->CompareWordsReverse(u"tion"), 0);
    EXPECT_NE(l->CompareWordsReverse(u"noit"), 0);
    char a[] = "xyz";
    l->SetUnicode(false);
    l->ReverseAWord(a);
    EXPECT_STREQ(a, "zyx");
}

} // namespace
