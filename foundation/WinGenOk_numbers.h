// Number texts with the thousands separator of the given format settings.
#pragma once

#include <cstdint>

#include "rtl/format_settings.h"
#include "rtl/strings.h"

namespace WinGenOk {

// n written exactly, every digit kept, with the settings' thousands separator; no decimals.
rtl::String IntToDecStr(int32_t n, const rtl::TFormatSettings& settings);
rtl::String IntToDecStr(int64_t n, const rtl::TFormatSettings& settings);
// x with thousands separators and two decimals (the pattern "####,.00"); "*" when it cannot
// be formatted.
rtl::String RealToDecStr(double x, const rtl::TFormatSettings& settings);

float Int64ToSingle(int64_t n);

} // namespace WinGenOk
