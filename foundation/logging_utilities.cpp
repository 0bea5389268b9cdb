/*
 * Appends log entries to a UTF-16LE file through one writer, AppendToNamedLogFile, which every
 * adding routine calls. The writer guards against re-entry with writer_busy. A call arriving
 * during a write is queued in pending, and the next write puts the queued texts ahead of its own
 * entry in whatever file that write targets. Each write opens, appends and closes the file,
 * creating it with a byte-order mark first. A failure stores errno in write_error and clears
 * global_keeping_log. Initialize creates the queue, and Finalize writes what is still queued
 * before freeing it.
 */
#include "foundation/logging_utilities.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "foundation/my_types_mini.h"
#include "rtl/bytes.h"
#include "rtl/dates.h"
#include "rtl/format.h"
#include "rtl/streams.h"
#include "rtl/units.h"

namespace logging_utilities {

namespace {

constexpr char16_t kLineEnd[] = u"\r\n";

rtl::LoadCounter load_counter;
rtl::String log_filename;
// True for the length of one write; a call made while it is true is queued rather than written.
bool writer_busy = false;
// Set only by a failed write and never reset afterwards.
int write_error = 0;
// Entries that arrived while the writer was busy, in arrival order.
std::unique_ptr<std::vector<rtl::String>> pending;

std::filesystem::path PathOf(const rtl::String& name) {
    return std::filesystem::path(rtl::StringToUtf8(name));
}

rtl::String ToolLogPrefix(my_types_mini::tool_type tool) {
    using namespace my_types_mini;
    switch (tool) {
    case tt_wordlist:
        return u"(W): ";
    case tt_concord:
        return u"(C): ";
    case tt_keywords:
        return u"(K): ";
    case tt_Chargrams:
        return u"(CHRG): ";
    case tt_QXconcgram:
        return u"(CGR): ";
    case tt_viewer_aligner:
        return u"(VA): ";
    case tt_minimal_pairs:
        return u"(MP): ";
    case tt_file_utilities:
        return u"(FU): ";
    case tt_character_profiler:
        return u"(CA): ";
    case tt_language_chooser:
        return u"(LNG): ";
    case tt_API_tool:
        return u"(API): ";
    case tt_file_viewer:
        return u"(FV): ";
    case tt_corpus_checker:
        return u"(CC): ";
    case tt_text_converter:
        return u"(TXC): ";
    case tt_shell:
        return u"(QX8): ";
    default:
        return u"(?\?)";
    }
}

// The one writer behind every entry point.
void AppendToNamedLogFile(const rtl::String& fileName, const rtl::String& text, bool withPrefix) {
    // Entries are dropped, not queued, while logging is off or the name is empty.
    if (!global_keeping_log || fileName.empty()) {
        return;
    }
    if (writer_busy) {
        // Without a queue (before Initialize or after Finalize), a re-entrant entry is dropped.
        if (pending) {
            pending->push_back(text);
        }
        return;
    }
    writer_busy = true;
    try {
        std::error_code ec;
        const bool exists = std::filesystem::exists(PathOf(fileName), ec);
        errno = 0; // what the look above left is no reason for what follows
        std::unique_ptr<rtl::TFileStream> file;
        if (exists) {
            // An existing file is opened and positioned at its end, so no second byte-order mark
            // is written.
            file = std::make_unique<rtl::TFileStream>(fileName, rtl::fmOpenWrite);
            file->Seek(0, rtl::soEnd);
        } else {
            file = std::make_unique<rtl::TFileStream>(fileName, rtl::fmCreate);
            const uint8_t bom[2] = {0xFF, 0xFE};
            file->WriteBuffer(bom, 2);
        }
        rtl::String buffer;
        // Queued entries go first, each followed by CR LF and the batch by one more, with no
        // prefix of their own; e.g. queued "a\r\n" and "b", then "c\r\n", give
        // "a\r\n\r\nb\r\n\r\n(C): c\r\n".
        if (pending && !pending->empty()) {
            for (const rtl::String& entry : *pending) {
                buffer += entry;
                buffer += kLineEnd;
            }
            buffer += kLineEnd;
            // The queue is emptied before the write, so if the write fails, the queued entries are
            // lost along with the current one.
            pending->clear();
        }
        if (withPrefix) {
            // The prefix is that of the tool current at write time.
            buffer += ToolLogPrefix(my_types_mini::current_tool_var);
        }
        buffer += text;
        rtl::WriteUnits(*file, buffer.data(), buffer.size());
        // Flushed inside the try, so a failing flush also switches logging off; the file is closed
        // before the busy mark drops.
        file->Flush();
        file.reset();
    } catch (...) {
        // Logging stays off until the host switches it on again; the entry is lost. The
        // system's reason is kept for the host.
        write_error = errno;
        global_keeping_log = false;
    }
    // Reached after success and failure alike, since the catch takes every exception.
    writer_busy = false;
}

} // namespace

bool global_keeping_log = false;
rtl::String global_detail_log_filename;

void SetLogFilename(const rtl::String& name) {
    log_filename = name;
}

rtl::String GetLogFilename() {
    return log_filename;
}

int LogWriteError() {
    return write_error;
}

void AddToLogFile(const rtl::String& text, bool addLineEnd) {
    // Every entry from here carries the tool prefix; the line end is part of the text, so a queued
    // entry keeps it.
    AppendToNamedLogFile(log_filename, addLineEnd ? text + kLineEnd : text, true);
}

void AddToLogFile(const rtl::String& text) {
    AddToLogFile(text, true);
}

void AddToDetailLogFile(const rtl::String& fileName, const rtl::String& text) {
    AppendToNamedLogFile(fileName, text + kLineEnd, true);
}

void StartNewLogSection(const rtl::String& compilation) {
    // Three separate entries: the middle one has no line end, so the third entry's prefix follows
    // it on the same line.
    AddToLogFile(rtl::String(10, u'*'), true);
    if (!compilation.empty()) {
        AddToLogFile(rtl::Format(u"Compilation %s. ", {compilation}), false);
    }
    AddToLogFile(rtl::Format(u"LOG STARTED at %s", {rtl::DateTimeToStr(rtl::Now())}), true);
}

void StartNewLogSection() {
    StartNewLogSection(rtl::String());
}

void ClearLogFile(const rtl::String& fileName) {
    if (fileName.empty()) {
        return;
    }
    try {
        std::error_code ec;
        // The error_code overloads report through ec instead of throwing.
        if (std::filesystem::exists(PathOf(fileName), ec)) {
            std::filesystem::remove(PathOf(fileName), ec);
        }
    } catch (...) {
        // Clearing the log never fails for the caller.
    }
}

void ClearLogFile() {
    ClearLogFile(log_filename);
}

void Initialize() {
    // Only a call for which Enter returns true creates the queue and forgets the file name.
    if (!load_counter.Enter()) {
        return;
    }
    pending = std::make_unique<std::vector<rtl::String>>();
    log_filename.clear();
}

void Finalize() {
    // Only a Leave that returns true goes on to write and free anything.
    if (!load_counter.Leave()) {
        return;
    }
    // The queue is joined and cleared first, so the writer does not prepend it a second time. The
    // result is one prefixed entry with an extra CR LF; e.g. "(C): q\r\n\r\n\r\n".
    if (pending && !pending->empty()) {
        rtl::String text;
        for (const rtl::String& entry : *pending) {
            text += entry;
            text += kLineEnd;
        }
        text += kLineEnd;
        pending->clear();
        // Needs log_filename and global_keeping_log still set, so it comes before the names are
        // cleared.
        AppendToNamedLogFile(log_filename, text, true);
    }
    pending.reset();
    global_detail_log_filename.clear();
    log_filename.clear();
}

namespace detail {

// Lets tests fake a write in progress, so entries go to the queue.
void SetWriterBusy(bool busy) {
    writer_busy = busy;
}

} // namespace detail

} // namespace logging_utilities
