// The shared timer of long operations and the estimate of the time they still need. For the
// user-interface thread only.
#pragma once

#include <cstdint>

#include "rtl/dates.h"
#include "rtl/strings.h"

namespace Wdef {

// The start of the current timing; 0 at load.
extern rtl::TDateTime Global_StartTime;

// Global_StartTime := now.
void StartTiming();
// Days since Global_StartTime; with restart the timing starts again after measuring.
double ElapsedTime(bool restart);
// Whole seconds since Global_StartTime.
int32_t SecondsSinceGlobalStartTime();
// Days still needed when done of total are done: total x elapsed / done - elapsed. Raises
// rtl::EZeroDivide when nothing is done yet.
double EstimateOfTimeRemaining(int32_t done, int32_t total);
// "~ 5s to go", "~ 3m to go", "~ 1h 20m to go"; '' when the estimate is not above 0 or cannot
// be made.
rtl::String MessageOfEstimatedTimeRemaining(int32_t done, int32_t total);

} // namespace Wdef
