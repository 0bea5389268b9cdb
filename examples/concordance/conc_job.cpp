#include "examples/concordance/conc_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "examples/concordance/conc_list.h"
#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef.h"
#include "foundation/Wdef_list_extensions.h"
#include "foundation/Wdef_spans.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_tools.h"
#include "gfx/bitmapfiles.h"
#include "gfx/raster.h"
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "intl/codepages.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/format.h"
#include "rtl/streams.h"
#include "textproc/PeruseDir.h"
#include "textproc/QXBaseHolderUnit.h"
#include "textproc/file_utils_text.h"
#include "textproc/search_engines.h"
#include "ui/forms.h"
#include "zip/archive.h"

namespace conc_job {

namespace {

using conc_list::TConcEntry;
using conc_list::TConcList;
using rtl::String;

constexpr uint32_t kEnglish = 0x0409, kArabic = 0x0401, kHebrew = 0x040D;
constexpr uint16_t kCodePage = 1252; // 8-bit texts are Windows-1252
// The character-type entries the host adds: a section marker (its code in the low bits) and
// the step-over mark of characters that matching skips.
constexpr uint16_t kMarker = 0x8000, kStepOver = 0x0800;

std::string Utf8(const String& s) {
    return rtl::StringToUtf8(s);
}
String Wide(const std::string& s) {
    return rtl::Utf8ToString(s);
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Whether a cut of s before its unit k would part a surrogate pair.
bool PartsAPair(std::u16string_view s, size_t k) {
    return k > 0 && k < s.size() && IsHighSurrogate(s[k - 1]) && IsLowSurrogate(s[k]);
}
// The first n units of s, or n - 1 where the cut would part a surrogate pair.
std::u16string_view Head(std::u16string_view s, size_t n) {
    return s.substr(0, PartsAPair(s, n) ? n - 1 : n);
}
// The last n units of s, or n - 1 where the cut would part a surrogate pair.
std::u16string_view Tail(std::u16string_view s, size_t n) {
    if (s.size() <= n)
        return s;
    const size_t from = s.size() - n;
    return s.substr(PartsAPair(s, from) ? from + 1 : from);
}
// s cut in place to Head(s, n), and to Tail(s, n).
void KeepFirst(String& s, size_t n) {
    s.resize(Head(s, n).size());
}
void KeepLast(String& s, size_t n) {
    s.erase(0, s.size() - Tail(s, n).size());
}

// A name as the terminal is to show it: control characters escaped (\n, \t, \x1b, \u009b), so
// that a name can neither break a line nor send the terminal a command.
std::string Printable(const String& name) {
    String r;
    for (const char16_t c : name) {
        if (c >= 0x20 && (c < 0x7F || c > 0x9F)) {
            r.push_back(c);
            continue;
        }
        static const char16_t kHex[] = u"0123456789abcdef";
        switch (c) {
        case u'\n':
            r += u"\\n";
            break;
        case u'\t':
            r += u"\\t";
            break;
        case u'\r':
            r += u"\\r";
            break;
        default:
            r += c < 0x80 ? u"\\x" : u"\\u00";
            r.push_back(kHex[c >> 4]);
            r.push_back(kHex[c & 0xF]);
        }
    }
    return Utf8(r);
}

// A string as the list may store it: no longer than a stored string may be when read back.
String Storable(String s) {
    KeepFirst(s, static_cast<size_t>(std::max(Useful_Classes_base::global_string_safety_limit, 0)));
    return s;
}

// The progress bar: the engine's hit and count events move it, the yield routine draws it, at
// most every 50 ms.
class TProgress {
public:
    TProgress(std::FILE* err, bool on) : err_(err), on_(on) {}
    ~TProgress() { Finish(); }
    void SetFile(int32_t done, int32_t total, const String& name) {
        done_ = done;
        total_ = std::max(total, 1);
        percent_ = 0;
        name_ = Utf8(name);
    }
    void SetPercent(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }
    void Draw(bool force = false) {
        if (!on_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - last_ < std::chrono::milliseconds(50))
            return;
        last_ = now;
        const double share = (done_ + percent_ / 100.0) / total_;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(share * kWidth + 0.5);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        std::fprintf(err_, "\r[%s] %3d%% %-40.40s", bar.c_str(), static_cast<int>(share * 100),
                     name_.c_str());
        std::fflush(err_);
        drawn_ = true;
    }
    void Finish() {
        if (on_ && drawn_) {
            std::fprintf(err_, "\r%80s\r", "");
            std::fflush(err_);
            drawn_ = false;
        }
    }

private:
    std::FILE* err_;
    bool on_;
    bool drawn_ = false;
    int32_t done_ = 0, total_ = 1;
    float percent_ = 0;
    std::string name_;
    std::chrono::steady_clock::time_point last_{};
};

// One text to search: its name as shown and its UTF-16 text between two spaces. The finder
// counts a word at the separator before it, so the leading space makes the first word count
// (the positions of hits are taken back by one); it lets no hit reach the buffer's last
// character, so the trailing space lets the last word be found in a text without a final line
// break. The name is shared with the hits made from the text.
struct TText {
    conc_list::TSharedString shown;
    String text;
};
constexpr int32_t kLead = 1, kTrail = 1;

// A file the walk found, read only when it is searched: its full name and its name as shown;
// for a member of a zip archive, the archive's full name and shown name, the member's name in
// it and its number there (from 1).
struct TSource {
    String full;
    String shown;
    String archive, archiveShown, member;
    int32_t number = 0;
};

bool IsTextFormat(file_utils::TQXFileFormat f) {
    using namespace file_utils;
    return f == fc_ASCII || f == fc_ANSI || f == fc_UTF8 || f == fc_UTF16 ||
           f == fc_UTF16_BigEndian;
}

} // namespace

int64_t FirstByteNotUtf8InUtf8Text(const uint8_t* p, size_t n) {
    int64_t bad = -1;
    bool multi = false;
    for (size_t i = 0; i < n;) {
        size_t len =
            p[i] < 0x80 ? 1 : static_cast<size_t>(file_utils::Utf8SequenceLength(p + i, n - i));
        if (len == 0) {
            if (bad < 0)
                bad = static_cast<int64_t>(i);
            len = 1;
        } else if (len > 1) {
            multi = true;
        }
        i += len;
    }
    return multi ? bad : -1;
}

namespace {

// The bytes of a file through the format detection (bytes are freed once taken); false with a
// reason for a file that is not text. notUtf8: for a text read as Windows-1252 that holds
// UTF-8 sequences, the offset of its first byte that is not UTF-8; else -1.
bool DecodedText(std::string& bytes, String& text, std::string& why, int64_t& notUtf8) {
    notUtf8 = -1;
    const size_t size = bytes.size();
    rtl::TMemoryStream m;
    if (size > 0)
        m.WriteBuffer(bytes.data(), static_cast<int64_t>(size));
    std::string().swap(bytes);
    m.SetPosition(0);
    file_utils::TQXFileFormat format = file_utils::fc_Unknown;
    bool got = false;
    file_utils::HandleTextFileReading(
        m,
        [&](const char16_t* p) {
            const size_t n = std::char_traits<char16_t>::length(p);
            text.reserve(kLead + n + kTrail);
            text.assign(kLead, u' ');
            text.append(p, n);
            text.append(kTrail, u' ');
            got = true;
        },
        nullptr, true, kCodePage, format);
    if (!got || !IsTextFormat(format)) {
        text.clear();
        why = size < 4 ? "too short to tell its format" : "not a text file";
        return false;
    }
    // A zero byte in 8-bit text, or a zero unit in UTF-16 text, marks binary data.
    const bool wide = format == file_utils::fc_UTF16 || format == file_utils::fc_UTF16_BigEndian;
    const size_t units = text.size() - kLead - kTrail;
    const size_t expected = wide ? (size - 2) / 2 : units;
    if ((!wide && std::memchr(m.Memory(), 0, size) != nullptr) || (wide && units + 1 < expected)) {
        text.clear();
        why = "not a text file (it holds zero bytes)";
        return false;
    }
    if (format == file_utils::fc_ANSI)
        notUtf8 = FirstByteNotUtf8InUtf8Text(m.Memory(), size);
    return true;
}

// Why a zip member was not extracted.
std::string SkipReasonText(zip::TZipSkipReason r) {
    switch (r) {
    case zip::srTooLarge:
        return "it is larger than the limit of " + std::to_string(zip::MaxEntrySize()) + " bytes";
    case zip::srDamaged:
        return "it is damaged (its data or its stated size are wrong)";
    case zip::srEncrypted:
        return "it is encrypted";
    default:
        return "it cannot be read";
    }
}

bool EndsWithZip(const String& name) {
    return name.size() >= 4 && intl::PlainUpperCased(name.substr(name.size() - 4)) == u".ZIP";
}

bool ReadBytes(const String& name, std::string& bytes, std::string& why) {
    os::TFileIdentity id;
    String error;
    if (!os::ReadFileWithIdentity(name, bytes, id, error)) {
        why = Utf8(error);
        return false;
    }
    return true;
}

// The language of the search: Arabic or Hebrew when the first strongly directed character of
// the words is right to left in that script, else English.
uint32_t LanguageOfWords(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        for (const char16_t c : Wide(w)) {
            uint16_t t = 0;
            intl::ClassifyW(kEnglish, intl::CT_CTYPE2, &c, 1, &t);
            if (t == intl::C2_RIGHTTOLEFT)
                return c >= 0x0590 && c <= 0x05FF ? kHebrew : kArabic;
            if (t == intl::C2_LEFTTORIGHT)
                return kEnglish;
        }
    }
    return kEnglish;
}

// Marks the section tags of a text in the engine's type array: "<head>" starts a heading,
// "</head>" ends it, "<section>" and "</section>" a section. The tag's first character
// becomes the marker and the rest is stepped over. The counts go to the engine.
void MarkSections(search_engines::TSearchAndDoEngine& engine, const String& text) {
    static const struct {
        const char16_t* tag;
        uint16_t code;
    } tags[] = {{u"<head>", 18}, {u"</head>", 19}, {u"<section>", 20}, {u"</section>", 21}};
    search_engines::TTagsFoundArray found{};
    std::vector<uint16_t>& types = engine.BufferDetails;
    for (const auto& t : tags) {
        const std::u16string_view tag(t.tag);
        for (size_t at = text.find(tag); at != String::npos; at = text.find(tag, at + 1)) {
            if (at + tag.size() > types.size())
                break;
            types[at] = static_cast<uint16_t>(kMarker | t.code);
            for (size_t k = 1; k < tag.size(); ++k)
                types[at + k] = kStepOver;
            ++found[t.code - Wdef::Tstandard_text_markers::kFirst];
        }
    }
    engine.SetArrayOfTagsFound(found);
}

// Context for display: line breaks and tabs as spaces, tags left out, runs of spaces as one.
String Cleaned(std::u16string_view s) {
    String r;
    bool inTag = false;
    for (const char16_t c : s) {
        if (c == u'<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            inTag = c != u'>';
            if (!inTag && (r.empty() || r.back() != u' '))
                r.push_back(u' ');
            continue;
        }
        const char16_t d = c < u' ' ? u' ' : c;
        if (d == u' ' && !r.empty() && r.back() == u' ')
            continue;
        r.push_back(d);
    }
    return r;
}

// A context cut from text [from, to): the side next to the hit is kept whole, the far end is
// cut at a space when one is near. Both cut between code points, never inside a surrogate pair.
String ContextBefore(const String& text, size_t hit) {
    String c = Cleaned(Tail(std::u16string_view(text).substr(0, hit), kContextChars * 2));
    if (c.size() > static_cast<size_t>(kContextChars)) {
        KeepLast(c, kContextChars);
        const size_t sp = c.find(u' ');
        if (sp != String::npos && sp < 15)
            c.erase(0, sp + 1);
    }
    c.erase(0, std::min(c.find_first_not_of(u' '), c.size()));
    return c;
}
String ContextAfter(const String& text, size_t end) {
    String c = Cleaned(
        Head(std::u16string_view(text).substr(std::min(end, text.size())), kContextChars * 2));
    if (c.size() > static_cast<size_t>(kContextChars)) {
        KeepFirst(c, kContextChars);
        const size_t sp = c.rfind(u' ');
        if (sp != String::npos && sp + 15 > c.size())
            c.resize(sp);
    }
    const size_t last = c.find_last_not_of(u' ');
    c.resize(last == String::npos ? 0 : last + 1);
    return c;
}

// The words either side of the hit that a context word may stand within.
struct THorizon {
    int32_t left = 5, right = 5;
    bool operator==(const THorizon&) const = default;
};

enum TTypedHorizon { horizon_none, horizon_typed, horizon_malformed };

// The horizon typed in a search word's context clause (" context:=word [[left,right]]"):
// none without a clause or a "[[" in it; malformed, with why, for an unclosed horizon or one
// that is not two whole numbers. The numbers are held at INT32_MAX.
TTypedHorizon TypedHorizon(const String& typed, THorizon& h, std::string& why) {
    const size_t c = typed.find(u" context:=");
    if (c == String::npos)
        return horizon_none;
    const String clause = typed.substr(c + 10);
    const size_t open = clause.find(u"[[");
    if (open == String::npos)
        return horizon_none;
    const size_t close = clause.find(u"]]", open);
    if (close == String::npos) {
        why = "its context horizon \"[[\" is not closed with \"]]\"";
        return horizon_malformed;
    }
    const String inner = clause.substr(open + 2, close - open - 2);
    const size_t comma = inner.find(u',');
    auto number = [](std::u16string_view s, int32_t& n) {
        if (s.empty() ||
            !std::all_of(s.begin(), s.end(), [](char16_t ch) { return ch >= u'0' && ch <= u'9'; }))
            return false;
        int64_t v = 0;
        for (const char16_t ch : s)
            v = std::min<int64_t>(v * 10 + (ch - u'0'), INT32_MAX);
        n = static_cast<int32_t>(v);
        return true;
    };
    if (comma == String::npos || !number(std::u16string_view(inner).substr(0, comma), h.left) ||
        !number(std::u16string_view(inner).substr(comma + 1), h.right)) {
        why = "its context horizon must read [[left,right]] with two whole numbers";
        return horizon_malformed;
    }
    return horizon_typed;
}

// A typed search word that the syntax cannot take: an unclosed or badly numbered horizon.
bool ContextClauseIsMalformed(const String& typed, std::string& why) {
    THorizon h;
    return TypedHorizon(typed, h, why) == horizon_malformed;
}

// The horizon of a search word with a context clause: the one typed, held to what the spans
// hold (50 words to the left, 51 to the right), or 5 and 5 when none is typed. asTyped gets
// the horizon as typed.
THorizon HorizonOf(const String& typed, THorizon* asTyped = nullptr) {
    THorizon h;
    std::string why;
    if (TypedHorizon(typed, h, why) != horizon_typed)
        h = THorizon{};
    if (asTyped != nullptr)
        *asTyped = h;
    const int32_t centre = Wdef::HorizonToConcSpan(0, basic_types::at_left);
    return {centre - Wdef::HorizonToConcSpan(h.left, basic_types::at_left),
            Wdef::HorizonToConcSpan(h.right, basic_types::at_right) - centre};
}

std::string HorizonText(const THorizon& h) {
    return "[[" + std::to_string(h.left) + "," + std::to_string(h.right) + "]]";
}

class TJob {
public:
    TJob(const TOptions& o, std::FILE* out, std::FILE* err)
        : o_(o), out_(out), err_(err), progress_(err, o.progress) {}
    int Run();

private:
    const TOptions& o_;
    std::FILE* out_;
    std::FILE* err_;
    TProgress progress_;
    uint32_t lcid_ = kEnglish;
    std::vector<conc_list::TConcSortKey> keys_;
    std::unique_ptr<search_engines::TSearchWordItems> words_;
    std::vector<TSource> sources_;
    zip::TZipArchive zip_; // the archive whose members are being read
    int64_t totalWords_ = 0;
    int32_t filesRead_ = 0;

