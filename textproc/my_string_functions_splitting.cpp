/*
 * Small helpers on rtl::String. They join items with a separator that appears only once something
 * is collected, cut at commas or at a mark, wrap at a break text into CR LF lines, reverse by code
 * point and space characters out. Each builds a new result from its const inputs.
 */
#include "textproc/my_string_functions_splitting.h"

#include <algorithm>

#include "foundation/my_kpSmall.h"

namespace my_string_functions {

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

rtl::String AddToListWithSeparatorIfNeeded(const rtl::String& list, const rtl::String& item,
                                           const rtl::String& separator) {
    if (list.empty()) {
        return item;
    }
    return list + separator + item;
}

// Each step only checks whether the result so far is empty, so empty items at the start vanish
// while later ones still add separators: {"x", "", ""} gives "x++".
rtl::String StrSeparatedWithChar(std::span<const rtl::String> items, const rtl::String& separator) {
    rtl::String result;
    for (const rtl::String& item : items) {
        result = AddToListWithSeparatorIfNeeded(result, item, separator);
    }
    return result;
}

std::unique_ptr<rtl::TStringList> CommaSeparatedStrings(const rtl::String& s) {
    auto list = std::make_unique<rtl::TStringList>();
    size_t from = 0;
    for (;;) {
        // Yields before every comma search, including the last one that finds none.
        my_kpSmall::MyYieldProcess();
        const size_t comma = s.find(u',', from);
        if (comma == rtl::String::npos) {
            break;
        }
        list->Add(rtl::Trim(std::u16string_view(s).substr(from, comma - from)));
        from = comma + 1;
    }
    // A trailing comma leaves from at the end, so no empty last piece is added; "a, " still gives
    // "a" and "" because the blank is trimmed only after this test.
    if (from < s.size()) {
        list->Add(rtl::Trim(std::u16string_view(s).substr(from)));
    }
    return list;
}

TTwoStringHalves StringHalvesSplitAtMark(const rtl::String& mark, const rtl::String& s) {
    // An empty mark would be found at index 0; treating it as absent keeps all of s in before.
    const size_t p = mark.empty() ? rtl::String::npos : s.find(mark);
    if (p == rtl::String::npos) {
        return {s, {}};
    }
    return {s.substr(0, p), s.substr(p + mark.size())};
}

rtl::String StringInNCharacterChunks(const rtl::String& s, const rtl::String& prefix,
                                     const rtl::String& breakAt, int32_t n) {
    rtl::String result;
    result.reserve(s.size() + prefix.size() + 8);
    size_t lineStart = 0;
    if (!breakAt.empty()) {
        // Searching from lineStart + n makes each break start at least n characters into the line,
        // and a negative n counts as 0. Every cut moves lineStart past the found position, so the
        // loop always advances.
        const size_t minOffset = static_cast<size_t>(std::max(n, 0));
        for (;;) {
            const size_t p = s.find(breakAt, lineStart + minOffset);
            if (p == rtl::String::npos) {
                break;
            }
            result += prefix;
            result.append(s, lineStart, p + 1 - lineStart);
            result += u"\r\n";
            lineStart = p + 1;
        }
    }
    result += prefix;
    result.append(s, lineStart);
    return result;
}

rtl::String BackwardsStr(const rtl::String& s) {
    // Reversing turns each high-low surrogate pair into low-high. The loop swaps it back and skips
    // the repaired pair, so units a H L b become b L H a and then b H L a.
    rtl::String result(s.rbegin(), s.rend());
    // Put each surrogate pair back in its order.
    for (size_t i = 0; i + 1 < result.size(); ++i) {
        if (IsLowSurrogate(result[i]) && IsHighSurrogate(result[i + 1])) {
            std::swap(result[i], result[i + 1]);
            ++i;
        }
    }
    return result;
}

rtl::String InterspersedWithSpaces(const rtl::String& s) {
    rtl::String result;
    result.reserve(s.size() * 2);
    for (char16_t c : s) {
        result.push_back(u' ');
        result.push_back(c);
    }
    return result;
}

} // namespace my_string_functions
