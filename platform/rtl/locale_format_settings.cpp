/*
 * Builds a TFormatSettings for an LCID from ICU locale data. It starts from DefaultFormatSettings
 * and looks the LCID up in intl. ICU's number formatter supplies the separators, a skeleton
 * pattern supplies the short date, and date formatters of fixed styles supply the long date and
 * both time formats; Converted turns all of these from ICU pattern letters into FormatDateTime's
 * letters. Month, day and AM/PM names come from the long date formatter, and any value ICU cannot
 * supply leaves the default in place.
 */
#include "rtl/locale_format_settings.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/unum.h>

#include <memory>
#include <string>

#include "intl/locales.h"

namespace rtl {

namespace {

// A length of zero or less gives an empty String, which the callers treat as "keep the default".
String ToString(const UChar* s, int32_t n) {
    if (n <= 0)
        return {};
    return String(reinterpret_cast<const char16_t*>(s), static_cast<size_t>(n));
}

struct DateFormatCloser {
    void operator()(UDateFormat* f) const { udat_close(f); }
};
using DateFormatPtr = std::unique_ptr<UDateFormat, DateFormatCloser>;

// udat_open takes the time style before the date style, and UDAT_NONE for one of them gives a
// formatter for the other alone. On failure this returns null, closing any formatter ICU still
// handed back.
DateFormatPtr OpenDateFormat(const char* locale, UDateFormatStyle time, UDateFormatStyle date) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* f = udat_open(time, date, locale, nullptr, 0, nullptr, 0, &status);
    if (U_FAILURE(status)) {
        if (f != nullptr)
            udat_close(f);
        return nullptr;
    }
    return DateFormatPtr(f);
}

String PatternOf(const UDateFormat* f) {
    if (f == nullptr)
        return {};
    // A pattern longer than the buffer makes udat_toPattern fail with a buffer overflow, so it
    // yields an empty String and the default stays.
    UChar buf[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = udat_toPattern(f, false, buf, 256, &status);
    return U_SUCCESS(status) ? ToString(buf, n) : String();
}

// The best date pattern of the locale for a skeleton ("yMd").
String SkeletonPattern(const char* locale, const char16_t* skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* g = udatpg_open(locale, &status);
    if (U_FAILURE(status))
        return {};
    UChar buf[256];
    // The skeleton length -1 tells ICU the text is NUL-terminated. The generator is closed before
    // the status check, so it is freed on both paths.
    int32_t n =
        udatpg_getBestPattern(g, reinterpret_cast<const UChar*>(skeleton), -1, buf, 256, &status);
    udatpg_close(g);
    return U_SUCCESS(status) ? ToString(buf, n) : String();
}

String Symbol(const UDateFormat* f, UDateFormatSymbolType type, int32_t index) {
    UChar buf[128];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = udat_getSymbols(f, type, index, buf, 128, &status);
    return U_SUCCESS(status) ? ToString(buf, n) : String();
}

bool IsPatternLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The first separator of a pattern: a character outside quotes that is no letter and no
// blank; 0 when there is none.
char16_t FirstSeparator(const String& pattern) {
    // For example, "d.M.y" gives '.' and "h:mm a" gives ':'. Quoted text is skipped, and blanks
    // and commas are passed over, so "MMM d, y" gives 0.
    bool quoted = false;
    for (char16_t c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && !IsPatternLetter(c) && c != u' ' && c != u'\u00A0' &&
                   c != u'\u202F' && c != u',') {
            return c;
        }
    }
    return 0;
}

// An ICU date pattern in FormatDateTime's letters. Literal text goes in double quotes; the
// date separator (when given) becomes "/", which FormatDateTime writes as the settings'
// separator.
String Converted(const String& pattern, char16_t dateSeparator) {
    // For example, "EEEE, MMMM d, y" with separator 0 gives "dddd, mmmm d, yyyy", and "d.M.y" with
    // '.' gives "d/m/yyyy".
    String out;
    size_t i = 0;
    while (i < pattern.size()) {
        char16_t c = pattern[i];
        if (c == u'\'') {
            size_t end = pattern.find(u'\'', i + 1);
            if (end == i + 1) { // '' is a quote
                out += u'\'';
                i += 2;
                continue;
            }
            // An unterminated quote takes the rest of the pattern; i then passes the end and the
            // loop stops.
            if (end == String::npos)
                end = pattern.size();
            out += u'"';
            out.append(pattern, i + 1, end - i - 1);
            out += u'"';
            i = end + 1;
            continue;
        }
        // Counts the run of one letter, since the field's width decides the output: "MMMM" (n = 4)
        // becomes "mmmm", and "M" becomes "m".
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        i += n;
        switch (c) {
        case u'y':
        case u'Y':
        case u'u':
            // Any year width other than 2 becomes the four-digit year, so a single "y" gives
            // "yyyy".
            out += n == 2 ? u"yy" : u"yyyy";
            break;
        case u'M':
        case u'L':
            out += n == 1 ? u"m" : n == 2 ? u"mm" : n == 3 ? u"mmm" : u"mmmm";
            break;
        case u'd':
            out += n == 1 ? u"d" : u"dd";
            break;
        case u'E':
        case u'c':
        case u'e':
            out += n <= 3 ? u"ddd" : u"dddd";
            break;
        // Every hour letter maps to h or hh, so 12-hour and 24-hour patterns differ here only by
        // the AMPM marker added for 'a', 'b' and 'B'.
        case u'H':
        case u'k':
        case u'h':
        case u'K':
            out += n == 1 ? u"h" : u"hh";
            break;
        // ICU's 'm' means minutes and is written n, because m is the month letter in
        // FormatDateTime's letters.
        case u'm':
            out += n == 1 ? u"n" : u"nn";
            break;
        case u's':
            out += n == 1 ? u"s" : u"ss";
            break;
        case u'a':
        case u'b':
        case u'B':
            out += u"AMPM";
            break;
        default:
            if (IsPatternLetter(c))
                break; // eras, zones, fractions: not shown
            // Every character of a literal run is copied: narrow and plain no-break spaces become
            // spaces, the date separator becomes '/', and a double quote is doubled.
            for (size_t k = 0; k < n; ++k) {
                if (c == u'\u202F' || c == u'\u00A0')
                    out += u' ';
                else if (dateSeparator != 0 && c == dateSeparator)
                    out += u'/';
                else if (c == u'"')
                    out += u"\"\"";
                else
                    out += c;
            }
        }
    }
    // Letters of dropped fields may leave blanks at the ends.
    size_t b = out.find_first_not_of(u' ');
    // For instance, "HH:mm:ss zzzz" gives "hh:nn:ss " before trimming, because the zone letters
    // are dropped.
    size_t e = out.find_last_not_of(u' ');
    return b == String::npos ? String() : out.substr(b, e - b + 1);
}

// Only the first UTF-16 unit of the symbol is kept, since the settings hold single characters. An
// empty symbol or a failed call gives fallback.
char16_t NumberSymbol(const UNumberFormat* f, UNumberFormatSymbol which, char16_t fallback) {
    UChar buf[16];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = unum_getSymbol(f, which, buf, 16, &status);
    return U_SUCCESS(status) && n >= 1 ? static_cast<char16_t>(buf[0]) : fallback;
}

} // namespace

