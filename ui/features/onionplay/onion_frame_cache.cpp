/*
 * Holds frames in fixed slots and keeps count_ and bytes_ in step with them. Since store admits
 * only what fits, bytes_ never exceeds budget_ and the unsigned subtraction for the room left
 * cannot wrap.
 */
#include "ui/features/onionplay/onion_frame_cache.h"

#include <algorithm>

namespace {

constexpr std::size_t onionBytesPerPixel = 4;

} // namespace

std::size_t TOnionFrameCache::imageBytes(const tolv::CImage32& image)
{
    // Negative sides count as 0 before the unsigned cast; 100 x 50 gives 20000 bytes.
    return std::size_t(std::max(image.width, 0)) * std::size_t(std::max(image.height, 0)) * onionBytesPerPixel;
}

const tolv::CImage32* TOnionFrameCache::find(int32_t index) const
{
    if (index < 0 || index >= frameLimit)
        return nullptr;
    return slots_[std::size_t(index)].get();
}

void TOnionFrameCache::drop(int32_t index)
{
    std::unique_ptr<tolv::CImage32>& slot = slots_[std::size_t(index)];
    if (!slot)
        return;
    bytes_ -= imageBytes(*slot);
    slot.reset();
    --count_;
}

void TOnionFrameCache::store(int32_t index, const tolv::CImage32& image)
{
    store(index, std::make_unique<tolv::CImage32>(image));
}

void TOnionFrameCache::store(int32_t index, std::unique_ptr<tolv::CImage32> image)
{
    if (index < 0 || index >= frameLimit || !image)
        return;
    // Dropped first so that its bytes count as room; if the new image still does not fit, the slot
    // stays empty.
    drop(index);
    const std::size_t size = imageBytes(*image);
    if (size > budget_ - bytes_)
        return;
    slots_[std::size_t(index)] = std::move(image);
    ++count_;
    bytes_ += size;
    peak_ = std::max(peak_, bytes_);
}

void TOnionFrameCache::clear()
{
    for (std::unique_ptr<tolv::CImage32>& slot : slots_)
        slot.reset();
    // peak_ is kept across a clear.
    count_ = 0;
    bytes_ = 0;
}
