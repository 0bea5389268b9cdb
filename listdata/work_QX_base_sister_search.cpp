// The word searches of TQXSister: by halving in a list sorted alphabetically ascending, from
// the front in any other, and by word position; and the reversed-word comparison.
#include <algorithm>
#include <functional>
#include <string>

#include "foundation/WinGenOk_characters.h"
#include "foundation/my_kpSmall.h"
#include "intl/codepages.h"
#include "listdata/work_QX_base_sister.h"
#include "rtl/keep_value.h"
#include "textproc/my_string_functions_case.h"

namespace work_QX_base {

namespace {

constexpr uint32_t kIgnoreCase = 16;

// The shared comparison flags (my_default_sort) a word search runs under.
uint32_t SearchFlags(bool case_sensitively) {
    return case_sensitively ? 0 : kIgnoreCase;
}

template <class C> void ReverseInPlace(C* p) {
    size_t n = 0;
    while (p[n] != 0)
        ++n;
    std::reverse(p, p + n);
}

} // namespace

uint32_t TQXSister::LocaleID() const {
    return Patroa ? Patroa->LCID() : 0;
}

int32_t TQXSister::Find_Word(const void* w, const void* prefix, const void* suffix, int32_t upto) {
    base_compare_pointer = w;
    base_compare_prefix_Pointer = prefix;
    base_compare_suffix_Pointer = suffix;
    linguistic_match_found = false;
    // Entries 0 .. upto - 1, so that every probe is an entry of the list.
    upto = std::min(upto, Count());
    if (upto < 1)
        return -1;
    int32_t result = -1;
    if (QXSortSettings.sort_is_alph_ascending) {
        int32_t lo = 0;
        int32_t hi = upto;
        int32_t mid = 0;
        int32_t c = 0;
        int32_t half = 0;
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
        fnearest_word_num = mid;
        if (c == 0)
            result = mid;
    } else {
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
    AffixIgnores = {my_types::dgso_prefix, my_types::dgso_suffix};
    return Find_Word(w, Pointer_UTILS::nowt, Pointer_UTILS::nowt, Count());
}

int32_t TQXSister::Find_Word(const void* w, const void* prefix, const void* suffix) {
    AffixIgnores = {};
    return Find_Word(w, prefix, suffix, Count());
}

int32_t TQXSister::Find_WordStr(const rtl::String& w, bool case_sensitively) {
    base_compare_string = w;
    if (w.empty())
        return -1;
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

int32_t TQXSister::Find_WordWhere(const void* w, const void* prefix, const void* suffix,
                                  const std::function<bool(int32_t)>& fits) {
    const int32_t found = Find_Word(w, prefix, suffix);
    if (found < 0 || fits(found))
        return found;
    // A merged list may hold the word more than once: the others are next to the one found in
    // a list sorted alphabetically, after it in any other. The key is still set.
    auto same = [&](int32_t j) {
        compare_ID_with = j;
        return CompareWordsFunct(Get(j)) == 0;
    };
    if (QXSortSettings.sort_is_alph_ascending) {
        for (int32_t j = found - 1; j >= 0 && same(j); --j) {
            if (fits(j))
                return j;
        }
        for (int32_t j = found + 1; j < Count() && same(j); ++j) {
            if (fits(j))
                return j;
        }
    } else {
        for (int32_t j = found + 1; j < Count(); ++j) {
            if (same(j) && fits(j))
                return j;
        }
    }
    return -1;
}

TQXBaseListObject*
TQXSister::FirstOfTheWord(const void* w, const void* prefix, const void* suffix,
                          const std::vector<TQXBaseListObject*>& among,
                          const std::function<bool(const TQXBaseListObject*)>& fits) {
    // The key as Find_Word(w, prefix, suffix) stores it.
    base_compare_pointer = w;
    base_compare_prefix_Pointer = prefix;
    base_compare_suffix_Pointer = suffix;
    AffixIgnores = {};
    for (TQXBaseListObject* e : among) {
        compare_ID_with = -1; // not a row of the list
        if (e && fits(e) && CompareWordsFunct(e) == 0)
            return e;
    }
    return nullptr;
}

TQXBaseListObject*
TQXSister::EntryOfCopysWord(TQXBaseListObject* copy, const std::vector<TQXBaseListObject*>& among,
                            const std::function<bool(const TQXBaseListObject*)>& fits) {
    TQXBaseListObject* found = nullptr;
    WithWordKey(copy->MainWordOnly(), copy->MainWordPrefix(), copy->MainWordSuffix(), false,
                [&](const void* w, const void* prefix, const void* suffix) {
                    found = FirstOfTheWord(w, prefix, suffix, among, fits);
                    return 0;
                });
    return found;
}

TQXBaseListObject*
TQXSister::EntryACopyStandsFor(TQXBaseListObject* copy,
                               const std::function<bool(const TQXBaseListObject*)>& fits) {
    TQXBaseListObject* found = nullptr;
    WithWordKey(copy->MainWordOnly(), copy->MainWordPrefix(), copy->MainWordSuffix(), false,
                [&](const void* w, const void* prefix, const void* suffix) {
                    const int32_t i =
                        Find_WordWhere(w, prefix, suffix, [&](int32_t j) { return fits(Get(j)); });
                    if (i >= 0) {
                        found = Get(i);
                        return i;
                    }
                    std::vector<TQXBaseListObject*> held;
                    UndoList->ForEachZappedEntry(
                        [&](TZapHolderList& zl, int32_t k) { held.push_back(zl.Get(k)); });
                    found = FirstOfTheWord(w, prefix, suffix, held, fits);
                    return -1;
                });
    return found;
}

int32_t TQXSister::Find_WordStr(const my_types::TPalavraStr& pal, bool case_sensitively) {
    return Find_WordStr(pal[my_types::dgso_main], pal[my_types::dgso_prefix],
                        pal[my_types::dgso_suffix], case_sensitively);
}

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
    comparing_case_sensitively = case_sensitively;
    if (w.empty())
        return -1;
    if (IsTextFormatUnicode()) {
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
    return Find_PosWordStr(intl::CodePageToUnicode(static_cast<uint32_t>(fcodepage), w),
                           case_sensitively, at_start, at_end, is_number, from_row);
}

int32_t TQXSister::DoAComparePosOfWord(const void* p, bool at_start, bool at_end, bool is_number) {
    const bool wide = IsTextFormatUnicode();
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

int32_t TQXSister::CompareWordsReverse(const void* p) {
    const bool wide = IsTextFormatUnicode();
    Pointer_UTILS::TOwnedText copy = Pointer_UTILS::Global_NewFuncts[wide](p);
    if (copy)
        ReverseAWord(copy.get());
    return Pointer_UTILS::Global_CompareLCIDFuncts[wide](LocaleID(), copy.get(),
                                                         freverse_word.get());
}

void TQXSister::ComputeReversedBaseWord(const void* p) {
    const bool wide = IsTextFormatUnicode();
    freverse_word = Pointer_UTILS::Global_NewFuncts[wide](p);
    if (freverse_word)
        ReverseAWord(freverse_word.get());
}

void TQXSister::ReverseAWord(void* p) {
    if (!p)
        return;
    if (IsTextFormatUnicode())
        ReverseInPlace(static_cast<char16_t*>(p));
    else
        ReverseInPlace(static_cast<char*>(p));
}

} // namespace work_QX_base
