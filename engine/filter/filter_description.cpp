#include "engine/filter/filter_description.h"

#include "engine/filter/filter_applier.h"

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

// An integer parameter's low byte, as the opacity filters take it.
uint8_t lowByte(double value)
{
    return uint8_t(int32_t(value) & 0xFF);
}

bool gauss32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    return applier.boxGaussianBlur32(image, values[0]);
}

bool gauss8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> values)
{
    return applier.boxGaussianBlur8(image, values[0]);
}

bool invert32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double>)
{
    applier.invert32(image);
    return true;
}

bool invert8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double>)
{
    applier.invert8(image);
    return true;
}

bool transparent32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double>)
{
    applier.transparent32(image);
    return true;
}

bool opaque32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double>)
{
    applier.opaque32(image);
    return true;
}

bool posterize32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    applier.posterize32(image, int32_t(values[0]));
    return true;
}

bool grading32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    applier.opacityGrading32(image, values[0]);
    return true;
}

bool grading8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> values)
{
    applier.opacityGrading8(image, values[0]);
    return true;
}

bool lowCut32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    applier.opacityLowCut32(image, lowByte(values[0]));
    return true;
}

bool lowCut8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> values)
{
    applier.opacityLowCut8(image, lowByte(values[0]));
    return true;
}

bool uniform32(const CFilterApplier& applier, CImageTile<CImage32>& image, std::span<const double> values)
{
    applier.opacityUniform32(image, lowByte(values[0]));
    return true;
}

bool uniform8(const CFilterApplier& applier, CImageTile<CImage8>& image, std::span<const double> values)
{
    applier.opacityUniform8(image, lowByte(values[0]));
    return true;
}

using L = EFilterLayers;
using F = EFilterId;

// In the order of EFilterId. The line effects draw in the foreground colour, which every pixel depth takes;
// radial blur has no parameters and no filter behind it, so it is never offered.
constexpr TFilterDescription descriptions[] = {
    {F::level, L::colourOrGrey, filterPreviewMarginCommon, {}, "fs_level"},
    {F::extract, L::colour, filterPreviewMarginCommon, {}, "fs_extract_line"},
    {F::toneCurve, L::colourOrGrey},
    {F::inverse, L::colourOrGrey, filterPreviewMarginCommon, {}, "fs_inverse", invert32, invert8},
    {F::opacityUniform, L::colourOrGrey, filterPreviewMarginCommon, uniformParameters, "fs_opacity_homogen", uniform32,
     uniform8},
    {F::opacityGrading, L::colourOrGrey, filterPreviewMarginCommon, gradingParameters, "fs_opacity_posterize",
     grading32, grading8},
    {F::opacityLowCut, L::colourOrGrey, filterPreviewMarginCommon, lowCutParameters, "fs_opacity_lowcut", lowCut32,
     lowCut8},
    {F::unsharpMask, L::colourOrGrey},
    {F::gauss, L::colourOrGrey, filterPreviewMarginWide, gaussParameters, "fs_gaussian_blur", gauss32, gauss8},
    {F::motionBlur, L::colourOrGrey, filterPreviewMarginCommon, motionParameters},
    {F::radialBlur, L::none},
    {F::bilateral, L::colourOrGrey, filterPreviewMarginWide, bilateralParameters, "fs_bilateral"},
    {F::mosaic, L::colourOrGrey, filterPreviewMarginCommon, mosaicParameters, "fs_mosaic"},
    {F::script, L::colourOrGrey},
    {F::hue, L::colour, filterPreviewMarginCommon, hueParameters, "fs_hsv"},
    {F::colorBalance, L::colour, filterPreviewMarginCommon, balanceParameters},
    {F::chromaticAberration, L::colour, filterPreviewMarginCommon, chromaticParameters},
    {F::gradMap, L::colour},
    {F::posterize, L::colour, filterPreviewMarginCommon, posterizeParameters, "fs_posterize", posterize32},
    {F::transparent, L::colour, filterPreviewMarginCommon, {}, "fs_transparent", transparent32},
    {F::opaque, L::colour, filterPreviewMarginCommon, {}, "fs_opaque", opaque32},
    {F::lensBlur, L::colour},
    {F::channelOp, L::colourWithoutSelection},
    {F::perlinNoise, L::colourOrGrey, filterPreviewMarginCommon, {}, "fs_perlin"},
    {F::cloud, L::colourOrGrey},
    {F::sand, L::colourOrGrey},
    {F::wagara, L::colourOrGrey, filterPreviewMarginCommon, wagaraParameters},
    {F::lineConcent, L::anyPixel, filterPreviewMarginCommon, concentParameters},
    {F::lineRyusen, L::anyPixel, filterPreviewMarginCommon, ryusenParameters},
    {F::lineUrchin, L::anyPixel, filterPreviewMarginCommon, urchinParameters},
};

} // namespace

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
