#include "engine/filter/auto_threshold.h"

#include "engine/pixel/pixel_density.h"

#include <algorithm>
#include <array>

namespace tolv {

namespace {

uint8_t thresholdValue(uint32_t p)
{
    return pixelDensity(&p);
}

uint8_t thresholdValue(uint8_t v)
{
    return v;
}

// The counts of every value, or none (a single value's) when the cancel flag is raised part way.
template <class TileImage>
std::array<int64_t, 256> thresholdHistogram(const CImageTile<TileImage>& layer, CWorkCancel* cancel)
{
    std::array<int64_t, 256> counts{};
    for (int32_t row = 0; row < layer.tilesY(); ++row)
        for (int32_t col = 0; col < layer.tilesX(); ++col) {
            if (workCancelled(cancel))
                return {};
            const int32_t w = std::min(tileSide, layer.width() - col * tileSide);
            const int32_t h = std::min(tileSide, layer.height() - row * tileSide);
            if (w <= 0 || h <= 0)
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            const TileImage* tile = layer.tileAndFill(col, row, fill);
            if (!tile) {
                counts[thresholdValue(fill)] += int64_t(w) * h;
                continue;
            }
            const auto* pixels = reinterpret_cast<const typename CImageTile<TileImage>::Pixel*>(tile->pixels);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    ++counts[thresholdValue(pixels[y * tileSide + x])];
        }
    return counts;
}

uint8_t thresholdOtsu(const std::array<int64_t, 256>& h)
{
    int64_t total = 0;
    int64_t sum = 0;
    for (int32_t v = 0; v < 256; ++v) {
        total += h[size_t(v)];
        sum += int64_t(v) * h[size_t(v)];
    }
    float best = 0.0f;
    int32_t chosen = -1;
    int64_t w0 = 0;
    int64_t m0 = 0;
    for (int32_t t = 0; t < 255; ++t) {
        w0 += h[size_t(t)];
        m0 += int64_t(t) * h[size_t(t)];
        const int64_t w1 = total - w0;
        if (w0 <= 0 || w1 <= 0)
            continue;
        const float mean0 = float(m0) / float(w0);
        const float mean1 = float(sum - m0) / float(w1);
        const float d = mean0 - mean1;
        const float v = float(w0 * w1) * d * d;
        if (v > best) {
            best = v;
            chosen = t;
        }
    }
    return chosen < 0 ? 128 : uint8_t(chosen + 1);
}

} // namespace

uint8_t autoThreshold32(const CImageTile<CImage32>& layer, CWorkCancel* cancel)
{
    return thresholdOtsu(thresholdHistogram(layer, cancel));
}

uint8_t autoThreshold8(const CImageTile<CImage8>& layer, CWorkCancel* cancel)
{
    return thresholdOtsu(thresholdHistogram(layer, cancel));
}

} // namespace tolv
