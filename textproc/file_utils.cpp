/*
 * Orders text-file formats by ordinal and tells which are UTF-16. VariantFlavoursOfUTF16 builds on
 * TextFormatToWhetherUnicode, so a format added there counts in both.
 */
#include "textproc/file_utils.h"

namespace file_utils {

int32_t FileFormatComparison(TQXFileFormat A, TQXFileFormat B) {
    return A < B ? -1 : (A > B ? 1 : 0);
}

bool TextFormatToWhetherUnicode(TQXFileFormat F) {
    return F == fc_UTF16 || F == fc_UTF16_BigEndian;
}

bool VariantFlavoursOfUTF16(TQXFileFormat A, TQXFileFormat B) {
    return TextFormatToWhetherUnicode(A) && TextFormatToWhetherUnicode(B);
}

} // namespace file_utils