    void Message(const std::string& s) {
        progress_.Finish();
        std::fprintf(err_, "qxconc: %s\n", s.c_str());
    }
    int Fail(int status, const std::string& s) {
        Message(s);
        return status;
    }
    bool ParseWords();
    bool ParseSort();
    void Walk(const String& root);
    void CheckArchives(const String& folder, const String& prefix,
                       const std::vector<String>& listed, const std::vector<String>& broken);
    bool ReadText(const TSource& s, TText& t);
    bool ReadMember(const TSource& s, std::string& bytes);
    void Search(const TText& t, TConcList& list);
    bool Save(TConcList& list, const std::string& name);
    bool WritePicture(TConcList& list, const std::string& name);
    void PrintKwic(const TConcList& list);
};

bool TJob::ParseWords() {
    lcid_ = LanguageOfWords(o_.words);
    words_ = std::make_unique<search_engines::TSearchWordItems>(Wdef::TIgnore_tag{}, lcid_, true);
    for (const std::string& w : o_.words) {
        const String typed = Wide(w);
        std::string why;
        if (ContextClauseIsMalformed(typed, why)) {
            Message("search word \"" + w + "\": " + why);
            return false;
        }
        const std::vector<int32_t> added = words_->AddedSearchWords(typed);
        // A context clause must name a context word to look for.
        const bool contextless = std::any_of(added.begin(), added.end(), [&](int32_t i) {
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(i);
            if (!item->has_file_based_context_word)
                return false;
            search_engines::TContextWordItems cw(Wdef::TIgnore_tag{}, lcid_, true);
            return item->sw_context_needed.empty() ||
                   cw.AddedSearchWords(item->sw_context_needed).empty();
        });
        if (added.empty() || contextless) {
            Message("search word \"" + w + "\" gives nothing to search for");
            return false;
        }
        for (const int32_t i : added) {
            const Wdef::TSearch_word_format_rec* item = words_->GetPtr(i);
            THorizon typedH;
            const THorizon used = HorizonOf(item->typed_in_text, &typedH);
            if (item->has_file_based_context_word && used != typedH)
                Message("search word \"" + w + "\": its context horizon " + HorizonText(typedH) +
                        " is wider than the span holds; " + HorizonText(used) + " is used");
        }
    }
    return true;
}

bool TJob::ParseSort() {
    size_t at = 0;
    const String s = Wide(o_.sort);
    while (at <= s.size()) {
        const size_t comma = std::min(s.find(u',', at), s.size());
        const String name = s.substr(at, comma - at);
        const conc_list::TConcSortKey k = conc_list::SortKeyFromName(name);
        if (k == conc_list::sk_none) {
            Message("unknown sort key \"" + Utf8(name) +
                    "\" (use C, L1, L2, L3, R1, R2, R3, FILE or POS)");
            return false;
        }
        keys_.push_back(k);
        at = comma + 1;
    }
    if (keys_.size() > static_cast<size_t>(basic_types::kSortLevelCount)) {
        Message("at most three sort keys");
        return false;
    }
    for (size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i] == keys_[i - 1]) {
            Message("a sort key may not repeat the one before it");
            return false;
        }
    return true;
}

bool TJob::ReadMember(const TSource& s, std::string& bytes) {
    const std::string where =
        "member " + Printable(s.member) + " of archive " + Printable(s.archiveShown) + ": ";
    if (!zip_.Active() || zip_.FileName() != s.archive) {
        zip_.Close();
        try {
            zip_.Open(s.archive);
        } catch (const std::exception& e) {
            Message("cannot read " + where + e.what());
            return false;
        }
    }
    zip::TZipSkipReason reason = zip::srCannotRead;
    zip_.OnFileSkip = [&reason](zip::TZipArchive&, const String&, zip::TZipSkipReason r) {
        reason = r;
    };
    bool got = false;
    try {
        got = zip_.ExtractToString(s.number - 1, bytes);
    } catch (const std::exception& e) {
        Message("cannot read " + where + e.what());
        return false;
    }
    if (!got) {
        Message("skipping " + where + SkipReasonText(reason));
        return false;
    }
    return true;
}

// Reads a text when it is to be searched; false, with a message, when it is not one.
bool TJob::ReadText(const TSource& s, TText& t) {
    std::string bytes, why;
    if (!s.archive.empty()) {
        if (!ReadMember(s, bytes))
            return false;
    } else if (!ReadBytes(s.full, bytes, why)) {
        Message("cannot read " + Printable(s.shown) + ": " + why);
        return false;
    }
    int64_t notUtf8 = -1;
    t.text.clear();
    if (!DecodedText(bytes, t.text, why, notUtf8)) {
        Message("skipping " + Printable(s.shown) + ": " + why);
        return false;
    }
    if (notUtf8 >= 0)
        Message(Printable(s.shown) +
                ": read as Windows-1252: it holds UTF-8 text, but its byte at "
                "offset " +
                std::to_string(notUtf8) + " is not UTF-8");
    t.shown = s.shown;
    return true;
}

// The archives of a folder the walker did not open, or could not list whole, and the
// archives inside them, which are not searched, are reported by name.
void TJob::CheckArchives(const String& folder, const String& prefix,
                         const std::vector<String>& listed, const std::vector<String>& broken) {
    const String dir = os::IncludeTrailingPathDelimiter(folder);
    for (const os::TSearchRec& r : os::FindEntries(dir, u"*.zip", os::faAnyFile)) {
        if ((r.Attr & os::faDirectory) != 0)
            continue;
        const String full = dir + r.Name;
        const String shown =
            full.compare(0, prefix.size(), prefix) == 0 ? full.substr(prefix.size()) : full;
        zip::TZipArchive z;
        try {
            z.Open(full);
        } catch (const std::exception& e) {
            Message("cannot read archive " + Printable(shown) + ": " + e.what());
            continue;
        }
        if (std::find(listed.begin(), listed.end(), r.Name) == listed.end())
            Message("cannot read archive " + Printable(shown));
        else if (std::find(broken.begin(), broken.end(), r.Name) != broken.end())
            Message("archive " + Printable(shown) +
                    " could not be read whole: some of its members are left out");
        for (int32_t i = 0; i < z.FileCount(); ++i) {
            String name;
            try {
                name = z.Entry(i).FileName;
            } catch (const std::exception&) {
                continue;
            }
            if (EndsWithZip(name))
                Message("not searching " + Printable(shown + u"/" + name) +
                        ": an archive inside an archive is not searched");
        }
    }
}

void TJob::Walk(const String& root) {
    PeruseDir::TPeruseDir walker(u"*.txt", u"*", u"*.txt", u"", u"", true, true, false, false,
                                 false, false);
    std::vector<String> dirs{root};
    walker.fOnFoundDir = [&](const String& d) { dirs.push_back(d); };
    // The archives the walker opened in the folder at hand, and those it could not list whole.
    std::vector<String> listed, broken;
    String listing;
    walker.fOnZipStartReading = [&](const String& z) { listed.push_back(listing = z); };
    walker.fOnDoneZipReading = [&](int32_t) { listing.clear(); };
    walker.fOnZipProblem = [&](rtl::TObject*) {
        if (!listing.empty() && (broken.empty() || broken.back() != listing))
            broken.push_back(listing);
    };
    const String prefix = root.back() == u'/' ? root : root + u'/';
    // The walk stays inside the folder, and says which entries it leaves out that it would
    // have searched: folders, and files the masks take (dot-files are never searched).
    os::TFindEntriesOptions find;
    find.within = root;
    find.onLeftOut = [&](const os::TLeftOutEntry& e) {
        const String name = os::ExtractFileName(e.path);
        if (name.starts_with(u".") || (!e.folder && !os::MatchesFileMask(name, u"*.txt") &&
                                       !os::MatchesFileMask(name, u"*.zip")))
            return;
        const bool inside = e.path.compare(0, prefix.size(), prefix) == 0;
        Message("skipping " + Printable(inside ? e.path.substr(prefix.size()) : e.path) + ": " +
                Utf8(e.why));
    };
    const os::TFindEntriesScope findScope(std::move(find));
    walker.ProcessAllSubDirectories(root);
    std::sort(dirs.begin() + 1, dirs.end());
    // The log, when it lies among the texts, is no text of the corpus.
    const os::TFileIdentity log =
        o_.log.empty() ? os::TFileIdentity{} : os::IdentityOf(Wide(o_.log));
    for (const String& d : dirs) {
        PeruseDir::TFolderful folder(d);
        listed.clear();
        broken.clear();
        try {
            folder.FillList(walker);
        } catch (const std::exception& e) {
            Message("cannot list " + Utf8(d) + ": " + e.what());
            continue;
        }
        CheckArchives(d, prefix, listed, broken);
        folder.fSetSort(PeruseDir::sr_sort_by_name);
        const String& dirName = folder.fGetDirName();
        for (int32_t i = 0; i < folder.fGetTotalFiles(); ++i) {
            TSource s;
            s.full = folder.fGetAFullname(i);
            s.shown = s.full.compare(0, prefix.size(), prefix) == 0 ? s.full.substr(prefix.size())
                                                                    : s.full;
            if (folder.fGetIsZipfile(i)) {
                // The archive's name is the first part after the folder.
                const size_t slash = s.full.compare(0, dirName.size(), dirName) == 0
                                         ? s.full.find(u'/', dirName.size())
                                         : String::npos;
                if (slash == String::npos) {
                    Message("cannot read " + Printable(s.shown) +
                            ": not a member of an archive here");
                    continue;
                }
                s.archive = s.full.substr(0, slash);
                s.member = s.full.substr(slash + 1);
                s.archiveShown = s.shown.substr(0, s.shown.size() - s.member.size() - 1);
                s.number = folder.fGetASearchRec(i).Number_Within_Zip;
            } else if (log.exists) {
                const os::TFileIdentity id = os::IdentityOf(s.full);
                if (id.exists && id.device == log.device && id.inode == log.inode)
                    continue;
            }
            sources_.push_back(std::move(s));
        }
    }
}

void TJob::Search(const TText& t, TConcList& list) {
    using search_engines::TSearchFound_Rec;
    const auto* text = t.text.c_str();
    const int32_t n = static_cast<int32_t>(t.text.size());
    std::vector<TSearchFound_Rec> hits;
    int32_t fileWords = -1;
    auto prepare = [&](search_engines::TSearchAndDoEngine& e, std::vector<TSearchFound_Rec>& into,
                       int32_t* words) {
        e.SetABuffer(nullptr, file_utils::fc_UTF16);
        e.PrepareForConcordancing(
            t.shown, text, nullptr, nullptr, 2 * n, n, 0, false, false,
            [&into, this](rtl::TObject*, const TSearchFound_Rec& r) {
                into.push_back(r);
                progress_.SetPercent(r.percent_of_file);
                return true;
            },
            [words](rtl::TObject*, const Wdef::TSearchStatsRec& s) {
                if (words != nullptr && *words < 0)
                    *words = s.number[wdef_mini::word_stats];
            });
        MarkSections(e, t.text);
    };
    search_engines::TSearchAndDoEngine engine(lcid_);
    prepare(engine, hits, &fileWords);
    // Shared by the hits of the text.
    const conc_list::TSharedString file = Storable(t.shown);
    for (int32_t w = 0; w < words_->Count(); ++w) {
        Wdef::TSearch_word_format_rec* item = words_->GetPtr(w);
        hits.clear();
        engine.ClearChunkTextStats();
        engine.SearchAndDo(item, w);
        std::vector<int32_t> contextWords; // word numbers of the context word's hits
        THorizon horizon;
        if (item->has_file_based_context_word && !item->sw_context_needed.empty()) {
            horizon = HorizonOf(item->typed_in_text);
            search_engines::TContextWordItems cw(Wdef::TIgnore_tag{}, lcid_, true);
            cw.AddedSearchWords(item->sw_context_needed);
            search_engines::TAdditionalSearchAndDoEngine extra(lcid_);
            std::vector<TSearchFound_Rec> found;
            prepare(extra, found, nullptr);
            for (int32_t c = 0; c < cw.Count(); ++c) {
                extra.ClearChunkTextStats();
                extra.SearchAndDo(cw.GetPtr(c), c);
            }
            for (const auto& f : found)
                contextWords.push_back(f.count_stats.number[wdef_mini::word_stats]);
        }
        for (const TSearchFound_Rec& h : hits) {
            const int32_t at = h.count_stats.number[wdef_mini::word_stats];
            if (item->has_file_based_context_word &&
                std::none_of(contextWords.begin(), contextWords.end(), [&](int32_t c) {
                    return c != at && c >= at - horizon.left && c <= at + horizon.right;
                }))
                continue;
            int64_t pos = h.hit_pos_in_characters;
            int64_t len = std::max({h.hit_characters, h.exact_hit_len, 1});
            // A hit that begins in the separator before the text begins at the text's first
            // character; one wholly inside the separator is no hit.
            if (pos < kLead) {
                len -= kLead - pos;
                pos = kLead;
                if (len <= 0)
                    continue;
            }
            auto e = std::make_unique<TConcEntry>(&list, list.Patroa);
            e->file = file;
            e->position = static_cast<int32_t>(pos - kLead);
            e->hit_len = static_cast<int32_t>(len);
            // The stored hit is cut to what a stored string may hold; hit_len keeps its length.
            e->hit = Storable(t.text.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
            e->left = ContextBefore(t.text, static_cast<size_t>(pos));
            e->right = ContextAfter(t.text, static_cast<size_t>(pos + len));
            e->word = at;
            e->number = h.count_stats.number;
            e->place = h.count_stats.position;
            e->permille = static_cast<int32_t>(h.percent_of_file * 10);
            e->ComputeSortWords(lcid_);
            list.Add(std::move(e));
        }
    }
    totalWords_ += std::max(fileWords, 0);
}

// The list goes to its file as it streams, never whole in memory.
bool TJob::Save(TConcList& list, const std::string& name) {
    String error;
    if (!list.SavedToFile(Wide(name), error)) {
        Message("cannot save " + name + ": " + Utf8(error));
        return false;
    }
    return true;
}

bool TJob::WritePicture(TConcList& list, const std::string& name) {
    Wdef::Tfixed_lang_details32 lang;
    lang.lcid = lcid_;
    Wdef::SetARecFontname(lang.new_win_font, u"DejaVu Sans");
    lang.new_win_font.fontsize = 10;
    Wdef::TWordHandling4ColourRecsArray sets{};
    for (auto& s : sets)
        s.colourset.colours = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x800000};
    Wdef::TWordHandling1ColourRecsArray singles{};
    singles.fill(0x808080);
    Wdef::TRulerPlotWordCloudColoursRec plot;
    plot.colours.fill(0x808080);

    ui::TForm form{nullptr};
    auto* grid = ui::MakeOwned<GridHandlerU::TQX_Grid>(&form);
    CellHandlerU::TQXGridCellHandler handler;
    handler.InitialSetup(lang, plot, singles, sets, nullptr, false);
    grid->SetBounds(0, 0, kPictureWidth, kPictureHeight);
    grid->SetCellManager(&handler);
    grid->MatchGridToListType(list.ListType(), Wdef::grid_concordance, &list);
    grid->SetColWidths(conc_list::col_concordance, kConcordanceWidth);
    // The columns this host leaves empty (set, tag, date) and the sentence and paragraph
    // columns, which stay 0 without sentence and paragraph markers, are folded away.
    for (int32_t c : {2, 3, 5, 6, 7, 8, 14})
        grid->SetColWidths(c, 0);
    grid->SetColWidths(conc_list::col_file, kFileWidth);
    gfx::TBitmap picture(kPictureWidth, kPictureHeight);
    grid->PaintTo(picture.Canvas());
    grid->ClearList();
    const std::vector<uint8_t> png = gfx::EncodePng(picture);
    os::TSafeWrite w;
    w.target = Wide(name);
    String error;
    if (!os::WriteFileSafely(
            w, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error)) {
        Message("cannot save " + name + ": " + Utf8(error));
        return false;
    }
    return true;
}

// The number of characters of s as a terminal shows them (one per code point).
size_t Shown(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void TJob::PrintKwic(const TConcList& list) {
    constexpr size_t kSide = 40;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TConcEntry& e = *list.Entry(i);
        String left = e.left, right = e.right;
        // The spaces next to the hit are printed as the two that frame it.
        left.resize(left.find_last_not_of(u' ') == String::npos ? 0
                                                                : left.find_last_not_of(u' ') + 1);
        right.erase(0, std::min(right.find_first_not_of(u' '), right.size()));
        KeepLast(left, kSide);
        KeepFirst(right, kSide);
        const std::string l = Utf8(left);
        std::fprintf(out_, "%5d  %*s%s  %s  %-*s  %s\n", i + 1,
                     static_cast<int>(kSide - std::min(kSide, Shown(l))), "", l.c_str(),
                     Utf8(e.hit).c_str(), static_cast<int>(kSide), Utf8(right).c_str(),
                     Printable(e.file).c_str());
    }
}

int TJob::Run() {
    const auto started = std::chrono::steady_clock::now();
    my_types::SetCurrentTool(my_types::GetShortToolFilename(my_types_mini::tt_concord));
    // The host's hooks, for the time of the job.
    struct THooks {
        bool logging = logging_utilities::global_keeping_log;
        String logName = logging_utilities::GetLogFilename();
        ~THooks() {
            my_kpSmall::Global_YieldProcessProc = nullptr;
            logging_utilities::global_keeping_log = logging;
            logging_utilities::SetLogFilename(logName);
        }
    } hooks;
    if (!o_.log.empty()) {
        logging_utilities::SetLogFilename(Wide(o_.log));
        logging_utilities::global_keeping_log = true;
        logging_utilities::StartNewLogSection(u"qxconc");
        // A log that cannot be written switches itself off.
        if (!logging_utilities::global_keeping_log)
            return Fail(exit_failed, "cannot write the log file \"" + o_.log + "\"");
    }
    my_kpSmall::Global_YieldProcessProc = [this] { progress_.Draw(); };

    if (o_.words.empty())
        return Fail(exit_bad_input, "no search word given\n" + Usage());
    if (!ParseWords() || !ParseSort())
        return exit_bad_input;
    struct stat st {};
    if (::stat(o_.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(exit_bad_input, "no folder \"" + o_.folder + "\"");
    if (::stat(o_.out.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(exit_bad_input, "no output folder \"" + o_.out + "\"");

    String root = Wide(o_.folder);
    while (root.size() > 1 && root.back() == u'/')
        root.pop_back();
    Walk(root);

    QXBaseHolderUnit::TQXBaseHolder holder;
    holder.SetLCID(lcid_);
    auto list = TConcList::New(&holder);
    list->lcid = lcid_;
    list->AddStandardHeadings();
    // Each text is read when it is searched and let go once its hits are made.
    for (size_t i = 0; i < sources_.size(); ++i) {
        progress_.SetFile(static_cast<int32_t>(i), static_cast<int32_t>(sources_.size()),
                          sources_[i].shown);
        progress_.Draw(true);
        TText t;
        if (!ReadText(sources_[i], t))
            continue;
        ++filesRead_;
        Search(t, *list);
    }
    zip_.Close();
    // Nothing found, or nothing found that is text.
    if (filesRead_ == 0)
        return Fail(exit_bad_input, "no text files in \"" + o_.folder + "\"");
    if (list->Count() > 1 && !list->SortBy(keys_))
        return Fail(exit_bad_input, "the sort \"" + o_.sort + "\" was refused");

    const std::string listName = o_.out + "/" + ListFileName();
    if (!Save(*list, listName))
        return exit_failed;
    // The list loads back whole; the list loaded serves the picture and the lines, so the
    // list made is let go first.
    const int32_t saved = list->Count();
    list.reset();
    try {
        rtl::TFileStream in(Wide(listName), rtl::fmOpenRead | rtl::fmShareDenyWrite);
        list = TConcList::Loaded(&holder, in);
    } catch (const std::exception&) {
    }
    if (!list || list->Count() != saved)
        return Fail(exit_failed, "the saved list " + listName + " does not load back whole");
    list->lcid = lcid_;
    if (!WritePicture(*list, o_.out + "/" + kPictureName))
        return exit_failed;
    progress_.Finish();

    PrintKwic(*list);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out_, "%d files, %lld words, %d hits, %.2f seconds\n", filesRead_,
                 static_cast<long long>(totalWords_), list->Count(), seconds);
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) {
        const int e = errno;
        return Fail(exit_failed, std::string("cannot write the concordance lines") +
                                     (e != 0 ? std::string(": ") + std::strerror(e) : ""));
    }
    if (!o_.log.empty() && !logging_utilities::global_keeping_log)
        return Fail(exit_failed, "the log file \"" + o_.log + "\" could not be written whole");
    return exit_ok;
}

} // namespace

std::string ListFileName() {
    return kListFileStem + Utf8(Wdef::DefaultExtFromListType(Wdef::lt_concordance_list));
}

std::string Usage() {
    return "usage: qxconc [--sort R1,R2,L1] [--out DIR] [--log FILE] FOLDER WORD...\n"
           "  FOLDER  the texts to search (*.txt, also inside .zip archives);\n"
           "          examples/corpus when the first word is neither a folder nor a\n"
           "          path (/..., ./..., ../... or .../)\n"
           "  WORD    a search word: alternatives with \"/\", wildcards * ? ^ #,\n"
           "          a context word with \" context:=word [[left,right]]\"\n"
           "  --sort  up to three of C, L1, L2, L3, R1, R2, R3, FILE, POS\n"
           "  --out   where the list file and the picture go (default: .)\n"
           "  --log   keep a log in FILE\n";
}

bool ParseArguments(const std::vector<std::string>& args, TOptions& o, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--sort" || a == "--out" || a == "--log") {
            if (!value(a == "--sort" ? o.sort : a == "--out" ? o.out : o.log))
                return false;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            rest.push_back(a);
        }
    }
    // The folder may be left out when the first word is no folder. A word may hold "/" (for
    // alternatives), so only an existing folder or a plain path is taken for the folder.
    struct stat st {};
    const bool first_is_folder =
        !rest.empty() && ::stat(rest[0].c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    const auto looksLikePath = [](std::string_view a) {
        return a.starts_with("/") || a.starts_with("./") || a.starts_with("../") ||
               a.ends_with("/");
    };
    const bool looks_like_path = !rest.empty() && looksLikePath(rest[0]);
    const size_t first_word = first_is_folder || looks_like_path ? 1 : 0;
    if (first_word == 1)
        o.folder = rest[0];
    o.words.assign(rest.begin() + static_cast<std::ptrdiff_t>(std::min(first_word, rest.size())),
                   rest.end());
    if (o.words.empty()) {
        error = "no search word given";
        return false;
    }
    return true;
}

int Run(const TOptions& o, std::FILE* out, std::FILE* err) {
    TJob job(o, out, err);
    try {
        return job.Run();
    } catch (const std::exception& e) {
        std::fprintf(err, "qxconc: %s\n", e.what());
        return exit_failed;
    }
}

} // namespace conc_job
