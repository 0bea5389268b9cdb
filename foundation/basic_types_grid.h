// Shared enumerations and small records of grids, sorting, timelines and saving.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace basic_types {

// The period unit of a timeline.
enum TTimeLineDisplayBasis : uint8_t {
    tlpb_unknown,
    tlpb_millennia,
    tlpb_centuries,
    tlpb_decades,
    tlpb_years,
    tlpb_months,
    tlpb_weeks,
    tlpb_days,
    tlpb_hours,
    tlpb_datafield,
    tlpb_custom,
    tlpb_spare
};

enum TSortLevel : uint8_t { main_sort, second_sort, third_sort };
constexpr int kSortLevelCount = 3;

enum T3WaySortAscDescending : uint8_t { no_sort3_determined, sort3_ascending, sort3_descending };

enum TToggle : uint8_t { dont_toggle, check_toggle, do_toggle };

enum TSave_as_format : uint8_t {
    as_txt,
    as_xml,
    as_Excel_spreadsheet,
    as_RTF,
    as_default_for_list,
    as_images
};

// The units of page and screen measurements.
enum TScreenMeasurementUnits : uint8_t { sm_inches, sm_centimetres };

enum TAlternativeTypes : uint8_t { at_integer, at_float, at_date, at_string, at_other };

enum TMyAlignment : uint8_t { al_left, al_centre, al_right, al_filename };

// A calendar date.
struct TYearMonthDay {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

// A calendar date with hour and minute.
struct TYrMmDyHrMn {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
};

// A date-time (days since 1899-12-30) with its calendar date.
struct TDateTimeYMDrec {
    double dt = 0.0;
    TYearMonthDay ymd;
};

struct TStringTrueColumnAndColourRec {
    int32_t true_column_number = 0;
    int32_t background_colour = 0;
    rtl::String s;
};

struct TStringColourAndAlignment {
    rtl::String str;
    int32_t colour = 0;
    TMyAlignment alignment = al_left;
};

struct TStringIntegerAndKindRec {
    rtl::String s;
    int32_t i = 0;
    TAlternativeTypes kind = at_integer;
};

} // namespace basic_types
