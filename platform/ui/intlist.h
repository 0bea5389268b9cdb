// The component pack's list of integers, as a grid hands out its selected rows: values in the
// order they were added.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class TIntList {
public:
    TIntList() = default;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // No range check: callers keep 0 <= i < Count.
    int32_t Items(int32_t i) const { return items_[static_cast<size_t>(i)]; }
    int32_t Add(int32_t value) {
        items_.push_back(value);
        return Count() - 1;
    }
    void Clear() { items_.clear(); }

private:
    std::vector<int32_t> items_;
};

} // namespace ui
