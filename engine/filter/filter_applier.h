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
struct TNoiseParam;
struct TCloudParam;
struct TBilateralParam;

// The target of one filter run: where the filter may work, through which selection, where the layer lies
// against the selection, how many document pixels one target pixel stands for, and whom to tell about
// progress. Owned by its caller for one run; it borrows the selection and owns nothing.
class CFilterApplier {
public:
    CFilterApplier() = default;

    // Takes the offset and the progress callback; keeps the selection when it limits the edit (a tile or
    // a fill other than 0 anywhere, a rectangle held in fills alone included) and then works on its tile
    // bounds in layer pixels. An empty selection, or one that is 255 everywhere, counts as none: the
    // filter works on the whole layer.
    void setup(const CImageTile<CImage32>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);
    void setup(const CImageTile<CImage8>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);
    void setup(const CImageTile<CImage1>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
               ProgressCallback callback);

    // The selection's weight of layer pixel (x, y): 0 outside the selection image, an absent tile by its
    // fill, 255 everywhere without a selection.
    uint8_t selectionByte(int32_t x, int32_t y) const;

    // The histograms of the pixels a run would change: without a selection those of the layer (a
    // 32-bit layer's allocated tiles, pixels of alpha 0 left out; every pixel of an 8-bit layer), with
    // one only the pixels whose selection byte is above 0. Adds to the bins given.
    void countRgbHistograms(const CImageTile<CImage32>& layer, int32_t* red, int32_t* green, int32_t* blue) const;
    void countHistogram8(const CImageTile<CImage8>& layer, int32_t* bins) const;

    // Puts the working image's part over the target rectangle back into the layer; the working image's
    // pixel (0, 0) lies over layer pixel (originX, originY). Through a selection a pixel takes the working value
    // wherever its selection byte is not 0, however small: the write-back copies, it does not blend. Each tile
    // row polls the cancel flag first; once it is raised the rows left keep what they held.
    void writeBack32(CImageTile<CImage32>& layer, const CImage32& work, const TRect& target, int32_t originX,
                     int32_t originY) const;
    void writeBack8(CImageTile<CImage8>& layer, const CImage8& work, const TRect& target, int32_t originX,
                    int32_t originY) const;

    // Colour filters of a 32-bit layer, tile by tile on the worker jobs over the tiles of rect's span. All
    // leave transparent pixels alone except the channel operation, and weight the change by the selection.
    void colorBalance(CImageTile<CImage32>& layer, const TColorBalanceParam& param) const;
    // Selectors for the output channels A, R, G, B: 0..3 A, R, G, B; 4..7 their complements; 8 zero;
    // 9 full; 10 the grey mean; 11 its complement; others keep the channel.
    void channelOperation(CImageTile<CImage32>& layer, int32_t alpha, int32_t red, int32_t green, int32_t blue) const;
    // Red from (x + dx, y + dy) and blue from (x - dx, y + dy) of the layer as it was (source).
    void chromaticAberration(CImageTile<CImage32>& layer, const CImageTile<CImage32>& source, int32_t dx,
                             int32_t dy) const;
    void gradationMap(CImageTile<CImage32>& layer, TGradient& gradient, uint32_t foreground, uint32_t background) const;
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
    // The farthest that blur reads from a pixel it writes: int(3 sigma), from 9 on the three box radii.
    static int32_t gaussianBlurReach(double sigma);
    // The dialog's and the scripts' blur: three box pairs of the widths boxSizesForGauss(sigma, 3) at every
    // sigma, samples beyond the working area's ends taking the end values, 32-bit pixels averaged
    // premultiplied. Works on the content bounds cut to rect and the selection, grown by the sum of the
    // three radii, and writes that area back through the selection (any byte above 0 takes the blurred
    // value). NaN blurs nothing; a huge sigma is held to boxSigmaBound. False, the layer unchanged, when a
    // working image cannot be allocated or the cancel flag stopped it (in strips too: the strips written
    // are put back).
    // Under workMemory it works in strips of whole tile columns, each with the columns its windows reach
    // on both sides (so the bytes are those of the whole area at once), and returns false, the layer
    // unchanged, where not even a strip twice as wide as that reach fits.
    bool boxGaussianBlur32(CImageTile<CImage32>& layer, double sigma) const;
    bool boxGaussianBlur8(CImageTile<CImage8>& layer, double sigma) const;
    // The sum of the three radii on a layer of width x height: the farthest those blurs read from a
    // pixel they write and write beyond the content.
    static int32_t boxGaussianBlurReach(int32_t width, int32_t height, double sigma);
    // The bytes those blurs hold at once beside the layer, within workMemory where they fit; where they
    // do not, those of the narrowest strip, above it.
    uint64_t boxGaussianBlurBytes32(const CImageTile<CImage32>& layer, double sigma) const;
    uint64_t boxGaussianBlurBytes8(const CImageTile<CImage8>& layer, double sigma) const;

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

