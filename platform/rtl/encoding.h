// The platform's text encodings: bytes to and from UTF-16 strings, with byte-order marks.
//
// Behaviour callers rely on:
// - The standard encodings (ANSI, ASCII, UTF8, Unicode, BigEndianUnicode, Default) are shared
//   instances that live as long as the process; never free them.
// - ANSI is the system's ANSI code page (intl::AnsiCodePage, 1252 unless the host sets
//   another), looked up at each conversion; Default is ANSI. ANSI and ASCII have no preamble.
// - UTF8 decoding is strict: bytes that are not well-formed UTF-8 (a bad or cut sequence, an
//   overlong form, an encoded surrogate, a code point above U+10FFFF) give an empty string,
//   which callers take as "not UTF-8". Encoding writes a lone surrogate as U+FFFD.
// - UTF-16 decoding drops an odd last byte; lone surrogates pass through unchanged.
// - Characters that a code page cannot hold are written as "?". A code page that intl cannot
//   convert, and a text too long for its conversions, raise EConvertError.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rtl/object.h"
#include "rtl/strings.h"

namespace rtl {

using TBytes = std::vector<uint8_t>;

class TEncoding : public TObject {
public:
    virtual TBytes GetBytes(std::u16string_view s) const = 0;
    virtual String GetString(std::span<const uint8_t> bytes) const = 0;
    // The byte-order mark written before the text (empty for none).
    virtual TBytes GetPreamble() const = 0;
    // The code page number (1200 for UTF-16LE, 1201 for UTF-16BE, 65001 for UTF-8).
    virtual uint32_t CodePage() const = 0;

    static const TEncoding* ANSI();
    static const TEncoding* ASCII();
    static const TEncoding* UTF8();
    static const TEncoding* Unicode();
    static const TEncoding* BigEndianUnicode();
    static const TEncoding* Default();
    static bool IsStandardEncoding(const TEncoding* encoding);

    // With encoding null: finds the encoding from the buffer's byte-order mark (UTF-8 EF BB BF,
    // UTF-16LE FF FE, UTF-16BE FE FF, tested in that order), stores it in encoding and returns
    // the mark's length; without a mark, stores defaultEncoding and returns 0. With encoding
    // given: returns the length of its own preamble when the buffer starts with it, else 0.
    static int32_t GetBufferEncoding(std::span<const uint8_t> buffer, const TEncoding*& encoding,
                                     const TEncoding* defaultEncoding);
    // The same with Default as the default encoding.
    static int32_t GetBufferEncoding(std::span<const uint8_t> buffer, const TEncoding*& encoding);

    // The bytes decoded with source and encoded again with destination (no preambles).
    static TBytes Convert(const TEncoding& source, const TEncoding& destination,
                          std::span<const uint8_t> bytes);
};

// The whole text of a file's bytes as a string list reads it (the byte-order mark decides the
// encoding, fallback without one), line breaks, a missing final break and NULs kept. False when
// the encoding does not give back the same bytes, so that an edit of the text would change
// bytes it did not touch.
bool DecodeTextLosslessly(std::span<const uint8_t> bytes, const TEncoding* fallback,
                          const TEncoding*& encoding, String& text);
// The encoding's preamble and the text's bytes. False when the encoding cannot hold every
// character of the text (or raises).
bool EncodeTextLosslessly(std::u16string_view text, const TEncoding& encoding, TBytes& out);

// An encoding over a code page that intl converts (intl::CP_ACP for the system's ANSI page).
class TMBCSEncoding : public TEncoding {
public:
    explicit TMBCSEncoding(uint32_t codePage) : codePage_(codePage) {}

    TBytes GetBytes(std::u16string_view s) const override;
    String GetString(std::span<const uint8_t> bytes) const override;
    TBytes GetPreamble() const override { return {}; }
    // The page after intl::ResolvedCodePage (CP_ACP gives the current ANSI page).
    uint32_t CodePage() const override;

private:
    uint32_t codePage_;
};

class TUTF8Encoding : public TEncoding {
public:
    TBytes GetBytes(std::u16string_view s) const override;
    String GetString(std::span<const uint8_t> bytes) const override;
    TBytes GetPreamble() const override { return {0xEF, 0xBB, 0xBF}; }
    uint32_t CodePage() const override { return 65001; }
};

class TUnicodeEncoding : public TEncoding {
public:
    TBytes GetBytes(std::u16string_view s) const override;
    String GetString(std::span<const uint8_t> bytes) const override;
    TBytes GetPreamble() const override { return {0xFF, 0xFE}; }
    uint32_t CodePage() const override { return 1200; }
};

class TBigEndianUnicodeEncoding : public TEncoding {
public:
    TBytes GetBytes(std::u16string_view s) const override;
    String GetString(std::span<const uint8_t> bytes) const override;
    TBytes GetPreamble() const override { return {0xFE, 0xFF}; }
    uint32_t CodePage() const override { return 1201; }
};

} // namespace rtl
