// Starting programs and opening documents, the way the shell's execute calls were used.
//
// - A program is started with an argument vector (posix_spawn), never through a shell, so
//   quotes, ";" or "$(...)" in an argument reach the program as they stand.
// - A parameter text is split by the platform's command-line rules (SplitCommandLine).
// - Opening hands a target to the opener (a setting, "xdg-open" by default) as [opener,
//   target]. Only http, https and mailto URLs and documents (IsOpenableDocument) are opened;
//   anything else (programs, scripts, launchers) is refused without starting a program.
// - Only the children started here are reaped (waitpid on their own pids, never waitpid(-1)),
//   so a host's own children are left alone.
// - Tests install a recording starter (TRecordingStarter) in place of the real one.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/strings.h"

namespace os {

// Result codes in the shell's execute convention: above 32 means started.
constexpr int32_t kStarted = 33;
constexpr int32_t kFileNotFound = 2; // the program (opener, editor) could not be found
constexpr int32_t kAccessDenied = 5; // the target was refused

// One program start: the program (a path, or a name looked up on PATH), its arguments (not
// including the program itself) and the working folder (empty: the current one).
struct TStartRequest {
    rtl::String program;
    std::vector<rtl::String> arguments;
    rtl::String folder;
    bool hidden = false; // no window either way here; kept for the caller's intent
};

// Splits a parameter text as the platform's command line does: blanks separate arguments,
// double quotes group (and are removed), \" is a literal quote, and backslashes before a quote
// follow the usual doubling rule (2n backslashes + quote: n backslashes and a grouping quote;
// 2n+1: n backslashes and a literal quote); other backslashes stand as they are.
std::vector<rtl::String> SplitCommandLine(const rtl::String& params);

// What starts programs. The real starter spawns; a test installs its own.
class TProgramStarter {
public:
    virtual ~TProgramStarter() = default;
    // kStarted when the program started, kFileNotFound when it could not be found, another
    // code below 32 when it could not be started.
    virtual int32_t Start(const TStartRequest& request) = 0;
};

// Records every request and answers with Result (kStarted by default); installs itself while
// it lives and puts the previous starter back when it goes.
class TRecordingStarter : public TProgramStarter {
public:
    TRecordingStarter();
    ~TRecordingStarter() override;
    TRecordingStarter(const TRecordingStarter&) = delete;
    TRecordingStarter& operator=(const TRecordingStarter&) = delete;
    int32_t Start(const TStartRequest& request) override;

    std::vector<TStartRequest> Requests;
    int32_t Result = kStarted;

private:
    TProgramStarter* previous_;
};

// The installed starter (the real one unless a test installed another); nullptr puts the real
// one back. Returns the one that was installed.
TProgramStarter* SetProgramStarter(TProgramStarter* starter);

// Starts the program through the installed starter; see TProgramStarter::Start. Reaps the
// children of earlier starts that have ended.
int32_t StartProgram(const TStartRequest& request);

// The program that opens documents and URLs, and the text editor; both "xdg-open" by default.
rtl::String Opener();
void SetOpener(const rtl::String& program);
rtl::String Editor();
void SetEditor(const rtl::String& program);

// Whether target is a URL the opener may be given: http, https or mailto (scheme case-blind).
bool IsOpenableURL(const rtl::String& target);

// Whether path names an existing regular file that is neither executable (any execute bit)
// nor of a program or script type (.exe .com .bat .cmd .sh .desktop, any case): a document
// that may be handed to the opener. The name is resolved as the system resolves it (links
// followed, then ".."); both the given name and the resolved one must pass.
bool IsOpenableDocument(const rtl::String& path);

// The canonical name (absolute, links followed, then "..") of the document IsOpenableDocument
// accepts for path, or '' when it refuses path. This is the name to hand the opener: the file
// that was checked, not path tidied as text (for "d/L/../x.txt" with d/L a link to d/deep/a
// that is d/deep/x.txt, not d/x.txt).
rtl::String OpenableDocumentPath(const rtl::String& path);

// Opens target with the opener: a URL of IsOpenableURL as it stands, a document of
// IsOpenableDocument by the canonical name that was checked (OpenableDocumentPath; a link only
// when the file it reaches is a document too). kAccessDenied (nothing started) for anything
// else; otherwise the starter's code.
int32_t OpenDocument(const rtl::String& target);

// Reaps the children started here that have ended; returns how many are still running.
int32_t ReapStartedPrograms();

} // namespace os
