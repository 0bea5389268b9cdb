#include "examples/concordance/conc_read.h"

#include <sys/stat.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "intl/codepages.h"
#include "os/safe_write.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "textproc/file_utils_text.h"
#include "textproc/search_engines_engine.h"

namespace conc_read {

using conc_show::Printable;
using conc_walk::TOutcome;
using conc_walk::TSource;
using rtl::String;

TUtf8Tally Utf8Tally(const uint8_t* p, size_t n) {
    TUtf8Tally t;
    for (size_t i = 0; i < n;) {
        size_t len = conc_show::Utf8Length(p + i, n - i);
        if (len == 0) {
            if (t.first < 0)
                t.first = static_cast<int64_t>(i);
            ++t.bad;
            len = 1;
        } else if (len > 1) {
            ++t.multi;
        }
        i += len;
    }
    return t;
}

int64_t FirstByteNotUtf8InUtf8Text(const uint8_t* p, size_t n) {
    const TUtf8Tally t = Utf8Tally(p, n);
    return t.multi >= t.bad ? t.first : -1;
}

namespace {
const TTextFault* fault = nullptr;
} // namespace

TTextFault::TTextFault(String name, TFaultAt at) : name_(std::move(name)), at_(at) {
    fault = this;
}
TTextFault::~TTextFault() {
    fault = nullptr;
}
void TTextFault::At(TFaultAt at, const String& name) {
    if (fault == nullptr || fault->at_ != at || fault->name_ != name)
        return;
    if (at == fault_refused)
        throw rtl::Exception(u"text buffer of %u characters is too long to search", {12345u});
    if (at == fault_list_full)
        throw rtl::Exception(u"NewCapacity %d", {12345});
    if (at == fault_stream)
        throw rtl::EReadError(u"Stream read error");
    if (at == fault_standard)
        throw std::length_error("basic_string::_M_create");
    throw std::bad_alloc();
}

namespace {
// The fewest UTF-16 units a text the reader takes can have for its bytes is a third of them
// (UTF-8 of three bytes to a character), after a mark of three.
constexpr int64_t kDefaultMaxTextBytes =
    3 * static_cast<int64_t>(search_engines::kMaxBufferCharacters - kLead - kTrail) + 3;
std::atomic<int64_t> maxTextBytes{kDefaultMaxTextBytes};
} // namespace

int64_t MaxTextBytes() {
    return maxTextBytes.load();
}
TTextBytesBound::TTextBytesBound(int64_t bytes) {
    maxTextBytes = bytes;
}
TTextBytesBound::~TTextBytesBound() {
    maxTextBytes = kDefaultMaxTextBytes;
}

namespace {

// The name of a code page as messages give it and --code-page takes it; "" for none.
std::string PageName(uint32_t page) {
    if (page >= 1250 && page <= 1258)
        return "Windows-" + std::to_string(page);
    if (page >= 28591 && page <= 28599)
        return "ISO-8859-" + std::to_string(page - 28590);
    switch (page) {
    case 874:
        return "Windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 28603:
        return "ISO-8859-13";
    case 28605:
        return "ISO-8859-15";
    default:
        return "";
    }
}

// The pages that have a name.
constexpr uint32_t kNamedPages[] = {874,   932,   936,   949,   950,   1250,  1251,  1252,  1253,
                                    1254,  1255,  1256,  1257,  1258,  20866, 21866, 28591, 28592,
                                    28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether texts are read in the page: one the platform converts, of 8-bit texts (not UTF-8),
// and no stand-in for the system's pages.
bool ReadsTexts(uint32_t page) {
    return page != intl::CP_ACP && page != intl::CP_OEMCP && page != intl::CP_UTF8 &&
           page <= UINT16_MAX && intl::IsCodePageSupported(page);
}

} // namespace

uint32_t CodePageNamed(std::string_view typed) {
    uint32_t page = 0;
    if (!typed.empty() && typed.size() <= 9 &&
        std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        for (const char c : typed)
            page = page * 10 + static_cast<uint32_t>(c - '0');
    } else {
        for (const uint32_t named : kNamedPages)
            if (SameLetters(typed, PageName(named)))
                page = named;
    }
    return ReadsTexts(page) ? page : 0;
}

std::string CodePageShown(uint32_t page) {
    if (page == kDefaultCodePage)
        return PageName(page);
    const std::string name = PageName(page);
    const std::string number = "code page " + std::to_string(page);
    return name.empty() ? number : name + " (" + number + ")";
}

namespace {

// What a name of ICU's charset detector stands for: the page that reads it (0 where the
// platform converts none), whether it is a multi-byte form, and whether it is what a text read
// in the default page is anyway, or a UTF form the format detection takes, so that nothing is
// said of it.
struct TMatchPage {
    uint32_t page = 0;
    bool multi = false, quiet = false;
};
TMatchPage MatchPage(std::string_view name) {
    static const struct {
        const char* name;
        uint32_t page;
    } multi[] = {{"GB18030", 936}, {"Big5", 950},      {"Shift_JIS", 932}, {"EUC-KR", 949},
                 {"EUC-JP", 0},    {"ISO-2022-JP", 0}, {"ISO-2022-KR", 0}, {"ISO-2022-CN", 0}};
    TMatchPage m;
    if (name.starts_with("UTF-")) {
        m.multi = m.quiet = true;
        return m;
    }
    for (const auto& f : multi)
        if (name == f.name) {
            m.page = f.page;
            m.multi = true;
        }
    auto number = [&m](std::string_view digits, uint32_t base) {
        uint32_t n = 0;
        if (digits.empty() || digits.size() > 2 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return;
        for (const char c : digits)
            n = n * 10 + static_cast<uint32_t>(c - '0');
        m.page = base + n;
    };
    if (name == "KOI8-R")
        m.page = 20866;
    else if (name.starts_with("windows-125") && name.size() == 12)
        number(name.substr(11), 1250);
    else if (name == "ISO-8859-8-I")
        m.page = 28598;
    else if (name.starts_with("ISO-8859-"))
        number(name.substr(9), 28590);
    if (m.page != 0 && !intl::IsCodePageSupported(m.page))
        m.page = 0;
    m.quiet = m.page == kDefaultCodePage || m.page == 28591;
    return m;
}

} // namespace

TCodePageSniffer::~TCodePageSniffer() {
    if (detector_ != nullptr)
        ucsdet_close(detector_);
}

std::string TCodePageSniffer::Note(const uint8_t* p, size_t n) {
    const size_t sniffed = std::min(n, kSniffed);
    const auto high =
        static_cast<size_t>(std::count_if(p, p + sniffed, [](uint8_t b) { return b > 0x7F; }));
    if (sniffed == 0 || high * 8 < sniffed)
        return "";
    UErrorCode e = U_ZERO_ERROR;
    if (detector_ == nullptr) {
        detector_ = ucsdet_open(&e);
        if (U_FAILURE(e)) {
            detector_ = nullptr;
            return "";
        }
    }
    ucsdet_setText(detector_, reinterpret_cast<const char*>(p), static_cast<int32_t>(sniffed), &e);
    const UCharsetMatch* best = ucsdet_detect(detector_, &e);
    if (U_FAILURE(e) || best == nullptr)
        return "";
    const char* name = ucsdet_getName(best, &e);
    const int32_t confidence = ucsdet_getConfidence(best, &e);
    if (U_FAILURE(e) || name == nullptr)
        return "";
    const TMatchPage m = MatchPage(name);
    if (m.quiet || confidence < (m.multi ? kMultiByte : kSingleByte))
        return "";
    const std::string read = "read as " + CodePageShown(kDefaultCodePage) + ", but it looks like ";
    if (m.page == 0)
        return read + Printable(name) + ", which is not read here; convert it to UTF-8";
    return read + CodePageShown(m.page) + "; give --code-page " + std::to_string(m.page) +
           " to read it so";
}

namespace {

bool IsTextFormat(file_utils::TQXFileFormat f) {
    using namespace file_utils;
    return f == fc_ASCII || f == fc_ANSI || f == fc_UTF8 || f == fc_UTF16 ||
           f == fc_UTF16_BigEndian;
}

// A stream over bytes it takes from their owner: the format detection reads a text's bytes
// where the read left them, so they are never copied before it.
class TTakenBytes : public rtl::TStream {
public:
    explicit TTakenBytes(std::string& bytes) { bytes_.swap(bytes); }

