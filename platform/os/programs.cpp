/*
 * Starts programs through a replaceable starter. By default this is a spawner that keeps the ids
 * of its children and reaps finished ones before each start. Beside it sit a Windows-style
 * command-line splitter and settings naming the opener and editor programs. OpenDocument passes a
 * URL on as it is, and a file only after resolving it to a real path that is no program. Tests
 * install a recording starter that keeps requests instead of spawning.
 */
#include "os/programs.h"

#include "os/files.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace os {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Spawns the program with its argument vector; only what this file started is reaped.
class TSpawningStarter : public TProgramStarter {
public:
    int32_t Start(const TStartRequest& request) override {
        namespace fs = std::filesystem;
        std::string program = rtl::StringToUtf8(request.program);
        if (program.empty()) {
            return kFileNotFound;
        }
        // A name without a slash is looked up on PATH by posix_spawnp and left as it is; any other
        // name must be an existing regular file.
        const bool searchPath = program.find('/') == std::string::npos;
        std::error_code ec;
        if (!searchPath) {
            // Resolved before the change of folder, so that a relative name keeps its meaning.
            program = fs::absolute(program, ec).string();
            if (!fs::is_regular_file(program, ec)) {
                return kFileNotFound;
            }
        }
        const std::string folder = rtl::StringToUtf8(request.folder);
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            return 3; // path not found
        }
        // All strings are placed first and pointers taken afterwards, because adding to args later
        // could move short strings and leave argv pointing at old storage.
        std::vector<std::string> args;
        args.push_back(program);
        for (const rtl::String& a : request.arguments) {
            args.push_back(rtl::StringToUtf8(a));
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) {
            // The change of folder happens in the child only, so the caller's folder stays as it
            // was.
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        }
        pid_t pid = 0;
        const int rc =
            searchPath
                ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        switch (rc) {
        case 0:
            // Kept so that a later Reap can collect it.
            started_.push_back(pid);
            return kStarted;
        case ENOENT:
        case ENOTDIR:
            return kFileNotFound;
        case EACCES:
        case EPERM:
            return kAccessDenied;
        case ENOMEM:
        case EAGAIN:
            return 8; // not enough memory
        default:
            return 31; // no association / cannot start
        }
    }

    int32_t Reap() {
        std::vector<pid_t> running;
        for (pid_t pid : started_) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            // 0 means the child is still running; a reaped child or an error drops the id from the
            // list.
            if (r == 0) {
                running.push_back(pid);
            }
        }
        started_ = std::move(running);
        // The number of started programs still running.
        return static_cast<int32_t>(started_.size());
    }

private:
    std::vector<pid_t> started_;
};

TSpawningStarter& Spawner() {
    static TSpawningStarter spawner;
    return spawner;
}

// Holds a pointer it does not own; SetProgramStarter swaps it.
TProgramStarter* g_starter = nullptr; // nullptr: the spawner

rtl::String& OpenerSetting() {
    static rtl::String value = u"xdg-open";
    return value;
}

rtl::String& EditorSetting() {
    static rtl::String value = u"xdg-open";
    return value;
}

