/*
 * Lays out lines of text and composites their coverage into a coloured image, independent of the
 * engine that draws the glyphs. Settings are first copied from the style; measure then runs the
 * engine's line drawer without drawing to find the size, and drawLines runs it again at the
 * aligned positions. The resulting ink is coloured, with a grown copy painted beneath it when
 * there is an edge, and the picture is turned last. Measuring and drawing share the spacing
 * fields, so these must not change in between.
 */
#include "engine/text/text_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/geometry/canvas_size.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_sampler.h"
#include "engine/mask/widen_coverage.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_value.h"
#include "engine/text/text_limits.h"
#include "engine/text/text_style.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// A size in pixels cut toward zero, held within the limit first so that the cut stays defined
// for any value a file could carry.
int32_t rendererPixels(double value, double limit)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is caught
    // here. With a limit of 4096, 5000 gives 4096 and -2.7 gives -2.
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(value, -limit, limit));
}

// 255 minus the grey of each canvas pixel: the ink of black text on white.
void rendererInkOf(const CImage32& canvas, CImage8& ink)
{
    ink.resize(canvas.width, canvas.height);
    for (int32_t y = 0; y < canvas.height; ++y) {
        const uint32_t* in = canvas.rowRead(y);
        uint8_t* out = ink.rowWrite(y);
        if (!in || !out)
            continue;
        for (int32_t x = 0; x < canvas.width; ++x)
            out[x] = uint8_t(255 - luminance(in + x));
    }
}

} // namespace

void CTextRendererBase::setupFromStyle(const TTextStyle& style)
{
    const double dpi = style.dpi;
    antiAlias = style.aa;
    backgroundColor = 0;
    bold = style.bold;
    charSpacing = rendererPixels(style.toPixels(style.charMargin, dpi), textMaxSpacingPixels);
    // Only the size is held at 0 or more; character and line spacing may be negative and pull
    // glyphs or lines together.
    charSize = std::max(0, rendererPixels(style.toPixels(style.charSize, dpi), textMaxCharPixels));
    textColor = 0xFF000000u;
    vertical = style.vertical;
    family = style.family();
    italic = style.italic;
    lineSpacing = rendererPixels(style.toPixels(style.lineMargin, dpi), textMaxSpacingPixels);
    strikeOut = style.strikeOut;
    underline = style.underLine;
}

void CTextRendererBase::growCoverage(CImage8& coverage, int32_t width, bool round)
{
    if (round)
        widenCoverageRound(coverage, width);
    else
        widenCoverageSquare(coverage, width);
}

void CTextRendererBase::paintThrough(CImage32& out, const CImage8& coverage, uint32_t colour)
{
    CImageTile<CImage8> tiles;
    // The blend reads its coverage from tiles, so the flat image is copied into them first. When
    // that fails, out stays as it was.
    if (!tiles.resize(coverage.width, coverage.height)
        || !tiles.pasteImage(CImageTile<CImage8>::Params(), 0, 0, coverage))
        return;
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.opacity = 255;
    blend.color = colour;
    blend.blendImage8(out, 0, 0, tiles);
}

void CTextRendererBase::advanceCharacter(int32_t& x, int32_t y, int32_t w, int32_t h, TRect& lineRect) const
{
    // Positive spacing belongs to the character's cell, negative spacing only moves the next one
    // closer. For a width of 10, spacing 3 gives a cell of 13 and a step of 13; spacing -3 gives a
    // cell of 10 and a step of 7, so the line still covers the whole last glyph.
    lineRect.unite(TRect(x, y, charSpacing >= 0 ? w + charSpacing : w, h));
    x += w + charSpacing;
}

bool CTextRendererBase::measure(const TTextStyle& style, const LineDrawer& drawLine, TLayout& layout) const
{
    layout = TLayout();
    int64_t offset = 0;
    TRect total;
    for (const std::u16string& text : style.lines) {
        // The drawer must return the same rectangle here as it does when drawing, or the lines
        // will not fit the image sized from this layout.
        TRect r = drawLine(text, 0, 0, false);
        layout.widths.push_back(r.w);
        r.y += int32_t(offset);
        r.h += lineSpacing;
        total.unite(r);
        offset += r.h;
        // Checked after every line, so the offset stays small enough for the int32_t cast above.
        // The absolute value matters because strongly negative spacing can make the offset run
        // below zero.
        if (std::abs(offset) > maxCanvasSide)
            return false;
    }
    int64_t width = total.w;
    int64_t height = total.h;
    // Slanted glyphs reach past their advance; a size of 24 adds 12 pixels.
    if (italic)
        width += charSize / 2;
    // Negative spacing shortened every line's rectangle, and this gives the height back so the
    // last line is not cut. Two lines of 20 with spacing -5 unite to 30, and adding 10 makes 40.
    if (lineSpacing < 0)
        height -= int64_t(lineSpacing) * int64_t(style.lines.size());
    if (width > maxCanvasSide || height > maxCanvasSide)
        return false;
    layout.width = int32_t(std::max<int64_t>(width, 0));
    layout.height = int32_t(std::max<int64_t>(height, 0));
    return true;
}

void CTextRendererBase::drawLines(const TTextStyle& style, const TLayout& layout, int32_t margin,
                                  const LineDrawer& drawLine) const
{
    int32_t y = margin;
    for (size_t i = 0; i < style.lines.size(); ++i) {
        // The layout must come from measure on the same style, since widths holds one entry per
        // line in the same order.
        const int32_t w = layout.widths[i];
        int32_t x = 0;
        if (style.align == TTextStyle::alignCentre)
            x = layout.width / 2 - w / 2;
        else if (style.align == TTextStyle::alignEnd)
            x = layout.width - w;
        const TRect r = drawLine(style.lines[i], margin + x, y, true);
        // The same step as in measure: the line's own height plus the spacing.
        y += r.h + lineSpacing;
    }
}

