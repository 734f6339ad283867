#include <algorithm>

#include <vector>

#include "engine/base/parallel_runner.h"
#include "engine/base/thread_count.h"
#include "engine/document/comic_guide.h"
#include "engine/document/composite_band.h"
#include "engine/document/composite_band_pass.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

constexpr int32_t exportBandRows = 128;

// What differs between the output depths: how a band is emptied and how 32-bit rows of the
// composite and of the crop-mark sheet are converted into it, and with which ops.
template <class Band>
struct TExportDepth;

template <>
struct TExportDepth<CImage1> {
    static constexpr PasteOp plainOp = PASTE_NORMAL;
    static constexpr PasteOp markedOp = PASTE_NORMAL;
    static void fill(CImage1& band, uint32_t) { band.fill(0); }
    static void convert(CImage1& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To1(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage1& band, PasteOp op, CImageTile<CImage32>& marks, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TBlendParam param(slot);
        param.op = op;
        param.blendTiled32To1(band, 0, 0, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage8> {
    static constexpr PasteOp plainOp = PASTE_COPY;
    static constexpr PasteOp markedOp = PASTE_NORMAL_ALPHA;
    static void fill(CImage8& band, uint32_t) { band.fill(0); }
    static void convert(CImage8& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To8(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage8& band, PasteOp op, CImageTile<CImage32>& marks, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TBlendParam param(slot);
        param.op = op;
        param.blendTiled32To8(band, 0, 0, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage32> {
    static constexpr PasteOp plainOp = PASTE_COPY;
    static constexpr PasteOp markedOp = PASTE_NORMAL_ALPHA;
    static void fill(CImage32& band, uint32_t background) { band.fill(background); }
    static void convert(CImage32& band, PasteOp op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TLayerBlend blend;
        blend.op = op;
        blend.blendImageRect32(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage32& band, PasteOp op, CImageTile<CImage32>& marks, int32_t sy, int32_t h,
                             int32_t slot)
    {
        TLayerBlend blend(slot);
        blend.op = op;
        blend.blendTiled32(band, 0, 0, marks, 0, sy, marks.width(), h);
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

// One output band of the rectangle from the composite of document band i: emptied first, so
// that margins show the fill, the composite's rows converted into it and, on a sheet with crop
// marks, the marks' rows of the band drawn over it. False when the band cannot be sized.
template <class Band>
bool exportFillBand(Band& band, const TExportBandSpan& span, const TRect& r, uint32_t background, PasteOp op,
                    const CImage32& composite, CImageTile<CImage32>* marks, int32_t slot)
{
    using Depth = TExportDepth<Band>;
    if (!band.resize(r.w, span.hi - span.lo))
        return false;
    Depth::fill(band, background);
    if (span.rows > 0)
        Depth::convert(band, op, -r.x, span.at, composite, 0, span.from, composite.width, span.rows);
    if (marks)
        Depth::convertMarks(band, op, *marks, span.lo, band.height, slot);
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

// The band loop of every mode: each document band that meets the rectangle is composited and
// turned into a band of the rectangle's width, which goes to the callback. On a stack heavy
// enough for the parallel windows to pay (or when the options force them), windows of bands
// (twice the thread count, at most 24) are made in parallel and handed over in order, so memory
// stays bounded by the window whatever the page's height.
template <class Band>
int32_t exportBands(CMangaDocument& document, const TExportOptions& options, int32_t (*callback)(Band&, void*),
                    void* user)
{
    using Depth = TExportDepth<Band>;
    TRect r = options.rect;
    bool marked = false;
    switch (options.mode) {
    case TExportOptions::modeDocument:
        r = TRect(0, 0, document.width, document.height);
        break;
    case TExportOptions::modeFinishedPage:
    case TExportOptions::modeBleed:
        break;
    case TExportOptions::modeCropMarks:
    case TExportOptions::modePaper:
        marked = true;
        break;
    default:
        return -1;
    }
    if (r.w <= 0 || r.h <= 0)
        return -1;
    CImageTile<CImage32> marks;
    if (marked) {
        if (!marks.resize(r.w, r.h))
            return -1;
        document.comicGuide.drawCropMarks(marks, int32_t(document.getDpi()), options.centerMarks != 0);
    }
    const PasteOp op = marked ? Depth::markedOp : Depth::plainOp;
    const int32_t count = (document.height + exportBandRows - 1) / exportBandRows;
    std::vector<TExportBandSpan> spans;
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < count; ++i) {
        TExportBandSpan span;
        if (span.place(r, document.height, i, count)) {
            spans.push_back(span);
            numbers.push_back(i);
        }
    }
    const bool parallel = options.bandLoop == EExportBandLoop::chosen
        ? document.exportsBandsInParallel()
        : options.bandLoop == EExportBandLoop::parallel && isMultiThreadEnabled();
    if (!parallel) {
        CImage32 composite;
        // One band for the whole loop, as one composite: a fresh band of a wide page is a fresh
        // mapping whose pages all fault in on its first fill, which costs about as much as the
        // band's compositing and copy on a light stack.
        Band band;
        for (size_t k = 0; k < spans.size(); ++k) {
            if ((composite.width != document.width || composite.height != exportBandRows)
                && !composite.resize(document.width, exportBandRows))
                return -2;
            renderDocumentBand(document, composite, options, numbers[k], 0);
            if (!exportFillBand(band, spans[k], r, options.background, op, composite, marked ? &marks : nullptr, -1))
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
    window.marks = marked ? &marks : nullptr;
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
    CCompositeBandPass<decltype(store)> pass(document, options, document.width, store);
    for (size_t first = 0; first < spans.size(); first += windowSize) {
        const size_t size = std::min(windowSize, spans.size() - first);
        window.first = int32_t(first);
        std::fill(window.made.begin(), window.made.end(), uint8_t(exportNoComposite));
        pass.run(std::vector<int32_t>(numbers.begin() + ptrdiff_t(first), numbers.begin() + ptrdiff_t(first + size)),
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

bool CMangaDocument::exportBandsPayInParallel(int32_t visibleLayers, int64_t pagePixels)
{
    return visibleLayers >= exportParallelMinLayers && visibleLayers * pagePixels >= exportParallelMinLayerPixels;
}

bool CMangaDocument::exportsBandsInParallel() const
{
    if (!isMultiThreadEnabled())
        return false;
    int32_t visible = 0;
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer && layer->attributes.visible && !layer->isFolder())
            ++visible;
    }
    return exportBandsPayInParallel(visible, int64_t(width) * height);
}

int32_t CMangaDocument::renderExportBands1(const TExportOptions& options, ExportBand1 callback, void* user)
{
    return exportBands(*this, options, callback, user);
}

int32_t CMangaDocument::renderExportBands8(const TExportOptions& options, ExportBand8 callback, void* user)
{
    return exportBands(*this, options, callback, user);
}

int32_t CMangaDocument::renderExportBands32(const TExportOptions& options, ExportBand32 callback, void* user)
{
    return exportBands(*this, options, callback, user);
}

} // namespace tolv
