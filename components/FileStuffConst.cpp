#include "components/FileStuffConst.h"

#include <cstddef>

namespace FileStuffConst {

namespace {

// Every key with its built-in text, in ordinal order of the keys.
// clang-format off
#define QX_MESSAGES(M) \
    M(_QXCannotRead, u"Cannot read: ") \
    M(_QXCannotWriteTo, u"Cannot write to: ") \
    M(_QXChangeDisk, u"Change Disk") \
    M(_QXComparison, u"Comparison") \
    M(_QXCopyFailure, u"Copy failure") \
    M(_QXDoesnTMatch, u" doesn't match ") \
    M(_QXIn, u" in ") \
    M(_QXInsertDisk, u"Insert disk ") \
    M(_QXMatches, u" matches ") \
    M(_QXNoRoom, u"No room") \
    M(_QXOrFormatItYoursel, u"or format it yourself before proceeding") \
    M(_QXPressOKToDeleteA, u"Press OK to delete all files on ") \
    M(_QXZipOperationFailed, u"Zip operation failed")
// clang-format on

} // namespace

QX_DEFINE_MESSAGE_UNIT(QX_MESSAGES)

} // namespace FileStuffConst
