/*
 * Implements the date-time routines over TDateTime, a double whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. Every decode goes through ToStamp, which
 * rounds to the millisecond and splits the value into a day number counted from 0001-01-01 and
 * milliseconds into that day. The time comes from the absolute fraction, so negative values keep a
 * forward-running time; Compose applies the same rule when it joins a date and a time.
 * FormatDateTime decodes once into Parts and walks the format with DateFormatter. The StrTo
 * functions run Scanner, first for a date and then for a time.
 */
#include "rtl/dates.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr int64_t kDateDelta = 693594;

// Month lengths indexed by month - 1; the second row is for leap years.
constexpr uint16_t kDaysInMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                          {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// A date-time as a day (1 = 0001-01-01) and the milliseconds into it, rounded to the nearest
// millisecond first so 0.99999999999 is the next midnight.
struct Stamp {
    int64_t date;
    int64_t time;
};

// Division truncates toward zero. For -1.25 days, ms is -108000000, so date is 693594 - 1 and time
// is 108000000 % 86400000 = 21600000, which is 06:00 on 1899-12-29.
Stamp ToStamp(TDateTime dt) {
    // Far outside any calendar date: decode as day 0 rather than overflow.
    if (!std::isfinite(dt) || std::fabs(dt) > 1e11)
        return {0, 0};
    // Rounding here carries 0.99999999999 (86399999.999 ms) to 86400000, which is the next day
    // with time 0.
    int64_t ms = std::llround(dt * static_cast<double>(kMSecsPerDay));
    return {kDateDelta + ms / kMSecsPerDay, (ms < 0 ? -ms : ms) % kMSecsPerDay};
}

// Puts the decoded day and time on one millisecond axis, so two values can be subtracted.
int64_t StampMSecs(TDateTime dt) {
    Stamp s = ToStamp(dt);
    return s.date * kMSecsPerDay + s.time;
}

// The date part of `date` with the time of day of `time`, keeping the sign rule.
TDateTime Compose(TDateTime date, TDateTime time) {
    // For example, date -1 with time 0.25 gives -1.25, which ToStamp decodes back as day -1 at
    // 06:00.
    double t = std::fabs(time - std::trunc(time));
    return date >= 0 ? date + t : date - t;
}

struct Parts {
    uint16_t year, month, day, hour, min, sec, msec;
    int dow;
};

// Decoding once means every token of a format reads the same snapshot.
Parts Decode(TDateTime dt) {
    Parts p{};
    DecodeDateTime(dt, p.year, p.month, p.day, p.hour, p.min, p.sec, p.msec);
    p.dow = DayOfWeek(dt);
    return p;
}

// Pads with leading zeros up to minDigits but never cuts. Num(7, 2) gives 07 and Num(2024, 2)
// stays 2024.
String Num(unsigned v, int minDigits) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < minDigits)
        s.insert(s.begin(), '0');
    return String(s.begin(), s.end());
}

// Only ASCII letters change; every other unit passes through as it is.
char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// Case-insensitive ASCII match of `word` at s[i].
bool MatchAt(const String& s, size_t i, std::u16string_view word) {
    // The i > size test keeps s.size() - i from wrapping around. An empty word never matches,
    // which is why Scanner::Marker falls back to AM or PM when a settings string is empty.
    if (word.empty() || i > s.size() || s.size() - i < word.size())
        return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (Upper(s[i + k]) != Upper(word[k]))
            return false;
    return true;
}

class DateFormatter {
public:
    DateFormatter(const Parts& p, const TFormatSettings& fs) : p_(p), fs_(fs) {}

