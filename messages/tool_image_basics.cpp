/*
 * Maps the nine image size classes to pixel heights and back, and holds the host-set globals at
 * their load values.
 */
#include "messages/tool_image_basics.h"

#include <algorithm>

namespace tool_image_basics {

const TImageDimensionsArray ImageDimensionSizes{16, 20, 24, 32, 40, 48, 64, 96, 128};

int32_t GlobalImageHeight = 20;
float GlobalMonitorFontScale = 1.0f;
TImageDimensions GlobalImageDimension = dim20;

int32_t ImageDimensionToInteger(TImageDimensions d) {
    // at() throws std::out_of_range for a value past dim128 instead of reading past the array.
    return ImageDimensionSizes.at(d);
}

TImageDimensions IntegerToImageDimension(int32_t px) {
    const auto it = std::find(ImageDimensionSizes.begin(), ImageDimensionSizes.end(), px);
    return it == ImageDimensionSizes.end()
               ? dim16
               : static_cast<TImageDimensions>(it - ImageDimensionSizes.begin());
}

} // namespace tool_image_basics