void CTextRendererBase::composeText(CImage32& out, const CImage32& canvas, const TTextStyle& style) const
{
    CImage8 ink;
    rendererInkOf(canvas, ink);
    composeInk(out, ink, style);
}

void CTextRendererBase::composeInk(CImage32& out, const CImage8& ink, const TTextStyle& style) const
{
    out.resize(ink.width, ink.height);
    const int32_t edge = textEdgeWidth(style.edgePixel);
    if (edge != 0) {
        CImage8 grown;
        grown.copyFrom(ink);
        CTextRendererBase::growCoverage(grown, edge, style.edgeRound);
        out.fill(0);
        // The edge goes down first, so the text's own colour lies on top of it.
        CTextRendererBase::paintThrough(out, grown, style.edgeColor);
        CTextRendererBase::paintThrough(out, ink, style.color);
        return;
    }
    // The ink's coverage scaled by the colour's own alpha, as the edged text and the cloud's text have
    // it: a colour of alpha 0 (0 itself among them) draws nothing.
    // The 256 pixels a coverage byte can become are made once, so the page of ink costs a lookup a pixel.
    const uint32_t rgb = style.color & 0x00FFFFFFu;
    const uint32_t colourAlpha = style.color >> 24;
    std::array<uint32_t, 256> pixelOf{};
    for (uint32_t coverage = 0; coverage < pixelOf.size(); ++coverage) {
        // Adding 127 rounds to the nearest value: coverage 255 with colour alpha 128 gives 32767 /
        // 255 = 128. Where the alpha comes out as 0 the whole pixel is 0, so clear pixels carry no
        // leftover colour.
        const uint32_t alpha = (coverage * colourAlpha + 127) / 255;
        pixelOf[coverage] = alpha == 0 ? 0u : rgb | (alpha << 24);
    }
    for (int32_t y = 0; y < out.height; ++y) {
        const uint8_t* in = ink.rowRead(y);
        uint32_t* row = out.rowWrite(y);
        if (!in || !row)
            continue;
        for (int32_t x = 0; x < out.width; ++x)
            row[x] = pixelOf[in[x]];
    }
}

void CTextRendererBase::applyVertical(CImage32& image) const
{
    // Lines are laid out horizontally even for vertical text; the finished picture is turned as a
    // whole, which swaps its sides.
    if (vertical)
        image.rotate90();
}

void CTextRendererBase::applyVertical(CImage1& image) const
{
    if (vertical)
        image.rotate90();
}

void CTextRendererBase::applyRotation(CImage32& image, const TTextStyle& style)
{
    if (style.rot == 0.0 || !std::isfinite(style.rot))
        return;
    // The source is copied because the image itself is resized to hold the turned picture.
    CImage32 copy;
    copy.copyFrom(image);
    double w = 0.0;
    double h = 0.0;
    TRect(0, 0, copy.width, copy.height).rotatedSize(style.rot, w, h);
    if (!image.resize(int32_t(std::ceil(w)), int32_t(std::ceil(h))))
        return;
    // The turned picture does not fill the corners of its bounding box, so they are cleared to
    // transparent.
    image.fill(0);
    drawRotated(image, copy, -style.rot, 1.0, style.aa, nullptr, copy.width / 2, copy.height / 2);
}

// Recolours a finished picture from its alpha channel alone: the alpha becomes ink, padded by the
// edge width on every side, and the picture is repainted from it with the style's colours. The ink
// must be taken before the image is cleared or resized. Only the free rotation is applied here,
// not the quarter turn for vertical text.
void finishRenderedText(CImage32& image, const TTextStyle& style)
{
    const int32_t a = textEdgeWidth(style.edgePixel);
    CImage8 ink(image.width + 2 * a, image.height + 2 * a);
    ink.fill(0);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            ink.setPixel(x + a, y + a, uint8_t(image.getPixel(x, y) >> 24));
    if (a == 0) {
        // Only the coverage counts: the colours the picture came with must not mix into the text's.
        image.fill(0);
        CTextRendererBase::paintThrough(image, ink, style.color);
    } else {
        CImage8 grown;
        grown.copyFrom(ink);
        CTextRendererBase::growCoverage(grown, a, style.edgeRound);
        image.resize(ink.width, ink.height);
        image.fill(0);
        // A text colour of alpha 0 asks for the outline alone. Subtracting the ink from the grown
        // coverage keeps soft rims: 255 grown over ink of 100 leaves 155, and solid ink leaves 0.
        if ((style.color >> 24) != 0) {
            CTextRendererBase::paintThrough(image, grown, style.edgeColor);
            CTextRendererBase::paintThrough(image, ink, style.color);
        } else {
            // Edge only: the ring around the glyphs, the glyphs themselves left clear.
            for (int32_t y = 0; y < grown.height; ++y)
                for (int32_t x = 0; x < grown.width; ++x)
                    grown.setPixel(x, y, uint8_t(grown.getPixel(x, y) - ink.getPixel(x, y)));
            CTextRendererBase::paintThrough(image, grown, style.edgeColor);
        }
    }
    CTextRendererBase::applyRotation(image, style);
}

} // namespace tolv