    // Walks fmt one token at a time. A letter is upper-cased to pick its meaning, and most tokens
    // consume the whole run of that exact character; the run's length picks the width or form.
    void Append(String& out, const String& fmt, int level) const {
        const size_t n = fmt.size();
        size_t i = 0;
        char16_t last = 0;
        while (i < n) {
            const char16_t c = fmt[i];
            char16_t tok = Upper(c);
            if (tok >= u'A' && tok <= u'Z') {
                // An m run after an h, with only non-letters between, means minutes. last tracks
                // the latest letter token, so in "h x mm" the x comes between and mm is the month.
                if (tok == u'M' && last == u'H')
                    tok = u'N';
                last = tok;
            }
            size_t count = 1;
            // Counts repeats of the exact character c, so case matters: "Mm" is two runs of one.
            auto takeRun = [&] {
                count = 0;
                while (i < n && fmt[i] == c) {
                    ++i;
                    ++count;
                }
            };
            switch (tok) {
            case u'Y':
                takeRun();
                // Two or fewer y's give the last two digits (2024 gives 24); more give the
                // four-digit year.
                out += count <= 2 ? Num(p_.year % 100u, 2) : Num(p_.year, 4);
                break;
            case u'M':
                takeRun();
                // m or mm is the number, mmm the short name, and four or more the long name. A
                // month outside 1-12, as decoded for day 0, prints no name.
                if (count <= 2)
                    out += Num(p_.month, static_cast<int>(count));
                else if (p_.month >= 1 && p_.month <= 12)
                    out += (count == 3 ? fs_.ShortMonthNames : fs_.LongMonthNames)[p_.month - 1u];
                break;
            case u'N':
                takeRun();
                out += Num(p_.min, count > 2 ? 2 : static_cast<int>(count));
                break;
            case u'D':
                takeRun();
                // d and dd are the day number; ddd and dddd are the day names indexed by
                // DayOfWeek, 1 to 7. ddddd is the short date, and six or more is the long date.
                if (count <= 2)
                    out += Num(p_.day, static_cast<int>(count));
                else if (count == 3)
                    out += fs_.ShortDayNames[static_cast<size_t>(p_.dow - 1)];
                else if (count == 4)
                    out += fs_.LongDayNames[static_cast<size_t>(p_.dow - 1)];
                else
                    Nested(out, count == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat, level);
                break;
            case u'H': {
                takeRun();
                unsigned h = p_.hour;
                // On the 12-hour clock, 0 becomes 12 and 13-23 drop by 12, so 00:15 prints hour
                // 12.
                if (TwelveHourAhead(fmt, i))
                    h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                out += Num(h, count > 2 ? 2 : static_cast<int>(count));
                break;
            }
            case u'S':
                takeRun();
                out += Num(p_.sec, count > 2 ? 2 : static_cast<int>(count));
                break;
            case u'Z':
                takeRun();
                // z prints without padding, zz pads to two digits, and zzz or longer to three.
                out += Num(p_.msec, count > 3 ? 3 : static_cast<int>(count));
                break;
            case u'T':
                takeRun();
                // t is the short time format; tt or longer is the long one.
                Nested(out, count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, level);
                break;
            case u'C':
                takeRun();
                Nested(out, fs_.ShortDateFormat, level);
                // c leaves out the time when it is exactly midnight.
                if (p_.hour != 0 || p_.min != 0 || p_.sec != 0 || p_.msec != 0) {
                    out += u' ';
                    Nested(out, fs_.LongTimeFormat, level);
                }
                break;
            case u'A':
                // The am/pm form copies the two letters as written in the format, so AM/PM yields
                // PM and am/pm yields pm. There is no takeRun here; i skips the whole marker.
                if (MatchAt(fmt, i, u"am/pm")) {
                    out += fmt.substr(p_.hour >= 12 ? i + 3 : i, 2);
                    i += 5;
                } else if (MatchAt(fmt, i, u"a/p")) {
                    out += fmt[p_.hour >= 12 ? i + 2 : i];
                    i += 3;
                } else if (MatchAt(fmt, i, u"ampm")) {
                    out += p_.hour >= 12 ? fs_.TimePMString : fs_.TimeAMString;
                    i += 4;
                } else {
                    out += c;
                    ++i;
                }
                break;
            case u'/':
                // A zero separator in the settings drops the character altogether.
                if (fs_.DateSeparator != 0)
                    out += fs_.DateSeparator;
                ++i;
                break;
            case u':':
                if (fs_.TimeSeparator != 0)
                    out += fs_.TimeSeparator;
                ++i;
                break;
            case u'\'':
            case u'"': {
                // Text between a quote and the next quote of the same kind is copied as it stands.
                // An unclosed quote takes the rest of the format.
                size_t close = fmt.find(c, i + 1);
                if (close == String::npos)
                    close = n;
                out.append(fmt, i + 1, close - i - 1);
                i = close < n ? close + 1 : n;
                break;
            }
            default:
                out += c;
                ++i;
                break;
            }
        }
    }

private:
    // Nested formats (short date inside "c" and so on) go two levels deep at most.
    void Nested(String& out, const String& fmt, int level) const {
        // FormatDateTime starts level at 0, so at most two nested expansions happen. A format that
        // names itself, such as ddddd inside the short date, stops there and adds nothing more.
        if (level < 2)
            Append(out, fmt, level + 1);
    }

