/*
 * Counts pixel values into bins and draws such bins as charts. A walker, one for tiled and one for
 * plain images, passes each value with a number of pixels to a counter, so an empty tile slot
 * costs a single call. The counters add to what the bins already hold, so a fresh count needs bins
 * set to zero beforehand, while several images can be summed by counting them in turn. The drawing
 * functions only read the bins and scale them to the height of the target.
 */
#include "engine/tileops/histogram.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

constexpr int32_t kHistogramTile = 128;

// Calls add(pixel, n) for every pixel of the image: each pixel of an allocated tile inside the
// image once, and, unless only tiles count, the fill of an empty slot once with the number of
// image pixels it covers.
template <class TileImage, class Add>
void histogramForEachTiled(const CImageTile<TileImage>& image, Add add, bool tilesOnly = false)
{
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        // The last row and column of tiles may reach past the image, and only the part inside
        // counts: a width of 300 gives tile widths of 128, 128 and 44.
        const int32_t h = std::min(kHistogramTile, image.height() - row * kHistogramTile);
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            const int32_t w = std::min(kHistogramTile, image.width() - col * kHistogramTile);
            if (w <= 0 || h <= 0)
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            const TileImage* tile = image.tileAndFill(col, row, fill);
            if (!tile) {
                // A full empty slot adds its fill 128 * 128 = 16384 times at once.
                if (!tilesOnly)
                    add(fill, int64_t(w) * h);
                continue;
            }
            // The loop is also held to the tile's own size, so a tile smaller than its slot is not
            // read past its end.
            for (int32_t y = 0; y < std::min(h, tile->height); ++y)
                for (int32_t x = 0; x < std::min(w, tile->width); ++x)
                    add(tile->getPixel(x, y), 1);
        }
    }
}

template <class Image, class Add>
void histogramForEach(const Image& image, Add add)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            add(image.getPixel(x, y), 1);
}

auto histogramRgbCounter(int32_t* red, int32_t* green, int32_t* blue)
{
    // The pointers are captured by value, so the counter may outlive this call, but the bins must
    // outlive the counter.
    return [=](uint32_t p, int64_t n) {
        // Pixels with alpha 0 are left out; any other alpha counts in full, without weighting.
        if ((p >> 24) == 0)
            return;
        red[(p >> 16) & 0xff] += int32_t(n);
        green[(p >> 8) & 0xff] += int32_t(n);
        blue[p & 0xff] += int32_t(n);
    };
}

// The three channels counted into one set of bins.
auto histogramCombinedCounter(int32_t* bins)
{
    // Each counted pixel adds three to the total of the bins: a grey of 80 adds 3 to bin 80.
    return histogramRgbCounter(bins, bins, bins);
}

auto histogramValueCounter(int32_t* bins)
{
    return [=](uint8_t v, int64_t n) { bins[v] += int32_t(n); };
}

int32_t histogramMax(const int32_t* bins, int32_t count)
{
    return *std::max_element(bins, bins + count);
}

int32_t histogramBin(int32_t column, int32_t width)
{
    // Columns run from 0 to width - 1, which keeps the result within 0 to 255. At width 512 two
    // columns share a bin; at width 100 the last column shows bin 253.
    return int32_t(double(column) / width * 256);
}

// Bar height in pixels, held to the target.
int32_t histogramBar(double fraction, int32_t height, double scale)
{
    const double v = fraction * height * scale;
    // The limits are tested before the conversion, so a large scale cannot overflow the integer,
    // and the negated test turns NaN into 0. A fraction of 0.75 at height 100 and scale 2 gives
    // 150, held to 100.
    return !(v > 0) ? 0 : v >= height ? height : int32_t(v);
}

void histogramRangeMarks(CImage32& target, int32_t column, int32_t bin, int32_t low, int32_t high)
{
    // Greys the full column for bins outside low to high; the two limits themselves stay unmarked.
    // The callers do this after the bars, so the grey lies over them.
    if (bin < low)
        target.drawVLine(column, 0, target.height - 1, 0xffa0a0a0u, 64);
    if (bin > high)
        target.drawVLine(column, 0, target.height - 1, 0xffa0a0a0u, 64);
}

} // namespace

void countRgbHistogramsTiled(int32_t* red, int32_t* green, int32_t* blue, const CImageTile<CImage32>& image)
{
    histogramForEachTiled(image, histogramRgbCounter(red, green, blue));
}

void countRgbHistogramsOfTiles(int32_t* red, int32_t* green, int32_t* blue, const CImageTile<CImage32>& image)
{
    // With true, empty slots add nothing, so their fill cannot swamp the bins of what was drawn.
    histogramForEachTiled(image, histogramRgbCounter(red, green, blue), true);
}

void countCombinedHistogramTiled(int32_t* bins, const CImageTile<CImage32>& image)
{
    histogramForEachTiled(image, histogramCombinedCounter(bins));
}

void countHistogram8Tiled(int32_t* bins, const CImageTile<CImage8>& image)
{
    histogramForEachTiled(image, histogramValueCounter(bins));
}

