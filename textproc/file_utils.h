// Text-file formats, file names, folders and the file routines every tool shares. Each topic
// has its own header, included here.
#pragma once

#include <cstdint>

#include "textproc/file_utils_filestatus.h"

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

// -1, 0 or +1 by ordinal.
int32_t FileFormatComparison(TQXFileFormat A, TQXFileFormat B);
// True for fc_UTF16 and fc_UTF16_BigEndian only.
bool TextFormatToWhetherUnicode(TQXFileFormat F);
// True when A and B are both UTF-16, in either byte order.
bool VariantFlavoursOfUTF16(TQXFileFormat A, TQXFileFormat B);

} // namespace file_utils

#include "textproc/file_utils_copies.h"
#include "textproc/file_utils_dates.h"
#include "textproc/file_utils_drives.h"
#include "textproc/file_utils_exist.h"
#include "textproc/file_utils_listing.h"
#include "textproc/file_utils_names.h"
