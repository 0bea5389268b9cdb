#include "listdata/work_QX_base_joins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "listdata/work_QX_base_sequence_testing.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using namespace work_QX_base;
using Useful_Classes_base::T1LongintList;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

using TSortingList = work_QX_base_testing::TSortingTestList;

// ---- the model ----

// What the list should hold, kept by entry number (the order of creation), with the undo and
// redo stacks as plain records.
struct TModel {
    enum TWhere { listed, held, owned, freed };
    struct TEntry {
        rtl::String word;
        TQXBaseListObject* p = nullptr;
        TWhere where = listed;
        bool deleted = false, matched = false, joined = false;
        std::vector<int> members;
        std::set<int> owns;
    };
    struct TAction {
        work_base_elements::TUnOrReDoActions kind{};
        std::vector<int> entries;
        bool value = true;
        std::vector<std::pair<int, bool>> zap; // entry, owned by the zap
    };
    std::vector<TEntry> e;
    std::vector<TAction> undo, redo; // the top at the back
    int32_t lifetimezaps = 0;
    bool descending = false;

    std::vector<int> Listed() const {
        std::vector<int> v;
        for (int i = 0; i < static_cast<int>(e.size()); ++i)
            if (e[static_cast<size_t>(i)].where == listed)
                v.push_back(i);
        std::stable_sort(v.begin(), v.end(),
                         [&](int a, int b) { return descending ? W(b) < W(a) : W(a) < W(b); });
        return v;
    }
    const rtl::String& W(int i) const { return e[static_cast<size_t>(i)].word; }
    TEntry& E(int i) { return e[static_cast<size_t>(i)]; }
    int At(int32_t index) const {
        const std::vector<int> l = Listed();
        return index >= 0 && index < static_cast<int32_t>(l.size()) ? l[static_cast<size_t>(index)]
                                                                    : -1;
    }
    std::vector<int> EntriesAt(const std::vector<int32_t>& idx) const {
        std::vector<int> v;
        for (int32_t i : idx)
            if (At(i) >= 0)
                v.push_back(At(i));
        return v;
    }
    std::vector<int32_t> IndexesOf(const std::vector<int>& ids) const {
        const std::vector<int> l = Listed();
        std::vector<int32_t> v;
        for (int id : ids) {
            const auto it = std::find(l.begin(), l.end(), id);
            if (it != l.end())
                v.push_back(static_cast<int32_t>(it - l.begin()));
        }
        return v;
    }
    int HeadOf(int m) const {
        for (int h = 0; h < static_cast<int>(e.size()); ++h) {
            const TEntry& x = e[static_cast<size_t>(h)];
            if (x.where != freed && x.where != owned &&
                std::find(x.members.begin(), x.members.end(), m) != x.members.end())
                return h;
        }
        return -1;
    }

    bool JoinPtr(int32_t d, int s) {
        const int D = At(d);
        if (D < 0 || s < 0 || E(D).joined || s == D || E(s).joined)
            return false;
        E(D).members.push_back(s);
        for (int m : E(s).members) {
            E(D).members.push_back(m);
            if (E(s).owns.count(m))
                E(D).owns.insert(m);
        }
        E(s).members.clear();
        E(s).owns.clear();
        E(s).joined = true;
        return true;
    }
    bool JoinInt(int32_t d, int32_t s, bool undoable) {
        const int D = At(d), S = At(s);
        if (D < 0 || S < 0 || d == s || E(S).joined || E(D).joined)
            return false;
        if (undoable)
            return JoinRange({d, s}, true);
        return JoinPtr(d, S);
    }
    bool PrivateJoin(const std::vector<int32_t>& idx) {
        if (idx.size() < 2)
            return false;
        for (size_t k = 1; k < idx.size(); ++k)
            if (!JoinInt(idx[0], idx[k], false))
                return false;
        return true;
    }
    bool JoinRange(const std::vector<int32_t>& idx, bool undoable) {
        const std::vector<int> ids = EntriesAt(idx);
        const bool ok = PrivateJoin(idx);
        if (ok && undoable)
            undo.push_back({work_base_elements::a_joining, ids, true, {}});
        return ok;
    }
    void Free(int i) { E(i).where = freed; }
    bool UnJoin(int32_t index) {
        const int H = At(index);
        if (H < 0 || E(H).members.empty())
            return false;
        for (int m : E(H).members) {
            if (E(H).owns.count(m))
                Free(m); // its word is in the list no more
            else
                E(m).joined = false;
        }
        E(H).members.clear();
        E(H).owns.clear();
        return true;
    }
    bool PrivateDelete(const std::vector<int32_t>& idx, bool b) {
        if (idx.empty())
            return false;
        for (int32_t i : idx) {
            if (At(i) < 0)
                return false;
            E(At(i)).deleted = b;
        }
        return true;
    }
    bool DeleteRange(const std::vector<int32_t>& idx, bool undoable, bool b) {
        const std::vector<int> ids = EntriesAt(idx);
        const bool ok = PrivateDelete(idx, b);
        if (undoable)
            undo.push_back({work_base_elements::a_deleting, ids, b, {}});
        return ok;
    }
    bool PrivateMatch(const std::vector<int32_t>& idx, bool b) {
        if (idx.empty())
            return false;
        for (int32_t i : idx)
            if (At(i) >= 0)
                E(At(i)).matched = b;
        return true;
    }
    bool MatchRange(const std::vector<int32_t>& idx, bool undoable, bool b) {
        const std::vector<int> ids = EntriesAt(idx);
        const bool ok = PrivateMatch(idx, b);
        if (ok && undoable)
            undo.push_back({work_base_elements::a_matching, ids, b, {}});
        return ok;
    }
    void Forget(const std::set<int>& gone) {
        for (auto* stack : {&undo, &redo})
            for (TAction& a : *stack) {
                std::erase_if(a.entries, [&](int i) { return gone.count(i) > 0; });
                std::erase_if(a.zap, [&](const std::pair<int, bool>& z) {
                    return !z.second && gone.count(z.first) > 0;
                });
            }
    }
    void GoneForGood(const std::vector<int>& gone) {
        Forget(std::set<int>(gone.begin(), gone.end()));
        std::vector<int> toFree;
        for (int g : gone) {
            const int h = E(g).joined ? HeadOf(g) : -1;
            if (h >= 0) {
                E(h).owns.insert(g);
                E(g).where = owned;
            } else {
                toFree.push_back(g);
            }
        }
        for (int g : toFree) {
            for (int m : E(g).members) {
                if (E(g).owns.count(m))
                    Free(m);
                else
                    E(m).joined = false;
            }
            Free(g);
        }
    }
    bool Zap(bool undoable) {
        std::vector<int> gone;
        for (int i : Listed())
            if (E(i).deleted || E(i).joined)
                gone.push_back(i);
        if (gone.empty())
            return false;
        lifetimezaps += static_cast<int32_t>(gone.size());
        if (undoable) {
            TAction a{work_base_elements::a_zapping, {}, true, {}};
            for (int g : gone) {
                E(g).where = held;
                a.zap.emplace_back(g, true);
            }
            undo.push_back(a);
        } else {
            for (int g : gone)
                E(g).where = freed; // for the moment: out of the list
            GoneForGood(gone);
        }
        return true;
    }
    void UnJoinAll() {
        for (int i = 0; i < static_cast<int>(e.size()); ++i) {
            if (E(i).where != listed && E(i).where != held)
                continue;
            E(i).joined = false;
            for (int m : E(i).members) {
                if (E(i).owns.count(m))
                    Free(m);
                else
                    E(m).joined = false;
            }
            E(i).members.clear();
            E(i).owns.clear();
        }
    }
    void ReduceTo(int32_t target) {
        std::vector<int> l = Listed();
        if (target < 1 || static_cast<int32_t>(l.size()) <= target)
            return;
        std::vector<int> gone(l.begin() + target, l.end());
        for (int g : gone)
            E(g).where = freed;
        GoneForGood(gone);
    }
    bool Undo() {
        if (undo.empty())
            return false;
        TAction a = undo.back();
        undo.pop_back();
        bool r = false;
        switch (a.kind) {
        case work_base_elements::a_zapping:
            for (auto& z : a.zap)
                if (z.second) {
                    E(z.first).where = listed;
                    z.second = false;
                    --lifetimezaps;
                }
            descending = false;
            r = true;
            break;
        case work_base_elements::a_joining: {
            const std::vector<int32_t> h =
                a.entries.empty() ? std::vector<int32_t>{} : IndexesOf({a.entries.front()});
            r = !h.empty() && UnJoin(h[0]);
            break;
        }
        case work_base_elements::a_matching:
            if (a.value) {
                for (int32_t i : IndexesOf(a.entries))
                    E(At(i)).matched = false;
                r = true;
            } else {
                r = PrivateMatch(IndexesOf(a.entries), true);
            }
            break;
        case work_base_elements::a_deleting:
            r = PrivateDelete(IndexesOf(a.entries), !a.value);
            break;
        default:
            break;
        }
        redo.push_back(a);
        return r;
    }
    bool Redo() {
        if (redo.empty())
            return false;
        TAction a = redo.back();
        redo.pop_back();
        bool r = false;
        switch (a.kind) {
        case work_base_elements::a_zapping: {
            const int32_t before = lifetimezaps;
            for (auto& z : a.zap)
                if (!z.second && E(z.first).where == listed) {
                    E(z.first).where = held;
                    z.second = true;
                    ++lifetimezaps;
                }
            r = lifetimezaps > before;
            break;
        }
        case work_base_elements::a_joining:
            if (!a.entries.empty() && !IndexesOf({a.entries.front()}).empty())
                r = PrivateJoin(IndexesOf(a.entries));
            break;
        case work_base_elements::a_matching:
            r = PrivateMatch(IndexesOf(a.entries), a.value);
            break;
        case work_base_elements::a_deleting:
            r = PrivateDelete(IndexesOf(a.entries), a.value);
            break;
        default:
            break;
        }
        undo.push_back(a);
        return r;
    }
};

