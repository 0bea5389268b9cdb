// The readable form of line breaks, tabs and wildcards in texts the user edits, and the rule
// for where the wanted part of a text starts and ends.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/strings.h"

namespace Wdef {

// Whether a text-selection rule includes or excludes, and how its conditions combine.
enum Ttext_select : uint8_t { incluir_and, incluir_or, excluir_and, excluir_or };

enum TTextSeek : uint8_t { ts_string, ts_sentence_end, ts_n_chars };

struct TTextSelectSubrec {
    int32_t length_of_seek = 0; // length of seekStart
    Ttext_select ato_necessario = incluir_and;
    int16_t nChars = 0; // characters wanted, for ts_n_chars
    TTextSeek how = ts_string;
    bool contains_wildcard = false;
};

// Where a text's wanted part starts and ends: a start text, wildcard codes, then an end text.
struct TSelectTextFile_RecW {
    std::array<char16_t, 81> seekStart{};  // up to 80 characters and a NUL
    std::array<char16_t, 81> seekEnd{};    // up to 80 characters and a NUL
    std::array<char16_t, 11> seek_wilds{}; // up to 10 wildcard codes and a NUL
    TTextSelectSubrec subrec;
};

// The finder's codes 29, 28, 27 become "*", "?", "#"; each CR LF becomes "<Enter>" and each
// TAB "<Tab>".
rtl::String EncodedCRLFTABToReadableStr(const rtl::String& s);
// The reverse: "*", "?" and "#" with a character on both sides, neither a double quote,
// become codes 29, 28, 27 (one in double quotes or at either end stays itself); "<Enter>"
// becomes CR LF and "<Tab>" a TAB.
rtl::String EncodedCRLFTAB(const rtl::String& s);

// The rule a typed text gives: its tag wildcards become codes; characters of codes 14 to 31
// are wildcard codes, the others go to the start text before the first code and to the end
// text after it. "<100>" seeks 100 characters, "auto" a sentence end. At most 80 characters of
// each text and 10 codes are kept.
TSelectTextFile_RecW StringToTSelectTextFile_RecW(const rtl::String& s);
// The start text, the wildcard codes as their characters ("~", "^", "*", "?", "#" for codes
// 31 to 27), then the end text.
rtl::String TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec);

} // namespace Wdef
