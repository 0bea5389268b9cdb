/*
 * Strips, collects and inspects markup in strings, working mostly with the rtl 1-based positions
 * (Pos, PosEx, Copy) and converting to 0-based offsets only where std::u16string members are used.
 * The stretch walkers share NextStretch to find each open-to-close stretch, and all three walkers
 * use PrecedingContext and Percent to describe where a hit sits. Each hit goes to a caller's study
 * function, which can end the walk. DOCXFileText opens the zip archive and extracts its
 * document.xml entry. It then replaces alternate-content blocks with their fallback and walks the
 * paragraph elements and, inside each, the text-run elements with EachElement.
 */
#include "textproc/my_string_functions_tags.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "foundation/my_kpSmall.h"
#include "rtl/stringlist.h"
#include "textproc/my_string_functions_brackets.h"
#include "unicode/uchar.h"
#include "zip/archive.h"

namespace my_string_functions {

namespace {

// An integer percentage through the text. The product is taken in 64 bits so pos * 100 cannot
// overflow, and an empty text gives 0; position 50 of 200 gives 25.
int32_t Percent(int64_t pos, int64_t length) {
    return length > 0 ? static_cast<int32_t>(pos * 100 / length) : 0;
}

bool FileExists(const rtl::String& name) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return !name.empty() && std::filesystem::is_regular_file(rtl::StringToUtf8(name), ec);
}

// A stretch from an open string to the next close string after it: its position and length;
// position 0 when there is none.
struct TStretch {
    int32_t pos = 0;
    int32_t length = 0;
    // Set only when a close was found; an unclosed stretch keeps length 0.
    bool closed = false;
};

TStretch NextStretch(const rtl::String& text, const rtl::String& open, const rtl::String& close,
                     int32_t from) {
    TStretch st;
    st.pos = rtl::PosEx(open, text, from);
    if (st.pos > 0) {
        // The close is searched from the end of the open, so an open and a close that share
        // characters do not match at once. For "a<b>c" with "<" and ">", pos is 2, q is 4 and
        // length is 4 + 1 - 2 = 3, the stretch "<b>".
        const int32_t q = rtl::PosEx(close, text, st.pos + rtl::Length(open));
        st.closed = q > 0;
        if (st.closed) {
            st.length = q + rtl::Length(close) - st.pos;
        }
    }
    return st;
}

// The alternate-content blocks of a document part replaced by their fallback content.
rtl::String WithFallbackContent(const rtl::String& xml) {
    static const rtl::String kBlock = u"<mc:AlternateContent>";
    static const rtl::String kBlockEnd = u"</mc:AlternateContent>";
    static const rtl::String kFallback = u"<mc:Fallback>";
    static const rtl::String kFallbackEnd = u"</mc:Fallback>";
    rtl::String out;
    int32_t copied = 1; // the first position not yet copied
    for (;;) {
        // Each pass needs a block start, a fallback start after it, the fallback end after that
        // and the block end after that; if any of these is missing, the loop stops and the rest is
        // copied as it is.
        const int32_t a = rtl::PosEx(kBlock, xml, copied);
        const int32_t f = a > 0 ? rtl::PosEx(kFallback, xml, a) : 0;
        const int32_t fe = f > 0 ? rtl::PosEx(kFallbackEnd, xml, f) : 0;
        const int32_t e = fe > 0 ? rtl::PosEx(kBlockEnd, xml, fe) : 0;
        if (e == 0) {
            break;
        }
        out.append(xml, static_cast<size_t>(copied - 1), static_cast<size_t>(a - copied));
        // Copies the fallback from its start tag up to, but not including, its end tag; the choice
        // branch between the block start and the fallback is dropped.
        out.append(xml, static_cast<size_t>(f - 1), static_cast<size_t>(fe - f));
        // copied now points at the block's end tag, which the next pass or the final append
        // carries into the output.
        copied = e;
    }
    out.append(xml, static_cast<size_t>(copied - 1), rtl::String::npos);
    return out;
}

// Whether a blank or ">" stands at position after, just past an element's name.
bool ElementNameEndsAt(const rtl::String& xml, int32_t after) {
    // Guards the index: a start tag that ends the text has no character after its name.
    if (after > rtl::Length(xml)) {
        return false;
    }
    const char16_t c = xml[static_cast<size_t>(after - 1)];
    return c == u' ' || c == u'>';
}

// The contents of each element of that name (its start tag "<name" followed by a blank or
// ">"; an empty element "<name .../>" is passed over) in xml, in order, handed to take. Yields
// once per search.
template <class Take>
void EachElement(const rtl::String& xml, const rtl::String& name, const Take& take) {
    const rtl::String start = u"<" + name;
    const rtl::String end = u"</" + name + u">";
    int32_t from = 1;
    for (;;) {
        my_kpSmall::MyYieldProcess();
        const int32_t p = rtl::PosEx(start, xml, from);
        if (p == 0) {
            return;
        }
        const int32_t afterName = p + rtl::Length(start);
        // Rejects a longer name with the same prefix, such as "<w:pPr" when looking for "<w:p".
        if (!ElementNameEndsAt(xml, afterName)) {
            from = p + 1;
            continue;
        }
        const int32_t tagEnd = rtl::PosEx(u">", xml, afterName);
        if (tagEnd == 0) {
            // A start tag with no ">" ends the walk.
            return;
        }
        // tagEnd - 2 is the 0-based index of the character before ">"; a "/" there marks an empty
        // element, which has no contents.
        if (xml[static_cast<size_t>(tagEnd - 2)] == u'/') {
            from = tagEnd + 1;
            continue;
        }
        const int32_t q = rtl::PosEx(end, xml, tagEnd + 1);
        if (q == 0) {
            return;
        }
        // tagEnd, read as a 0-based index, is the first character after ">". For "<w:t>ab</w:t>",
        // tagEnd is 5 and q is 8, and the length 8 - 5 - 1 = 2 gives "ab".
        take(std::u16string_view(xml).substr(static_cast<size_t>(tagEnd),
                                             static_cast<size_t>(q - tagEnd - 1)));
        from = q + rtl::Length(end);
    }
}

} // namespace

