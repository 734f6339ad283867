#include "engine/filter/filter_description.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/base/slider_curve.h"
#include "engine/base/unit_conversion.h"
#include "engine/filter/bilateral_grid.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"

namespace tolv {

namespace {

namespace p = filter_parameters;

constexpr TFilterParameter gaussParameters[] = {p::gaussSigma};
constexpr TFilterParameter mosaicParameters[] = {p::mosaicCell};
constexpr TFilterParameter motionParameters[] = {p::motionStrength, p::motionAngle};
constexpr TFilterParameter posterizeParameters[] = {p::posterizeLevels};
constexpr TFilterParameter gradingParameters[] = {p::gradingStep};
constexpr TFilterParameter lowCutParameters[] = {p::lowCutThreshold};
constexpr TFilterParameter uniformParameters[] = {p::uniformOpacity};
constexpr TFilterParameter hueParameters[] = {p::hueShift, p::hueSaturation, p::hueBrightness};
constexpr TFilterParameter chromaticParameters[] = {p::chromaticX, p::chromaticY};
constexpr TFilterParameter concentParameters[] = {p::lineLength(70),  p::lineShare(20), p::lineWidth(10),
                                                  p::lineDensity(50), p::lineShare(0),  p::lineAspect};
constexpr TFilterParameter ryusenParameters[] = {p::lineLength(70),  p::lineShare(20), p::lineWidth(10),
                                                 p::lineDensity(50), p::lineShare(0),  p::lineAngle};
constexpr TFilterParameter urchinParameters[] = {p::lineLength(50),  p::lineShare(20), p::lineWidth(5),
                                                 p::lineDensity(30), p::lineShare(0),  p::lineShare(0),
                                                 p::lineShare(50)};
constexpr TFilterParameter balanceParameters[] = {p::balanceShift, p::balanceShift, p::balanceShift};
constexpr TFilterParameter wagaraParameters[] = {p::wagaraSize, p::wagaraAngle, p::wagaraDensity};
constexpr TFilterParameter bilateralParameters[] = {p::bilateralSpatial, p::bilateralColour, p::bilateralPasses};
constexpr TFilterParameter unsharpParameters[] = {p::unsharpRadius, p::unsharpAmount};
constexpr TFilterParameter lensParameters[] = {p::lensRadius, p::lensBrightness};
constexpr TFilterParameter channelParameters[] = {p::channelAlpha, p::channelRed, p::channelGreen, p::channelBlue};
constexpr TFilterParameter perlinParameters[] = {
    p::perlinWriteType, p::perlinVariationType, p::perlinZoom,        p::perlinZoom,     p::perlinDivisor,
    p::perlinRepeat,    p::perlinOctaves,       p::perlinPersistence, p::perlinRotation, p::perlinVariation};
constexpr TFilterParameter levelsParameters[] = {p::levelsGamma, p::levelsBlack, p::levelsWhite, p::levelsBlack,
                                                 p::levelsWhite};

// How a kernel takes the parameter's number: as it is, as a whole number, or (the opacity filters) its
// integer's low byte.
double asReal(double value)
{
    return value;
}

int32_t asWhole(double value)
{
    return int32_t(value);
}

uint8_t lowByte(double value)
{
    return uint8_t(int32_t(value) & 0xFF);
}

// One kernel of the applier on an image of its depth, with the parameters converted each as it takes it,
// in their order. A kernel that returns nothing always succeeds.
template <class Image, auto Kernel, auto... Convert, size_t... Index>
bool runConverted(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values,
                  std::index_sequence<Index...>)
{
    auto run = [&] { return (applier.*Kernel)(image, Convert(values[Index])...); };
    if constexpr (std::is_same_v<decltype(run()), bool>) {
        return run();
    } else {
        run();
        return true;
    }
}

template <class Image, auto Kernel, auto... Convert>
bool runKernel(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values)
{
    return runConverted<Image, Kernel, Convert...>(applier, image, values,
                                                   std::make_index_sequence<sizeof...(Convert)>());
}

// A kernel that takes the values as one record.
template <class Image, auto Kernel, auto Record>
bool runRecord(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values)
{
    (applier.*Kernel)(image, Record(values));
    return true;
}

bool toneCurve32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> tables)
{
    if (tables.size() < 3 * toneCurveEntries)
        return false;
    applier.toneCurve32(image, tables.data(), tables.data() + toneCurveEntries, tables.data() + 2 * toneCurveEntries);
    return true;
}

bool toneCurve8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> table)
{
    if (table.size() < toneCurveEntries)
        return false;
    applier.toneCurve8(image, table.data());
    return true;
}

