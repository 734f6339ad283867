#include "engine/image/image32.h"

#include <QImage>

#include <cstring>

#include "engine/image/qimage_convert.h"

namespace tolv {

void CImage32::toQImage(QImage& target, int32_t dpi) const
{
    if (target.width() != width || target.height() != height)
        return;
    // An ARGB32 QImage holds the engine's words as they are; setPixel would store the same.
    const bool sameWords = target.format() == QImage::Format_ARGB32;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = rowRead(y);
        if (!row)
            continue;
        if (sameWords) {
            std::memcpy(target.scanLine(y), row, size_t(width) * 4u);
            continue;
        }
        for (int32_t x = 0; x < width; ++x)
            target.setPixel(x, y, row[x]);
    }
    setQImageDpi(target, dpi);
}

} // namespace tolv
