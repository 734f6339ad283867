#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/image/box_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tolv {

namespace {

// Where the blur works and how: the area it reads and writes back, the columns its windows reach
// beyond a strip, the strips' own width (the whole area at once, or a multiple of the tile side, so
// that a tile column is written by one strip), the working image's width and the bytes it all holds
// at once. A strip width of 0: not even the narrowest strip fits the applier's memory.
struct TBoxBlurPlan {
    TRect reach;
    int32_t margin = 0;
    int32_t stripWidth = 0;
    int32_t workWidth = 0;
    uint64_t bytes = 0;
};

// The narrowest strips hold their own columns at least this many times their margins, so that the
// columns each strip blurs again at most match what it keeps.
constexpr int64_t stripMarginsMost = 2;

template <class Work>
constexpr size_t workPixelBytes = std::is_same_v<Work, CImage32> ? sizeof(uint32_t) : sizeof(uint8_t);

template <class Work, class Tile>
TBoxBlurPlan boxBlurPlan(const CFilterApplier& applier, const Tile& layer, double sigma)
{
    TBoxBlurPlan plan;
    const TRect target = [&] {
        if constexpr (std::is_same_v<Work, CImage32>)
            return filterTargetRect(applier, layer, false);
        else
            return filterTargetRect8(applier, layer, false);
    }();
    if (target.isNull())
        return plan;
    // The blur reaches the sum of the three radii beyond the content, so the soft edge is written too.
    plan.margin = CFilterApplier::boxGaussianBlurReach(layer.width(), layer.height(), sigma);
    plan.reach = target;
    plan.reach.inflate(plan.margin, plan.margin);
    plan.reach.clipToSize(layer.width(), layer.height());
    const TRect& reach = plan.reach;
    const auto bytesFor = [&](int32_t width) {
        return uint64_t(width) * uint64_t(reach.h)
            * workPixelBytes<Work> + boxBlur3Bytes(width, reach.h, sigma, workPixelBytes<Work>);
    };
    const auto workWidthFor = [&](int64_t strip) {
        return int32_t(std::min<int64_t>(strip + 2 * plan.margin, reach.w));
    };
    plan.bytes = bytesFor(reach.w);
    if (applier.workMemory == 0 || plan.bytes <= applier.workMemory) {
        plan.stripWidth = plan.workWidth = reach.w;
        return plan;
    }
    // The widest strip of whole tile columns that fits, from the narrowest worth the margins' work.
    const int64_t side = layer.tileWidth();
    const int64_t fewest = std::max<int64_t>(1, (stripMarginsMost * plan.margin + side - 1) / side);
    int64_t lo = fewest;
    int64_t hi = std::max<int64_t>(fewest, (int64_t(reach.w) + side - 1) / side);
    plan.workWidth = workWidthFor(lo * side);
    plan.bytes = bytesFor(plan.workWidth);
    if (plan.bytes > applier.workMemory)
        return plan;
    while (lo < hi) {
        const int64_t mid = (lo + hi + 1) / 2;
        if (bytesFor(workWidthFor(mid * side)) <= applier.workMemory)
            lo = mid;
        else
            hi = mid - 1;
    }
    plan.stripWidth = int32_t(lo * side);
    plan.workWidth = workWidthFor(plan.stripWidth);
    plan.bytes = bytesFor(plan.workWidth);
    return plan;
}

template <class Work, class Tile>
bool readTiled(Work& work, Tile& layer, const TRect& rect, CWorkCancel* cancel)
{
    if constexpr (std::is_same_v<Work, CImage32>)
        return readTiledRect32(work, 0, 0, layer, rect.x, rect.y, rect.w, rect.h, cancel);
    else
        return readTiledRect8(work, 0, 0, layer, rect.x, rect.y, rect.w, rect.h, cancel);
}

template <class Work, class Tile>
bool boxGaussBlurTiled(const CFilterApplier& applier, Tile& layer, double sigma)
{
    if (std::isnan(sigma))
        return true;
    const TBoxBlurPlan plan = boxBlurPlan<Work>(applier, layer, sigma);
    const TRect& reach = plan.reach;
    if (reach.isNull())
        return true;
    if (plan.stripWidth == 0)
        return false;
    Work work;
    if (!work.resize(plan.workWidth, reach.h))
        return false;
    // Strips after the first read the columns their neighbours wrote as they were, from the layer's
    // tiles held as they are now (the tiles are shared, not copied); a run stopped after a strip was
    // written puts them back, so that the layer is left as it was.
    const bool strips = plan.stripWidth < reach.w;
    Tile before;
    if (strips && !before.shareFrom(layer))
        return false;
    Tile& source = strips ? before : layer;
    // Once a strip is blurred it goes back whole: a stop is looked for between strips, where the
    // layer can still be put back.
    CFilterApplier writer = applier;
    writer.cancel = nullptr;
    const int64_t right = int64_t(reach.x) + reach.w;
    for (int64_t left = reach.x; left < right;) {
        const int64_t next = strips ? std::min(right, (left / plan.stripWidth + 1) * plan.stripWidth) : right;
        // Every strip's working image is as wide, the last one's reaching further left instead.
        const auto from = int32_t(std::clamp(left - plan.margin, int64_t(reach.x), right - plan.workWidth));
        const TRect read(from, reach.y, plan.workWidth, reach.h);
        if (!readTiled(work, source, read, applier.cancel) || !boxBlur3(work, sigma, applier.cancel)) {
            if (left > reach.x)
                layer.shareFrom(before);
            return false;
        }
        const TRect written(int32_t(left), reach.y, int32_t(next - left), reach.h);
        if constexpr (std::is_same_v<Work, CImage32>)
            writer.writeBack32(layer, work, written, from, reach.y);
        else
            writer.writeBack8(layer, work, written, from, reach.y);
        left = next;
    }
    return true;
}

} // namespace

int32_t CFilterApplier::boxGaussianBlurReach(int32_t width, int32_t height, double sigma)
{
    std::vector<int32_t> widths;
    boxSizesForGauss(widths, std::min(std::fabs(sigma), boxSigmaBound(width, height)), 3);
    int32_t reach = 0;
    for (const int32_t w : widths)
        reach += (w - 1) / 2;
    return reach;
}

bool CFilterApplier::boxGaussianBlur32(CImageTile<CImage32>& layer, double sigma) const
{
    return boxGaussBlurTiled<CImage32>(*this, layer, sigma);
}

bool CFilterApplier::boxGaussianBlur8(CImageTile<CImage8>& layer, double sigma) const
{
    return boxGaussBlurTiled<CImage8>(*this, layer, sigma);
}

uint64_t CFilterApplier::boxGaussianBlurBytes32(const CImageTile<CImage32>& layer, double sigma) const
{
    return std::isnan(sigma) ? 0 : boxBlurPlan<CImage32>(*this, layer, sigma).bytes;
}

uint64_t CFilterApplier::boxGaussianBlurBytes8(const CImageTile<CImage8>& layer, double sigma) const
{
    return std::isnan(sigma) ? 0 : boxBlurPlan<CImage8>(*this, layer, sigma).bytes;
}

} // namespace tolv
