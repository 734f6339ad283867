#include "engine/vector/vector_content_render.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numeric.h"
#include "engine/base/unit_conversion.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pyramid/pyramid_level.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

constexpr uint32_t comicGuideBlue = 0xFF0040FFu;
constexpr uint8_t comicGuideOpacity = 96;
constexpr uint32_t comicCropBlack = 0xFF000000u;

void vectorContentSize(const CMangaVector& object, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (object.bpp == 32) {
        w = object.image32.width();
        h = object.image32.height();
    } else if (object.bpp == 8) {
        w = object.image8.width();
        h = object.image8.height();
    } else if (object.bpp == 1) {
        w = object.image1.width();
        h = object.image1.height();
    }
}

// A one-pixel outline and a second one a pixel larger on every side, centred at (cx, cy).
void comicGuideBox(CImage32& target, double cx, double cy, double w, double h)
{
    const auto x = int32_t(cx - w / 2);
    const auto y = int32_t(cy - h / 2);
    target.drawRectOutline(x, y, int32_t(w), int32_t(h), comicGuideBlue, comicGuideOpacity);
    target.drawRectOutline(x - 1, y - 1, int32_t(w) + 2, int32_t(h) + 2, comicGuideBlue, comicGuideOpacity);
}

// Crop marks are three pixels wide; a mark is vertical or horizontal.
void comicCropLine(CImage32& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (x0 == x1)
        target.drawLine3Cols(x0, y0, x1, y1, comicCropBlack, 255);
    else
        target.drawLine3Rows(x0, y0, x1, y1, comicCropBlack, 255);
}

struct TComicPage {
    double cx;
    double cy;
    double innerW;
    double innerH;
    double outerW;
    double outerH;
    double cut;
};

void comicPageGuides(CImage32& target, const TComicPage& page, double arm)
{
    comicGuideBox(target, page.cx, page.cy, page.innerW, page.innerH);
    comicGuideBox(target, page.cx, page.cy, page.outerW, page.outerH);
    comicGuideBox(target, page.cx, page.cy, page.outerW + 2 * page.cut, page.outerH + 2 * page.cut);
    target.drawLine2Rows(int32_t(page.cx - arm), int32_t(page.cy), int32_t(page.cx + arm), int32_t(page.cy),
                         comicGuideBlue, comicGuideOpacity);
    target.drawLine2Cols(int32_t(page.cx), int32_t(page.cy - arm), int32_t(page.cx), int32_t(page.cy + arm),
                         comicGuideBlue, comicGuideOpacity);
}

} // namespace

