#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/colour_balance.h"
#include "engine/pixel/tone_table.h"

namespace tolv {

class CFilterApplier;

// The filters of the Filter menu, one each.
enum class EFilterId : int32_t {
    level,
    extract,
    toneCurve,
    inverse,
    opacityUniform,
    opacityGrading,
    opacityLowCut,
    unsharpMask,
    gauss,
    motionBlur,
    radialBlur,
    bilateral,
    mosaic,
    script,
    hue,
    colorBalance,
    chromaticAberration,
    gradMap,
    posterize,
    transparent,
    opaque,
    lensBlur,
    channelOp,
    perlinNoise,
    cloud,
    sand,
    wagara,
    lineConcent,
    lineRyusen,
    lineUrchin,
};

// Which active layers a filter takes, by the layer's depth (and, for one, whether a selection holds content).
enum class EFilterLayers { anyPixel, colourOrGrey, colour, colourWithoutSelection, none };

// What a script binding does with a parameter's value: takes any value (the filter reads what it needs of
// it), or runs only when the value is above, at least or below a bound, or within it either side of 0, and
// otherwise changes nothing.
enum class EScriptAccepts { any, above, atLeast, below, within };

// Whether the dialog shows a parameter in a row of its own, derives it from its other controls (the
// levels' gamma from the mid handle: its range is what the dialog can derive), or only scripts give it
// (its first value is the script's default).
enum class EFilterControl { row, derived, scriptOnly };

// How a dialog's control gives the value the kernels and the script binding take: divided by the divisor,
// (the sharpen and lens blur radius rows) as a position along the radius curve, or degrees as radians.
enum class EFilterScale { divided, radiusCurve, degrees };

// The radius rows' slider: positions 0..filterRadiusPositions along a curve through the fractions of the
// track filterRadiusFractions at the radii of the parameter's curveLowest, then filterRadiusValues, linear
// between them.
inline constexpr int32_t filterRadiusPositions = 200;
inline constexpr double filterRadiusFractions[] = {0.0, 0.4, 0.6, 0.85, 1.0};
inline constexpr double filterRadiusValues[] = {10.0, 50.0, 100.0, 300.0};

// One parameter of a filter: the dialog's control (range, step and first value, in the control's own unit)
// and what the script binding of the filter accepts (in the unit the kernels take: the control's value
// through the scale).
struct TFilterParameter {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t step = 1;
    int32_t initial = 0;
    EScriptAccepts scriptAccepts = EScriptAccepts::any;
    double scriptBound = 0.0;
    double divisor = 1.0;
    EFilterScale scale = EFilterScale::divided;
    // The radius at the curve's first position.
    double curveLowest = 0.0;
    EFilterControl control = EFilterControl::row;

    // Whether a script binding of the filter runs with this value.
    constexpr bool scriptRunsWith(double value) const
    {
        switch (scriptAccepts) {
        case EScriptAccepts::any:
            return true;
        case EScriptAccepts::above:
            return value > scriptBound;
        case EScriptAccepts::atLeast:
            return value >= scriptBound;
        case EScriptAccepts::below:
            return value < scriptBound;
        case EScriptAccepts::within:
            return value >= -scriptBound && value <= scriptBound;
        }
        return false;
    }
    // A control's value in the kernels' unit.
    double kernelValue(int32_t control) const;
};

// A filter's work on one image of its depth with the parameter values in the description's order, in the
// kernels' unit (or, for a filter without parameters, the list its entry names: the tone curve's tables,
// cloud and sand's colours); false when it could not run. A few kernels take one value more after the
// parameters', a choice of the dialog's that is no parameter of the filter; left out, the script
// binding's: the bilateral's channel mode (TBilateralParam's first), the mosaic's whole cells
// (mosaicWholeCells) and the hue's colour model (EHueModel).
using TFilterKernel32 = bool (*)(const CFilterApplier&, CImageTile<CImage32>&, std::span<const double>);
using TFilterKernel8 = bool (*)(const CFilterApplier&, CImageTile<CImage8>&, std::span<const double>);

// The preview margin of most filters: the canvas pixels captured beyond the visible edge; the blurs reach
// far beyond it and take the wide one.
inline constexpr int32_t filterPreviewMarginCommon = 32;
inline constexpr int32_t filterPreviewMarginWide = 128;

// A filter whose Filter menu entry keeps the main window form's own text: the hidden entries that no
// catalog names, and the script's.
inline constexpr int32_t noFilterMenuText = -1;

// Everything the menu, the dialog, its preview, the command and the script binding share about one filter.
// A null kernel leaves that depth alone (or the filter's dialog runs work of its own).
struct TFilterDescription {
    EFilterId id;
    // The id of its Filter menu entry's text in the layer menu's catalog, or noFilterMenuText.
    int32_t menuText;
    EFilterLayers layers;
    // Pixels by which the preview's capture grows beyond the visible area on every side.
    int32_t previewMargin = filterPreviewMarginCommon;
    std::span<const TFilterParameter> parameters = {};
    // The filter-script function that runs it, or null.
    const char* scriptName = nullptr;
    TFilterKernel32 kernel32 = nullptr;
    TFilterKernel8 kernel8 = nullptr;