class JoinsSequence : public ::testing::Test {
protected:
    static constexpr int kEntries = 30;
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::vector<int32_t> freed = std::vector<int32_t>(kEntries, 0); // before the list
    std::unique_ptr<TSortingList> list = TQXBaseDataClass::Create<TSortingList>(&holder);
    TModel model;

    void SetUp() override {
        for (int i = 0; i < kEntries; ++i) {
            rtl::String w = u"w";
            w += static_cast<char16_t>(u'a' + i / 10);
            w += static_cast<char16_t>(u'a' + i % 10);
            auto e = std::make_unique<TTestEntry>(list.get(), &holder, w, i + 1);
            e->freed = &freed[static_cast<size_t>(i)];
            TModel::TEntry m;
            m.word = w;
            m.p = e.get();
            model.e.push_back(m);
            list->AddEntry(std::move(e));
        }
    }
    int IdOf(const TQXBaseListObject* p) const {
        for (size_t i = 0; i < model.e.size(); ++i)
            if (model.e[i].p == p)
                return static_cast<int>(i);
        return -1;
    }

    // The list against the model, and the model's own rules.
    void Check(const std::string& step) {
        SCOPED_TRACE(step);
        const std::vector<int> l = model.Listed();
        ASSERT_EQ(list->Count(), static_cast<int32_t>(l.size()));
        for (int32_t i = 0; i < list->Count(); ++i)
            ASSERT_EQ(list->Get(i), model.E(l[static_cast<size_t>(i)]).p) << "row " << i;
        EXPECT_EQ(list->StoredListInfo->fdata.lifetimezaps, model.lifetimezaps);
        EXPECT_EQ(list->GetCanUnDo(), !model.undo.empty());
        EXPECT_EQ(list->GetCanReDo(), !model.redo.empty());
        for (int id = 0; id < kEntries; ++id) {
            const TModel::TEntry& m = model.E(id);
            ASSERT_EQ(freed[static_cast<size_t>(id)], m.where == TModel::freed ? 1 : 0)
                << "entry " << id;
            if (m.where == TModel::freed || m.where == TModel::owned)
                continue;
            const TQXBaseListObject* p = m.p;
            EXPECT_EQ(p->IsDeleted(), m.deleted) << id;
            EXPECT_EQ(p->IsMatched(), m.matched) << id;
            EXPECT_EQ(p->JoinedElsewhere(), m.joined) << id;
            std::vector<int> members;
            std::set<int> owns;
            if (const TJoinlist* jl = p->OwnJoinlist()) {
                for (int32_t k = 0; k < jl->Count(); ++k) {
                    members.push_back(IdOf(jl->Get(k)));
                    if (jl->Owns(jl->Get(k)))
                        owns.insert(members.back());
                }
            }
            EXPECT_EQ(members, m.members) << "members of " << id;
            EXPECT_EQ(owns, m.owns) << "owned by " << id;
            // One level deep, nobody its own member, no member freed, nobody headless.
            for (int mm : m.members) {
                EXPECT_NE(mm, id);
                EXPECT_NE(model.E(mm).where, TModel::freed);
                EXPECT_TRUE(model.E(mm).members.empty());
            }
            if (m.joined) {
                EXPECT_GE(model.HeadOf(id), 0) << "headless " << id;
            }
            if (!m.members.empty()) {
                EXPECT_FALSE(m.joined) << id;
            }
        }
    }
};

