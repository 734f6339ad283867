#include "engine/image/box_blur.h"

#include "engine/base/parallel_runner.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/box_window.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tolv {

namespace {

// Widths beyond any image side; keeps the integer conversions of a script's huge sigma defined.
constexpr double boxSigmaLimit = 1.0e6;
// The dialog's largest sigma, always taken as given.
constexpr double boxSigmaDialogMax = 64.0;

uint32_t boxAveragePremul(const TPremulSum& sum, int64_t count)
{
    const int64_t a = std::clamp<int64_t>(sum.a / count, 0, 255);
    if (a == 0)
        return 0;
    // One division by count x a gives the same whole number as dividing by count and then by a.
    const int64_t divisor = count * a;
    auto channel = [&](int64_t s) { return uint32_t(std::clamp<int64_t>(s / divisor, 0, 255)); };
    return uint32_t(a) << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
}

void boxLine32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius, ptrdiff_t step)
{
    slideBoxWindow<TPremulSum>(
        length, radius, EBoxEdge::clamp, [&](int32_t i) { return premulSample(source[i * step]); },
        [&](int32_t t, const TPremulSum& sum, int64_t count) { destination[t * step] = boxAveragePremul(sum, count); });
}

void boxLine8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius, ptrdiff_t step)
{
    slideBoxWindow<int64_t>(
        length, radius, EBoxEdge::clamp, [&](int32_t i) { return int64_t(source[i * step]); },
        [&](int32_t t, int64_t sum, int64_t count) { destination[t * step] = uint8_t(sum / count); });
}

// One band of a pass: lines first .. end - 1 of a width x height image.
template <class Pixel>
struct TBoxBlurBandOf {
    Pixel* destination = nullptr;
    const Pixel* source = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t radius = 0;
    int32_t first = 0;
    int32_t end = 0;
};

template <class Pixel>
void boxLineOf(Pixel* destination, const Pixel* source, int32_t length, int32_t radius, ptrdiff_t step)
{
    if constexpr (sizeof(Pixel) == 4)
        boxLine32(destination, source, length, radius, step);
    else
        boxLine8(destination, source, length, radius, step);
}

// Columns at a time in one group: gathered into contiguous lines, blurred there and scattered back,
// so a column pass reads and writes whole cache lines instead of one pixel per image row.
constexpr int32_t boxColumnGroup = 16;

template <class Pixel>
void boxRunColumns(const TBoxBlurBandOf<Pixel>& band)
{
    const ptrdiff_t w = band.width;
    const size_t h = size_t(band.height);
    std::vector<Pixel> lines(size_t(boxColumnGroup) * h);
    std::vector<Pixel> blurred(lines.size());
    for (int32_t first = band.first; first < band.end; first += boxColumnGroup) {
        const int32_t count = std::min(boxColumnGroup, band.end - first);
        for (size_t y = 0; y < h; ++y) {
            const Pixel* row = band.source + ptrdiff_t(y) * w + first;
            for (int32_t c = 0; c < count; ++c)
                lines[size_t(c) * h + y] = row[c];
        }
        for (int32_t c = 0; c < count; ++c)
            boxLineOf(blurred.data() + size_t(c) * h, lines.data() + size_t(c) * h, band.height, band.radius, 1);
        for (size_t y = 0; y < h; ++y) {
            Pixel* row = band.destination + ptrdiff_t(y) * w + first;
            for (int32_t c = 0; c < count; ++c)
                row[c] = blurred[size_t(c) * h + y];
        }
    }
}

template <class Pixel>
void boxRunBand(const TBoxBlurBandOf<Pixel>& band, bool columns)
{
    if (columns) {
        boxRunColumns(band);
        return;
    }
    const ptrdiff_t w = band.width;
    for (int32_t i = band.first; i < band.end; ++i)
        boxLineOf(band.destination + i * w, band.source + i * w, band.width, band.radius, 1);
}

template <class Pixel, bool columns>
void boxBandJob(void* record)
{
    boxRunBand(*static_cast<TBoxBlurBandOf<Pixel>*>(record), columns);
}

