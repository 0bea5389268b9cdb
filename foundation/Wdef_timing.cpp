/*
 * Measures long operations against one shared start time, in days as rtl::TDateTime differences,
 * and turns the share of work done into a readable estimate of what remains. StartTiming must run
 * first; otherwise elapsed time counts from 0.
 */
#include "foundation/Wdef_timing.h"

#include <cmath>

#include "foundation/GeneralRuntime2Const.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace Wdef {

rtl::TDateTime Global_StartTime = 0;

void StartTiming() {
    Global_StartTime = rtl::Now();
}

double ElapsedTime(bool restart) {
    const rtl::TDateTime now = rtl::Now();
    const double elapsed = now - Global_StartTime;
    if (restart) {
        Global_StartTime = now;
    }
    return elapsed;
}

int32_t SecondsSinceGlobalStartTime() {
    return static_cast<int32_t>(rtl::SecondsBetween(rtl::Now(), Global_StartTime));
}

double EstimateOfTimeRemaining(int32_t done, int32_t total) {
    if (done == 0) {
        throw rtl::EZeroDivide(u"Floating point division by zero");
    }
    const double elapsed = ElapsedTime(false);
    // Example: 25 of 100 done after 0.01 days gives 100 × 0.01 / 25 − 0.01 = 0.03 days still
    // needed.
    return static_cast<double>(total) * elapsed / static_cast<double>(done) - elapsed;
}

rtl::String MessageOfEstimatedTimeRemaining(int32_t done, int32_t total) {
    double estimate = 0;
    try {
        estimate = EstimateOfTimeRemaining(done, total);
    } catch (const rtl::Exception&) {
        return {};
    }
    // A negative, zero or NaN estimate, as when done exceeds total, gives an empty message.
    if (!std::isfinite(estimate) || !(estimate > 0)) {
        return {};
    }
    uint16_t hours = 0, minutes = 0, seconds = 0, msec = 0;
    rtl::DecodeTime(estimate, hours, minutes, seconds, msec);
    // Under a minute shows seconds; with hours, minutes are shown beside them and seconds are
    // dropped.
    if (hours == 0 && minutes == 0) {
        return rtl::Format(GeneralRuntime2Const::_QXAboutNSecondsToGo(), {seconds});
    }
    if (hours != 0) {
        return rtl::Format(GeneralRuntime2Const::_QXAboutNHoursMinsToGo(), {hours, minutes});
    }
    return rtl::Format(GeneralRuntime2Const::_QXAboutNMinsToGo(), {minutes});
}

} // namespace Wdef
