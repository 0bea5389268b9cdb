// The colour style that every component paints with, one for the whole run.
#pragma once

#include <cstdint>

namespace My_TMSStyleBase {

// The component pack's colour styles. Only the ordinals carry meaning: the colour routines know
// 0 to 12 and treat every higher ordinal alike. Held in one byte.
enum TTMSStyle : uint8_t {
    tms_style_0,
    tms_style_1,
    tms_style_2,
    tms_style_3,
    tms_style_4,
    tms_style_5,
    tms_style_6,
    tms_style_7,
    tms_style_8,
    tms_style_9,
    tms_style_10,
    tms_style_11,
    tms_style_12
};

// The style set at load.
constexpr TTMSStyle kDefaultTMSStyle = tms_style_7;

// The current style of all components; the hosts change it, the components read it whenever
// they paint or are told the style changed.
extern TTMSStyle Global_TMSStyle;

// Start-up: Global_TMSStyle := kDefaultTMSStyle. Clean-up: nothing.
void Initialize();
void Finalize();

} // namespace My_TMSStyleBase
