/*
 * Takes a comic page from document to exported image: it grows the canvas to fit the guide, merges
 * halftones and materials into the layers, renders over a background, converts to the wanted
 * colour depth and draws page numbers. The preparing functions change the document in place, and
 * prepareComicPageCanvas also changes the export options, so it has to run before renderComicPage
 * is given those options. Page numbers are placed in two steps: an anchor point is found from the
 * frame alone, then turned into a top left corner once the rendered label's size is known.
 */
#include "engine/render/comic_page.h"

#include <QPainter>

#include <algorithm>
#include <array>

#include "engine/base/unit_conversion.h"
#include "engine/document/comic_guide.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/qimage_convert.h"
#include "engine/render/export_render.h"
#include "engine/text/font_charset.h"
#include "engine/text/text_style.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// Half a millimetre: how far inside the frame a blind number sits.
constexpr double blindInsetCm = 0.05;
// Page numbers are rendered at this resolution whatever the page's own.
constexpr uint32_t pageNumberDpi = 350;
// The margin the crop marks need on each axis: 2 cm either side.
constexpr double cropMarkMarginCm = 4.0;
// The anchor of resizeCanvas that keeps the content centred.
constexpr int32_t centreAnchor = 4;
// Alpha of at least half and a dark mean make a set bit (op 6 of the 32-to-1-bit compositor).
constexpr PasteOp monoPaste = PASTE_NORMAL;
// Ink as 255 minus luminance, blended by alpha (op 40 of the 32-to-8-bit compositor).
constexpr PasteOp greyPaste = PASTE_NORMAL_ALPHA;

// Sides are kept by length, not as width and height; chooseStandardPaperSize turns the sheet to
// suit the page.
struct TPaper {
    double longSide;
    double shortSide;
};

// ISO 216 A and JIS P 0138 B sizes in centimetres, smallest first, A before B of the same number.
constexpr std::array<TPaper, 14> standardPapers{{
    {14.8, 10.5},  // A6
    {18.2, 12.8},  // B6
    {21.0, 14.8},  // A5
    {25.7, 18.2},  // B5
    {29.7, 21.0},  // A4
    {36.4, 25.7},  // B4
    {42.0, 29.7},  // A3
    {51.5, 36.4},  // B3
    {59.4, 42.0},  // A2
    {72.8, 51.5},  // B2
    {84.1, 59.4},  // A1
    {103.0, 72.8}, // B1
    {118.9, 84.1}, // A0
    {145.6, 103.0} // B0
}};

// The centre positions are false here and in isOutside, which is how placePageNumber comes to
// leave them in the middle.
bool isInside(PageNumberPosition p)
{
    return p == PageNumberPosition::lowerInside || p == PageNumberPosition::upperInside;
}

bool isOutside(PageNumberPosition p)
{
    return p == PageNumberPosition::lowerOutside || p == PageNumberPosition::upperOutside;
}

bool isLower(PageNumberPosition p)
{
    return p == PageNumberPosition::lowerOutside || p == PageNumberPosition::lowerCenter
        || p == PageNumberPosition::lowerInside;
}

// A QImage of any depth as the 32-bit tiled image it shows.
bool tiledFromQImage(const QImage& image, CImageTile<CImage32>& tiles)
{
    CImage32 plain;
    return fromQImage(image, plain) && tiles.setFromImage(plain);
}

} // namespace

