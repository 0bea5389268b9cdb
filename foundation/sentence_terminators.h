// The punctuation tables of the sentence splitter: the basic sentence-ending marks, the other
// scripts' sentence-ending marks, and punctuation that does not end a sentence, each in
// ascending order, plus constant-time membership tests with the same results as scanning them.
#pragma once

#include <array>

namespace sentence_terminators {

// "!", ".", "?".
extern const std::array<char16_t, 3> basic_sent_terminators;
extern const std::array<char16_t, 63> other_sent_terminators;
extern const std::array<char16_t, 276> punct_not_ending_sent;

bool IsBasicSentTerminator(char16_t c);
bool IsOtherSentTerminator(char16_t c);
bool IsPunctNotEndingSent(char16_t c);

} // namespace sentence_terminators