// Cloud and sand: the noise of their record in the two colours the values give (ARGB, the first and the
// second), at a fresh variation.
template <class Image, auto Kernel, auto Record>
bool runNoise(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> colours)
{
    if (colours.size() < 2)
        return false;
    TNoiseParam param = Record();
    param.setColors(uint32_t(colours[0]), uint32_t(colours[1]));
    param.randomizeZ();
    (applier.*Kernel)(image, param);
    return true;
}

// The value a kernel takes after its parameters', or fallback when the list ends before it.
double valueAfter(std::span<const double> values, size_t index, double fallback)
{
    return index < values.size() ? values[index] : fallback;
}

// Motion blur: the streaks read an unchanged copy of the image (the in-place form makes it).
template <class Image, auto Kernel>
bool motionBlur(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values)
{
    return (applier.*Kernel)(image, values[0], motionBlurRadians(values[1]));
}

// Bilateral: the cell sizes and the passes, then the channel mode.
template <class Image, auto Kernel>
bool bilateral(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values)
{
    const TBilateralParam param(asWhole(values[0]), asWhole(values[1]), asWhole(values[2]),
                                asWhole(valueAfter(values, 3, TBilateralParam().channelMode)));
    return (applier.*Kernel)(image, param);
}

// Mosaic: the cells read an unchanged copy of the image while the image is written; false, nothing
// written, when the copy cannot be had.
template <class Image, auto Kernel>
bool mosaic(const CFilterApplier& applier, CImageTile<Image>& image, std::span<const double> values)
{
    CImageTile<Image> source;
    if (!source.copyFrom(image))
        return false;
    const int32_t cell = asWhole(values[0]);
    return (applier.*Kernel)(source, image, cell, cell, valueAfter(values, 1, 0.0) == mosaicWholeCells);
}

// Hue: the shift and the two factors, then the colour model (the lightness model takes the brightness
// factor before the saturation's).
bool hue(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    if (EHueModel(asWhole(valueAfter(values, 3, 0.0))) == EHueModel::lightness)
        applier.hueSaturationLightness(image, values[0], values[2], values[1]);
    else
        applier.hueSaturationValue(image, values[0], values[1], values[2]);
    return true;
}

bool colourBalance(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    applier.colorBalance(image, colourBalanceOfValues(values));
    return true;
}

// Chromatic aberration: red and blue read an unchanged copy of the image; false, nothing written, when the
// copy cannot be had.
bool chromaticAberration(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    CImageTile<CImage32> source;
    if (!source.copyFrom(image))
        return false;
    applier.chromaticAberration(image, source, asWhole(values[0]), asWhole(values[1]));
    return true;
}

template <auto Kernel, auto... Convert>
constexpr auto run32 = &runKernel<CImage32, Kernel, Convert...>;
template <auto Kernel, auto... Convert>
constexpr auto run8 = &runKernel<CImage8, Kernel, Convert...>;

using A = CFilterApplier;

using L = EFilterLayers;
using F = EFilterId;

