// The image sizes the suite draws its buttons and icons in, and the globals through which the
// host says how large images and fonts are to be.
#pragma once

#include <array>
#include <cstdint>

namespace tool_image_basics {

enum TImageDimensions : uint8_t { dim16, dim20, dim24, dim32, dim40, dim48, dim64, dim96, dim128 };

using TImageDimensionsArray = std::array<int32_t, 9>;

// Pixels of each size class.
extern const TImageDimensionsArray ImageDimensionSizes;

// The height of tool images in pixels, set by the host (20 at load).
extern int32_t GlobalImageHeight;
// The user's font scaling, set by the host (1.0 at load).
extern float GlobalMonitorFontScale;
// The current image size class (dim20 at load).
extern TImageDimensions GlobalImageDimension;

// ImageDimensionSizes[d].
int32_t ImageDimensionToInteger(TImageDimensions d);
// The size class of exactly px pixels; every size without a class of its own (16 included)
// gives dim16.
TImageDimensions IntegerToImageDimension(int32_t px);

} // namespace tool_image_basics
