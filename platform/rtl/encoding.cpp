#include "rtl/encoding.h"

#include <algorithm>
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

// Strict UTF-8 to UTF-16: false at the first byte that does not continue a well-formed
// sequence.
bool DecodeUtf8(std::span<const uint8_t> bytes, String& out) {
    out.clear();
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t trail = 0;
        uint32_t cp = 0;
        uint8_t lo = 0x80;
        uint8_t hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            trail = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            trail = 2;
            cp = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0; // no overlong forms
            else if (b == 0xED)
                hi = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            trail = 3;
            cp = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (n - i <= trail)
            return false;
        for (size_t k = 1; k <= trail; ++k) {
            const uint8_t c = bytes[i + k];
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += trail + 1;
    }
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