rtl::String WithoutMarkup(const rtl::String& s, char16_t open, char16_t close, int32_t maxTagLen) {
    if (maxTagLen <= 0) {
        return s;
    }
    const size_t len = s.size();
    // The output can only shrink, so it is sized to the input and cut to n at the end.
    rtl::String result(len, u'\0');
    size_t n = 0;
    size_t nextClose = 0; // the index of the next close at or after the last search; len: none
    bool searched = false;
    size_t i = 0;
    while (i < len) {
        if (s[i] != open) {
            result[n++] = s[i++];
            continue;
        }
        // The close found last is reused for every open before it, and a new search is needed only
        // once i has passed it. After a search found no close, no later open can have one either,
        // so the search is not repeated.
        if (!searched || (nextClose < len && nextClose <= i)) {
            const size_t q = s.find(close, i + 1);
            nextClose = q == rtl::String::npos ? len : q;
            searched = true;
        }
        if (nextClose < len) {
            // The length is the close index minus the open index: with maxTagLen 3, "<ab>"
            // (distance 3) is dropped but "<abc>" (distance 4) is kept.
            if (nextClose - i <= static_cast<size_t>(maxTagLen)) {
                i = nextClose + 1;
                continue;
            }
        } else if (len - i <= static_cast<size_t>(maxTagLen)) {
            break; // an unclosed tag runs to the end of the text
        }
        // The open character is kept and the scan goes on from the next character, so a tag inside
        // a too-long stretch can still be dropped.
        result[n++] = s[i++];
    }
    result.resize(n);
    return result;
}

rtl::String WithoutMarkup(const rtl::String& s, int32_t maxTagLen) {
    return WithoutMarkup(s, u'<', u'>', maxTagLen);
}

rtl::String MarkupWithoutText(const rtl::String& s, char16_t open, char16_t close) {
    rtl::String result;
    // Searching again from just after each open gives overlapping results: "<a<b>" yields "<a<b>"
    // and then "<b>".
    for (size_t p = s.find(open); p != rtl::String::npos; p = s.find(open, p + 1)) {
        const size_t q = s.find(close, p + 1);
        if (q == rtl::String::npos) {
            break; // no later open has a close either
        }
        result.append(s, p, q - p + 1);
    }
    return result;
}

rtl::String MarkupWithoutText(const rtl::String& s) {
    return MarkupWithoutText(s, u'<', u'>');
}

rtl::String MarkupFreeTextFromAFile(const rtl::String& fileName, int32_t maxTagLen) {
    rtl::TStringList lines;
    lines.LoadFromFile(fileName);
    return WithoutMarkup(lines.Text(), u'<', u'>', maxTagLen);
}

rtl::String ParaDivHeadingEndToCRLF(const rtl::String& s) {
    // The three replacements run in turn on the result of the one before, matching regardless of
    // letter case.
    const rtl::TReplaceFlags all{rtl::rfReplaceAll, rtl::rfIgnoreCase};
    rtl::String r = rtl::StringReplace(s, u"</p>", u"\r\n", all);
    r = rtl::StringReplace(r, u"</div>", u"\r\n", all);
    return rtl::StringReplace(r, u"</head>", u"\r\n", all);
}

bool IsAnOffTag(const rtl::String& tag) {
    return tag.starts_with(u"</");
}

bool IsAllUppercase(const rtl::String& s) {
    return std::none_of(s.begin(), s.end(),
                        [](char16_t c) { return u_charType(c) == U_LOWERCASE_LETTER; });
}