// Returns a point and, for each axis, the side of it on which the label lies: -1 left of or above
// the point, 0 centred on it, 1 right of or below it. The label's size is not needed until
// pageNumberTopLeft.
TPageNumberAnchor placePageNumber(const TPageNumberFrame& frame, PageNumberPosition position, bool blind, PageSide side)
{
    const int32_t w = frame.imageWidth;
    const int32_t h = frame.imageHeight;
    const int32_t outerW = cmToPixelInt(frame.outerWidthCm, frame.dpi);
    const int32_t outerH = cmToPixelInt(frame.outerHeightCm, frame.dpi);
    const int32_t hs = cmToPixelInt(frame.horizontalCm, frame.dpi);
    const int32_t vs = cmToPixelInt(frame.verticalCm, frame.dpi);
    // The outer frame is centred in the image: 1000 pixels wide with a frame of 800 gives left 100
    // and right 900.
    const int32_t left = (w - outerW) / 2;
    const int32_t right = left + outerW;
    const int32_t top = (h - outerH) / 2;
    const int32_t bottom = h - (h - outerH) / 2;

    // Starts as lower centre, with the label ending above the point; the branches below change
    // only what differs from that.
    TPageNumberAnchor a{w / 2, bottom - vs, 0, -1};
    // A blind number ignores the position: it keeps the lower height and sits just inside the
    // spine edge, which is the right edge of a left-hand page. With a side that is neither left
    // nor right it stays centred.
    if (blind) {
        const int32_t inset = cmToPixelInt(blindInsetCm, frame.dpi);
        if (side == PageSide::left)
            a = {right - inset, a.y, -1, -1};
        else if (side == PageSide::right)
            a = {left + inset, a.y, 1, -1};
        return a;
    }
    // The inside of a left-hand page is its right edge (the spine), the outside its left edge.
    const bool towardsRightEdge =
        (isInside(position) && side == PageSide::left) || (isOutside(position) && side == PageSide::right);
    const bool towardsLeftEdge =
        (isInside(position) && side == PageSide::right) || (isOutside(position) && side == PageSide::left);
    // Centre positions set neither flag, nor does a page whose side is neither left nor right, so
    // x stays at the middle of the image.
    if (towardsRightEdge) {
        a.x = right - hs;
        a.anchorX = -1;
    } else if (towardsLeftEdge) {
        a.x = left + hs;
        a.anchorX = 1;
    }
    // Upper positions measure down from the top of the frame, and the label must then hang below
    // the point to stay clear of the margin.
    if (!isLower(position)) {
        a.y = top + vs;
        a.anchorY = 1;
    }
    return a;
}

// Moves from the anchor to the label's centre, then to its corner. For x 900 and a label 40 wide,
// anchorX -1 gives left 860, 0 gives 880 and 1 gives 900. Halves round down, so a width of 41
// gives the same three results.
void pageNumberTopLeft(const TPageNumberAnchor& anchor, int32_t w, int32_t h, int32_t& left, int32_t& top)
{
    left = anchor.x + anchor.anchorX * (w / 2) - w / 2;
    top = anchor.y + anchor.anchorY * (h / 2) - h / 2;
}

int32_t pageNumberEdgePixels(double mm, int32_t dpi)
{
    return cmToPixelInt(mm / 10.0, dpi);
}

// Draws straight into the image. The number -1 means the page has none and counts as success;
// false means that the text could not be rendered or the label image not allocated.
bool drawPageNumber(QImage& image, int32_t number, const TPageNumberStyle& style, const TPageNumberAnchor& anchor)
{
    if (number == -1)
        return true;
    TTextStyle text;
    text.setFontName(style.family, fontCharsetForName(style.family));
    text.sizeUnit = TTextStyle::unitPoints;
    text.charSize = style.pointSize;
    text.aa = style.antialias;
    text.edgePixel = std::max(0, style.edgePixels);
    text.color = style.color;
    text.edgeColor = style.edgeColor;
    text.edgeRound = true;
    const std::u16string digits = QString::number(number).toStdU16String();
    if (style.blind) {
        // Each digit gets its own line, so a blind 12 is a 1 standing above a 2.
        for (char16_t digit : digits)
            text.addLine(std::u16string(1, digit));
    } else {
        text.addLine(digits);
    }
    CImage32 rendered;
    if (!text.render(rendered, pageNumberDpi))
        return false;
    QImage label(rendered.width, rendered.height, QImage::Format_ARGB32);
    if (label.isNull())
        return false;
    // A new QImage holds uninitialised memory, so it is cleared before the text goes in.
    label.fill(Qt::transparent);
    rendered.toQImage(label, int32_t(pageNumberDpi));
    int32_t left = 0;
    int32_t top = 0;
    pageNumberTopLeft(anchor, label.width(), label.height(), left, top);
    QPainter painter(&image);
    // The painter's default mode blends by alpha, so the page stays visible around the digits.
    painter.drawImage(left, top, label);
    return true;
}

// The table runs from small to large, so the first sheet that fits is taken. When none fits, the
// function returns false and leaves paperWidth and paperHeight as they were.
bool chooseStandardPaperSize(int32_t w, int32_t h, int32_t dpi, double& paperWidth, double& paperHeight)
{
    const double wCm = pixelToCm(w, dpi);
    const double hCm = pixelToCm(h, dpi);
    const double longSide = std::max(wCm, hCm);
    const double shortSide = std::min(wCm, hCm);
    for (const TPaper& paper : standardPapers) {
        // Both sides must be strictly larger: a page of 29.7 x 21.0 cm does not fit A4 and goes on
        // to B4.
        if (paper.shortSide > shortSide && paper.longSide > longSide) {
            // The comparison used sorted sides, so the page's orientation is put back here; a
            // square page gets an upright sheet.
            const bool landscape = w > h;
            paperWidth = landscape ? paper.longSide : paper.shortSide;
            paperHeight = landscape ? paper.shortSide : paper.longSide;
            return true;
        }
    }
    return false;
}

