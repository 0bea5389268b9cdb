// Appending UTF-16 text to a file.
#pragma once

#include "rtl/strings.h"

namespace FileOfChar {

// Appends text's UTF-16 units (little-endian) to the file; a file that does not exist is
// created with the byte-order mark FF FE first. An empty file name does nothing. Raises the
// stream errors of rtl (EFOpenError, EFCreateError, EWriteError).
void AddToFileOfChar(const rtl::String& fileName, const rtl::String& text);

} // namespace FileOfChar