    // An hour is on the 12-hour clock when the next 'a' or 'h' outside quotes starts an
    // am/pm, a/p or ampm marker.
    static bool TwelveHourAhead(const String& fmt, size_t i) {
        // Either quote character toggles quoting here, whichever one opened it. An h before any
        // marker ends the search, so each hour run looks only at its own marker.
        bool quoted = false;
        for (; i < fmt.size(); ++i) {
            const char16_t c = fmt[i];
            if (c == u'\'' || c == u'"') {
                quoted = !quoted;
            } else if (!quoted && (c == u'a' || c == u'A')) {
                return MatchAt(fmt, i, u"am/pm") || MatchAt(fmt, i, u"a/p") ||
                       MatchAt(fmt, i, u"ampm");
            } else if (!quoted && (c == u'h' || c == u'H')) {
                return false;
            }
        }
        return false;
    }

    const Parts& p_;
    const TFormatSettings& fs_;
};

// Text scanning for StrToDateTime.
class Scanner {
public:
    Scanner(const String& s, const TFormatSettings& fs) : s_(s), fs_(fs) {}

    bool AtEnd() const { return pos_ >= s_.size(); }
    size_t pos_ = 0;

    void Blanks() {
        while (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;
    }
    // Leading blanks are skipped. Digits stop being taken once value reaches 1000, so value stays
    // at most 9999. Extra digits are left for the caller to reject; "12345" reads 1234 and leaves
    // 5.
    bool Number(unsigned& value, int& digits) {
        Blanks();
        value = 0;
        digits = 0;
        while (pos_ < s_.size() && s_[pos_] >= u'0' && s_[pos_] <= u'9' && value < 1000) {
            value = value * 10 + static_cast<unsigned>(s_[pos_] - u'0');
            ++digits;
            ++pos_;
        }
        return digits > 0;
    }
    bool Char(char16_t c) {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Matching is ASCII case-insensitive, so "pm" matches a settings string of "PM".
    bool Word(const String& w) {
        Blanks();
        if (!MatchAt(s_, pos_, w))
            return false;
        pos_ += w.size();
        return true;
    }

    bool ScanDate(TDateTime& value) {
        // The first d, m or y in the short date format fixes the field order. A format with none
        // of them keeps month-day-year.
        enum { kMDY, kDMY, kYMD } order = kMDY;
        for (char16_t c : fs_.ShortDateFormat) {
            char16_t u = Upper(c);
            if (u == u'D' || u == u'M' || u == u'Y') {
                order = u == u'D' ? kDMY : (u == u'Y' ? kYMD : kMDY);
                break;
            }
        }
        unsigned n1 = 0, n2 = 0, n3 = 0;
        int l1 = 0, l2 = 0, l3 = 0;
        if (!Number(n1, l1) || !Char(fs_.DateSeparator) || !Number(n2, l2))
            return false;
        const unsigned thisYear = CurrentYear();
        unsigned y = 0, m = 0, d = 0;
        int yearDigits = 4;
        // With only two numbers the year is the current one, and a year-first order reads them as
        // month then day.
        if (Char(fs_.DateSeparator)) {
            if (!Number(n3, l3))
                return false;
            switch (order) {
            case kMDY:
                m = n1, d = n2, y = n3, yearDigits = l3;
                break;
            case kDMY:
                d = n1, m = n2, y = n3, yearDigits = l3;
                break;
            case kYMD:
                y = n1, m = n2, d = n3, yearDigits = l1;
                break;
            }
            // yearDigits counts the digits typed, so 0030 is the year 30 while 30 is windowed.
            // With this year 2024 and a window setting of 50, the pivot is 1974: 30 becomes 1930,
            // which is below the pivot, so it becomes 2030, while 80 becomes 1980. A setting of 0
            // puts every two-digit year in the current century.
            if (yearDigits <= 2) {
                const int window = static_cast<int>(thisYear) - fs_.TwoDigitYearCenturyWindow;
                if (window > 0) {
                    y += static_cast<unsigned>(window / 100 * 100);
                    if (fs_.TwoDigitYearCenturyWindow > 0 && static_cast<int>(y) < window)
                        y += 100;
                }
            }
        } else {
            y = thisYear;
            if (order == kDMY)
                d = n1, m = n2;
            else
                m = n1, d = n2;
        }
        Blanks();
        // TryEncodeDate still rejects a zero field and any day past the end of its month, such as
        // February 30.
        return y <= 9999 && m <= 12 && d <= 31 &&
               TryEncodeDate(static_cast<uint16_t>(y), static_cast<uint16_t>(m),
                             static_cast<uint16_t>(d), value);
    }

    bool ScanTime(TDateTime& value) {
        // A marker may come before the hour; if none does, one is looked for again after the whole
        // time.
        int base = Marker();
        unsigned h = 0, mi = 0, se = 0, ms = 0;
        int l = 0;
        if (!Number(h, l))
            return false;
        if (Char(fs_.TimeSeparator)) {
            if (!Number(mi, l))
                return false;
            if (Char(fs_.TimeSeparator)) {
                if (!Number(se, l))
                    return false;
                // Milliseconds can follow only the seconds, after the decimal separator.
                if (Char(fs_.DecimalSeparator) && !Number(ms, l))
                    return false;
            }
        }
        if (base < 0)
            base = Marker();
        if (base >= 0) {
            // With a marker the hour must be 1-12. 12 maps to 0 before the offset is added, so 12
            // AM is 0:00 and 12 PM is 12:00.
            if (h == 0 || h > 12)
                return false;
            if (h == 12)
                h = 0;
            h += static_cast<unsigned>(base);
        }
        Blanks();
        return h < 24 && mi < 60 && se < 60 && ms < 1000 &&
               TryEncodeTime(static_cast<uint16_t>(h), static_cast<uint16_t>(mi),
                             static_cast<uint16_t>(se), static_cast<uint16_t>(ms), value);
    }

private:
    // An AM or PM marker: 0 or 12 hours to add, -1 for none.
    int Marker() {
        // The settings strings are tried first; the English AM and PM are accepted as well.
        if (Word(fs_.TimeAMString) || Word(u"AM"))
            return 0;
        if (Word(fs_.TimePMString) || Word(u"PM"))
            return 12;
        return -1;
    }
    // Reads the local clock each time a date is scanned.
    static unsigned CurrentYear() {
        uint16_t y, m, d;
        DecodeDate(Now(), y, m, d);
        return y;
    }

    const String& s_;
    const TFormatSettings& fs_;
};

} // namespace

bool IsLeapYear(uint16_t year) {
    // Gregorian rule: 1900 is not a leap year, but 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Returns 0 for a month outside 1-12 instead of indexing the table.
uint16_t DaysInAMonth(uint16_t year, uint16_t month) {
    if (month < 1 || month > 12)
        return 0;
    return kDaysInMonth[IsLeapYear(year) ? 1 : 0][month - 1];
}

bool TryEncodeDate(uint16_t year, uint16_t month, uint16_t day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInAMonth(year, month))
        return false;
    // Counts days with 0001-01-01 as day 1: the days of the earlier months, then 365 for each
    // earlier year plus the leap days among them. For 1899-12-30 this totals kDateDelta, so the
    // result is 0.
    int64_t days = day;
    for (uint16_t m = 1; m < month; ++m)
        days += DaysInAMonth(year, m);
    const int64_t y = year - 1;
    days += y * 365 + y / 4 - y / 100 + y / 400;
    date = static_cast<double>(days - kDateDelta);
    return true;
}

TDateTime EncodeDate(uint16_t year, uint16_t month, uint16_t day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError(u"Invalid argument to date encode");
    return d;
}

bool TryEncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec, TDateTime& time) {
    if (hour > 23 || min > 59 || sec > 59 || msec > 999)
        return false;
    const int64_t ms = ((hour * 60 + min) * 60 + sec) * 1000 + msec;
    time = static_cast<double>(ms) / static_cast<double>(kMSecsPerDay);
    return true;
}