TFormatSettings LocaleFormatSettings(uint32_t lcid) {
    TFormatSettings fs = DefaultFormatSettings();
    const intl::LocaleRecord* r = intl::FindLocale(lcid);
    if (r == nullptr)
        return fs;
    const char* locale = r->icuLocale.c_str();

    UErrorCode status = U_ZERO_ERROR;
    // If this fails, the default decimal and thousand separators stay.
    UNumberFormat* nf = unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status);
    if (U_SUCCESS(status)) {
        fs.DecimalSeparator = NumberSymbol(nf, UNUM_DECIMAL_SEPARATOR_SYMBOL, u'.');
        fs.ThousandSeparator = NumberSymbol(nf, UNUM_GROUPING_SEPARATOR_SYMBOL, u',');
        // A narrow no-break space used as the grouping separator is stored as a plain no-break
        // space.
        if (fs.ThousandSeparator == u'\u202F')
            fs.ThousandSeparator = u'\u00A0';
    }
    // Closed whenever ICU returned a formatter, including after a failure status.
    if (nf != nullptr)
        unum_close(nf);
    // The list separator must differ from the decimal separator, so a decimal comma gives ';'.
    fs.ListSeparator = fs.DecimalSeparator == u',' ? u';' : u',';
    String currency = intl::GetLocaleInfo(r->lcid, intl::LOCALE_SCURRENCY);
    if (!currency.empty())
        fs.CurrencyString = currency;

    String shortDate = SkeletonPattern(locale, u"yMd");
    // Takes the first separator of the short date, e.g. '.' in "d.M.y". Converted turns it into
    // '/', which FormatDateTime prints as DateSeparator. When there is none, 0 leaves both the
    // date separator and the pattern's text unchanged.
    char16_t dateSep = FirstSeparator(shortDate);
    if (dateSep != 0)
        fs.DateSeparator = dateSep;
    if (!shortDate.empty())
        fs.ShortDateFormat = Converted(shortDate, dateSep);

    // The full date style with no time gives the long date. The same formatter later supplies the
    // names, so the names stay at their defaults if it fails to open.
    DateFormatPtr longDate = OpenDateFormat(locale, UDAT_NONE, UDAT_FULL);
    String longPattern = PatternOf(longDate.get());
    if (!longPattern.empty())
        fs.LongDateFormat = Converted(longPattern, 0);

    DateFormatPtr shortTime = OpenDateFormat(locale, UDAT_SHORT, UDAT_NONE);
    String shortTimePattern = PatternOf(shortTime.get());
    // The time separator is read from the short time pattern but not substituted, so Converted
    // gets 0 and the character stays literal in the formats.
    char16_t timeSep = FirstSeparator(shortTimePattern);
    if (timeSep != 0)
        fs.TimeSeparator = timeSep;
    if (!shortTimePattern.empty())
        fs.ShortTimeFormat = Converted(shortTimePattern, 0);
    // The medium time style is what fills LongTimeFormat.
    DateFormatPtr longTime = OpenDateFormat(locale, UDAT_MEDIUM, UDAT_NONE);
    String longTimePattern = PatternOf(longTime.get());
    if (!longTimePattern.empty())
        fs.LongTimeFormat = Converted(longTimePattern, 0);

    if (longDate) {
        const UDateFormat* f = longDate.get();
        String am = Symbol(f, UDAT_AM_PMS, 0), pm = Symbol(f, UDAT_AM_PMS, 1);
        // AM and PM are replaced only together, so the settings never pair a locale AM text with a
        // default PM text.
        if (!am.empty() && !pm.empty()) {
            fs.TimeAMString = am;
            fs.TimePMString = pm;
        }
        for (int32_t m = 0; m < 12; ++m) {
            String s = Symbol(f, UDAT_SHORT_MONTHS, m), l = Symbol(f, UDAT_MONTHS, m);
            if (!s.empty())
                fs.ShortMonthNames[static_cast<size_t>(m)] = s;
            if (!l.empty())
                fs.LongMonthNames[static_cast<size_t>(m)] = l;
        }
        // ICU numbers the week days from 1 (Sunday).
        for (int32_t d = 0; d < 7; ++d) {
            // Index d + 1 maps ICU's Sunday-first numbering from 1 onto name arrays whose index 0
            // is Sunday.
            String s = Symbol(f, UDAT_SHORT_WEEKDAYS, d + 1), l = Symbol(f, UDAT_WEEKDAYS, d + 1);
            if (!s.empty())
                fs.ShortDayNames[static_cast<size_t>(d)] = s;
            if (!l.empty())
                fs.LongDayNames[static_cast<size_t>(d)] = l;
        }
    }
    return fs;
}

} // namespace rtl