template <class Pixel, bool columns>
void boxPassBands(Pixel* destination, const Pixel* source, int32_t width, int32_t height, int32_t radius, int32_t n)
{
    const int32_t lines = columns ? width : height;
    n = std::clamp(n, 1, 12);
    if (n < 2 || lines < 2) {
        boxRunBand(TBoxBlurBandOf<Pixel>{destination, source, width, height, radius, 0, lines}, columns);
        return;
    }
    std::vector<TBoxBlurBandOf<Pixel>> bands(static_cast<size_t>(n));
    std::vector<void*> records;
    int32_t first = 0;
    for (int32_t b = 0; b < n; ++b) {
        const int32_t count = lines / n + (b < lines % n ? 1 : 0);
        bands[size_t(b)] = {destination, source, width, height, radius, first, first + count};
        records.push_back(&bands[size_t(b)]);
        first += count;
    }
    runParallel(n, &boxBandJob<Pixel, columns>, records);
}

template <class Image, class Pixel>
bool boxBlur3Any(Image& image, double sigma)
{
    if (std::isnan(sigma))
        return true;
    sigma = std::min(std::fabs(sigma), boxSigmaBound(image.width, image.height));
    Image other;
    if (!other.resize(image.width, image.height))
        return false;
    std::vector<int32_t> widths;
    boxSizesForGauss(widths, sigma, 3);
    auto* pixels = reinterpret_cast<Pixel*>(image.pixels);
    auto* scratch = reinterpret_cast<Pixel*>(other.pixels);
    const int32_t n = filterThreadCount();
    for (const int32_t width : widths) {
        const int32_t radius = (width - 1) / 2;
        boxPassBands<Pixel, false>(scratch, pixels, image.width, image.height, radius, n);
        boxPassBands<Pixel, true>(pixels, scratch, image.width, image.height, radius, n);
    }
    return true;
}

} // namespace

double boxSigmaBound(int32_t width, int32_t height)
{
    return std::max(boxSigmaDialogMax, double(std::max(width, height)));
}

void boxSizesForGauss(std::vector<int32_t>& out, double sigma, int32_t n)
{
    out.assign(size_t(std::max(n, 0)), 1);
    if (n <= 0 || !std::isfinite(sigma))
        return;
    sigma = std::min(std::fabs(sigma), boxSigmaLimit);
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int64_t wl = int64_t(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int64_t wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - double(n) * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int64_t m = int64_t(std::round(mIdeal));
    for (int32_t k = 0; k < n; ++k)
        out[size_t(k)] = int32_t(k < m ? wl : wu);
}

void boxBlurRow32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius)
{
    boxLine32(destination, source, length, radius, 1);
}

void boxBlurColumn32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius, int32_t stride)
{
    boxLine32(destination, source, length, radius, stride);
}

void boxBlurRow8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius)
{
    boxLine8(destination, source, length, radius, 1);
}

void boxBlurColumn8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius, int32_t stride)
{
    boxLine8(destination, source, length, radius, stride);
}

void boxBlurRows32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint32_t, false>(destination, source, width, height, radius, 1);
}

void boxBlurColumns32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint32_t, true>(destination, source, width, height, radius, 1);
}

void boxBlurRows8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint8_t, false>(destination, source, width, height, radius, 1);
}

void boxBlurColumns8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint8_t, true>(destination, source, width, height, radius, 1);
}

void boxBlurRowsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height,
                           int32_t radius, int32_t n)
{
    boxPassBands<uint32_t, false>(destination, source, width, height, radius, n);
}

void boxBlurColumnsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height,
                              int32_t radius, int32_t n)
{
    boxPassBands<uint32_t, true>(destination, source, width, height, radius, n);
}

void boxBlurRowsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                          int32_t radius, int32_t n)
{
    boxPassBands<uint8_t, false>(destination, source, width, height, radius, n);
}

void boxBlurColumnsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                             int32_t radius, int32_t n)
{
    boxPassBands<uint8_t, true>(destination, source, width, height, radius, n);
}

bool boxBlur3(CImage32& image, double sigma)
{
    return boxBlur3Any<CImage32, uint32_t>(image, sigma);
}

bool boxBlur3(CImage8& image, double sigma)
{
    return boxBlur3Any<CImage8, uint8_t>(image, sigma);
}

} // namespace tolv
