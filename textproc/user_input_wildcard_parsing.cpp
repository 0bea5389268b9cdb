/*
 * Generic string steps for typed search symbols. They translate a symbol's first character into an
 * element code, hold quoted symbols as single characters counted from a base and restore them
 * unquoted, and convert the wildcards of a tag pattern.
 */
#include "textproc/user_input_wildcard_parsing.h"

#include <algorithm>

namespace user_input_wildcard_parsing {

bool Parse_Translate(rtl::String& s, const rtl::String& symbol, char16_t code) {
    // An empty symbol would match at every position, so it translates nothing.
    if (symbol.empty()) {
        return false;
    }
    bool found = false;
    size_t at = s.find(symbol);
    while (at != rtl::String::npos) {
        s[at] = code;
        found = true;
        // Searching from one past the last find lets overlapping occurrences count: "}}}}" gets
        // codes at 0 and 1.
        at = s.find(symbol, at + 1);
    }
    return found;
}

void Parse_RetainOne(rtl::String& s, char16_t code, const rtl::String& quoted) {
    s = rtl::StringReplace(s, quoted, rtl::String(1, code), {rtl::rfReplaceAll});
}

void Parse_Retain(rtl::String& s, int32_t base) {
    // Every quoted symbol begins with a double quote.
    if (s.find(u'"') == rtl::String::npos) {
        return;
    }
    for (size_t i = 0; i < quoted_symbols.size(); ++i) {
        Parse_RetainOne(s, static_cast<char16_t>(base + static_cast<int32_t>(i)),
                        quoted_symbols[i]);
    }
}

void Parse_RestoreOne(rtl::String& s, char16_t code, const rtl::String& quoted) {
    // Trimming and then dropping the quotes turns "\"==\"" into "==" and "\"/\\\"" into "/\\".
    rtl::String symbol = rtl::Trim(quoted);
    std::erase(symbol, u'"');
    s = rtl::StringReplace(s, rtl::String(1, code), symbol, {rtl::rfReplaceAll});
}

void Parse_Restore(rtl::String& s, int32_t base) {
    const auto held = [base](char16_t c) {
        return c >= base && c < base + static_cast<int32_t>(quoted_symbols.size());
    };
    // Nothing is restored when no held character is present.
    if (std::none_of(s.begin(), s.end(), held)) {
        return;
    }
    for (size_t i = 0; i < quoted_symbols.size(); ++i) {
        Parse_RestoreOne(s, static_cast<char16_t>(base + static_cast<int32_t>(i)),
                         quoted_symbols[i]);
    }
}

rtl::String TagWildcardConverted(const rtl::String& s) {
    rtl::String result = s;
    for (const TWildcardConverter& pair : tag_wildcards_converters) {
        const rtl::String quoted{u'"', pair.wildcard, u'"'};
        // The quoted form is looked for first and wins; only the first occurrence of either form
        // is converted.
        const size_t at = result.find(quoted);
        if (at != rtl::String::npos) {
            result.replace(at, quoted.size(), 1, pair.wildcard);
        } else {
            const size_t bare = result.find(pair.wildcard);
            if (bare != rtl::String::npos) {
                result[bare] = pair.code;
            }
        }
    }
    return result;
}

} // namespace user_input_wildcard_parsing
