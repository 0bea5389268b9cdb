#include "listdata/work_QX_base_sister.h"

#include <unordered_map>
#include <unordered_set>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/JulianDateRoutines.h"
#include "foundation/Unicode_string_conversion.h"
#include "foundation/Wdef_list_identity.h"
#include "foundation/WinGenOk_characters.h"
#include "foundation/my_kpSmall.h"
#include "intl/chartypes.h"
#include "listdata/grid_utilities.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "rtl/random.h"
#include "textproc/my_string_functions_case.h"
#include "textproc/my_string_functions_numbers.h"
#include "textproc/my_string_functions_words.h"

namespace work_QX_base {

namespace {

// How many entries ahead a merge fetches the entry it will move.
constexpr int32_t kMergeLookAhead = 16;

} // namespace

TQXSister::TQXSister(QXBaseHolderUnit::TQXBaseHolder* APatrao,
                     TQXBaseListObjectClass TheEntriesClass, Wdef::TGrid_alternatives AbaseGridKind,
                     Wdef::TQuorvexList AlistType, int32_t ASignature)
    : TQXBaseDataClass(APatrao, std::move(TheEntriesClass), AbaseGridKind, AlistType, ASignature) {
    TQXSister::SetUnicode(false);
}

TQXSister::~TQXSister() {
    Clear();
}

void TQXSister::AfterConstruction() {
    TQXBaseDataClass::AfterConstruction();
    SetUnicode(false);
}

int32_t TQXSister::AddABlankEntryWithMainWord(const rtl::String& w) {
    std::unique_ptr<TQXBaseListObject> e = fEntriesClass(this, Patroa);
    e->ZeroTheDataRec();
    TQXBaseListObject* entry = e.get();
    const int32_t idx = Count();
    AddEntry(std::move(e));
    AdjustEntryCount();
    const int32_t col = entry->ThisListsMainWordColumn();
    entry->SetAWordAsString(idx, col, w);
    entry->SetAPrefixAsString(idx, col, u"");
    entry->SetASuffixAsString(idx, col, u"");
    return idx;
}

void TQXSister::ConvertEntriesToUnicode() {
    SetUnicode(true);
    if (fEntries_converted_to_Unicode)
        return;
    for (int32_t i = 0; i < Count(); ++i) {
        if (Get(i))
            Get(i)->ConvertEntryToUnicode(fcodepage);
        my_kpSmall::MyYieldProcess();
    }
    fEntries_converted_to_Unicode = true;
}

std::unique_ptr<rtl::TStringList> TQXSister::DetailsOfCurrentSettings() {
    auto l = std::make_unique<rtl::TStringList>();
    l->Add(rtl::Format(GeneralRuntime2Const::_QXCurrentXSettings(),
                       {Wdef::ListTypeAsString(ListType())}));
    return l;
}

bool TQXSister::DonePreMergeChecks(TQXSister* Another) {
    SetCapacity(Count() + Another->Count());
    if (TextFormat() != Another->TextFormat()) {
        if (!IsTextFormatUnicode())
            ConvertEntriesToUnicode();
        else
            Another->ConvertEntriesToUnicode();
    }
    switch (ListType()) {
    case Wdef::lt_KW_database_list:
    case Wdef::lt_concordance_list:
    case Wdef::lt_filename_list:
    case Wdef::lt_statistics_list:
        return true;
    default:
        break;
    }
    const auto& mine = QXSortSettings;
    const auto& theirs = Another->QXSortSettings;
    const bool sameSort = mine.knows_whether_alph_ascending &&
                          mine.comparesorts[0].Code == theirs.comparesorts[0].Code &&
                          mine.column_choices[0].ascending == theirs.column_choices[0].ascending;
    if (!sameSort) {
        DoAlphabeticalAscendingSort();
        Another->DoAlphabeticalAscendingSort();
    }
    return true;
}

bool TQXSister::MergeWith(TQXSister* Another) {
    // A list merged with itself would append to the list it reads from without end.
    if (!Another || Another == this || ListBusy() != Wdef::no_action ||
        Another->ListBusy() != Wdef::no_action)
        return false;
    const bool r = DonePreMergeChecks(Another); // its sorts need both lists idle
    {
        // While the entries move, Another holds empty slots: no sort may start from a yield.
        TListBusyScope mine(*this, Wdef::do_editing);
        TListBusyScope theirs(*Another, Wdef::do_editing);
        // A member that a zap of Another holds (out of the list) goes to its head, which frees
        // it when unjoined: the heads of such members, looked up only when Another has actions.
        const bool scanActions = Another->GetCanUnDo() || Another->GetCanReDo();
        std::unordered_map<const TQXBaseListObject*, TQXBaseListObject*> headOf;
        std::unordered_set<const TQXBaseListObject*> moved;
        std::vector<TQXBaseListObject*> movedCopies;
        const int32_t first = Count(); // where Another's entries go
        bool links = false;  // whether a moved entry has or is a copy's link, or has copies
        bool linked = false; // whether anything that arrived has or is a copy's link
        for (int32_t i = 0; i < Another->Count(); ++i) {
            // The entries are read as well as written: fetched ahead, the reads do not stall.
            if (i + kMergeLookAhead < Another->Count())
                __builtin_prefetch(Another->Get(i + kMergeLookAhead));
            TQXBaseListObject* e = Another->Get(i);
            if (e) {
                e->SetParentAs(this);
                // Its members are this list's too, those made by loading included.
                if (e->privateobj && e->privateobj->joinlist) {
                    const TJoinlist& jl = *e->privateobj->joinlist;
                    for (int32_t k = 0; k < jl.Count(); ++k) {
                        TQXBaseListObject* m = jl.Get(k);
                        m->SetParentAs(this);
                        linked = linked || m->CopyLink();
                        if (!jl.Owns(m)) {
                            if (scanActions)
                                headOf.emplace(m, e);
                        } else if (!jl.Adopted(m)) {
                            if (scanActions)
                                movedCopies.push_back(m);
                            links = true;
                        }
                    }
                }
                if (e->CopyLink())
                    links = linked = true;
                if (scanActions)
                    moved.insert(e);
                Add(e);
                Another->Put(i, nullptr);
            }
            my_kpSmall::MyYieldProcess();
        }
        Another->Pack();
        // The copies that heads held by Another's zap actions keep may stand for moved entries.
        if (scanActions && !links)
            Another->UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
                const TJoinlist* jl = zl.Get(k)->OwnJoinlist();
                for (int32_t j = 0; jl && j < jl->Count() && !links; ++j)
                    links = jl->Owns(jl->Get(j)) && !jl->Adopted(jl->Get(j));
            });
        if (links) {
            // Each list's own copies first, while each holds its words once: a copy that came
            // from the other list unlinked takes none of the entries they stand for.
            LinkCopiesOfMerged(*this, 0, first);
            LinkCopiesOfMerged(*Another, first, Count());
        }
        if (scanActions) {
            // A head that stays in Another's history lets go of the members that moved, which
            // are no longer joined: no pointer into this list stays there.
            Another->UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
                TJoinlist* jl = zl.Get(k)->OwnJoinlist();
                for (int32_t j = jl ? jl->Count() - 1 : -1; j >= 0; --j) {
                    TQXBaseListObject* m = jl->Get(j);
                    if (!jl->Owns(m) && moved.contains(m)) {
                        jl->Delete(j);
                        m->privateobj->fdetails.joined_elsewhere = false;
                    }
                }
            });
            // A member that a zap of Another holds goes with its head, which frees it when
            // unjoined.
            Another->UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
                const auto it = headOf.find(zl.Get(k));
                if (it == headOf.end())
                    return;
                std::unique_ptr<TQXBaseListObject> m = zl.Take(k);
                moved.insert(m.get());
                linked = linked || m->CopyLink();
                if (it->second->AdoptMember(m.get()))
                    m.release();
            });
            UnmarkEntriesOfMovedCopies(*Another, movedCopies);
            // The moved entries are this list's now: Another's actions let go of them.
            Another->UndoList->Forget(moved);
        }
        if (links)
            SettleLinksOfMerged(*Another, first);
        if (linked)
            LetCopiesOfJoinedEntriesGo();
    }
    return r;
}

