/*
 * Turns a typed search entry into the records the word finder walks. SplitSWList first cuts the
 * entry into alternatives at "/". Parsed_SearchWord then strips each alternative's context clause,
 * runs Parse_SWChunk and fills the case copies, while UnParsed_SearchWord only reads the markers.
 * Parse_SWChunk works on one string in a fixed order: markers, quoted symbols held as private-use
 * characters, the any-word asterisk, held hex hashes, wildcard codes, the line-break symbol, tag
 * codes, readable codes, and finally the quoted symbols restored. Each step sees only what the
 * earlier ones left, so no step takes another's characters.
 */
#include "textproc/search_parsing.h"

#include <algorithm>

#include "foundation/Useful_Classes.h"
#include "foundation/WinGenOk.h"
#include "intl/casing.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions.h"
#include "textproc/user_input_wildcard_parsing.h"

namespace search_parsing {

using my_types::TMySearchFlags;
using rtl::String;
namespace wp = user_input_wildcard_parsing;

namespace {

// While a word is parsed, the "#" of a typed hexadecimal code ("#x41;") is held as this
// character so that the digit-run wildcard does not take it; it is put back just before the
// readable codes are read. Next after the quoted symbols' characters.
constexpr char16_t kHeldCodeHash =
    static_cast<char16_t>(kQuotedSymbolBase + wp::quoted_symbols.size());

// Written over the asterisk of each " * " by Parse_SWChunk; it lies in the 26 to 31 range that
// HoldsWildcardCode looks for.
constexpr char16_t kAnyWordCode = 26;

bool IsOneOf(char16_t c, std::u16string_view chars) {
    return chars.find(c) != std::u16string_view::npos;
}

bool StartsWith(const String& s, std::u16string_view x) {
    return s.size() >= x.size() && std::u16string_view(s).substr(0, x.size()) == x;
}

bool EndsWith(const String& s, std::u16string_view x) {
    return s.size() >= x.size() && std::u16string_view(s).substr(s.size() - x.size()) == x;
}

// Holds the "#" of each typed "#" signal(s) hex-digit(s) ";" code.
void HoldHexCodes(String& s) {
    const std::u16string_view signals = WinGenOk::HexSignalStr;
    const std::u16string_view hexDigits = WinGenOk::HexCharactersStr;
    // Each search starts one past the last "#", so every "#" is looked at once, and holding one
    // moves no other. In "#65;" no signal character follows, so k equals at + 1 and the "#" stays;
    // it later becomes a digit run.
    for (size_t at = s.find(u'#'); at != String::npos; at = s.find(u'#', at + 1)) {
        size_t k = at + 1;
        while (k < s.size() && IsOneOf(s[k], signals)) {
            ++k;
        }
        size_t m = k;
        while (m < s.size() && IsOneOf(s[m], hexDigits)) {
            ++m;
        }
        // A code is held only with at least one signal character, then at least one hex digit,
        // then a ";" right after them; a run that reaches the end of s is not held.
        if (k > at + 1 && m > k && m < s.size() && s[m] == u';') {
            s[at] = kHeldCodeHash;
        }
    }
}

} // namespace

// Trace of "a//b/": the "/" at 1 splits off "a" and start becomes 2. k then starts at 3, so the
// "/" at 2 is never looked at, and the last "/" is the final character, which leaves "/b/" as the
// second alternative.
std::unique_ptr<rtl::TStringList> SplitSWList(String& s, bool split) {
    auto list = std::make_unique<rtl::TStringList>();
    // The alternative being read starts at start; a "/" at its first position, or at the last
    // position of s, never splits. One pass, so that many alternatives take linear time.
    size_t start = 0;
    if (split) {
        size_t k = start + 1;
        while (k + 1 < s.size()) {
            // A "/" touching a double quote belongs to a quoted "/" symbol, and one followed by a
            // backslash begins the line-break symbol.
            if (s[k] == u'/' && s[k - 1] != u'"' && s[k + 1] != u'"' && s[k + 1] != u'\\') {
                list->Add(s.substr(start, k - start));
                start = k + 1;
                k = start + 1;
            } else {
                ++k;
            }
        }
        // Drops the alternatives already listed so that s keeps only the last one. That one is
        // non-empty, because every split leaves at least one character after it.
        s.erase(0, start);
    }
    // Only an empty entry gives an empty list.
    if (!s.empty()) {
        list->Add(s);
    }
    return list;
}

// The "*" here only sees asterisks that Parse_SWChunk has not already turned into code 26. The
// result is that of the last call alone, so it tells nothing about the first four symbols.
bool DoMainParse_Translates(String& s) {
    wp::Parse_Translate(s, u"^", 30);
    wp::Parse_Translate(s, u"#", 27);
    wp::Parse_Translate(s, u"*", 29);
    wp::Parse_Translate(s, u"?", 28);
    return wp::Parse_Translate(s, wp::any_string_symbol_str, 21);
}

bool ContainsPairedTagMarkup(const Wdef::TIgnore_tag& tags, String& s) {
    bool found = false;
    // Six pair slots are read; a zero character means that side of the slot is unset.
    for (size_t i = 0; i < 6; ++i) {
        const char16_t open = tags.chars[Wdef::tag_on][i];
        const char16_t close = tags.chars[Wdef::tag_off][i];
        if (open != 0 && wp::Parse_Translate(s, String(1, open), 25)) {
            found = true;
        }
        // A closing character is translated only while the result holds; with "<>" alone, "b>"
        // keeps its ">".
        if (found && close != 0 && !wp::Parse_Translate(s, String(1, close), 24)) {
            found = false;
        }
    }
    return found;
}

void Parse_SWChunk(const Wdef::TIgnore_tag& tags, bool& contains_a_tag, String& s,
                   TMySearchFlags& flags) {
    // Reads the markers into flags; the tests show that they also leave s, so "*walk" goes on as
    // "walk".
    flags = Useful_Classes::FlagsFromSW(s);
    // Quoted symbols become private-use characters first, so that no later step sees their
    // wildcard characters; Parse_Restore at the end gives them back without quotes.
    wp::Parse_Retain(s, kQuotedSymbolBase);
    // find returns the blank before the asterisk, hence at + 1. Each pass searches from the start,
    // and a rewritten asterisk no longer matches, so "a * * b" gets both asterisks through the
    // shared blank. This must come before DoMainParse_Translates, which would take the asterisk as
    // code 29.
    for (size_t at = s.find(wp::any_word_symbol_char); at != String::npos;
         at = s.find(wp::any_word_symbol_char)) {
        s[at + 1] = kAnyWordCode;
    }
    HoldHexCodes(s);
    DoMainParse_Translates(s);
    const String crlf = wp::crlf_symbol_string;
    // The symbol becomes a readable code written after the wildcard step, so its "#" is not taken
    // for a digit run. Only one end is handled, the end first; a symbol in the middle stays as
    // typed.
    if (EndsWith(s, crlf)) {
        s.resize(s.size() - crlf.size());
        s += u"#x13;";
    } else if (StartsWith(s, crlf)) {
        s.replace(0, crlf.size(), u"#x10;");
    }
    contains_a_tag = ContainsPairedTagMarkup(tags, s);
    // The held hashes come back only after every translation, so the next call reads "#x41;" as
    // "A". The character a code gives is literal: "#x2A;" yields "*", not code 29.
    std::replace(s.begin(), s.end(), kHeldCodeHash, u'#');
    s = my_string_functions::QXFormattedReadableStringToWorkString(s);
    wp::Parse_Restore(s, kQuotedSymbolBase);
}

void FillSearchWordCopies(Wdef::TSearch_word_format_rec& rec) {
    const String& text = rec.search_text;
    rec.copies[Wdef::unchanged_copy] = text;
    rec.copies[Wdef::upper_copy] = intl::PlainUpperCased(text);
    rec.copies[Wdef::lower_copy] = intl::PlainLowerCased(text);
    const String& upper = rec.copies[Wdef::upper_copy];
    if (!upper.empty()) {
        // For an empty word the title copy is left untouched.
        rec.copies[Wdef::title_copy] = upper.substr(0, 1) + rec.copies[Wdef::lower_copy].substr(1);
    }
}

namespace {

void ReadSpan(const String& text, basic_types::TRightOrLeft side,
              basic_types::TConcordance_span& span) {
    int32_t words = 0;
    // Text that is not an integer after trimming leaves span as it was, which is the zeroed
    // record's value.
    if (rtl::TryStrToInt(rtl::Trim(text), words)) {
        span = Wdef::HorizonToConcSpan(words, side);
    }
}

bool HoldsWildcardCode(const String& s) {
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= 26 && c <= 31; });
}

} // namespace

