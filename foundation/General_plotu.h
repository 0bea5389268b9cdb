// The dispersion-plot points of a grid cell.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/strings.h"

namespace General_plotu {

// One hit of a plot.
struct TV2GeneralPlotDataRec {
    uint32_t position = 0;      // the word position of the hit in its text
    rtl::String context_string; // words around the hit
};

// The older form: the position alone.
struct TPreV2GeneralPlotDataRec {
    uint32_t position = 0;
};

using TGeneralPlotDataRecArray = std::vector<TV2GeneralPlotDataRec>;

// The plot data of one cell.
struct TGeneralPlotArray {
    TGeneralPlotDataRecArray positions;
    int32_t words_in_file = 0;
    int32_t words_in_biggest_file = 0;
};

} // namespace General_plotu