void TQXSister::LetCopiesOfJoinedEntriesGo() {
    std::vector<TQXBaseListObject*> heads;
    for (int32_t i = 0; i < Count(); ++i)
        heads.push_back(Get(i));
    UndoList->ForEachZappedEntry(
        [&](TZapHolderList& zl, int32_t k) { heads.push_back(zl.Get(k)); });
    // The entries the user joined: heads with members, the members they list and those they
    // took over.
    std::unordered_set<const TQXBaseListObject*> joined;
    for (const TQXBaseListObject* h : heads) {
        const TJoinlist* jl = h->OwnJoinlist();
        if (jl && jl->Count() > 0)
            joined.insert(h);
        for (int32_t k = 0; jl && k < jl->Count(); ++k)
            if (!jl->Owns(jl->Get(k)) || jl->Adopted(jl->Get(k)))
                joined.insert(jl->Get(k));
    }
    std::vector<std::pair<TQXBaseListObject*, TQXBaseListObject*>> going; // head, copy
    std::vector<TQXBaseListObject*> released;
    for (TQXBaseListObject* h : heads) {
        const TJoinlist* jl = h->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count(); ++k) {
            TQXBaseListObject* m = jl->Get(k);
            if (jl->Owns(m) && !jl->Adopted(m) && m->CopyLink() && joined.contains(m->CopyLink())) {
                going.emplace_back(h, m);
                released.push_back(m);
            }
        }
    }
    if (released.empty())
        return;
    ListModified.Include(Wdef::mod_lemmatising);
    // The marks first, while the copies still count.
    for (TQXBaseListObject* e : EntriesOfReleasedCopies(released))
        e->privateobj->fdetails.joined_elsewhere = false;
    for (const auto& [h, c] : going) {
        TJoinlist* jl = h->OwnJoinlist();
        jl->Remove(c); // frees it, and its link with it
        bool owns = false;
        for (int32_t k = 0; k < jl->Count() && !owns; ++k)
            owns = jl->Owns(jl->Get(k));
        if (!owns)
            h->privateobj->fdetails.join_created_in_load = false;
    }
    ResetIntermediateValues();
}

