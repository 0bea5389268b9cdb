#include "rtl/ansi_strings.h"

#include "intl/casing.h"
#include "intl/collation.h"
#include "intl/locales.h"

namespace rtl {

namespace {

// The comparison fails only for a locale that does not exist, which the user default never
// is; an ordinal answer then still gives callers a consistent order.
int Compared(uint32_t flags, const String& s1, const String& s2) {
    int r = intl::CompareLocale(intl::LOCALE_USER_DEFAULT, flags, s1, s2);
    return r == intl::kCompareFailed ? intl::CompareOrdinal(s1, s2) : r;
}

} // namespace

int AnsiCompareText(const String& s1, const String& s2) {
    return Compared(intl::NORM_IGNORECASE, s1, s2);
}

int AnsiCompareStr(const String& s1, const String& s2) {
    return Compared(0, s1, s2);
}

bool AnsiSameText(const String& s1, const String& s2) {
    return AnsiCompareText(s1, s2) == 0;
}

String AnsiUpperCase(const String& s) {
    return intl::UpperCased(intl::LOCALE_USER_DEFAULT, s);
}

String AnsiLowerCase(const String& s) {
    return intl::LowerCased(intl::LOCALE_USER_DEFAULT, s);
}

} // namespace rtl
