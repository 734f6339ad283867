#pragma once

#include <cstdint>

namespace tolv {

// The paint state shared by every canvas: what decides how the next stroke or fill comes out apart from
// the tool. Colours are 0xAARRGGBB and always opaque.
class CMangaRedudState {
public:
    uint32_t getForeColor() const { return foreColor_; }
    uint32_t getBackColor() const { return backColor_; }
    void setForeColor(uint32_t argb);
    void setBackColor(uint32_t argb);
    // The foreground as an 8-bit layer value: 255 minus the plain mean of blue, green and red, so black
    // is full ink.
    uint8_t getForeColor8() const;

private:
    uint32_t foreColor_ = 0xff000000;
    uint32_t backColor_ = 0xffffffff;
};

} // namespace tolv