void TQXSister::LinkCopiesOfMerged(TQXSister& Another, int32_t first, int32_t last) {
    // The list's entries: rows first to last - 1 here, and those its zap actions hold.
    std::vector<TQXBaseListObject*> heads, unlinked;
    for (int32_t i = first; i < last; ++i)
        heads.push_back(Get(i));
    const size_t rows = heads.size();
    Another.UndoList->ForEachZappedEntry(
        [&](TZapHolderList& zl, int32_t k) { heads.push_back(zl.Get(k)); });
    std::unordered_set<const TQXBaseListObject*> listed;
    for (const TQXBaseListObject* h : heads) {
        const TJoinlist* jl = h->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count(); ++k) {
            TQXBaseListObject* m = jl->Get(k);
            if (!jl->Owns(m))
                listed.insert(m);
            else if (!jl->Adopted(m) && !m->CopyLink())
                unlinked.push_back(m);
        }
    }
    if (unlinked.empty())
        return;
    std::vector<TCandidate> open;
    for (size_t i = 0; i < heads.size(); ++i) {
        TQXBaseListObject* e = heads[i];
        if (e->JoinedElsewhere() && !e->CopyLink() && !listed.contains(e))
            open.push_back({e, i < rows ? first + static_cast<int32_t>(i) : -1});
    }
    LinkCopies(unlinked, std::move(open));
}

