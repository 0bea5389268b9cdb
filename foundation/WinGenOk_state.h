// Shared constants and the state read at start-up: the user's default format settings and
// the desktop work area.
#pragma once

#include <cstdint>

#include "gfx/colors.h"
#include "rtl/format_settings.h"
#include "rtl/strings.h"

namespace WinGenOk {

inline constexpr char16_t CRLF[] = u"\r\n";
inline constexpr char16_t HexCharactersStr[] = u"0123456789ABCDEFabcdef";
// Characters that introduce a hexadecimal number.
inline constexpr char16_t HexSignalStr[] = u"Xx$Hh";

constexpr float mm_to_inch = 0.03937008f; // 1 / 25.4
constexpr float inch_to_cm = 2.54f;
constexpr float inch_to_mm = 25.4f;
constexpr float inch_to_mm100 = 2540.0f;

// The numbers of the drive letters, A = 1 to Z = 26.
using drive_limits = int32_t;
constexpr drive_limits drive_limits_min = 1;
constexpr drive_limits drive_limits_max = 26;

// The user's default format settings, taken from the user's default locale at start-up (the
// fixed defaults before start-up and after clean-up).
rtl::TFormatSettings& UserDefaultFormatSettings();
// The desktop work area (the screen's), read at start-up.
extern gfx::TRect Work_Area;

// Start-up reads Work_Area and UserDefaultFormatSettings and resets the batch file number;
// clean-up logs "quit wingenok, " when logging is on.
void Initialize();
void Finalize();

} // namespace WinGenOk
