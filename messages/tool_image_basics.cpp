#include "messages/tool_image_basics.h"

namespace tool_image_basics {

const TImageDimensionsArray ImageDimensionSizes{16, 20, 24, 32, 40, 48, 64, 96, 128};

int32_t GlobalImageHeight = 20;
float GlobalMonitorFontScale = 1.0f;
TImageDimensions GlobalImageDimension = dim20;

int32_t ImageDimensionToInteger(TImageDimensions d) {
    return ImageDimensionSizes.at(d);
}

TImageDimensions IntegerToImageDimension(int32_t px) {
    switch (px) {
    case 20:
        return dim20;
    case 24:
        return dim24;
    case 32:
        return dim32;
    case 40:
        return dim40;
    case 48:
        return dim48;
    case 64:
        return dim64;
    case 96:
        return dim96;
    case 128:
        return dim128;
    default:
        return dim16;
    }
}

} // namespace tool_image_basics