void TQXSister::SettleLinksOfMerged(TQXSister& Another, int32_t first) {
    // What moved: the entries from first on and the copies their heads hold.
    std::unordered_map<const TQXBaseListObject*, TQXBaseListObject*> movedEntries;
    std::unordered_set<const TQXBaseListObject*> movedCopies;
    for (int32_t i = first; i < Count(); ++i) {
        movedEntries.emplace(Get(i), Get(i));
        const TJoinlist* jl = Get(i)->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count(); ++k)
            if (jl->Owns(jl->Get(k)) && !jl->Adopted(jl->Get(k)))
                movedCopies.insert(jl->Get(k));
    }
    // Only a link with an end that stayed where it was can have been parted or joined.
    bool across = false;
    for (int32_t i = first; i < Count() && !across; ++i) {
        const TQXBaseListObject* e = Get(i);
        across = e->CopyLink() && !movedCopies.contains(e->CopyLink());
        const TJoinlist* jl = e->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count() && !across; ++k)
            across = jl->Get(k)->CopyLink() && movedCopies.contains(jl->Get(k)) &&
                     !movedEntries.contains(jl->Get(k)->CopyLink());
    }
    if (!across)
        return;

    // This list's entries (rows, then those its zap actions hold) and the copies its heads hold.
    std::vector<TCandidate> entries;
    for (int32_t i = 0; i < Count(); ++i)
        entries.push_back({Get(i), i});
    UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
        entries.push_back({zl.Get(k), -1});
    });
    std::vector<TQXBaseListObject*> copies;
    std::unordered_set<const TQXBaseListObject*> copySet;
    for (const TCandidate& c : entries) {
        const TJoinlist* jl = c.e->OwnJoinlist();
        for (int32_t k = 0; jl && k < jl->Count(); ++k)
            if (jl->Owns(jl->Get(k)) && !jl->Adopted(jl->Get(k))) {
                copies.push_back(jl->Get(k));
                copySet.insert(jl->Get(k));
            }
    }
    const std::unordered_set<const TQXBaseListObject*> listed = MembersListedByHeads();
    // The entries that copies here were made for, not marked: the merge brought them together
    // (a head is never marked).
    std::vector<TCandidate> again;
    std::unordered_set<const TQXBaseListObject*> againSet;
    for (const TCandidate& c : entries)
        if (!c.e->JoinedElsewhere() && !listed.contains(c.e) && !c.e->HasJoined() &&
            c.e->CopyLink() && copySet.contains(c.e->CopyLink())) {
            again.push_back(c);
            againSet.insert(c.e);
        }
    auto marked = [&] {
        std::vector<TCandidate> open;
        for (const TCandidate& c : entries)
            if (c.e->JoinedElsewhere() && !listed.contains(c.e))
                open.push_back(c);
        return open;
    };

    // The copies that stay under heads Another's zap actions hold, of marked entries that moved.
    std::vector<TQXBaseListObject*> leftBehind;
    Another.UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
        const TJoinlist* jl = zl.Get(k)->OwnJoinlist();
        for (int32_t j = 0; jl && j < jl->Count(); ++j) {
            TQXBaseListObject* m = jl->Get(j);
            if (!jl->Owns(m) || jl->Adopted(m) || !m->CopyLink())
                continue;
            const auto it = movedEntries.find(m->CopyLink());
            if (it != movedEntries.end() && it->second->JoinedElsewhere() &&
                !listed.contains(it->second))
                leftBehind.push_back(m);
        }
    });
    if (!leftBehind.empty()) {
        // The entries to be marked again count as marked: the copies here stand for them.
        std::vector<TCandidate> open;
        for (const TCandidate& c : entries)
            if ((c.e->JoinedElsewhere() && !listed.contains(c.e)) || againSet.contains(c.e))
                open.push_back(c);
        for (TQXBaseListObject* e : EntriesLeftWithoutCopies(std::move(open), copies, leftBehind))
            e->privateobj->fdetails.joined_elsewhere = false;
    }
    if (again.empty())
        return;
    const TMarkChanges changes = EntriesToMarkAgain(marked(), again, copies);
    for (TQXBaseListObject* e : changes.unmark)
        e->privateobj->fdetails.joined_elsewhere = false;
    for (TQXBaseListObject* e : changes.mark) {
        e->EnsurePrivateObjExists();
        e->privateobj->fdetails.joined_elsewhere = true;
    }
}

void TQXSister::UnmarkEntriesOfMovedCopies(TQXSister& Another,
                                           const std::vector<TQXBaseListObject*>& movedCopies) {
    if (movedCopies.empty())
        return;
    // What stays in Another's history: its held entries, the members its held heads list and
    // the copies they hold.
    std::vector<TQXBaseListObject*> held, stayingCopies;
    std::unordered_set<const TQXBaseListObject*> listedThere;
    Another.UndoList->ForEachZappedEntry([&](TZapHolderList& zl, int32_t k) {
        held.push_back(zl.Get(k));
        const TJoinlist* jl = zl.Get(k)->OwnJoinlist();
        for (int32_t j = 0; jl && j < jl->Count(); ++j) {
            if (!jl->Owns(jl->Get(j)))
                listedThere.insert(jl->Get(j));
            else if (!jl->Adopted(jl->Get(j)))
                stayingCopies.push_back(jl->Get(j));
        }
    });
    std::vector<TCandidate> open;
    for (TQXBaseListObject* e : held)
        if (e->JoinedElsewhere() && !listedThere.contains(e))
            open.push_back({e, -1});
    for (TQXBaseListObject* e :
         Another.EntriesLeftWithoutCopies(std::move(open), stayingCopies, movedCopies))
        e->privateobj->fdetails.joined_elsewhere = false;
}

