// The application loop of the headless platform: a window table (integer handles with a class
// name, a title and a shown/minimised state), messages sent at once or posted to a queue, timers
// on the application's clock, the application object (title, main form, ProcessMessages) and
// the screen (pixels per inch, cursor, work area, monitor).
//
// Posted messages and due timers are delivered only by ProcessMessages (or, for timers, by
// AdvanceClock on a manual clock), so a host's yield routine that calls ProcessMessages is where
// re-entrance happens, as with a real message loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "gfx/colors.h"
#include "rtl/strings.h"

namespace ui {

class TForm;

using HWND = int32_t; // 0 is no window
using WPARAM = intptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_SETREDRAW = 0x000B;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_USER = 0x0400;

// WM_SYSCOMMAND codes.
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// ShowWindow commands.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_NORMAL = 1;
constexpr int32_t SW_SHOWMINIMIZED = 2;
constexpr int32_t SW_SHOWMAXIMIZED = 3;
constexpr int32_t SW_SHOW = 5;
constexpr int32_t SW_MINIMIZE = 6;
constexpr int32_t SW_SHOWNA = 8;
constexpr int32_t SW_RESTORE = 9;

struct TMessage {
    uint32_t Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using TWindowProc = std::function<void(TMessage&)>;

struct TWindowInfo {
    HWND Handle = 0;
    rtl::String ClassName;
    rtl::String Title;
    bool Visible = false;
    bool Minimised = false;
};

// The window table. A registered window receives its messages through proc (which may be
// empty: then only DefWindowProc answers).
HWND RegisterWindow(const rtl::String& className, const rtl::String& title, TWindowProc proc);
// Removes the window; its posted messages are dropped when their turn comes.
void UnregisterWindow(HWND wnd);
bool IsWindow(HWND wnd);
// A copy of the window's entry; false for an unknown handle.
bool GetWindowInfo(HWND wnd, TWindowInfo& info);
void SetWindowText(HWND wnd, const rtl::String& title);
// The first registered window whose class name and title match exactly (an empty argument
// matches any); 0 when none does.
HWND FindWindow(const rtl::String& className, const rtl::String& title);
bool IsIconic(HWND wnd);
bool IsWindowVisible(HWND wnd);
// Shows, hides, minimises or restores; the result says whether the window was visible before.
bool ShowWindow(HWND wnd, int32_t command);
// Makes the window the foreground window (and restores nothing); false for an unknown handle.
bool SetForegroundWindow(HWND wnd);
HWND GetForegroundWindow();

// What a window does with a message its own procedure leaves alone: WM_SYSCOMMAND restores,
// minimises or closes (WM_CLOSE sent to the window), WM_CLOSE unregisters nothing (the owner
// of the window decides); everything else answers 0.
LRESULT DefWindowProc(HWND wnd, TMessage& message);

// Delivers at once and returns the result; 0 for an unknown handle.
LRESULT SendMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam);
// Queues the message for ProcessMessages; false for an unknown handle.
bool PostMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam);

using TTimerProc = std::function<void()>;

