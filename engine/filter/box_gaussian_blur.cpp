#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/image/box_blur.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace tolv {

namespace {

template <class Work, class Tile>
bool boxGaussBlurTiled(const CFilterApplier& applier, Tile& layer, double sigma)
{
    if (std::isnan(sigma))
        return true;
    const TRect target = [&] {
        if constexpr (std::is_same_v<Work, CImage32>)
            return filterTargetRect(applier, layer, false);
        else
            return filterTargetRect8(applier, layer, false);
    }();
    if (target.isNull())
        return true;
    // The blur reaches the sum of the three radii beyond the content, so the soft edge is written too.
    std::vector<int32_t> widths;
    boxSizesForGauss(widths, std::min(std::fabs(sigma), boxSigmaBound(layer.width(), layer.height())), 3);
    int32_t margin = 0;
    for (const int32_t width : widths)
        margin += (width - 1) / 2;
    TRect reach = target;
    reach.inflate(margin, margin);
    reach.clipToSize(layer.width(), layer.height());
    Work work;
    if (!work.resize(reach.w, reach.h))
        return false;
    bool read = false;
    if constexpr (std::is_same_v<Work, CImage32>)
        read = readTiledRect32(work, 0, 0, layer, reach.x, reach.y, reach.w, reach.h, applier.cancel);
    else
        read = readTiledRect8(work, 0, 0, layer, reach.x, reach.y, reach.w, reach.h, applier.cancel);
    if (!read || !boxBlur3(work, sigma, applier.cancel))
        return false;
    if constexpr (std::is_same_v<Work, CImage32>)
        applier.writeBack32(layer, work, reach, reach.x, reach.y);
    else
        applier.writeBack8(layer, work, reach, reach.x, reach.y);
    return true;
}

} // namespace

bool CFilterApplier::boxGaussianBlur32(CImageTile<CImage32>& layer, double sigma) const
{
    return boxGaussBlurTiled<CImage32>(*this, layer, sigma);
}

bool CFilterApplier::boxGaussianBlur8(CImageTile<CImage8>& layer, double sigma) const
{
    return boxGaussBlurTiled<CImage8>(*this, layer, sigma);
}

} // namespace tolv
