/*
 * Converts between the text a user types and the finder's coded form. EncodedCRLFTAB and
 * EncodedCRLFTABToReadableStr swap the wildcard characters with codes 29, 28, 27 and the readable
 * line-break and tab names with CR LF and TAB. StringToTSelectTextFile_RecW splits a typed rule
 * into fixed NUL-padded arrays, and TSelectTextFile_RecWToString joins them back through the
 * parser's converter table.
 */
#include "foundation/Wdef_text_selection.h"

#include <algorithm>

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/strings.h"
#include "textproc/user_input_wildcard_parsing.h"

namespace Wdef {

namespace {

namespace K1 = GeneralRuntime1Const;

constexpr char16_t kCodeAnyString = 29; // "*"
constexpr char16_t kCodeOneChar = 28;   // "?"
constexpr char16_t kCodeDigit = 27;     // "#"

rtl::String ReplacedAll(const rtl::String& s, const rtl::String& from, const rtl::String& to) {
    // An empty from would match at every position and never advance, so s is returned as it is.
    if (from.empty()) {
        return s;
    }
    rtl::String out;
    size_t start = 0;
    // Each match copies the text since the previous match, then to; the search resumes after the
    // match, so replaced text is never rescanned: "aaa" with "aa" to "b" gives "ba".
    for (size_t at = s.find(from); at != rtl::String::npos; at = s.find(from, start)) {
        out.append(s, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(s, start, rtl::String::npos);
    return out;
}

// Copies at most the array's size - 1 units of s and returns how many were copied; the rest
// of the array stays NUL.
template <size_t N> int32_t CopyCut(const rtl::String& s, std::array<char16_t, N>& a) {
    const size_t n = std::min(s.size(), N - 1);
    std::copy_n(s.begin(), n, a.begin());
    return static_cast<int32_t>(n);
}

template <size_t N> rtl::String UpToNul(const std::array<char16_t, N>& a) {
    const auto end = std::find(a.begin(), a.end(), char16_t(0));
    return rtl::String(a.begin(), end);
}

} // namespace

rtl::String EncodedCRLFTABToReadableStr(const rtl::String& s) {
    rtl::String r = s;
    for (char16_t& c : r) {
        if (c == kCodeAnyString) {
            c = u'*';
        } else if (c == kCodeOneChar) {
            c = u'?';
        } else if (c == kCodeDigit) {
            c = u'#';
        }
    }
    r = ReplacedAll(r, u"\r\n", K1::_QXEnter());
    return ReplacedAll(r, u"\t", K1::_QXTab());
}

rtl::String EncodedCRLFTAB(const rtl::String& s) {
    rtl::String r = s;
    // The first and last positions are never visited, so a wildcard there is never coded: "*ab*"
    // stays as it is.
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        if (s[i - 1] == u'"' || s[i + 1] == u'"') {
            continue;
        }
        if (s[i] == u'*') {
            r[i] = kCodeAnyString;
        } else if (s[i] == u'?') {
            r[i] = kCodeOneChar;
        } else if (s[i] == u'#') {
            r[i] = kCodeDigit;
        }
    }
    r = ReplacedAll(r, K1::_QXEnter(), u"\r\n");
    return ReplacedAll(r, K1::_QXTab(), u"\t");
}

TSelectTextFile_RecW StringToTSelectTextFile_RecW(const rtl::String& s) {
    TSelectTextFile_RecW rec;
    const rtl::String converted = user_input_wildcard_parsing::TagWildcardConverted(s);
    if (converted.empty()) {
        return rec;
    }
    rtl::String start, end, wilds;
    for (char16_t c : converted) {
        // Every non-code character before the first code goes to start, every one after it to end,
        // even past later codes: "<head>*</head>" gives start "<head>", code 29, end "</head>".
        if (c >= 14 && c <= 31) {
            wilds += c;
            rec.subrec.contains_wildcard = true;
        } else if (wilds.empty()) {
            start += c;
        } else {
            end += c;
        }
    }
    // The test is on the converted text and is case-sensitive, so "Auto" stays ts_string.
    if (converted == K1::_QX100Chars()) {
        rec.subrec.how = ts_n_chars;
        rec.subrec.nChars = 100;
    } else if (converted == u"auto") {
        rec.subrec.how = ts_sentence_end;
    } else {
        rec.subrec.how = ts_string;
    }
    // length_of_seek counts what was kept after the cut: a start of 120 characters gives 80.
    rec.subrec.length_of_seek = CopyCut(start, rec.seekStart);
    CopyCut(end, rec.seekEnd);
    CopyCut(wilds, rec.seek_wilds);
    return rec;
}

rtl::String TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec) {
    rtl::String wilds = UpToNul(rec.seek_wilds);
    for (char16_t& c : wilds) {
        for (const auto& conv : user_input_wildcard_parsing::tag_wildcards_converters) {
            if (c == conv.code) {
                c = conv.wildcard;
                break;
            }
        }
    }
    return UpToNul(rec.seekStart) + wilds + UpToNul(rec.seekEnd);
}

} // namespace Wdef