// Cursor identifiers.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crHandPoint = -21;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application's own window, of class "TApplication", titled with Title.
    HWND Handle() const { return handle_; }
    const rtl::String& Title() const { return title_; }
    void SetTitle(const rtl::String& title);
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    bool MainFormOnTaskBar = false;
    bool ShowHint = true;

    // Delivers the posted messages, oldest first (also those posted meanwhile), and fires
    // each timer that is due, until nothing is left to do.
    void ProcessMessages();
    // Delivers one posted message or fires one due timer; false when there was nothing.
    bool HandleOneMessage();
    size_t PostedCount() const { return queue_.size(); }
    // Queues a message (PostMessage checks the handle first).
    void Post(HWND wnd, const TMessage& message) { queue_.push_back({wnd, message}); }
    // Drops every posted message (tests start from an empty queue).
    void DiscardPostedMessages() { queue_.clear(); }
    // Drops the posted messages msg whose second parameter is lParam (a sender that goes away
    // takes back the requests that carry its address).
    void DiscardPostedMessages(uint32_t msg, LPARAM lParam);

    // Timers. The interval is in milliseconds (at least 1); the first firing is one interval
    // after the call. A timer does not fire again from inside its own procedure.
    uint32_t SetTimer(uint32_t intervalMs, TTimerProc proc);
    void KillTimer(uint32_t id);
    size_t TimerCount() const { return timers_.size(); }

    // The clock in milliseconds. Real (monotonic) time unless switched to a manual clock,
    // which moves only by AdvanceClock. AdvanceClock moves the clock forward to each timer
    // due within ms in turn, firing it (and delivering the messages posted meanwhile), then
    // to the end of the step; on a real clock it only adds to the offset.
    uint64_t TickCount() const;
    void SetManualClock(bool manual);
    bool ManualClock() const { return manual_; }
    void AdvanceClock(uint64_t ms);

    // Modal loops under way (ShowModal).
    int32_t ModalLevel() const { return modalLevel_; }
    void EnterModal() { ++modalLevel_; }
    void LeaveModal() { --modalLevel_; }

    // Exceptions that escape a message or timer handler come here; by default they are
    // collected (LastErrors) so that the loop goes on, as the platform's loop shows and
    // continues.
    std::function<void(const std::exception&)> OnException;
    std::vector<rtl::String>& LastErrors() { return errors_; }

private:
    struct Posted {
        HWND wnd;
        TMessage message;
    };
    struct Timer {
        uint32_t interval = 1;
        uint64_t due = 0;
        TTimerProc proc;
        bool running = false;
    };
    // The id of the earliest timer due at limit that is not running (and not in skip); 0 if none.
    uint32_t DueTimer(uint64_t limit, const std::set<uint32_t>* skip) const;
    void Fire(uint32_t id, uint64_t now);
    void Report(const std::exception& e);

    HWND handle_ = 0;
    rtl::String title_;
    TForm* mainForm_ = nullptr;
    std::deque<Posted> queue_;
    std::map<uint32_t, Timer> timers_;
    uint32_t nextTimer_ = 1;
    bool manual_ = false;
    uint64_t manualNow_ = 0;
    uint64_t offset_ = 0;
    int32_t modalLevel_ = 0;
    std::vector<rtl::String> errors_;
};

struct TMonitor {
    int32_t MonitorNum = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 1920;
    int32_t Height = 1080;
    gfx::TRect WorkareaRect = {0, 0, 1920, 1040};
    bool Primary = true;
    gfx::TRect BoundsRect() const { return gfx::Bounds(Left, Top, Width, Height); }
};

class TScreen {
public:
    // 96 unless a host or test sets another; forms take it at creation.
    int32_t PixelsPerInch = 96;

    // Setting the cursor records it, so tests can see an hourglass come and go.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    std::vector<TCursor>& CursorHistory() { return cursorHistory_; }

    // One monitor; its size and work area can be set (the work area defaults to the monitor
    // less a 40-pixel task bar at the bottom).
    TMonitor& Monitor() { return monitor_; }
    int32_t Width() const { return monitor_.Width; }
    int32_t Height() const { return monitor_.Height; }
    gfx::TRect WorkAreaRect() const { return monitor_.WorkareaRect; }
    int32_t WorkAreaLeft() const { return monitor_.WorkareaRect.Left; }
    int32_t WorkAreaTop() const { return monitor_.WorkareaRect.Top; }
    int32_t WorkAreaWidth() const { return monitor_.WorkareaRect.Width(); }
    int32_t WorkAreaHeight() const { return monitor_.WorkareaRect.Height(); }
    void SetMonitorSize(int32_t width, int32_t height);
    void SetWorkArea(const gfx::TRect& r) { monitor_.WorkareaRect = r; }

    TForm* ActiveForm = nullptr;

private:
    TCursor cursor_ = crDefault;
    std::vector<TCursor> cursorHistory_;
    TMonitor monitor_;
};

// The process's application and screen (made on first use, on the user-interface thread).
TApplication& Application();
TScreen& Screen();

} // namespace ui
