/*
 * Sets the application font and title, wraps the named-mutex calls, and brings a running
 * application window to the front.
 */
#include "toolservices/application_utilities.h"

#include "ui/application.h"
#include "ui/default_font.h"

namespace application_utilities {

void SetAppFontNameAndSize() {
    ui::DefaultFont().Name = u"Segoe UI";
    ui::DefaultFont().SetSize(9);
}

void LoadAppTitle(const rtl::String& Title) {
    ui::Application().MainFormOnTaskBar = true;
    ui::Application().SetTitle(Title);
}

os::THandle DoMutex(const rtl::String& Name) {
    return os::CreateMutexHandle(u"Global\\" + Name);
}

os::THandle TryOpenMutex(const rtl::String& Name) {
    return os::OpenMutexHandle(Name);
}

void AppToFront(const rtl::String& Title) {
    const ui::HWND wnd = ui::FindWindow(u"TApplication", Title);
    if (wnd == 0) {
        return;
    }
    // A minimised window is restored rather than raised.
    if (ui::IsIconic(wnd)) {
        ui::SendMessage(wnd, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    } else {
        ui::SetForegroundWindow(wnd);
    }
}

} // namespace application_utilities
