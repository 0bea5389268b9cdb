#include "textproc/my_string_functions_cleaning.h"

#include "foundation/my_kpSmall.h"
#include "intl/chartypes.h"

namespace my_string_functions {

namespace {

bool IsWhiteSpace(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_SPACE) != 0;
}

} // namespace

rtl::String StrippedDoubleSpaces(const rtl::String& s) {
    // One buffer of the input's length; the kept characters are written in order.
    rtl::String result(s.size(), u'\0');
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        my_kpSmall::MyYieldProcess();
        if (s[i] == u' ' && n > 0 && result[n - 1] == u' ') {
            continue;
        }
        result[n++] = s[i];
    }
    result.resize(n);
    return result;
}

rtl::String WideTrimSpaceOnly(const rtl::String& s) {
    size_t first = 0;
    size_t last = s.size();
    while (first < last && IsWhiteSpace(s[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(s[last - 1])) {
        --last;
    }
    return s.substr(first, last - first);
}

} // namespace my_string_functions
