/*
 * Adds, removes and tests a pair of bracket characters at the two ends of a text, treating each
 * end on its own. The angle and round forms only pass fixed pairs to the three general routines.
 * It also quotes a trimmed text and appends a check mark at most once.
 */
#include "textproc/my_string_functions_brackets.h"

namespace my_string_functions {

namespace {

constexpr char16_t kCheckMark = u'\u2713';

} // namespace

rtl::String BracketedWith(const rtl::String& s, char16_t open, char16_t close) {
    rtl::String result;
    // At most two characters are added, one at each end.
    result.reserve(s.size() + 2);
    if (s.empty() || s.front() != open) {
        result.push_back(open);
    }
    result += s;
    if (s.empty() || s.back() != close) {
        result.push_back(close);
    }
    return result;
}

rtl::String UNBracketedWith(const rtl::String& s, char16_t open, char16_t close) {
    size_t first = 0;
    size_t last = s.size();
    if (first < last && s[first] == open) {
        ++first;
    }
    // first < last is tested again after the leading strip, so one character that is both open and
    // close is removed only once: '"' gives ''.
    if (first < last && s[last - 1] == close) {
        --last;
    }
    return s.substr(first, last - first);
}

bool IsBracketed(const rtl::String& s, char16_t open, char16_t close) {
    return !s.empty() && s.front() == open && s.back() == close;
}

rtl::String Angle_Bracketed(const rtl::String& s) {
    return BracketedWith(s, u'<', u'>');
}

rtl::String UNAngle_Bracketed(const rtl::String& s) {
    return UNBracketedWith(s, u'<', u'>');
}

bool IsAngleBracketed(const rtl::String& s) {
    return IsBracketed(s, u'<', u'>');
}

rtl::String Round_Bracketed(const rtl::String& s) {
    return BracketedWith(s, u'(', u')');
}

bool IsRoundBracketed(const rtl::String& s) {
    return IsBracketed(s, u'(', u')');
}

rtl::String DoubleQuotesAdded(const rtl::String& s) {
    return u'"' + rtl::Trim(s) + u'"';
}

rtl::String StringWithACheckMarkAtEnd(const rtl::String& s) {
    // A check mark anywhere in s, not only at its end, leaves s unchanged.
    if (s.find(kCheckMark) != rtl::String::npos) {
        return s;
    }
    return s + u' ' + kCheckMark;
}

} // namespace my_string_functions
