// The word searches of TQXSister: by halving in a list sorted alphabetically ascending, from
// the front in any other, and by word position; and the reversed-word comparison.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/WinGenOk_characters.h"
#include "foundation/my_kpSmall.h"
#include "intl/codepages.h"
#include "listdata/work_QX_base_sister.h"
#include "rtl/keep_value.h"
#include "textproc/my_string_functions_case.h"

namespace work_QX_base {

namespace {

// The value SearchFlags puts in my_default_sort when case is ignored. It replaces the flags for
// the search and is not or'd into them, so a case-sensitive search runs with no flags at all.
constexpr uint32_t kIgnoreCase = 16;

// The shared comparison flags (my_default_sort) a word search runs under.
uint32_t SearchFlags(bool case_sensitively) {
    return case_sensitively ? 0 : kIgnoreCase;
}

// Counts the units up to the zero terminator and reverses only those, so the terminator stays
// last: "abc" becomes "cba". It works the same way on char and char16_t text.
template <class C> void ReverseInPlace(C* p) {
    size_t n = 0;
    while (p[n] != 0)
        ++n;
    std::reverse(p, p + n);
}

} // namespace

// The locale handed to every locale-aware comparison and upper-casing in these searches; 0 when
// Patroa is null.
uint32_t TQXSister::LocaleID() const {
    return Patroa ? Patroa->LCID() : 0;
}

// Returns the index of an entry that CompareWordsFunct finds equal to the key, or -1. The
// comparison is given only the entry, so the key pointers are stored in the list first, and
// compare_ID_with names the row being compared. A list sorted ascending is halved; any other list
// is scanned.
int32_t TQXSister::Find_Word(const void* w, const void* prefix, const void* suffix, int32_t upto) {
    base_compare_pointer = w;
    base_compare_prefix_Pointer = prefix;
    base_compare_suffix_Pointer = suffix;
    // Cleared before the early return below, so a search that probes nothing never leaves an
    // earlier success showing.
    linguistic_match_found = false;
    // Entries 0 .. upto - 1, so that every probe is an entry of the list.
    upto = std::min(upto, Count());
    // An empty list, or an upto of 0 or less, returns here without calling the comparison.
    if (upto < 1)
        return -1;
    int32_t result = -1;
    if (QXSortSettings.sort_is_alph_ascending) {
        int32_t lo = 0;
        int32_t hi = upto;
        int32_t mid = 0;
        int32_t c = 0;
        int32_t half = 0;
        // c < 0 means the probed entry sorts before the key. Each step keeps hi - lo at least 1,
        // so mid stays in lo .. hi - 1 and below upto. For b, d, f and key f: mid 1 (d) gives c <
        // 0 and half 1, so lo becomes 1; mid 2 (f) gives 0 and the loop stops. A miss ends after a
        // probe made with hi - lo equal to 1.
        do {
            mid = (hi + lo) / 2;
            compare_ID_with = mid;
            c = CompareWordsFunct(Get(mid));
            half = (hi - lo) / 2;
            if (c >= 0)
                hi -= half;
            else
                lo += half;
        } while (c != 0 && half >= 1);
        // Set on a hit and a miss alike: it is the last place probed.
        fnearest_word_num = mid;
        if (c == 0)
            result = mid;
    } else {
        // Scanned from the front, so of several equal entries the lowest index is returned. This
        // branch leaves fnearest_word_num as it was.
        for (int32_t i = 0; i < upto; ++i) {
            compare_ID_with = i;
            if (CompareWordsFunct(Get(i)) == 0) {
                result = i;
                break;
            }
        }
    }
    linguistic_match_found = result >= 0;
    return result;
}

int32_t TQXSister::Find_Word(const void* w) {
    // Makes the comparison skip prefix and suffix. AffixIgnores is not restored, so it holds until
    // the next search sets it.
    AffixIgnores = {my_types::dgso_prefix, my_types::dgso_suffix};
    return Find_Word(w, Pointer_UTILS::nowt, Pointer_UTILS::nowt, Count());
}

int32_t TQXSister::Find_Word(const void* w, const void* prefix, const void* suffix) {
    // Clears the ignores, so the given prefix and suffix are compared as well.
    AffixIgnores = {};
    return Find_Word(w, prefix, suffix, Count());
}

// The word is kept in base_compare_string even when it is empty. An empty word returns before the
// flags change or any entry is compared. A UTF-16 list is searched with the member's own text; an
// 8-bit list is searched with a conversion that lives until the search returns.
int32_t TQXSister::Find_WordStr(const rtl::String& w, bool case_sensitively) {
    base_compare_string = w;
    if (w.empty())
        return -1;
    // Sets my_default_sort for the search and gives back the old value when flags goes out of
    // scope, including on the returns below.
    rtl::TKeepValue<uint32_t> flags(Pointer_UTILS::my_default_sort, SearchFlags(case_sensitively));
    if (IsTextFormatUnicode())
        return Find_Word(base_compare_string.c_str());
    const std::string a = intl::UnicodeToCodePage(static_cast<uint32_t>(fcodepage), w);
    return Find_Word(a.c_str());
}

int32_t TQXSister::Find_WordStr(const rtl::AnsiString& w, bool case_sensitively) {
    if (w.empty()) {
        base_compare_string.clear();
        return -1;
    }
    // The Unicode form is kept in base_compare_string, but an 8-bit list is searched with w as
    // given, not with a round trip through Unicode.
    base_compare_string = intl::CodePageToUnicode(static_cast<uint32_t>(fcodepage), w);
    rtl::TKeepValue<uint32_t> flags(Pointer_UTILS::my_default_sort, SearchFlags(case_sensitively));
    if (IsTextFormatUnicode())
        return Find_Word(base_compare_string.c_str());
    return Find_Word(w.c_str());
}

int32_t TQXSister::Find_WordStr(const rtl::String& w, const rtl::String& prefix,
                                const rtl::String& suffix, bool case_sensitively) {
    return WithWordKey(
        w, prefix, suffix, case_sensitively,
        [&](const void* k, const void* kp, const void* ks) { return Find_Word(k, kp, ks); });
}

// Stores the three strings, sets the case flags, then calls search with pointers to them in the
// list's text format. The 8-bit conversions are locals, so search must be finished with the
// pointers when it returns. An empty word returns -1 without calling search, though prefix and
// suffix are still stored.
int32_t TQXSister::WithWordKey(
    const rtl::String& w, const rtl::String& prefix, const rtl::String& suffix,
    bool case_sensitively,
    const std::function<int32_t(const void* w, const void* prefix, const void* suffix)>& search) {
    base_compare_string = w;
    base_compare_prefix_string = prefix;
    base_compare_suffix_string = suffix;
    if (w.empty())
        return -1;
    rtl::TKeepValue<uint32_t> flags(Pointer_UTILS::my_default_sort, SearchFlags(case_sensitively));
    if (IsTextFormatUnicode())
        return search(base_compare_string.c_str(), base_compare_prefix_string.c_str(),
                      base_compare_suffix_string.c_str());
    const auto cp = static_cast<uint32_t>(fcodepage);
    const std::string a = intl::UnicodeToCodePage(cp, w);
    const std::string ap = intl::UnicodeToCodePage(cp, prefix);
    const std::string as = intl::UnicodeToCodePage(cp, suffix);
    return search(a.c_str(), ap.c_str(), as.c_str());
}

// ---- the entries copies made by loading stand for ----

namespace {

// Calls fn(member, copy, owned) for each member of each head of l (its rows, then the entries
// its zap actions hold): copy is whether the member is a copy made by loading, owned whether
// the head owns it (a copy, or a member it took over).
template <class F> void ForEachMember(TQXSister& l, F&& fn) {
    // A null head, or a head with no own joinlist, adds nothing.
    auto scan = [&](TQXBaseListObject* h) {
        const TJoinlist* jl = h ? h->OwnJoinlist() : nullptr;
        for (int32_t k = 0; jl && k < jl->Count(); ++k)
            fn(jl->Get(k), jl->Owns(jl->Get(k)) && !jl->Adopted(jl->Get(k)), jl->Owns(jl->Get(k)));
    };
    for (int32_t i = 0; i < l.Count(); ++i)
        scan(l.Get(i));
    l.UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) { scan(zl.Get(k)); });
}

} // namespace

