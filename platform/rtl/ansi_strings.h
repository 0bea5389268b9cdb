// Locale-aware string routines of the platform: comparison and case mapping in the user
// default locale (intl::UserDefaultLCID), through the intl services.
#pragma once

#include "rtl/strings.h"

namespace rtl {

// Locale comparison, ignoring case: below 0, 0 or above 0 (-1, 0, +1).
int AnsiCompareText(const String& s1, const String& s2);
// Locale comparison with case: -1, 0 or +1.
int AnsiCompareStr(const String& s1, const String& s2);
// Whether the two are equal in the locale comparison ignoring case.
bool AnsiSameText(const String& s1, const String& s2);
// Copies mapped one unit to one unit by the locale's rules (length kept).
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);

} // namespace rtl
