/*
 * Writes a tiled image as a PNG by way of a whole plain copy in memory. The writePngTiled
 * overloads share one template, pngTiledWrite, which sizes the plain image, picks the flatten
 * overload for its pixel type and passes the result to writePng, whose code it returns.
 */
#include "engine/io/png_write_tiled.h"

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/png_write.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/paste_tiled32.h"
#include "engine/tileops/tiled_copies.h"

namespace tolv {

namespace {

bool pngTiledFlatten(CImage1& flat, CImageTile<CImage1>& image)
{
    return copyTiled1ToImage1(flat, 0, 0, image);
}

bool pngTiledFlatten(CImage8& flat, CImageTile<CImage8>& image)
{
    return copyTiled8ToImage8(flat, 0, 0, image);
}

bool pngTiledFlatten(CImage32& flat, CImageTile<CImage32>& image)
{
    return pasteTiled32(flat, 0, 0, image);
}

template <class Image>
int32_t pngTiledWrite(const std::u16string& path, CImageTile<Image>& image, int32_t dpi)
{
    Image flat;
    // The sides are compared again after resize, so a plain image that ended up with other sides
    // is refused before anything is flattened into it.
    if (!flat.resize(image.width(), image.height()) || flat.width != image.width() || flat.height != image.height())
        return PNG_WRITE_NO_ROW;
    pngTiledFlatten(flat, image);
    return writePng(path, flat, dpi);
}

} // namespace

int32_t writePngTiled(const std::u16string& path, CImageTile<CImage1>& image, int32_t dpi)
{
    return pngTiledWrite(path, image, dpi);
}

int32_t writePngTiled(const std::u16string& path, CImageTile<CImage8>& image, int32_t dpi)
{
    return pngTiledWrite(path, image, dpi);
}

int32_t writePngTiled(const std::u16string& path, CImageTile<CImage32>& image, int32_t dpi)
{
    return pngTiledWrite(path, image, dpi);
}

} // namespace tolv
