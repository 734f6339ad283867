/*
 * Draws a vector object's stored pixels, or a comic page's guides and crop marks, into a 32-bit
 * target image. Image content and its outline take their position and size from one placement
 * step, so both follow the same zoom, dpi and view scale; the outline keeps the fractions that the
 * drawing rounds off. The comic frame ignores the object's own rectangle: its lengths are
 * converted from centimetres through the document's dpi and laid out about the centre of the
 * document.
 */
#include "engine/document/vector_content_render.h"

#include <algorithm>
#include <cmath>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_vector.h"

namespace tolv {

namespace {

// Guides are blended at 96 of 255 so that the artwork shows through them; crop marks are drawn at
// full opacity.
constexpr uint32_t comicGuideBlue = 0xFF0040FFu;
constexpr uint8_t comicGuideOpacity = 96;
constexpr uint32_t comicCropBlack = 0xFF000000u;

// The source pixel of the content as a colour: 32-bit pixels as they are, 8-bit and 1-bit
// pixels as the object's colour with the value as its alpha.
uint32_t vectorContentPixel(const CMangaVector& object, int32_t x, int32_t y)
{
    // The top byte of the object's colour is dropped, so that the pixel value alone supplies the
    // alpha of 8-bit and 1-bit content.
    const uint32_t rgb = object.prop.color & 0x00FFFFFFu;
    switch (object.bpp) {
    case 32:
        return object.image32.getPixel32(x, y);
    case 8:
        return rgb | (uint32_t(object.image8.getPixel8(x, y)) << 24);
    case 1:
        return object.image1.getPixel1(x, y) ? (rgb | 0xFF000000u) : 0u;
    default:
        return 0u;
    }
}

// Draws the whole content scaled to dw x dh at (dx, dy): each target pixel takes the nearest
// source pixel, found by 16.16 steps from the clipped start.
void vectorBlendScaled(const CMangaVector& object, CImage32& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                       int32_t sw, int32_t sh)
{
    // Also guards the divisions below: a tile scaled to less than one pixel arrives here with a
    // size of 0.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const int32_t x0 = std::max(dx, 0);
    const int32_t y0 = std::max(dy, 0);
    // The sum is made in 64 bits, so that a far offset plus a large size cannot overflow before it
    // is clipped to the target.
    const int32_t x1 = std::min<int64_t>(int64_t(dx) + dw, target.width);
    const int32_t y1 = std::min<int64_t>(int64_t(dy) + dh, target.height);
    // Source pixels per target pixel in 16.16: 100 source columns drawn 50 wide give a step of
    // 131072, so target column 10 takes source column 20.
    const int64_t stepX = (int64_t(sw) << 16) / dw;
    const int64_t stepY = (int64_t(sh) << 16) / dh;
    for (int32_t y = y0; y < y1; ++y) {
        // Counted from dy and not from the clipped y0, so that content starting above the target
        // still shows the right rows.
        const auto sy = int32_t(std::min<int64_t>((int64_t(y - dy) * stepY) >> 16, sh - 1));
        for (int32_t x = x0; x < x1; ++x) {
            const auto sx = int32_t(std::min<int64_t>((int64_t(x - dx) * stepX) >> 16, sw - 1));
            const uint32_t pixel = vectorContentPixel(object, sx, sy);
            if (pixel >> 24)
                target.blendPixel(x, y, pixel, object.prop.alpha);
        }
    }
}

// An unknown depth leaves both sizes at 0, which the placement step reports as nothing to draw.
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
    // With cx 100 and w 50 the two outlines start at columns 75 and 74 and are 50 and 52 wide.
    const auto x = int32_t(cx - w / 2);
    const auto y = int32_t(cy - h / 2);
    target.drawRectOutline(x, y, int32_t(w), int32_t(h), comicGuideBlue, comicGuideOpacity);
    target.drawRectOutline(x - 1, y - 1, int32_t(w) + 2, int32_t(h) + 2, comicGuideBlue, comicGuideOpacity);
}

// Three pixels wide: the line, one column (or row) before and one after it.
void comicCropLine(CImage32& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The line is thickened across its direction, so the ends must share a column or a row.
    const bool vertical = x0 == x1;
    for (int32_t d = -1; d <= 1; ++d)
        target.drawLine(x0 + (vertical ? d : 0), y0 + (vertical ? 0 : d), x1 + (vertical ? d : 0),
                        y1 + (vertical ? 0 : d), comicCropBlack, 255);
}

// One page in target pixels: its centre, its inner and outer sizes, and the cut added on each side
// of the outer size.
struct TComicPage {
    double cx;
    double cy;
    double innerW;
    double innerH;
    double outerW;
    double outerH;
    double cut;
};

// Draws three nested double boxes (inner, outer, outer grown by the cut) and a cross at the centre
// whose arms reach arm pixels each way.
void comicPageGuides(CImage32& target, const TComicPage& page, double arm)
{
    comicGuideBox(target, page.cx, page.cy, page.innerW, page.innerH);
    comicGuideBox(target, page.cx, page.cy, page.outerW, page.outerH);
    comicGuideBox(target, page.cx, page.cy, page.outerW + 2 * page.cut, page.outerH + 2 * page.cut);
    // The second pass lies one pixel up and to the left, which makes the cross two pixels thick.
    for (int32_t d = 0; d <= 1; ++d) {
        target.drawLine(int32_t(page.cx - arm), int32_t(page.cy) - d, int32_t(page.cx + arm), int32_t(page.cy) - d,
                        comicGuideBlue, comicGuideOpacity);
        target.drawLine(int32_t(page.cx) - d, int32_t(page.cy - arm), int32_t(page.cx) - d, int32_t(page.cy + arm),
                        comicGuideBlue, comicGuideOpacity);
    }
}

} // namespace

