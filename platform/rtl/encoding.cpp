#include "rtl/encoding.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "intl/codepages.h"
#include "rtl/exceptions.h"

namespace rtl {

namespace {

[[noreturn]] void ConversionFailed(uint32_t codePage) {
    throw EConvertError(u"Cannot convert text in code page " +
                        Utf8ToString(std::to_string(codePage)));
}

std::string_view AsChars(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TBytes AsBytes(const std::string& chars) {
    return TBytes(chars.begin(), chars.end());
}

bool StartsWith(std::span<const uint8_t> buffer, const TBytes& preamble) {
    return !preamble.empty() && buffer.size() >= preamble.size() &&
           std::equal(preamble.begin(), preamble.end(), buffer.begin());
}

// The high bit of each of the 8 bytes at p: zero when all 8 are ASCII.
uint64_t HighBitsOf8(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word & 0x8080808080808080u;
}

// How many bytes come before the first whose high bit is among high (not zero).
size_t BytesBeforeTheFirstHigh(uint64_t high) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<size_t>(std::countr_zero(high)) / 8;
    else
        return static_cast<size_t>(std::countl_zero(high)) / 8;
}

// Widens N bytes to N units (a fixed count, which the compiler makes a few vector moves).
template <size_t N> void Widen(const uint8_t* p, char16_t* o) {
    for (size_t k = 0; k < N; ++k)
        o[k] = p[k];
}

bool IsContinuation(uint8_t c) {
    return (c & 0xC0) == 0x80;
}

// Decodes the sequences that begin before stop (the last may end past it, never past end),
// writing their units at o; false at the first byte that does not continue a well-formed
// sequence. No sequence gives more units than it has bytes, and a step writes at most 8 units
// ahead of the bytes it has taken, so o moves at most as far as p and writes at most 8 units
// past the bytes before stop (and never past the bytes before end).
bool DecodeUtf8Piece(const uint8_t*& p, const uint8_t* const stop, const uint8_t* const end,
                     char16_t*& o) {
    while (p < stop) {
        if (end - p >= 8) {
            const uint64_t high = HighBitsOf8(p);
            Widen<8>(p, o); // units past the first byte that is not ASCII are written over
            if (high == 0) {
                p += 8;
                o += 8;
                while (stop - p >= 16 && (HighBitsOf8(p) | HighBitsOf8(p + 8)) == 0) {
                    Widen<16>(p, o);
                    p += 16;
                    o += 16;
                }
                continue;
            }
            const size_t ascii = BytesBeforeTheFirstHigh(high);
            p += ascii;
            o += ascii;
        } else if (*p < 0x80) {
            *o++ = *p++;
            continue;
        }
        // A byte with its high bit set: the lead of a sequence of 2, 3 or 4 bytes.
        const uint8_t b = *p;
        const ptrdiff_t left = end - p;
        if (b < 0xC2) {
            return false; // a continuation byte, or the lead of an overlong two-byte form
        } else if (b < 0xE0) {
            if (left < 2 || !IsContinuation(p[1]))
                return false;
            *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b < 0xF0) {
            // No overlong forms (E0 A0 at least), no surrogates (ED 9F at most).
            const uint8_t lo = b == 0xE0 ? 0xA0 : 0x80;
            const uint8_t hi = b == 0xED ? 0x9F : 0xBF;
            if (left < 3 || p[1] < lo || p[1] > hi || !IsContinuation(p[2]))
                return false;
            *o++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (b <= 0xF4) {
            // No overlong forms (F0 90 at least), nothing past U+10FFFF (F4 8F at most).
            const uint8_t lo = b == 0xF0 ? 0x90 : 0x80;
            const uint8_t hi = b == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || p[1] < lo || p[1] > hi || !IsContinuation(p[2]) ||
                !IsContinuation(p[3]))
                return false;
            const uint32_t cp = (((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) |
                                 ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu)) -
                                0x10000;
            o[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
            o[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            o += 2;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// The bytes DecodeUtf8 decodes into a piece of its output: a piece small enough that the
// output's new units, zeroed as the string grows, are still in the cache when they are written.
constexpr size_t kUtf8Piece = 32 * 1024;

// Strict UTF-8 to UTF-16: false at the first byte that does not continue a well-formed
// sequence (an overlong form, an encoded surrogate, past U+10FFFF, a cut sequence). The output
// is allocated once, as long as the input (no byte gives more than one unit), and grows a piece
// at a time within it, so that no unit is zeroed in a pass of its own over the whole.
bool DecodeUtf8(std::span<const uint8_t> bytes, String& out) {
    out.clear();
    out.reserve(bytes.size());
    const uint8_t* p = bytes.data();
    const uint8_t* const end = p + bytes.size();
    size_t done = 0; // the units decoded
    while (p < end) {
        const size_t piece = std::min(static_cast<size_t>(end - p), kUtf8Piece);
        out.resize(std::min(bytes.size(), done + piece + 8));
        char16_t* o = out.data() + done;
        const char16_t* const start = out.data();
        if (!DecodeUtf8Piece(p, p + piece, end, o))
            return false;
        done = static_cast<size_t>(o - start);
    }
    out.resize(done);
    return true;
}

String DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    String out(bytes.size() / 2, u'\0');
    for (size_t k = 0; k < out.size(); ++k) {
        const uint8_t a = bytes[2 * k];
        const uint8_t b = bytes[2 * k + 1];
        out[k] =
            bigEndian ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
    }
    return out;
}

TBytes EncodeUtf16(std::u16string_view s, bool bigEndian) {
    TBytes out(s.size() * 2);
    for (size_t k = 0; k < s.size(); ++k) {
        const uint8_t lo = static_cast<uint8_t>(s[k] & 0xFF);
        const uint8_t hi = static_cast<uint8_t>(s[k] >> 8);
        out[2 * k] = bigEndian ? hi : lo;
        out[2 * k + 1] = bigEndian ? lo : hi;
    }
    return out;
}

} // namespace

// TEncoding

const TEncoding* TEncoding::ANSI() {
    static const TMBCSEncoding encoding(intl::CP_ACP);
    return &encoding;
}

const TEncoding* TEncoding::ASCII() {
    static const TMBCSEncoding encoding(20127);
    return &encoding;
}

const TEncoding* TEncoding::UTF8() {
    static const TUTF8Encoding encoding;
    return &encoding;
}

const TEncoding* TEncoding::Unicode() {
    static const TUnicodeEncoding encoding;
    return &encoding;
}

const TEncoding* TEncoding::BigEndianUnicode() {
    static const TBigEndianUnicodeEncoding encoding;
    return &encoding;
}

const TEncoding* TEncoding::Default() {
    return ANSI();
}

bool TEncoding::IsStandardEncoding(const TEncoding* encoding) {
    return encoding != nullptr &&
           (encoding == ANSI() || encoding == ASCII() || encoding == UTF8() ||
            encoding == Unicode() || encoding == BigEndianUnicode());
}

int32_t TEncoding::GetBufferEncoding(std::span<const uint8_t> buffer, const TEncoding*& encoding,
                                     const TEncoding* defaultEncoding) {
    if (encoding != nullptr) {
        const TBytes preamble = encoding->GetPreamble();
        return StartsWith(buffer, preamble) ? static_cast<int32_t>(preamble.size()) : 0;
    }
    for (const TEncoding* candidate : {UTF8(), Unicode(), BigEndianUnicode()}) {
        const TBytes preamble = candidate->GetPreamble();
        if (StartsWith(buffer, preamble)) {
            encoding = candidate;
            return static_cast<int32_t>(preamble.size());
        }
    }
    encoding = defaultEncoding;
    return 0;
}

int32_t TEncoding::GetBufferEncoding(std::span<const uint8_t> buffer, const TEncoding*& encoding) {
    return GetBufferEncoding(buffer, encoding, Default());
}

TBytes TEncoding::Convert(const TEncoding& source, const TEncoding& destination,
                          std::span<const uint8_t> bytes) {
    return destination.GetBytes(source.GetString(bytes));
}

bool DecodeTextLosslessly(std::span<const uint8_t> bytes, const TEncoding* fallback,
                          const TEncoding*& encoding, String& text) {
    try {
        encoding = nullptr;
        const int32_t skip = TEncoding::GetBufferEncoding(bytes, encoding, fallback);
        const std::span<const uint8_t> body = bytes.subspan(static_cast<size_t>(skip));
        text = encoding->GetString(body);
        const TBytes again = encoding->GetBytes(text);
        return again.size() == body.size() && std::equal(again.begin(), again.end(), body.begin());
    } catch (const std::exception&) {
        return false;
    }
}

bool EncodeTextLosslessly(std::u16string_view text, const TEncoding& encoding, TBytes& out) {
    try {
        const TBytes body = encoding.GetBytes(text);
        if (encoding.GetString(body) != text)
            return false;
        out = encoding.GetPreamble();
        out.insert(out.end(), body.begin(), body.end());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// TMBCSEncoding

uint32_t TMBCSEncoding::CodePage() const {
    return intl::ResolvedCodePage(codePage_);
}

TBytes TMBCSEncoding::GetBytes(std::u16string_view s) const {
    if (s.empty())
        return {};
    const uint32_t page = CodePage();
    std::string out;
    if (!intl::UnicodeToCodePage(page, s, out))
        ConversionFailed(page);
    return AsBytes(out);
}

String TMBCSEncoding::GetString(std::span<const uint8_t> bytes) const {
    if (bytes.empty())
        return {};
    const uint32_t page = CodePage();
    String out;
    if (!intl::CodePageToUnicode(page, AsChars(bytes), out))
        ConversionFailed(page);
    return out;
}

// TUTF8Encoding

TBytes TUTF8Encoding::GetBytes(std::u16string_view s) const {
    return AsBytes(StringToUtf8(s));
}

String TUTF8Encoding::GetString(std::span<const uint8_t> bytes) const {
    String out;
    if (!DecodeUtf8(bytes, out))
        return {};
    return out;
}

// TUnicodeEncoding, TBigEndianUnicodeEncoding

TBytes TUnicodeEncoding::GetBytes(std::u16string_view s) const {
    return EncodeUtf16(s, false);
}

String TUnicodeEncoding::GetString(std::span<const uint8_t> bytes) const {
    return DecodeUtf16(bytes, false);
}

TBytes TBigEndianUnicodeEncoding::GetBytes(std::u16string_view s) const {
    return EncodeUtf16(s, true);
}

String TBigEndianUnicodeEncoding::GetString(std::span<const uint8_t> bytes) const {
    return DecodeUtf16(bytes, true);
}

} // namespace rtl
