#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/image32.h"

// Rendered playback frames by frame index, up to 1024 of them and at most a byte budget. A full cache
// keeps what it holds and takes no more: playback runs through the frames in order, so a cache that
// made room by dropping its oldest frame would always have dropped the one needed next, while one
// that keeps the frames it holds serves every one of them on each later round. Clearing frees every
// image, not only the marks.
class TOnionFrameCache {
public:
    static constexpr int32_t frameLimit = 1024;
    // Enough for every frame of a long animation at a window's size, far below what 1024 full-screen
    // frames would take.
    static constexpr std::size_t defaultBudget = std::size_t(512) << 20;

    explicit TOnionFrameCache(std::size_t budget = defaultBudget) : budget_(budget) {}

    // Null when frame i is not held.
    const tolv::CImage32* find(int32_t index) const;
    // A copy of the image becomes frame i (in place of a frame i held before); nothing for an index
    // outside 0..1023 or when the image does not fit into what the budget has left.
    void store(int32_t index, const tolv::CImage32& image);
    // The same for an image the cache takes over as it is.
    void store(int32_t index, std::unique_ptr<tolv::CImage32> image);
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peak_; }
    std::size_t budget() const { return budget_; }
    int32_t count() const { return count_; }

private:
    static std::size_t imageBytes(const tolv::CImage32& image);
    void drop(int32_t index);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t peak_ = 0;
    int32_t count_ = 0;
    std::vector<std::unique_ptr<tolv::CImage32>> slots_ = std::vector<std::unique_ptr<tolv::CImage32>>(frameLimit);
};