void scaleComicGuide(TComicGuide& guide, double factor)
{
    guide.bleed *= factor;
    guide.innerWidth *= factor;
    guide.innerHeight *= factor;
    guide.outerWidth *= factor;
    guide.outerHeight *= factor;
    guide.spineWidth *= factor;
}

TCanvasSize comicMinimumCanvas(const TComicGuide& guide, int32_t dpi, int32_t width, int32_t height)
{
    // A spread is two pages with the spine between them, and the bleed is added once at each end:
    // outer width 21, spine 1 and bleed 0.3 need 43.6 cm.
    const double pagesCm = guide.spread ? 2 * guide.outerWidth + guide.spineWidth : guide.outerWidth;
    const int32_t needW = cmToPixelInt(pagesCm + 2 * guide.bleed, dpi);
    const int32_t needH = cmToPixelInt(guide.innerHeight + 2 * guide.bleed, dpi);
    // Each side is only ever raised, so a canvas already larger than the guide needs keeps its
    // size.
    return {std::max(width, needW), std::max(height, needH)};
}

// The two sources are coded differently: colourIndex holds PageColourDepth values, while
// pageColourMode uses the numbers below. Only the one picked by colourForAll is read, and a value
// that matches neither test gives 32-bit colour.
PageColourDepth pageColourDepth(bool colourForAll, int32_t colourIndex, int32_t pageColourMode)
{
    constexpr int32_t greyMode = 2;
    constexpr int32_t monoMode = 3;
    if (colourForAll ? colourIndex == int32_t(PageColourDepth::mono1) : pageColourMode == monoMode)
        return PageColourDepth::mono1;
    if (colourForAll ? colourIndex == int32_t(PageColourDepth::grey8) : pageColourMode == greyMode)
        return PageColourDepth::grey8;
    return PageColourDepth::colour32;
}

namespace {

// The material image is in canvas pixels: it lands on the layer at minus the layer's offset.
void mergeLayerMaterials(CMangaDocument& document, CMangaLayer& layer)
{
    // Conversion comes first because the branch below blends only into 32-bit or 1-bit pixels.
    if (layer.kind == CMangaLayer::kind8)
        document.convertLayerTo32(&layer, nullptr);
    // With ofsx 30, canvas column 30 lands in layer column 0.
    const int32_t dx = -layer.attributes.ofsx;
    const int32_t dy = -layer.attributes.ofsy;
    CImageTile<CImage32>& materials = layer.materials.image;
    if (layer.kind == CMangaLayer::kind32) {
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = 255;
        blendTileImage32(blend, layer.image32, dx, dy, materials);
    } else {
        TBlendParam param;
        param.opacity = 255;
        param.op = monoPaste;
        blendTileImage32To1(param, layer.image1, dx, dy, materials);
    }
    // The materials are now part of the layer's pixels; left in place, they would be applied a
    // second time.
    layer.materials.clear();
}

} // namespace

void prepareLayersForExport(CMangaDocument& document, HalftoneExport halftone)
{
    bool changed = false;
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        CMangaLayer* layer = document.layers.at(i);
        if (!layer || !layer->isPixelKind())
            continue;
        bool layerChanged = false;
        // Halftone is dealt with before materials because merging materials turns an 8-bit layer
        // into a 32-bit one, which this test would then pass over. With neither bake nor release,
        // the halftone setting is left alone.
        if (layer->kind == CMangaLayer::kind8 && layer->attributes.halftoneType != 0) {
            if (halftone == HalftoneExport::bake) {
                layer->applyHalftone();
                document.convertLayerTo32(layer, nullptr);
                layerChanged = true;
            } else if (halftone == HalftoneExport::release) {
                layer->clearHalftoneType(true);
                layer->refreshHalftone();
                layerChanged = true;
            }
        }
        if (layer->materials.hasMaterials()) {
            mergeLayerMaterials(document, *layer);
            layerChanged = true;
        }
        // The reduced levels still show the old pixels, so they are rebuilt, once per layer after
        // both steps.
        if (layerChanged)
            layer->rebuildPyramid();
        changed = changed || layerChanged;
    }
    // The document-wide refresh waits until every layer is finished and is skipped when nothing
    // changed.
    if (changed) {
        document.invalidateComposite();
        document.snapshotActiveLayer();
    }
}

