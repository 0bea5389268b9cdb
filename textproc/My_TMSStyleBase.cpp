/*
 * Holds the style every component shares and resets it to kDefaultTMSStyle in Initialize, only
 * when load_counter.Enter() reports true.
 */
#include "textproc/My_TMSStyleBase.h"

#include "rtl/units.h"

namespace My_TMSStyleBase {

namespace {
rtl::LoadCounter load_counter;
} // namespace

TTMSStyle Global_TMSStyle = kDefaultTMSStyle;

void Initialize() {
    if (!load_counter.Enter()) {
        return;
    }
    Global_TMSStyle = kDefaultTMSStyle;
}

void Finalize() {
    load_counter.Leave();
}

} // namespace My_TMSStyleBase
