/*
 * Splits a string in one pass, cutting a piece at each separator and always adding the rest at the
 * end; the overload without a separator splits at CR.
 */
#include "textproc/my_string_functions_lists.h"

namespace my_string_functions {

std::unique_ptr<rtl::TStringList> StringListFromString(char16_t sep, const rtl::String& s) {
    auto list = std::make_unique<rtl::TStringList>();
    const bool trimmed = sep < u'\x21';
    const auto add = [&](size_t from, size_t to) {
        const std::u16string_view piece(s.data() + from, to - from);
        list->Add(trimmed ? rtl::Trim(piece) : rtl::String(piece));
    };
    size_t start = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != sep) {
            ++i;
            continue;
        }
        add(start, i);
        start = i + 1;
        // Skipping the LF here keeps it out of the next piece: ",\nx" split at "," gives "" and
        // "x".
        if (start < s.size() && s[start] == u'\n') {
            ++start;
        }
        i = start;
    }
    add(start, s.size());
    return list;
}

std::unique_ptr<rtl::TStringList> StringListFromString(const rtl::String& s) {
    return StringListFromString(u'\r', s);
}

} // namespace my_string_functions