// Candidates sorted by word under the list's word comparison, as Find_WordStr(word, prefix,
// suffix, False) compares: case ignored, prefix and suffix compared. Equal words keep their
// given order. While it lives the list's comparison flags ignore case and its key is the
// index's; nothing may yield meanwhile.
class TQXSister::TWordIndex {
public:
    // Members are set up in declaration order, so flags_ switches the comparison to ignore case
    // before the keys are built and the merge runs. The old flags return when the index is
    // destroyed. AffixIgnores is cleared for good and is not restored.
    TWordIndex(TQXSister& l, std::vector<TCandidate> c)
        : l_(l), flags_(Pointer_UTILS::my_default_sort, SearchFlags(false)),
          wide_(l.IsTextFormatUnicode()), c_(std::move(c)) {
        l_.AffixIgnores = {};
        // Each candidate's key is built once, and converted once for an 8-bit list, so a
        // comparison only has to point the list at it.
        keys_.reserve(c_.size());
        for (const TCandidate& x : c_)
            keys_.push_back(KeyOf(x.e));
        // A merge sort: it needs no more of the comparison than a consistent answer.
        order_.resize(c_.size());
        for (size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::vector<size_t> buf(order_.size());
        // A bottom-up merge: each pass merges neighbouring runs of width places from order_ into
        // buf. With 5 candidates the widths are 1, 2 and 4. At width 4 the runs are 0..3 and 4; a
        // trailing run with no partner is copied unchanged because mid is clamped to the size.
        for (size_t width = 1; width < order_.size(); width *= 2) {
            for (size_t lo = 0; lo < order_.size(); lo += 2 * width) {
                const size_t mid = std::min(lo + width, order_.size());
                const size_t hi = std::min(lo + 2 * width, order_.size());
                size_t i = lo, j = mid, o = lo;
                while (i < mid && j < hi) {
                    // The right one goes first only when it sorts before the left one.
                    StoreKey(keys_[order_[j]]);
                    // Compare(left) > 0 means the left candidate sorts after the stored right key;
                    // a result of 0 takes the left one.
                    buf[o++] = Compare(order_[i]) > 0 ? order_[j++] : order_[i++];
                }
                while (i < mid)
                    buf[o++] = order_[i++];
                while (j < hi)
                    buf[o++] = order_[j++];
            }
            // buf now holds the whole order for this width. After the swap it holds the old order,
            // which the next pass overwrites in full.
            order_.swap(buf);
        }
    }

    // The candidate at place i of the order.
    const TCandidate& At(size_t i) const { return c_[order_[i]]; }
    // The places [first, last) of the candidates of e's word; empty for an empty word.
    std::pair<size_t, size_t> RangeOf(TQXBaseListObject* e) {
        // Stores e's key as the search key; both bounds then halve the order by comparing
        // candidates against it.
        const TKey k = KeyOf(e);
        if (k.w.empty())
            return {0, 0};
        StoreKey(k);
        // The first place whose candidate does not sort before the key, then the first that
        // sorts after it.
        auto bound = [&](int32_t below) {
            // bound(0) passes over candidates that compare below 0, and bound(1) over those below
            // 1, so the places between them compare 0. For ant, cat, cat, eel and key cat the
            // results are -1, 0, 0, 1, which gives 1 and 3.
            size_t lo = 0, hi = order_.size();
            while (lo < hi) {
                const size_t mid = lo + (hi - lo) / 2;
                if (Compare(order_[mid]) < below)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return lo;
        };
        const size_t first = bound(0);
        // max keeps last from falling below first.
        return {first, std::max(first, bound(1))};
    }

private:
    // A candidate's word parts; the code-page copies stay empty for a UTF-16 list.
    struct TKey {
        rtl::String w, prefix, suffix;
        std::string aw, aprefix, asuffix; // in the list's code page, for an 8-bit list
    };
    TKey KeyOf(TQXBaseListObject* e) const {
        TKey k{e->MainWordOnly(), e->MainWordPrefix(), e->MainWordSuffix(), {}, {}, {}};
        if (!wide_) {
            const auto cp = static_cast<uint32_t>(l_.fcodepage);
            k.aw = intl::UnicodeToCodePage(cp, k.w);
            k.aprefix = intl::UnicodeToCodePage(cp, k.prefix);
            k.asuffix = intl::UnicodeToCodePage(cp, k.suffix);
        }
        return k;
    }
    // The key as Find_WordStr(w, prefix, suffix, ...) stores it.
    void StoreKey(const TKey& k) {
        l_.base_compare_string = k.w;
        l_.base_compare_prefix_string = k.prefix;
        l_.base_compare_suffix_string = k.suffix;
        // For a UTF-16 list the pointers go into the list's strings just assigned; for an 8-bit
        // list they go into k's own converted strings. So k must stay alive and unchanged while
        // comparisons use it, as the entries of keys_ and the local k in RangeOf do.
        if (wide_) {
            l_.base_compare_pointer = l_.base_compare_string.c_str();
            l_.base_compare_prefix_Pointer = l_.base_compare_prefix_string.c_str();
            l_.base_compare_suffix_Pointer = l_.base_compare_suffix_string.c_str();
        } else {
            l_.base_compare_pointer = k.aw.c_str();
            l_.base_compare_prefix_Pointer = k.aprefix.c_str();
            l_.base_compare_suffix_Pointer = k.asuffix.c_str();
        }
    }
    // Candidate i against the stored key.
    int32_t Compare(size_t i) {
        // The comparison receives the candidate's row, not its place in the index.
        l_.compare_ID_with = c_[i].row;
        return l_.CompareWordsFunct(c_[i].e);
    }

    TQXSister& l_;
    // Holds my_default_sort at ignore-case from construction until the index is destroyed.
    rtl::TKeepValue<uint32_t> flags_;
    bool wide_;
    std::vector<TCandidate> c_;
    // Parallel to c_: keys_[i] is the key of c_[i]. It is not resized after construction, so
    // pointers into it stay valid.
    std::vector<TKey> keys_;
    // Indices into c_, in sorted order.
    std::vector<size_t> order_;
};

// Returns entries from open whose word has more entries than copies once the leaving copies are
// gone. Words are keyed by the first place of their range in an index of the open candidates. For
// each word with leaving copies, the number returned is its entries above its staying copies,
// capped at its leaving copies.
std::vector<TQXBaseListObject*>
TQXSister::EntriesLeftWithoutCopies(std::vector<TCandidate> open,
                                    const std::vector<TQXBaseListObject*>& staying,
                                    const std::vector<TQXBaseListObject*>& leaving) {
    // No candidates, nothing leaving or no comparison: nothing to return.
    if (open.empty() || leaving.empty() || !CompareWordsFunct)
        return {};
    TWordIndex index(*this, std::move(open));
    struct TWord {
        size_t last = 0;
        size_t staying = 0;
        std::vector<TQXBaseListObject*> leaving;
    };
    // Copies of one word share one range, and so one key here. The map visits words in index
    // order.
    std::map<size_t, TWord> words; // by the word's first place in the index
    for (TQXBaseListObject* c : leaving) {
        const auto [first, last] = index.RangeOf(c);
        if (first < last) {
            TWord& w = words[first];
            w.last = last;
            w.leaving.push_back(c);
        }
    }
    if (words.empty())
        return {};
    std::unordered_set<const TQXBaseListObject*> kept; // entries staying copies were made for
    for (TQXBaseListObject* c : staying) {
        const auto [first, last] = index.RangeOf(c);
        const auto it = words.find(first);
        // Staying copies of a word with no leaving copy do not matter.
        if (first == last || it == words.end())
            continue;
        ++it->second.staying;
        // Entries that staying copies are linked to are passed over in the second pass below.
        if (c->CopyLink())
            kept.insert(c->CopyLink());
    }
    std::vector<TQXBaseListObject*> result;
    std::unordered_set<const TQXBaseListObject*> taken;
    for (const auto& [first, w] : words) {
        // n is the number of open entries of the word. For 3 entries and 2 leaving copies: with 1
        // staying copy, excess is min(2, 2) = 2; with 2 staying it is min(1, 2) = 1; with 3
        // staying the word is skipped.
        const size_t n = w.last - first;
        if (n <= w.staying)
            continue;
        size_t excess = std::min(n - w.staying, w.leaving.size());
        // The entries the leaving copies were made for, then the first no copy was made for.
        std::unordered_set<const TQXBaseListObject*> own;
        for (TQXBaseListObject* c : w.leaving)
            if (c->CopyLink())
                own.insert(c->CopyLink());
        // Only entries inside the word's range count, so a leaving copy linked to an entry of
        // another word adds nothing here.
        for (size_t i = first; i < w.last && excess > 0 && !own.empty(); ++i) {
            TQXBaseListObject* e = index.At(i).e;
            if (own.contains(e)) {
                taken.insert(e);
                result.push_back(e);
                --excess;
            }
        }
        // The rest is taken from the front of the range, passing over entries already taken and
        // those that staying copies are linked to.
        for (size_t i = first; i < w.last && excess > 0; ++i) {
            TQXBaseListObject* e = index.At(i).e;
            if (!taken.contains(e) && !kept.contains(e)) {
                taken.insert(e);
                result.push_back(e);
                --excess;
            }
        }
    }
    return result;
}

// Returns which entries to mark and which to unmark, so that the entries in again are marked as
// far as their word's copies allow. Each word is looked up in an index of open and again together.
// The word's other entries count as already marked, and those that no copy is linked to may be
// given up to make room.
TQXSister::TMarkChanges
TQXSister::EntriesToMarkAgain(std::vector<TCandidate> open, const std::vector<TCandidate>& again,
                              const std::vector<TQXBaseListObject*>& copies) {
    if (again.empty() || !CompareWordsFunct)
        return {};
    std::unordered_set<const TQXBaseListObject*> toMark;
    for (const TCandidate& c : again)
        toMark.insert(c.e);
    std::unordered_set<const TQXBaseListObject*> kept; // entries copies here were made for
    for (const TQXBaseListObject* c : copies)
        if (c->CopyLink())
            kept.insert(c->CopyLink());
    // again is added so that its entries have places in the index beside the open ones.
    open.insert(open.end(), again.begin(), again.end());
    TWordIndex index(*this, std::move(open));
    struct TWord {
        size_t last = 0;
        size_t copies = 0;
    };
    std::map<size_t, TWord> words; // by the word's first place in the index
    for (const TCandidate& c : again) {
        const auto [first, last] = index.RangeOf(c.e);
        if (first < last)
            words[first].last = last;
    }
    for (TQXBaseListObject* c : copies) {
        const auto [first, last] = index.RangeOf(c);
        const auto it = words.find(first);
        // Copies of a word with no entry in again are not counted.
        if (first < last && it != words.end())
            ++it->second.copies;
    }
    TMarkChanges result;
    for (const auto& [first, w] : words) {
        std::vector<TQXBaseListObject*> marks, loose;
        size_t marked = 0;
        for (size_t i = first; i < w.last; ++i) {
            TQXBaseListObject* e = index.At(i).e;
            if (toMark.contains(e)) {
                marks.push_back(e);
            } else {
                ++marked;
                if (!kept.contains(e))
                    loose.push_back(e); // marked on the count of the word's copies alone
            }
        }
        // room is the copies left after the marked entries. With 2 copies, 1 loose marked entry
        // and 2 to mark: room is 1, give is min(1, 2 - 1) = 1, so the loose entry is unmarked,
        // room becomes 2, and both are marked. With 1 copy and 3 to mark, only the first in index
        // order is marked.
        size_t room = w.copies > marked ? w.copies - marked : 0;
        const size_t give = std::min(loose.size(), marks.size() > room ? marks.size() - room : 0);
        // give never exceeds loose.size(), and the mark count is capped at marks.size(), so both
        // iterators stay in range.
        result.unmark.insert(result.unmark.end(), loose.begin(),
                             loose.begin() + static_cast<std::ptrdiff_t>(give));
        room += give;
        result.mark.insert(result.mark.end(), marks.begin(),
                           marks.begin() +
                               static_cast<std::ptrdiff_t>(std::min(room, marks.size())));
    }
    return result;
}

// Open candidates are the rows and the zap-held entries that are JoinedElsewhere and listed by no
// head; zap-held entries carry row -1. Staying copies are all copy members of heads, in rows or
// held by zaps, that are not in released.
std::vector<TQXBaseListObject*>
TQXSister::EntriesOfReleasedCopies(const std::vector<TQXBaseListObject*>& released) {
    const std::unordered_set<const TQXBaseListObject*> listed = MembersListedByHeads();
    std::vector<TCandidate> open;
    for (int32_t i = 0; i < Count(); ++i)
        if (Get(i)->JoinedElsewhere() && !listed.contains(Get(i)))
            open.push_back({Get(i), i});
    UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
        if (zl.Get(k)->JoinedElsewhere() && !listed.contains(zl.Get(k)))
            open.push_back({zl.Get(k), -1});
    });
    if (open.empty())
        return {};
    const std::unordered_set<const TQXBaseListObject*> going(released.begin(), released.end());
    std::vector<TQXBaseListObject*> staying;
    // The third argument, whether the head owns the member, is not used.
    ForEachMember(*this, [&](TQXBaseListObject* m, bool copy, bool) {
        if (copy && !going.contains(m))
            staying.push_back(m);
    });
    return EntriesLeftWithoutCopies(std::move(open), staying, released);
}

