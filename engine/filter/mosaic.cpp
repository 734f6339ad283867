#include <algorithm>
#include <cstdint>

#include "engine/filter/filter_applier.h"

namespace tolv {

namespace {

// The walks poll the cancel flag after about this many pixels, whatever the cells' shape: a cell as
// large as the layer stops part way, and small cells do not read the clock each.
constexpr int64_t mosaicPixelsPerPoll = 4096;

class CMosaicPoll {
public:
    explicit CMosaicPoll(CWorkCancel* cancel) : cancel_(cancel) {}
    // Counts the pixels of a row just walked; true when the work must stop.
    bool stop(int64_t pixels)
    {
        pending_ += pixels;
        if (pending_ < mosaicPixelsPerPoll)
            return false;
        pending_ = 0;
        return workCancelled(cancel_);
    }

private:
    CWorkCancel* cancel_;
    int64_t pending_ = 0;
};

// The pixels of a row of a cell from left, w wide, that lie inside an image width wide.
int64_t rowPixelsInside(int64_t left, int32_t w, int32_t width)
{
    return std::max<int64_t>(0, std::min<int64_t>(left + w, width) - std::max<int64_t>(left, 0));
}

// The cell's value from the source pixels inside the image: alpha the mean over all of them,
// colour the alpha-weighted mean of the visible ones.
// False when the poll stopped the walk.
bool mosaicCellValue(const CImageTile<CImage32>& source, int32_t left, int32_t top, int32_t w, int32_t h,
                     CMosaicPoll& poll, uint32_t& value)
{
    uint64_t n = 0, sa = 0, sr = 0, sg = 0, sb = 0;
    const int64_t rowPixels = rowPixelsInside(left, w, source.width());
    for (int32_t y = top; y < top + h && y < source.height(); ++y) {
        if (poll.stop(rowPixels))
            return false;
        for (int32_t x = left; x < left + w && x < source.width(); ++x) {
            if (x < 0 || y < 0)
                continue;
            ++n;
            const uint32_t p = source.getPixel32(x, y);
            const uint64_t a = p >> 24;
            if (a == 0)
                continue;
            sa += a;
            sr += (p >> 16 & 0xFF) * a;
            sg += (p >> 8 & 0xFF) * a;
            sb += (p & 0xFF) * a;
        }
    }
    value = sa == 0 ? 0 : uint32_t(sa / n) << 24 | uint32_t(sr / sa) << 16 | uint32_t(sg / sa) << 8 | uint32_t(sb / sa);
    return true;
}

bool mosaicCellValue(const CImageTile<CImage8>& source, int32_t left, int32_t top, int32_t w, int32_t h,
                     CMosaicPoll& poll, uint8_t& value)
{
    uint64_t n = 0, s = 0;
    const int64_t rowPixels = rowPixelsInside(left, w, source.width());
    for (int32_t y = top; y < top + h && y < source.height(); ++y) {
        if (poll.stop(rowPixels))
            return false;
        for (int32_t x = left; x < left + w && x < source.width(); ++x) {
            if (x < 0 || y < 0)
                continue;
            ++n;
            s += source.getPixel8(x, y);
        }
    }
    value = n ? uint8_t(s / n) : 0;
    return true;
}

uint32_t mosaicPixel(const CImageTile<CImage32>& image, int32_t x, int32_t y)
{
    return image.getPixel32(x, y);
}

uint8_t mosaicPixel(const CImageTile<CImage8>& image, int32_t x, int32_t y)
{
    return image.getPixel8(x, y);
}

// Channel by channel (s (255 - m) + v m) / 255.
template <class Pixel>
Pixel mosaicBlend(Pixel source, Pixel value, uint32_t m)
{
    Pixel out = 0;
    for (int32_t shift = 0; shift < int32_t(sizeof(Pixel)) * 8; shift += 8) {
        const uint32_t s = uint32_t(source) >> shift & 0xFF;
        const uint32_t v = uint32_t(value) >> shift & 0xFF;
        out = Pixel(out | ((s * (255 - m) + v * m) / 255) << shift);
    }
    return out;
}

template <class Image>
bool mosaicRun(const CFilterApplier& applier, const CImageTile<Image>& source, CImageTile<Image>& target, int32_t w,
               int32_t h, bool perCell)
{
    // A script may pass any size; below 1 there are no cells to average.
    if (w < 1 || h < 1)
        return true;
    const TRect r = applier.workArea(target.width(), target.height());
    const int64_t x0 = r.x - r.x % w;
    const int64_t y0 = r.y - r.y % h;
    const int64_t xEnd = int64_t(r.x) + r.w + w;
    const int64_t yEnd = int64_t(r.y) + r.h + h;
    const bool cellSelection = perCell && applier.selection;
    CMosaicPoll poll(applier.cancel);
    for (int64_t top = y0; top < yEnd; top += h) {
        for (int64_t left = x0; left < xEnd; left += w) {
            decltype(mosaicPixel(source, 0, 0)) value = 0;
            if (!mosaicCellValue(source, int32_t(left), int32_t(top), w, h, poll, value))
                return false;
            uint32_t cellCoverage = 255;
            if (cellSelection) {
                // A script's cell reaches far past the layer and the selection: every row of it is read.
                uint64_t sum = 0;
                for (int64_t y = top; y < top + h; ++y) {
                    if (poll.stop(w))
                        return false;
                    for (int64_t x = left; x < left + w; ++x)
                        sum += applier.selectionByte(int32_t(x), int32_t(y));
                }
                cellCoverage = sum / (uint64_t(w) * uint64_t(h)) >= 1 ? 255 : 0;
            }
            const int64_t rowPixels = rowPixelsInside(left, w, target.width());
            for (int64_t y = top; y < top + h && y < target.height(); ++y) {
                if (poll.stop(rowPixels))
                    return false;
                for (int64_t x = left; x < left + w && x < target.width(); ++x) {
                    if (x < 0 || y < 0)
                        continue;
                    const uint32_t m = !applier.selection ? 255
                        : cellSelection                   ? cellCoverage
                                                          : applier.selectionByte(int32_t(x), int32_t(y));
                    if (m == 255)
                        target.setPixel(int32_t(x), int32_t(y), value);
                    else
                        target.setPixel(int32_t(x), int32_t(y),
                                        mosaicBlend(mosaicPixel(source, int32_t(x), int32_t(y)), value, m));
                }
            }
        }
        reportProgress(applier.progress, int32_t(top - y0), int32_t(yEnd - y0));
    }
    return true;
}

} // namespace

bool CFilterApplier::mosaic32(const CImageTile<CImage32>& source, CImageTile<CImage32>& target, int32_t w, int32_t h,
                              bool perCellSelection) const
{
    return mosaicRun(*this, source, target, w, h, perCellSelection);
}

bool CFilterApplier::mosaic8(const CImageTile<CImage8>& source, CImageTile<CImage8>& target, int32_t w, int32_t h,
                             bool perCellSelection) const
{
    return mosaicRun(*this, source, target, w, h, perCellSelection);
}

} // namespace tolv
