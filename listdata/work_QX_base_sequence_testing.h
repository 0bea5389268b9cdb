// Sequences of the list model's public calls that change joins or their history, over two
// lists that may merge, and the invariants that hold after every step whatever the rules of
// each call. A case is a start (the lists' words, and copies made as a load leaves them) and
// its steps with their indexes, so that a sequence found at random replays as written.
//
// The invariants, over each list (its entries: those in it and those its zap actions hold):
// - every entry is one of its list's, pointing back to it, and in one place only;
// - every member that is an entry (not one a head owns) is an entry of its head's list, is
//   listed by exactly one head and is marked joined elsewhere; joins are one level deep and no
//   head is marked;
// - for each word, the marked entries that no head lists are no more than the copies made by
//   loading of that word that its heads hold;
// - while a copy made by loading lives, the entry it was made for, whenever the two are in one
//   list (the copy's head a row or held by a zap; the entry a row, held, or a member a head of
//   that list took over), is a row or held, marked, no head with members and listed by no
//   head: the word counts once, through the copy;
// - a recorded action names only entries of its own list;
// - no entry is reached once freed, and every entry is freed exactly once when the lists go.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base_numeric.h"
#include "listdata/work_QX_base_testing.h"

namespace work_QX_base_sequence_testing {

using work_QX_base::TJoinlist;
using work_QX_base::TQXBaseListObject;
using work_QX_base_testing::TEitherWidthList;
using work_QX_base_testing::TTestEntry;

// The host list of the sequences: its sorts leave the list's alphabetical flag true exactly
// when the list is in ascending order, as a tool's sort does.
class TSequenceList : public TEitherWidthList {
public:
    using TEitherWidthList::TEitherWidthList;
    void DoASort(int32_t a, int32_t b, int32_t c) override {
        TEitherWidthList::DoASort(a, b, c);
        QXSortSettings.sort_is_alph_ascending = !descending;
    }
    bool InAscendingOrder() const {
        for (int32_t i = 1; i < Count(); ++i)
            if (Entry(i)->word < Entry(i - 1)->word)
                return false;
        return true;
    }
};

enum TOp : uint8_t {
    op_join,       // Join(at0, at1, undoable)
    op_join_entry, // Join(at0, the entry at at1)
    op_join_range, // JoinARange(at, undoable)
    op_unjoin,     // UnJoin(at0)
    op_unjoin_all, // UnJoinAll
    op_delete,     // DeleteARange(at, undoable, flag)
    op_match,      // MatchARange(at, undoable, flag)
    op_zap,        // Zap(undoable)
    op_undo,       // Undo
    op_redo,       // Redo
    op_sort,       // sorted by word, descending when flag
    op_reduce,     // ReduceTo(False, at0)
    op_merge,      // this list MergeWith the other
    op_swap_equal, // the entries at at0 and at0 + 1 change places when they hold one word
    op_count
};

struct TStep {
    TStep() = default;
    TStep(int l, TOp o, std::vector<int32_t> a = {}, bool u = false, bool f = false)
        : list(l), op(o), at(std::move(a)), undoable(u), flag(f) {}
    int list = 0; // 0 or 1
    TOp op = op_undo;
    std::vector<int32_t> at;
    bool undoable = false;
    bool flag = false;
};

struct TCase {
    bool unicode = false;
    std::array<std::vector<rtl::String>, 2> words;
    // Per list: the index of a head and of the entry whose word it holds a copy of.
    std::array<std::vector<std::pair<int32_t, int32_t>>, 2> copies;
    std::vector<TStep> steps;
};

inline std::string Narrow(const rtl::String& s) {
    return std::string(s.begin(), s.end());
}

inline std::string Describe(const TStep& s) {
    static const char* const kNames[] = {
        "Join", "JoinEntry", "JoinARange", "UnJoin", "UnJoinAll", "DeleteARange", "MatchARange",
        "Zap",  "Undo",      "Redo",       "Sort",   "ReduceTo",  "MergeWith",    "SwapEqual"};
    std::string r = std::string(s.list == 0 ? "A." : "B.") + kNames[s.op] + "(";
    for (size_t k = 0; k < s.at.size(); ++k)
        r += (k ? "," : "") + std::to_string(s.at[k]);
    switch (s.op) {
    case op_join:
    case op_join_range:
    case op_zap:
        r += s.undoable ? " undoable" : " not undoable";
        break;
    case op_delete:
    case op_match:
        r += std::string(s.undoable ? " undoable " : " not undoable ") + (s.flag ? "T" : "F");
        break;
    case op_sort:
        r += s.flag ? "Z-A" : "A-Z";
        break;
    default:
        break;
    }
    return r + ")";
}

inline std::string Describe(const TCase& c) {
    std::string r = c.unicode ? "UTF-16" : "8-bit";
    for (int l = 0; l < 2; ++l) {
        r += l == 0 ? "; A:" : "; B:";
        for (const rtl::String& w : c.words[static_cast<size_t>(l)])
            r += " " + Narrow(w);
        for (const auto& [h, e] : c.copies[static_cast<size_t>(l)])
            r += " copy(" + std::to_string(h) + "<-" + std::to_string(e) + ")";
    }
    for (size_t k = 0; k < c.steps.size(); ++k)
        r += "\n  " + std::to_string(k) + ": " + Describe(c.steps[k]);
    return r;
}

// The two lists of a case, the steps run on them and the invariants checked.
class TSequenceRun {
public:
    explicit TSequenceRun(const TCase& c) {
        for (size_t l = 0; l < 2; ++l) {
            lists[l] = work_QX_base::TQXBaseDataClass::Create<TSequenceList>(&holder);
            lists[l]->SetUnicode(c.unicode);
            int32_t f = 1;
            for (const rtl::String& w : c.words[l])
                lists[l]->AddEntry(NewEntry(*lists[l], w, f++));
            lists[l]->DoASort(-1, 0, lists[l]->Count() - 1);
            // Copies as a load leaves them, by the indexes of the sorted list.
            for (const auto& [h, e] : c.copies[l]) {
                TQXBaseListObject* head = lists[l]->Get(h);
                TQXBaseListObject* entry = lists[l]->Get(e);
                TTestEntry* copy = work_QX_base_testing::ListACopyOf(*lists[l], head, entry);
                Register(copy);
                madeFor.emplace_back(ids.at(copy), ids.at(entry));
            }
        }
    }
    ~TSequenceRun() { Finish(); }

