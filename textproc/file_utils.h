// Text-file formats, file names, folders and the file routines every tool shares. Each topic
// has its own header, included here.
#pragma once

#include <cstdint>

#include "textproc/file_utils_filestatus.h"
#include "textproc/file_utils_formats.h"

namespace file_utils {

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
#include "textproc/file_utils_text.h"
