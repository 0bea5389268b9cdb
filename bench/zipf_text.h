// The vocabulary of the benchmarks' seeded English-like texts: common words first, then
// pseudo-words of English-like syllables, drawn by a Zipf law over their ranks.
#pragma once

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qx_bench {

// The common words, then pseudo-words made from rng, up to `types` entries in rank order.
inline std::vector<std::string> EnglishLikeVocabulary(std::mt19937& rng, size_t types = 20000) {
    static const char* const kWords[] = {
        "the",     "of",      "and",      "to",      "a",         "in",       "is",      "that",
        "it",      "was",     "for",      "on",      "with",      "as",       "his",     "they",
        "be",      "at",      "one",      "have",    "this",      "from",     "by",      "word",
        "but",     "what",    "some",     "we",      "can",       "out",      "other",   "were",
        "all",     "there",   "when",     "walk",    "walking",   "walked",   "test",    "tent",
        "text",    "tempest", "thing",    "nothing", "morning",   "evening",  "being",   "going",
        "corpus",  "concord", "keywords", "list",    "frequency", "language", "reading", "sentence",
        "teacher", "student", "through",  "between", "another",   "example",  "meaning"};
    static const char* const kOnsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "l",  "m",
                                          "n",  "p",  "r",  "s",  "t",  "v",  "w",  "br",
                                          "st", "pl", "gr", "sh", "ch", "th", "tr", "qu"};
    static const char* const kNuclei[] = {"a", "e", "i", "o", "u", "ea", "ou", "ai", "ie"};
    static const char* const kCodas[] = {"",   "n",  "r",  "s",  "t",   "l",  "m",
                                         "nd", "ng", "st", "ck", "ing", "ed", "er"};
    std::vector<std::string> vocabulary(std::begin(kWords), std::end(kWords));
    while (vocabulary.size() < types) {
        std::string w;
        const int syllables = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < syllables; ++k) {
            w += kOnsets[rng() % std::size(kOnsets)];
            w += kNuclei[rng() % std::size(kNuclei)];
            w += kCodas[rng() % std::size(kCodas)];
        }
        vocabulary.push_back(w);
    }
    return vocabulary;
}

// Picks a rank of n by a Zipf law (weight 1 / rank).
inline std::discrete_distribution<size_t> ZipfRanks(size_t n) {
    std::vector<double> weights(n);
    for (size_t i = 0; i < n; ++i) {
        weights[i] = 1.0 / static_cast<double>(i + 1);
    }
    return std::discrete_distribution<size_t>(weights.begin(), weights.end());
}

} // namespace qx_bench
