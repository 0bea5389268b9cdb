// The message table of the file components (the folder iterator, the file chunker and the
// file comparer). Its texts follow the shared table's conventions: fetched by key at the moment
// of use and replaceable through the table's overlay.
#pragma once

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/strings.h"

namespace FileStuffConst {

using GeneralRuntime1Const::TMessageTable;

// This unit's table.
TMessageTable& Messages();

rtl::String _QXCannotRead();
rtl::String _QXCannotWriteTo();
rtl::String _QXChangeDisk();
rtl::String _QXComparison();
rtl::String _QXCopyFailure();
rtl::String _QXDoesnTMatch();
rtl::String _QXIn();
rtl::String _QXInsertDisk();
rtl::String _QXMatches();
rtl::String _QXNoRoom();
rtl::String _QXOrFormatItYoursel();
rtl::String _QXPressOKToDeleteA();
rtl::String _QXZipOperationFailed();

} // namespace FileStuffConst
