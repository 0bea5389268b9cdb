#include "textproc/file_utils_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "foundation/WinGenOk_scrambler.h"
#include "foundation/bare_assemb.h"
#include "intl/codepages.h"
#include "intl/utf16test.h"
#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "textproc/file_utils_formats.h"

namespace file_utils {

std::atomic<void (*)(size_t bytes)> WholeReadAllocating{nullptr};

namespace {

// Lets the test hook see (and fail) an allocation of bytes for a whole read.
void Allocating(size_t bytes) {
    if (auto* hook = WholeReadAllocating.load())
        hook(bytes);
}

constexpr int32_t kHeaderUnits = 51;
constexpr int32_t kKeyUnits = 50;
constexpr int32_t kStage = 256;
constexpr char16_t kHeaderFill = 0xFFFF;

constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;

uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

bool HasZeroByte(uint64_t v) {
    return ((v - kLowBits) & ~v & kHighBits) != 0;
}

enum TUtf8Kind { uk_ascii, uk_utf8, uk_other };

// The length of the well-formed UTF-8 sequence at p (p[0] >= $80) within the n bytes left; 0
// when it is not one. Kept in this unit so the decoding loops inline it.
int SequenceLength(const uint8_t* p, size_t n) {
    const uint8_t c = p[0];
    auto cont = [&](size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (n < 2)
            return 0;
        const uint8_t d = p[1];
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F))
            return 0;
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (n < 2)
            return 0;
        const uint8_t d = p[1];
        if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
            return 0;
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// Classifies the bytes up to the first zero byte (or the end).
TUtf8Kind ClassifiedUtf8(const uint8_t* p, size_t len) {
    bool multi = false;
    size_t i = 0;
    for (;;) {
        while (i + 8 <= len) {
            uint64_t v = Load8(p + i);
            if ((v & kHighBits) != 0 || HasZeroByte(v))
                break;
            i += 8;
        }
        if (i >= len)
            break;
        const uint8_t c = p[i];
        if (c == 0)
            break;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int n = SequenceLength(p + i, len - i);
        if (n == 0)
            return uk_other;
        multi = true;
        i += static_cast<size_t>(n);
    }
    return multi ? uk_utf8 : uk_ascii;
}

// The length of the text at p: up to its first zero byte, at most len.
size_t TextLength(const uint8_t* p, size_t len) {
    const void* z = std::memchr(p, 0, len);
    return z == nullptr ? len : static_cast<size_t>(static_cast<const uint8_t*>(z) - p);
}

// UTF-8 to UTF-16 into d (room for len units), each ill-formed byte becoming U+FFFD; the
// units written.
size_t DecodeUtf8Into(const uint8_t* p, size_t len, char16_t* const start) {
    char16_t* d = start;
    size_t i = 0;
    while (i < len) {
        while (i + 8 <= len) {
            uint64_t v = Load8(p + i);
            if ((v & kHighBits) != 0)
                break;
            for (int k = 0; k < 8; ++k)
                d[k] = static_cast<char16_t>((v >> (8 * k)) & 0xFF);
            d += 8;
            i += 8;
        }
        if (i >= len)
            break;
        const uint8_t c = p[i];
        if (c < 0x80) {
            *d++ = c;
            ++i;
            continue;
        }
        const int n = SequenceLength(p + i, len - i);
        if (n == 2) {
            *d++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
        } else if (n == 3) {
            *d++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) |
                                         (p[i + 2] & 0x3F));
        } else if (n == 4) {
            uint32_t cp = ((c & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) |
                          ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
            cp -= 0x10000;
            *d++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *d++ = 0xFFFD;
            ++i;
            continue;
        }
        i += static_cast<size_t>(n);
    }
    return static_cast<size_t>(d - start);
}

rtl::String DecodedUtf8(const uint8_t* p, size_t len) {
    rtl::String out;
    out.resize(len);
    out.resize(DecodeUtf8Into(p, len, out.data()));
    return out;
}

// A NUL-terminated text of up to n units, its storage not cleared first.
class TUnits {
public:
    explicit TUnits(size_t n) : units_(std::make_unique_for_overwrite<char16_t[]>(n + 1)) {}
    char16_t* data() { return units_.get(); }
    char16_t& operator[](size_t i) { return units_[i]; }

private:
    std::unique_ptr<char16_t[]> units_;
};

// The bytes read into a buffer of 16-bit units with zero bytes after them up to at least one
// whole zero unit, also for an odd count.
class TReadBuffer {
public:
    char16_t* data() { return units_.get(); }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(units_.get()); }
    char16_t& operator[](size_t i) { return units_[i]; }
    // Room for size bytes; only the tail past them is cleared, the rest being read over.
    void Allocate(int64_t size) {
        const size_t units = static_cast<size_t>(size / 2 + 2);
        units_ = std::make_unique_for_overwrite<char16_t[]>(units);
        count_ = units;
        Terminate(size);
    }
    // Clears everything from byte len on.
    void Terminate(int64_t len) {
        std::memset(bytes() + len, 0, count_ * 2 - static_cast<size_t>(len));
    }

private:
    std::unique_ptr<char16_t[]> units_;
    size_t count_ = 0;
};

