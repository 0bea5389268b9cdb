/*
 * Implements the headless window table, immediate and posted message delivery, timers and the
 * clock behind the application object, and the process-wide application and screen objects.
 * Windows live in a function-local static map keyed by integer handles that only grow from 0x100.
 * SendMessage looks the handle up and calls its procedure, or DefWindowProc when it has none.
 * PostMessage checks the handle and queues through Application().Post. ProcessMessages and
 * HandleOneMessage drain that queue before asking DueTimer for the earliest due timer, which Fire
 * runs marked as running so it is skipped while its own procedure executes. TickCount reads either
 * the manual value or steady-clock milliseconds plus an offset.
 */
#include "ui/application.h"

#include <chrono>
#include <exception>
#include <set>

#include "rtl/exceptions.h"

extern char* program_invocation_short_name;

namespace ui {

namespace {

struct WindowEntry {
    TWindowInfo info;
    TWindowProc proc;
};

struct WindowTable {
    std::map<HWND, WindowEntry> windows;
    // Handles only count up, so 0 (no window) is never handed out and a removed handle is not
    // given to a new window.
    HWND next = 0x100;
    HWND foreground = 0;
};

WindowTable& Windows() {
    static WindowTable table;
    return table;
}

WindowEntry* Find(HWND wnd) {
    auto& t = Windows();
    auto it = t.windows.find(wnd);
    return it == t.windows.end() ? nullptr : &it->second;
}

// Milliseconds since the first call, so that call answers 0; the steady clock never goes
// backwards, keeping timer due times ordered.
uint64_t RealMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
}

// Drops only the last extension, e.g. "tool.bin" gives "tool"; a name like ".hidden" is kept whole
// because dot must be above 0, and a null name gives an empty title.
rtl::String ProgramName() {
    std::string name = program_invocation_short_name ? program_invocation_short_name : "";
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return rtl::Utf8ToString(name);
}

} // namespace

HWND RegisterWindow(const rtl::String& className, const rtl::String& title, TWindowProc proc) {
    auto& t = Windows();
    HWND h = t.next++;
    WindowEntry e;
    e.info.Handle = h;
    e.info.ClassName = className;
    e.info.Title = title;
    e.proc = std::move(proc);
    t.windows.emplace(h, std::move(e));
    return h;
}

// The entry's queued messages stay in the queue and are dropped at delivery, where SendMessage no
// longer finds the handle; clearing foreground keeps GetForegroundWindow from answering a removed
// handle.
void UnregisterWindow(HWND wnd) {
    auto& t = Windows();
    t.windows.erase(wnd);
    if (t.foreground == wnd)
        t.foreground = 0;
}

bool IsWindow(HWND wnd) {
    return Find(wnd) != nullptr;
}

bool GetWindowInfo(HWND wnd, TWindowInfo& info) {
    auto* e = Find(wnd);
    if (!e)
        return false;
    info = e->info;
    return true;
}

void SetWindowText(HWND wnd, const rtl::String& title) {
    if (auto* e = Find(wnd))
        e->info.Title = title;
}

HWND FindWindow(const rtl::String& className, const rtl::String& title) {
    // The map iterates in ascending handle order, so among several matches the lowest, earliest
    // registered handle wins.
    for (auto& [h, e] : Windows().windows)
        if ((className.empty() || e.info.ClassName == className) &&
            (title.empty() || e.info.Title == title))
            return h;
    return 0;
}

bool IsIconic(HWND wnd) {
    auto* e = Find(wnd);
    return e && e->info.Minimised;
}

bool IsWindowVisible(HWND wnd) {
    auto* e = Find(wnd);
    return e && e->info.Visible;
}

bool ShowWindow(HWND wnd, int32_t command) {
    auto* e = Find(wnd);
    if (!e)
        return false;
    // SW_HIDE leaves Minimised as it was, and commands in the default branch such as SW_SHOW or
    // SW_SHOWNA make the window visible without touching Minimised.
    bool was = e->info.Visible;
    switch (command) {
    case SW_HIDE:
        e->info.Visible = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        e->info.Visible = true;
        e->info.Minimised = true;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
        e->info.Visible = true;
        e->info.Minimised = false;
        break;
    default:
        e->info.Visible = true;
        break;
    }
    return was;
}

