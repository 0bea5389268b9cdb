/*
 * Converts between UTF-8 and the UTF-16 String, and implements the 1-based string routines over
 * code units. Utf8ToString decodes each byte sequence on its own, writing U+FFFD and moving on by
 * one byte whenever a sequence fails. StringToUtf8 walks code points with CodePointAt and encodes
 * each one with AppendUtf8. Positions are clamped using 64-bit arithmetic so that extreme int32
 * arguments cannot overflow. UpperCase, LowerCase and CompareText fold only ASCII letters, while
 * StringReplace's ignore-case mode folds each unit through ICU's simple upper-case mapping.
 */
#include "rtl/strings.h"

#include <unicode/uchar.h>

namespace rtl {

String Utf8ToString(std::string_view in) {
    String out;
    out.reserve(in.size());
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        uint32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of input gives one U+FFFD for its lead byte; each leftover
        // continuation byte then gives its own U+FFFD.
        if (i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        // Each continuation byte adds six bits: for C3 A4, cp becomes (0x03 << 6) | 0x24 = 0xE4.
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // kMin[len] is the smallest code point that needs len bytes, so an overlong form is
        // rejected: C0 80 decodes to 0, which is below 0x80. Only the lead byte is consumed on
        // failure, so C0 80 gives two U+FFFD.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten bits,
        // 0x200, give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// The value's range picks the length, and its bits are split six at a time: U+00E4 becomes 0xC0 |
// 3 = C3, then 0x80 | 0x24 = A4.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600 with units 2. Any other surrogate comes
// back unchanged with units 1. i must be below s.size().
char32_t CodePointAt(std::u16string_view s, size_t i, size_t& units) {
    const char32_t c = s[i];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    }
    return c;
}

std::string StringToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t units = 1;
        char32_t cp = CodePointAt(s, i, units);
        // Pairs have already become code points above U+FFFF, so only an unpaired surrogate lands
        // in this range.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        AppendUtf8(out, cp);
        i += units;
    }
    return out;
}

namespace {

Char AsciiUpper(Char c) {
    return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
}
Char AsciiLower(Char c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c;
}

// Simple upper case of one code unit; surrogates, and mappings that leave the BMP, stay.
Char UnicodeUpper(Char c) {
    if (c < 0x80) {
        return AsciiUpper(c);
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
        return c;
    }
    // If the mapping leaves the BMP, the unit is kept, so the string length never changes;
    // StringReplace relies on this.
    UChar32 u = u_toupper(static_cast<UChar32>(c));
    return u <= 0xFFFF ? static_cast<Char>(u) : c;
}

String UnicodeUpper(std::u16string_view s) {
    String out(s);
    for (Char& c : out) {
        c = UnicodeUpper(c);
    }
    return out;
}

} // namespace

int32_t Length(std::u16string_view s) {
    return static_cast<int32_t>(s.size());
}

void SetLength(String& s, int32_t newLength) {
    s.resize(newLength > 0 ? static_cast<size_t>(newLength) : 0, u'\0');
}

