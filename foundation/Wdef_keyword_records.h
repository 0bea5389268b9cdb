// One entry of a key-word list: the word's frequencies in the text and in the reference
// corpus, with its keyness scores.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/Pointer_UTILS.h"
#include "foundation/Wdef_definition_lists.h"
#include "foundation/wdef_mini.h"

namespace Wdef {

struct TKeyword_entry_rec {
    wdef_mini::Ttwo_KWlongints f{}; // frequency in the text (0) and the reference corpus (1)
    float LL = 0;                   // log-likelihood; negative for a word rarer than expected
    int32_t n_texts = 0;            // texts in which the word is key
    float BIC_Score = 0;            // LL - ln(total tokens), from the positive LL
    float unused_Percentdiff = 0;
    float LogRatio = 0; // log2 of the ratio of the two relative frequencies
    bool negative_score = false;
    std::array<uint8_t, 3> spareBs{};
    int32_t ref_corpus_n_texts = 0;
    std::array<uint8_t, 8> spare{};
    // The word's lemma forms, owned by the entry.
    std::unique_ptr<TMyStreamableStringlist> lemma_words;
    // The word, its prefix or tag and its suffix; the shared empty string when there is none.
    const char16_t* w = Pointer_UTILS::nowt;
    const char16_t* prefix_or_tag = Pointer_UTILS::nowt;
    const char16_t* suffix = Pointer_UTILS::nowt;
};

} // namespace Wdef