bool SetForegroundWindow(HWND wnd) {
    if (!Find(wnd))
        return false;
    Windows().foreground = wnd;
    return true;
}

HWND GetForegroundWindow() {
    return Windows().foreground;
}

LRESULT DefWindowProc(HWND wnd, TMessage& message) {
    message.Result = 0;
    if (message.Msg == WM_SYSCOMMAND) {
        // Masking drops the low four bits, so 0xF123 is treated as SC_RESTORE (0xF120). For a
        // window without a procedure, SC_CLOSE's WM_CLOSE comes back here and answers 0 without
        // recursing further.
        switch (message.WParam & 0xFFF0) {
        case SC_RESTORE:
            ShowWindow(wnd, SW_RESTORE);
            break;
        case SC_MINIMIZE:
            ShowWindow(wnd, SW_MINIMIZE);
            break;
        case SC_CLOSE:
            SendMessage(wnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
    }
    return message.Result;
}

LRESULT SendMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
    auto* e = Find(wnd);
    if (!e)
        return 0;
    TMessage m{msg, wParam, lParam, 0};
    if (e->proc) {
        TWindowProc proc = e->proc; // the window may go away while it handles the message
        proc(m);
    } else {
        DefWindowProc(wnd, m);
    }
    // m is local, so the result stays readable even if the handler unregistered its own window.
    return m.Result;
}

TApplication::TApplication() : title_(ProgramName()) {
    // The procedure captures this, which is why the destructor unregisters the window before the
    // object goes.
    handle_ = RegisterWindow(u"TApplication", title_, [this](TMessage& m) {
        if (m.Msg == WM_CLOSE)
            return; // the application's window is not closed by a message
        DefWindowProc(handle_, m);
    });
    ShowWindow(handle_, SW_SHOW);
}

TApplication::~TApplication() {
    UnregisterWindow(handle_);
}

void TApplication::SetTitle(const rtl::String& title) {
    title_ = title;
    SetWindowText(handle_, title);
}

// A set OnException takes every exception; otherwise an rtl::Exception keeps its own Message and
// any other exception is stored as its UTF-8 what() text.
void TApplication::Report(const std::exception& e) {
    if (OnException) {
        OnException(e);
        return;
    }
    if (auto* x = dynamic_cast<const rtl::Exception*>(&e))
        errors_.push_back(x->Message());
    else
        errors_.push_back(rtl::Utf8ToString(e.what()));
}

bool TApplication::HandleOneMessage() {
    if (!queue_.empty()) {
        // Popped before delivery, so a handler that re-enters the loop does not see this message
        // again.
        Posted p = queue_.front();
        queue_.pop_front();
        try {
            SendMessage(p.wnd, p.message.Msg, p.message.WParam, p.message.LParam);
        } catch (const std::exception& e) {
            Report(e);
        }
        return true;
    }
    uint64_t now = TickCount();
    // No skip set here, so a timer whose new due time is already past can fire on consecutive
    // calls.
    uint32_t id = DueTimer(now, nullptr);
    if (id == 0)
        return false;
    Fire(id, now);
    return true;
}

void TApplication::ProcessMessages() {
    // Each timer fires at most once per call, so a slow timer cannot hold the loop.
    std::set<uint32_t> fired;
    for (;;) {
        // Messages a timer posts are delivered before the next due timer is chosen.
        if (!queue_.empty()) {
            HandleOneMessage();
            continue;
        }
        uint64_t now = TickCount();
        uint32_t id = DueTimer(now, &fired);
        if (id == 0)
            return;
        fired.insert(id);
        Fire(id, now);
    }
}

// Ties go to the lower id: ids iterate ascending and only a strictly earlier due replaces best,
// e.g. ids 1 and 2 both due at 10 give 1.
uint32_t TApplication::DueTimer(uint64_t limit, const std::set<uint32_t>* skip) const {
    uint32_t best = 0;
    uint64_t bestDue = 0;
    for (auto& [id, t] : timers_)
        if (!t.running && t.due <= limit && !(skip && skip->count(id)) &&
            (best == 0 || t.due < bestDue)) {
            best = id;
            bestDue = t.due;
        }
    return best;
}

void TApplication::Fire(uint32_t id, uint64_t now) {
    auto& t = timers_[id];
    t.running = true;
    // The next due time counts from the firing time, not the old due, so on the real clock a late
    // timer does not fire repeatedly to catch up: due 10 fired at 50 with interval 10 next falls
    // due at 60.
    t.due = now + t.interval;
    TTimerProc proc = t.proc; // the procedure may kill its own timer
    try {
        proc();
    } catch (const std::exception& e) {
        Report(e);
    }
    // Looked up again because the procedure may have killed its timer, leaving t dangling.
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second.running = false;
}

void TApplication::DiscardPostedMessages(uint32_t msg, LPARAM lParam) {
    std::erase_if(queue_, [&](const Posted& p) {
        return p.message.Msg == msg && p.message.LParam == lParam;
    });
}

uint32_t TApplication::SetTimer(uint32_t intervalMs, TTimerProc proc) {
    uint32_t id = nextTimer_++;
    Timer t;
    // An interval of 0 becomes 1, so each firing moves due strictly past the firing time and
    // AdvanceClock's loop always ends.
    t.interval = intervalMs < 1 ? 1 : intervalMs;
    t.due = TickCount() + t.interval;
    t.proc = std::move(proc);
    timers_.emplace(id, std::move(t));
    return id;
}

void TApplication::KillTimer(uint32_t id) {
    timers_.erase(id);
}

uint64_t TApplication::TickCount() const {
    return manual_ ? manualNow_ : RealMilliseconds() + offset_;
}

void TApplication::SetManualClock(bool manual) {
    if (manual == manual_)
        return;
    uint64_t now = TickCount();
    manual_ = manual;
    // Switching keeps the reading continuous: manual freezes the current value; back to real, the
    // offset makes time carry on from the manual value, e.g. manual 7000 with real 5000 gives
    // offset 2000. A manual value behind real time gives offset 0 and the clock jumps forward.
    if (manual)
        manualNow_ = now;
    else
        offset_ = now > RealMilliseconds() ? now - RealMilliseconds() : 0;
}

void TApplication::AdvanceClock(uint64_t ms) {
    // On the real clock nothing fires here; due timers wait for the next ProcessMessages.
    if (!manual_) {
        offset_ += ms;
        return;
    }
    // Example: a 1000 ms timer due at 2000 with manualNow_ 1000 and ms 3500 fires at 2000, 3000
    // and 4000, then the clock rests at 4500.
    const uint64_t target = manualNow_ + ms;
    for (;;) {
        uint32_t id = DueTimer(target, nullptr);
        if (id == 0)
            break;
        // The clock is only raised, so an overdue timer fires at the current time instead of
        // moving the clock back.
        if (timers_[id].due > manualNow_)
            manualNow_ = timers_[id].due;
        Fire(id, manualNow_);
        while (!queue_.empty())
            HandleOneMessage();
    }
    manualNow_ = target;
}

void TScreen::SetCursor(TCursor c) {
    cursor_ = c;
    cursorHistory_.push_back(c);
}

void TScreen::SetMonitorSize(int32_t width, int32_t height) {
    monitor_.Width = width;
    monitor_.Height = height;
    // The work area leaves 40 pixels at the bottom, e.g. 1280 by 1024 gives a height of 984.
    monitor_.WorkareaRect = gfx::Rect(0, 0, width, height - 40);
}

TApplication& Application() {
    static TApplication app;
    return app;
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

bool PostMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
    if (!Find(wnd))
        return false;
    Application().Post(wnd, TMessage{msg, wParam, lParam, 0});
    return true;
}

} // namespace ui