    TSequenceList& List(int l) const { return *lists[static_cast<size_t>(l)]; }

    void Do(const TStep& s) {
        TSequenceList& l = List(s.list);
        TSequenceList& other = List(1 - s.list);
        const Wdef::TUndoable u = s.undoable ? Wdef::undoable_yes : Wdef::undoable_no;
        auto at = [&](size_t k) { return k < s.at.size() ? s.at[k] : -1; };
        Useful_Classes_base::T1LongintList range;
        for (int32_t i : s.at)
            range.AddOne(i);
        switch (s.op) {
        case op_join:
            l.Join(at(0), at(1), u);
            break;
        case op_join_entry:
            if (at(1) >= 0 && at(1) < l.Count())
                l.Join(at(0), l.Get(at(1)));
            break;
        case op_join_range:
            l.JoinARange(range, u, true);
            break;
        case op_unjoin:
            l.UnJoin(at(0));
            break;
        case op_unjoin_all:
            l.UnJoinAll();
            break;
        case op_delete:
            l.DeleteARange(range, u, s.flag);
            break;
        case op_match:
            l.MatchARange(range, u, s.flag);
            break;
        case op_zap:
            l.Zap(u);
            break;
        case op_undo:
            l.Undo();
            break;
        case op_redo:
            l.Redo();
            break;
        case op_sort:
            l.descending = s.flag;
            l.DoASort(-1, 0, l.Count() - 1);
            break;
        case op_reduce:
            l.ReduceTo(false, at(0));
            break;
        case op_merge:
            l.MergeWith(&other);
            // The entries are appended: the list is in order only as it happens to be.
            l.QXSortSettings.sort_is_alph_ascending = l.InAscendingOrder();
            break;
        case op_swap_equal:
            if (at(0) >= 0 && at(0) + 1 < l.Count() &&
                l.Entry(at(0))->word == l.Entry(at(0) + 1)->word)
                l.ExchangeOrder(at(0), at(0) + 1);
            break;
        case op_count:
            break;
        }
    }