bool ContainsAPercent(const rtl::String& s) {
    return s.find(u'%') != rtl::String::npos;
}

rtl::String SameTagButSwitchedOff(const rtl::String& tag) {
    if (tag.empty()) {
        return tag;
    }
    if (tag[0] == u'<') {
        // Only the leading "<" is replaced, so attributes stay: "<b x>" gives "</b x>".
        return u"</" + tag.substr(1);
    }
    return u"/" + tag;
}

rtl::String TagOnNumbered(const rtl::String& tag, int32_t n) {
    if (!tag.ends_with(u'>')) {
        return tag;
    }
    rtl::String r = tag;
    r.insert(r.size() - 1, u" \"" + rtl::Utf8ToString(std::to_string(n)) + u"\"");
    return r;
}

bool AngleBracketedSubstringInString(const rtl::String& s) {
    const size_t p = s.find(u'<');
    return p != rtl::String::npos && s.find(u'>', p + 1) != rtl::String::npos;
}

rtl::String SimpleTagValue(const rtl::String& tagName, const rtl::String& text, bool& found) {
    const rtl::String open = u"<" + tagName + u">";
    const rtl::String close = u"</" + tagName + u">";
    const int32_t p = rtl::Pos(open, text);
    // The close is searched from the start of text, so a close before the open makes found False.
    const int32_t q = rtl::Pos(close, text);
    const int32_t valueStart = p + rtl::Length(open);
    // q equal to valueStart is an empty value, so "<a></a>" is found with ''. When p is 0,
    // valueStart is just the open's length, but the p > 0 test still fails.
    found = p > 0 && q >= valueStart;
    return found ? rtl::Copy(text, valueStart, q - valueStart) : rtl::String();
}

rtl::String TrimmedSimpleTagValue(const rtl::String& tagName, const rtl::String& text,
                                  bool& found) {
    return rtl::Trim(SimpleTagValue(tagName, text, found));
}

basic_types::T3_Strings PalavraFromString(const rtl::String& s) {
    basic_types::T3_Strings r;
    const size_t p = s.find(u'<');
    // npos from the first search carries through, so both missing cases reach the no-tag branch.
    const size_t q = p == rtl::String::npos ? p : s.find(u'>', p + 1);
    if (q == rtl::String::npos) {
        r.s1 = s;
        return r;
    }
    const rtl::String tag = s.substr(p, q - p + 1);
    if (p == 0) {
        r.s0 = tag;
        r.s1 = s.substr(q + 1);
    } else {
        r.s1 = s.substr(0, p) + s.substr(q + 1);
        r.s2 = tag;
    }
    return r;
}

rtl::String ExtractMarkupDataFromText(const rtl::String& text, const rtl::String& open,
                                      const rtl::String& close) {
    const int32_t p = rtl::Pos(open, text);
    if (p == 0) {
        return {};
    }
    // Searched from the open's start, so a close that overlaps the open lands before valueStart
    // and gives ''.
    const int32_t q = rtl::PosEx(close, text, p);
    const int32_t valueStart = p + rtl::Length(open);
    if (q == 0 || q < valueStart) {
        return {};
    }
    return rtl::Copy(text, valueStart, q - valueStart);
}

rtl::String PrecedingContext(const rtl::String& s, int32_t span, int32_t pos) {
    if (span <= 0 || pos <= 1) {
        return {};
    }
    // Clamped to the first character: pos 3 with span 10 copies positions 1 and 2.
    const int32_t start = std::max(1, pos - span);
    return rtl::Copy(s, start, pos - start);
}

int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& open,
                                 const rtl::String& close, const TTagStudyFunction& study,
                                 int32_t limit) {
    int32_t count = 0;
    int32_t from = 1;
    for (;;) {
        const TStretch st = NextStretch(text, open, close, from);
        if (st.pos == 0 || !st.closed) {
            return count; // after an open without a close no later open has one either
        }
        // The count is raised before study is asked, so the stretch that stops the walk is
        // counted, and rec.i runs 1, 2, 3 and so on.
        ++count;
        basic_types::TStringAndIntegerRec rec;
        rec.s = rtl::Copy(text, st.pos, st.length);
        rec.i = count;
        // With no study function every stretch is counted.
        if (study && study(rec, limit)) {
            return count;
        }
        from = st.pos + st.length;
    }
}

int32_t NumberOfTagsWithinChunk(const rtl::String& text, int32_t limit) {
    // Stops at the first tag numbered above most, so with limit 2 and five tags the result is 3.
    return FindAndStudyStringInText(
        text, u"<", u">",
        [](const basic_types::TStringAndIntegerRec& rec, int32_t most) { return rec.i > most; },
        limit);
}

