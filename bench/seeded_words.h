// Seeded texts of words drawn at random from a short list, for the benchmarks that convert or
// classify text in bulk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qx_bench {

// Words drawn uniformly from words, each followed by a separator: separators[s] for a draw s of
// 0..15 below separators.size(), a space for the others; at least size units (the caller cuts).
template <class Str>
Str SeededWordText(const std::vector<Str>& words, uint32_t seed, size_t size,
                   const std::vector<Str>& separators) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> sep(0, 15);
    const Str space(1, static_cast<typename Str::value_type>(' '));
    Str text;
    text.reserve(size + 64);
    while (text.size() < size) {
        text += words[pick(rng)];
        const size_t s = static_cast<size_t>(sep(rng));
        text += s < separators.size() ? separators[s] : space;
    }
    return text;
}

} // namespace qx_bench