TDateTime EncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t))
        throw EConvertError(u"Invalid argument to time encode");
    return t;
}

void DecodeDate(TDateTime dt, uint16_t& year, uint16_t& month, uint16_t& day) {
    int64_t t = ToStamp(dt).date;
    if (t <= 0) {
        year = month = day = 0;
        return;
    }
    // Cycle lengths in days: 365 for a year, 1461 for four years, 36524 for a century and 146097
    // for four centuries.
    constexpr int64_t d1 = 365, d4 = d1 * 4 + 1, d100 = d4 * 25 - 1, d400 = d100 * 4 + 1;
    // The day is made zero-based so that each division counts completed cycles.
    --t;
    int64_t y = 1 + t / d400 * 400;
    t %= d400;
    int64_t i = t / d100;
    int64_t d = t % d100;
    // Only the last day of a 400-year cycle gives i = 4. It is kept in the fourth century as its
    // day 36525 (d = 36524).
    if (i == 4)
        --i, d += d100;
    y += i * 100;
    y += d / d4 * 4;
    d %= d4;
    i = d / d1;
    d %= d1;
    // In the same way, the last day of a leap year gives i = 4 and is put back as day 366 (d =
    // 365) of the fourth year.
    if (i == 4)
        --i, d += d1;
    y += i;
    const auto& table = kDaysInMonth[IsLeapYear(static_cast<uint16_t>(y)) ? 1 : 0];
    int m = 0;
    // Subtracts month lengths from d. Decoding 0 reaches 1899 with d = 363, and after January to
    // November's 334 days it gives December 30.
    while (d >= table[m])
        d -= table[m++];
    year = static_cast<uint16_t>(y);
    month = static_cast<uint16_t>(m + 1);
    day = static_cast<uint16_t>(d + 1);
}

