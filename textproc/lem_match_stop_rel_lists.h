// Lemma, match, stop and relation lists: plain text files of words that a user gives a result
// list, loaded into memory and looked up.
//
// List files are read as the platform's string list reads a file (UTF-16 or UTF-8 with a
// byte-order mark, otherwise the system's ANSI code page). Unless the list is case sensitive
// the whole text is upper-cased first; then the lines are sorted. Lines that begin with ";" are
// comments; empty lines are skipped.
// - Lemma list: "head -> variant,variant,..."; lines without " -> " are ignored.
// - Match, stop and relation lists: words separated by ","; every piece is a word (an empty one
//   too).
// Nothing is trimmed: blanks around a comma stay part of the words. Look-ups scan the lists.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/wdef_mini.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace lem_match_stop_rel_lists {

using wdef_mini::TLemmaMatchStopRelOptions;

// A head word and one of its variants.
struct T2_Strings {
    rtl::String s1; // the head word
    rtl::String s2; // the variant
};

class TMyLemmalist : public rtl::TObject {
public:
    explicit TMyLemmalist(bool Acase_sensitive);

    // The file holds "<", so entries may carry tags.
    bool check_for_affixes = false;
    // The head words, in file order after sorting.
    std::unique_ptr<rtl::TStringList> headwords;
    // The variants, grouped by head word; each slot holds the integer index of its head word
    // plus 1.
    std::unique_ptr<rtl::TStringList> variants;

    void Clear();
    // Appends headW and the pieces of rest between commas as its variants (the text after the
    // last comma when it is not empty).
    void AddALine(const rtl::String& headW, const rtl::String& rest);
};

class TMatchStopList : public rtl::TObject {
public:
    explicit TMatchStopList(bool Acase_sensitive);

    bool check_for_affixes = false;
    // Not sorted.
    std::unique_ptr<rtl::TStringList> words;

    void Clear();
    // The word at n; empty outside 0 .. count-1.
    rtl::String GetAWord(int32_t n) const;
};

class TMyMatchlist : public TMatchStopList {
public:
    using TMatchStopList::TMatchStopList;
};

class TMyStoplist : public TMatchStopList {
public:
    using TMatchStopList::TMatchStopList;
};

class TMyRelationlist : public TMatchStopList {
public:
    using TMatchStopList::TMatchStopList;
};

class TLemMatchStopRelHolder : public rtl::TObject {
public:
    // The four lists, none case sensitive.
    TLemMatchStopRelHolder();

    std::unique_ptr<TMyMatchlist> Matchlist;
    std::unique_ptr<TMyLemmalist> LemmaList;
    std::unique_ptr<TMyRelationlist> RelationList;
    std::unique_ptr<TMyStoplist> StopList;

    void ClearAList(TLemmaMatchStopRelOptions option);
    // Empties the selected list and loads the file into it with the case sensitivity given.
    // False, with the list empty, when the file does not exist or gives no word (no head word
    // for the lemma list). A file that exists but cannot be read raises.
    bool StartUpAndLoadList(const rtl::String& aFilename, TLemmaMatchStopRelOptions option,
                            bool Acase_sensitive);

    // Head words for the lemma list, words for the others.
    int32_t GetWordCount(TLemmaMatchStopRelOptions option) const;
    int32_t GetLemmaHeadWordCount() const;
    int32_t GetLemmaVariantCount() const;

    // The entry at n; empty outside 0 .. count-1.
    rtl::String GetLemmalistHeadWord(int32_t n) const;
    rtl::String GetMatchlistWord(int32_t n) const;
    rtl::String GetStoplistWord(int32_t n) const;
    rtl::String GetRelationlistWord(int32_t n) const;

    // The variants of the head word joined by ","; empty when it is no head word.
    rtl::String GetLemmalistVariantsOf(const rtl::String& aHeadword) const;
    // Variant n with its head word; both empty outside 0 .. variant count-1.
    T2_Strings GetLemmalistVariantWithHeadword(int32_t n) const;
    // The index among the variants; -1 when absent.
    int32_t IndexOfLemmaVariant(const rtl::String& str) const;
    // The index among the head words (lemma list) or words; -1 when absent.
    int32_t IndexOfWordInList(const rtl::String& str, TLemmaMatchStopRelOptions option) const;
    bool GetLemmaMatchRelationStoplistCheckAffixes(TLemmaMatchStopRelOptions option) const;
    // Whether a word of s (its pieces between single blanks) is in the stop list.
    bool AnyStoplistWordsFoundinString(const rtl::String& s) const;

private:
    TMatchStopList* WordList(TLemmaMatchStopRelOptions option) const;
};

} // namespace lem_match_stop_rel_lists
