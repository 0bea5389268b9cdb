// The log file: UTF-16LE text with the byte-order mark FF FE, appended entry by entry (the file
// is opened and closed for each), each entry prefixed by the current tool's mark. Logging is
// off until the host names the file and sets global_keeping_log; any error while writing
// switches it off again and loses the entry.
#pragma once

#include "rtl/strings.h"

namespace logging_utilities {

// Logging switched on; false at load.
extern bool global_keeping_log;
// A second log file's name, kept for the hosts; cleared at unload.
extern rtl::String global_detail_log_filename;

void SetLogFilename(const rtl::String& name);
rtl::String GetLogFilename();
// The system's error code of the failure that last switched logging off (ENOSPC, EACCES...);
// 0 before any, or when the failure gave none.
int LogWriteError();

// Appends one entry to the log file; CR LF is added to the text when addLineEnd is true.
void AddToLogFile(const rtl::String& text, bool addLineEnd);
void AddToLogFile(const rtl::String& text);
// Appends the text and CR LF to the named file, with the same prefix, queue and rules.
void AddToDetailLogFile(const rtl::String& fileName, const rtl::String& text);

// Writes a line of ten asterisks, "Compilation <text>. " when the text is not empty, and
// "LOG STARTED at <date and time>".
void StartNewLogSection(const rtl::String& compilation);
void StartNewLogSection();

// Deletes the named file (by default the log file) when it exists; errors are swallowed.
void ClearLogFile(const rtl::String& fileName);
void ClearLogFile();

// Start-up creates the queue of entries that arrive while the writer is busy; clean-up writes
// what is still queued as one entry, then frees the queue and clears the file names.
void Initialize();
void Finalize();

namespace detail {
// The writer's busy mark, as a call that re-enters the writer sees it (for tests).
void SetWriterBusy(bool busy);
} // namespace detail

} // namespace logging_utilities
