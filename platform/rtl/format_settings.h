// Number and date format settings: the fixed defaults and the process's user-default instance.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/strings.h"

namespace rtl {

struct TFormatSettings {
    char16_t ThousandSeparator = u',';
    char16_t DecimalSeparator = u'.';
    char16_t DateSeparator = u'/';
    char16_t TimeSeparator = u':';
    char16_t ListSeparator = u',';
    String CurrencyString = u"$";
    uint8_t CurrencyFormat = 0;
    uint8_t NegCurrFormat = 0;
    uint8_t CurrencyDecimals = 2;
    String ShortDateFormat = u"mm/dd/yyyy";
    String LongDateFormat = u"dddd, mmmm d, yyyy";
    String ShortTimeFormat = u"hh:nn";
    String LongTimeFormat = u"hh:nn:ss";
    String TimeAMString = u"AM";
    String TimePMString = u"PM";
    std::array<String, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                           u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::array<String, 12> LongMonthNames{u"January", u"February", u"March",     u"April",
                                          u"May",     u"June",     u"July",      u"August",
                                          u"September", u"October", u"November", u"December"};
    std::array<String, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    std::array<String, 7> LongDayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                       u"Thursday", u"Friday", u"Saturday"};
    uint16_t TwoDigitYearCenturyWindow = 50;
};

// The fixed default settings (as a default-constructed TFormatSettings).
const TFormatSettings& DefaultFormatSettings();

// The process's user-default settings, used by routines called without a settings record.
// Starts as the defaults; a host or a test may change it.
TFormatSettings& FormatSettings();

} // namespace rtl
