#pragma once

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/colour_balance.h"
#include "engine/tile/image_tile.h"

#include <cstdint>

namespace tolv {

class TGradient;
struct TLevelsParam;

// The target of one filter run: where the filter may work, through which selection, where the layer lies
// against the selection, how many document pixels one target pixel stands for, and whom to tell about
// progress. Owned by its caller for one run; it borrows the selection and owns nothing.
class CFilterApplier {
public:
    CFilterApplier() = default;

    // Takes the offset and the progress callback; keeps the selection only when it has an allocated tile
    // (a selection of uniform fills counts as none) and then works on its tile bounds in layer pixels,
    // otherwise on the whole layer.
    void setup(const CImageTile<CImage32>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);
    void setup(const CImageTile<CImage8>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);
    void setup(const CImageTile<CImage1>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);

    // The selection's weight of layer pixel (x, y): 0 outside the selection image, an absent tile by its
    // fill, 255 everywhere without a selection.
    uint8_t selectionByte(int32_t x, int32_t y) const;

    // Puts the working image's part over the target rectangle back into the layer; the working image's
    // pixel (0, 0) lies over layer pixel (originX, originY). Through a selection a pixel takes the working value
    // wherever its selection byte is not 0, however small: the write-back copies, it does not blend.
    void writeBack32(CImageTile<CImage32>& layer, const CImage32& work, const TRect& target, int32_t originX,
                     int32_t originY) const;
    void writeBack8(CImageTile<CImage8>& layer, const CImage8& work, const TRect& target, int32_t originX,
                    int32_t originY) const;

    // Colour filters of a 32-bit layer, tile by tile on the worker jobs over the tiles of rect's span. All
    // leave transparent pixels alone except the channel operation, and weight the change by the selection.
    void colorBalance(CImageTile<CImage32>& layer, const TColorBalanceParam& param) const;
    // Selectors for the output channels A, R, G, B: 0..3 A, R, G, B; 4..7 their complements; 8 zero;
    // 9 full; 10 the grey mean; 11 its complement; others keep the channel.
    void channelOperation(CImageTile<CImage32>& layer, int32_t alpha, int32_t red, int32_t green,
                          int32_t blue) const;
    // Red from (x + dx, y + dy) and blue from (x - dx, y + dy) of the layer as it was (source).
    void chromaticAberration(CImageTile<CImage32>& layer, const CImageTile<CImage32>& source, int32_t dx,
                             int32_t dy) const;
    void gradationMap(CImageTile<CImage32>& layer, TGradient& gradient, uint32_t foreground,
                      uint32_t background) const;
    // Hue shifts in degrees wrap into 0..360 whatever their sign.
    void hueSaturationLightness(CImageTile<CImage32>& layer, double hueShift, double brightness,
                                double saturation) const;
    void hueSaturationValue(CImageTile<CImage32>& layer, double hueShift, double saturation, double value) const;

    // Blurs the image in place within rect (the whole image when null), counting only samples inside it,
    // so that averages near its edges are not darkened by what lies outside. Below sigma 9 a Gaussian with
    // integer weights over 3 sigma, from 9 on three pairs of box passes of half-width int(sigma). Through
    // a selection the blurred pixels mix into the image by the selection's values. A tile is allocated
    // only where a value differs from its slot's fill, so empty areas stay empty. A sigma that is not a
    // positive number blurs nothing; false (image unchanged) when the working images cannot be had.
    bool gaussianBlur32(CImageTile<CImage32>& image, double sigma) const;
    bool gaussianBlur8(CImageTile<CImage8>& image, double sigma) const;
    // The dialog's and the scripts' blur: three box pairs of the widths boxSizesForGauss(sigma, 3) at every
    // sigma, samples beyond the working area's ends taking the end values, 32-bit pixels averaged
    // premultiplied. Works on the content bounds cut to rect and the selection, grown by the sum of the
    // three radii, and writes that area back through the selection (any byte above 0 takes the blurred
    // value). NaN blurs nothing; a huge sigma is held to boxSigmaBound. False, the layer unchanged, when a
    // working image cannot be allocated.
    bool boxGaussianBlur32(CImageTile<CImage32>& layer, double sigma) const;
    bool boxGaussianBlur8(CImageTile<CImage8>& layer, double sigma) const;

    // Tone tables, on the calling thread tile by tile over the span of rect (the whole layer when null),
    // with progress per tile. 32-bit: R, G and B through their tables, alpha kept; absent tiles of fill 0
    // are skipped. Without a selection and at offset (0, 0) whole tiles are mapped, transparent pixels
    // included; otherwise each visible pixel of the layer blends its mapped colour on at its selection
    // byte, so translucent pixels move only part of the way. 8-bit: every absent tile is created and
    // every byte mapped, weighted by the selection byte, and uniform tiles fold back into fills.
    void applyTables32(CImageTile<CImage32>& layer, const uint8_t* red, const uint8_t* green,
                       const uint8_t* blue) const;
    void applyTable8(CImageTile<CImage8>& layer, const uint8_t* table) const;
    // Curves of 256 doubles, value i the output for input i (truncated, low byte).
    void toneCurve32(CImageTile<CImage32>& layer, const double* red, const double* green, const double* blue) const;
    void toneCurve8(CImageTile<CImage8>& layer, const double* curve) const;
    // Tables the builders refuse (input white equal to input black, fewer than 2 levels) leave the layer.
    void level32(CImageTile<CImage32>& layer, const TLevelsParam& param) const;
    void level8(CImageTile<CImage8>& layer, const TLevelsParam& param) const;
    void invert32(CImageTile<CImage32>& layer) const;
    void invert8(CImageTile<CImage8>& layer) const;
    void posterize32(CImageTile<CImage32>& layer, int32_t levels) const;
    void posterize8(CImageTile<CImage8>& layer, int32_t levels) const;
    // Percentages per channel: entry i = min(255, i x percent / 100).
    void brightness32(CImageTile<CImage32>& layer, int32_t red, int32_t green, int32_t blue) const;
    // Every byte above 0 becomes value.
    void homogenize8(CImageTile<CImage8>& layer, uint8_t value) const;
    // Opaque pixels (selected at 128 or more) become black whose alpha is the darkness 255 - luminance
    // of their level-mapped colour; no progress.
    void extractLine(CImageTile<CImage32>& layer, const TLevelsParam& param) const;
    // Pixels with alpha take the grey (R + G + B) / 3 or the luminance, mixed by the selection byte.
    void grayscaleAverage(CImageTile<CImage32>& layer) const;
    void grayscaleLuminance(CImageTile<CImage32>& layer) const;

    ProgressCallback progress = nullptr;
    // Layer pixels; null means no restriction.
    TRect rect;
    CImageTile<CImage8>* selection = nullptr;
    // Layer pixel (x, y) lies over selection pixel (x + offsetX, y + offsetY).
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // Document pixels per target pixel: above 1 only for previews at a reduced resolution.
    int32_t scale = 1;

private:
    template <class Tile>
    void setupAny(const Tile& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                  ProgressCallback callback);
    template <class Tile, class Work>
    void writeBackAny(Tile& layer, const Work& work, const TRect& target, int32_t originX, int32_t originY) const;
};

} // namespace tolv