// Random edits, undos and redos on fixed seeds, each step checked against the model.
TEST_F(JoinsSequence, RandomEditsAgreeWithTheModel) {
    constexpr int kSeeds = 12;
    constexpr int kSteps = 120;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        if (seed > 1) { // a fresh list per seed
            list.reset();
            freed.assign(kEntries, 0);
            model = TModel{};
            list = TQXBaseDataClass::Create<TSortingList>(&holder);
            SetUp();
        }
        std::mt19937 rng(static_cast<uint32_t>(seed));
        auto index = [&] { return static_cast<int32_t>(rng() % (list->Count() + 2)) - 1; };
        auto range = [&] {
            // Up to 8 indexes: above 4 an action finds its entries through a map.
            std::vector<int32_t> v(rng() % 9);
            for (int32_t& i : v)
                i = index();
            return v;
        };
        auto toList = [](const std::vector<int32_t>& v) {
            auto l = std::make_unique<T1LongintList>();
            for (int32_t i : v)
                l->AddOne(i);
            return l;
        };
        for (int step = 0; step < kSteps; ++step) {
            const int op = static_cast<int>(rng() % 15);
            const bool flag = rng() % 2 == 0;
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) +
                               " op " + std::to_string(op);
            switch (op) {
            case 0:
            case 1: {
                const int32_t d = index(), s = index();
                const Wdef::TUndoable u = flag ? Wdef::undoable_yes : Wdef::undoable_no;
                EXPECT_EQ(list->Join(d, s, u), model.JoinInt(d, s, flag)) << what;
                break;
            }
            case 2: {
                const int32_t d = index();
                const int32_t s = static_cast<int32_t>(rng() % std::max(list->Count(), 1));
                if (list->Count() == 0)
                    break;
                EXPECT_EQ(list->Join(d, list->Get(s)), model.JoinPtr(d, model.At(s))) << what;
                break;
            }
            case 3: {
                const std::vector<int32_t> r = range();
                EXPECT_EQ(list->JoinARange(*toList(r), Wdef::undoable_yes, true),
                          model.JoinRange(r, true))
                    << what;
                break;
            }
            case 4: {
                const int32_t i = index();
                EXPECT_EQ(list->UnJoin(i), model.UnJoin(i)) << what;
                break;
            }
            case 5: {
                const std::vector<int32_t> r = range();
                const bool u = rng() % 2 == 0;
                EXPECT_EQ(list->DeleteARange(*toList(r), u ? Wdef::undoable_yes : Wdef::undoable_no,
                                             flag),
                          model.DeleteRange(r, u, flag))
                    << what;
                break;
            }
            case 6: {
                const std::vector<int32_t> r = range();
                const bool u = rng() % 2 == 0;
                EXPECT_EQ(
                    list->MatchARange(*toList(r), u ? Wdef::undoable_yes : Wdef::undoable_no, flag),
                    model.MatchRange(r, u, flag))
                    << what;
                break;
            }
            case 7:
            case 8:
                EXPECT_EQ(list->Zap(flag ? Wdef::undoable_yes : Wdef::undoable_no), model.Zap(flag))
                    << what;
                break;
            case 9:
            case 10:
                EXPECT_EQ(list->Undo(), model.Undo()) << what;
                break;
            case 11:
                EXPECT_EQ(list->Redo(), model.Redo()) << what;
                break;
            case 12:
                if (rng() % 4 == 0) {
                    list->UnJoinAll();
                    model.UnJoinAll();
                } else {
                    const int32_t target = list->Count() - static_cast<int32_t>(rng() % 4);
                    list->ReduceTo(false, target);
                    model.ReduceTo(target);
                }
                break;
            default: // a sort moves the entries under the recorded actions
                list->descending = model.descending = flag;
                list->DoASort(-1, 0, list->Count() - 1);
                break;
            }
            Check(what);
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }
}

// Leaving the test frees every entry once: the list, the heads and the zaps free their own.
TEST_F(JoinsSequence, EveryEntryIsFreedOnceAtTheEnd) {
    list->Join(0, 1, Wdef::undoable_yes);
    list->Join(0, 2, Wdef::undoable_no);
    list->DeleteOne(5, true);
    EXPECT_TRUE(list->Zap(Wdef::undoable_yes)); // 1, 2 and 5 held by the action
    list->DeleteOne(0, true);
    list->Join(3, 4, Wdef::undoable_no);
    EXPECT_TRUE(list->Zap(Wdef::undoable_no)); // 0 freed; the entry at 4 taken over by the one at 3
    list.reset();
    for (int32_t n : freed)
        EXPECT_EQ(n, 1);
}

// A zap that cannot be undone leaves the members it removes to their head, which still reads
// them (the relative-entropy sort, the joined frequency) and frees them when unjoined.
TEST_F(JoinsSequence, AZappedMemberStaysReadableUnderItsHead) {
    ASSERT_TRUE(list->Join(0, 1, Wdef::undoable_no)); // frequencies 1; 2 and 3
    ASSERT_TRUE(list->Join(0, 2, Wdef::undoable_no));
    ASSERT_TRUE(list->Zap(Wdef::undoable_no));
    EXPECT_EQ(freed[1] + freed[2], 0);
    ASSERT_EQ(list->Get(0), model.E(0).p);
    EXPECT_EQ(list->GetTotalJoinedFreq(0), 5);
    EXPECT_EQ(list->Get(0)->OwnJoinlist()->AsArrayOfIntegers(1, 0),
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_GT(list->LemmasRelativeEntropy(0, 3), 0.0f);
    EXPECT_TRUE(list->UnJoin(0));
    EXPECT_EQ(freed[1] + freed[2], 2);
}

// ReduceTo at random: whichever entries went, the model gone the same way agrees.
TEST_F(JoinsSequence, ReduceToAtRandomLeavesNoMemberFreedOrHeadless) {
    for (int32_t h = 0; h < 6; ++h) // heads 0, 5, 10, ... with four members each
        for (int32_t m = 1; m < 5; ++m) {
            ASSERT_TRUE(list->Join(h * 5, h * 5 + m, Wdef::undoable_no));
            model.JoinInt(h * 5, h * 5 + m, false);
        }
    list->DeleteOne(1, true);
    model.E(1).deleted = true;
    ASSERT_TRUE(list->Zap(Wdef::undoable_yes)); // every member is held by the zap
    model.Zap(true);
    ASSERT_TRUE(list->Undo()); // and back
    model.Undo();
    list->ReduceTo(true, 12);
    std::vector<int> gone;
    for (int id : model.Listed()) {
        bool still = false;
        for (int32_t i = 0; i < list->Count(); ++i)
            still = still || list->Get(i) == model.E(id).p;
        if (!still)
            gone.push_back(id);
    }
    ASSERT_EQ(gone.size(), 18u);
    for (int g : gone)
        model.E(g).where = TModel::freed;
    model.GoneForGood(gone);
    Check("ReduceTo(True, 12)");
    // The zap action forgot the entries gone for good: a redo removes only those listed.
    EXPECT_EQ(list->Redo(), model.Redo());
    Check("redo");
}

// ---- tables ----

class JoinsTable : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TSortingList> list = TQXBaseDataClass::Create<TSortingList>(&holder);
    void SetUp() override {
        for (const char16_t* w : {u"a", u"b", u"c", u"d", u"e"})
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, w, 10));
    }
    std::vector<rtl::String> Members(int32_t i) const {
        std::vector<rtl::String> v;
        if (const TJoinlist* jl = list->Get(i)->OwnJoinlist())
            for (int32_t k = 0; k < jl->Count(); ++k)
                v.push_back(static_cast<TTestEntry*>(jl->Get(k))->word);
        return v;
    }
};

TEST_F(JoinsTable, JoinsStayOneLevelDeep) {
    // B under A, then A under C: C holds A and B, A nothing.
    ASSERT_TRUE(list->Join(0, 1, Wdef::undoable_no));
    EXPECT_TRUE(list->StoredListInfo->IsLemmatised());
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_lemmatising));
    ASSERT_TRUE(list->Join(2, 0, Wdef::undoable_no));
    EXPECT_EQ(Members(2), (std::vector<rtl::String>{u"a", u"b"}));
    EXPECT_TRUE(Members(0).empty());
    EXPECT_EQ(list->GetTotalJoinedFreq(2), 20);
    const auto data = list->JoinedWordData(2, 0);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1].word_details[my_types::dgso_main], u"b");
    EXPECT_EQ(data[1].freq, 10);
    EXPECT_TRUE(list->JoinedWordData(3, 0).empty());

    // Refusals change nothing, not even the list's modified marks.
    list->ListModified = {};
    const struct {
        const char* what;
        bool ok;
    } refused[] = {
        {"source joined elsewhere", list->Join(3, 1, Wdef::undoable_yes)},
        {"destination joined elsewhere", list->Join(0, 3, Wdef::undoable_no)},
        {"destination is the source", list->Join(3, 3, Wdef::undoable_no)},
        {"destination outside", list->Join(5, 3, Wdef::undoable_no)},
        {"source outside", list->Join(3, -1, Wdef::undoable_no)},
        {"pointer: the destination's own entry", list->Join(3, list->Get(3))},
        {"pointer: joined elsewhere", list->Join(3, list->Get(0))},
        {"pointer: destination joined elsewhere", list->Join(1, list->Get(4))},
        {"pointer: nil", list->Join(3, nullptr)},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(r.ok) << r.what;
    EXPECT_EQ(Members(2), (std::vector<rtl::String>{u"a", u"b"}));
    EXPECT_TRUE(Members(3).empty());
    EXPECT_FALSE(list->GetJoinedElsewhere(3));
    EXPECT_FALSE(list->GetJoinedElsewhere(4));
    EXPECT_FALSE(list->GetCanUnDo());
    EXPECT_TRUE(list->ListModified.Empty());
}

