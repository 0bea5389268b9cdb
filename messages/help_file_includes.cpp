/*
 * Finds a help topic by number: it scans the include file line by line, takes the digits after
 * each line's first "=" and returns the name at the start of the first line whose digits equal the
 * number asked for. The digits are parsed by hand so that a run too big for Int32 matches nothing
 * instead of wrapping.
 */
#include "messages/help_file_includes.h"

#include <cstdint>

#include "rtl/stringlist.h"

namespace help_file_includes {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number the digit run at i gives; false for no digits or a value past the Int32 range.
bool DigitRunValue(const rtl::String& s, size_t i, int32_t& value) {
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    int64_t v = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        v = v * 10 + (s[i] - u'0');
        // Checked after each digit, so v stays well inside int64 and a run such as 99999999999
        // fails at its tenth digit.
        if (v > INT32_MAX)
            return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

} // namespace

rtl::String NameFromNumber(int32_t Number, const rtl::String& IncludeFile) {
    rtl::TStringList lines;
    lines.LoadFromFile(IncludeFile);
    for (int32_t n = 0; n < lines.Count(); ++n) {
        const rtl::String line = rtl::Trim(lines.Strings(n));
        size_t i = line.find(u'=');
        if (i == rtl::String::npos)
            continue;
        ++i;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        int32_t value = 0;
        if (!DigitRunValue(line, i, value) || value != Number)
            continue;
        size_t end = 0;
        // Trimming removed any leading blanks, so for "Topic_name = 42" end stops at the blank
        // after the name and "Topic_name" is returned.
        while (end < line.size() && line[end] > u' ')
            ++end;
        return line.substr(0, end);
    }
    return {};
}

} // namespace help_file_includes
