/*
 * TImageList keeps owned copies of the bitmaps added to it, addressed by index, and drops them all
 * when its size actually changes. The free functions map any pixel size onto the nearest entry of
 * kToolImageHeights. ToolImageList keeps one process-wide list per height, created the first time
 * it is asked for.
 */
#include "ui/imagelist.h"

#include <array>
#include <cstdlib>

namespace ui {

namespace {

// The index in kToolImageHeights of the height nearest to px (the first of two equally near).
size_t NearestHeightIndex(int32_t px) {
    // The strict comparison keeps the earlier, smaller height on a tie: for px 18, both 16 and 20
    // are 2 away, and 16 stays. The 64-bit difference keeps std::abs well defined for any int32_t
    // px.
    size_t best = 0;
    for (size_t i = 1; i < std::size(kToolImageHeights); ++i)
        if (std::abs(static_cast<int64_t>(kToolImageHeights[i]) - px) <
            std::abs(static_cast<int64_t>(kToolImageHeights[best]) - px))
            best = i;
    return best;
}

} // namespace

TImageList::TImageList(TComponent* AOwner, int32_t width, int32_t height)
    : TComponent(AOwner), width_(width), height_(height) {}

void TImageList::SetSize(int32_t width, int32_t height) {
    // Setting the same size keeps the images; only a real change clears them.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_.clear();
}

int32_t TImageList::Add(const gfx::TBitmap& image) {
    auto copy = std::make_unique<gfx::TBitmap>();
    copy->Assign(image);
    images_.push_back(std::move(copy));
    // The new copy is last, so its index is Count() - 1.
    return Count() - 1;
}

const gfx::TBitmap* TImageList::Image(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return images_[static_cast<size_t>(index)].get();
}

int32_t IntegerToNearestImageHeight(int32_t px) {
    return kToolImageHeights[NearestHeightIndex(px)];
}

TImageList& ToolImageList(int32_t px) {
    // There is one slot per offered height, kept for the life of the process, so px 20 and 21 both
    // map to index 1 and get the same list.
    static std::array<std::unique_ptr<TImageList>, std::size(kToolImageHeights)> lists;
    const size_t i = NearestHeightIndex(px);
    if (!lists[i])
        lists[i] =
            std::make_unique<TImageList>(nullptr, kToolImageHeights[i], kToolImageHeights[i]);
    return *lists[i];
}

} // namespace ui
