#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

class CImage32;

// A screen area rendered into a screen buffer and not yet painted.
struct TUpdateEntry {
    CImage32* image = nullptr;
    TRect rect;
};

// The areas a view has rendered since the last repaint, in order. The paint routine draws their
// union from the first entry's image and clears the list.
class CUpdateList {
public:
    static constexpr int32_t kCapacity = 32;

    // A push into a full list is dropped.
    void push(CImage32* image, int32_t x, int32_t y, int32_t w, int32_t h);
    int32_t count() const { return count_; }
    CImage32* firstImage() const { return count_ > 0 ? entries_[0].image : nullptr; }
    // The null rectangle when the list is empty.
    TRect unionOfRects() const;
    void clear() { count_ = 0; }

private:
    std::array<TUpdateEntry, kCapacity> entries_{};
    int32_t count_ = 0;
};

} // namespace tolv
