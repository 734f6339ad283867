/*
 * Sets up the shared paint state and keeps both colours opaque, which lets swapColors exchange
 * them as they are. Layer values are worked out from the foreground on each call.
 */
#include "engine/paint/redud_state.h"

#include <utility>

namespace tolv {

namespace {

constexpr uint32_t kRedudOpaque = 0xff000000;
constexpr double kRedudCloneBrushSize = 30.0;

} // namespace

CMangaRedudState::CMangaRedudState() : brush_(&defaultBrush)
{
    // The state's own setBrush changes brush_ alone and does not rebind strokeInput.
    strokeInput.setBrush(&defaultBrush);
    eraserBrush.setKind(kBrushEraser);
    eraserBrush.minR = 0.0;
    cloneBrush.setKind(kBrushPattern);
    cloneBrush.size = kRedudCloneBrushSize;
}

void CMangaRedudState::setForeColor(uint32_t argb)
{
    foreColor_ = argb | kRedudOpaque;
}

void CMangaRedudState::setBackColor(uint32_t argb)
{
    backColor_ = argb | kRedudOpaque;
}

void CMangaRedudState::swapColors()
{
    std::swap(foreColor_, backColor_);
}

void CMangaRedudState::resetColors()
{
    foreColor_ = 0xff000000;
    backColor_ = 0xffffffff;
}

uint8_t CMangaRedudState::getForeColor8() const
{
    // Alpha stays out of the sum. Pure red sums to 255, mean 85, giving 170, which getForeColor1
    // turns into 1.
    const uint32_t sum = (foreColor_ & 0xff) + ((foreColor_ >> 8) & 0xff) + ((foreColor_ >> 16) & 0xff);
    return static_cast<uint8_t>(255 - sum / 3);
}

uint8_t CMangaRedudState::getForeColor1() const
{
    return getForeColor8() >= 128 ? 1 : 0;
}

} // namespace tolv