// Links each copy to the first entry of its word, in index order, whose CopyLink is null; a copy
// whose word has no such entry is left as it is. Does nothing when either input is empty or there
// is no comparison.
void TQXSister::LinkCopies(const std::vector<TQXBaseListObject*>& copies,
                           std::vector<TCandidate> open) {
    if (copies.empty() || open.empty() || !CompareWordsFunct)
        return;
    TWordIndex index(*this, std::move(open));
    for (TQXBaseListObject* c : copies) {
        const auto [first, last] = index.RangeOf(c);
        for (size_t i = first; i < last; ++i) {
            TQXBaseListObject* e = index.At(i).e;
            if (!e->CopyLink()) {
                c->LinkCopyAndEntry(e);
                break;
            }
        }
    }
}

// Splits pal into main word, prefix and suffix, and searches with both affixes compared.
int32_t TQXSister::Find_WordStr(const my_types::TPalavraStr& pal, bool case_sensitively) {
    return Find_WordStr(pal[my_types::dgso_main], pal[my_types::dgso_prefix],
                        pal[my_types::dgso_suffix], case_sensitively);
}

// Returns the first row at or after from_row that the position test accepts, or -1; a negative
// from_row starts at 0. The second argument is not read: the case choice reaches the test through
// comparing_case_sensitively. The test is picked by text format, and with none installed nothing
// is scanned.
int32_t TQXSister::Find_PosWord(const void* w, bool, bool at_start, bool at_end, bool is_number,
                                int32_t from_row) {
    base_compare_pointer = w;
    const TQXBaseListPosCompare& test =
        IsTextFormatUnicode() ? FindWordPosFunctW : FindWordPosFunct;
    if (!test)
        return -1;
    for (int32_t i = std::max(0, from_row); i < Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        if (i >= Count()) // the yield may have shortened the list
            break;
        compare_ID_with = i;
        if (test(Get(i), at_start, at_end, is_number) == 0)
            return i;
    }
    return -1;
}