void TQXSister::ReduceTo(bool at_random, int32_t target) {
    if (target < 1 || Count() <= target || fListBusy != Wdef::no_action)
        return;
    {
        TListBusyScope busy(*this, Wdef::do_editing);
        if (at_random)
            rtl::Randomize();
        ListModified.Include(Wdef::mod_deleting);
        std::vector<TQXBaseListObject*> gone;
        int32_t refused = 0;
        while (Count() > target) {
            my_kpSmall::MyYieldProcess();
            const int32_t r = at_random ? rtl::Random(Count()) : Count() - 1;
            if (at_random && !CanDeleteRandomly(r)) {
                // Stop drawing when no entry at all may go.
                if (++refused >= Count()) {
                    refused = 0;
                    bool any = false;
                    for (int32_t i = 0; i < Count() && !any; ++i)
                        any = CanDeleteRandomly(i);
                    if (!any)
                        break;
                }
                continue;
            }
            gone.push_back(Get(r));
            Remove(r);
        }
        EntriesGoneForGood(gone);
    }
    DoASort(-1, 0, Count() - 1);
}

void TQXSister::SetUnicode(bool Value) {
    fTextFormat = Value ? file_utils::fc_UTF16 : file_utils::fc_ANSI;
}

void TQXSister::SetTextFormat(file_utils::TQXFileFormat Value) {
    fTextFormat = Value;
    fcodepage = Patroa ? WinGenOk::LCIDToCodePage(Patroa->LCID()) : fcodepage;
}

rtl::String TQXSister::PointerToString(const void* p) {
    if (!p)
        return {};
    if (IsTextFormatUnicode())
        return rtl::String(static_cast<const char16_t*>(p));
    const char* a = static_cast<const char*>(p);
    return Unicode_string_conversion::AnsiConvertedToString(
        static_cast<uint32_t>(fcodepage), a,
        static_cast<int32_t>(std::char_traits<char>::length(a)));
}

bool TQXSister::FirstLetterIsCaps(const void* p) {
    if (!p)
        return false;
    char16_t c = 0;
    if (IsTextFormatUnicode())
        c = *static_cast<const char16_t*>(p);
    else
        c = static_cast<unsigned char>(*static_cast<const char*>(p));
    return c != 0 && (intl::CharTypes1(c) & intl::C1_UPPER) != 0;
}

void TQXSister::FormatDataAsString(Wdef::TGrid_data_rec& d) {
    if (d.data_type == Wdef::ddt_string)
        return;
    rtl::String& word = d.word_details[my_types::dgso_main];
    if (d.data_type == Wdef::ddt_number) {
        if (d.n_and_disp.number_display == Wdef::gdd_as_integer) {
            word = rtl::IntToStr(rtl::Round(d.n_and_disp.computed_value));
        } else {
            const bool thousands =
                Patroa != nullptr && Patroa->ExportRec.settings.separate_thousands;
            word = my_string_functions::FormattedWithDecimals(d.n_and_disp, d.GridHeading.decimals,
                                                              thousands);
        }
    } else if (d.data_type == Wdef::ddt_julian_date) {
        word = d.textual_date == 0 ? rtl::String(u"??")
                                   : JulianDateRoutines::JulianToStringRemovingConst(
                                         d.textual_date, GetTimelineSettings().basis, false);
    }
    d.show_word = true;
    d.data_type = Wdef::ddt_string;
}

rtl::String TQXSister::ConvertedHeading(const rtl::String& s, Wdef::TNumberDisplay nd) {
    const int32_t p = my_string_functions::PosExNearer(s, u"%", u"per ", 1);
    const rtl::String r =
        p > 0 ? rtl::Copy(s, 1, p - 1) + grid_utilities::HeadingFromNumberType(nd) : s;
    return my_string_functions::TitleCasedString(r);
}

int32_t TQXSister::ConcCharactersToExport(bool DataIsForStatusbar_,
                                          int32_t TEXTBUFGetConcCharactersForTextOnly,
                                          int32_t source_len) {
    if (TEXTBUFGetConcCharactersForTextOnly != 0 || DataIsForStatusbar_)
        return TEXTBUFGetConcCharactersForTextOnly;
    return source_len;
}

} // namespace work_QX_base
