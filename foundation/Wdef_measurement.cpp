/*
 * Converts page measurements to and from pixels and between inches, centimetres and millimetres.
 * Every function tests only for centimetres, and any other unit value is handled as inches.
 * Conversions to pixels go through RoundedPixels, which turns centimetres into inches and rounds
 * inches times dpi; PixelWidth fixes dpi at 96. The way back divides by dpi and multiplies by 2.54
 * for centimetres.
 */
#include "foundation/Wdef_measurement.h"

#include <cmath>

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace Wdef {

namespace {

constexpr float kCmPerInch = 2.54f;
constexpr float kMMPerInch = 25.4f;

int32_t RoundedPixels(float value, int32_t dpi, TScreenMeasurementUnits units) {
    // Examples: 2.54 cm at 96 dpi is 1 inch, giving 96 pixels; 1.5 inches at 96 dpi gives 144.
    float inches = value;
    if (units == basic_types::sm_centimetres) {
        inches = value / kCmPerInch;
    }
    // The product is computed in float and then widened to double for rtl::Round.
    return static_cast<int32_t>(rtl::Round(static_cast<double>(inches * static_cast<float>(dpi))));
}

} // namespace

int32_t PixelWidth(TScreenMeasurementUnits units, float value) {
    return RoundedPixels(value, 96, units);
}

int32_t FloatToPixels(float value, int32_t dpi, TScreenMeasurementUnits units) {
    return RoundedPixels(value, dpi, units);
}

float PixelsToFloat(int32_t pixels, int32_t dpi, TScreenMeasurementUnits units) {
    // Checked before dividing, because float division by 0 yields infinity rather than an error.
    if (dpi == 0) {
        throw rtl::EZeroDivide(u"Floating point division by zero");
    }
    float inches = static_cast<float>(pixels) / static_cast<float>(dpi);
    // Example: 192 pixels at 96 dpi is 2 inches, or 5.08 for centimetres.
    return units == basic_types::sm_centimetres ? inches * kCmPerInch : inches;
}

float Inches_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units) {
    return units == basic_types::sm_centimetres ? value * kCmPerInch : value;
}

float Cm_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units) {
    return units == basic_types::sm_centimetres ? value : value / kCmPerInch;
}

float MM_To_ScreenMeasurementUnits(float value, TScreenMeasurementUnits units) {
    // Millimetres become centimetres by dividing by 10 and inches by dividing by 25.4, so 25.4 mm
    // gives 2.54 or 1.
    return units == basic_types::sm_centimetres ? value / 10.0f : value / kMMPerInch;
}

// One inch expressed in the units: 1 for inches, 2.54 for centimetres.
float DefaultMarginForUnits(TScreenMeasurementUnits units) {
    return ScreenMeasurementUnitsToInches(units);
}

float ScreenMeasurementUnitsToInches(TScreenMeasurementUnits units) {
    return units == basic_types::sm_centimetres ? kCmPerInch : 1.0f;
}

rtl::String ScreenMeasurementUnitsToStr(TScreenMeasurementUnits units) {
    return units == basic_types::sm_centimetres ? GeneralRuntime1Const::_QXCentimetres()
                                                : GeneralRuntime1Const::_QXInches();
}

} // namespace Wdef
