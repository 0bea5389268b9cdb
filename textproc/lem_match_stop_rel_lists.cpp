/*
 * Loads word-list files into the four lists held by TLemMatchStopRelHolder and answers look-ups on
 * them. StartUpAndLoadList reads a file through LoadedLines, which upper-cases unless the list is
 * case sensitive, sorts, and notes any "<". It then either splits each "head -> variants" line
 * into the lemma list's two string lists, tied by an integer slot on each variant, or splits each
 * line at commas into a fresh word list that replaces the old one. The match, stop and relation
 * lists share one shape and are reached through WordList, while the lemma list has its own
 * branches keyed on as_lemma. Look-ups go through IndexOf and bounds-checked access.
 */
#include "textproc/lem_match_stop_rel_lists.h"

#include <filesystem>
#include <system_error>

#include "rtl/ansi_strings.h"
#include "textproc/my_string_functions.h"

namespace lem_match_stop_rel_lists {

using namespace wdef_mini;

namespace {

// The blanks on both sides are part of the separator, so a line such as "go->went" is not a lemma
// line.
const rtl::String kLemmaSeparator = u" -> ";

// The case-sensitivity flag decides whether IndexOf matches across case.
std::unique_ptr<rtl::TStringList> NewList(bool caseSensitive) {
    auto list = std::make_unique<rtl::TStringList>();
    list->SetCaseSensitive(caseSensitive);
    return list;
}

bool FileExists(const rtl::String& name) {
    std::error_code ec;
    // An empty name gives false without asking the file system. The error_code overload makes any
    // file-system failure yield false rather than raise.
    return !name.empty() && std::filesystem::is_regular_file(rtl::StringToUtf8(name), ec);
}

// The file's lines, upper-cased unless case sensitive, sorted; whether the text holds "<".
std::unique_ptr<rtl::TStringList> LoadedLines(const rtl::String& aFilename, bool caseSensitive,
                                              bool& holdsAngle) {
    auto lines = NewList(caseSensitive);
    lines->LoadFromFile(aFilename);
    if (!caseSensitive) {
        // Upper-casing happens before sorting, so the sort order and the stored words both use the
        // folded case.
        lines->SetText(rtl::AnsiUpperCase(lines->Text()));
    }
    lines->Sort();
    holdsAngle = lines->Text().find(u'<') != rtl::String::npos;
    return lines;
}

bool IsComment(const rtl::String& line) {
    // Only the first character counts, so a line that starts with a blank before ";" is not a
    // comment.
    return !line.empty() && line[0] == u';';
}

rtl::String At(const rtl::TStringList& list, int32_t n) {
    return n >= 0 && n < list.Count() ? list.Get(n) : rtl::String();
}

} // namespace

// ---- TMyLemmalist ----

TMyLemmalist::TMyLemmalist(bool Acase_sensitive)
    : headwords(NewList(Acase_sensitive)), variants(NewList(Acase_sensitive)) {}

void TMyLemmalist::Clear() {
    headwords->Clear();
    variants->Clear();
    check_for_affixes = false;
}

void TMyLemmalist::AddALine(const rtl::String& headW, const rtl::String& rest) {
    // k is the new head word's index plus 1; the first head word added gets slot 1.
    const int32_t k = headwords->Add(headW) + 1;
    size_t start = 0;
    // Splitting "was, were" gives "was" and " were". For "been," the loop yields "been", then
    // start equals the size, so no empty variant is added.
    for (size_t comma = rest.find(u','); comma != rtl::String::npos;
         comma = rest.find(u',', start)) {
        variants->AddObject(rest.substr(start, comma - start), rtl::TObjectSlot::FromInt(k));
        start = comma + 1;
    }
    if (start < rest.size()) {
        variants->AddObject(rest.substr(start), rtl::TObjectSlot::FromInt(k));
    }
}

// ---- TMatchStopList ----

TMatchStopList::TMatchStopList(bool Acase_sensitive) : words(NewList(Acase_sensitive)) {}

void TMatchStopList::Clear() {
    words->Clear();
    check_for_affixes = false;
}

rtl::String TMatchStopList::GetAWord(int32_t n) const {
    return At(*words, n);
}

// ---- TLemMatchStopRelHolder ----

TLemMatchStopRelHolder::TLemMatchStopRelHolder()
    : Matchlist(std::make_unique<TMyMatchlist>(false)),
      LemmaList(std::make_unique<TMyLemmalist>(false)),
      RelationList(std::make_unique<TMyRelationlist>(false)),
      StopList(std::make_unique<TMyStoplist>(false)) {}

// as_lemma and any other option give nullptr, because the lemma list is not a TMatchStopList.
TMatchStopList* TLemMatchStopRelHolder::WordList(TLemmaMatchStopRelOptions option) const {
    switch (option) {
    case as_match:
        return Matchlist.get();
    case as_stop:
        return StopList.get();
    case as_relation:
        return RelationList.get();
    default:
        return nullptr;
    }
}

void TLemMatchStopRelHolder::ClearAList(TLemmaMatchStopRelOptions option) {
    if (option == as_lemma) {
        LemmaList->Clear();
    } else if (TMatchStopList* list = WordList(option)) {
        list->Clear();
    }
}

bool TLemMatchStopRelHolder::StartUpAndLoadList(const rtl::String& aFilename,
                                                TLemmaMatchStopRelOptions option,
                                                bool Acase_sensitive) {
    if (option == as_lemma) {
        // The list is cleared before the existence check, so a missing file leaves it empty. Case
        // sensitivity is set on the existing lists.
        LemmaList->Clear();
        LemmaList->headwords->SetCaseSensitive(Acase_sensitive);
        LemmaList->variants->SetCaseSensitive(Acase_sensitive);
        if (!FileExists(aFilename)) {
            return false;
        }
        bool affixes = false;
        const auto lines = LoadedLines(aFilename, Acase_sensitive, affixes);
        LemmaList->check_for_affixes = affixes;
        for (int32_t i = 0; i < lines->Count(); ++i) {
            const rtl::String line = lines->Get(i);
            const size_t at = line.find(kLemmaSeparator);
            // Empty lines hold no separator, so this also skips them.
            if (at == rtl::String::npos || IsComment(line)) {
                continue;
            }
            LemmaList->AddALine(line.substr(0, at), line.substr(at + kLemmaSeparator.size()));
        }
        // Success counts head words, so a file of only comments, or one without arrows, gives
        // false.
        return LemmaList->headwords->Count() > 0;
    }

    TMatchStopList* list = WordList(option);
    if (list == nullptr) {
        return false;
    }
    // The list is cleared before the file check, so even a failed load empties it.
    list->Clear();
    if (!FileExists(aFilename)) {
        return false;
    }
    bool affixes = false;
    const auto lines = LoadedLines(aFilename, Acase_sensitive, affixes);
    // A new list is built and then moved in, taking its case sensitivity from the argument rather
    // than from the old list.
    auto words = NewList(Acase_sensitive);
    for (int32_t i = 0; i < lines->Count(); ++i) {
        const rtl::String line = lines->Get(i);
        if (line.empty() || IsComment(line)) {
            continue;
        }
        // Every piece is kept, so a trailing comma adds an empty word, unlike lemma variants.
        const auto pieces = my_string_functions::StringListFromString(u',', line);
        words->AddStrings(*pieces);
    }
    list->words = std::move(words);
    list->check_for_affixes = affixes;
    return list->words->Count() > 0;
}

int32_t TLemMatchStopRelHolder::GetWordCount(TLemmaMatchStopRelOptions option) const {
    if (option == as_lemma) {
        return LemmaList->headwords->Count();
    }
    const TMatchStopList* list = WordList(option);
    // An option with no word list counts as 0.
    return list != nullptr ? list->words->Count() : 0;
}

int32_t TLemMatchStopRelHolder::GetLemmaHeadWordCount() const {
    return LemmaList->headwords->Count();
}

int32_t TLemMatchStopRelHolder::GetLemmaVariantCount() const {
    return LemmaList->variants->Count();
}

rtl::String TLemMatchStopRelHolder::GetLemmalistHeadWord(int32_t n) const {
    return At(*LemmaList->headwords, n);
}

rtl::String TLemMatchStopRelHolder::GetMatchlistWord(int32_t n) const {
    return Matchlist->GetAWord(n);
}

rtl::String TLemMatchStopRelHolder::GetStoplistWord(int32_t n) const {
    return StopList->GetAWord(n);
}

rtl::String TLemMatchStopRelHolder::GetRelationlistWord(int32_t n) const {
    return RelationList->GetAWord(n);
}

rtl::String TLemMatchStopRelHolder::GetLemmalistVariantsOf(const rtl::String& aHeadword) const {
    // IndexOf finds the first matching head, so a repeated head word answers only with its first
    // line's variants.
    const int32_t h = LemmaList->headwords->IndexOf(aHeadword);
    if (h < 0) {
        return {};
    }
    const rtl::TStringList& variants = *LemmaList->variants;
    rtl::String result;
    bool first = true;
    for (int32_t i = 0; i < variants.Count(); ++i) {
        const int32_t k = variants.Objects(i).AsInt();
        // Slots rise along the variants because AddALine appends head by head, so the scan can
        // stop at the first larger slot. For example, head index 1 collects slot 2 and stops at
        // the first slot 3.
        if (k > h + 1) {
            break;
        }
        if (k == h + 1) {
            if (!first) {
                result += u',';
            }
            result += variants.Get(i);
            first = false;
        }
    }
    return result;
}

T2_Strings TLemMatchStopRelHolder::GetLemmalistVariantWithHeadword(int32_t n) const {
    const rtl::TStringList& variants = *LemmaList->variants;
    if (n < 0 || n >= variants.Count()) {
        return {};
    }
    // Subtracting 1 turns the stored slot back into the head word's index.
    return {At(*LemmaList->headwords, variants.Objects(n).AsInt() - 1), variants.Get(n)};
}

int32_t TLemMatchStopRelHolder::IndexOfLemmaVariant(const rtl::String& str) const {
    return LemmaList->variants->IndexOf(str);
}

int32_t TLemMatchStopRelHolder::IndexOfWordInList(const rtl::String& str,
                                                  TLemmaMatchStopRelOptions option) const {
    if (option == as_lemma) {
        return LemmaList->headwords->IndexOf(str);
    }
    const TMatchStopList* list = WordList(option);
    // An option with no word list gives -1.
    return list != nullptr ? list->words->IndexOf(str) : -1;
}

bool TLemMatchStopRelHolder::GetLemmaMatchRelationStoplistCheckAffixes(
    TLemmaMatchStopRelOptions option) const {
    if (option == as_lemma) {
        return LemmaList->check_for_affixes;
    }
    const TMatchStopList* list = WordList(option);
    // An option with no word list gives false.
    return list != nullptr && list->check_for_affixes;
}

bool TLemMatchStopRelHolder::AnyStoplistWordsFoundinString(const rtl::String& s) const {
    const rtl::TStringList& words = *StopList->words;
    size_t start = 0;
    while (true) {
        // For "in the house" the pieces are "in", "the" and "house". Two blanks in a row give an
        // empty piece, and an empty s tests "" once.
        const size_t blank = s.find(u' ', start);
        const size_t end = blank == rtl::String::npos ? s.size() : blank;
        if (words.IndexOf(s.substr(start, end - start)) >= 0) {
            return true;
        }
        if (blank == rtl::String::npos) {
            return false;
        }
        start = blank + 1;
    }
}

} // namespace lem_match_stop_rel_lists
