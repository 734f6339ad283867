/*
 * Hands a contour of three or more points to the image's polygon fill and returns its result.
 */
#include "engine/draw/polygon_path_fill.h"

#include "engine/image/image32.h"

namespace tolv {

bool fillPolygonPath(CImage32& image, const TPointList& path, uint32_t colour, uint8_t opacity, TFillParam& param)
{
    if (path.size() < 3)
        return false;
    return image.fillPolygon(path, colour, opacity, param);
}

} // namespace tolv
