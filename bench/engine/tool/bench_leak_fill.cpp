#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image8.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/image_row_cache.h"
#include "engine/mask/region_fill.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/tile/image_tile.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

// The bucket click as the user makes it (the tool's fill of the active layer, the boundary built by
// the click, the undo entry and the paint) on an 8-bit layer of irregular line art: with gap closing
// beside the plain click of the same cell or panel, and on pages of growing painted area around the
// same cell; and the row-cached region fill beside the plain flood fill over a whole empty 4096 x 4096
// mask. The layer and history are restored outside the timing before every click.
namespace {

constexpr int32_t leakBenchSide = 4096;
// The page of the click rows: 4000 x 3000, off the tile grid.
constexpr int32_t leakPageWidth = 4000;
constexpr int32_t leakPageHeight = 3000;

// Wavy lines three pixels wide, uneven and off the tile grid, across and down the page: closed
// cells of about 450 x 390 pixels. The same cells lie at the same places on every page size.
constexpr int32_t leakArtColumnStep = 457;
constexpr int32_t leakArtRowStep = 389;
// A point inside the cell between the third and fourth lines each way.
constexpr int32_t leakArtSeedX = 1180;
constexpr int32_t leakArtSeedY = 1000;

// What the layer holds: nothing (the whole page is the region), cells, panels (every third
// line each way: regions of about 1,370 x 1,170 pixels around the same point), or panels with
// the seed's cell framed in the corner of its panel by two more lines (the cell's other two sides
// are the panel's lines).
enum class LeakArt { empty, cells, panels, framedCell };

// The middle of line k down the page at row y, and of line k across it at column x.
int32_t leakArtDown(int32_t k, int32_t y)
{
    return int32_t(k * leakArtColumnStep + 40 + 23 * std::sin(y / 53.0 + k));
}

int32_t leakArtAcross(int32_t k, int32_t x)
{
    return int32_t(k * leakArtRowStep + 25 + 19 * std::sin(x / 61.0 + 2 * k));
}

// The seed's cell lies between the lines 2 and 3 each way; the frame's two lines run a little past
// the panel's lines they meet.
constexpr int32_t leakFrameFirst = 2;
constexpr int32_t leakFrameTop = 780;
constexpr int32_t leakFrameBottom = 1215;
constexpr int32_t leakFrameLeft = 925;
constexpr int32_t leakFrameRight = 1440;

void leakBenchLineArt(tolv::CImageTile<tolv::CImage8>& art, int32_t width, int32_t height, LeakArt kind)
{
    const int32_t every = kind == LeakArt::cells ? 1 : 3;
    const auto down = [&art, width](int32_t k, int32_t y) {
        for (int32_t d = -1; d <= 1; ++d)
            if (leakArtDown(k, y) + d >= 0 && leakArtDown(k, y) + d < width)
                art.setPixel(leakArtDown(k, y) + d, y, 255);
    };
    const auto across = [&art, height](int32_t k, int32_t x) {
        for (int32_t d = -1; d <= 1; ++d)
            if (leakArtAcross(k, x) + d >= 0 && leakArtAcross(k, x) + d < height)
                art.setPixel(x, leakArtAcross(k, x) + d, 255);
    };
    for (int32_t k = 0; k * leakArtColumnStep + 40 < width; k += every)
        for (int32_t y = 0; y < height; ++y)
            down(k, y);
    for (int32_t k = 0; k * leakArtRowStep + 25 < height; k += every)
        for (int32_t x = 0; x < width; ++x)
            across(k, x);
    if (kind != LeakArt::framedCell)
        return;
    for (int32_t y = leakFrameTop; y < leakFrameBottom; ++y)
        down(leakFrameFirst, y);
    for (int32_t x = leakFrameLeft; x < leakFrameRight; ++x)
        across(leakFrameFirst, x);
}

// Where the breaks of the seed's cell lie: on its left line and its top line (into the rest of the
// panel) and on its right line (into the next panel), each two pixels long, off the tile grid.
constexpr int32_t leakGapLeftY = 937;
constexpr int32_t leakGapTopX = 1093;
constexpr int32_t leakGapRightY = 1061;

// Cuts the first count (1 to 3) breaks into the ring of the seed's cell.
void leakBenchCutGaps(tolv::CImageTile<tolv::CImage8>& art, int32_t count)
{
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t d = -1; d <= 1; ++d) {
            art.setPixel(leakArtDown(leakFrameFirst, leakGapLeftY + t) + d, leakGapLeftY + t, 0);
            if (count >= 2)
                art.setPixel(leakGapTopX + t, leakArtAcross(leakFrameFirst, leakGapTopX + t) + d, 0);
            if (count >= 3)
                art.setPixel(leakArtDown(leakFrameFirst + 1, leakGapRightY + t) + d, leakGapRightY + t, 0);
        }
}

// A page of one 8-bit layer of line art with its view, history and tool controller.
struct TLeakBenchPage {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaRedudState paint;
    tolv::CMangaEvent events;
    tolv::CMangaLayer* layer = nullptr;
    tolv::CImageTile<tolv::CImage8> art;

    TLeakBenchPage(int32_t width, int32_t height, uint32_t gapLevel, LeakArt kind)
    {
        doc.setCanvasSize(width, height);
        view.setDocument(&doc);
        paint.bucketReference = 1;
        paint.bucketGapLevel = gapLevel;
        events.attach(&view, nullptr, &history, &paint);
        int32_t index = -1;
        layer = doc.addLayer8(index, false, 0);
        doc.setActiveLayer(index);
        art.resize(width, height);
        if (kind != LeakArt::empty)
            leakBenchLineArt(art, width, height, kind);
    }
    ~TLeakBenchPage() { events.release(); }
    TLeakBenchPage(const TLeakBenchPage&) = delete;
    TLeakBenchPage& operator=(const TLeakBenchPage&) = delete;
};