namespace {

// Where the content's first tile lies in the target and each tile's size there.
struct TContentPlacement {
    // Kept as fractions, so that callers round each tile's position once instead of adding up
    // rounded widths.
    double fx = 0.0;
    double fy = 0.0;
    double tileW = 0.0;
    double tileH = 0.0;
    int32_t sourceW = 0;
    int32_t sourceH = 0;
};

// On false only the source size in out has been written; the position and tile size must not be
// used.
bool vectorContentPlacement(const CMangaVector& object, const TVectorRenderParam& param, TContentPlacement& out)
{
    vectorContentSize(object, out.sourceW, out.sourceH);
    if (out.sourceW <= 0 || out.sourceH <= 0)
        return false;
    // An image's dpi is set against the document's, or against 600 without a document: a 300 dpi
    // image in a 600 dpi document is drawn at twice its pixel size. A dpi of 0 leaves the ratio at
    // 1.
    double ratio = 1.0;
    if (object.prop.kind == CMangaVector::kindImage && object.prop.dpi != 0)
        ratio = (object.document ? double(object.document->getDpi()) : 600.0) / object.prop.dpi;
    // The object's zoom and the dpi ratio change the size only; the position follows just the view
    // scale and offset.
    out.fx = object.rect.x * param.scaleX + param.offsetX;
    out.fy = object.rect.y * param.scaleY + param.offsetY;
    out.tileW = out.sourceW * object.prop.zoomX * param.scaleX * ratio;
    out.tileH = out.sourceH * object.prop.zoomY * param.scaleY * ratio;
    return true;
}

} // namespace

void renderVectorImageContent(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param)
{
    TContentPlacement at;
    if (!vectorContentPlacement(object, param, at))
        return;
    const bool isImage = object.prop.kind == CMangaVector::kindImage;
    // Only images repeat, and a count of 0 or less still draws one tile.
    const int32_t rows = isImage ? std::max(object.prop.repeatY, 1) : 1;
    const int32_t cols = isImage ? std::max(object.prop.repeatX, 1) : 1;
    // With a tile width of 10.5 from 0, the tiles start at columns 0, 10 and 21, so the rounding
    // does not build up along a row.
    for (int32_t n = 0; n < rows; ++n)
        for (int32_t i = 0; i < cols; ++i)
            vectorBlendScaled(object, target, int32_t(std::floor(at.fx + i * at.tileW)),
                              int32_t(std::floor(at.fy + n * at.tileH)), int32_t(at.tileW), int32_t(at.tileH),
                              at.sourceW, at.sourceH);
}

// Nine points round the first tile, starting at the top left and going along the top: corners
// alternate with side midpoints, and the last point repeats the first to close the outline.
// Content without pixels leaves the list empty.
void vectorContentFrame(const CMangaVector& object, const TVectorRenderParam& param, TPointList& out)
{
    out.clear();
    TContentPlacement at;
    if (!vectorContentPlacement(object, param, at))
        return;
    const double a = at.tileW;
    const double b = at.tileH;
    out = {{at.fx, at.fy},         {at.fx + a / 2, at.fy},     {at.fx + a, at.fy},
           {at.fx + a, at.fy + b / 2}, {at.fx + a, at.fy + b}, {at.fx + a / 2, at.fy + b},
           {at.fx, at.fy + b},     {at.fx, at.fy + b / 2},     {at.fx, at.fy}};
}

void renderVectorComicFrame(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param)
{
    if (!object.document)
        return;
    const auto dpi = int32_t(object.document->getDpi());
    const TComicFrameSettings& f = object.prop.comicFrame;
    // Centimetres to target pixels: first by the document's dpi, then by the view scale of the
    // axis.
    const auto lenX = [&](double cm) { return cmToPixel(cm, dpi) * param.scaleX; };
    const auto lenY = [&](double cm) { return cmToPixel(cm, dpi) * param.scaleY; };
    const double cx = object.document->width * param.scaleX / 2 + param.offsetX;
    const double cy = object.document->height * param.scaleY / 2 + param.offsetY;
    const double ow = lenX(f.outerWidth);
    const double oh = lenY(f.outerHeight);
    const double c = lenX(f.cutSize);
    // Crop marks are 2 cm long and the arms of the guide cross 1 cm.
    const double s = lenX(2.0);
    const double e = lenX(1.0);
    const double o = f.open ? lenX(f.openOffset) : 0.0;
    TComicPage page{cx, cy, lenX(f.innerWidth), lenY(f.innerHeight), ow, oh, c};
    // Guides are left out of the final output, while the crop marks below are drawn either way.
    if (!param.finalOutput) {
        if (f.open) {
            // An open spread has two pages, each centred half an outer width plus the opening
            // offset from the middle.
            for (double pageX : {cx - ow / 2 - o, cx + ow / 2 + o}) {
                page.cx = pageX;
                comicPageGuides(target, page, e);
            }
        } else {
            comicPageGuides(target, page, e);
        }
    }
    // Half the width of everything inside the marks. For an open spread with ow 1000, o 20 and cx
    // 1500 the pages are centred at 980 and 2020 and cover 480 to 2520, which is cx plus or minus
    // 1020.
    const double halfW = f.open ? ow + o : ow / 2;
    // The names starting with b are the edges with the cut added, those with t the outer edges
    // without it; each corner gets marks at both.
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
    // An open spread is marked above and below the centre of each page, not at the middle between
    // them.
    if (f.open) {
        centreX(cx - ow / 2 - o);
        centreX(cx + ow / 2 + o);
    } else {
        centreX(cx);
    }
}

} // namespace tolv
