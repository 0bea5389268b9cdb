// The concordance host's search: the search words parsed (alternatives, wildcards, context
// words with their horizons), each text searched with the search engine, and each hit made a
// list entry with its contexts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_read.h"
#include "examples/concordance/conc_show.h"
#include "textproc/search_engines.h"

namespace conc_search {

// The list of hits can take no more (memory ran out for it, or it holds as many entries as a
// list may): the run cannot go on. what() says which.
class EListFull : public std::runtime_error {
public:
    EListFull(int32_t listed, bool memory);
};

// The size a text of that many characters (its separators included) is given to the search
// engine as, in characters; -1 for a text longer than the engine searches.
int32_t SearchSize(size_t characters);

class TSearch {
public:
    explicit TSearch(conc_show::TReporter& report) : report_(report) {}
    // Takes the words as typed; false, with a message, for one that cannot be searched for.
    // The language of the search follows from the words.
    bool ParseWords(const std::vector<std::string>& words);
    // Adds an entry to list for each place in the text that the words find, one for a place
    // (its start and length) however many words find it; skipped, not said, for a text
    // longer than the search engine takes, which is not searched. A text that cannot be
    // searched throws (std::bad_alloc for want of memory, rtl::Exception for a buffer the
    // engine refuses), and so does memory that runs out for the list (EListFull); the hits
    // already listed stay, for the caller to take back, and the text counts for no word.
    conc_walk::TOutcome Search(const conc_read::TText& t, conc_list::TConcList& list);
    // Names each word that found places in the texts searched, every one of them found by an
    // earlier word too, so that it added none to the list.
    void NameWordsThatAddedNothing();
    // Names each plain word in a script written without spaces (Chinese, Japanese, Thai, Lao,
    // Khmer, Myanmar) that stands inside longer words of the texts searched, with how often,
    // and the wildcards that find it there.
    void NoteWordsInsideLongerWords();

    uint32_t Lcid() const { return lcid_; }
    // The words of the texts searched.
    int64_t TotalWords() const { return totalWords_; }

private:
    conc_show::TReporter& report_;
    uint32_t lcid_ = 0x0409;
    std::unique_ptr<search_engines::TSearchWordItems> words_;
    int64_t totalWords_ = 0;
    // Per typed word: how messages quote it, whether it found a place and whether it found one
    // that no earlier word had; and the typed word each engine entry comes from. A plain word
    // whose letters are in a script written without spaces is counted where it stands inside
    // longer words.
    struct TWordFound {
        std::string quoted;
        bool found = false, added = false;
        std::string unspaced; // that word as a message shows it; "" for any other
        int64_t inside = 0;
    };
    std::vector<TWordFound> typed_;
    std::vector<size_t> typedOfEntry_;

    void Message(const std::string& s) { report_.Message(s); }
};

} // namespace conc_search