    // Opacity filters through the pixel-operator walk; a pixel changes only where its selection byte is
    // not 0. Grading moves every opacity above 0 up to the next step of fraction x 255 (fraction held to
    // 0.01..1); low cut clears pixels whose opacity is below the threshold; uniform sets every opacity
    // above 0 to value, colour kept.
    void opacityGrading32(CImageTile<CImage32>& layer, double fraction) const;
    void opacityGrading8(CImageTile<CImage8>& layer, double fraction) const;
    void opacityLowCut32(CImageTile<CImage32>& layer, uint8_t threshold) const;
    void opacityLowCut8(CImageTile<CImage8>& layer, uint8_t threshold) const;
    void opacityUniform32(CImageTile<CImage32>& layer, uint8_t value) const;
    void opacityUniform8(CImageTile<CImage8>& layer, uint8_t value) const;
    // Multiplies the opacity by the selection byte over the whole layer (0 clears the pixel), then folds
    // the layer's uniform tiles, with or without a selection; the selection keeps its values.
    void mask32(CImageTile<CImage32>& layer) const;
    void mask8(CImageTile<CImage8>& layer) const;
    // Composites every pixel over white, transparent areas included.
    void opaque32(CImageTile<CImage32>& layer) const;
    // Turns the white part of each colour into transparency, so that over white it looks the same.
    void transparent32(CImageTile<CImage32>& layer) const;

    // Writes Perlin noise into every tile the whole-layer target touches (all of each tile, only the
    // selected pixels of it, each fully), by the record's write type; the level of a pixel comes from its
    // position in the target times scale. A write type outside 0..5 or a gamma that is not a positive
    // number changes nothing, and so does a displaced selection that cannot be moved onto the layer.
    void perlinNoise32(CImageTile<CImage32>& layer, const TNoiseParam& param) const;
    void perlinNoise8(CImageTile<CImage8>& layer, const TNoiseParam& param) const;

    // Sharpens the tiles of rect's span: each value o that differs from its value b in a copy blurred by
    // gaussianBlur32/8 with the radius (through the selection) becomes o + amount x (o - b) / 100,
    // truncated toward zero and held to 0..255; 32-bit alpha never changes. 32 bits create absent tiles
    // of a non-zero fill and run on the worker jobs; 8 bits leave every absent tile as it is.
    void unsharpMask32(CImageTile<CImage32>& layer, double radius, int32_t amount) const;
    void unsharpMask8(CImageTile<CImage8>& layer, double radius, int32_t amount) const;

    // Fills rect (the whole layer when null) with fractal noise (one unit per min(512, shorter side) pixels, placed by
    // the seed) stretched over the gradient from b at the lowest value to a at the highest; through the selection the
    // colour blends on at the selection byte. Positions outside the layer are skipped. False, the layer unchanged, for
    // an empty rectangle or when the noise buffer cannot be had.
    bool cloud32(CImageTile<CImage32>& layer, uint32_t a, uint32_t b, const TCloudParam& param) const;
    bool cloud8(CImageTile<CImage8>& layer, uint32_t a, uint32_t b, const TCloudParam& param) const;