void DecodeTime(TDateTime dt, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec) {
    int64_t t = ToStamp(dt).time;
    msec = static_cast<uint16_t>(t % 1000);
    t /= 1000;
    sec = static_cast<uint16_t>(t % 60);
    t /= 60;
    min = static_cast<uint16_t>(t % 60);
    hour = static_cast<uint16_t>(t / 60);
}

void DecodeDateTime(TDateTime dt, uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour,
                    uint16_t& min, uint16_t& sec, uint16_t& msec) {
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt) {
    // Day 1 (0001-01-01, a Monday) gives 2, so the week runs 1 to 7 from Sunday. Negative
    // remainders are folded into 0-6 first.
    int64_t r = ToStamp(dt).date % 7;
    if (r < 0)
        r += 7;
    return static_cast<int>(r) + 1;
}

TDateTime Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The milliseconds come from the same clock reading as secs. The remainder is negative for a
    // clock before the epoch, hence the clamp below.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r is the POSIX thread-safe form of the local broken-down time.
    localtime_r(&secs, &local);
    TDateTime d =
        EncodeDate(static_cast<uint16_t>(local.tm_year + 1900),
                   static_cast<uint16_t>(local.tm_mon + 1), static_cast<uint16_t>(local.tm_mday));
    // A leap second (tm_sec 60) counts as the last second of its minute.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    return d + EncodeTime(static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
                          static_cast<uint16_t>(sec), static_cast<uint16_t>(ms < 0 ? 0 : ms));
}

