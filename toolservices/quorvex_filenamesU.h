// A one-line text file that holds the last file name a tool used.
#pragma once

#include "rtl/strings.h"

namespace quorvex_filenamesU {

// The file's whole text (a byte-order mark chooses the encoding, else the ANSI code page),
// trimmed of leading and trailing blanks and control characters; '' when the file does not
// exist. A read error raises.
rtl::String OneLineContentsOfFile(const rtl::String& FileName);

// Replaces FileName with LastFilename and CR LF as UTF-16LE with its byte-order mark. The text
// is written to a temporary file beside it first, so a failed save leaves the old file; an
// error raises.
void SaveRecordOfLastfilenameIn(const rtl::String& LastFilename, const rtl::String& FileName);

} // namespace quorvex_filenamesU