    // Ink or no ink. A pixel is ink when its value (the ink density of a 32-bit pixel, the byte of an
    // 8-bit one) is at least the threshold: 32-bit ink is opaque black, no ink transparent; 8-bit 255 and
    // 0. Any selection byte above 0 selects a pixel wholly. Aligned with the selection, whole tiles of the
    // content are processed and a tile whose selection slot holds no tile is left; displaced, the rows
    // of the target. The automatic forms take the threshold from autoThreshold32/8.
    void binarize32(CImageTile<CImage32>& layer, uint8_t threshold) const;
    void binarize8(CImageTile<CImage8>& layer, uint8_t threshold) const;
    void binarizeAuto32(CImageTile<CImage32>& layer) const;
    void binarizeAuto8(CImageTile<CImage8>& layer) const;
    // A halftone screen (mode 1 round dots, 2 horizontal, 3 vertical lines) at lines per inch for the
    // resolution turns every processed pixel, transparent ones included, into ink (opaque black, 255) or
    // none (opaque white, 0) by its value; the screen is anchored at the layer's pixel (0, 0) times scale.
    void binarizeHalftone32(CImageTile<CImage32>& layer, int32_t mode, double linesPerInch, int32_t dotsPerInch) const;
    void binarizeHalftone8(CImageTile<CImage8>& layer, int32_t mode, double linesPerInch, int32_t dotsPerInch) const;

    // Edge-keeping smoothing on a bilateral grid (bilateral_grid.h) over the content cut to rect and the
    // selection, grown by twice the cell side; only the target is written, through the selection (any
    // byte above 0 replaces the pixel). Passes are held to 16. Then, also when there was nothing to filter,
    // uniform tiles fold into fills. False, the layer unchanged, for a sigma or pass count not above 0 or
    // a failed allocation.
    bool bilateral32(CImageTile<CImage32>& layer, const TBilateralParam& param) const;
    bool bilateral8(CImageTile<CImage8>& layer, const TBilateralParam& param) const;

    // Mosaic: cells of w x h pixels anchored at the layer origin take the mean of their source
    // pixels (colour weighted by alpha), written to target inside the selection: per pixel by its
    // byte, or per cell wholly when the cell's mean selection byte is at least 1. Nothing for a
    // cell side below 1. False, part written, when the cancel flag stopped it (polled every few
    // thousand pixels, inside a cell too).
    bool mosaic32(const CImageTile<CImage32>& source, CImageTile<CImage32>& target, int32_t w, int32_t h,
                  bool perCellSelection) const;
    bool mosaic8(const CImageTile<CImage8>& source, CImageTile<CImage8>& target, int32_t w, int32_t h,
                 bool perCellSelection) const;
    // Motion blur: each pixel the Gaussian mean of taps at half-pixel steps up to distance pixels
    // both ways along angle (radians, y down); taps off the image drop out, transparent ones do not
    // darken. One job per target tile with source content within reach, on the worker jobs. The
    // source must be another image than the target; the in-place forms copy it. Always true.
    bool motionBlur32(const CImageTile<CImage32>& source, CImageTile<CImage32>& target, double distance,
                      double angle) const;
    bool motionBlur8(const CImageTile<CImage8>& source, CImageTile<CImage8>& target, double distance,
                     double angle) const;
    bool motionBlurInPlace32(CImageTile<CImage32>& image, double distance, double angle) const;
    bool motionBlurInPlace8(CImageTile<CImage8>& image, double distance, double angle) const;

    // rect, or the whole layer of width x height when rect is null.
    TRect workArea(int32_t width, int32_t height) const;

    ProgressCallback progress = nullptr;
    // Layer pixels; null means no restriction.
    TRect rect;
    CImageTile<CImage8>* selection = nullptr;
    // Layer pixel (x, y) lies over selection pixel (x + offsetX, y + offsetY).
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // Document pixels per target pixel: above 1 only for previews at a reduced resolution.
    int32_t scale = 1;
    // The most bytes the box blur's working images may take at once (a script's memory left); 0 sets no bound.
    uint64_t workMemory = 0;
    // Raised when the run must stop (a script's time budget ran out): the filters a script runs poll it
    // between their passes, rows, bands or tiles (the bilateral grid, the mosaic's pixels, the box blur's
    // bands, the noise and halftone walks and the halftone's dot build, the pixel-operator and tone walks)
    // and stop part way; those that report it return false (the bilateral and the blur with the layer
    // unchanged). A script run puts its layer back; null runs to the end.
    CWorkCancel* cancel = nullptr;

private:
    template <class Tile>
    void setupAny(const Tile& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                  ProgressCallback callback);
    template <class Tile, class Work>
    void writeBackAny(Tile& layer, const Work& work, const TRect& target, int32_t originX, int32_t originY) const;
};

} // namespace tolv