    // "" when every invariant holds, else what broke.
    std::string Check() const {
        // Every pointer is looked up before it is followed, so that a freed entry is reported,
        // not read.
        auto known = [&](const TQXBaseListObject* p, std::string& why) {
            const auto it = ids.find(p);
            if (it == ids.end()) {
                why = "an unknown entry is reached";
                return false;
            }
            if (freed[it->second] != 0) {
                why = "a freed entry is reached (" + Name(p) + ")";
                return false;
            }
            return true;
        };
        std::string why;
        std::array<std::vector<TQXBaseListObject*>, 2> entries; // rows, then held
        std::array<std::unordered_set<const TQXBaseListObject*>, 2> of;
        std::unordered_map<const TQXBaseListObject*, int> place;
        for (size_t l = 0; l < 2; ++l) {
            const TSequenceList& L = *lists[l];
            for (int32_t i = 0; i < L.Count(); ++i)
                entries[l].push_back(L.Get(i));
            L.UndoList->ForEachZappedEntry([&](work_QX_base::TZapHolderList& zl, int32_t k) {
                entries[l].push_back(zl.Get(k));
            });
            for (TQXBaseListObject* e : entries[l]) {
                if (!e)
                    return "a nil entry in list " + ListName(l);
                if (!known(e, why))
                    return why;
                if (!place.emplace(e, static_cast<int>(l)).second)
                    return Name(e) + " is in two places";
                if (e->Parent != &L)
                    return Name(e) + " of list " + ListName(l) + " points to another list";
                of[l].insert(e);
            }
        }
        std::unordered_set<const TQXBaseListObject*> ownedSeen;
        std::unordered_map<const TQXBaseListObject*, int> listed, copyPlace, adoptedPlace;
        std::array<std::map<rtl::String, int>, 2> copies, headless;
        for (size_t l = 0; l < 2; ++l) {
            for (TQXBaseListObject* h : entries[l]) {
                const TJoinlist* jl = h->OwnJoinlist();
                if (!jl || jl->Count() == 0)
                    continue;
                if (h->JoinedElsewhere())
                    return "head " + Name(h) + " of list " + ListName(l) + " is marked";
                for (int32_t k = 0; k < jl->Count(); ++k) {
                    TQXBaseListObject* m = jl->Get(k);
                    if (!known(m, why))
                        return why + ", a member of " + Name(h);
                    if (m == h)
                        return Name(h) + " is its own member";
                    if (m->HasJoined())
                        return "member " + Name(m) + " of " + Name(h) + " has members";
                    if (jl->Owns(m)) {
                        if (place.contains(m) || !ownedSeen.insert(m).second)
                            return "member " + Name(m) + " owned by " + Name(h) +
                                   " is held elsewhere";
                        if (!jl->Adopted(m)) {
                            ++copies[l][static_cast<TTestEntry*>(m)->word];
                            copyPlace.emplace(m, static_cast<int>(l));
                        } else {
                            adoptedPlace.emplace(m, static_cast<int>(l));
                        }
                        continue;
                    }
                    if (!of[l].contains(m))
                        return "member " + Name(m) + " of " + Name(h) + " (list " + ListName(l) +
                               ") is not an entry of its list";
                    if (!m->JoinedElsewhere())
                        return "member " + Name(m) + " of " + Name(h) + " is not marked";
                    if (++listed[m] > 1)
                        return Name(m) + " is listed by two heads";
                }
            }
            for (TQXBaseListObject* e : entries[l])
                if (e->JoinedElsewhere() && !listed.contains(e))
                    ++headless[l][static_cast<TTestEntry*>(e)->word];
            for (const auto& [w, n] : headless[l]) {
                const auto c = copies[l].find(w);
                if (n > (c == copies[l].end() ? 0 : c->second))
                    return "list " + ListName(l) + " has " + std::to_string(n) + " marked \"" +
                           Narrow(w) + "\" that no head lists, for " +
                           std::to_string(c == copies[l].end() ? 0 : c->second) + " copies";
            }
            // The entry a copy was made for is a marked entry that no head lists and that heads
            // nothing while the two are in one list, whatever lists they have been in meanwhile.
            for (const auto& [c, e] : madeFor) {
                if (freed[c] != 0 || freed[e] != 0)
                    continue;
                const TQXBaseListObject* entry = pointers[e];
                const auto pc = copyPlace.find(pointers[c]);
                if (pc == copyPlace.end() || pc->second != static_cast<int>(l))
                    continue;
                const auto pa = adoptedPlace.find(entry);
                if (pa != adoptedPlace.end() && pa->second == static_cast<int>(l))
                    return Name(entry) + " of list " + ListName(l) +
                           " is a member taken over while the copy made for it lives there";
                const auto pe = place.find(entry);
                if (pe == place.end() || pe->second != static_cast<int>(l))
                    continue;
                const char* broken = entry->HasJoined()          ? "is a head with members"
                                     : listed.contains(entry)    ? "is listed by a head"
                                     : !entry->JoinedElsewhere() ? "is not marked"
                                                                 : nullptr;
                if (broken)
                    return Name(entry) + " of list " + ListName(l) + " " + broken +
                           " while the copy made for it lives there";
            }
            // The actions name entries of their own list only.
            const work_QX_base::TUndoList& ul = *lists[l]->UndoList;
            for (const work_QX_base::TMyActionList* stack :
                 {ul.fUndoActions.get(), ul.fRedoActions.get()})
                for (int32_t a = 0; a < stack->Count(); ++a) {
                    const work_QX_base::TUnOrReDoActionHolder& act = *stack->Get(a);
                    std::vector<const TQXBaseListObject*> named(act.entries.begin(),
                                                                act.entries.end());
                    if (act.single_entry)
                        named.push_back(act.single_entry);
                    for (int32_t k = 0; act.zap_list && k < act.zap_list->Count(); ++k)
                        named.push_back(act.zap_list->Get(k));
                    for (const TQXBaseListObject* e : named)
                        if (!of[l].contains(e))
                            return "an action of list " + ListName(l) + " names " +
                                   (ids.contains(e) ? Name(e) : std::string("an unknown entry")) +
                                   ", not an entry of its list";
                }
        }
        for (size_t i = 0; i < freed.size(); ++i)
            if (freed[i] > 1)
                return "entry " + std::to_string(i) + " freed " + std::to_string(freed[i]) +
                       " times";
        return {};
    }

