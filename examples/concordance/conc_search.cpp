#include "examples/concordance/conc_search.h"

#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "examples/concordance/conc_job.h"
#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef.h"
#include "foundation/Wdef_spans.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "rtl/exceptions.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/search_parsing.h"

namespace conc_search {

using conc_job::kContextChars;
using conc_list::TConcEntry;
using conc_list::TConcList;
using conc_read::kLead;
using conc_read::TText;
using conc_show::controls_escaped;
using conc_show::Head;
using conc_show::KeepFirst;
using conc_show::KeepLast;
using conc_show::Printable;
using conc_show::Tail;
using conc_show::Wide;
using rtl::String;

namespace {

constexpr uint32_t kEnglish = 0x0409, kArabic = 0x0401, kHebrew = 0x040D;
// The character-type entries the host adds: a section marker (its code in the low bits) and
// the step-over mark of characters that matching skips.
constexpr uint16_t kMarker = 0x8000, kStepOver = 0x0800;
// The longest search word (and context word) the host takes.
constexpr size_t kLongestWord = 0xFFFF;
// The columns of a search word that a message shows.
constexpr size_t kWordShown = 60;

// A string as the list may store it: no longer than a stored string may be when read back.
String Storable(String s) {
    KeepFirst(s, static_cast<size_t>(std::max(Useful_Classes_base::global_string_safety_limit, 0)));
    return s;
}

// A typed text with its case folded both ways: two texts equal but for case give one key. Each
// half keeps the text's length, so the two cannot run into each other.
String CaseKey(std::u16string_view typed) {
    return intl::PlainUpperCased(typed) + intl::PlainLowerCased(typed);
}

// The language of the search: Arabic or Hebrew when the first strongly directed character of
// the words is right to left in that script, else English.
uint32_t LanguageOfWords(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        for (const char16_t c : Wide(w)) {
            uint16_t t = 0;
            intl::ClassifyW(kEnglish, intl::CT_CTYPE2, &c, 1, &t);
            if (t == intl::C2_RIGHTTOLEFT)
                return c >= 0x0590 && c <= 0x05FF ? kHebrew : kArabic;
            if (t == intl::C2_LEFTTORIGHT)
                return kEnglish;
        }
    }
    return kEnglish;
}

// Marks the section tags of a text in the engine's type array: "<head>" starts a heading,
// "</head>" ends it, "<section>" and "</section>" a section. The tag's first character
// becomes the marker and the rest is stepped over. The counts go to the engine.
void MarkSections(search_engines::TSearchAndDoEngine& engine, const String& text) {
    static const struct {
        const char16_t* tag;
        uint16_t code;
    } tags[] = {{u"<head>", 18}, {u"</head>", 19}, {u"<section>", 20}, {u"</section>", 21}};
    search_engines::TTagsFoundArray found{};
    std::vector<uint16_t>& types = engine.BufferDetails;
    for (const auto& t : tags) {
        const std::u16string_view tag(t.tag);
        for (size_t at = text.find(tag); at != String::npos; at = text.find(tag, at + 1)) {
            if (at + tag.size() > types.size())
                break;
            types[at] = static_cast<uint16_t>(kMarker | t.code);
            for (size_t k = 1; k < tag.size(); ++k)
                types[at + k] = kStepOver;
            ++found[t.code - Wdef::Tstandard_text_markers::kFirst];
        }
    }
    engine.SetArrayOfTagsFound(found);
}

// Context for display: control characters (line breaks and tabs among them) as spaces, tags
// left out, runs of spaces as one.
String Cleaned(std::u16string_view s) {
    String r;
    bool inTag = false;
    for (const char16_t c : s) {
        if (c == u'<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            inTag = c != u'>';
            if (!inTag && (r.empty() || r.back() != u' '))
                r.push_back(u' ');
            continue;
        }
        const char16_t d = conc_show::IsControl(c) ? u' ' : c;
        if (d == u' ' && !r.empty() && r.back() == u' ')
            continue;
        r.push_back(d);
    }
    return r;
}

// A context cut from text [from, to): the side next to the hit is kept whole, the far end is
// cut at a space when one is near. Both cut between code points, never inside a surrogate pair.
String ContextBefore(const String& text, size_t hit) {
    String c = Cleaned(Tail(std::u16string_view(text).substr(0, hit), kContextChars * 2));
    if (c.size() > static_cast<size_t>(kContextChars)) {
        KeepLast(c, kContextChars);
        const size_t sp = c.find(u' ');
        if (sp != String::npos && sp < 15)
            c.erase(0, sp + 1);
    }
    c.erase(0, std::min(c.find_first_not_of(u' '), c.size()));
    return c;
}
String ContextAfter(const String& text, size_t end) {
    String c = Cleaned(
        Head(std::u16string_view(text).substr(std::min(end, text.size())), kContextChars * 2));
    if (c.size() > static_cast<size_t>(kContextChars)) {
        KeepFirst(c, kContextChars);
        const size_t sp = c.rfind(u' ');
        if (sp != String::npos && sp + 15 > c.size())
            c.resize(sp);
    }
    const size_t last = c.find_last_not_of(u' ');
    c.resize(last == String::npos ? 0 : last + 1);
    return c;
}

// The words either side of the hit that a context word may stand within.
struct THorizon {
    int32_t left = 5, right = 5;
    bool operator==(const THorizon&) const = default;
};

enum TTypedHorizon { horizon_none, horizon_typed, horizon_malformed };

// The horizon typed in a search word's context clause (" context:=word [[left,right]]"):
// none without a clause or a "[[" in it; malformed, with why, for an unclosed horizon or one
// that is not two whole numbers. The numbers are held at INT32_MAX.
TTypedHorizon TypedHorizon(const String& typed, THorizon& h, std::string& why) {
    const size_t c = typed.find(u" context:=");
    if (c == String::npos)
        return horizon_none;
    const String clause = typed.substr(c + 10);
    const size_t open = clause.find(u"[[");
    if (open == String::npos)
        return horizon_none;
    const size_t close = clause.find(u"]]", open);
    if (close == String::npos) {
        why = "its context horizon \"[[\" is not closed with \"]]\"";
        return horizon_malformed;
    }
    const String inner = clause.substr(open + 2, close - open - 2);
    const size_t comma = inner.find(u',');
    auto number = [](std::u16string_view s, int32_t& n) {
        if (s.empty() ||
            !std::all_of(s.begin(), s.end(), [](char16_t ch) { return ch >= u'0' && ch <= u'9'; }))
            return false;
        int64_t v = 0;
        for (const char16_t ch : s)
            v = std::min<int64_t>(v * 10 + (ch - u'0'), INT32_MAX);
        n = static_cast<int32_t>(v);
        return true;
    };
    if (comma == String::npos || !number(std::u16string_view(inner).substr(0, comma), h.left) ||
        !number(std::u16string_view(inner).substr(comma + 1), h.right)) {
        why = "its context horizon must read [[left,right]] with two whole numbers";
        return horizon_malformed;
    }
    return horizon_typed;
}

// A typed search word that the syntax cannot take: an unclosed or badly numbered horizon.
bool ContextClauseIsMalformed(const String& typed, std::string& why) {
    THorizon h;
    return TypedHorizon(typed, h, why) == horizon_malformed;
}

// The horizon of a search word with a context clause: the one typed, held to what the spans
// hold (50 words to the left, 51 to the right), or 5 and 5 when none is typed. asTyped gets
// the horizon as typed.
THorizon HorizonOf(const String& typed, THorizon* asTyped = nullptr) {
    THorizon h;
    std::string why;
    if (TypedHorizon(typed, h, why) != horizon_typed)
        h = THorizon{};
    if (asTyped != nullptr)
        *asTyped = h;
    const int32_t centre = Wdef::HorizonToConcSpan(0, basic_types::at_left);
    return {centre - Wdef::HorizonToConcSpan(h.left, basic_types::at_left),
            Wdef::HorizonToConcSpan(h.right, basic_types::at_right) - centre};
}

std::string HorizonText(const THorizon& h) {
    return "[[" + std::to_string(h.left) + "," + std::to_string(h.right) + "]]";
}

// The alternatives of a typed word that parse to nothing (a lone "*" beside others), which
// items leaves out: split and parsed as items splits and parses them (the host's lists parse
// what is typed).
std::vector<String> EmptyAlternatives(const search_engines::TBaseSearchItems& items,
                                      const String& typed) {
    String rest = my_string_functions::StrippedDoubleSpaces(typed);
    const std::unique_ptr<rtl::TStringList> parts =
        search_parsing::SplitSWList(rest, items.fSplitting_at_slashes);
    std::vector<String> empty;
    for (int32_t j = 0; j < parts->Count(); ++j) {
        String alternative = parts->Get(j);
        const String asTyped = alternative;
        Wdef::TSearch_word_format_rec rec;
        search_parsing::Parsed_SearchWord(items.ignore_tags, alternative, rec);
        if (rec.search_text.empty())
            empty.push_back(asTyped);
    }
    return empty;
}

// Appends the entry of a hit of the text to the list; what fails there is the list's.
void Listed(TConcList& list, std::unique_ptr<TConcEntry> e, const TText& t) {
    try {
        // The hits of a text share its name.
        if (list.Count() > 0 && &list.Entry(list.Count() - 1)->file.str() == &e->file.str()) {
            conc_read::TTextFault::At(conc_read::fault_listing, t.shown);
            conc_read::TTextFault::At(conc_read::fault_list_full, t.shown);
        }
        list.Add(std::move(e));
    } catch (const std::bad_alloc&) {
        throw EListFull(list.Count(), true);
    } catch (const rtl::Exception&) {
        throw EListFull(list.Count(), false);
    }
    conc_read::TTextFault::At(conc_read::fault_searching, t.shown);
    conc_read::TTextFault::At(conc_read::fault_refused, t.shown);
}

// A place of a text: the start and the length of a hit.
using TPlace = std::pair<int64_t, int64_t>;

// Whether a search text is one word of a script written without spaces between words: every
// character a letter or digit (which continues a word), at least one of them Han, Hiragana,
// Katakana, Thai, Lao, Khmer or Myanmar and the others of those scripts or of none of its own
// (Common or Inherited, such as the prolonged sound mark and the combining marks).
bool WrittenWithoutSpaces(std::u16string_view word) {
    std::vector<uint16_t> types(word.size());
    intl::ClassifyW(kEnglish, intl::CT_CTYPE1, word.data(), static_cast<int32_t>(word.size()),
                    types.data());
    if (std::any_of(types.begin(), types.end(),
                    [](uint16_t t) { return (t & (intl::C1_ALPHA | intl::C1_DIGIT)) == 0; }))
        return false;
    bool unspaced = false;
    for (size_t i = 0; i < word.size();) {
        UChar32 c = 0;
        U16_NEXT(word.data(), i, word.size(), c);
        UErrorCode e = U_ZERO_ERROR;
        switch (uscript_getScript(c, &e)) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_THAI:
        case USCRIPT_LAO:
        case USCRIPT_KHMER:
        case USCRIPT_MYANMAR:
            unspaced = true;
            break;
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
            break;
        default:
            return false;
        }
    }
    return unspaced;
}

