#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/progress.h"
#include "engine/geometry/disc_param.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image_t.h"
#include "engine/pixel/colour_balance.h"
#include "engine/rows/pixel_traits.h"

class QImage;

namespace tolv {

class CImage8;
class TScanEdges;
struct TFillParam;
template <class TileImage>
class CImageTile;

// The engine's working image: 0xAARRGGBB pixels with straight alpha. Subclasses may keep
// their rows elsewhere; every walk reaches rows through pixelPtr, so it works on them too.
class CImage32 : public CImageT<CImage32, TPixel32Traits> {
public:
    CImage32() = default;
    CImage32(int32_t w, int32_t h) { CImage32::resize(w, h); }
    CImage32(const CImage32& other) { copyFrom(other); }
    CImage32& operator=(const CImage32& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    // A subclass releases its own storage first; this one then finds nothing to free.
    virtual ~CImage32() { CImage32::release(); }

    virtual void release() { releaseStorage(); }
    virtual bool resize(int32_t w, int32_t h) { return resizeStorage(w, h); }
    virtual const uint32_t* pixelPtr(int32_t x, int32_t y) const;
    virtual uint32_t* pixelPtr(int32_t x, int32_t y);
    virtual const uint32_t* pixelPtrUnchecked(int32_t x, int32_t y) const;
    virtual uint32_t* pixelPtrUnchecked(int32_t x, int32_t y);

    const uint32_t* rowRead(int32_t y) const { return pixelPtr(0, y); }
    uint32_t* rowWrite(int32_t y) { return pixelPtr(0, y); }

    // Compositing.
    bool blendImage(int32_t x, int32_t y, const CImage32& source, uint8_t opacity);
    bool blendImage(int32_t x, int32_t y, const CImage32& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    uint8_t opacity);
    // Nearest-neighbour scaling in 16.16 fixed point.
    bool stretch(int32_t x, int32_t y, int32_t w, int32_t h, const CImage32& source);
    bool stretchAll(const CImage32& source);
    // The source repeated at its own size from (0, 0) across the whole image, clipped.
    void tileFrom(const CImage32& source);
    bool stretchBlit(const TLayerBlend& params, int32_t x, int32_t y, int32_t w, int32_t h, const CImage32& source);
    bool stretchBlitRect(const TLayerBlend& params, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                         const CImage32& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh);
    // Area-average and nearest stretches of a whole source onto this whole image, drawing the
    // destination rectangle (x, y, w, h) of it with bounds-checked stores; the rules are those
    // of CImageTile::stretchRectFrom. sampleArea is the area average of this image's footprint
    // of destination pixel (x, y) for the given 16.16 steps.
    uint32_t sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const;
    bool stretchRectFrom(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                         ProgressCallback progress);
    bool stretchRectFrom(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                         ProgressCallback progress);
    // The same with the rectangle in source coordinates.
    bool stretchSourceRect(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                           ProgressCallback progress);
    bool stretchSourceRect(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                           ProgressCallback progress);
    // Rotate-and-scale resampling of the whole image from a source (see rotate_scale.h); the
    // parallel form splits the rows into bands on the parallel for-each.
    void rotateScaleFrom(const CImage32& source, double angle, double scale, bool interpolate, const double* factors,
                         int32_t offX, int32_t offY);
    void rotateScaleFromParallel(const CImage32& source, double angle, double scale, bool interpolate,
                                 const double* factors, int32_t offX, int32_t offY);

    // Fills. Fill codes: 0 copy, 1 normal blend keeping the alpha, 2 normal blend with alpha.
    using CImageT::fillRect;
    bool fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    bool blendRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity);
    bool blendAll(uint32_t colour, uint8_t opacity);
    void fillVerticalGradient(uint32_t top, uint32_t bottom);
    // Checkerboards are periodic in cell only for power-of-two cells.
    bool fillCheckerRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t cell,
                         int32_t offsetX, int32_t offsetY);
    bool fillChecker(uint32_t colour1, uint32_t colour2, int32_t cell, int32_t offsetX = 0, int32_t offsetY = 0);
    // Make every pixel opaque over a checkerboard or one colour.
    bool flattenOnCheckerRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour1, uint32_t colour2,
                              int32_t cell, int32_t offsetX, int32_t offsetY);
    bool flattenOnChecker(uint32_t colour1, uint32_t colour2, int32_t cell, int32_t offsetX = 0, int32_t offsetY = 0);
    bool flattenOnColourRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    bool flattenOnColour(uint32_t colour);
    // Kinds: 0 AND, 1 OR, 2 XOR, 3 NOT, 4 over the value, 5 ink in the value's colour, 6 grey.
    bool bitOpRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, uint32_t value);
    bool bitOp(int32_t kind, uint32_t value);
    void premultiply();
    void unpremultiply();

    bool hasTranslucentPixel() const;
    bool isTransparent() const;

    // Pixel access.
    uint32_t getPixelTransparentAsZero(int32_t x, int32_t y) const;
    uint32_t getPixelUnchecked(int32_t x, int32_t y) const { return *pixelPtrUnchecked(x, y); }
    // The block (x, y) .. (x + 1, y + 1); pixels past an edge read 0. False unless
    // -1 <= x < width and -1 <= y < height.
    bool get2x2(int32_t x, int32_t y, uint32_t& p00, uint32_t& p10, uint32_t& p01, uint32_t& p11) const;
    void get2x2Unchecked(int32_t x, int32_t y, uint32_t& p00, uint32_t& p10, uint32_t& p01, uint32_t& p11) const;
    uint8_t luminanceAt(int32_t x, int32_t y) const;
    void blendPixelNormal(int32_t x, int32_t y, uint32_t colour, uint8_t opacity);
    // Normal blend with full alpha handling: a transparent pixel takes the colour.
    void blendPixel(int32_t x, int32_t y, uint32_t colour, uint8_t opacity);
    // The same blend on a pixel already found, for callers that walk a row themselves.
    static void blendPixelAt(uint32_t& pixel, uint32_t colour, uint8_t opacity);
    void blendPixelOnPainted(int32_t x, int32_t y, uint32_t colour, uint8_t opacity);
    void addPixel(int32_t x, int32_t y, uint32_t colour, uint8_t opacity);
    // Spreads a colour at a 16.16 position over the four pixels around it.
    void splatBilinear(int32_t x16, int32_t y16, uint32_t colour);
    uint32_t average2x2(int32_t x, int32_t y) const;
    uint32_t average2x2Unchecked(int32_t x, int32_t y) const;

    // Colour adjustments. A mask is an 8-bit image of the same size: 0 leaves a pixel alone and
    // m blends the adjusted colour (carrying the pixel's own alpha) onto the pixel at opacity m,
    // so a translucent pixel moves only part of the way. Masked forms return false, changing
    // nothing, when the mask's size differs from the image's.
    void colorBalance(const TColorBalanceParam& params);
    bool colorBalanceMasked(const CImage8& mask, const TColorBalanceParam& params);
    // Hue shift in degrees (any sign; the hue wraps around), factors for lightness and
    // saturation, the results held to 0..1. Transparent pixels are adjusted too.
    void adjustHsl(double hueShift, double lightnessFactor, double saturationFactor);
    bool adjustHslMasked(const CImage8& mask, double hueShift, double lightnessFactor, double saturationFactor);
    // The same in integer HSV: shift in tenths of a degree, factors in thousandths.
    void adjustHsvFixed(double hueShift, double saturationFactor, double valueFactor);
    bool adjustHsvFixedMasked(const CImage8& mask, double hueShift, double saturationFactor, double valueFactor);
    // B, G and R inverted, alpha kept; the masked form inverts fully wherever the mask is set.
    void invert();
    bool invertMasked(const CImage8& mask);
    // Pixels with alpha become grey: the average of B, G and R, or the luminance.
    void greyByAverage();
    bool greyByAverageMasked(const CImage8& mask);
    void greyByLuminance();
    bool greyByLuminanceMasked(const CImage8& mask);
    // Each channel through its 256-entry tone table, alpha kept. False for a missing table.
    bool applyTables(const uint8_t* redTable, const uint8_t* greenTable, const uint8_t* blueTable);
    bool applyTablesMasked(const CImage8& mask, const uint8_t* redTable, const uint8_t* greenTable,
                           const uint8_t* blueTable);

    // Drawing primitives for overlays, guides and frames. Each blends the colour at the opacity,
    // clips to the image, allocates nothing, and returns false when nothing of it can touch the
    // image. Runs include both ends, in either order; anti-aliased spans cover [x1, x2) with their
    // end pixels weighted by the share of them that the clipped span covers.
    bool drawHLine(int32_t x1, int32_t x2, int32_t y, uint32_t colour, uint8_t opacity);
    bool drawHSpanAA(double x1, double x2, int32_t y, uint32_t colour, uint8_t opacity);
    bool drawVLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour, uint8_t opacity);
    bool drawVSpanAA(int32_t x, double y1, double y2, uint32_t colour, uint8_t opacity);
    // One pixel per step along the major axis, each through blendPixel.
    bool drawLine(double x1, double y1, double x2, double y2, uint32_t colour, uint8_t opacity);
    // Lines two or three pixels thick for marks that must stay visible at any zoom: drawLine
    // repeated one row (or column) apart. 2Rows: the line and one row up; 3Rows: one row down,
    // the line, one row up; 2Cols: the line and one column left; 3Cols: one column right, the
    // line, one column left. True when any of the lines reached the image.
    bool drawLine2Rows(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity);
    bool drawLine3Rows(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity);
    bool drawLine2Cols(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity);
    bool drawLine3Cols(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity);
    // One-pixel outline as four lines; a width or height below 2 is drawn as 2. True when any
    // of the four lines reached the image.
    bool drawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity);
    // The outline of the whole image.
    bool drawBorder(uint32_t colour, uint8_t opacity);

    // Polygon fills in pixel coordinates, each outline closed from its last point to its first,
    // anti-aliased as the fill record says; the record's result grows by the pixels touched.
    // fillPolygon fills by the even-odd rule, fillPolygonNonZero by the non-zero winding rule:
    // false, drawing nothing, for fewer than 3 points or an outline that misses every row.
    // fillPolygons fills the outlines of at least 3 points together by the even-odd rule, so an
    // outline inside another cuts a hole; true also when nothing is visible. Non-finite points
    // make an outline unusable.
    bool fillPolygon(const TPointList& polygon, uint32_t colour, uint8_t opacity, TFillParam& param);
    bool fillPolygonNonZero(const TPointList& polygon, uint32_t colour, uint8_t opacity, TFillParam& param);
    bool fillPolygons(const std::vector<TPointList>& polygons, uint32_t colour, uint8_t opacity, TFillParam& param);
    // The row scans under the fills, rows first..last inclusive: false only when the coverage
    // rows of an anti-aliased fill cannot be allocated.
    bool scanFillEvenOdd(const TScanEdges& edges, uint32_t colour, uint8_t opacity, TFillParam& param, int32_t first,
                         int32_t last);
    bool scanFillNonZero(const TScanEdges& edges, uint32_t colour, uint8_t opacity, TFillParam& param, int32_t first,
                         int32_t last);
    // Filled disc row by row, as runs or as anti-aliased spans.
    bool fillCircle(double cx, double cy, double r, uint32_t colour, uint8_t opacity, bool antiAlias);
    // The anti-aliased disc of fillCircle, for radii in (0, 1000]; false otherwise.
    bool fillCircleAA(double cx, double cy, double r, uint32_t colour, uint8_t opacity);
    // A one-pixel circle outline around the centre of pixel (x, y) from about 3 pi radius points,
    // one blended per step along the axis the outline runs on; a radius that is not positive
    // draws nothing. Always true.
    bool drawCircleOutline(int32_t x, int32_t y, double radius, uint32_t colour, uint8_t opacity);
    // Overlay lines. drawLine2px draws the line twice, the second time one pixel further along the
    // minor axis (y + 1 for a mostly horizontal line, else x + 1); drawLineTwoTone draws that second
    // line in colourB, so that the pair shows on light and on dark pixels. drawThickLine stamps
    // opaque discs of diameter max(1, width) along the line, spaced further apart when the width is
    // over a fifth of the image's longer side.
    bool drawLine2px(double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity);
    bool drawLineTwoTone(double x0, double y0, double x1, double y1, uint32_t colourA, uint32_t colourB,
                         uint8_t opacity);
    bool drawThickLine(double x0, double y0, double x1, double y1, uint32_t colour, double width);
    // An anti-aliased line about two pixels wide: one step per pixel along the major axis, the
    // minor position in 16.16 fixed point; the two pixels straddling it are blended at
    // opacity x (255 - f) / 255 and opacity x f / 255, f the position's fraction in 1/256; then the
    // same one pixel further along the minor axis (down for a mostly horizontal line, else right).
    // False when nothing of it lies in the image.
    bool drawLineAA(double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity);

    // Anti-aliased ring between radii r - ringWidth and r around (cx, cy) in the record's
    // colour; false when r is not in (0, 1000] or the ring's box misses the image.
    bool drawRingAA(double cx, double cy, double r, double ringWidth, const TDiscParam& param);

    // Colour panel pieces. The marker is two rings around (x, y), sized by the UI scale, that
    // darken over bright pixels. The swatch pair puts the back colour's d x d square at the
    // bottom-right of n x n under the front one at the top-left, red-framed when selected.
    void drawMarker(int32_t x, int32_t y, double scale);
    void drawColorPair(uint32_t front, uint32_t back, int32_t n, int32_t d, bool selected);
    // A checkerboard inset by the margin, framed grey, red-framed as a whole when selected.
    void drawTransparentSwatch(int32_t margin, bool selected, int32_t cell);
    // Outlines of (x, y, w, h) and of (x + 1, y + 1, w - 2, h - 2); the frame around the image.
    void drawDoubleRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity);
    void drawFrame(uint32_t colour, uint8_t opacity);

    // Copies every pixel into a QImage of exactly this size through QImage::setPixel, so the
    // QImage's own format decides the layout; another size is left untouched. dpi > 0 also
    // sets the resolution.
    void toQImage(QImage& target, int32_t dpi) const;
    // For 24-bit targets: QImage::setPixel drops the alpha itself.
    void toQImage24(QImage& target, int32_t dpi) const { toQImage(target, dpi); }
};

} // namespace tolv
