// Pictures from outside (the clipboard, a dropped file) as readOutsideImage takes them: the first
// bytes choose a QImage format, its sides and, for indexed formats, a colour table; the rest are
// the rows. Any picture must be read or refused; a read picture has the source's size in the
// depth reported.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QImage>
#include <QList>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/io/clipboard_image.h"

namespace {

constexpr QImage::Format clipFuzzFormats[] = {
    QImage::Format_Mono,
    QImage::Format_MonoLSB,
    QImage::Format_Indexed8,
    QImage::Format_RGB32,
    QImage::Format_ARGB32,
    QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB16,
    QImage::Format_RGB888,
    QImage::Format_RGBA8888,
    QImage::Format_Grayscale8,
    QImage::Format_A2RGB30_Premultiplied,
    QImage::Format_Grayscale16,
    QImage::Format_RGBX64,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const QImage::Format format = clipFuzzFormats[data[0] % std::size(clipFuzzFormats)];
    const int32_t w = 1 + data[1] % 64;
    const int32_t h = 1 + data[2] % 64;
    const int32_t colours = data[3];
    data += 4;
    size -= 4;
    QImage source(w, h, format);
    if (source.isNull())
        return 0;
    if (source.depth() <= 8 && colours > 0) {
        QList<QRgb> table;
        for (int32_t i = 0; i < colours && size >= 4; ++i) {
            uint32_t c = 0;
            std::memcpy(&c, data, 4);
            table.append(c);
            data += 4;
            size -= 4;
        }
        source.setColorTable(table);
    }
    const size_t bytes = std::min<size_t>(size, size_t(source.sizeInBytes()));
    std::memset(source.bits(), 0, size_t(source.sizeInBytes()));
    if (bytes > 0)
        std::memcpy(source.bits(), data, bytes);
    tolv::CImage32 image32;
    tolv::CImage8 image8;
    tolv::CImage1 image1;
    int32_t depth = 0;
    if (!tolv::readOutsideImage(source, image32, image8, image1, depth, 48))
        return 0;
    const bool sized = depth == 32 ? image32.width == w && image32.height == h
        : depth == 8               ? image8.width == w && image8.height == h
        : depth == 1               ? image1.width == w && image1.height == h
                                   : false;
    if (!sized)
        std::abort();
    return 0;
}
