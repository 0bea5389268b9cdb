/*
 * Checks a path, then hands it either to the installed opener or to a spawned xdg-open whose
 * process is reaped on a detached thread. The opener lives in a function-local static that
 * SetDocumentOpener swaps. The recording opener puts back what it replaced when it is destroyed.
 */
#include "os/open_document.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <string>
#include <thread>
#include <utility>

#include "os/files.h"

extern char** environ;

namespace os {

namespace {

// Starts xdg-open with path as its one argument, in a child whose own child does the work, so
// no zombie is left behind.
bool SpawnXdgOpen(const rtl::String& path) {
    const std::string file = rtl::StringToUtf8(path);
    std::string prog = "xdg-open";
    // argv[0] is the program name and the file is a single element, so spaces or shell characters
    // in it stay inside one argument.
    std::array<char*, 3> argv{prog.data(), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reaped in the background: xdg-open may run as long as the handler.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

TDocumentOpener& Opener() {
    static TDocumentOpener opener;
    return opener;
}

} // namespace

bool IsOpenableDocument(const rtl::String& path) {
    struct stat st {};
    if (path.empty() || ::stat(rtl::StringToUtf8(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Any execute bit refuses the file, whatever its name.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return false;
    const rtl::String ext = rtl::LowerCase(ExtractFileExt(path));
    for (const char16_t* bad : {u".exe", u".com", u".bat", u".cmd", u".sh", u".desktop"})
        if (ext == bad)
            return false;
    return true;
}

bool OpenDocument(const rtl::String& path) {
    if (!IsOpenableDocument(path))
        return false;
    const TDocumentOpener& opener = Opener();
    // An empty function tests false, so clearing the opener brings back xdg-open.
    return opener ? opener(path) : SpawnXdgOpen(path);
}

TDocumentOpener SetDocumentOpener(TDocumentOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

TRecordingDocumentOpener::TRecordingDocumentOpener(bool result) : Result(result) {
    // The lambda refers to this object, so nested recorders are to be destroyed in reverse order
    // of creation.
    previous_ = SetDocumentOpener([this](const rtl::String& path) {
        Opened.push_back(path);
        return Result;
    });
}

TRecordingDocumentOpener::~TRecordingDocumentOpener() {
    SetDocumentOpener(std::move(previous_));
}

} // namespace os