    // Frees both lists: "" when every entry was freed exactly once.
    std::string Finish() {
        if (done)
            return {};
        done = true;
        lists[0].reset();
        lists[1].reset();
        for (size_t i = 0; i < freed.size(); ++i)
            if (freed[i] != 1)
                return "entry " + std::to_string(i) + " (" + Narrow(words[i]) + ") freed " +
                       std::to_string(freed[i]) + " times";
        return {};
    }

private:
    std::unique_ptr<TTestEntry> NewEntry(TSequenceList& l, const rtl::String& w, int32_t f) {
        auto e = std::make_unique<TTestEntry>(&l, &holder, w, f);
        Register(e.get());
        return e;
    }
    void Register(TTestEntry* e) {
        freed.push_back(0);
        words.push_back(e->word);
        e->freed = &freed.back();
        ids[e] = freed.size() - 1;
        pointers.push_back(e);
    }
    std::string Name(const TQXBaseListObject* e) const {
        const auto it = ids.find(e);
        if (it == ids.end())
            return "?";
        return "\"" + Narrow(words[it->second]) + "\"#" + std::to_string(it->second);
    }
    static std::string ListName(size_t l) { return l == 0 ? "A" : "B"; }

    QXBaseHolderUnit::TQXBaseHolder holder;
    std::deque<int32_t> freed; // per entry, in the order made
    std::deque<rtl::String> words;
    std::unordered_map<const TQXBaseListObject*, size_t> ids;
    std::deque<TQXBaseListObject*> pointers;        // by id; read only while the entry lives
    std::vector<std::pair<size_t, size_t>> madeFor; // each copy made by loading, its entry
    std::array<std::unique_ptr<TSequenceList>, 2> lists;
    bool done = false;
};

// Where a case broke: after step (-1: at the start; steps.size(): when the lists were freed),
// and what broke; what is empty when nothing did.
struct TOutcome {
    int step = -1;
    std::string what;
    bool Failed() const { return !what.empty(); }
};

// Runs the case, checking after every step.
inline TOutcome Replay(const TCase& c) {
    TSequenceRun run(c);
    if (std::string w = run.Check(); !w.empty())
        return {-1, w};
    for (size_t k = 0; k < c.steps.size(); ++k) {
        run.Do(c.steps[k]);
        if (std::string w = run.Check(); !w.empty())
            return {static_cast<int>(k), w};
    }
    if (std::string w = run.Finish(); !w.empty())
        return {static_cast<int>(c.steps.size()), w};
    return {};
}

// A source of choices: a number below n (n at least 1).
using TPick = std::function<uint32_t(uint32_t n)>;

inline const std::vector<rtl::String>& Vocabulary() {
    static const std::vector<rtl::String> v = {u"ant", u"bee", u"cat", u"dog", u"eel",
                                               u"fox", u"gnu", u"hat", u"ink", u"jay"};
    return v;
}

// A start made by pick: each list holds some of the words, and some heads hold copies of
// other entries' words, as a load leaves them.
inline TCase RandomStart(bool unicode, const TPick& pick) {
    TCase c;
    c.unicode = unicode;
    for (size_t l = 0; l < 2; ++l) {
        std::vector<rtl::String> w = Vocabulary();
        for (size_t i = w.size(); i > 1; --i)
            std::swap(w[i - 1], w[pick(static_cast<uint32_t>(i))]);
        w.resize(3 + pick(static_cast<uint32_t>(w.size() - 2)));
        std::sort(w.begin(), w.end()); // as the list holds them
        c.words[l] = w;
        // The sorted list's indexes: a head that is no entry of a copy, an entry no copy has.
        const int32_t n = static_cast<int32_t>(w.size());
        std::vector<int> role(static_cast<size_t>(n), 0); // 1 head, 2 stood for
        for (uint32_t k = pick(4); k > 0; --k) {
            const int32_t h = static_cast<int32_t>(pick(static_cast<uint32_t>(n)));
            const int32_t e = static_cast<int32_t>(pick(static_cast<uint32_t>(n)));
            if (h == e || role[static_cast<size_t>(h)] == 2 || role[static_cast<size_t>(e)] != 0)
                continue;
            role[static_cast<size_t>(h)] = 1;
            role[static_cast<size_t>(e)] = 2;
            c.copies[l].emplace_back(h, e);
        }
    }
    return c;
}

// A step made by pick for the lists as run has them.
inline TStep RandomStep(const TSequenceRun& run, const TPick& pick) {
    TStep s;
    s.list = static_cast<int>(pick(2));
    const int32_t n = run.List(s.list).Count();
    // Mostly entries of the list, now and then one outside it.
    auto index = [&] { return static_cast<int32_t>(pick(static_cast<uint32_t>(n + 2))) - 1; };
    static const TOp kOps[] = {op_join,       op_join,   op_join,   op_join_entry, op_join_range,
                               op_join_range, op_unjoin, op_unjoin, op_unjoin_all, op_delete,
                               op_delete,     op_match,  op_zap,    op_zap,        op_zap,
                               op_undo,       op_undo,   op_undo,   op_redo,       op_redo,
                               op_sort,       op_reduce, op_merge,  op_swap_equal};
    s.op = kOps[pick(sizeof kOps / sizeof kOps[0])];
    s.undoable = pick(2) == 0;
    s.flag = pick(2) == 0;
    switch (s.op) {
    case op_join:
    case op_join_entry:
        s.at = {index(), index()};
        break;
    case op_join_range:
    case op_delete:
    case op_match:
        for (uint32_t k = 1 + pick(4); k > 0; --k)
            s.at.push_back(index());
        if (s.op == op_delete && pick(3) != 0)
            s.flag = true; // mostly deleting, so that zaps have work
        break;
    case op_unjoin:
        s.at = {index()};
        break;
    case op_reduce:
        s.at = {n - static_cast<int32_t>(pick(4))};
        break;
    case op_swap_equal:
        s.at = {static_cast<int32_t>(pick(static_cast<uint32_t>(std::max(n, 1))))};
        break;
    default:
        break;
    }
    return s;
}

// A random case of up to steps steps made by pick and run as it is made; stops at the first
// step that breaks an invariant. c receives the case as far as it was run.
inline TOutcome RunRandom(bool unicode, int steps, const TPick& pick, TCase& c) {
    c = RandomStart(unicode, pick);
    TSequenceRun run(c);
    if (std::string w = run.Check(); !w.empty())
        return {-1, w};
    for (int k = 0; k < steps; ++k) {
        c.steps.push_back(RandomStep(run, pick));
        run.Do(c.steps.back());
        if (std::string w = run.Check(); !w.empty())
            return {k, w};
    }
    if (std::string w = run.Finish(); !w.empty())
        return {steps, w};
    return {};
}

// The start and steps of a failing case cut down, one at a time, while it still fails.
inline TCase Shrink(TCase c) {
    const TOutcome first = Replay(c);
    if (!first.Failed())
        return c;
    if (first.step >= 0 && first.step < static_cast<int>(c.steps.size()))
        c.steps.resize(static_cast<size_t>(first.step) + 1);
    for (bool cut = true; cut;) {
        cut = false;
        for (size_t k = c.steps.size(); k-- > 0;) {
            TCase t = c;
            t.steps.erase(t.steps.begin() + static_cast<std::ptrdiff_t>(k));
            if (Replay(t).Failed()) {
                c = std::move(t);
                cut = true;
            }
        }
        for (size_t l = 0; l < 2; ++l)
            for (size_t k = c.copies[l].size(); k-- > 0;) {
                TCase t = c;
                t.copies[l].erase(t.copies[l].begin() + static_cast<std::ptrdiff_t>(k));
                if (Replay(t).Failed()) {
                    c = std::move(t);
                    cut = true;
                }
            }
    }
    return c;
}

} // namespace work_QX_base_sequence_testing
