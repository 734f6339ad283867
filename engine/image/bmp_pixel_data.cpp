#include "engine/image/bmp_pixel_data.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/base/byte_order.h"

namespace tolv {

namespace {

constexpr int64_t bmpFileHeaderSize = 14;
constexpr uint32_t bmpCoreHeaderSize = 12;
constexpr uint32_t bmpInfoHeaderSize = 40;
constexpr uint32_t bmpRle8 = 1;
constexpr uint32_t bmpRle4 = 2;
constexpr uint32_t bmpBitFields = 3;

struct TBmpLayout {
    int64_t width = 0;
    int64_t height = 0; // absolute: negative heights are top-down rows
    uint32_t bits = 0;
    uint32_t compression = 0;
    int64_t dataStart = 0; // where the decoder starts reading pixels
};

uint32_t bmpLe16(const QByteArray& b, int at)
{
    return packBytes16(b[at], b[at + 1]);
}

uint32_t bmpLe32(const QByteArray& b, int at)
{
    return packBytes32(b[at], b[at + 1], b[at + 2], b[at + 3]);
}

bool bmpReadLayout(QIODevice& device, bool fileHeader, TBmpLayout& layout)
{
    const int64_t at = fileHeader ? bmpFileHeaderSize : 0;
    if (!device.seek(0))
        return false;
    const QByteArray head = device.read(at + bmpInfoHeaderSize);
    if (head.size() < at + 4)
        return false;
    const uint32_t infoSize = bmpLe32(head, int(at));
    int64_t paletteEntry = 4;
    if (infoSize == bmpCoreHeaderSize && head.size() >= at + bmpCoreHeaderSize) {
        layout.width = bmpLe16(head, int(at + 4));
        layout.height = bmpLe16(head, int(at + 6));
        layout.bits = bmpLe16(head, int(at + 10));
        paletteEntry = 3;
    } else if (infoSize >= bmpInfoHeaderSize && head.size() >= at + bmpInfoHeaderSize) {
        layout.width = int32_t(bmpLe32(head, int(at + 4)));
        layout.height = std::llabs(int64_t(int32_t(bmpLe32(head, int(at + 8)))));
        layout.bits = bmpLe16(head, int(at + 14));
        layout.compression = bmpLe32(head, int(at + 16));
    } else {
        return false;
    }
    if (layout.width <= 0 || layout.height <= 0 || layout.bits == 0 || layout.bits > 32)
        return false;
    // The decoder reads the palette and, after a plain info header, the three colour masks,
    // and takes the pixels from there or from the file's data offset when that lies further.
    int64_t colours = 0;
    if (infoSize >= bmpInfoHeaderSize && layout.bits <= 8)
        colours = bmpLe32(head, int(at + 32));
    if (colours == 0 && layout.bits <= 8)
        colours = int64_t(1) << layout.bits;
    const int64_t masks = infoSize == bmpInfoHeaderSize && layout.compression == bmpBitFields ? 12 : 0;
    layout.dataStart = at + infoSize + masks + colours * paletteEntry;
    if (fileHeader)
        layout.dataStart = std::max<int64_t>(layout.dataStart, bmpLe32(head, 10));
    return true;
}

// Walks an RLE stream: true when every row is filled to its width before its end-of-line, all
// rows are there, and no delta skips pixels.
bool bmpRleCoversEveryPixel(QIODevice& device, const TBmpLayout& layout)
{
    if (!device.seek(layout.dataStart))
        return false;
    const bool fourBits = layout.compression == bmpRle4;
    int64_t x = 0;
    int64_t y = 0;
    char code[2];
    while (y < layout.height) {
        if (device.read(code, 2) != 2)
            return false;
        const auto count = uint8_t(code[0]);
        const auto value = uint8_t(code[1]);
        if (count > 0) {
            x += count;
            continue;
        }
        if (value == 0) { // end of line
            if (x < layout.width)
                return false;
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return y == layout.height - 1 && x >= layout.width;
        } else if (value == 2) { // delta: the skipped pixels are never set
            return false;
        } else { // absolute run of value pixels, padded to a whole word
            int64_t bytes = fourBits ? (value + 1) / 2 : value;
            bytes += bytes & 1;
            if (device.skip(bytes) != bytes)
                return false;
            x += value;
        }
    }
    return true;
}

} // namespace

bool bmpPixelDataComplete(QIODevice& device, bool fileHeader)
{
    TBmpLayout layout;
    if (!bmpReadLayout(device, fileHeader, layout))
        return false;
    if (layout.compression == bmpRle8 || layout.compression == bmpRle4)
        return bmpRleCoversEveryPixel(device, layout);
    // Rows are padded to whole 32-bit words.
    const int64_t rowBytes = (layout.width * layout.bits + 31) / 32 * 4;
    const int64_t available = device.size() - layout.dataStart;
    return available >= 0 && available / rowBytes >= layout.height;
}

} // namespace tolv