// In the order of EFilterId. The line effects draw in the foreground colour, which every pixel depth takes;
// radial blur has no parameters and no filter behind it, so it is never offered. Four have no kernel here,
// their work being no one call over a layer with the dialog's values: the lens blur is a job its dialog
// steps between repaints; the Japanese pattern fills the layer from a pattern tile made in random colours;
// the line effects draw lines of a seed, around a centre the dialog picks, over the document and onto
// 1-bit layers too.
constexpr TFilterDescription descriptions[] = {
    {F::level, 10, L::colourOrGrey, filterPreviewMarginCommon, levelsParameters, "fs_level",
     &runRecord<CImage32, &A::level32, levelsOfValues>, &runRecord<CImage8, &A::level8, levelsOfValues>},
    // Line extraction works on colour only; its dialog maps a grey layer with the levels' kernel.
    {F::extract, 22, L::colour, filterPreviewMarginCommon, levelsParameters, "fs_extract_line",
     &runRecord<CImage32, &A::extractLine, levelsOfValues>},
    {F::toneCurve, 44, L::colourOrGrey, filterPreviewMarginCommon, {}, nullptr, toneCurve32, toneCurve8},
    {F::inverse,
     41,
     L::colourOrGrey,
     filterPreviewMarginCommon,
     {},
     "fs_inverse",
     run32<&A::invert32>,
     run8<&A::invert8>},
    {F::opacityUniform, noFilterMenuText, L::colourOrGrey, filterPreviewMarginCommon, uniformParameters,
     "fs_opacity_homogen", run32<&A::opacityUniform32, lowByte>, run8<&A::opacityUniform8, lowByte>},
    {F::opacityGrading, noFilterMenuText, L::colourOrGrey, filterPreviewMarginCommon, gradingParameters,
     "fs_opacity_posterize", run32<&A::opacityGrading32, asReal>, run8<&A::opacityGrading8, asReal>},
    {F::opacityLowCut, noFilterMenuText, L::colourOrGrey, filterPreviewMarginCommon, lowCutParameters,
     "fs_opacity_lowcut", run32<&A::opacityLowCut32, lowByte>, run8<&A::opacityLowCut8, lowByte>},
    {F::unsharpMask, 58, L::colourOrGrey, filterPreviewMarginCommon, unsharpParameters, nullptr,
     run32<&A::unsharpMask32, asReal, asWhole>, run8<&A::unsharpMask8, asReal, asWhole>},
    {F::gauss, 12, L::colourOrGrey, filterPreviewMarginWide, gaussParameters, "fs_gaussian_blur",
     run32<&A::boxGaussianBlur32, asReal>, run8<&A::boxGaussianBlur8, asReal>},
    {F::motionBlur, 52, L::colourOrGrey, filterPreviewMarginCommon, motionParameters, nullptr,
     &motionBlur<CImage32, &A::motionBlurInPlace32>, &motionBlur<CImage8, &A::motionBlurInPlace8>},
    {F::radialBlur, noFilterMenuText, L::none},
    {F::bilateral, noFilterMenuText, L::colourOrGrey, filterPreviewMarginWide, bilateralParameters, "fs_bilateral",
     &bilateral<CImage32, &A::bilateral32>, &bilateral<CImage8, &A::bilateral8>},
    {F::mosaic, 13, L::colourOrGrey, filterPreviewMarginCommon, mosaicParameters, "fs_mosaic",
     &mosaic<CImage32, &A::mosaic32>, &mosaic<CImage8, &A::mosaic8>},
    {F::script, noFilterMenuText, L::colourOrGrey},
    {F::hue, 11, L::colour, filterPreviewMarginCommon, hueParameters, "fs_hsv", hue},
    {F::colorBalance, 45, L::colour, filterPreviewMarginCommon, balanceParameters, nullptr, colourBalance},
    {F::chromaticAberration, 49, L::colour, filterPreviewMarginCommon, chromaticParameters, nullptr,
     chromaticAberration},
    {F::gradMap, 61, L::colour},
    {F::posterize, noFilterMenuText, L::colour, filterPreviewMarginCommon, posterizeParameters, "fs_posterize",
     run32<&A::posterize32, asWhole>},
    {F::transparent, 39, L::colour, filterPreviewMarginCommon, {}, "fs_transparent", run32<&A::transparent32>},
    {F::opaque, 40, L::colour, filterPreviewMarginCommon, {}, "fs_opaque", run32<&A::opaque32>},
    {F::lensBlur, 59, L::colour, filterPreviewMarginCommon, lensParameters},
    {F::channelOp, 46, L::colourWithoutSelection, filterPreviewMarginCommon, channelParameters, nullptr,
     run32<&A::channelOperation, asWhole, asWhole, asWhole, asWhole>},
    // The noise's record also holds the run's colours and the dialog's shaping, which no value list carries:
    // the dialog and the binding run the applier with it.
    {F::perlinNoise, 54, L::colourOrGrey, filterPreviewMarginCommon, perlinParameters, "fs_perlin"},
    // Cloud and sand run at once, without a dialog or a preview.
    {F::cloud,
     33,
     L::colourOrGrey,
     filterPreviewMarginCommon,
     {},
     nullptr,
     &runNoise<CImage32, &A::perlinNoise32, noiseCloudParam>,
     &runNoise<CImage8, &A::perlinNoise8, noiseCloudParam>},
    {F::sand,
     34,
     L::colourOrGrey,
     filterPreviewMarginCommon,
     {},
     nullptr,
     &runNoise<CImage32, &A::perlinNoise32, noiseSandParam>,
     &runNoise<CImage8, &A::perlinNoise8, noiseSandParam>},
    {F::wagara, 60, L::colourOrGrey, filterPreviewMarginCommon, wagaraParameters},
    {F::lineConcent, 55, L::anyPixel, filterPreviewMarginCommon, concentParameters},
    {F::lineRyusen, 56, L::anyPixel, filterPreviewMarginCommon, ryusenParameters},
    {F::lineUrchin, 57, L::anyPixel, filterPreviewMarginCommon, urchinParameters},
};

} // namespace

