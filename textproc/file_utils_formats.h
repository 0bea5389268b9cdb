// The format of a text buffer or file, and what sniffing a buffer found.
#pragma once

#include <cstdint>

namespace file_utils {

// The format of a text buffer or file. The ordinal is stored inside records, so the order is
// fixed.
enum TQXFileFormat : uint8_t {
    fc_Unknown,
    fc_ASCII,
    fc_ANSI,
    fc_UTF8,
    fc_UTF16,
    fc_early_Word,
    fc_Storage,
    fc_Zip,
    fc_UTF16_BigEndian,
};

// What sniffing a buffer found: the format, whether a UTF-8 byte-order mark was there, and how
// many leading bytes (a byte-order mark: 0, 2 or 3) were skipped.
struct TQXFileFormatAndSignatureLen {
    TQXFileFormat fmt = fc_Unknown;
    bool UTF8_signed = false;
    int32_t signature_length = 0;
};

} // namespace file_utils
