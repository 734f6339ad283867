#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr uint32_t kRedudOpaque = 0xff000000;

} // namespace

void CMangaRedudState::setForeColor(uint32_t argb)
{
    foreColor_ = argb | kRedudOpaque;
}

void CMangaRedudState::setBackColor(uint32_t argb)
{
    backColor_ = argb | kRedudOpaque;
}

uint8_t CMangaRedudState::getForeColor8() const
{
    const uint32_t sum = (foreColor_ & 0xff) + ((foreColor_ >> 8) & 0xff) + ((foreColor_ >> 16) & 0xff);
    return static_cast<uint8_t>(255 - sum / 3);
}

} // namespace tolv