// Grows the canvas around its centre when the guide needs more room, and returns false only when
// that resize fails, before the options are touched.
bool prepareComicPageCanvas(CMangaDocument& document, TExportOptions& options)
{
    const auto dpi = int32_t(document.getDpi());
    const TCanvasSize need = comicMinimumCanvas(document.comicGuide, dpi, document.width, document.height);
    if ((need.width != document.width || need.height != document.height)
        && !document.resizeCanvas(need.width, need.height, centreAnchor, true, nullptr))
        return false;
    // The sheet is chosen from the size after the resize, plus the crop mark margin: a page of
    // 18.2 x 25.7 cm becomes 22.2 x 29.7, too wide for A4, and gets B4. When even the largest
    // sheet is too small, the export falls back to crop marks without a paper size.
    if (options.mode == TExportOptions::modePaper) {
        const int32_t margin = cmToPixelInt(cropMarkMarginCm, dpi);
        if (!chooseStandardPaperSize(document.width + margin, document.height + margin, dpi, options.paperWidth,
                                     options.paperHeight))
            options.mode = TExportOptions::modeCropMarks;
    }
    return true;
}

void renderComicPage(CImageTile<CImage32>& result, CMangaDocument& document, const TExportOptions& options,
                     uint32_t background)
{
    // A fully transparent background adds nothing, so the page is rendered straight into the
    // result and keeps its own alpha.
    if ((background >> 24) == 0) {
        renderDocument(result, document, options);
        return;
    }
    // The page is rendered into an image of its own, since the background has to fill the result
    // before the page is blended over it.
    CImageTile<CImage32> rendered;
    renderDocument(rendered, document, options);
    if (!result.resize(rendered.width(), rendered.height()))
        return;
    result.fillAllTiles(background);
    TLayerBlend over;
    over.op = PASTE_NORMAL;
    blendTileImage32(over, result, 0, 0, rendered);
}

namespace {

// The 32-bit page into an empty image of the depth: dark pixels of at least half alpha become set bits,
// or every pixel's ink (255 minus luminance) blended by its alpha.
template <class TileImage>
bool toBits(CImageTile<CImage32>& page, CImageTile<TileImage>& out)
{
    if (!out.resize(page.width(), page.height()))
        return false;
    // Transparent page pixels add no ink, so the image has to start at zero for them to come out
    // blank.
    out.fillAllTiles(0);
    TBlendParam param;
    if constexpr (CImageTile<TileImage>::isDepth1) {
        param.op = monoPaste;
        blendTileImage32To1(param, out, 0, 0, page);
    } else {
        // An opaque pixel of luminance 55 becomes ink 200.
        param.op = greyPaste;
        blendTileImage32To8(param, out, 0, 0, page);
    }
    return true;
}

// Returns a null image when the QImage cannot be allocated, in which case nothing is converted, or
// when the tiled image cannot be sized.
template <class TileImage>
QImage depthImage(CImageTile<CImage32>& page, QImage::Format format, int32_t dpi)
{
    CImageTile<TileImage> converted;
    QImage image(page.width(), page.height(), format);
    if (image.isNull() || !toBits(page, converted))
        return {};
    converted.toQImage(image, dpi);
    return image;
}

} // namespace

// A null image means failure. Any depth other than the two reduced ones leaves the switch and
// gives a 32-bit image with alpha.
QImage pageImageForDepth(CImageTile<CImage32>& page, PageColourDepth depth, int32_t dpi)
{
    switch (depth) {
    case PageColourDepth::mono1:
        return depthImage<CImage1>(page, QImage::Format_Mono, dpi);
    case PageColourDepth::grey8:
        return depthImage<CImage8>(page, QImage::Format_Grayscale8, dpi);
    case PageColourDepth::colour32:
        break;
    }
    QImage image(page.width(), page.height(), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    page.toQImage(image, dpi);
    return image;
}

// Whatever its format, the image is first widened to 32-bit tiles and then reduced by toBits, the
// same rule pageImageForDepth uses. The output document is not touched until those conversions
// have succeeded.
bool setPageImageLayer(CMangaDocument& output, const QImage& image, PageColourDepth depth)
{
    CImageTile<CImage32> pixels;
    if (!tiledFromQImage(image, pixels))
        return false;
    switch (depth) {
    case PageColourDepth::mono1: {
        CImageTile<CImage1> bits;
        return toBits(pixels, bits) && output.initFromImage1(bits);
    }
    case PageColourDepth::grey8: {
        CImageTile<CImage8> ink;
        return toBits(pixels, ink) && output.initFromImage8(ink);
    }
    case PageColourDepth::colour32:
        break;
    }
    return output.initFromImage32(pixels);
}

} // namespace tolv