TDateTime Date() {
    // Truncation keeps the date part; for a negative value it moves toward zero, matching
    // ToStamp's day.
    return std::trunc(Now());
}

TDateTime Time() {
    TDateTime n = Now();
    return n - std::trunc(n);
}

TDateTime IncMonth(TDateTime dt, int32_t months) {
    uint16_t y, m, d;
    DecodeDate(dt, y, m, d);
    // Counting in months lets any offset cross year ends. 2024-01-31 plus 1 gives total 24289,
    // which is year 2024, month 2, and the day clamps to 29.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    // A negative total is mapped to -1 so the range check throws; plain division would truncate
    // toward zero.
    int64_t ny = total >= 0 ? total / 12 : -1;
    if (ny < 1 || ny > 9999)
        throw EConvertError(u"Invalid argument to date encode");
    const uint16_t nm = static_cast<uint16_t>(total % 12 + 1);
    const uint16_t last = DaysInAMonth(static_cast<uint16_t>(ny), nm);
    // The time as decoded (to the millisecond), so a value just under midnight stays whole.
    const double time = static_cast<double>(ToStamp(dt).time) / static_cast<double>(kMSecsPerDay);
    return Compose(EncodeDate(static_cast<uint16_t>(ny), nm, d > last ? last : d), time);
}

int64_t SecondsBetween(TDateTime now, TDateTime then) {
    int64_t diff = StampMSecs(now) - StampMSecs(then);
    // Takes the absolute difference and truncates to whole seconds, so 1999 ms gives 1.
    return (diff < 0 ? -diff : diff) / 1000;
}

String FormatDateTime(const String& format, TDateTime dt, const TFormatSettings& settings) {
    const Parts p = Decode(dt);
    String out;
    // An empty format means "c".
    DateFormatter(p, settings).Append(out, format.empty() ? String(u"c") : format, 0);
    return out;
}

String FormatDateTime(const String& format, TDateTime dt) {
    return FormatDateTime(format, dt, FormatSettings());
}

String DateTimeToStr(TDateTime dt, const TFormatSettings& settings) {
    return FormatDateTime(u"c", dt, settings);
}
String DateTimeToStr(TDateTime dt) {
    return DateTimeToStr(dt, FormatSettings());
}
String DateToStr(TDateTime dt, const TFormatSettings& settings) {
    return FormatDateTime(u"ddddd", dt, settings);
}
String DateToStr(TDateTime dt) {
    return DateToStr(dt, FormatSettings());
}
String TimeToStr(TDateTime dt, const TFormatSettings& settings) {
    // tt selects the long time format.
    return FormatDateTime(u"tt", dt, settings);
}
String TimeToStr(TDateTime dt) {
    return TimeToStr(dt, FormatSettings());
}

bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& settings) {
    Scanner date(s, settings);
    TDateTime d = 0, t = 0;
    // Tries a date first, optionally followed by a time. A failed attempt leaves this scanner
    // moved, so the time-only try uses a fresh one.
    if (date.ScanDate(d) && (date.AtEnd() || (date.ScanTime(t) && date.AtEnd()))) {
        value = Compose(d, t);
        return true;
    }
    Scanner time(s, settings);
    if (time.ScanTime(t) && time.AtEnd()) {
        value = t;
        return true;
    }
    return false;
}

TDateTime StrToDateTime(const String& s, const TFormatSettings& settings) {
    TDateTime v;
    if (!TryStrToDateTime(s, v, settings))
        throw EConvertError(u"'" + s + u"' is not a valid date and time");
    return v;
}
TDateTime StrToDateTime(const String& s) {
    return StrToDateTime(s, FormatSettings());
}

bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc(s, settings);
    // Anything left after the date other than blanks makes the parse fail.
    return sc.ScanDate(value) && sc.AtEnd();
}

TDateTime StrToDate(const String& s, const TFormatSettings& settings) {
    TDateTime v;
    if (!TryStrToDate(s, v, settings))
        throw EConvertError(u"'" + s + u"' is not a valid date");
    return v;
}
TDateTime StrToDate(const String& s) {
    return StrToDate(s, FormatSettings());
}

} // namespace rtl