// The lifetime count of zaps comes from the file as it was stored: at either end of Int32 it
// stays there, and whether a zap removed anything does not depend on it.
TEST_F(JoinsTable, ZapsAtTheEndsOfTheLifetimeCount) {
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    // Each zap removes two entries; the count is set anew before the undo and the redo.
    const struct {
        int32_t loaded;
        Wdef::TUndoable undoable;
        int32_t after_zap, before_undo, after_undo, before_redo, after_redo;
    } cases[] = {
        {kMax, Wdef::undoable_no, kMax, 0, 0, 0, 0},
        {kMax, Wdef::undoable_yes, kMax, kMax, kMax - 2, kMax - 2, kMax},
        {kMax - 1, Wdef::undoable_yes, kMax, kMin + 1, kMin, kMax - 1, kMax},
        {kMin, Wdef::undoable_yes, kMin + 2, kMin + 2, kMin, kMin, kMin + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loaded << " undoable " << c.undoable);
        list = TQXBaseDataClass::Create<TSortingList>(&holder);
        SetUp();
        int32_t& count = list->StoredListInfo->fdata.lifetimezaps;
        count = c.loaded;
        ASSERT_TRUE(list->Join(0, 1, Wdef::undoable_no));
        ASSERT_TRUE(list->DeleteOne(4, true));
        ASSERT_TRUE(list->Zap(c.undoable));
        EXPECT_EQ(count, c.after_zap);
        EXPECT_EQ(list->Count(), 3);
        EXPECT_EQ(list->GetTotalJoinedFreq(0), 10); // the member is read, not freed
        EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_edited));
        EXPECT_FALSE(list->Zap(c.undoable)); // nothing left to remove
        EXPECT_EQ(list->GetCanUnDo(), c.undoable == Wdef::undoable_yes);
        if (c.undoable == Wdef::undoable_no)
            continue;
        count = c.before_undo;
        ASSERT_TRUE(list->Undo());
        EXPECT_EQ(list->Count(), 5);
        EXPECT_EQ(count, c.after_undo);
        count = c.before_redo;
        EXPECT_TRUE(list->Redo());
        EXPECT_EQ(list->Count(), 3);
        EXPECT_EQ(count, c.after_redo);
    }
}

// Actions over every row, the last one included: more than 4 entries, found through a map.
TEST_F(JoinsTable, UndoAndRedoReachEveryRowOfALargeAction) {
    auto rows = std::make_unique<T1LongintList>();
    for (int32_t i = 0; i < list->Count(); ++i)
        rows->AddOne(i);
    ASSERT_GT(rows->Count(), 4);
    const auto every = [&](auto test) {
        for (int32_t i = 0; i < list->Count(); ++i)
            if (!test(i))
                return false;
        return true;
    };
    const auto deleted = [&](int32_t i) { return list->GetDeleted(i); };
    const auto undeleted = [&](int32_t i) { return !list->GetDeleted(i); };
    const auto matched = [&](int32_t i) { return list->GetMatched(i); };
    const auto unmatched = [&](int32_t i) { return !list->GetMatched(i); };

    ASSERT_TRUE(list->DeleteARange(*rows, Wdef::undoable_yes, true));
    EXPECT_TRUE(list->Undo());
    EXPECT_TRUE(every(undeleted));
    EXPECT_TRUE(list->Redo());
    EXPECT_TRUE(every(deleted));
    EXPECT_TRUE(list->Undo());

    ASSERT_TRUE(list->MatchARange(*rows, Wdef::undoable_yes, true));
    EXPECT_TRUE(list->Undo());
    EXPECT_TRUE(every(unmatched));
    EXPECT_TRUE(list->Redo());
    EXPECT_TRUE(every(matched));

    ASSERT_TRUE(list->JoinARange(*rows, Wdef::undoable_yes, true));
    EXPECT_TRUE(list->Undo());
    EXPECT_FALSE(list->GetHasJoined(0));
    EXPECT_TRUE(every([&](int32_t i) { return !list->GetJoinedElsewhere(i); }));
    EXPECT_TRUE(list->Redo());
    EXPECT_EQ(Members(0), (std::vector<rtl::String>{u"b", u"c", u"d", u"e"}));
    EXPECT_TRUE(list->GetJoinedElsewhere(list->Count() - 1));
}

// What the host is told after each action, undo and redo.
TEST_F(JoinsTable, ReportTexts) {
    std::vector<std::tuple<rtl::String, bool, int32_t>> told;
    list->OnReportUnOrRedoAction = [&](const rtl::String& s, bool redo, int32_t n) {
        told.emplace_back(s, redo, n);
    };
    EXPECT_FALSE(list->Undo()); // nothing to undo: False, nothing told
    EXPECT_FALSE(list->Redo());
    EXPECT_TRUE(told.empty());
    list->DeleteARange(*std::make_unique<T1LongintList>(), Wdef::undoable_yes, true);
    ASSERT_TRUE(list->Join(0, 1, Wdef::undoable_yes));
    EXPECT_TRUE(list->Undo());
    EXPECT_FALSE(list->Undo()); // an empty deletion: nothing to replay
    EXPECT_FALSE(list->Redo()); // the same again
    EXPECT_TRUE(list->Redo());  // the join
    EXPECT_EQ(Members(0), (std::vector<rtl::String>{u"b"}));
    using T = std::tuple<rtl::String, bool, int32_t>;
    EXPECT_EQ(told, (std::vector<T>{{u"UnDelete", false, 1},
                                    {u"UnJoin", false, 2},
                                    {u"UnDelete", false, 1},
                                    {u"ReJoin", true, 1},
                                    {u"Undo", false, 0},
                                    {u"ReDelete", true, 2},
                                    {u"ReJoin", true, 1},
                                    {u"UnDelete", false, 1},
                                    {u"Redo", true, 0},
                                    {u"UnJoin", false, 2}}));
}

// An unmatch and an undelete are undone by matching and deleting again.
TEST_F(JoinsTable, UndoSetsTheOtherWayAndRedoTheSame) {
    auto rows = std::make_unique<T1LongintList>();
    rows->AddOne(1);
    rows->AddOne(3);
    list->MatchARange(*rows, Wdef::undoable_no, true);
    list->DeleteARange(*rows, Wdef::undoable_no, true);
    ASSERT_TRUE(list->MatchARange(*rows, Wdef::undoable_yes, false));
    ASSERT_TRUE(list->DeleteARange(*rows, Wdef::undoable_yes, false));
    list->descending = true; // the entries move under the actions
    list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_TRUE(list->Undo());
    EXPECT_TRUE(list->Undo());
    for (int32_t i = 0; i < list->Count(); ++i) {
        const bool picked = list->Entry(i)->word == u"b" || list->Entry(i)->word == u"d";
        EXPECT_EQ(list->GetMatched(i), picked) << i;
        EXPECT_EQ(list->GetDeleted(i), picked) << i;
    }
    EXPECT_TRUE(list->Redo());
    EXPECT_TRUE(list->Redo());
    for (int32_t i = 0; i < list->Count(); ++i) {
        EXPECT_FALSE(list->GetMatched(i));
        EXPECT_FALSE(list->GetDeleted(i));
    }
    // Outside the list: DeleteOne refuses, SetMatched does nothing.
    EXPECT_FALSE(list->DeleteOne(5, true));
    EXPECT_FALSE(list->DeleteOne(-1, true));
    list->SetMatched(5, true);
    EXPECT_EQ(list->IndexOfMatchedItemFrom(-1, true), -1);
}