namespace {

// Where the content's first tile lies in the target and each tile's size there.
struct TContentPlacement {
    double fx = 0.0;
    double fy = 0.0;
    // Target pixels per content pixel, horizontally and vertically.
    double scaleH = 0.0;
    double scaleV = 0.0;
    double tileW = 0.0;
    double tileH = 0.0;
    int32_t sourceW = 0;
    int32_t sourceH = 0;
};

bool vectorContentPlacement(const CMangaVector& object, const TVectorRenderParam& param, TContentPlacement& out)
{
    vectorContentSize(object, out.sourceW, out.sourceH);
    if (out.sourceW <= 0 || out.sourceH <= 0)
        return false;
    double ratio = 1.0;
    if (object.prop.kind == CMangaVector::kindImage && object.prop.dpi != 0)
        ratio =
            (object.document ? double(object.document->pageDpi()) : double(IVectorPage::defaultDpi)) / object.prop.dpi;
    out.fx = object.rect.x * param.scaleX + param.offsetX;
    out.fy = object.rect.y * param.scaleY + param.offsetY;
    out.scaleH = object.prop.zoomX * param.scaleX * ratio;
    out.scaleV = object.prop.zoomY * param.scaleY * ratio;
    out.tileW = out.sourceW * out.scaleH;
    out.tileH = out.sourceH * out.scaleV;
    return true;
}

// The image one repeat is drawn from and its size in the target. Reduced by more than half, the
// content comes from the level whose remaining factor lies in (0.5, 1], so that a reduced view
// reads at most about four times the pixels it writes; at 1/128 and below, or without that
// level, from the image itself. The level is chosen by the horizontal scale; the height follows
// the vertical one on every path, as the frame and the bounds do.
struct TContentSource {
    CImageTile<CImage32>* image32 = nullptr;
    CImageTile<CImage8>* image8 = nullptr;
    CImageTile<CImage1>* image1 = nullptr;
    int32_t sourceW = 0;
    int32_t sourceH = 0;
    double drawnW = 0.0;
    double drawnH = 0.0;
};

// Level k of the pyramid when it exists and is sized for the current image.
template <class Pyramid>
typename Pyramid::Level* vectorContentLevel(const Pyramid& levels, int32_t k)
{
    typename Pyramid::Level* level = levels.levelAt(k);
    const auto* base = levels.base();
    if (!level || !base || level->width() != Pyramid::levelSide(base->width(), k)
        || level->height() != Pyramid::levelSide(base->height(), k))
        return nullptr;
    return level;
}

TContentSource vectorContentSource(const CMangaVector& object, const TContentPlacement& at)
{
    // The images are only read; their row buffers are what the blends write.
    TContentSource source;
    source.image32 = object.bpp == 32 ? object.levels32.base() : nullptr;
    source.image8 = object.bpp == 8 ? object.levels8.base() : nullptr;
    source.image1 = object.bpp == 1 ? object.levels1.base() : nullptr;
    source.sourceW = at.sourceW;
    source.sourceH = at.sourceH;
    source.drawnW = at.tileW;
    source.drawnH = at.tileH;
    double levelScale = 1.0;
    double factor = at.scaleH;
    const int32_t k = pyramidLevelForScale(at.scaleH, levelScale, factor);
    if (k < 1 || k >= CMipmapTile::levelCount - 1)
        return source;
    if (object.bpp == 32) {
        CImageTile<CImage32>* level = vectorContentLevel(object.levels32, k);
        if (!level)
            return source;
        source.image32 = level;
        source.sourceW = level->width();
        source.sourceH = level->height();
    } else {
        CImageTile<CImage8>* level8 =
            object.bpp == 8 ? vectorContentLevel(object.levels8, k) : vectorContentLevel(object.levels1, k);
        if (!level8)
            return source;
        source.image8 = level8;
        source.image1 = nullptr;
        source.sourceW = level8->width();
        source.sourceH = level8->height();
    }
    source.drawnW = source.sourceW * factor;
    source.drawnH = source.sourceH * factor * (at.scaleV / at.scaleH);
    return source;
}

// One repeat at (x, y): unscaled when it keeps its size, else scaled to the truncated size.
void drawVectorContentTile(TLayerBlend& blend, CImage32& target, const TContentSource& source, int32_t x, int32_t y)
{
    const bool unscaled = source.drawnW == source.sourceW && source.drawnH == source.sourceH;
    const int32_t w = saturateToInt32(source.drawnW);
    const int32_t h = saturateToInt32(source.drawnH);
    if (source.image32) {
        if (unscaled)
            blend.blendImage(target, x, y, *source.image32);
        else
            blend.blendScaled32(target, x, y, w, h, *source.image32, 0, 0, source.sourceW, source.sourceH);
    } else if (source.image8) {
        if (unscaled)
            blend.blendImage8(target, x, y, *source.image8);
        else
            blend.blendScaled8(target, x, y, w, h, *source.image8, 0, 0, source.sourceW, source.sourceH);
    } else if (source.image1) {
        if (unscaled)
            blend.blendImage1(target, x, y, *source.image1);
        else
            blend.blendScaled1(target, x, y, w, h, *source.image1, 0, 0, source.sourceW, source.sourceH);
    }
}

// The repeats 0 .. count - 1 of the given step from origin that can reach [0, limit): the
// others are not visited, so that a repeat count read from a file costs no more than the target.
// None for a step that is not positive, as such a repeat has no pixels.
void vectorVisibleRepeats(double origin, double step, int32_t count, int32_t limit, int32_t& first, int32_t& last)
{
    first = 0;
    last = 0;
    if (!(step > 0.0) || !std::isfinite(origin))
        return;
    first = int32_t(clampReal(std::floor(-origin / step) - 1, 0.0, double(count)));
    last = int32_t(clampReal(std::ceil((limit - origin) / step) + 1, 0.0, double(count)));
}

} // namespace