int32_t NumberOfTagsWithinChunk(const rtl::String& text) {
    // rec.i can never exceed the largest int32, so every tag is counted.
    return NumberOfTagsWithinChunk(text, std::numeric_limits<int32_t>::max());
}

int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& open,
                                 const rtl::String& close, const TTagInContextStudyFunction& study,
                                 int32_t span) {
    int32_t count = 0;
    int32_t from = 1;
    for (;;) {
        const TStretch st = NextStretch(text, open, close, from);
        // An open with no close ends this walk, as it does in the other stretch walker.
        if (st.pos == 0 || !st.closed) {
            return count;
        }
        ++count;
        if (study && study(PrecedingContext(text, span, st.pos), rtl::Copy(text, st.pos, st.length),
                           Percent(st.pos, rtl::Length(text)), st.pos)) {
            return count;
        }
        from = st.pos + st.length;
    }
}

int32_t FindAndStudyStringInText(const rtl::String& text, const rtl::String& word,
                                 const TWordInContextStudyFunction& study, int32_t span) {
    int32_t count = 0;
    // Each search starts one character after the last hit, so hits may overlap: "aa" is found
    // twice in "aaa".
    for (int32_t p = rtl::Pos(word, text); p > 0; p = rtl::PosEx(word, text, p + 1)) {
        ++count;
        const rtl::String after =
            span > 0 ? rtl::Copy(text, p + rtl::Length(word), span) : rtl::String();
        if (study &&
            study(PrecedingContext(text, span, p), word, after, Percent(p, rtl::Length(text)), p)) {
            // break keeps the hit that stopped the walk in the count.
            break;
        }
    }
    return count;
}

rtl::String OpenWithoutCloseTagInText(const rtl::String& /*notRead1*/,
                                      const rtl::String& /*notRead2*/, const rtl::String& text,
                                      bool skipPercent, bool upperCaseOnly, int32_t span,
                                      const TOpenTagStudyFunction& study) {
    int32_t from = 1;
    for (;;) {
        const int32_t p = rtl::PosEx(u"<", text, from);
        const int32_t q = p > 0 ? rtl::PosEx(u">", text, p) : 0;
        if (q == 0) {
            return {};
        }
        // The next search starts one character after this "<", so a "<" inside a tag such as
        // "<a<b>" is tried again on its own.
        from = p + 1;
        const rtl::String tag = rtl::Copy(text, p, q - p + 1);
        if (IsAnOffTag(tag) || (upperCaseOnly && !IsAllUppercase(UNAngle_Bracketed(tag))) ||
            (skipPercent && ContainsAPercent(tag)) ||
            rtl::Pos(SameTagButSwitchedOff(tag), text) > 0) {
            continue;
        }
        if (!study) {
            return tag;
        }
        basic_types::T2StringsAndIntegerRec rec;
        rec.int_ = p;
        rec.s1 = tag;
        rec.s2 = PrecedingContext(text, span, p);
        if (study(rec)) {
            return tag;
        }
    }
}

rtl::String BothSlashesExtractFilename(const rtl::String& s) {
    const size_t p = s.find_last_of(u"/\\");
    return p == rtl::String::npos ? s : s.substr(p + 1);
}

rtl::String DOCXFileText(const rtl::String& fileName) {
    if (!FileExists(fileName)) {
        return {};
    }
    // The bytes are held outside the try so they remain after the archive is closed at the end of
    // the block.
    rtl::AnsiString bytes;
    try {
        zip::TZipArchive archive;
        archive.Open(fileName);
        rtl::String entryName;
        for (int32_t i = 0; i < archive.FileCount(); ++i) {
            my_kpSmall::MyYieldProcess();
            const zip::TZipEntry e = archive.Entry(i);
            // Matching the name after its last slash lets the part sit in any folder; the first
            // match in entry order is used.
            if (rtl::SameText(BothSlashesExtractFilename(e.FileName), u"Document.xml")) {
                entryName = e.FileName;
                break;
            }
        }
        if (entryName.empty() || !archive.ExtractToString(entryName, bytes)) {
            return {};
        }
    } catch (const zip::EZipError&) {
        return {}; // not a zip archive, or a damaged one
    }
    // Fallback content replaces the alternate blocks before the walk, so the text of both
    // alternatives is not read.
    const rtl::String xml = WithFallbackContent(rtl::Utf8ToString(bytes));
    rtl::String text;
    // Paragraph contents are copied into an rtl::String because EachElement searches one. The runs
    // of a paragraph are joined without separators. A paragraph with contents but no text runs
    // still adds CR LF, while an empty <w:p/> adds nothing.
    EachElement(xml, u"w:p", [&](std::u16string_view paragraph) {
        const rtl::String para(paragraph);
        EachElement(para, u"w:t", [&](std::u16string_view run) { text.append(run); });
        text.append(u"\r\n");
    });
    return text;
}

} // namespace my_string_functions
