/*
 * Holds the work area and user format settings that Initialize fills and Finalize resets; each
 * acts only when the load counter's Enter or Leave returns true.
 */
#include "foundation/WinGenOk_state.h"

#include "foundation/WinGenOk_files.h"
#include "foundation/logging_utilities.h"
#include "intl/locales.h"
#include "rtl/locale_format_settings.h"
#include "rtl/units.h"
#include "ui/application.h"

namespace WinGenOk {

gfx::TRect Work_Area{};

namespace {

rtl::LoadCounter load_counter;

} // namespace

rtl::TFormatSettings& UserDefaultFormatSettings() {
    // A function-local static, so every caller shares one object that Initialize and Finalize
    // overwrite by assignment.
    static rtl::TFormatSettings settings;
    return settings;
}

void Initialize() {
    if (!load_counter.Enter())
        return;
    Work_Area = ui::Screen().WorkAreaRect();
    UserDefaultFormatSettings() = rtl::LocaleFormatSettings(intl::LOCALE_USER_DEFAULT);
    SetBatchFileStartNumberTo(0);
}

void Finalize() {
    if (!load_counter.Leave())
        return;
    if (logging_utilities::global_keeping_log)
        logging_utilities::AddToLogFile(u"quit wingenok, ", false);
    UserDefaultFormatSettings() = rtl::DefaultFormatSettings();
}

} // namespace WinGenOk
