/*
 * Estimates the pixel memory of plain images by depth through one shared product.
 */
#include "engine/tile/image_bytes.h"

namespace tolv {

namespace {

// Rows are not padded: 5 x 5 at 0.125 is 3.125, counted as 3.
int64_t imageBytesPerPixel(int32_t width, int32_t height, double bytesPerPixel)
{
    return int64_t(double(width) * bytesPerPixel * double(height));
}

} // namespace

int64_t imageBytes1(const CImage1& image)
{
    return imageBytesPerPixel(image.width, image.height, 0.125);
}

int64_t imageBytes8(const CImage8& image)
{
    return imageBytesPerPixel(image.width, image.height, 1.0);
}

int64_t imageBytes32(const CImage32& image)
{
    return imageBytesPerPixel(image.width, image.height, 4.0);
}

} // namespace tolv