void Parsed_SearchWord(const Wdef::TIgnore_tag& tags, String& typed,
                       Wdef::TSearch_word_format_rec& rec) {
    // The leading blank is part of the clause, so "bank context:=river" matches but "context:=" at
    // the very start does not.
    static constexpr std::u16string_view contextClause = u" context:=";
    rec = Wdef::TSearch_word_format_rec{};
    rec.typed_in_text = typed;

    // Only the first clause is taken. typed is cut before its blank, and the context text after
    // the clause is trimmed.
    const size_t at = typed.find(contextClause);
    if (at != String::npos) {
        rec.has_file_based_context_word = true;
        String context = rtl::Trim(std::u16string_view(typed).substr(at + contextClause.size()));
        typed.resize(at);
        const size_t open = context.find(u"[[");
        // Spans are read only when a "]]" follows the "[["; otherwise, as with "river [[5,5", the
        // whole trimmed text is the context word.
        const size_t close = open == String::npos ? String::npos : context.find(u"]]", open + 2);
        if (close != String::npos) {
            const String inner = context.substr(open + 2, close - open - 2);
            context = rtl::Trim(std::u16string_view(context).substr(0, open));
            const size_t comma = inner.find(u',');
            // Without a comma neither span is read, so "[[5]]" keeps both defaults.
            if (comma != String::npos) {
                ReadSpan(inner.substr(0, comma), basic_types::at_left,
                         rec.sw_context_spans.leftmost);
                ReadSpan(inner.substr(comma + 1), basic_types::at_right,
                         rec.sw_context_spans.rightmost);
            }
        }
        rec.sw_context_needed = context;
    }

    Parse_SWChunk(tags, rec.contains_a_tag, typed, rec.flags);
    rec.search_text = my_string_functions::WideTrimSpaceOnly(typed);
    // Any change from the typed text counts, whether from trimming, markers, a context clause or
    // codes; "cat" and "=a=" stay unambiguous.
    rec.ambiguous = rec.typed_in_text != rec.search_text || HoldsWildcardCode(rec.search_text);
    FillSearchWordCopies(rec);
}

// rec is zeroed so that nothing of a previous word remains. Wildcards are not translated, so
// ambiguous is true only when reading the markers changed typed.
void UnParsed_SearchWord(String& typed, Wdef::TSearch_word_format_rec& rec) {
    rec = Wdef::TSearch_word_format_rec{};
    rec.typed_in_text = typed;
    rec.flags = Useful_Classes::FlagsFromSW(typed);
    rec.search_text = typed;
    rec.ambiguous = rec.typed_in_text != rec.search_text;
    FillSearchWordCopies(rec);
}

} // namespace search_parsing