void renderVectorImageContent(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                              int32_t slot)
{
    TContentPlacement at;
    if (!vectorContentPlacement(object, param, at))
        return;
    TLayerBlend blend(slot);
    blend.op = PASTE_NORMAL_ALPHA;
    blend.opacity = object.prop.alpha;
    blend.color = object.prop.color;
    const TContentSource source = vectorContentSource(object, at);
    const bool isImage = object.prop.kind == CMangaVector::kindImage;
    int32_t colFirst = 0;
    int32_t colLast = 0;
    int32_t rowFirst = 0;
    int32_t rowLast = 0;
    vectorVisibleRepeats(at.fx, source.drawnW, isImage ? std::max(object.prop.repeatX, 1) : 1, target.width, colFirst,
                         colLast);
    vectorVisibleRepeats(at.fy, source.drawnH, isImage ? std::max(object.prop.repeatY, 1) : 1, target.height, rowFirst,
                         rowLast);
    for (int32_t n = rowFirst; n < rowLast; ++n)
        for (int32_t i = colFirst; i < colLast; ++i)
            drawVectorContentTile(blend, target, source, saturateToInt32(std::floor(at.fx + i * source.drawnW)),
                                  saturateToInt32(std::floor(at.fy + n * source.drawnH)));
}

void vectorContentFrame(const CMangaVector& object, const TVectorRenderParam& param, TPointList& out)
{
    out.clear();
    TContentPlacement at;
    if (!vectorContentPlacement(object, param, at))
        return;
    const double a = at.tileW;
    const double b = at.tileH;
    out = {{at.fx, at.fy},         {at.fx + a / 2, at.fy},     {at.fx + a, at.fy}, {at.fx + a, at.fy + b / 2},
           {at.fx + a, at.fy + b}, {at.fx + a / 2, at.fy + b}, {at.fx, at.fy + b}, {at.fx, at.fy + b / 2},
           {at.fx, at.fy}};
}

void renderVectorComicFrame(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param)
{
    if (!object.document)
        return;
    const auto dpi = int32_t(object.document->pageDpi());
    const TComicFrameSettings& f = object.prop.comicFrame;
    const auto lenX = [&](double cm) { return cmToPixel(cm, dpi) * param.scaleX; };
    const auto lenY = [&](double cm) { return cmToPixel(cm, dpi) * param.scaleY; };
    const double cx = object.document->pageWidth() * param.scaleX / 2 + param.offsetX;
    const double cy = object.document->pageHeight() * param.scaleY / 2 + param.offsetY;
    const double ow = lenX(f.outerWidth);
    const double oh = lenY(f.outerHeight);
    const double c = lenX(f.cutSize);
    const double s = lenX(2.0);
    const double e = lenX(1.0);
    const double o = f.open ? lenX(f.openOffset) : 0.0;
    TComicPage page{cx, cy, lenX(f.innerWidth), lenY(f.innerHeight), ow, oh, c};
    if (!param.finalOutput) {
        if (f.open) {
            for (double pageX : {cx - ow / 2 - o, cx + ow / 2 + o}) {
                page.cx = pageX;
                comicPageGuides(target, page, e);
            }
        } else {
            comicPageGuides(target, page, e);
        }
    }
    const double halfW = f.open ? ow + o : ow / 2;
    const auto bl = int32_t(cx - halfW - c);
    const auto br = int32_t(cx + halfW + c);
    const auto bt = int32_t(cy - oh / 2 - c);
    const auto bb = int32_t(cy + oh / 2 + c);
    const auto tl = int32_t(cx - halfW);
    const auto tr = int32_t(cx + halfW);
    const auto tt = int32_t(cy - oh / 2);
    const auto tb = int32_t(cy + oh / 2);
    const auto is = int32_t(s);
    // Corner marks: two vertical lines beyond the top or bottom bleed edge, two horizontal ones
    // beyond the left or right bleed edge.
    for (int32_t top : {1, 0}) {
        const int32_t edgeY = top ? bt : bb;
        const int32_t markY = top ? bt - is : bb + is;
        for (int32_t x : {bl, tl, tr, br})
            comicCropLine(target, x, edgeY, x, markY);
    }
    for (int32_t left : {1, 0}) {
        const int32_t edgeX = left ? bl : br;
        const int32_t markX = left ? bl - is : br + is;
        for (int32_t y : {bt, tt, tb, bb})
            comicCropLine(target, edgeX, y, markX, y);
    }
    // Centre marks.
    comicCropLine(target, bl - is, int32_t(cy), bl, int32_t(cy));
    comicCropLine(target, br + is, int32_t(cy), br, int32_t(cy));
    const auto centreX = [&](double x) {
        comicCropLine(target, int32_t(x), bt - is, int32_t(x), bt);
        comicCropLine(target, int32_t(x), bb + is, int32_t(x), bb);
    };
    if (f.open) {
        centreX(cx - ow / 2 - o);
        centreX(cx + ow / 2 + o);
    } else {
        centreX(cx);
    }
}

} // namespace tolv