// The minor page faults of the process so far: the fresh memory a click first touches.
long leakBenchPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Arguments: page width and height, gap level option (0 the plain click; 1 closes gaps of 2 pixels,
// 5 of 15), line art (LeakArt).
void BM_BucketClickInLayer(benchmark::State& state)
{
    TLeakBenchPage page(int32_t(state.range(0)), int32_t(state.range(1)), uint32_t(state.range(2)),
                        LeakArt(state.range(3)));
    if (!page.layer) {
        state.SkipWithError("no layer");
        return;
    }
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.layer->image8.copyFrom(page.art);
        page.history.clear();
        const long before = leakBenchPageFaults();
        state.ResumeTiming();
        page.events.fillBucket(leakArtSeedX, leakArtSeedY, 0xFF000000u);
        faults += leakBenchPageFaults() - before;
    }
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    if (page.layer->image8.getPixel8(leakArtSeedX, leakArtSeedY) != 255)
        state.SkipWithError("the click filled nothing");
}
BENCHMARK(BM_BucketClickInLayer)
    ->ArgNames({"width", "height", "gap", "art"})
    ->ArgsProduct({{leakPageWidth}, {leakPageHeight}, {0, 1, 5}, {0, 1, 2}})
    ->Args({2048, 2048, 1, 1})
    ->Args({8192, 8192, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The click in a cell framed inside a panel whose ring has small breaks, on a 32-bit layer of black
// line art on transparent pixels at the default tolerance: the case gap closing is for (the plain
// click runs out into the panels). Arguments: breaks in the ring (0 to 3),
// gap level option (0 the plain click, 1 closes gaps of 2 pixels); the plain click of the closed cell
// (breaks 0, option 0) is the peer of the others.
void BM_BucketClickGappedCell(benchmark::State& state)
{
    TLeakBenchPage page(leakPageWidth, leakPageHeight, uint32_t(state.range(1)), LeakArt::empty);
    int32_t index = -1;
    tolv::CMangaLayer* layer = page.doc.addLayer32(index, false, false);
    if (!layer) {
        state.SkipWithError("no layer");
        return;
    }
    page.doc.setActiveLayer(index);
    tolv::CImageTile<tolv::CImage8> lines;
    lines.resize(leakPageWidth, leakPageHeight);
    leakBenchLineArt(lines, leakPageWidth, leakPageHeight, LeakArt::framedCell);
    if (state.range(0) > 0)
        leakBenchCutGaps(lines, int32_t(state.range(0)));
    tolv::CImageTile<tolv::CImage32> art;
    art.resize(leakPageWidth, leakPageHeight);
    for (int32_t y = 0; y < leakPageHeight; ++y)
        for (int32_t x = 0; x < leakPageWidth; ++x)
            if (lines.getPixel8(x, y) != 0)
                art.setPixel(x, y, 0xFF000000u);
    for (auto _ : state) {
        state.PauseTiming();
        layer->image32.copyFrom(art);
        page.history.clear();
        state.ResumeTiming();
        page.events.fillBucket(leakArtSeedX, leakArtSeedY, 0xFF3060C0u);
    }
    if (layer->image32.getPixel32(leakArtSeedX, leakArtSeedY) != 0xFF3060C0u)
        state.SkipWithError("the click filled nothing");
}
BENCHMARK(BM_BucketClickGappedCell)
    ->ArgNames({"breaks", "gap"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first click on a fresh page, as after start: the page is built and the heap handed back to the
// system (malloc_trim) outside the timing, so that the click meets its working memory unmapped as a
// new process does. One click per page; arguments as BM_BucketClickInLayer, whose warm click of the
// same arguments is its peer.
void BM_BucketClickFirst(benchmark::State& state)
{
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto page = std::make_unique<TLeakBenchPage>(int32_t(state.range(0)), int32_t(state.range(1)),
                                                         uint32_t(state.range(2)), LeakArt(state.range(3)));
            page->layer->image8.copyFrom(page->art);
            malloc_trim(0);
            const long before = leakBenchPageFaults();
            state.ResumeTiming();
            page->events.fillBucket(leakArtSeedX, leakArtSeedY, 0xFF000000u);
            state.PauseTiming();
            faults += leakBenchPageFaults() - before;
            if (page->layer->image8.getPixel8(leakArtSeedX, leakArtSeedY) != 255)
                state.SkipWithError("the click filled nothing");
        }
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BucketClickFirst)
    ->ArgNames({"width", "height", "gap", "art"})
    ->Args({leakPageWidth, leakPageHeight, 0, 1})
    ->Args({leakPageWidth, leakPageHeight, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Arg 0: the plain flood fill; 1: the row-cached region fill; both over the whole empty mask.
void BM_WholeRegionFill(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    source.resize(leakBenchSide, leakBenchSide);
    tolv::CImageTile<tolv::CImage8> out;
    for (auto _ : state) {
        state.PauseTiming();
        out.resize(leakBenchSide, leakBenchSide);
        out.clear();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(floodFill(source, out, 1, 1, 255, 0, nullptr));
        } else {
            tolv::CImageRowCache cache(source);
            benchmark::DoNotOptimize(tolv::fillRegionCached(cache, out, 1, 1, 255, 0, nullptr, nullptr));
        }
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(state.iterations()) * leakBenchSide * leakBenchSide / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRegionFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
