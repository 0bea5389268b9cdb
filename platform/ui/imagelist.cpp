#include "ui/imagelist.h"

#include <array>
#include <cstdlib>

namespace ui {

TImageList::TImageList(TComponent* AOwner, int32_t width, int32_t height)
    : TComponent(AOwner), width_(width), height_(height) {}

void TImageList::SetSize(int32_t width, int32_t height) {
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
    return Count() - 1;
}

const gfx::TBitmap* TImageList::Image(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return images_[static_cast<size_t>(index)].get();
}

int32_t IntegerToNearestImageHeight(int32_t px) {
    int32_t best = kToolImageHeights[0];
    for (int32_t h : kToolImageHeights)
        if (std::abs(static_cast<int64_t>(h) - px) < std::abs(static_cast<int64_t>(best) - px))
            best = h;
    return best;
}

TImageList& ToolImageList(int32_t px) {
    static std::array<std::unique_ptr<TImageList>, std::size(kToolImageHeights)> lists;
    const int32_t h = IntegerToNearestImageHeight(px);
    size_t i = 0;
    while (kToolImageHeights[i] != h)
        ++i;
    if (!lists[i])
        lists[i] = std::make_unique<TImageList>(nullptr, h, h);
    return *lists[i];
}

} // namespace ui