String Copy(std::u16string_view s, int32_t index, int32_t count) {
    // Computed in 64 bits so that index - 1 at INT_MIN cannot overflow. An index below 1 keeps its
    // full count: Copy("abc", -5, 1) is "a".
    const int64_t len = static_cast<int64_t>(s.size());
    int64_t start = index < 1 ? 0 : static_cast<int64_t>(index) - 1;
    if (count <= 0 || start >= len) {
        return String();
    }
    int64_t n = count;
    if (n > len - start) {
        n = len - start;
    }
    return String(s.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

int32_t Pos(std::u16string_view sub, std::u16string_view s) {
    return PosEx(sub, s, 1);
}

int32_t PosEx(std::u16string_view sub, std::u16string_view s, int32_t offset) {
    if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) {
        return 0;
    }
    // find is 0-based, so offset 1 searches from unit 0 and a hit at unit at is returned as at +
    // 1.
    size_t at = s.find(sub, static_cast<size_t>(offset) - 1);
    return at == std::u16string_view::npos ? 0 : static_cast<int32_t>(at) + 1;
}

void Delete(String& s, int32_t index, int32_t count) {
    const int64_t len = static_cast<int64_t>(s.size());
    // Unlike Copy and Insert, an index below 1 is not clamped here; the call does nothing.
    if (index < 1 || index > len || count <= 0) {
        return;
    }
    const int64_t start = static_cast<int64_t>(index) - 1;
    int64_t n = count;
    if (n > len - start) {
        n = len - start;
    }
    s.erase(static_cast<size_t>(start), static_cast<size_t>(n));
}

void Insert(std::u16string_view source, String& s, int32_t index) {
    int64_t at = index < 1 ? 0 : static_cast<int64_t>(index) - 1;
    if (at > static_cast<int64_t>(s.size())) {
        at = static_cast<int64_t>(s.size());
    }
    s.insert(static_cast<size_t>(at), source);
}

String Trim(std::u16string_view s) {
    return TrimRight(TrimLeft(s));
}

String TrimLeft(std::u16string_view s) {
    size_t i = 0;
    // Every unit up to U+0020 is blank, including U+0000, but U+007F and U+00A0 are not.
    while (i < s.size() && s[i] <= u' ') {
        ++i;
    }
    return String(s.substr(i));
}

String TrimRight(std::u16string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] <= u' ') {
        --n;
    }
    return String(s.substr(0, n));
}

String UpperCase(std::u16string_view s) {
    String out(s);
    for (Char& c : out) {
        c = AsciiUpper(c);
    }
    return out;
}

String LowerCase(std::u16string_view s) {
    String out(s);
    for (Char& c : out) {
        c = AsciiLower(c);
    }
    return out;
}

int32_t CompareStr(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            // Both units are widened before subtracting, so they compare as unsigned values.
            return static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
        }
    }
    return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
}

int32_t CompareText(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Letters fold upward, so 'a' compares as 0x41 and sorts below '_' (0x5F).
        Char ca = AsciiUpper(a[i]);
        Char cb = AsciiUpper(b[i]);
        if (ca != cb) {
            return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
        }
    }
    return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    return CompareText(a, b) == 0;
}

String StringReplace(std::u16string_view s, std::u16string_view oldPattern,
                     std::u16string_view newPattern, TReplaceFlags flags) {
    // An empty pattern would match at every position.
    if (oldPattern.empty()) {
        return String(s);
    }
    const bool all = flags.Contains(rfReplaceAll);
    // Case-folded copies have the same length as the originals, so positions carry over.
    String foldedText;
    String foldedPattern;
    std::u16string_view text = s;
    std::u16string_view pattern = oldPattern;
    if (flags.Contains(rfIgnoreCase)) {
        foldedText = UnicodeUpper(s);
        foldedPattern = UnicodeUpper(oldPattern);
        text = foldedText;
        pattern = foldedPattern;
    }
    String out;
    size_t from = 0;
    // Matching uses text, but the pieces copied come from s, so unmatched text keeps its case. The
    // search resumes after each match in the input, never in the output, so "aaa" with "aa"
    // replaced by "a" gives "aa".
    while (from <= text.size()) {
        size_t at = text.find(pattern, from);
        if (at == std::u16string_view::npos) {
            break;
        }
        out.append(s.substr(from, at - from));
        out.append(newPattern);
        from = at + pattern.size();
        if (!all) {
            break;
        }
    }
    out.append(s.substr(from));
    return out;
}

String StringOfChar(Char ch, int32_t count) {
    return count > 0 ? String(static_cast<size_t>(count), ch) : String();
}

String QuotedStr(std::u16string_view s) {
    String out;
    out.reserve(s.size() + 2);
    // Embedded quotes are doubled, so it's becomes 'it''s'.
    out.push_back(u'\'');
    for (Char c : s) {
        out.push_back(c);
        if (c == u'\'') {
            out.push_back(u'\'');
        }
    }
    out.push_back(u'\'');
    return out;
}

} // namespace rtl