TLevelsParam levelsOfValues(std::span<const double> values)
{
    TLevelsParam param;
    param.gamma = values[0];
    param.outputBlack = int32_t(values[1]);
    param.outputWhite = int32_t(values[2]);
    param.inputBlack = int32_t(values[3]);
    param.inputWhite = int32_t(values[4]);
    return param;
}

std::array<double, 5> levelsValues(const TLevelsParam& param)
{
    return {param.gamma, double(param.outputBlack), double(param.outputWhite), double(param.inputBlack),
            double(param.inputWhite)};
}

TColorBalanceParam colourBalanceOfValues(std::span<const double> values)
{
    const auto toward = [](double shift) { return std::max(int32_t(shift), 0); };
    TColorBalanceParam param;
    param.red = toward(values[0]);
    param.cyan = toward(-values[0]);
    param.green = toward(values[1]);
    param.magenta = toward(-values[1]);
    param.blue = toward(values[2]);
    param.yellow = toward(-values[2]);
    return param;
}

double TFilterParameter::kernelValue(int32_t control) const
{
    if (scale == EFilterScale::divided)
        return control / divisor;
    if (scale == EFilterScale::degrees)
        return degToRad(control);
    SliderCurve curve;
    curve.addPoint(filterRadiusFractions[0], curveLowest);
    for (size_t i = 0; i < std::size(filterRadiusValues); ++i)
        curve.addPoint(filterRadiusFractions[i + 1], filterRadiusValues[i]);
    return curve.positionToValue(control, filterRadiusPositions);
}

bool TFilterDescription::scriptRunsWith(std::span<const double> values) const
{
    for (size_t i = 0; i < parameters.size() && i < values.size(); ++i)
        if (!parameters[i].scriptRunsWith(values[i]))
            return false;
    return true;
}

bool TFilterDescription::run(const CFilterApplier& applier, CImageTile<CImage32>& image,
                             std::span<const double> values) const
{
    return kernel32 && values.size() >= parameters.size() && kernel32(applier, image, values);
}

bool TFilterDescription::run(const CFilterApplier& applier, CImageTile<CImage8>& image,
                             std::span<const double> values) const
{
    return kernel8 && values.size() >= parameters.size() && kernel8(applier, image, values);
}

std::span<const TFilterDescription> filterDescriptions()
{
    return descriptions;
}

const TFilterDescription& filterDescription(EFilterId id)
{
    return descriptions[size_t(id)];
}

bool filterTakesLayer(EFilterLayers layers, bool colour, bool grey, bool selected)
{
    switch (layers) {
    case EFilterLayers::anyPixel:
        return true;
    case EFilterLayers::colourOrGrey:
        return colour || grey;
    case EFilterLayers::colour:
        return colour;
    case EFilterLayers::colourWithoutSelection:
        return colour && !selected;
    case EFilterLayers::none:
        return false;
    }
    return false;
}

} // namespace tolv
