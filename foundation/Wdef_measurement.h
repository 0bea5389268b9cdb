// Conversions between page measurements (inches or centimetres) and pixels.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace Wdef {

using basic_types::TScreenMeasurementUnits;

// round(value x 96), the value divided by 2.54 first when it is in centimetres.
int32_t PixelWidth(TScreenMeasurementUnits units, float value);
// round(value x dpi), the value divided by 2.54 first when it is in centimetres.
int32_t FloatToPixels(float value, int32_t dpi, TScreenMeasurementUnits units);
// pixels / dpi, times 2.54 for centimetres; raises rtl::EZeroDivide for a dpi of 0.
float PixelsToFloat(int32_t pixels, int32_t dpi, TScreenMeasurementUnits units);
// A measurement in inches, centimetres or millimetres given in the units.
float Inches_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units);
float Cm_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units);
float MM_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units);
// The units per inch: 1.0 for inches, 2.54 for centimetres (the default margin is one inch).
float DefaultMarginForUnits(TScreenMeasurementUnits units);
float ScreenMeasurementUnitsToInches(TScreenMeasurementUnits units);
// "inches" or "centimetres".
rtl::String ScreenMeasurementUnitsToStr(TScreenMeasurementUnits units);

} // namespace Wdef
