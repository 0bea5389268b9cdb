/*
 * Starts programs with a split argument vector through os::StartProgram. The shorter overloads
 * fill in Prog's folder and a visible window, then forward to the full forms. An elevated start is
 * handed to pkexec instead.
 */
#include "toolservices/StartAnAppU.h"

#include "os/files.h"
#include "os/programs.h"

namespace StartAnAppU {

bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Params, bool AsAdmin) {
    return TryToStartAProgram(Prog, os::ExtractFilePath(Prog), Params, AsAdmin);
}

bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Folder,
                        const rtl::String& Params, bool AsAdmin) {
    return TryToStartAProgram(Prog, Folder, Params, AsAdmin, false);
}

bool TryToStartAProgram(const rtl::String& Prog, const rtl::String& Folder,
                        const rtl::String& Params, bool AsAdmin, bool Hidden) {
    if (AsAdmin) {
        // The elevated path ignores Folder and Hidden: RunAsAdmin's three-argument form uses
        // Prog's own folder.
        return RunAsAdmin(0, Prog, Params);
    }
    os::TStartRequest request;
    request.program = Prog;
    request.arguments = os::SplitCommandLine(Params);
    request.folder = Folder;
    request.hidden = Hidden;
    return os::StartProgram(request) == os::kStarted;
}

bool RunAsAdmin(ui::HWND Handle, const rtl::String& Prog, const rtl::String& Params) {
    return RunAsAdmin(Handle, Prog, os::ExtractFilePath(Prog), Params);
}

bool RunAsAdmin(ui::HWND, const rtl::String& Prog, const rtl::String& Folder,
                const rtl::String& Params) {
    if (Prog.empty() || Prog[0] == u'-')
        return false;
    os::TStartRequest request;
    request.program = u"pkexec";
    request.arguments.push_back(u"--keep-cwd");
    // A bare name such as "vim" stays as it is for pkexec to look up; anything with a slash, like
    // "bin/tool", is expanded to an absolute path first.
    request.arguments.push_back(Prog.find(u'/') == rtl::String::npos ? Prog
                                                                     : os::ExpandFileName(Prog));
    for (rtl::String& a : os::SplitCommandLine(Params))
        request.arguments.push_back(std::move(a));
    request.folder = Folder;
    return os::StartProgram(request) == os::kStarted;
}

} // namespace StartAnAppU