// A host entry whose duplicates share its word.
class TDupEntry : public TTestEntry {
public:
    using TTestEntry::TTestEntry;
    bool IsDuplicateOf(TQXBaseListObject* Another) override {
        return word == static_cast<TTestEntry*>(Another)->word;
    }
};

TEST(RemoveDuplicates, RunsOfDuplicatesAreDeletedAfterTheirFirst) {
    const struct {
        std::vector<const char16_t*> words;
        std::vector<bool> deleted;
        int32_t num, total;
    } cases[] = {
        {{u"a", u"b", u"c", u"c", u"c", u"c", u"d"}, {0, 0, 0, 1, 1, 1, 0}, 2, 3},
        {{u"a", u"b", u"b", u"c", u"d", u"d"}, {0, 0, 1, 0, 0, 1}, 1, 2}, // a run ending the list
        {{u"a", u"a", u"a"}, {0, 1, 1}, 0, 2},
        {{u"a", u"b"}, {0, 0}, -1, 0},
        {{}, {}, -1, 0},
    };
    for (const auto& c : cases) {
        QXBaseHolderUnit::TQXBaseHolder holder;
        auto list = TTestList::New(&holder);
        for (const char16_t* w : c.words)
            list->AddEntry(std::make_unique<TDupEntry>(list.get(), &holder, w, 1));
        std::vector<int32_t> progress;
        const TNumberAndTotalRec r =
            list->RemoveDuplicates([&](int32_t p) { progress.push_back(p); });
        EXPECT_EQ(r.num, c.num) << c.words.size();
        EXPECT_EQ(r.total, c.total) << c.words.size();
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(list->GetDeleted(static_cast<int32_t>(i)), c.deleted[i]) << i;
        EXPECT_EQ(list->ListBusy(), Wdef::no_action);
        EXPECT_EQ(list->alph_settings, 2); // creation, then the sort before the scan
    }
}

} // namespace

// ---- sequences of calls over two lists that merge ----