bool StartsWithCaseBlind(const rtl::String& s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = s[i];
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<rtl::String> SplitCommandLine(const rtl::String& params) {
    std::vector<rtl::String> args;
    rtl::String current;
    bool inArgument = false;
    bool inQuotes = false;
    size_t i = 0;
    while (i < params.size()) {
        const char16_t c = params[i];
        // Blanks outside quotes end an argument, and a run of them adds nothing.
        if (IsBlank(c) && !inQuotes) {
            if (inArgument) {
                args.push_back(current);
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        // A quote alone marks the argument as begun, so "" yields an empty argument.
        inArgument = true;
        if (c == u'\\') {
            size_t n = 0;
            while (i + n < params.size() && params[i + n] == u'\\') {
                ++n;
            }
            if (i + n < params.size() && params[i + n] == u'"') {
                // Before a quote, 2n backslashes give n and toggle quoting, while 2n+1 give n and
                // a literal quote: a\\\"b becomes a\"b. Backslashes not followed by a quote are
                // kept as they are.
                current.append(n / 2, u'\\');
                if (n % 2 == 1) {
                    current += u'"';
                } else {
                    inQuotes = !inQuotes;
                }
                i += n + 1;
            } else {
                current.append(n, u'\\');
                i += n;
            }
        } else if (c == u'"') {
            inQuotes = !inQuotes;
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    // Also catches an argument ended by the end of the string inside open quotes.
    if (inArgument) {
        args.push_back(current);
    }
    return args;
}

TRecordingStarter::TRecordingStarter() : previous_(SetProgramStarter(this)) {}

TRecordingStarter::~TRecordingStarter() {
    // The spawner that SetProgramStarter reported is mapped back to nullptr, so the default state
    // is restored rather than pinned to the spawner object.
    SetProgramStarter(previous_ == &Spawner() ? nullptr : previous_);
}

int32_t TRecordingStarter::Start(const TStartRequest& request) {
    Requests.push_back(request);
    return Result;
}

TProgramStarter* SetProgramStarter(TProgramStarter* starter) {
    // Reports the spawner when no starter is set, so the returned value can always be started.
    TProgramStarter* before = g_starter ? g_starter : &Spawner();
    g_starter = starter;
    return before;
}

int32_t StartProgram(const TStartRequest& request) {
    // Finished children are collected on every start, even while a test starter is installed.
    Spawner().Reap();
    return (g_starter ? g_starter : &Spawner())->Start(request);
}

int32_t ReapStartedPrograms() {
    return Spawner().Reap();
}

rtl::String Opener() {
    return OpenerSetting();
}

void SetOpener(const rtl::String& program) {
    OpenerSetting() = program;
}

rtl::String Editor() {
    return EditorSetting();
}

void SetEditor(const rtl::String& program) {
    EditorSetting() = program;
}

bool IsOpenableURL(const rtl::String& target) {
    return StartsWithCaseBlind(target, u"http://") || StartsWithCaseBlind(target, u"https://") ||
           StartsWithCaseBlind(target, u"mailto:");
}

namespace {

// Whether the name ends as a program or launcher does.
bool HasProgramExtension(const rtl::String& path) {
    const rtl::String ext = rtl::LowerCase(ExtractFileExt(path));
    for (const char16_t* bad : {u".exe", u".com", u".bat", u".cmd", u".sh", u".desktop"})
        if (ext == bad)
            return true;
    return false;
}

} // namespace

rtl::String OpenableDocumentPath(const rtl::String& path) {
    if (path.empty() || HasProgramExtension(path))
        return {};
    // Resolved first and then judged by that name alone, so that the checks and the name
    // handed on are about the same file.
    std::error_code ec;
    // canonical follows every link and fails for a missing file, so the checks that follow are
    // about the file finally reached.
    const std::string reached = std::filesystem::canonical(rtl::StringToUtf8(path), ec).string();
    if (ec || reached.empty())
        return {};
    struct stat st {};
    if (::stat(reached.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return {};
    // A link is judged by its own name and by the name of the file it reaches. A name that
    // does not survive the conversion (bytes that are not UTF-8) would name another file.
    const rtl::String name = rtl::Utf8ToString(reached);
    // For example, a link notes.txt that reaches run.sh passes the first extension check but fails
    // here.
    if (HasProgramExtension(name) || rtl::StringToUtf8(name) != reached)
        return {};
    return name;
}

bool IsOpenableDocument(const rtl::String& path) {
    return !OpenableDocumentPath(path).empty();
}

int32_t OpenDocument(const rtl::String& target) {
    TStartRequest request;
    request.program = Opener();
    if (IsOpenableURL(target)) {
        // A URL is handed to the opener unchecked, as one argument.
        request.arguments.push_back(target);
    } else {
        const rtl::String checked = OpenableDocumentPath(target);
        if (checked.empty()) {
            // Nothing is started for a refused path.
            return kAccessDenied;
        }
        request.arguments.push_back(checked);
    }
    return StartProgram(request);
}

} // namespace os