    const TFilterParameter& parameter(size_t index) const { return parameters[index]; }
    // Whether the script binding runs with these values (one per parameter).
    bool scriptRunsWith(std::span<const double> values) const;
    // The kernel of the image's depth, when it has one; false when it has none or could not run.
    bool run(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values) const;
    bool run(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> values) const;
};

// The hue kernel's colour models: the script binding's hue, saturation and value, or the dialog's first,
// hue, lightness and saturation.
enum class EHueModel { value = 0, lightness = 1 };

// The mosaic kernel's choice after the cell side: whether a cell whose mean selection byte is at least 1
// counts as selected as a whole (the script binding's way), or each pixel by its own byte (the dialog's).
inline constexpr double mosaicWholeCells = 1.0;

// The motion blur kernels take the angle in degrees; the streaks run along it in radians, y down.
constexpr double motionBlurRadians(double degrees)
{
    return degrees * 2.0 * 3.141592653589793 / 360.0;
}

// The colour balance of the values in the balance parameters' order: each pair's shift toward red, green
// and blue when positive, toward cyan, magenta and yellow when negative.
TColorBalanceParam colourBalanceOfValues(std::span<const double> values);

// The levels record of the values in the levels parameters' order (gamma, output black and white, input
// black and white), and those values of a record.
TLevelsParam levelsOfValues(std::span<const double> values);
std::array<double, 5> levelsValues(const TLevelsParam& param);

// The tone curve's kernels take their curves as the values: the red, green and blue tables one after
// another on a colour image, the composite one on a grey image, each of this many entries.
inline constexpr size_t toneCurveEntries = 256;

// Every filter, in the order of EFilterId.
std::span<const TFilterDescription> filterDescriptions();
const TFilterDescription& filterDescription(EFilterId id);

// Whether a filter of these layers takes the active pixel layer: a colour (32-bit) or grey (8-bit) one, or
// another pixel depth, with or without a selection holding content.
bool filterTakesLayer(EFilterLayers layers, bool colour, bool grey, bool selected);

// The parameters the dialogs and the script bindings both read by name.
namespace filter_parameters {
// Gaussian blur: the standard deviation in pixels.
inline constexpr TFilterParameter gaussSigma{1, 64, 1, 1, EScriptAccepts::above, 0.0};
// Mosaic: the cell side in pixels.
inline constexpr TFilterParameter mosaicCell{2, 256, 1, 16, EScriptAccepts::above, 0.0};
// Motion blur: the streak's length in pixels and its angle in degrees.
inline constexpr TFilterParameter motionStrength{3, 300, 1, 10};
inline constexpr TFilterParameter motionAngle{-180, 180, 1, 0};
// Posterization: the levels per channel.
inline constexpr TFilterParameter posterizeLevels{1, 256, 1, 4, EScriptAccepts::above, 0.0};
// Opacity grading: the step in percent in the dialog, as a fraction of 255 in scripts.
inline constexpr TFilterParameter gradingStep{1, 100, 1, 20, EScriptAccepts::above, 0.0, 100.0};
// Opacity low cut and uniform opacity: an alpha; scripts pass any integer, of which the low byte counts.
inline constexpr TFilterParameter lowCutThreshold{1, 255, 1, 16};
inline constexpr TFilterParameter uniformOpacity{1, 255, 1, 128};
// Hue: the shift in degrees, and saturation and brightness in percent of the colour's own in the dialog, as
// factors in scripts (which pass any value on).
inline constexpr TFilterParameter hueShift{-180, 180, 1, 0};
inline constexpr TFilterParameter hueSaturation{0, 200, 1, 100, EScriptAccepts::any, 0.0, 100.0};
inline constexpr TFilterParameter hueBrightness{0, 200, 1, 100, EScriptAccepts::any, 0.0, 100.0};
// Chromatic aberration: how far red and blue move apart, across and down, in pixels.
inline constexpr TFilterParameter chromaticX{-64, 64, 1, 5};
inline constexpr TFilterParameter chromaticY{-64, 64, 1, 0};
// Bilateral: the spatial and the colour cell sizes and the passes; each runs a script's call only above 0.
inline constexpr TFilterParameter bilateralSpatial{1, 64, 1, 16, EScriptAccepts::above, 0.0};
inline constexpr TFilterParameter bilateralColour{1, 64, 1, 24, EScriptAccepts::above, 0.0};
inline constexpr TFilterParameter bilateralPasses{1, 16, 1, 1, EScriptAccepts::above, 0.0};
// The line effects' rows, in percent but for the line width in pixels and the aspect of concentrated lines:
// length, its randomness, line width, density, its randomness, then the kind's own (concentrated lines'
// aspect; the urchin's two further rows; the parallel lines' angle in degrees).
inline constexpr TFilterParameter lineLength(int32_t initial)
{
    return {1, 100, 1, initial};
}
inline constexpr TFilterParameter lineShare(int32_t initial)
{
    return {0, 100, 1, initial};
}
inline constexpr TFilterParameter lineWidth(int32_t initial)
{
    return {1, 100, 1, initial};
}
inline constexpr TFilterParameter lineDensity(int32_t initial)
{
    return {3, 100, 1, initial};
}
inline constexpr TFilterParameter lineAspect{-100, 100, 1, 0};
inline constexpr TFilterParameter lineAngle{-180, 180, 1, 0};
// Japanese pattern: the repeat unit's side in pixels, its turn in degrees, the polka dots' density in percent.
inline constexpr TFilterParameter wagaraSize{8, 512, 1, 32};
inline constexpr TFilterParameter wagaraAngle{-180, 180, 1, 0};
inline constexpr TFilterParameter wagaraDensity{0, 100, 1, 40};
// Colour balance: each pair of opposite colours, from the first (cyan, magenta, yellow) to the second.
inline constexpr TFilterParameter balanceShift{-255, 255, 1, 0};
// Unsharp mask: the radius row's position (the first, 4, is radius 1's, truncated) and the amount in percent.
inline constexpr TFilterParameter unsharpRadius{
    .maximum = filterRadiusPositions, .initial = 4, .scale = EFilterScale::radiusCurve, .curveLowest = 0.5};
inline constexpr TFilterParameter unsharpAmount{1, 300, 1, 100};
// Lens blur: the radius row's position (the first, 26, is radius 4's, truncated) and the brightness, the
// power mean's exponent, in hundredths in the dialog.
inline constexpr TFilterParameter lensRadius{
    .maximum = filterRadiusPositions, .initial = 26, .scale = EFilterScale::radiusCurve, .curveLowest = 1.0};
inline constexpr TFilterParameter lensBrightness{.minimum = 200, .maximum = 400, .initial = 200, .divisor = 100.0};
// Levels and line extraction, in the order scripts give them: the gamma, the output's black and white, the
// input's black and white. The dialog's trackbars hold the points over 0..255 (the output's only for the
// levels) and derive the gamma, 0..5, from the mid handle between the input's two, which scripts do not
// give; scripts pass any gamma above 0 and points inside 0..255.
inline constexpr TFilterParameter levelsGamma{
    .maximum = 5, .initial = 1, .scriptAccepts = EScriptAccepts::above, .control = EFilterControl::derived};
inline constexpr TFilterParameter levelsBlack{0, 255, 1, 0, EScriptAccepts::atLeast, 0.0};
inline constexpr TFilterParameter levelsWhite{0, 255, 1, 255, EScriptAccepts::below, 256.0};
inline constexpr TFilterParameter levelsMid{0, 255, 1, 128};
// Perlin noise, in the order scripts give them: the write type, the variation's type, the x and y zooms,
// the variation's divisor, the repeat period, the octaves, the persistence, the rotation and the
// variation. The dialog has rows for the zooms, the octaves, the persistence in percent, the rotation in
// degrees and the variation in thousandths; the others only scripts give. Scripts pass zooms and the
// divisor above 0, a rotation within a quarter turn and a variation of at least 0.
// A quarter turn in radians (pi / 2).
inline constexpr double perlinQuarterTurn = 1.5707963267948966;
inline constexpr TFilterParameter perlinWriteType{.control = EFilterControl::scriptOnly};
inline constexpr TFilterParameter perlinVariationType{.control = EFilterControl::scriptOnly};
inline constexpr TFilterParameter perlinZoom{1, 2048, 1, 128, EScriptAccepts::above, 0.0};
inline constexpr TFilterParameter perlinDivisor{
    .maximum = 1, .initial = 1, .scriptAccepts = EScriptAccepts::above, .control = EFilterControl::scriptOnly};
inline constexpr TFilterParameter perlinRepeat{.control = EFilterControl::scriptOnly};
inline constexpr TFilterParameter perlinOctaves{1, 16, 1, 4};
inline constexpr TFilterParameter perlinPersistence{1, 100, 1, 50, EScriptAccepts::any, 0.0, 100.0};
inline constexpr TFilterParameter perlinRotation{.minimum = -90,
                                                 .maximum = 90,
                                                 .scriptAccepts = EScriptAccepts::within,
                                                 .scriptBound = perlinQuarterTurn,
                                                 .scale = EFilterScale::degrees};
inline constexpr TFilterParameter perlinVariation{0, 256000, 1000, 0, EScriptAccepts::atLeast, 0.0, 1000.0};
// The noise dialog's own rows: the cut-off and the gamma in hundredths, the offset, the posterization's
// levels and the layer's opacity in percent (which starts at the layer's).
inline constexpr TFilterParameter perlinCutOff{0, 500, 1, 20, EScriptAccepts::any, 0.0, 100.0};
inline constexpr TFilterParameter perlinGamma{1, 500, 1, 100, EScriptAccepts::any, 0.0, 100.0};
inline constexpr TFilterParameter perlinOffset{-255, 255, 1, 0};
inline constexpr TFilterParameter perlinLevels{2, 64, 1, 8};
inline constexpr TFilterParameter perlinOpacity{0, 100, 1, 100};
// Channel operation: the source of each output channel (alpha, red, green, blue), one of twelve codes (the
// four channels, their inverses, 0, 255, the colour average and its inverse); the first are the identity.
inline constexpr int32_t channelSourceCount = 12;
inline constexpr TFilterParameter channelAlpha{0, channelSourceCount - 1, 1, 0};
inline constexpr TFilterParameter channelRed{0, channelSourceCount - 1, 1, 1};
inline constexpr TFilterParameter channelGreen{0, channelSourceCount - 1, 1, 2};
inline constexpr TFilterParameter channelBlue{0, channelSourceCount - 1, 1, 3};
} // namespace filter_parameters

} // namespace tolv
