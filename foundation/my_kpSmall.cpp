/*
 * Provides the hook that long loops yield through, a wait that keeps yielding while a condition
 * holds, and the message box for program-start error codes. MyYieldProcess forwards to
 * Global_YieldProcessProc when one is set. Both WaitTillUntrue overloads wrap their condition in a
 * lambda and pass it to the one Wait template, so each pass calls MyYieldProcess four times before
 * the condition and the clock are checked again. Initialize and Finalize pair on load_counter, and
 * Finalize clears the hook and logs only when load_counter.Leave() returns true.
 */
#include "foundation/my_kpSmall.h"

#include "foundation/logging_utilities.h"
#include "rtl/dates.h"
#include "rtl/units.h"
#include "ui/forms.h"

namespace my_kpSmall {

namespace {

rtl::LoadCounter load_counter;

// The extension of a file name with its dot; empty when the last name part has no dot.
rtl::String ExtensionOf(const rtl::String& name) {
    // Searching for the last '.' or '/' together keeps a dot in a folder name from counting: for
    // "/data/a.b/noext" the last hit is '/', so the result is empty, while "file.xyz" gives
    // ".xyz".
    const size_t dot = name.find_last_of(u"./");
    if (dot == rtl::String::npos || name[dot] != u'.') {
        return {};
    }
    return name.substr(dot);
}

// The result is the timeout test of the last pass, so if the condition clears in the same pass in
// which the time runs out, it still returns true.
template <class StillTrue> bool Wait(const StillTrue& stillTrue, int32_t seconds) {
    bool timedOut = false;
    if (!stillTrue()) {
        return false;
    }
    const rtl::TDateTime start = rtl::Now();
    do {
        for (int i = 0; i < 4; ++i) {
            MyYieldProcess();
        }
        // Compared as seconds < elapsed, so the wait lasts until the elapsed seconds exceed the
        // limit: 0 runs until at least one whole second has passed, and a negative limit stops
        // after the first pass.
        timedOut = seconds < rtl::SecondsBetween(rtl::Now(), start);
    } while (stillTrue() && !timedOut);
    return timedOut;
}

} // namespace

basic_types::TYieldProcessProc Global_YieldProcessProc;
bool Global_ErrorMessageBusy = false;

void MyYieldProcess() {
    if (Global_YieldProcessProc) {
        Global_YieldProcessProc();
    }
}

bool WaitTillUntrue(bool& flag, int32_t seconds) {
    return Wait([&flag] { return flag; }, seconds);
}

bool WaitTillUntrue(const std::function<bool()>& stillTrue, int32_t seconds) {
    // Testing stillTrue itself first makes an empty std::function count as false, so the wait
    // returns false at once instead of calling it.
    return Wait([&stillTrue] { return stillTrue && stillTrue(); }, seconds);
}

int32_t CheckExec(uint32_t code, const rtl::String& name) {
    // Codes of 32 and above pass through without any message.
    if (code >= 32) {
        return static_cast<int32_t>(code);
    }
    rtl::String text;
    switch (code) {
    case 0:
    case 8:
        text = u"Not enough memory to run " + name;
        break;
    case 2:
    case 3:
    case 5:
        text = u"Can't access " + name;
        break;
    case 16:
        text = name + u" already running";
        break;
    case 26:
        text = u"Sharing problem: " + name;
        break;
    case 27:
    case 31:
        text = u"Can't handle files ending \"" + ExtensionOf(name) + u"\"";
        break;
    default:
        text = u"Can't communicate with " + name;
        break;
    }
    // A failure inside the presenter is swallowed, so the code is still returned.
    try {
        ui::MessageBox(0, text, rtl::String(), ui::MB_OK);
    } catch (...) {
        // CheckExec reports only by its message box and never raises.
    }
    return static_cast<int32_t>(code);
}

void Initialize() {
    load_counter.Enter();
}

void Finalize() {
    if (!load_counter.Leave()) {
        return;
    }
    // From here on MyYieldProcess does nothing until the host installs a routine again.
    Global_YieldProcessProc = nullptr;
    if (logging_utilities::global_keeping_log) {
        logging_utilities::AddToLogFile(u"quit myKpSmall", true);
    }
}

} // namespace my_kpSmall
