/*
 * Checks the font and title setters, the Global\-prefixed mutex naming, and AppToFront against
 * windows registered in this process, putting shared application state back after each change.
 */
#include "toolservices/application_utilities.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "ui/application.h"
#include "ui/default_font.h"

namespace {

TEST(ApplicationUtilities, FontAndTitle) {
    // The default font and title are process-wide, so each is saved here and restored after the
    // check for the tests that follow.
    const gfx::TFont before = ui::DefaultFont();
    application_utilities::SetAppFontNameAndSize();
    EXPECT_EQ(ui::DefaultFont().Name, u"Segoe UI");
    EXPECT_EQ(ui::DefaultFont().Size(), 9);
    ui::DefaultFont() = before;

    const rtl::String title = ui::Application().Title();
    application_utilities::LoadAppTitle(u"Concord");
    EXPECT_TRUE(ui::Application().MainFormOnTaskBar);
    EXPECT_EQ(ui::Application().Title(), u"Concord");
    ui::Application().SetTitle(title);
}

TEST(ApplicationUtilities, MutexUnderTheGlobalName) {
    // The process id in the name keeps concurrent test runs from sharing one mutex.
    const rtl::String name = u"qx-app-" + rtl::Utf8ToString(std::to_string(::getpid()));
    const os::THandle a = application_utilities::DoMutex(name);
    const os::THandle b = application_utilities::DoMutex(name);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(application_utilities::TryOpenMutex(name), 0) << "the bare name";
    const os::THandle c = application_utilities::TryOpenMutex(u"Global\\" + name);
    EXPECT_NE(c, 0);
    for (os::THandle h : {a, b, c})
        os::CloseHandle(h);
    // With all three handles closed, the mutex is expected to be gone, so opening it fails.
    EXPECT_EQ(application_utilities::TryOpenMutex(u"Global\\" + name), 0);
}

TEST(ApplicationUtilities, AppToFrontRestoresOrRaises) {
    const ui::HWND other = ui::RegisterWindow(u"TForm", u"Other", nullptr);
    const ui::HWND app = ui::RegisterWindow(u"TApplication", u"Tool 8", nullptr);
    ui::ShowWindow(app, ui::SW_SHOW);
    // Shown then minimised, so the first AppToFront takes the restore branch and the second, with
    // the window no longer iconic, the raise branch.
    ui::ShowWindow(app, ui::SW_MINIMIZE);
    ui::SetForegroundWindow(other);
    application_utilities::AppToFront(u"Tool 8");
    EXPECT_FALSE(ui::IsIconic(app));
    application_utilities::AppToFront(u"Tool 8");
    EXPECT_EQ(ui::GetForegroundWindow(), app);
    application_utilities::AppToFront(u"No such tool");
    EXPECT_EQ(ui::GetForegroundWindow(), app);
    ui::UnregisterWindow(app);
    ui::UnregisterWindow(other);
}

} // namespace