    int32_t Read(void* buffer, int32_t count) override {
        const auto size = static_cast<int64_t>(bytes_.size());
        if (count <= 0 || position_ < 0 || position_ >= size)
            return 0;
        const auto n = static_cast<int32_t>(std::min<int64_t>(count, size - position_));
        std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
        position_ += n;
        return n;
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override {
        const int64_t base = origin == rtl::soBeginning ? 0
                             : origin == rtl::soCurrent ? position_
                                                        : Size();
        int64_t target = 0;
        if (__builtin_add_overflow(base, offset, &target))
            return -1;
        return position_ = target;
    }
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

    // The bytes (null once let go or while empty).
    const uint8_t* Memory() const {
        return bytes_.empty() ? nullptr : reinterpret_cast<const uint8_t*>(bytes_.data());
    }
    void Clear() {
        std::string().swap(bytes_);
        position_ = 0;
    }

private:
    std::string bytes_;
    int64_t position_ = 0;
};

// The offset of the first byte of p[0, n) that is no part of well-formed UTF-8 (-1 for none),
// and how many such bytes follow it.
int64_t FirstByteNotUtf8(const uint8_t* p, size_t n, int64_t& more) {
    more = 0;
    const size_t at = conc_show::FirstByteNotUtf8({reinterpret_cast<const char*>(p), n});
    if (at == std::string_view::npos)
        return -1;
    more = Utf8Tally(p + at, n - at).bad - 1; // the bytes from the first on, but the first
    return static_cast<int64_t>(at);
}

// Whether bytes begin with the byte-order mark of UTF-32, in either order. Read as UTF-16 or
// as 8-bit text, such a file holds a zero unit or byte and would be taken for binary data.
bool HasUtf32Mark(const std::string& bytes) {
    const std::string_view b(bytes);
    return b.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
           b.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

// Where a text's bytes are not the encoding it is read in: the offset of the first byte that is
// not UTF-8 in a text read as UTF-8, or in one read in the code page that holds UTF-8 sequences;
// -1 for none.
struct TStrayByte {
    int64_t offset = -1;
    int64_t more = 0;  // in a text read as UTF-8, the bytes after it that are not UTF-8 either
    bool ansi = false; // read in the code page
};

// How a text is read: the code page of one that is neither UTF-8 nor UTF-16, and the sniffer
// that looks at such a text for another page (null for none).
struct TDecoding {
    uint32_t codePage = kDefaultCodePage;
    TCodePageSniffer* sniffer = nullptr;
};

// The bytes of a file through the format detection (bytes are taken from their owner, and let
// go once the detection has read them, before the text is copied); false with a reason for a
// file that is not text. note (empty when given): what the sniffer says of a text read in the
// code page.
bool DecodedText(std::string& bytes, String& text, std::string& why, TStrayByte& stray,
                 const TDecoding& how, std::string& note) {
    stray = {};
    if (HasUtf32Mark(bytes)) {
        why = "UTF-32 texts are not read";
        return false;
    }
    const size_t size = bytes.size();
    TTakenBytes m(bytes);
    file_utils::TQXFileFormat format = file_utils::fc_Unknown;
    bool got = false, zero = false;
    auto isWide = [&format] {
        return format == file_utils::fc_UTF16 || format == file_utils::fc_UTF16_BigEndian;
    };
    try {
        file_utils::HandleTextFileReading(
            m,
            [&](const char16_t* p) {
                // The stream has been read whole and its format is known: its bytes are
                // checked now and let go before the text is copied.
                if (const uint8_t* b = m.Memory()) {
                    const auto held = static_cast<size_t>(m.Size());
                    zero = !isWide() && std::memchr(b, 0, held) != nullptr;
                    stray.ansi = format == file_utils::fc_ANSI;
                    if (stray.ansi) {
                        stray.offset = FirstByteNotUtf8InUtf8Text(b, held);
                        if (how.sniffer != nullptr)
                            note = how.sniffer->Note(b, held);
                    }
                    // Its mark is UTF-8 too, so the offset is the file's.
                    else if (format == file_utils::fc_UTF8)
                        stray.offset = FirstByteNotUtf8(b, held, stray.more);
                    m.Clear();
                }
                const size_t n = std::char_traits<char16_t>::length(p);
                text.reserve(kLead + n + kTrail);
                text.assign(kLead, u' ');
                text.append(p, n);
                text.append(kTrail, u' ');
                got = true;
            },
            nullptr, true, static_cast<uint16_t>(how.codePage), format);
    } catch (const rtl::EConvertError& e) {
        // Its bytes gave no text: it is not searched as an empty one.
        text.clear();
        why = "its bytes give no text in " + CodePageShown(how.codePage) + " (" + e.what() + ")";
        return false;
    }
    if (!got || !IsTextFormat(format)) {
        text.clear();
        stray = {};
        why = size < 4 ? "too short to tell its format" : "not a text file";
        return false;
    }
    // A zero byte in 8-bit text, or a zero unit in UTF-16 text, marks binary data.
    const bool wide = isWide();
    const size_t units = text.size() - kLead - kTrail;
    const size_t expected = wide ? (size - 2) / 2 : units;
    if (zero || (wide && units + 1 < expected)) {
        text.clear();
        stray = {};
        why = "not a text file (it holds zero bytes)";
        return false;
    }
    return true;
}

// Why a zip member was not extracted; method: its compression method.
std::string SkipReasonText(zip::TZipSkipReason r, uint16_t method) {
    switch (r) {
    case zip::srDamaged:
        return "it is damaged (its data or its stated size are wrong)";
    case zip::srEncrypted:
        return "it is encrypted";
    case zip::srUnknownMethod:
        return "it is compressed with a method this program cannot read (" +
               conc_show::Utf8(zip::CompressionMethodName(method)) + ")";
    default:
        return "it cannot be read";
    }
}

// The bytes of the file the walk saw at name: opened without blocking, and refused when it is
// no longer that regular file; code: the system's error when it is not read.
bool ReadBytes(const String& name, const os::TFileId& walked, std::string& bytes, std::string& why,
               int& code) {
    os::TFileIdentity id;
    String error;
    if (!os::ReadFileWithIdentity(name, bytes, id, error, &walked, &code)) {
        why = Printable(error);
        return false;
    }
    return true;
}

// The size shown, for a size known; else "".
std::string SizeNote(int64_t size) {
    return size >= 0 ? conc_show::SizeShown(size) : "";
}

// The archive reader's limit on a member, in bytes; and as a skip for size names it.
std::string MemberLimit() {
    return std::to_string(zip::MaxEntrySize()) + " bytes";
}
std::string MemberBound() {
    return "a member of an archive is read up to " + MemberLimit();
}

// The bound that a text of size bytes is over, as a skip for size names it; "" when it is
// within them. A member is held to the archive reader's limit as well, and the smaller bound is
// the one that stops it.
std::string BoundPassed(const TSource& s, int64_t size) {
    const int64_t text = MaxTextBytes();
    const int64_t member = s.archive.empty() ? INT64_MAX : zip::MaxEntrySize();
    if (size <= std::min(text, member))
        return "";
    return member < text ? MemberBound()
                         : "a search takes texts of up to " + std::to_string(text) + " bytes";
}

} // namespace

TOutcome TReader::SkipTooLarge(const TSource& s, const std::string& size,
                               const std::string& bound) {
    return TOutcome::Skipped(Printable(s.shown), "it is too large to search", size, bound);
}

TOutcome TReader::TooLarge(const TSource& s, int64_t size) {
    const std::string bound = BoundPassed(s, size);
    if (bound.empty())
        return TOutcome::Read();
    return SkipTooLarge(s, conc_show::SizeShown(size), bound);
}

TOutcome TReader::ReadMember(const TSource& s, std::string& bytes) {
    const std::string where =
        "member " + Printable(s.member) + " of archive " + Printable(s.archiveShown);
    if (!zip_.Active() || zip_.FileName() != s.archive) {
        // An archive that cannot be opened is named once; its members come together.
        if (s.archive == failed_)
            return TOutcome::Skipped(where, "");
        std::string why, outOf;
        // The open lets go of the archive kept open first.
        const bool opened = conc_walk::OpenOrRunOut(
            [&](int& code) {
                os::TFileIdentity identity = s.identity;
                return conc_walk::OpenArchive(zip_, s.archive, identity, why, &code);
            },
            nullptr, outOf);
        if (!outOf.empty())
            return TOutcome::Stopped(Printable(s.shown), outOf);
        if (!opened) {
            failed_ = s.archive;
            return TOutcome::Unread("archive " + Printable(s.archiveShown),
                                    Printable(why) + "; its members are not searched");
        }
    }
    const int64_t stated = zip_.Entry(s.number - 1).UncompressedSize;
    if (TOutcome o = TooLarge(s, stated); !o)
        return o;
    zip::TZipSkipReason reason = zip::srCannotRead;
    zip_.OnFileSkip = [&reason](zip::TZipArchive&, const String&, zip::TZipSkipReason r) {
        reason = r;
    };
    bool got = false;
    try {
        got = zip_.ExtractToString(s.number - 1, bytes);
    } catch (const std::bad_alloc&) {
        throw; // the text is too big for memory, and ReadText says so
    } catch (const std::exception& e) {
        return TOutcome::Unread(where, Printable(e.what()));
    }
    if (!got && reason == zip::srTooLarge) {
        // It inflates past the limit, though its stated size is within it. The limit is given
        // in bytes, as the bound is.
        return SkipTooLarge(s,
                            "more than " + MemberLimit() + ", its archive stating " +
                                conc_show::SizeShown(stated),
                            MemberBound());
    }
    if (!got)
        return TOutcome::Skipped(where, SkipReasonText(reason, zip_.Entry(s.number - 1).Method));
    return TOutcome::Read();
}

int64_t TReader::SizeOf(const TSource& s) {
    if (s.archive.empty()) {
        struct stat st {};
        return ::stat(conc_show::Utf8(s.full).c_str(), &st) == 0 ? st.st_size : -1;
    }
    if (!zip_.Active() || zip_.FileName() != s.archive)
        return -1;
    return zip_.Entry(s.number - 1).UncompressedSize;
}

TOutcome TReader::ReadFile(const TSource& s, std::string& bytes) {
    if (TOutcome o = TooLarge(s, SizeOf(s)); !o)
        return o;
    std::string why, outOf;
    // The archive kept open holds a descriptor, which is let go of for want of one.
    const bool read = conc_walk::OpenOrRunOut(
        [&](int& code) { return ReadBytes(s.full, s.id, bytes, why, code); },
        [this] { zip_.Close(); }, outOf);
    if (!outOf.empty())
        return TOutcome::Stopped(Printable(s.shown), outOf);
    if (!read)
        return TOutcome::Unread(Printable(s.shown), why);
    // It may have grown since its size was taken.
    return TooLarge(s, static_cast<int64_t>(bytes.size()));
}

TOutcome TReader::ReadText(const TSource& s, TText& t) {
    t.bytes = -1;
    // Whatever reading or decoding one text raises skips that text, never the run.
    const auto skip = [&](const std::string& why, const std::string& error) {
        String().swap(t.text);
        const int64_t size = t.bytes >= 0 ? t.bytes : SizeOf(s);
        return TOutcome::Skipped(Printable(s.shown), why, SizeNote(size), Printable(error));
    };
    TOutcome o;
    try {
        o = ReadWhole(s, t);
    } catch (const std::bad_alloc&) {
        o = skip("not enough memory to read it", "");
    } catch (const std::exception& e) {
        o = skip("it cannot be read", e.what());
    }
    // The run's stop is the caller's to say, as the failure that ends it.
    if (o.kind != TOutcome::stopped)
        if (const std::string said = o.Worded(); !said.empty())
            Message(said);
    return o;
}

TOutcome TReader::ReadWhole(const TSource& s, TText& t) {
    std::string bytes, why;
    if (TOutcome o = s.archive.empty() ? ReadFile(s, bytes) : ReadMember(s, bytes); !o)
        return o;
    t.bytes = static_cast<int64_t>(bytes.size());
    TTextFault::At(fault_reading, s.shown);
    TTextFault::At(fault_stream, s.shown);
    TTextFault::At(fault_standard, s.shown);
    TStrayByte stray;
    t.text.clear();
    std::string note;
    if (!DecodedText(bytes, t.text, why, stray, {codePage_, sniff_ ? &sniffer_ : nullptr}, note))
        return TOutcome::Skipped(Printable(s.shown), why);
    if (stray.offset >= 0)
        Message(Printable(s.shown) +
                (stray.ansi ? ": read as " + CodePageShown(codePage_) +
                                  ": it holds UTF-8 text, but its byte at "
                            : std::string(": its byte at ")) +
                "offset " + std::to_string(stray.offset) + " is not UTF-8" +
                (stray.more == 0   ? ""
                 : stray.more == 1 ? ", nor is 1 more"
                                   : ", nor are " + std::to_string(stray.more) + " more") +
                (stray.ansi ? "" : " (shown as U+FFFD)"));
    if (!note.empty())
        Message(Printable(s.shown) + ": " + note);
    t.shown = s.shown;
    return TOutcome::Read();
}

} // namespace conc_read
