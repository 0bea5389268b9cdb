// Text and pictures through the clipboard.
#pragma once

#include "rtl/strings.h"

namespace clipboard_Utils {

// When the clipboard holds a picture (an enhanced metafile), saves it to FileName in the
// format its extension names (".bmp" or ".png"); True. Otherwise False and nothing is written.
// A name of another format, or a file that cannot be written, raises.
bool CopyClipBoardMetafileToFile(const rtl::String& FileName);

// Puts s on the clipboard as text; True. A clipboard that cannot be opened is tried three
// times in all, 100 ms and then 200 ms apart; then rtl::Exception "Cannot set clipboard".
bool CopyToClipboard(const rtl::String& s);

} // namespace clipboard_Utils
