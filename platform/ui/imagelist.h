// Image lists: pictures of one size, addressed by index. The tool image lists are the
// process's lists of the suite's tool images, one per image height; the host fills them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/raster.h"
#include "ui/controls.h"

namespace ui {

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner = nullptr, int32_t width = 16, int32_t height = 16);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // A new size empties the list, as the platform's lists do.
    void SetSize(int32_t width, int32_t height);
    int32_t Count() const { return static_cast<int32_t>(images_.size()); }
    // Adds a copy of the bitmap; its index.
    int32_t Add(const gfx::TBitmap& image);
    // The picture at index; nullptr for an index out of range.
    const gfx::TBitmap* Image(int32_t index) const;
    void Clear() { images_.clear(); }

private:
    int32_t width_;
    int32_t height_;
    std::vector<std::unique_ptr<gfx::TBitmap>> images_;
};

// The image heights the tool image lists come in.
constexpr int32_t kToolImageHeights[] = {16, 20, 24, 32, 40, 48, 64, 96, 128};

// The offered image height nearest to px (the smaller one of two equally near).
int32_t IntegerToNearestImageHeight(int32_t px);
// The process's tool image list of the offered height nearest to px, made empty (square
// images of that height) on first use.
TImageList& ToolImageList(int32_t px);

} // namespace ui