void countRgbHistograms(int32_t* red, int32_t* green, int32_t* blue, const CImage32& image)
{
    histogramForEach(image, histogramRgbCounter(red, green, blue));
}

void countCombinedHistogram(int32_t* bins, const CImage32& image)
{
    histogramForEach(image, histogramCombinedCounter(bins));
}

void countHistogram8(int32_t* bins, const CImage8& image)
{
    histogramForEach(image, histogramValueCounter(bins));
}

void countImageStatistics(const CImage32& image, int32_t* combined, int32_t* red, int32_t* green, int32_t* blue,
                          double& mean)
{
    // Only the combined bins are cleared here. The three channel tables are added to, so they must
    // hold zeros for the count to describe this image alone.
    std::fill(combined, combined + 256, 0);
    int64_t sum = 0;
    // Alpha is not looked at, so fully transparent pixels count here, unlike in the other RGB
    // counts.
    histogramForEach(image, [&](uint32_t p, int64_t) {
        const uint32_t r = (p >> 16) & 0xff;
        const uint32_t g = (p >> 8) & 0xff;
        const uint32_t b = p & 0xff;
        ++red[r];
        ++green[g];
        ++blue[b];
        ++combined[r];
        ++combined[g];
        ++combined[b];
        sum += r + g + b;
    });
    const int64_t pixels = int64_t(image.width) * image.height;
    // The mean is taken over all three channels: a single pixel of 30, 60 and 90 gives 180 / 3 =
    // 60. An image without pixels gives 0.
    mean = pixels > 0 ? double(sum) / 3.0 / double(pixels) : 0.0;
}

void drawRgbHistogram(const int32_t* red, const int32_t* green, const int32_t* blue, CImage32& target, double scale,
                      int32_t low, int32_t high)
{
    // One maximum for all three channels keeps their bars comparable: if red peaks at 50 and green
    // at 200, the tallest red bar is a quarter of the tallest green one at scale 1.
    const int32_t h = std::max({histogramMax(red, 256), histogramMax(green, 256), histogramMax(blue, 256)});
    target.fill(histogramBackground);
    const int32_t height = target.height;
    for (int32_t i = 0; i < target.width; ++i) {
        const int32_t bin = histogramBin(i, target.width);
        // With all bins empty the division is skipped, and only the background and the range marks
        // are drawn.
        if (h != 0) {
            const int32_t* channels[3] = {red, green, blue};
            const uint32_t colours[3] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu};
            for (int c = 0; c < 3; ++c) {
                const int32_t bar = histogramBar(double(channels[c][bin]) / h, height, scale);
                // Bars grow from the bottom row: height 100 and bar 25 cover rows 99 down to 75.
                for (int32_t y = height - 1; y >= height - bar; --y)
                    target.addPixel(i, y, colours[c], 162);
            }
        }
        histogramRangeMarks(target, i, bin, low, high);
    }
}

void drawHistogramLines(const int32_t* bins, CImage32& target, double scale, uint32_t colour, int32_t low, int32_t high)
{
    target.fill(0xffffffffu);
    const int32_t m = histogramMax(bins, 256);
    const int32_t height = target.height;
    for (int32_t i = 0; i < target.width; ++i) {
        const int32_t bin = histogramBin(i, target.width);
        if (m != 0) {
            const int32_t bar = histogramBar(double(bins[bin]) / m, height, scale);
            // A bar of 0 would start at row height, below the last row of the target.
            if (bar > 0)
                target.drawVLine(i, height - bar, height - 1, colour, 255);
        }
        histogramRangeMarks(target, i, bin, low, high);
    }
}

void drawHistogramBars(const int32_t* bins, int32_t count, CImage32& target, uint32_t colour, uint8_t opacity,
                       int32_t mode)
{
    if (!bins || count <= 0 || (mode != 0 && mode != 1))
        return;
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
        total += bins[i];
    // Mode 0 measures against the mean bin, mode 1 against the largest. The test below also stops
    // bins that are all zero before they are divided by.
    const double reference = mode == 0 ? double(total) / count : double(histogramMax(bins, count));
    if (!(reference > 0))
        return;
    // In mode 0 a bin at the mean reaches half the height, and one at twice the mean or more fills
    // it. In mode 1 the largest bin reaches four fifths: 80 rows of 100.
    const double share = mode == 0 ? 0.5 : 0.8;
    const int32_t height = target.height;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t bar = histogramBar(bins[i] / reference * share, height, 1.0);
        if (bar <= 0)
            continue;
        // Each bar ends where the next begins, so rounding leaves no gaps: 3 bins over 100 columns
        // start at 0, 33 and 66. With more bins than columns some ranges are empty and those bins
        // are not drawn. The 64-bit product keeps large counts from overflowing.
        const int32_t x0 = int32_t(int64_t(i) * target.width / count);
        const int32_t x1 = int32_t(int64_t(i + 1) * target.width / count);
        for (int32_t x = x0; x < x1; ++x)
            target.drawVLine(x, height - bar, height - 1, colour, opacity);
    }
}

} // namespace tolv
