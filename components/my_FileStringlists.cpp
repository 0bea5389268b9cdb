/*
 * Implements the source-text list: a load records the text format and whether the name is
 * scrambled, then SetTextPW splits the decoded text into lines, recording per break the file
 * position of the next paragraph and a running count of CR LF breaks. RichedCharacterPosition and
 * FilePositionOfLineChar map positions through those two tables as the last SetTextPW left them.
 */
#include "components/my_FileStringlists.h"

#include <algorithm>

#include "foundation/WinGenOk_characters.h"
#include "foundation/my_kpSmall.h"
#include "textproc/file_utils_exist.h"
#include "textproc/file_utils_text.h"
#include "textproc/my_string_functions_stringlists.h"

namespace my_FileStringlists {

namespace {

constexpr size_t kFirstParaStarts = 300;
constexpr size_t kParaStartsGrowth = 100;
constexpr int32_t kScrambledHeaderUnits = 51;

// The size check keeps the subtraction from wrapping; the compare is case-sensitive, so
// ".qxencrypted" does not match.
bool EndsWithExactly(const rtl::String& s, std::u16string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TQXSourceTextFileStringList::TQXSourceTextFileStringList(uint32_t ALanguage) : fLCID(ALanguage) {}

bool TQXSourceTextFileStringList::Utf16() const {
    return OriginalTextFormat == file_utils::fc_UTF16 ||
           OriginalTextFormat == file_utils::fc_UTF16_BigEndian;
}

void TQXSourceTextFileStringList::LoadFromFile(const rtl::String& FileName) {
    LoadFromFile(FileName, nullptr);
}

void TQXSourceTextFileStringList::LoadFromFile(const rtl::String& FileName,
                                               const rtl::TEncoding* encoding) {
    // Set before the load, so a load that throws still leaves the flag matching the new name.
    encrypted = EndsWithExactly(FileName, u".QXencrypted");
    rtl::TStringList::LoadFromFile(FileName, encoding);
}

void TQXSourceTextFileStringList::LoadFromStream(rtl::TStream& Stream) {
    LoadFromStream(Stream, nullptr);
}

void TQXSourceTextFileStringList::LoadFromStream(rtl::TStream& Stream, const rtl::TEncoding*) {
    source_text_para_starts.clear();
    crlfBefore_.clear();
    paraCount_ = 0;
    // Starts from the previous format; written back inside the callback before SetTextPW, which
    // picks its unit from OriginalTextFormat, and again after the call, so a non-text format such
    // as a zip is recorded even when no text is delivered.
    file_utils::TQXFileFormat fmt = OriginalTextFormat;
    file_utils::HandleTextFileReading(
        Stream,
        [&](const char16_t* P) {
            OriginalTextFormat = fmt;
            SetTextPW(P);
        },
        [](const char*) {}, true, static_cast<uint16_t>(WinGenOk::LCIDToCodePage(fLCID)), fmt);
    OriginalTextFormat = fmt;
}

void TQXSourceTextFileStringList::SetTextPW(const char16_t* P) {
    windows_format = false;
    // Refilled with 300 zeros, so a shorter text after a longer one keeps neither stale starts nor
    // the grown size.
    source_text_para_starts.assign(kFirstParaStarts, 0);
    paraCount_ = 0;
    crlfBefore_.clear();
    int32_t crlfs = 0;
    BeginUpdate();
    Clear();
    const int32_t unit = Utf16() ? 2 : 1;
    const char16_t* const base = P;
    auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    while (*P != 0) {
        const char16_t* start = P;
        while (*P != 0 && !isBreak(*P))
            ++P;
        Add(rtl::String(start, static_cast<size_t>(P - start)));
        // The first break of a run ends the line just added; each further break stands for an
        // empty line, and a break that ends the text adds none, so "ab\r\n" gives one line and one
        // start.
        bool first = true;
        while (isBreak(*P)) {
            ++paraCount_;
            if (!first)
                Add(u"");
            first = false;
            my_kpSmall::MyYieldProcess();
            int32_t units = 0;
            // An LF is taken only after a CR or alone, so LF then CR is two one-unit breaks.
            if (*P == u'\r') {
                ++P;
                ++units;
                windows_format = true;
            }
            if (*P == u'\n') {
                ++P;
                ++units;
            }
            if (units == 2)
                ++crlfs;
            crlfBefore_.push_back(crlfs);
            // paraCount_ already counts this break: the 301st grows 300 entries to 400 before
            // entry 300 is written.
            if (static_cast<size_t>(paraCount_) > source_text_para_starts.size())
                source_text_para_starts.resize(source_text_para_starts.size() + kParaStartsGrowth,
                                               0);
            source_text_para_starts[static_cast<size_t>(paraCount_ - 1)] =
                static_cast<int32_t>((P - base) * unit);
            if (*P == 0)
                break;
        }
    }
    EndUpdate();
}

int32_t TQXSourceTextFileStringList::RichedCharacterPosition(int32_t FileByte) const {
    const bool utf16 = Utf16();
    int32_t pos = utf16 ? FileByte / 2 : FileByte;
    if (windows_format) {
        // Starts are ascending: halve over the recorded ones (compared as unsigned numbers);
        // the breaks before the position that took two units in the file count.
        auto first = source_text_para_starts.begin();
        auto last = first + paraCount_;
        auto notAbove =
            std::upper_bound(first, last, static_cast<uint32_t>(FileByte),
                             [](uint32_t v, int32_t s) { return v < static_cast<uint32_t>(s); });
        // k starts lie at or below FileByte: for "ab\rcd\r\ne", starts 3 and 7 with CR LF counts 0
        // and 1, FileByte 7 gives k = 2 and loses 1, so 6.
        const auto k = notAbove - first;
        if (k > 0)
            pos -= crlfBefore_[static_cast<size_t>(k - 1)];
    }
    if (encrypted)
        pos = std::max(0, pos - (utf16 ? kScrambledHeaderUnits : 2 * kScrambledHeaderUnits));
    return pos;
}

int32_t TQXSourceTextFileStringList::FilePositionOfLineChar(int32_t line, int32_t col) const {
    // Every break starts a line, so line L starts at paragraph start L - 1.
    int32_t start = 0;
    if (line > 0 && line <= paraCount_)
        start = source_text_para_starts[static_cast<size_t>(line - 1)];
    return start + col * (Utf16() ? 2 : 1);
}

rtl::String FilenamePartOfLine(const rtl::String& line) {
    for (const rtl::String& field : my_string_functions::StringArrayFromString(u'\t', line))
        if (file_utils::DriveAndFileExist(field))
            return field;
    return u"";
}

} // namespace my_FileStringlists
