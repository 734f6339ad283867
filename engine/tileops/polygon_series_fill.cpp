#include "engine/tileops/polygon_series_fill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/parallel_runner.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

namespace {

// One band of rows and the series it fills, with a fill record of its own (clip and result).
template <class TileImage>
struct TSeriesBand {
    CImageTile<TileImage>* image = nullptr;
    const std::vector<TPolygonList>* series = nullptr;
    typename CImageTile<TileImage>::Pixel value = 0;
    uint8_t opacity = 0;
    TFillParam param;
    bool ok = true;
};

template <class TileImage>
void seriesFillBand(TSeriesBand<TileImage>& band)
{
    for (const TPolygonList& polygons : *band.series)
        band.ok = fillPolygons(*band.image, polygons, band.value, band.opacity, band.param) && band.ok;
}

template <class TileImage>
void seriesBandJob(void* record)
{
    seriesFillBand(*static_cast<TSeriesBand<TileImage>*>(record));
}

} // namespace

template <class TileImage>
bool fillPolygonSeries(CImageTile<TileImage>& image, const std::vector<TPolygonList>& series,
                       typename CImageTile<TileImage>::Pixel value, uint8_t opacity,
                       TFillParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    TSeriesBand<TileImage> whole{&image, &series, value, opacity, param, true};
    // Rows and columns a fill may visit: the image with the row above and below that the fills step
    // through (they draw there nothing, but their result may reach them), within the clip, and the
    // clip's columns or every column that holds pixels.
    int64_t top = -1;
    int64_t bottom = image.height();
    int32_t left = 0;
    int32_t width = image.width();
    if (!param.clip.isNull()) {
        top = std::max<int64_t>(top, param.clip.y);
        bottom = std::min<int64_t>(bottom, int64_t(param.clip.y) + param.clip.h - 1);
        left = param.clip.x;
        width = param.clip.w;
    }
    // Band edges at the tile rows inside the span.
    std::vector<int32_t> starts{int32_t(top)};
    const int32_t side = image.tileWidth();
    for (int64_t y = (std::max<int64_t>(top, 0) / side + 1) * side; y <= std::min<int64_t>(bottom, image.height() - 1);
         y += side)
        starts.push_back(int32_t(y));
    if (param.supersample == 0 || !isMultiThreadEnabled() || starts.size() < 2 || series.empty()) {
        seriesFillBand(whole);
        param.result = whole.param.result;
        return whole.ok;
    }
    std::vector<TSeriesBand<TileImage>> bands(starts.size(), whole);
    std::vector<void*> records;
    for (size_t k = 0; k < starts.size(); ++k) {
        const int32_t end = k + 1 < starts.size() ? starts[k + 1] - 1 : int32_t(bottom);
        bands[k].param.clip = TRect(left, starts[k], width, end - starts[k] + 1);
        records.push_back(&bands[k]);
    }
    runParallel(int32_t(records.size()), seriesBandJob<TileImage>, records);
    bool ok = true;
    for (const TSeriesBand<TileImage>& band : bands) {
        param.result.unite(band.param.result);
        ok = ok && band.ok;
    }
    return ok;
}

template bool fillPolygonSeries(CImageTile<CImage32>&, const std::vector<TPolygonList>&, CImageTile<CImage32>::Pixel,
                                uint8_t, TFillParam&);
template bool fillPolygonSeries(CImageTile<CImage8>&, const std::vector<TPolygonList>&, CImageTile<CImage8>::Pixel,
                                uint8_t, TFillParam&);
template bool fillPolygonSeries(CImageTile<CImage1>&, const std::vector<TPolygonList>&, CImageTile<CImage1>::Pixel,
                                uint8_t, TFillParam&);

} // namespace tolv