namespace {

namespace seq = work_QX_base_sequence_testing;
using seq::TSequenceList;
using seq::TStep;

// A number from the environment; fallback when it is not set.
int64_t FromEnvironment(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoll(v, nullptr, 10) : fallback;
}

// Random sequences of every call that changes joins or their history, checked after every step.
// Fixed seeds by default; QX_SEQUENCE_SEED and QX_SEQUENCE_STEPS make a long run from that seed
// for that many steps in all (QX_SEQUENCE_SECONDS ends it earlier, QX_SEQUENCE_FORMAT 8 or 16
// keeps to one text format). A failing case is cut down to a short one and shown.
TEST(JoinSequences, RandomSequencesKeepBothListsWhole) {
    const bool longRun = std::getenv("QX_SEQUENCE_STEPS") != nullptr;
    const int64_t firstSeed = FromEnvironment("QX_SEQUENCE_SEED", 1);
    const int64_t totalSteps = FromEnvironment("QX_SEQUENCE_STEPS", 0);
    const int64_t seconds = FromEnvironment("QX_SEQUENCE_SECONDS", 0);
    const int64_t format = FromEnvironment("QX_SEQUENCE_FORMAT", 0);
    constexpr int kSeeds = 150; // per text format
    const auto start = std::chrono::steady_clock::now();
    int64_t steps = 0, cases = 0, failures = 0;
    std::set<std::string> kinds;
    for (int64_t seed = firstSeed;; ++seed) {
        if (!longRun && seed >= firstSeed + kSeeds)
            break;
        if (longRun &&
            (steps >= totalSteps || (seconds > 0 && std::chrono::steady_clock::now() - start >=
                                                        std::chrono::seconds(seconds))))
            break;
        for (const bool unicode : {false, true}) {
            if ((format == 8 && unicode) || (format == 16 && !unicode))
                continue;
            std::mt19937 rng(static_cast<uint32_t>(seed * 2 + unicode));
            const seq::TPick pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
            const int length = 40 + static_cast<int>(rng() % 21);
            seq::TCase c;
            const seq::TOutcome o = seq::RunRandom(unicode, length, pick, c);
            steps += static_cast<int64_t>(c.steps.size());
            ++cases;
            if (!o.Failed())
                continue;
            ++failures;
            // One case shown per kind of failure (the text without its words and numbers).
            std::string kind;
            bool quoted = false;
            for (const char ch : o.what) {
                quoted = ch == '"' ? !quoted : quoted;
                if (!quoted && ch != '"' && !std::isdigit(static_cast<unsigned char>(ch)))
                    kind += ch;
            }
            if (kinds.insert(kind).second && kinds.size() <= 8) {
                const seq::TCase shortest = seq::Shrink(c);
                const seq::TOutcome so = seq::Replay(shortest);
                ADD_FAILURE() << "seed " << seed << ": " << o.what << " at step " << o.step
                              << "\nshortest (" << so.what << " at step " << so.step << "):\n"
                              << seq::Describe(shortest);
            }
        }
        if (!longRun && kinds.size() >= 3)
            break;
    }
    if (longRun)
        std::printf("sequences: %lld cases, %lld steps, %lld failing, seeds %lld..\n",
                    static_cast<long long>(cases), static_cast<long long>(steps),
                    static_cast<long long>(failures), static_cast<long long>(firstSeed));
}

seq::TCase Case(std::vector<rtl::String> a, std::vector<rtl::String> b,
                std::vector<std::pair<int32_t, int32_t>> copiesA,
                std::vector<std::pair<int32_t, int32_t>> copiesB, std::vector<TStep> steps) {
    seq::TCase c;
    c.words = {std::move(a), std::move(b)};
    c.copies = {std::move(copiesA), std::move(copiesB)};
    c.steps = std::move(steps);
    return c;
}

constexpr int A = 0, B = 1;

// Sequences that once broke the lists, each as short as it could be made. Indexes are those of
// the lists as they stand at each step (the lists start sorted A-Z).
TEST(JoinSequences, FixedSequencesKeepBothListsWhole) {
    // The entry of list l holding w; it must be there.
    auto entry = [](const seq::TSequenceRun& run, int l, const rtl::String& w) {
        const int32_t i = work_QX_base_testing::IndexOfWordIn(run.List(l), w);
        EXPECT_GE(i, 0) << seq::Narrow(w);
        return i;
    };
    // theirs (B) = cat dog eel, dog holding a copy of cat: eel deleted, a zap holds cat and eel,
    // mine (A) takes dog with its copy, theirs undoes its zap (cat a row, unmarked).
    const std::vector<TStep> copyTakenAway = {{B, seq::op_delete, {2}, false, true},
                                              {B, seq::op_zap, {}, true},
                                              {A, seq::op_merge},
                                              {B, seq::op_undo}};
    auto then = [&](std::vector<TStep> more) {
        std::vector<TStep> steps = copyTakenAway;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const struct {
        const char* what;
        seq::TCase c;
        std::function<void(const seq::TSequenceRun&)> after = {};
    } rows[] = {
        {"an unjoin of all unjoins the heads a zap holds",
         // ant cat dog hat: DeleteOne(dog), Zap, Undo, Join(dog, hat), Redo (dog zapped again),
         // UnJoinAll, Undo (dog back), Join(cat, hat), ReduceTo(1)
         Case({u"ant", u"cat", u"dog", u"hat"}, {}, {}, {},
              {{A, seq::op_delete, {2}, false, true},
               {A, seq::op_zap, {}, true},
               {A, seq::op_undo},
               {A, seq::op_join, {2, 3}, true},
               {A, seq::op_redo},
               {A, seq::op_unjoin_all},
               {A, seq::op_undo},
               {A, seq::op_join, {1, 3}, false},
               {A, seq::op_reduce, {1}}})},
        {"a merge unjoins the moved members of heads the other list's zap holds",
         // theirs cat dog ran: DeleteOne(dog), Zap, Undo, Join(dog, cat), Redo (dog zapped
         // again); mine takes theirs, zaps for good; theirs undoes its zap and unjoins dog
         Case({u"mat", u"sat"}, {u"cat", u"dog", u"ran"}, {}, {},
              {{B, seq::op_delete, {1}, false, true},
               {B, seq::op_zap, {}, true},
               {B, seq::op_undo},
               {B, seq::op_join, {1, 0}, true},
               {B, seq::op_redo},
               {A, seq::op_merge},
               {A, seq::op_zap, {}, false},
               {B, seq::op_undo},
               {B, seq::op_unjoin, {0}}})},
        {"unjoining a head finds the entry of its copy among those a zap holds",
         // dog holds a copy of cat: Zap (cat held), UnJoin(dog), Undo
         Case({u"cat", u"dog"}, {}, {{1, 0}}, {},
              {{A, seq::op_zap, {}, true}, {A, seq::op_unjoin, {0}}, {A, seq::op_undo}})},
        {"an unjoin of all clears the entries of copies that a zap holds",
         Case({u"cat", u"dog"}, {}, {{1, 0}}, {},
              {{A, seq::op_zap, {}, true}, {A, seq::op_unjoin_all}, {A, seq::op_undo}})},
        {"a head with a copy that leaves for good unmarks the copy's entry",
         Case({u"cat", u"dog"}, {}, {{1, 0}}, {}, {{A, seq::op_reduce, {1}}})},
        {"a head with a copy that leaves for good unmarks the entry a zap holds",
         // ant cat dog, dog holding a copy of cat: Zap (cat held), ReduceTo(1), Undo
         Case({u"ant", u"cat", u"dog"}, {}, {{2, 1}}, {},
              {{A, seq::op_zap, {}, true}, {A, seq::op_reduce, {1}}, {A, seq::op_undo}})},
        {"a merge unmarks the held entry of a copy whose head moved",
         // theirs dog holds a copy of cat; cat zapped; the merge takes dog; theirs undoes
         Case({u"mat"}, {u"cat", u"dog"}, {}, {{1, 0}},
              {{B, seq::op_zap, {}, true}, {A, seq::op_merge}, {B, seq::op_undo}})},
        {"a merge leaves marked a held entry of a copy's word that a held head lists",
         // theirs dog holds a copy of cat, whose entry goes for good; theirs takes mine's cat
         // and joins it under hat, which is deleted and zapped (cat held with it); mine takes
         // theirs: dog's copy moves, and the held cat stays hat's member
         Case({u"cat"}, {u"cat", u"dog", u"hat"}, {}, {{1, 0}},
              {{B, seq::op_zap, {}, false},
               {B, seq::op_merge},
               {B, seq::op_join, {1, 2}, true},
               {B, seq::op_delete, {1}, false, true},
               {B, seq::op_zap, {}, true},
               {A, seq::op_merge}})},
        // After a merge a list holds a word twice, one entry per list, each stood for by a
        // copy; releasing one copy leaves the other copy's entry marked.
        {"a copy whose entry left with it unmarks no entry another copy stands for",
         // mine ant holds a copy of ink, theirs jay does; theirs takes mine and drops ant with
         // mine's ink
         Case({u"ant", u"ink"}, {u"ink", u"jay"}, {{0, 1}}, {{1, 0}},
              {{B, seq::op_merge}, {B, seq::op_reduce, {2}}, {B, seq::op_zap, {}, true}})},
        {"an unjoined copy whose entry is gone unmarks no held entry another copy stands for",
         // theirs's cat goes for good; mine takes theirs, zaps its own cat and unjoins fox
         Case({u"ant", u"cat"}, {u"cat", u"fox"}, {{0, 1}}, {{1, 0}},
              {{B, seq::op_zap, {}, false},
               {A, seq::op_merge},
               {A, seq::op_zap, {}, true},
               {A, seq::op_unjoin, {1}},
               {A, seq::op_undo}})},
        {"a copy leaving for good unmarks its own held entry, not another copy's",
         // both jays held (theirs first), then mine's ant, holding a copy of jay, goes
         Case({u"ant", u"jay"}, {u"cat", u"fox", u"jay"}, {{0, 1}}, {{1, 2}},
              {{B, seq::op_merge},
               {B, seq::op_zap, {}, true},
               {B, seq::op_delete, {0}, false, true},
               {B, seq::op_zap, {}, false},
               {B, seq::op_undo}})},
        {"an unjoined copy unmarks its own entry, not another copy's",
         // then the merge back moves that entry, whose copy is freed
         Case({u"fox", u"jay"}, {u"gnu", u"jay"}, {{0, 1}}, {{0, 1}},
              {{B, seq::op_merge}, {B, seq::op_unjoin, {2}}, {A, seq::op_merge}})},
        {"a copy unjoined after a merge and a redo unmarks its own entry",
         // a long run's case: the wrong dog unmarked by the unjoin, the other left with no copy
         Case({u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"},
              {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"},
              {{2, 3}}, {{2, 3}},
              {{A, seq::op_delete, {2, 3, -1, 6}, false, true},
               {A, seq::op_join, {5, 6}, true},
               {A, seq::op_delete, {9}, true, true},
               {A, seq::op_join_range, {4, 5}, true},
               {A, seq::op_zap, {}, true},
               {A, seq::op_reduce, {2}},
               {A, seq::op_match, {2, 2, 2, -1}, true, false},
               {A, seq::op_undo},
               {A, seq::op_undo},
               {A, seq::op_merge},
               {A, seq::op_unjoin, {9}},
               {A, seq::op_redo},
               {B, seq::op_merge}})},
        {"a merge that brings a moved copy back marks the held entry it stands for again",
         // theirs dog holds a copy of cat; cat zapped; mine takes dog (the held cat unmarked),
         // theirs takes it back and undoes its zap: cat is hidden again
         Case({u"mat"}, {u"cat", u"dog"}, {}, {{1, 0}},
              {{B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_merge},
               {B, seq::op_undo}})},
        {"a merge that brings an entry to its moved copy marks it again",
         // as above, but theirs undoes its zap first (cat a row, rightly unmarked) and mine
         // then takes cat beside dog's copy of it
         Case({u"mat"}, {u"cat", u"dog"}, {}, {{1, 0}},
              {{B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {A, seq::op_merge}})},
        {"a merge unmarks a moved entry whose copy stays under a held head",
         // theirs bee holds a copy of dog; mine takes theirs; bee is joined under ant, which a
         // redone zap holds; theirs takes dog back, away from bee's copy
         Case({u"ant", u"bee", u"dog", u"fox", u"ink"},
              {u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"}, {},
              {{0, 2}},
              {{A, seq::op_delete, {0, 0, 5}, true, true},
               {A, seq::op_join_entry, {4, 1}},
               {A, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {A, seq::op_undo},
               {A, seq::op_join_range, {0, 1, -1}, false},
               {A, seq::op_redo},
               {B, seq::op_merge}})},
        {"an unjoined copy unmarks its own held entry, not the one a remaining copy stands for",
         // mine ant and theirs fox each hold a copy of jay; theirs zaps its jay and takes mine,
         // then unjoins fox
         Case({u"ant", u"jay"}, {u"fox", u"jay"}, {{0, 1}}, {{0, 1}},
              {{B, seq::op_zap, {}, true}, {B, seq::op_merge}, {B, seq::op_unjoin, {0}}})},
        {"a copy that comes back to its entry takes the mark another copy left on its word",
         // mine ant and theirs dog each hold a copy of cat; theirs zaps its cat; mine takes
         // theirs and unjoins ant, whose cat stays marked for dog's copy; theirs undoes its zap
         // and mine takes its cat, the one dog's copy stands for
         Case({u"ant", u"cat"}, {u"cat", u"dog"}, {{0, 1}}, {{1, 0}},
              {{B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {A, seq::op_unjoin, {0}},
               {B, seq::op_undo},
               {A, seq::op_merge}})},
        {"a copy that came unlinked from the other list takes no entry a copy of its new list "
         "stands for",
         // theirs fox holds copies of ant and bee and is joined under cat with bee: the copy of
         // bee has no entry of its own left to stand for when mine takes cat; mine's gnu holds
         // the copy of mine's bee, which must stay that copy's through the merges that follow
         Case({u"bee", u"cat", u"fox", u"gnu", u"hat", u"ink"},
              {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"jay"}, {{3, 0}}, {{5, 1}, {5, 0}},
              {{B, seq::op_join_range, {2, 5, 1}, false},
               {B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {A, seq::op_delete, {1, 7, 6}, false, true},
               {B, seq::op_reduce, {1}},
               {B, seq::op_merge},
               {B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_unjoin_all},
               {B, seq::op_merge}})},
        {"a copy that gives way unmarks the entry of its word that stood marked on its count",
         // mine's ant and theirs's dog each hold a copy of cat; theirs zaps its cat and a
         // deleted eel, mine takes dog and unjoins ant: mine's cat stays marked for dog's copy;
         // theirs puts cat and eel back, joins cat under eel, and mine takes them
         Case({u"ant", u"cat"}, {u"cat", u"dog", u"eel"}, {{0, 1}}, {{1, 0}},
              {{B, seq::op_delete, {2}, false, true},
               {B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {A, seq::op_unjoin, {0}},
               {B, seq::op_undo},
               {B, seq::op_join, {1, 0}, false},
               {A, seq::op_merge}})},
        {"a merge lets go of the copies made for a head and its member joined while apart",
         // theirs zaps cat and dog, mine takes the copies made for them; theirs undoes its zap,
         // joins cat under dog and takes mine back: both copies go, and undoing the join leaves
         // cat and dog plain rows
         Case({u"dog", u"eel", u"gnu", u"hat", u"ink", u"jay"},
              {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"}, {},
              {{4, 2}, {6, 3}},
              {{B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {B, seq::op_join, {1, 0}, true},
               {B, seq::op_merge},
               {B, seq::op_undo}})},
        {"a merge lets go of a copy whose entry became a member while apart from it, before "
         "its head goes for good",
         Case({u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"hat", u"ink", u"jay"},
              {u"ant", u"bee", u"cat", u"dog", u"fox", u"hat", u"ink"}, {{6, 1}, {6, 0}}, {{3, 2}},
              {{B, seq::op_merge},
               {B, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {B, seq::op_join, {2, 1}, false},
               {A, seq::op_reduce, {10}},
               {A, seq::op_merge},
               {A, seq::op_reduce, {12}}})},
        {"a merge lets go of the copies made for a head and its member joined while apart, "
         "before the head is unjoined",
         Case({u"bee", u"dog", u"fox", u"gnu", u"jay"}, {u"ant", u"eel", u"ink", u"jay"}, {},
              {{2, 1}, {2, 3}},
              {{B, seq::op_zap, {}, true},
               {A, seq::op_join, {3, 0}, true},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {B, seq::op_join, {0, 1}, false},
               {A, seq::op_zap, {}, true},
               {B, seq::op_merge},
               {B, seq::op_merge},
               {B, seq::op_unjoin, {2}}})},
        {"a merge unmarks a moved entry that a copy under a held head accounted for",
         // mine's hat holds a copy of dog, whose entry goes for good; hat is deleted and
         // zapped (held); mine takes theirs, whose ink holds the copy of theirs's dog, and drops
         // ink: hat's held copy accounts for dog; theirs takes mine back, away from hat's copy
         Case({u"ant", u"bee", u"dog", u"eel", u"fox", u"gnu", u"hat"},
              {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink"}, {{6, 2}},
              {{8, 3}},
              {{A, seq::op_zap, {}, false},
               {A, seq::op_delete, {5, 1, 3}, true, false},
               {A, seq::op_undo},
               {A, seq::op_zap, {}, true},
               {A, seq::op_merge},
               {A, seq::op_reduce, {11}},
               {B, seq::op_merge}})},
        {"a merge lets go of a copy whose entry the user joined under a head a zap holds",
         // a long run's case: the heads that theirs's zap holds are looked at too, or eel
         // heads a join there while the copy made for it stays
         Case({u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"ink", u"jay"},
              {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"},
              {{3, 1}, {6, 4}}, {},
              {{A, seq::op_zap, {}, true},
               {A, seq::op_delete, {4, 6, 4, 1}, false, true},
               {B, seq::op_merge},
               {A, seq::op_undo},
               {B, seq::op_zap, {}, true},
               {A, seq::op_join_range, {1, 0, -1}, true},
               {B, seq::op_merge}})},
        // A copy that a merge brings back to an entry the user joined meanwhile gives way: the
        // word counts once, under the user's join.
        {"a merge lets go of a copy whose entry heads a join",
         Case({u"mat"}, {u"cat", u"dog", u"eel"}, {}, {{1, 0}},
              then({{B, seq::op_join, {0, 1}, false}, {A, seq::op_merge}})),
         [&](const seq::TSequenceRun& run) {
             const TSequenceList& mine = run.List(A);
             const int32_t dog = entry(run, A, u"dog"), cat = entry(run, A, u"cat");
             EXPECT_FALSE(mine.GetHasJoined(dog));
             EXPECT_FALSE(mine.Get(dog)->PrivateDetails().join_created_in_load);
             EXPECT_EQ(mine.GetJoinCount(cat), 1);
             EXPECT_TRUE(mine.Get(cat)->CopyLink() == nullptr);
             EXPECT_EQ(mine.Count(), 4);
         }},
        {"a merge lets go of a copy whose entry a head lists",
         Case({u"mat"}, {u"cat", u"dog", u"eel"}, {}, {{1, 0}},
              then({{B, seq::op_join, {1, 0}, false}, {A, seq::op_merge}}))},
        {"a merge lets go of a copy whose entry a head took over when it went for good",
         Case({u"mat"}, {u"cat", u"dog", u"eel"}, {}, {{1, 0}},
              then({{B, seq::op_delete, {1}, false, false},
                    {B, seq::op_join, {1, 0}, false},
                    {B, seq::op_zap, {}, false},
                    {A, seq::op_merge}}))},
        {"a merge lets go of a copy whose held entry it hands to the entry's moved head",
         Case({u"mat"}, {u"cat", u"dog", u"eel"}, {}, {{1, 0}},
              then({{B, seq::op_delete, {1}, false, false},
                    {B, seq::op_join, {1, 0}, false},
                    {B, seq::op_zap, {}, true},
                    {A, seq::op_merge}}))},
        {"a merge lets go of a copy whose entry heads a join, and keeps the other copy",
         Case(
             {u"mat"}, {u"cat", u"dog", u"eel", u"fox"}, {}, {{1, 0}, {1, 3}},
             then({{B, seq::op_join, {0, 1}, true}, {A, seq::op_merge}, {A, seq::op_unjoin, {2}}})),
         [&](const seq::TSequenceRun& run) {
             const TSequenceList& mine = run.List(A);
             const int32_t dog = entry(run, A, u"dog"), cat = entry(run, A, u"cat"),
                           fox = entry(run, A, u"fox");
             EXPECT_EQ(mine.GetJoinCount(dog), 1);
             EXPECT_TRUE(mine.GetJoinedElsewhere(fox));
             EXPECT_FALSE(mine.GetJoinedElsewhere(cat));
             EXPECT_FALSE(mine.GetHasJoined(cat));
         }},
        {"a merge lets go of a copy whose entry the user joined as a head while it was away",
         // a long run's case: mine's dog holds copies of gnu and jay; a zap holds the two while
         // theirs takes dog, then mine puts them back, joins jay under gnu and theirs takes them
         Case({u"ant", u"bee", u"cat", u"dog", u"fox", u"gnu", u"hat", u"ink", u"jay"},
              {u"ant", u"bee", u"cat", u"eel", u"gnu", u"hat", u"ink", u"jay"}, {{3, 5}, {3, 8}},
              {},
              {{A, seq::op_zap, {}, true},
               {B, seq::op_merge},
               {A, seq::op_undo},
               {A, seq::op_join, {0, 1}, false},
               {B, seq::op_merge}})},
        {"a merge lets go of a copy whose entry a range joined while it was away",
         // a long run's case: theirs's ant holds a copy of fox and jay one of dog; a zap holds
         // fox and dog while mine takes the rest, then theirs puts them back, joins fox under
         // dog in a range and mine takes them
         Case({u"bee", u"cat", u"fox", u"hat"},
              {u"ant", u"bee", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"}, {},
              {{0, 4}, {8, 3}},
              {{B, seq::op_zap, {}, true},
               {B, seq::op_join, {5, 1}, true},
               {B, seq::op_undo},
               {A, seq::op_merge},
               {B, seq::op_undo},
               {B, seq::op_join_range, {0, 1, -1}, false},
               {A, seq::op_merge}})},
        {"a merge lets go of a copy whose entry its head took over, a member listed as it moved",
         // a long run's case: "dog" of B is a member its head took over while the copy made for
         // it lives there
         Case({u"ant", u"bee", u"dog", u"eel", u"fox", u"gnu", u"hat", u"ink", u"jay"},
              {u"dog", u"eel", u"gnu", u"ink", u"jay"}, {{5, 1}, {6, 2}}, {{1, 3}},
              {{A, seq::op_merge},
               {A, seq::op_zap, {}, true},
               {B, seq::op_merge},
               {A, seq::op_undo},
               {A, seq::op_join, {2, 1}, false},
               {A, seq::op_zap, {}, true},
               {B, seq::op_merge}})},
        {"a merge that moves no copy lets go of a copy whose entry a moved head took over",
         Case({u"ant", u"bee", u"fox", u"gnu", u"hat", u"jay"}, {u"ant", u"cat", u"eel", u"hat"},
              {{3, 5}, {2, 1}}, {},
              {{A, seq::op_sort, {}, false, true},
               {A, seq::op_zap, {}, true},
               {A, seq::op_reduce, {2}},
               {B, seq::op_merge},
               {A, seq::op_undo},
               {A, seq::op_join, {0, 1}, false},
               {A, seq::op_zap, {}, false},
               {B, seq::op_merge}})},
    };
    for (const bool unicode : {false, true})
        for (const auto& r : rows) {
            seq::TCase c = r.c;
            c.unicode = unicode;
            SCOPED_TRACE(std::string(r.what) + (unicode ? ", UTF-16" : ", 8-bit"));
            {
                // Straight through first: a freed entry read on the way is AddressSanitizer's.
                seq::TSequenceRun run(c);
                for (const TStep& s : c.steps)
                    run.Do(s);
                EXPECT_EQ(run.Check(), "");
                if (r.after)
                    r.after(run);
                EXPECT_EQ(run.Finish(), "");
            }
            const seq::TOutcome o = seq::Replay(c);
            EXPECT_FALSE(o.Failed()) << o.what << " after step " << o.step << "\n"
                                     << seq::Describe(c);
        }
}

// A copy that a merge lets go of leaves its head and the list as an unjoin leaves them: the
// head joined in loading only while it owns a member, the list lemmatised. theirs (B) = cat
// dog eel fox, dog holding copies of cat and fox; eel deleted, a zap holds cat, eel and fox,
// mine (A) takes dog, theirs undoes its zap (cat, eel and fox unmarked rows); then the row's
// steps and the merge that brings cat and fox back beside dog's copies. The last row, where
// nothing was joined, is the control: no copy goes.
TEST(JoinSequences, ACopyThatGivesWayLeavesItsHeadAsAnUnjoinWould) {
    const struct {
        const char* what;
        std::vector<TStep> before; // after the start above
        int32_t members;           // dog's after the merge
        bool inLoad;               // dog's join_created_in_load after it
        bool catMarked, foxMarked; // after it
        bool let;                  // whether a copy went
    } rows[] = {
        {"cat heads eel: dog keeps the copy of fox",
         {{B, seq::op_join, {0, 1}, false}},
         1,
         true,
         false,
         true,
         true},
        {"cat heads eel and fox: dog is left with no member",
         {{B, seq::op_join_range, {0, 1, 2}, false}},
         0,
         false,
         false,
         true,
         true},
        {"dog has joined mat meanwhile: it owns no member once both copies go",
         {{A, seq::op_join, {1, 0}, false}, {B, seq::op_join_range, {0, 1, 2}, false}},
         1,
         false,
         false,
         true,
         true},
        {"nothing is joined: the merge brings cat and fox back and marks them again",
         {},
         2,
         true,
         true,
         true,
         false},
    };
    for (const bool unicode : {false, true})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.what) + (unicode ? ", UTF-16" : ", 8-bit"));
            seq::TCase c = Case({u"mat"}, {u"cat", u"dog", u"eel", u"fox"}, {}, {{1, 0}, {1, 3}},
                                {{B, seq::op_delete, {2}, false, true},
                                 {B, seq::op_zap, {}, true},
                                 {A, seq::op_merge},
                                 {B, seq::op_undo}});
            c.unicode = unicode;
            c.steps.insert(c.steps.end(), r.before.begin(), r.before.end());
            seq::TSequenceRun run(c);
            for (const TStep& s : c.steps)
                run.Do(s);
            TSequenceList& mine = run.List(A);
            mine.ListModified = {};
            run.Do({A, seq::op_merge});
            EXPECT_EQ(run.Check(), "");
            const int32_t dog = work_QX_base_testing::IndexOfWordIn(mine, u"dog");
            const int32_t cat = work_QX_base_testing::IndexOfWordIn(mine, u"cat");
            const int32_t fox = work_QX_base_testing::IndexOfWordIn(mine, u"fox");
            ASSERT_GE(dog, 0);
            ASSERT_GE(cat, 0);
            ASSERT_GE(fox, 0);
            EXPECT_EQ(mine.GetJoinCount(dog), r.members);
            EXPECT_EQ(mine.GetTotalJoinedFreq(dog), r.members);
            EXPECT_EQ(mine.Get(dog)->PrivateDetails().join_created_in_load, r.inLoad);
            EXPECT_EQ(mine.GetJoinedElsewhere(cat), r.catMarked);
            EXPECT_EQ(mine.GetJoinedElsewhere(fox), r.foxMarked);
            EXPECT_EQ(mine.ListModified.Contains(Wdef::mod_lemmatising), r.let);
            EXPECT_EQ(run.Finish(), "");
        }
}

} // namespace
