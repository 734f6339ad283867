#include "engine/composite/export_bands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/base/parallel_runner.h"
#include "engine/base/thread_count.h"
#include "engine/composite/composite_band.h"
#include "engine/composite/composite_band_pass.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

constexpr int32_t exportBandRows = 128;
// Rows of a band composited as one job when the bands go one by one on all threads: eight jobs a
// band, each piece's image small enough to stay in the core's cache.
constexpr int32_t exportPieceRows = 16;

// What differs between the output depths: how a band is emptied and how 32-bit rows of the
// composite and of the crop-mark sheet are converted into it, and with which ops.
template <class Band>
struct TExportDepth;

// The 1- and 8-bit bands empty to no ink, every byte of their rows (a 1-bit row's bits past the
// width too, which a PNG row carries).
template <class Band>
void exportClearRows(Band& band, int32_t y, int32_t h)
{
    if (h > 0)
        std::memset(band.rowWrite(y), 0, size_t(band.stride) * size_t(h));
}

template <>
struct TExportDepth<CImage1> {
    static constexpr PasteOp plainOp = PASTE_NORMAL;
    static constexpr PasteOp markedOp = PASTE_NORMAL;
    static void fillRows(CImage1& band, int32_t y, int32_t h, uint32_t) { exportClearRows(band, y, h); }
    static void convert(CImage1& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To1(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage1& band, PasteOp op, CImageTile<CImage32>& marks, int32_t dy, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TBlendParam param(slot);
        param.op = op;
        param.blendTiled32To1(band, 0, dy, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage8> {
    static constexpr PasteOp plainOp = PASTE_COPY;
    static constexpr PasteOp markedOp = PASTE_NORMAL_ALPHA;
    static void fillRows(CImage8& band, int32_t y, int32_t h, uint32_t) { exportClearRows(band, y, h); }
    static void convert(CImage8& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To8(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage8& band, PasteOp op, CImageTile<CImage32>& marks, int32_t dy, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TBlendParam param(slot);
        param.op = op;
        param.blendTiled32To8(band, 0, dy, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage32> {
    static constexpr PasteOp plainOp = PASTE_COPY;
    static constexpr PasteOp markedOp = PASTE_NORMAL_ALPHA;
    static void fillRows(CImage32& band, int32_t y, int32_t h, uint32_t background)
    {
        if (h > 0)
            fillPixels32(band.rowWrite(y), size_t(band.stride) * size_t(h), background);
    }
    static void convert(CImage32& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TLayerBlend blend;
        blend.op = op;
        blend.blendImageRect32(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage32& band, PasteOp op, CImageTile<CImage32>& marks, int32_t dy, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TLayerBlend blend(slot);
        blend.op = op;
        blend.blendTiled32(band, 0, dy, marks, 0, sy, marks.width(), h);
    }
};

// Where document band i lands in the export rectangle r of a document H rows high, split into
// count bands: the band covers rectangle rows lo .. hi - 1, the rows above the document
// joining the first band and those below it the last. The document rows of the band go to band
// row at, taken from composite row from. False for a band that does not meet the rectangle.
struct TExportBandSpan {
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t at = 0;
    int32_t from = 0;
    int32_t rows = 0;

    bool place(const TRect& r, int32_t docH, int32_t i, int32_t count)
    {
        const int32_t t = i * exportBandRows;
        lo = std::clamp(i == 0 ? 0 : t - r.y, 0, r.h);
        hi = std::clamp(i == count - 1 ? r.h : t + exportBandRows - r.y, 0, r.h);
        if (hi <= lo)
            return false;
        const int32_t top = std::max(t, lo + r.y);
        const int32_t bottom = std::min({t + exportBandRows, docH, hi + r.y});
        at = top - r.y - lo;
        from = top - t;
        rows = std::max(0, bottom - top);
        return true;
    }
};

// Rows b0 .. b1 - 1 of an output band of the rectangle, as exportFillBand leaves them: emptied
// first, so that margins show the fill, the rows of the composite that land there converted into
// them and, on a sheet with crop marks, the marks' rows drawn over them. The composite holds the
// rows of document band i from row top of that band on; without one only the fill and the marks
// go in.
template <class Band>
void exportFillRows(Band& band, const TExportBandSpan& span, const TRect& r, uint32_t background, PasteOp op,
                    const CImage32* composite, int32_t top, CImageTile<CImage32>* marks, int32_t slot, int32_t b0,
                    int32_t b1)
{
    using Depth = TExportDepth<Band>;
    Depth::fillRows(band, b0, b1 - b0, background);
    if (composite) {
        // Band row b shows row from + b - at of the document band.
        const int32_t c0 = std::max({span.from + std::max(b0, span.at) - span.at, top, span.from});
        const int32_t c1 = std::min({span.from + b1 - span.at, top + composite->height, span.from + span.rows});
        if (c1 > c0)
            Depth::convert(band, op, -r.x, span.at + c0 - span.from, *composite, 0, c0 - top, composite->width,
                           c1 - c0);
    }
    if (marks)
        Depth::convertMarks(band, op, *marks, b0, span.lo + b0, b1 - b0, slot);
}

// One output band of the rectangle from the composite of document band i: emptied first, so
// that margins show the fill, the composite's rows converted into it and, on a sheet with crop
// marks, the marks' rows of the band drawn over it. False when the band cannot be sized.
template <class Band>
bool exportFillBand(Band& band, const TExportBandSpan& span, const TRect& r, uint32_t background, PasteOp op,
                    const CImage32& composite, CImageTile<CImage32>* marks, int32_t slot)
{
    if (!band.resize(r.w, span.hi - span.lo))
        return false;
    exportFillRows(band, span, r, background, op, &composite, 0, marks, slot, 0, band.height);
    return true;
}

// The bands of one window made on the parallel for-each, each in its own output band, before
// the callbacks take them in order on the calling thread.
template <class Band>
struct TExportWindow {
    const std::vector<TExportBandSpan>* spans = nullptr;
    int32_t first = 0; // index in spans of the window's first band
    const TRect* r = nullptr;
    uint32_t background = 0;
    PasteOp op = PASTE_COPY;
    CImageTile<CImage32>* marks = nullptr;
    std::vector<Band> bands;
    // What became of each band of the window: a job whose composite image could not be sized
    // never reaches the store and leaves exportNoComposite.
    std::vector<uint8_t> made;
};

enum EExportBandMade : uint8_t { exportNoComposite = 0, exportBandMade = 1, exportNoBand = 2 };

// The band-by-band loop with the multi-thread switch on: each band is composited in pieces of
// exportPieceRows rows on the parallel for-each, every piece in its job slot's image and turned
// into the output band's rows it owns on the worker, while rows of the band that no document row
// reaches (margins above and below the page) are made on the calling thread; then the callback
// takes the band. The band and one small image per slot are all the memory it adds, and a light
// stack, whose band composites in less time than the parallel windows take to fault in their fresh
// bands, still has every thread compositing. 0, or -2 when a piece's image cannot be sized, -1
// when the band cannot, or the callback's answer.
template <class Band>
int32_t exportBandsInPieces(const TLayerStack& pass, const TRenderOptions& options, const TRect& r, PasteOp op,
                            const std::vector<TExportBandSpan>& spans, const std::vector<int32_t>& numbers,
                            CImageTile<CImage32>* marks, int32_t (*callback)(Band&, void*), void* user)
{
    constexpr int32_t piecesPerBand = exportBandRows / exportPieceRows;
    std::array<CImage32, parallelBatchSize> images;
    Band band;
    const TExportBandSpan* span = nullptr;
    int32_t firstPiece = 0;
    std::atomic<bool> noImage{false};
    const auto piece = [&](int32_t m, int32_t slot) {
        CImage32& image = images[size_t(slot)];
        if ((image.width != pass.width || image.height != exportPieceRows)
            && !image.resize(pass.width, exportPieceRows)) {
            noImage.store(true);
            return;
        }
        compositePassBand(pass, image, options, m, 0, slot);
        // The band rows this piece's document rows land on.
        const int32_t top = (m - firstPiece) * exportPieceRows;
        const int32_t c0 = std::max(top, span->from);
        const int32_t c1 = std::min(top + exportPieceRows, span->from + span->rows);
        exportFillRows(band, *span, r, options.background, op, &image, top, marks, slot, span->at + c0 - span->from,
                       span->at + c1 - span->from);
    };
    CCompositeBandPass<decltype(piece)> bandPass(pass, options, pass.width, piece);
    std::vector<int32_t> pieces;
    for (size_t k = 0; k < spans.size(); ++k) {
        span = &spans[k];
        if (!band.resize(r.w, span->hi - span->lo))
            return -1;
        exportFillRows(band, *span, r, options.background, op, nullptr, 0, marks, -1, 0, span->at);
        exportFillRows(band, *span, r, options.background, op, nullptr, 0, marks, -1, span->at + span->rows,
                       band.height);
        firstPiece = numbers[k] * piecesPerBand;
        pieces.clear();
        if (span->rows > 0)
            for (int32_t p = span->from / exportPieceRows; p <= (span->from + span->rows - 1) / exportPieceRows; ++p)
                pieces.push_back(firstPiece + p);
        bandPass.run(pieces, nullptr);
        if (noImage.load())
            return -2;
        if (const int32_t result = callback(band, user))
            return result;
    }
    return 0;
}

// The band loop of every export: each page band that meets the rectangle is composited and
// turned into a band of the rectangle's width, which goes to the callback. On a stack heavy
// enough for the parallel windows to pay (or when the run forces them), windows of bands (twice
// the thread count, at most 24) are made in parallel and handed over in order, so memory stays
// bounded by the window whatever the page's height.
template <class Band>
int32_t exportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                    int32_t (*callback)(Band&, void*), void* user)
{
    using Depth = TExportDepth<Band>;
    const TRect r = run.rect;
    if (r.w <= 0 || r.h <= 0)
        return -1;
    const CBandPassStack passStack(stack, options.folderId);
    const TLayerStack& pass = passStack.stack();
    CImageTile<CImage32>* marks = run.marks;
    const bool marked = marks != nullptr;
    const PasteOp op = marked ? Depth::markedOp : Depth::plainOp;
    const int32_t count = (pass.height + exportBandRows - 1) / exportBandRows;
    std::vector<TExportBandSpan> spans;
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < count; ++i) {
        TExportBandSpan span;
        if (span.place(r, pass.height, i, count)) {
            spans.push_back(span);
            numbers.push_back(i);
        }
    }
    const bool parallel = run.loop == EExportBandLoop::chosen
        ? exportsBandsInParallel(pass)
        : run.loop == EExportBandLoop::parallel && isMultiThreadEnabled();
    if (!parallel && isMultiThreadEnabled() && run.loop != EExportBandLoop::serial)
        return exportBandsInPieces(pass, options, r, op, spans, numbers, marks, callback, user);
    if (!parallel) {
        CImage32 composite;
        // One band for the whole loop, as one composite: a fresh band of a wide page is a fresh
        // mapping whose pages all fault in on its first fill, which costs about as much as the
        // band's compositing and copy on a light stack.
        Band band;
        for (size_t k = 0; k < spans.size(); ++k) {
            if ((composite.width != pass.width || composite.height != exportBandRows)
                && !composite.resize(pass.width, exportBandRows))
                return -2;
            compositePassBand(pass, composite, options, numbers[k], 0, -1);
            if (!exportFillBand(band, spans[k], r, options.background, op, composite, marks, -1))
                return -1;
            if (const int32_t result = callback(band, user))
                return result;
        }
        return 0;
    }
    TExportWindow<Band> window;
    window.spans = &spans;
    window.r = &r;
    window.background = options.background;
    window.op = op;
    window.marks = marks;
    const auto windowSize = size_t(std::min(2 * filterThreadCount(), 2 * parallelBatchSize));
    window.bands.resize(windowSize);
    window.made.resize(windowSize);
    // Band numbers are consecutive, so a band's place in the window is its number less the first's.
    const auto store = [&window, &numbers](const CImage32& composite, int32_t n, int32_t slot) {
        const size_t k = size_t(n - numbers[size_t(window.first)]);
        window.made[k] = exportFillBand(window.bands[k], (*window.spans)[size_t(window.first) + k], *window.r,
                                        window.background, window.op, composite, window.marks, slot)
            ? exportBandMade
            : exportNoBand;
    };
    CCompositeBandPass<decltype(store)> bandPass(pass, options, pass.width, store);
    for (size_t first = 0; first < spans.size(); first += windowSize) {
        const size_t size = std::min(windowSize, spans.size() - first);
        window.first = int32_t(first);
        std::fill(window.made.begin(), window.made.end(), uint8_t(exportNoComposite));
        bandPass.run(
            std::vector<int32_t>(numbers.begin() + ptrdiff_t(first), numbers.begin() + ptrdiff_t(first + size)),
            nullptr);
        for (size_t k = 0; k < size; ++k) {
            if (window.made[k] != exportBandMade)
                return window.made[k] == exportNoComposite ? -2 : -1;
            if (const int32_t result = callback(window.bands[k], user))
                return result;
        }
    }
    return 0;
}

} // namespace

// Below the bound the bands still go one by one with each band's rows composited in parallel
// pieces, which on one layer of 4096^2 took 0.3 to 0.45 times the calling thread's time (load 5);
// above it the windows stay ahead of the pieces: 0.83 times their time on 20 layers of 4096^2, 0.86
// on the 4000 x 3000 page of 20 layers.
bool exportBandsPayInParallel(int32_t visibleLayers, int64_t pagePixels)
{
    return visibleLayers >= exportParallelMinLayers && visibleLayers * pagePixels >= exportParallelMinLayerPixels;
}

bool exportsBandsInParallel(const TLayerStack& stack)
{
    if (!isMultiThreadEnabled())
        return false;
    int32_t visible = 0;
    for (int32_t i = 0; i < stack.count(); ++i) {
        const TStackLayer* layer = stack.at(i);
        if (layer && layer->attributes->visible && !layer->isFolder())
            ++visible;
    }
    return exportBandsPayInParallel(visible, int64_t(stack.width) * stack.height);
}

int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand1 callback, void* user)
{
    return exportBands(stack, options, run, callback, user);
}

int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand8 callback, void* user)
{
    return exportBands(stack, options, run, callback, user);
}

int32_t renderExportBands(const TLayerStack& stack, const TRenderOptions& options, const TExportBandRun& run,
                          ExportBand32 callback, void* user)
{
    return exportBands(stack, options, run, callback, user);
}

} // namespace tolv