int32_t TQXSister::Find_PosWordStr(const rtl::String& w, bool case_sensitively, bool at_start,
                                   bool at_end, bool is_number, int32_t from_row) {
    // Stored before the empty check; DoAComparePosOfWord reads it to decide whether to upper-case
    // each entry's text.
    comparing_case_sensitively = case_sensitively;
    if (w.empty())
        return -1;
    if (IsTextFormatUnicode()) {
        // When case is ignored, the key is upper-cased here and each entry's copy is upper-cased
        // in DoAComparePosOfWord, so both sides agree. A UTF-16 key is upper-cased without the
        // locale; an 8-bit key is upper-cased under LocaleID before conversion.
        rtl::String u = case_sensitively ? w : WinGenOk::Uppercase(w);
        return Find_PosWord(u.c_str(), case_sensitively, at_start, at_end, is_number, from_row);
    }
    const rtl::String u = case_sensitively ? w : WinGenOk::Uppercase(LocaleID(), w);
    const std::string a = intl::UnicodeToCodePage(static_cast<uint32_t>(fcodepage), u);
    return Find_PosWord(a.c_str(), case_sensitively, at_start, at_end, is_number, from_row);
}

int32_t TQXSister::Find_PosWordStr(const rtl::AnsiString& w, bool case_sensitively, bool at_start,
                                   bool at_end, bool is_number, int32_t from_row) {
    comparing_case_sensitively = case_sensitively;
    if (w.empty())
        return -1;
    // Converted to Unicode and passed on, so the upper-casing and the conversion back happen in
    // the String form.
    return Find_PosWordStr(intl::CodePageToUnicode(static_cast<uint32_t>(fcodepage), w),
                           case_sensitively, at_start, at_end, is_number, from_row);
}

