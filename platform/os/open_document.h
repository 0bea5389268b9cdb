// Opening a document with the desktop's handler for its type. The document is handed to
// xdg-open as its one argument, never through a shell, and only when it is an existing file
// that is no program or script. Tests install a recording opener instead of starting xdg-open.
#pragma once

#include <functional>
#include <vector>

#include "rtl/strings.h"

namespace os {

// Whether path names an existing regular file that is neither executable (any execute bit)
// nor of a program or script type (.exe .com .bat .cmd .sh .desktop, any case).
bool IsOpenableDocument(const rtl::String& path);

// Starts the handler for path (after IsOpenableDocument); true when the handler was started.
// It does not wait for the handler.
bool OpenDocument(const rtl::String& path);

// What starts the handler once a document has been found openable; the default spawns
// xdg-open. Returns the opener it replaces; an empty one restores the default.
using TDocumentOpener = std::function<bool(const rtl::String& path)>;
TDocumentOpener SetDocumentOpener(TDocumentOpener opener);

// Installs itself as the opener for its lifetime and records every path handed to it.
class TRecordingDocumentOpener {
public:
    explicit TRecordingDocumentOpener(bool result = true);
    ~TRecordingDocumentOpener();
    TRecordingDocumentOpener(const TRecordingDocumentOpener&) = delete;
    TRecordingDocumentOpener& operator=(const TRecordingDocumentOpener&) = delete;

    std::vector<rtl::String> Opened;
    bool Result; // what the opener answers

private:
    TDocumentOpener previous_;
};

} // namespace os
