#include <algorithm>

#include "engine/document/comic_guide.h"
#include "engine/document/composite_band.h"
#include "engine/document/manga_document.h"

namespace tolv {

namespace {

constexpr int32_t exportBandRows = 128;

// What differs between the output depths: how a band is emptied and how 32-bit rows of the
// composite and of the crop-mark sheet are converted into it, and with which ops.
template <class Band>
struct TExportDepth;

template <>
struct TExportDepth<CImage1> {
    static constexpr int32_t plainOp = PASTE_NORMAL;
    static constexpr int32_t markedOp = PASTE_NORMAL;
    static void fill(CImage1& band, uint32_t) { band.fill(0); }
    static void convert(CImage1& band, int32_t op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To1(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage1& band, int32_t op, CImageTile<CImage32>& marks, int32_t sy, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendTiled32To1(band, 0, 0, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage8> {
    static constexpr int32_t plainOp = PASTE_COPY;
    static constexpr int32_t markedOp = PASTE_NORMAL_ALPHA;
    static void fill(CImage8& band, uint32_t) { band.fill(0); }
    static void convert(CImage8& band, int32_t op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                        int32_t w, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendImageRect32To8(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage8& band, int32_t op, CImageTile<CImage32>& marks, int32_t sy, int32_t h)
    {
        TBlendParam param;
        param.op = op;
        param.blendTiled32To8(band, 0, 0, marks, 0, sy, marks.width(), h);
    }
};

template <>
struct TExportDepth<CImage32> {
    static constexpr int32_t plainOp = PASTE_COPY;
    static constexpr int32_t markedOp = PASTE_NORMAL_ALPHA;
    static void fill(CImage32& band, uint32_t background) { band.fill(background); }
    static void convert(CImage32& band, int32_t op, int32_t dx, int32_t dy, const CImage32& src, int32_t sx,
                        int32_t sy, int32_t w, int32_t h)
    {
        TLayerBlend blend;
        blend.op = op;
        blend.blendImageRect32(band, dx, dy, src, sx, sy, w, h);
    }
    static void convertMarks(CImage32& band, int32_t op, CImageTile<CImage32>& marks, int32_t sy, int32_t h)
    {
        TLayerBlend blend;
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

// The band loop of every mode: each document band that meets the rectangle is composited, its
// rows converted into a band of the rectangle's width (emptied first, so that margins show the
// fill) and, on a sheet with crop marks, the marks' rows of the band drawn over it; then the
// band goes to the callback.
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
    const int32_t op = marked ? Depth::markedOp : Depth::plainOp;
    const int32_t count = (document.height + exportBandRows - 1) / exportBandRows;
    CImage32 composite;
    for (int32_t i = 0; i < count; ++i) {
        TExportBandSpan span;
        if (!span.place(r, document.height, i, count))
            continue;
        Band band;
        if (!band.resize(r.w, span.hi - span.lo))
            return -1;
        Depth::fill(band, options.background);
        if ((composite.width != document.width || composite.height != exportBandRows) &&
            !composite.resize(document.width, exportBandRows))
            return -2;
        renderDocumentBand(document, composite, options, i, 0);
        if (span.rows > 0)
            Depth::convert(band, op, -r.x, span.at, composite, 0, span.from, document.width, span.rows);
        if (marked)
            Depth::convertMarks(band, op, marks, span.lo, band.height);
        if (const int32_t result = callback(band, user))
            return result;
    }
    return 0;
}

} // namespace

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