// The most bytes one read of ReadTerminated asks for.
constexpr int64_t kReadPiece = int64_t{1} << 30;

// Reads up to size bytes into a terminated buffer taken once for all of them; the bytes read.
// read(p, n) puts up to n bytes at p and gives how many, fewer only at the end (or on a
// failure), so a source of any size is read in pieces, up to the first that falls short.
template <class TRead>
int64_t ReadTerminated(int64_t size, TReadBuffer& buffer, const TRead& read) {
    buffer.Allocate(size);
    int64_t got = 0;
    while (got < size) {
        const int64_t want = std::min(size - got, kReadPiece);
        const int64_t n = read(buffer.bytes() + got, want);
        if (n > 0)
            got += n;
        if (n != want)
            break;
    }
    if (got < size)
        buffer.Terminate(got);
    return got;
}

// Reads the rest of the stream, up to size bytes, into a terminated buffer; the bytes read.
int64_t ReadTerminated(rtl::TStream& stream, int64_t size, TReadBuffer& buffer) {
    return ReadTerminated(size, buffer, [&stream](uint8_t* p, int64_t n) -> int64_t {
        return stream.Read(p, static_cast<int32_t>(n));
    });
}

// Up to n bytes of the open file at p; fewer only at its end or when reading fails.
int64_t ReadFromFile(int fd, uint8_t* p, int64_t n) {
    int64_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, p + done, static_cast<size_t>(n - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

// Closes a descriptor when it goes.
class TOpenDescriptor {
public:
    explicit TOpenDescriptor(int fd) : fd_(fd) {}
    ~TOpenDescriptor() { ::close(fd_); }
    TOpenDescriptor(const TOpenDescriptor&) = delete;
    TOpenDescriptor& operator=(const TOpenDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// The whole file, opened as os::OpenFileToRead opens it (others may use it meanwhile; a link
// followed; never blocking; only the file expected, when given) and read into one buffer of the
// size it had when it was opened, whatever that is; len: that size; identity: the file's, from
// the descriptor read. False when what was opened is refused (no regular file, or not the file
// expected), when reading fails or ends before that size, or when memory for the bytes runs
// out; a file that cannot be opened raises EFOpenError.
bool ReadWholeFile(const rtl::String& FileName, TReadBuffer& buffer, int64_t& len,
                   os::TFileIdentity& identity, const os::TFileId* expected = nullptr) {
    len = 0;
    rtl::String error;
    int code = 0;
    const int fd = os::OpenFileToRead(FileName, identity, error, expected, &code);
    if (fd < 0) {
        if (code != 0)
            throw rtl::EFOpenError(error);
        return false;
    }
    const TOpenDescriptor file(fd);
    const int64_t size = identity.size;
    try {
        Allocating(static_cast<size_t>(size));
        if (ReadTerminated(size, buffer, [&file](uint8_t* p, int64_t n) {
                return ReadFromFile(file.Get(), p, n);
            }) != size)
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    len = size;
    return true;
}

// Writes the bytes to a temporary file beside fileName and renames it over fileName.
void WriteFileReplacing(const rtl::String& fileName, const std::vector<uint8_t>& bytes) {
    os::WriteFileReplacing(
        fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

int Utf8SequenceLength(const uint8_t* p, size_t n) {
    return SequenceLength(p, n);
}

namespace {

// FileBufferType over a buffer of any length.
void SniffedBuffer(const uint8_t*& P, int64_t Len, TQXFileFormatAndSignatureLen& R) {
    R = TQXFileFormatAndSignatureLen{};
    if (P == nullptr || Len < 4)
        return;
    const uint8_t* b = P;
    if (b[0] == 0xFF && b[1] == 0xFE) {
        R.fmt = fc_UTF16;
        R.signature_length = 2;
    } else if (b[0] == 0xFE && b[1] == 0xFF) {
        R.fmt = fc_UTF16_BigEndian;
        R.signature_length = 2;
    } else if (b[0] == 0xD0 && b[1] == 0xCF && b[2] == 0x11 && b[3] == 0xE0) {
        R.fmt = fc_Storage;
    } else if (b[0] == 0xDB && b[1] == 0xA5 && b[2] == 0x2D && b[3] == 0x00) {
        R.fmt = fc_early_Word;
    } else if (b[0] == 0x50 && b[1] == 0x4B && b[2] == 0x03 && b[3] == 0x04) {
        R.fmt = fc_Zip;
    } else if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        // Tested before the statistical test, so a marked UTF-8 file is never taken for UTF-16.
        R.fmt = fc_UTF8;
        R.UTF8_signed = true;
        R.signature_length = 3;
    } else if (Len % 2 == 0 && std::memchr(b, 0, static_cast<size_t>(Len)) != nullptr &&
               intl::TextIsUtf16(b, static_cast<size_t>(Len))) {
        // Without any zero byte the statistical test cannot say yes, so it is skipped then.
        R.fmt = fc_UTF16;
    } else {
        switch (ClassifiedUtf8(b, static_cast<size_t>(Len))) {
        case uk_ascii:
            R.fmt = fc_ASCII;
            break;
        case uk_utf8:
            R.fmt = fc_UTF8;
            break;
        case uk_other:
            R.fmt = fc_ANSI;
            break;
        }
    }
    P += R.signature_length;
}

// StringIsInUnicode over a buffer of any length.
bool InUnicode(const void* P, int64_t Len) {
    if (P == nullptr || Len < 4)
        return false;
    if (bare_assemb::UnicodeSigned(static_cast<const uint8_t*>(P)) != nullptr)
        return true;
    return intl::TextIsUtf16(P, static_cast<size_t>(Len));
}

// The text of a file that ConvertTextFile converts, read as its mark or its sniff says from
// the file expected (identity: the file read); false when the file is to be left as it is:
// UTF-16 little-endian, no text, unreadable, not the file expected, or in a code page that
// cannot be converted. The file's bytes are let go before the text is written. Memory that runs
// out for the text raises std::bad_alloc.
bool TextToConvert(const rtl::String& FileName, uint32_t CodePage, const os::TFileId& expected,
                   os::TFileIdentity& identity, rtl::String& text) {
    TReadBuffer buffer;
    int64_t len = 0;
    if (!ReadWholeFile(FileName, buffer, len, identity, &expected))
        return false;
    const uint8_t* bytes = buffer.bytes();
    const uint8_t* p = bytes;
    TQXFileFormatAndSignatureLen r;
    SniffedBuffer(p, len, r);
    TQXFileFormat fmt = r.fmt;
    rtl::TMBCSEncoding codePageEncoding(CodePage);
    if (len > 0 && len < 4) {
        // Too short to sniff: read by its mark, if any, else in the code page.
        const rtl::TEncoding* marked = nullptr;
        int32_t mark = rtl::TEncoding::GetBufferEncoding(
            std::span<const uint8_t>(bytes, static_cast<size_t>(len)), marked, &codePageEncoding);
        fmt = marked == rtl::TEncoding::Unicode()            ? fc_UTF16
              : marked == rtl::TEncoding::UTF8()             ? fc_UTF8
              : marked == rtl::TEncoding::BigEndianUnicode() ? fc_UTF16_BigEndian
                                                             : fc_ANSI;
        p = bytes + mark;
    }
    std::span<const uint8_t> rest(p, static_cast<size_t>(bytes + len - p));
    // The text written ends at its first NUL, so UTF-8 (whose decoding never fails) is decoded
    // only up to its first zero byte, as the reader hands it over.
    if (fmt == fc_UTF8)
        rest = rest.first(TextLength(rest.data(), rest.size()));
    try {
        switch (fmt) {
        case fc_UTF8:
            Allocating(rest.size() * 2);
            text = DecodedUtf8(rest.data(), rest.size());
            return true;
        case fc_UTF16_BigEndian:
            Allocating(rest.size());
            text = rtl::TEncoding::BigEndianUnicode()->GetString(rest);
            return true;
        case fc_ASCII:
        case fc_ANSI:
            Allocating(rest.size() * 2);
            text = codePageEncoding.GetString(rest);
            return true;
        default:
            return false;
        }
    } catch (const rtl::EConvertError&) {
        // A code page that cannot be converted leaves the file as it is.
        return false;
    }
}

// The bytes of a UTF-16 little-endian file, written in pieces to a stream.
class TUtf16Writer {
public:
    explicit TUtf16Writer(rtl::TStream& stream) : stream_(stream) { piece_.reserve(kPiece); }
    void Put(char16_t c) {
        piece_.push_back(static_cast<uint8_t>(c & 0xFF));
        piece_.push_back(static_cast<uint8_t>(c >> 8));
        if (piece_.size() >= kPiece)
            Flush();
    }
    void Flush() {
        stream_.WriteBuffer(piece_.data(), static_cast<int64_t>(piece_.size()));
        piece_.clear();
    }

private:
    static constexpr size_t kPiece = size_t{1} << 20;
    rtl::TStream& stream_;
    std::vector<uint8_t> piece_;
};

// Replaces fileName, the file read, with the UTF-16 little-endian form of text and its mark,
// as a string list of text's lines saves it: the text up to its first NUL, each CR LF, lone CR
// and lone LF written as CR LF, and a CR LF after a last line that has none. The new file keeps
// the bits, owner and group of the file read, and takes its place only while the name still
// leads to that file unchanged (else EFCreateError, nothing written). The bytes go to the new
// file in pieces, so that a text of any size takes no more memory again.
void WriteLinesAsUtf16(const rtl::String& fileName, const rtl::String& text,
                       const os::TFileIdentity& read) {
    const size_t nul = text.find(u'\0');
    const std::u16string_view t =
        std::u16string_view(text).substr(0, nul == rtl::String::npos ? text.size() : nul);
    os::TSafeFileStream file(fileName, os::place_replacing, os::ModeToCopy(read, true));
    file.CheckAtCommit(fileName, read);
    TUtf16Writer out(file);
    out.Put(0xFEFF);
    for (size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c != u'\r' && c != u'\n') {
            out.Put(c);
            continue;
        }
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
            ++i;
        out.Put(u'\r');
        out.Put(u'\n');
    }
    if (!t.empty() && t.back() != u'\r' && t.back() != u'\n') {
        out.Put(u'\r');
        out.Put(u'\n');
    }
    out.Flush();
    file.Commit();
}

bool ConvertTextFile(const rtl::String& FileName, uint32_t CodePage) {
    if (!os::FileExists(FileName))
        return false;
    // Only the regular file at the name itself, read as the entry seen: a link, whose target
    // could be anyone's file, is left as it is, as a file that cannot be read is.
    const os::TFileIdentity entry = os::IdentityOfEntry(FileName);
    if (!entry.exists)
        return true;
    rtl::TDateTime age = 0;
    const bool hasAge = os::FileAge(FileName, age);
    os::TFileIdentity read;
    try {
        rtl::String text;
        if (!TextToConvert(FileName, CodePage, {entry.device, entry.inode}, read, text))
            return true;
        WriteLinesAsUtf16(FileName, text, read);
    } catch (const std::bad_alloc&) {
        return true; // memory ran out: a failed read, the file as it was
    } catch (const rtl::EFCreateError&) {
        // A file changed since it was read is left as it is; any other failure is reported.
        if (os::IdentityOf(FileName) == read)
            throw;
        return true;
    }
    if (hasAge)
        os::FileSetDate(FileName, age);
    return true;
}

} // namespace

void FileBufferType(const uint8_t*& P, int32_t Len, TQXFileFormatAndSignatureLen& R) {
    SniffedBuffer(P, Len, R);
}

void HandleTextFileReading(rtl::TStream& Stream, const TUnicodeTextProc& UnicodeProc,
                           const TAnsiTextProc& AnsiProc, bool WantUnicode, uint16_t CodePage,
                           TQXFileFormat& Format) {
    const int64_t size = Stream.Size();
    if (size < 4)
        return;
    TReadBuffer buffer;
    const int64_t len = ReadTerminated(Stream, size, buffer);
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    const uint8_t* p = bytes;
    TQXFileFormatAndSignatureLen r;
    SniffedBuffer(p, len, r);
    Format = r.fmt;
    const size_t rest = static_cast<size_t>(len - r.signature_length);
    auto toUnicode = [&](const rtl::String& s) {
        if (UnicodeProc)
            UnicodeProc(s.c_str());
    };
    auto toAnsi = [&](const char* s) {
        if (AnsiProc)
            AnsiProc(s);
    };
    switch (r.fmt) {
    case fc_ASCII:
        if (WantUnicode) {
            const size_t n = TextLength(p, rest);
            TUnits text(n);
            for (size_t i = 0; i < n; ++i)
                text[i] = p[i];
            text[n] = u'\0';
            if (UnicodeProc)
                UnicodeProc(text.data());
        } else {
            toAnsi(reinterpret_cast<const char*>(p));
        }
        break;
    case fc_ANSI:
        if (WantUnicode)
            toUnicode(ConvertedFromANSI(reinterpret_cast<const char*>(p), CodePage));
        else
            toAnsi(reinterpret_cast<const char*>(p));
        break;
    case fc_UTF8: {
        const size_t n = TextLength(p, rest);
        if (WantUnicode) {
            TUnits text(n);
            text[DecodeUtf8Into(p, n, text.data())] = u'\0';
            if (UnicodeProc)
                UnicodeProc(text.data());
        } else {
            rtl::String text = DecodedUtf8(p, n);
            std::string ansi = intl::UnicodeToCodePage(intl::AnsiCodePage(), text);
            toAnsi(ansi.c_str());
        }
        break;
    }
    case fc_UTF16:
    case fc_UTF16_BigEndian: {
        // An odd last byte is no whole unit: the text ends before it.
        if (len % 2 != 0)
            buffer[static_cast<size_t>(len / 2)] = u'\0';
        char16_t* units = buffer.data() + r.signature_length / 2;
        if (r.fmt == fc_UTF16_BigEndian)
            bare_assemb::StrSwapByteOrder(units);
        if (UnicodeProc)
            UnicodeProc(units);
        break;
    }
    default:
        break;
    }
}

TQXFileFormat FileContentsFormat(const rtl::String& FileName) {
    TReadBuffer buffer;
    int64_t len = 0;
    os::TFileIdentity identity;
    if (!ReadWholeFile(FileName, buffer, len, identity) || len < 4)
        return fc_Unknown;
    const uint8_t* p = buffer.bytes();
    TQXFileFormatAndSignatureLen r;
    SniffedBuffer(p, len, r);
    return r.fmt;
}

rtl::String ConvertedFromANSI(const char* P, uint16_t CodePage) {
    if (P == nullptr || !intl::IsCodePageSupported(CodePage))
        return rtl::String();
    const std::string_view bytes(P);
    return rtl::TMBCSEncoding(CodePage).GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool StringIsInUnicode(const void* P, int32_t Len) {
    return InUnicode(P, Len);
}

bool TextFileInUnicode(const rtl::String& FileName) {
    TReadBuffer buffer;
    int64_t len = 0;
    os::TFileIdentity identity;
    if (!ReadWholeFile(FileName, buffer, len, identity) || len == 0)
        return false;
    return InUnicode(buffer.data(), len);
}

bool ConvertTextFileToUnicode(const rtl::String& FileName) {
    return ConvertTextFile(FileName, intl::CP_ACP);
}

bool ConvertTextFileToUnicode(const rtl::String& FileName, uint32_t CodePage) {
    return ConvertTextFile(FileName, CodePage);
}

void TPossiblyDodgyTextStringlist::LoadFromFile(const rtl::String& FileName) {
    rtl::TFileStream stream(FileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    LoadFromStream(stream);
}

void TPossiblyDodgyTextStringlist::SetTextStr(const rtl::String& Value) {
    BeginUpdate();
    try {
        Clear();
        const size_t nul = Value.find(u'\0');
        const std::u16string_view text =
            std::u16string_view(Value).substr(0, nul == rtl::String::npos ? Value.size() : nul);
        const rtl::String& lineBreak = LineBreak();
        size_t start = 0;
        if (lineBreak == u"\r\n") {
            while (start < text.size()) {
                size_t end = text.find_first_of(u"\r\n", start);
                if (end == std::u16string_view::npos) {
                    Add(rtl::String(text.substr(start)));
                    break;
                }
                Add(rtl::String(text.substr(start, end - start)));
                start =
                    end +
                    (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
            }
        } else if (!lineBreak.empty()) {
            while (start < text.size()) {
                size_t end = text.find(lineBreak, start);
                if (end == std::u16string_view::npos) {
                    Add(rtl::String(text.substr(start)));
                    break;
                }
                Add(rtl::String(text.substr(start, end - start)));
                start = end + lineBreak.size();
            }
        } else if (!text.empty()) {
            Add(rtl::String(text));
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

rtl::String TextFileContents(const rtl::String& FileName) {
    if (!os::FileExists(FileName))
        return rtl::String();
    TPossiblyDodgyTextStringlist list;
    list.LoadFromFile(FileName);
    return list.Text();
}

rtl::String TextFileContentsEsculhambado(const rtl::String& Text, const rtl::String& Key) {
    const int32_t k = rtl::Length(Key) < kKeyUnits ? rtl::Length(Key) : kKeyUnits;
    if (k == 0)
        return rtl::String();
    char16_t key[kHeaderUnits] = {};
    for (int32_t i = 0; i < k; ++i) {
        if (Key[i] == 0 || Key[i] == 26)
            return rtl::String();
        key[i] = Key[i];
    }
    rtl::String result(Text.size() + kHeaderUnits, kHeaderFill);
    std::copy(Text.begin(), Text.end(), result.begin() + kHeaderUnits);
    WinGenOk::StagedIsIt(result.data() + kHeaderUnits, key, kStage);
    WinGenOk::IsItWordBufNuncaMuda(key);
    for (int32_t i = 0; i < k; ++i) {
        // The reader takes $FFFF as the end of the key.
        if (key[i] == kHeaderFill)
            return rtl::String();
        result[static_cast<size_t>(i)] = key[i];
    }
    return result;
}

rtl::String TextFileContentsDesculhambado(const rtl::String& Contents) {
    const int32_t n = rtl::Length(Contents) - kHeaderUnits;
    if (n < 1)
        return rtl::String();
    // The key ends at the first NUL or $FFFF of the header.
    char16_t key[kHeaderUnits] = {};
    for (int32_t i = 0; i < kKeyUnits && Contents[i] != 0 && Contents[i] != kHeaderFill; ++i)
        key[i] = Contents[i];
    WinGenOk::IsItWordBufNuncaMuda(key);
    rtl::String result = Contents.substr(kHeaderUnits, static_cast<size_t>(n));
    WinGenOk::StagedIsIt(result.data(), key, kStage);
    return result;
}

bool SavedTextAsStream(const rtl::String& Text, const rtl::String& FileName) {
    if (Text.empty())
        return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(2 + Text.size() * 2);
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    for (char16_t c : Text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    WriteFileReplacing(FileName, bytes);
    return true;
}

} // namespace file_utils
