// Image tags (the numbers by which the suite's forms name a picture) and their indexes in the
// host's main tool image list, which comes in a small set (16 to 48 pixels) and a large set
// (64, 96 and 128 pixels). The image lists belong to the host; this unit only computes indexes.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/my_types_mini_tools.h"
#include "messages/tool_image_basics.h"
#include "ui/imagelist.h"

namespace tool_ImageLists {

// Tag standing for the current tool's image, and for the current tool's gear image.
constexpr int32_t kCurrentToolImageTag = 161;
constexpr int32_t kCurrentToolGearImageTag = 66;

// One flag per tool (by tool_type), all 1.
extern std::array<uint8_t, my_types_mini::tt_no_tool_at_all + 1> QXicon_table;

// The image tag of a tool; -1 for a tool without one.
int32_t ToolTypeToTagNumber(my_types_mini::tool_type t);
// The gear image tag of a tool; the tool image tag for tools without a gear picture.
int32_t ToolTypeGearToTagNumber(my_types_mini::tool_type t);

// The index of the picture with that tag in the host's image list of px pixels; -1 when the
// size has no image list or the list has no such picture. Tags 161 and 66 stand for the
// current tool's image and gear image.
int32_t ImageListMainNum(int32_t tag, int32_t px);
int32_t ImageListMainNum(int32_t tag, tool_image_basics::TImageDimensions d);

// The host's main tool image list: the tool image list of the offered height nearest to
// GlobalImageHeight; the second form that nearest to GlobalImageHeight times Scale.
ui::TImageList& ImageListMain();
ui::TImageList& ImageListMain_Times(float Scale);

} // namespace tool_ImageLists
