/*
 * Sends web addresses, pages and pictures to the platform's opener and starts the configured
 * editor, reporting outcomes through my_kpSmall::CheckExec under the names "browser" and
 * "notepad". The editor path first checks whether the editor is the opener; if it is, it hands
 * over only the checked document path.
 */
#include "toolservices/file_editing.h"

#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "os/programs.h"
#include "textproc/file_utils_exist.h"

namespace file_editing {

namespace {

void Open(const rtl::String& target) {
    // The start result is cast to the unsigned code that CheckExec reads.
    my_kpSmall::CheckExec(static_cast<uint32_t>(os::OpenDocument(target)), u"browser");
}

bool EndsWithHtm(const rtl::String& fileName) {
    // A name shorter than the extension cannot end in it.
    if (fileName.size() < 4) {
        return false;
    }
    rtl::String ext = fileName.substr(fileName.size() - 4);
    for (char16_t& c : ext) {
        // Only ASCII capitals are folded, so ".HTM" and ".Htm" match too.
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return ext == u".htm";
}

// Whether the editor setting names the platform's opener, by name or by a path to it.
bool IsTheOpener(const rtl::String& program) {
    // Only the last path part is compared, so "/usr/bin/xdg-open" counts as well.
    return os::ExtractFileName(program) == u"xdg-open";
}

} // namespace

void TryToVisit(ui::HWND, const rtl::String& URL) {
    Open(URL);
}

void TryToShowPictureDOPUS(ui::HWND, const rtl::String& Viewer, const rtl::String& Picture,
                           const rtl::String&) {
    if (!file_utils::DriveAndFileExist(Viewer) || !file_utils::DriveAndFileExist(Picture)) {
        return;
    }
    os::TStartRequest request;
    request.program = os::ExpandFileName(Viewer);
    request.arguments.push_back(os::ExpandFileName(Picture));
    // The start's result is dropped, so a failure here is never reported.
    os::StartProgram(request);
}

void TryToShow(ui::HWND, const rtl::String& FileName, const rtl::String&) {
    if (file_utils::DriveAndFileExist(FileName)) {
        Open(FileName);
        return;
    }
    if (!EndsWithHtm(FileName)) {
        return;
    }
    // The uppercase "L" is tried first, so "Other.HTM" finds "Other.HTML"; the first name that
    // exists is opened.
    for (const char16_t* suffix : {u"L", u"l"}) {
        const rtl::String html = FileName + suffix;
        if (file_utils::DriveAndFileExist(html)) {
            Open(html);
            return;
        }
    }
}

void TryToEdit(ui::HWND, const rtl::String& FileName, const rtl::String& Folder) {
    os::TStartRequest request;
    request.program = os::Editor();
    const bool opener = IsTheOpener(request.program);
    if (file_utils::DriveAndFileExist(FileName)) {
        if (opener) {
            // The default editor is the platform's opener, which gets documents only, by the
            // name that was checked.
            const rtl::String checked = os::OpenableDocumentPath(FileName);
            // An empty path means the file is not a document the opener takes.
            if (checked.empty()) {
                my_kpSmall::CheckExec(os::kAccessDenied, u"notepad");
                return;
            }
            request.arguments.push_back(checked);
        } else {
            request.arguments.push_back(os::ExpandFileName(FileName));
        }
    } else if (opener) {
        // The default editor opens a file or nothing at all.
        my_kpSmall::CheckExec(os::kFileNotFound, u"notepad");
        return;
    } else {
        // With no file, another editor starts without arguments in Folder.
        request.folder = Folder;
    }
    my_kpSmall::CheckExec(static_cast<uint32_t>(os::StartProgram(request)), u"notepad");
}

} // namespace file_editing