// Compares an entry's text with the key at base_compare_pointer, passing the three flags through;
// the function table is picked by text format.
int32_t TQXSister::DoAComparePosOfWord(const void* p, bool at_start, bool at_end, bool is_number) {
    const bool wide = IsTextFormatUnicode();
    // A null entry text is compared as it is, with no copy made.
    if (!p)
        return Pointer_UTILS::Global_ComparePosFuncts[wide](LocaleID(), p, base_compare_pointer,
                                                            at_start, at_end, is_number);
    // The entry's own text is never changed: a copy is upper-cased.
    Pointer_UTILS::TOwnedText copy = Pointer_UTILS::Global_NewFuncts[wide](p);
    if (!comparing_case_sensitively)
        my_string_functions::WinUpperCased(LocaleID(), copy.get(), wide);
    return Pointer_UTILS::Global_ComparePosFuncts[wide](
        LocaleID(), copy.get(), base_compare_pointer, at_start, at_end, is_number);
}

// ComputeReversedBaseWord must run first, because the entry's reversed copy is compared with
// freverse_word. With base word "tion", freverse_word is "noit", so "tion" gives 0 and "noit"
// (reversed to "tion") does not.
int32_t TQXSister::CompareWordsReverse(const void* p) {
    const bool wide = IsTextFormatUnicode();
    // Reversing a copy leaves the entry's text unchanged; a null copy is compared as null.
    Pointer_UTILS::TOwnedText copy = Pointer_UTILS::Global_NewFuncts[wide](p);
    if (copy)
        ReverseAWord(copy.get());
    return Pointer_UTILS::Global_CompareLCIDFuncts[wide](LocaleID(), copy.get(),
                                                         freverse_word.get());
}

void TQXSister::ComputeReversedBaseWord(const void* p) {
    const bool wide = IsTextFormatUnicode();
    // The reversed key stays in freverse_word until the next call replaces it.
    freverse_word = Pointer_UTILS::Global_NewFuncts[wide](p);
    if (freverse_word)
        ReverseAWord(freverse_word.get());
}

// The text format, not the pointer type, decides whether p is read as char16_t or char units; a
// null p is left alone.
void TQXSister::ReverseAWord(void* p) {
    if (!p)
        return;
    if (IsTextFormatUnicode())
        ReverseInPlace(static_cast<char16_t*>(p));
    else
        ReverseInPlace(static_cast<char*>(p));
}

} // namespace work_QX_base