// The places where word's units stand in text, stepping one unit at a time, so that places
// that overlap count each.
int64_t PlacesStanding(std::u16string_view text, std::u16string_view word) {
    int64_t n = 0;
    for (size_t at = text.find(word); at != std::u16string_view::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// Sorts places, whose first sorted ones are in order already: those after them are sorted and
// merged in. The merge takes a buffer of at most as many places as were added, or none when it
// cannot have one.
void MergedIn(std::vector<TPlace>& places, std::ptrdiff_t sorted) {
    std::sort(places.begin() + sorted, places.end());
    std::inplace_merge(places.begin(), places.begin() + sorted, places.end());
}

} // namespace

EListFull::EListFull(int32_t listed, bool memory)
    : std::runtime_error((memory ? "not enough memory for the list of hits ("
                                 : "the list can hold no more hits (") +
                         std::to_string(listed) + " listed)") {}

bool TSearch::ParseWords(const std::vector<std::string>& words) {
    lcid_ = LanguageOfWords(words);
    words_ = std::make_unique<search_engines::TSearchWordItems>(Wdef::TIgnore_tag{}, lcid_, true);
    typed_.clear();
    typedOfEntry_.clear();
    // The keys of the entries so far that ignore case: an entry equal to one of them but for
    // case would list its hits again.
    std::unordered_set<String> caseless;
    for (const std::string& w : words) {
        const String typed = Wide(w);
        // The word as messages quote it: escaped, and cut when long.
        const std::string quoted =
            "search word \"" + Printable(w, controls_escaped, kWordShown) + "\"";
        std::string why;
        if (ContextClauseIsMalformed(typed, why)) {
            Message(quoted + ": " + why);
            return false;
        }
        const int32_t before = words_->Count();
        const std::vector<int32_t> added = words_->AddedSearchWords(typed);
        // The host takes a word of at most 65,535 units.
        auto tooLong = [](const search_engines::TBaseSearchItems& items, int32_t i) {
            return items.GetPtr(i)->search_text.size() > kLongestWord;
        };
        bool contextless = false, contextTooLong = false;
        for (const int32_t i : added) {
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(i);
            if (!item->has_file_based_context_word)
                continue;
            // A context clause must name a context word to look for.
            search_engines::TContextWordItems cw(Wdef::TIgnore_tag{}, lcid_, true);
            const std::vector<int32_t> context = item->sw_context_needed.empty()
                                                     ? std::vector<int32_t>{}
                                                     : cw.AddedSearchWords(item->sw_context_needed);
            contextless |= context.empty();
            contextTooLong |= std::any_of(context.begin(), context.end(),
                                          [&](int32_t c) { return tooLong(cw, c); });
        }
        // A word typed as an earlier one was adds nothing; one with an alternative typed as an
        // earlier entry was, or typed so but for case where neither is marked case-sensitive,
        // would search for that entry's hits again; and so would a word with two alternatives
        // equal but for case.
        bool repeats = added.empty() && words_->TypeInIndexOf(typed, true) >= 0, twice = false;
        std::unordered_map<String, int32_t> keys; // of this word's new entries that ignore case
        for (const int32_t i : added) {
            if (i < before) {
                repeats = true;
                continue;
            }
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(i);
            if (item->flags.Contains(my_types::myCaseIsSensitive))
                continue;
            String key = CaseKey(item->typed_in_text);
            if (caseless.count(key) > 0)
                repeats = true;
            // Alternatives typed identically share one entry.
            else if (const auto k = keys.emplace(std::move(key), i); k.first->second != i)
                twice = true;
        }
        if (repeats) {
            Message(quoted + " repeats an earlier one");
            return false;
        }
        if (twice) {
            Message(quoted + " repeats one of its own alternatives");
            return false;
        }
        if (added.empty() || contextless) {
            Message(quoted + " gives nothing to search for");
            return false;
        }
        if (std::any_of(added.begin(), added.end(),
                        [&](int32_t i) { return tooLong(*words_, i); })) {
            Message(quoted + " is longer than 65,535 characters");
            return false;
        }
        if (contextTooLong) {
            Message(quoted + ": its context word is longer than 65,535 characters");
            return false;
        }
        // The word is searched for without them.
        for (const String& a : EmptyAlternatives(*words_, typed))
            Message(quoted + ": its alternative \"" + Printable(a, controls_escaped, kWordShown) +
                    "\" gives nothing to search for");
        for (const int32_t i : added) {
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(i);
            THorizon typedH;
            const THorizon used = HorizonOf(item->typed_in_text, &typedH);
            if (item->has_file_based_context_word && used != typedH)
                Message(quoted + ": its context horizon " + HorizonText(typedH) +
                        " is wider than the span holds; " + HorizonText(used) + " is used");
        }
        for (auto& k : keys)
            caseless.insert(k.first);
        // Its entries are the ones it added, after those of the words before it.
        typed_.emplace_back().quoted = quoted;
        if (added.size() == 1) {
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(added[0]);
            if (!item->ambiguous && !item->has_file_based_context_word &&
                item->typed_in_text == item->search_text && WrittenWithoutSpaces(item->search_text))
                typed_.back().unspaced = Printable(item->search_text);
        }
        typedOfEntry_.resize(static_cast<size_t>(words_->Count()), typed_.size() - 1);
    }
    return true;
}

void TSearch::NameWordsThatAddedNothing() {
    for (const TWordFound& w : typed_)
        if (w.found && !w.added)
            Message(w.quoted + " finds nothing that an earlier word did not find");
}

void TSearch::NoteWordsInsideLongerWords() {
    for (const TWordFound& w : typed_)
        if (w.inside > 0)
            Message("\"" + w.unspaced + "\" also stands " + std::to_string(w.inside) +
                    (w.inside == 1 ? " time" : " times") +
                    " inside longer words; Chinese, Japanese and Thai texts have no spaces "
                    "between words, and *" +
                    w.unspaced + "* finds it there");
}

int32_t SearchSize(size_t characters) {
    return characters > search_engines::kMaxBufferCharacters ? -1
                                                             : static_cast<int32_t>(characters);
}

conc_walk::TOutcome TSearch::Search(const TText& t, TConcList& list) {
    using search_engines::TSearchFound_Rec;
    const auto* text = t.text.c_str();
    const int32_t n = SearchSize(t.text.size());
    if (n < 0) {
        constexpr size_t kSeparators = kLead + conc_read::kTrail;
        return conc_walk::TOutcome::Skipped(
            Printable(t.shown), "it has " + std::to_string(t.text.size() - kSeparators) +
                                    " characters, more than the " +
                                    std::to_string(search_engines::kMaxBufferCharacters -
                                                   kSeparators) +
                                    " a search takes");
    }
    std::vector<TSearchFound_Rec> hits;
    int32_t fileWords = -1;
    // Whether memory ran out for a hit taken from an engine. The engine turns whatever its event
    // raises into an error of its own; the search then fails for want of memory instead.
    bool noMemory = false;
    auto prepare = [&](search_engines::TSearchAndDoEngine& e, std::vector<TSearchFound_Rec>& into,
                       int32_t* words) {
        e.SetABuffer(nullptr, file_utils::fc_UTF16);
        // The size in characters, each two bytes of the buffer: per cent = index * 100 / n.
        e.PrepareForConcordancing(
            t.shown, text, nullptr, nullptr, n, n, 0, true, false,
            [&into, &noMemory, &t, this](rtl::TObject*, const TSearchFound_Rec& r) {
                try {
                    conc_read::TTextFault::At(conc_read::fault_hit, t.shown);
                    into.push_back(r);
                } catch (const std::bad_alloc&) {
                    noMemory = true;
                    throw;
                }
                report_.Progress().SetPercent(r.percent_of_file);
                return true;
            },
            [words](rtl::TObject*, const Wdef::TSearchStatsRec& s) {
                if (words != nullptr && *words < 0)
                    *words = s.number[wdef_mini::word_stats];
            });
        MarkSections(e, t.text);
    };
    auto searchAndDo = [&noMemory](search_engines::TSearchAndDoEngine& e,
                                   Wdef::TSearch_word_format_rec* item, int32_t number) {
        e.ClearChunkTextStats();
        try {
            e.SearchAndDo(item, number);
        } catch (const rtl::Exception&) {
            if (noMemory)
                throw std::bad_alloc();
            throw;
        }
    };
    search_engines::TSearchAndDoEngine engine(lcid_);
    prepare(engine, hits, &fileWords);
    // Shared by the hits of the text.
    const conc_list::TSharedString file = Storable(t.shown);
    // The characters of the text itself, without the separators.
    const int64_t length = static_cast<int64_t>(t.text.size()) - kLead - conc_read::kTrail;
    // The places listed from the text, by start and length: a place that another word (or
    // another alternative) found already is not listed again, the entry being the same. An
    // entry finds each start once, so one entry alone needs no record; with more, each entry's
    // new places are sorted and merged in once it is searched.
    const bool recorded = words_->Count() > 1;
    std::vector<TPlace> places;
    // Per typed word, what it found in this text; counted only once the text is searched whole.
    std::vector<TWordFound> found(typed_.size());
    for (int32_t w = 0; w < words_->Count(); ++w) {
        Wdef::TSearch_word_format_rec* item = words_->GetPtr(w);
        // The places of the earlier entries, sorted; this entry's follow them.
        const auto earlier = static_cast<std::ptrdiff_t>(places.size());
        hits.clear();
        searchAndDo(engine, item, w);
        std::vector<int32_t> contextWords; // word numbers of the context word's hits
        THorizon horizon;
        if (item->has_file_based_context_word && !item->sw_context_needed.empty()) {
            horizon = HorizonOf(item->typed_in_text);
            search_engines::TContextWordItems cw(Wdef::TIgnore_tag{}, lcid_, true);
            cw.AddedSearchWords(item->sw_context_needed);
            search_engines::TAdditionalSearchAndDoEngine extra(lcid_);
            std::vector<TSearchFound_Rec> found;
            prepare(extra, found, nullptr);
            for (int32_t c = 0; c < cw.Count(); ++c)
                searchAndDo(extra, cw.GetPtr(c), c);
            for (const auto& f : found)
                if (f.hit_pos_in_characters >= kLead) // as for the hits, below
                    contextWords.push_back(f.count_stats.number[wdef_mini::word_stats]);
        }
        const size_t typed = typedOfEntry_[static_cast<size_t>(w)];
        TWordFound& of = found[typed];
        if (!typed_[typed].unspaced.empty()) {
            // Where it stands but was not found, it stands inside a longer word.
            const auto alone =
                std::count_if(hits.begin(), hits.end(), [](const TSearchFound_Rec& h) {
                    return h.hit_pos_in_characters >= kLead;
                });
            of.inside += std::max<int64_t>(PlacesStanding(t.text, item->search_text) - alone, 0);
        }
        for (const TSearchFound_Rec& h : hits) {
            const int32_t at = h.count_stats.number[wdef_mini::word_stats];
            if (item->has_file_based_context_word &&
                std::none_of(contextWords.begin(), contextWords.end(), [&](int32_t c) {
                    return c != at && c >= at - horizon.left && c <= at + horizon.right;
                }))
                continue;
            const int64_t pos = h.hit_pos_in_characters;
            const int64_t len = std::max({h.hit_characters, h.exact_hit_len, 1});
            // The separator before the text is no text: a hit that begins in it is either
            // found again from the text's first character or is there only through it.
            if (pos < kLead)
                continue;
            of.found = true;
            const TPlace place{pos - kLead, len};
            if (recorded) {
                if (std::binary_search(places.begin(), places.begin() + earlier, place))
                    continue;
                places.push_back(place);
            }
            of.added = true;
            auto e = std::make_unique<TConcEntry>(&list, list.Patroa);
            e->file = file;
            e->position = static_cast<int32_t>(pos - kLead);
            e->hit_len = static_cast<int32_t>(len);
            // The stored hit is cut to what a stored string may hold; hit_len keeps its length.
            e->hit = Storable(t.text.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
            e->left = ContextBefore(t.text, static_cast<size_t>(pos));
            e->right = ContextAfter(t.text, static_cast<size_t>(pos + len));
            e->word = at;
            e->number = h.count_stats.number;
            e->place = h.count_stats.position;
            // Where the hit starts in the text's own characters, in tenths of a per cent: 0 at
            // the first, and below 1000 at the last.
            e->permille = static_cast<int32_t>((pos - kLead) * 1000 / std::max<int64_t>(length, 1));
            e->ComputeSortWords(lcid_);
            Listed(list, std::move(e), t);
        }
        MergedIn(places, earlier);
    }
    totalWords_ += std::max(fileWords, 0);
    for (size_t i = 0; i < found.size(); ++i) {
        typed_[i].found |= found[i].found;
        typed_[i].added |= found[i].added;
        typed_[i].inside += found[i].inside;
    }
    return conc_walk::TOutcome::Read();
}

} // namespace conc_search
