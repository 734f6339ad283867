#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_description.h"
#include "engine/filterscript/manga_filter_program.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/common/widget_double_spin_slider.h"
#include "ui/common/widget_level_trackbar.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/filters/dialog_bilateral.h"
#include "ui/filters/dialog_channel_op.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_color_balance.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_hue.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/dialog_line_concent.h"
#include "ui/filters/dialog_line_ryusen.h"
#include "ui/filters/dialog_line_urchin.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/dialog_motion_blur.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/dialog_wagara.h"

namespace {

using filter_test::FilterDialogTest;
using tolv::EFilterId;
using tolv::TFilterParameter;

// A control as the dialog shows it.
struct TControl {
    int minimum;
    int maximum;
    int step;
    int value;
};

template <class Control>
TControl controlOf(const Control& control)
{
    return {control.minimum(), control.maximum(), control.singleStep(), control.value()};
}

// The dialog of a filter with a parameter row and its controls in the parameters' order (a derived
// parameter's entry is not read); whether the first value it shows is the run's remembered one (which
// other dialogs of the run may have moved); values in the parameters' order with which the filter changes
// the test image, when its first values leave it alone.
struct TDialogCase {
    EFilterId filter;
    std::function<std::unique_ptr<DialogFilterFrame>(WidgetChild*)> make;
    std::function<std::vector<TControl>(DialogFilterFrame&)> controls;
    bool remembersValue;
    std::vector<double> changing = {};
};

std::vector<TControl> sliders(DialogFilterFrame& dialog)
{
    std::vector<TControl> found;
    for (const QSlider* slider : dialog.findChildren<QSlider*>())
        found.push_back(controlOf(*slider));
    return found;
}

std::vector<TControl> spinBoxes(DialogFilterFrame& dialog)
{
    std::vector<TControl> found;
    for (const QSpinBox* spin : dialog.findChildren<QSpinBox*>())
        found.push_back(controlOf(*spin));
    return found;
}

// The levels trackbars' points in the levels parameters' order: the derived gamma, the output's black and
// white, the input's black and white; over the bar's range in whole levels.
std::vector<TControl> levelPoints(DialogFilterFrame& dialog)
{
    auto& level = dynamic_cast<DialogLevel&>(dialog);
    const auto point = [](const WidgetLevelTrackbar& bar, int handle) {
        return TControl{int(bar.view.minimum()), int(bar.view.maximum()), 1, int(bar.view.value(handle))};
    };
    return {TControl{}, point(*level.outputBar(), 0), point(*level.outputBar(), 1), point(*level.inputBar(), 0),
            point(*level.inputBar(), 2)};
}

// The noise dialog's rows in the noise parameters' order, the scripts' own ones left empty; the variation's
// fractional row in the parameter's thousandths.
std::vector<TControl> noiseRows(DialogFilterFrame& dialog)
{
    auto& noise = dynamic_cast<DialogFilterNoisePerlin&>(dialog);
    const auto row = [](const WidgetSpinSlider* control) { return controlOf(*control->mSpinBox); };
    const QDoubleSpinBox& variation = *noise.variation()->mSpinBox;
    const double thousandths = tolv::filter_parameters::perlinVariation.divisor;
    const auto unit = [&](double value) { return int(std::lround(value * thousandths)); };
    const TControl variationRow{unit(variation.minimum()), unit(variation.maximum()), unit(variation.singleStep()),
                                unit(variation.value())};
    return {TControl{}, TControl{},          row(noise.xZoom()),       row(noise.yZoom()),  TControl{},
            TControl{}, row(noise.octave()), row(noise.persistence()), row(noise.rotate()), variationRow};
}

// Combo boxes as controls over their items' indices.
std::vector<TControl> combos(DialogFilterFrame& dialog)
{
    std::vector<TControl> found;
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>())
        found.push_back({0, combo->count() - 1, 1, combo->currentIndex()});
    return found;
}

template <class Dialog, class... Args>
std::function<std::unique_ptr<DialogFilterFrame>(WidgetChild*)> maker(Args... args)
{
    return [args...](WidgetChild* canvas) { return std::make_unique<Dialog>(args..., canvas); };
}

const std::vector<TDialogCase>& dialogCases()
{
    static const std::vector<TDialogCase> cases = {
        {EFilterId::gauss, maker<DialogGauss>(), sliders, false},
        {EFilterId::mosaic, maker<DialogMosaic>(), spinBoxes, true},
        {EFilterId::motionBlur, maker<DialogMotionBlur>(), sliders, false},
        {EFilterId::posterize, maker<DialogFilterOpacity>(OpacityFilter::posterization), spinBoxes, true},
        {EFilterId::opacityGrading, maker<DialogFilterOpacity>(OpacityFilter::grading), spinBoxes, true},
        {EFilterId::opacityLowCut, maker<DialogFilterOpacity>(OpacityFilter::lowCut), spinBoxes, true},
        {EFilterId::opacityUniform, maker<DialogFilterOpacity>(OpacityFilter::uniform), sliders, true},
        {EFilterId::hue, maker<DialogHue>(), sliders, false},
        {EFilterId::chromaticAberration, maker<DialogChromaticAbe>(), sliders, true},
        // The two cell sizes' spin sliders and the passes' spin box.
        {EFilterId::bilateral, maker<DialogBilateral>(), spinBoxes, false},
        {EFilterId::lineConcent, maker<DialogLineConcent>(), sliders, true},
        {EFilterId::lineRyusen, maker<DialogLineRyusen>(), sliders, true},
        {EFilterId::lineUrchin, maker<DialogLineUrchin>(), sliders, true},
        {EFilterId::wagara, maker<DialogWagara>(), sliders, true},
        {EFilterId::colorBalance, maker<DialogColorBalance>(), sliders, false},
        // The radius rows in slider positions.
        {EFilterId::unsharpMask, maker<DialogUnsharpMask>(), sliders, true},
        {EFilterId::lensBlur, maker<DialogLensBlur>(), sliders, true},
        // The levels at their first points map every value to itself: a gamma of 2 raises the middle ones.
        {EFilterId::level, maker<DialogLevel>(DialogLevel::levels), levelPoints, false, {2, 0, 255, 0, 255}},
        {EFilterId::extract, maker<DialogLevel>(DialogLevel::extraction), levelPoints, false},
        {EFilterId::channelOp, maker<DialogChannelOp>(), combos, true},
        // The noise's record is shared by the run's dialogs.
        {EFilterId::perlinNoise, maker<DialogFilterNoisePerlin>(), noiseRows, true},
    };
    return cases;
}

// A colour image every described filter changes at its first values: the tests' varying pattern, every
// other pixel half-transparent with an alpha off the opacity grading's steps.
constexpr int32_t checkerSide = 64;
void fillChecker(tolv::CImageTile<tolv::CImage32>& image)
{
    ASSERT_TRUE(image.resize(checkerSide, checkerSide));
    for (int32_t y = 0; y < checkerSide; ++y)
        for (int32_t x = 0; x < checkerSide; ++x) {
            const uint32_t pixel = filter_test::patternPixel(x, y);
            image.setPixel(x, y, (x + y) % 2 == 0 ? pixel : (pixel & 0x00FFFFFFu) | 0x81000000u);
        }
}

void ignoreMessage(const std::string&, void*)
{
}

// Runs "<script name>(values)" on the checker; false when the script did not run to its end.
bool runScriptCall(const tolv::TFilterDescription& filter, const std::vector<double>& values, bool& changed)
{
    std::ostringstream source;
    source.precision(17);
    source << "function main() " << filter.scriptName << "(";
    for (size_t i = 0; i < values.size(); ++i)
        source << (i ? ", " : "") << values[i];
    source << ") end";
    tolv::CMangaFilterProgram program(ignoreMessage, nullptr);
    if (!program.load(source.str().c_str()))
        return false;
    tolv::CImageTile<tolv::CImage32> image;
    fillChecker(image);
    tolv::CImageTile<tolv::CImage32> before;
    if (!before.copyFrom(image))
        return false;
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, image.width(), image.height());
    const uint32_t black = 0xFF000000u;
    const uint32_t white = 0xFFFFFFFFu;
    const bool ran = program.runOnImage32(applier, &image, 350, &black, &white);
    changed = false;
    for (int32_t y = 0; y < checkerSide; ++y)
        for (int32_t x = 0; x < checkerSide; ++x)
            changed = changed || image.getPixel32(x, y) != before.getPixel32(x, y);
    return ran;
}

class FilterDescriptionTest : public FilterDialogTest {};

TEST_F(FilterDescriptionTest, EveryFilterOfTheMenuIsDescribedOnceInItsOrder)
{
    const auto all = tolv::filterDescriptions();
    ASSERT_EQ(all.size(), size_t(EFilterId::lineUrchin) + 1);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(size_t(all[i].id), i);
        EXPECT_GT(all[i].previewMargin, 0) << i;
        // A filter with parameters has its dialog among the cases below, so that both sides are walked.
        const bool walked = std::any_of(dialogCases().begin(), dialogCases().end(),
                                        [&](const TDialogCase& c) { return c.filter == all[i].id; });
        EXPECT_EQ(walked, !all[i].parameters.empty()) << i;
        for (const TFilterParameter& parameter : all[i].parameters) {
            EXPECT_LE(parameter.minimum, parameter.initial) << i;
            EXPECT_LE(parameter.initial, parameter.maximum) << i;
            EXPECT_GT(parameter.step, 0) << i;
        }
    }
}

// Each dialog shows its filter's parameters as described: the same range, step and first value.
TEST_F(FilterDescriptionTest, DialogsShowTheDescribedRanges)
{
    open(32, 32);
    for (const TDialogCase& c : dialogCases()) {
        const tolv::TFilterDescription& filter = tolv::filterDescription(c.filter);
        std::unique_ptr<DialogFilterFrame> dialog = c.make(window->current);
        EXPECT_EQ(&dialog->filter(), &filter) << int(c.filter);
        const std::vector<TControl> controls = c.controls(*dialog);
        ASSERT_EQ(controls.size(), filter.parameters.size()) << int(c.filter);
        for (size_t i = 0; i < controls.size(); ++i) {
            const TFilterParameter& parameter = filter.parameter(i);
            if (parameter.control != tolv::EFilterControl::row)
                continue;
            EXPECT_EQ(controls[i].minimum, parameter.minimum) << int(c.filter) << " " << i;
            EXPECT_EQ(controls[i].maximum, parameter.maximum) << int(c.filter) << " " << i;
            EXPECT_EQ(controls[i].step, parameter.step) << int(c.filter) << " " << i;
            if (!c.remembersValue) {
                EXPECT_EQ(controls[i].value, parameter.initial) << int(c.filter) << " " << i;
            }
        }
    }
}

// A radius row's positions run through the curve's points: the track's fractions 0, 0.4, 0.6, 0.85 and 1
// (positions 0, 80, 120, 170, 200) are the lowest radius, 10, 50, 100 and 300; between them linear.
TEST_F(FilterDescriptionTest, RadiusRowsConvertTheirPositionsAlongTheCurve)
{
    const std::pair<int32_t, double> points[] = {{80, 10.0}, {120, 50.0}, {170, 100.0}, {200, 300.0}, {185, 200.0}};
    int curved = 0;
    for (const tolv::TFilterDescription& filter : tolv::filterDescriptions())
        for (const TFilterParameter& parameter : filter.parameters) {
            if (parameter.scale != tolv::EFilterScale::radiusCurve)
                continue;
            ++curved;
            EXPECT_EQ(parameter.maximum, 200) << int(filter.id);
            EXPECT_DOUBLE_EQ(parameter.kernelValue(0), parameter.curveLowest) << int(filter.id);
            EXPECT_DOUBLE_EQ(parameter.kernelValue(40), (parameter.curveLowest + 10.0) / 2) << int(filter.id);
            for (const auto& [position, radius] : points)
                EXPECT_DOUBLE_EQ(parameter.kernelValue(position), radius) << int(filter.id) << " " << position;
        }
    EXPECT_EQ(curved, 2);
}

// Kernels that take a table or colours as their values run with the whole list and refuse a shorter one,
// leaving the image alone.
TEST_F(FilterDescriptionTest, KernelsOfValueListsRefuseShortLists)
{
    struct TCase {
        EFilterId filter;
        size_t needed;
    };
    const TCase cases[] = {
        {EFilterId::toneCurve, 3 * tolv::toneCurveEntries}, {EFilterId::cloud, 2}, {EFilterId::sand, 2}};
    for (const TCase& c : cases) {
        const tolv::TFilterDescription& filter = tolv::filterDescription(c.filter);
        tolv::CImageTile<tolv::CImage32> image;
        fillChecker(image);
        tolv::CFilterApplier applier;
        applier.rect.set(0, 0, image.width(), image.height());
        std::vector<double> values(c.needed - 1, 128.0);
        tolv::CImageTile<tolv::CImage32> before;
        ASSERT_TRUE(before.copyFrom(image));
        EXPECT_FALSE(filter.run(applier, image, values)) << int(c.filter);
        for (int32_t y = 0; y < checkerSide; ++y)
            for (int32_t x = 0; x < checkerSide; ++x)
                ASSERT_EQ(image.getPixel32(x, y), before.getPixel32(x, y)) << int(c.filter);
        values.push_back(128.0);
        EXPECT_TRUE(filter.run(applier, image, values)) << int(c.filter);
    }
}

// A small image of each depth with every value of a channel somewhere: colours over opacities from 0 up
// (the low cut's and the opacity steps' cases among them), greys likewise.
constexpr int32_t walkSide = 48;
void fillWalk(tolv::CImageTile<tolv::CImage32>& image)
{
    ASSERT_TRUE(image.resize(walkSide, walkSide));
    for (int32_t y = 0; y < walkSide; ++y)
        for (int32_t x = 0; x < walkSide; ++x)
            image.setPixel(x, y,
                           (filter_test::patternPixel(x, y) & 0x00FFFFFFu) | uint32_t((x * 5 + y * 3) & 0xFF) << 24);
}

void fillWalk(tolv::CImageTile<tolv::CImage8>& image)
{
    ASSERT_TRUE(image.resize(walkSide, walkSide));
    for (int32_t y = 0; y < walkSide; ++y)
        for (int32_t x = 0; x < walkSide; ++x)
            image.setPixel(x, y, uint8_t(x * 9 + y * 13));
}

template <class Image>
bool samePixels(const tolv::CImageTile<Image>& a, const tolv::CImageTile<Image>& b)
{
    for (int32_t y = 0; y < walkSide; ++y)
        for (int32_t x = 0; x < walkSide; ++x) {
            if constexpr (std::is_same_v<Image, tolv::CImage32>) {
                if (a.getPixel32(x, y) != b.getPixel32(x, y))
                    return false;
            } else if (a.getPixel8(x, y) != b.getPixel8(x, y)) {
                return false;
            }
        }
    return true;
}

// The values a kernel runs with at the filter's first values: its parameters' first values in the kernels'
// unit, or the list a filter without parameters takes (the tone curve's tables, here each one inverting
// its channel; cloud and sand's two colours).
std::vector<double> firstValues(const tolv::TFilterDescription& filter, bool colour)
{
    std::vector<double> values;
    if (filter.id == EFilterId::toneCurve) {
        for (size_t table = 0; table < (colour ? 3 : 1); ++table)
            for (size_t i = 0; i < tolv::toneCurveEntries; ++i)
                values.push_back(double(tolv::toneCurveEntries - 1 - i));
    } else if (filter.id == EFilterId::cloud || filter.id == EFilterId::sand) {
        values = {double(0xFF000000u), double(0xFFFFFFFFu)};
    }
    for (const TFilterParameter& parameter : filter.parameters)
        values.push_back(parameter.kernelValue(parameter.initial));
    return values;
}

// Runs the filter's kernel of the image's depth at its first values on a fresh image: whether it ran, and
// whether the image changed.
template <class Image>
std::pair<bool, bool> runAtFirstValues(const tolv::TFilterDescription& filter)
{
    tolv::CImageTile<Image> image;
    fillWalk(image);
    tolv::CImageTile<Image> before;
    EXPECT_TRUE(before.copyFrom(image));
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, walkSide, walkSide);
    const bool ran = filter.run(applier, image, firstValues(filter, std::is_same_v<Image, tolv::CImage32>));
    return {ran, !samePixels(image, before)};
}

// A filter with kernels has one for each depth of the layers it takes, and none for another; each runs on
// a small image at the filter's first values and changes it, unless the filter keeps every pixel there:
// the levels and the channel operation map each value to itself. (The hue and the colour balance rebuild
// each colour from their model even without a change, so they move some by their rounding.)
TEST_F(FilterDescriptionTest, EveryDescribedKernelRunsOnTheDepthsItsLayersTake)
{
    const EFilterId identities[] = {EFilterId::level, EFilterId::channelOp};
    int described = 0;
    for (const tolv::TFilterDescription& filter : tolv::filterDescriptions()) {
        if (!filter.kernel32 && !filter.kernel8)
            continue;
        ++described;
        const bool takesColour = tolv::filterTakesLayer(filter.layers, true, false, false);
        const bool takesGrey = tolv::filterTakesLayer(filter.layers, false, true, false);
        EXPECT_EQ(filter.kernel32 != nullptr, takesColour) << int(filter.id);
        EXPECT_EQ(filter.kernel8 != nullptr, takesGrey) << int(filter.id);
        const bool identity =
            std::find(std::begin(identities), std::end(identities), filter.id) != std::end(identities);
        if (filter.kernel32) {
            const auto [ran, changed] = runAtFirstValues<tolv::CImage32>(filter);
            EXPECT_TRUE(ran) << int(filter.id);
            EXPECT_EQ(changed, !identity) << int(filter.id);
        }
        if (filter.kernel8) {
            const auto [ran, changed] = runAtFirstValues<tolv::CImage8>(filter);
            EXPECT_TRUE(ran) << int(filter.id);
            EXPECT_EQ(changed, !identity) << int(filter.id);
        }
    }
    // Every filter but the nine whose work is no one kernel call: radial blur, the script and the
    // gradation map (no parameters either), the lens blur, the noise, the Japanese pattern, the line effects.
    EXPECT_EQ(described, int(tolv::filterDescriptions().size()) - 9);
}

// A value the script binding refuses at a bounded parameter's bound.
double refusedValue(const TFilterParameter& parameter)
{
    switch (parameter.scriptAccepts) {
    case tolv::EScriptAccepts::atLeast:
        return parameter.scriptBound - 1;
    case tolv::EScriptAccepts::within:
        return parameter.scriptBound * 2;
    default:
        return parameter.scriptBound;
    }
}

// What the dialog can set, the script accepts; the script refuses what its bound refuses, and the refused
// call changes nothing while the dialog's first values (or the case's changing ones) do change the image.
TEST_F(FilterDescriptionTest, TheScriptBindingAcceptsEveryValueOfTheDialog)
{
    for (const TDialogCase& c : dialogCases()) {
        const tolv::TFilterDescription& filter = tolv::filterDescription(c.filter);
        if (!filter.scriptName)
            continue;
        std::vector<double> first;
        for (const TFilterParameter& parameter : filter.parameters) {
            if (parameter.control == tolv::EFilterControl::row) {
                EXPECT_TRUE(parameter.scriptRunsWith(parameter.kernelValue(parameter.minimum))) << filter.scriptName;
                EXPECT_TRUE(parameter.scriptRunsWith(parameter.kernelValue(parameter.maximum))) << filter.scriptName;
            }
            first.push_back(parameter.kernelValue(parameter.initial));
        }
        bool changed = false;
        ASSERT_TRUE(runScriptCall(filter, first, changed)) << filter.scriptName;
        const std::vector<double> base = c.changing.empty() ? first : c.changing;
        if (!c.changing.empty()) {
            EXPECT_FALSE(changed) << filter.scriptName;
            ASSERT_TRUE(runScriptCall(filter, base, changed)) << filter.scriptName;
        }
        bool bounded = false;
        for (size_t i = 0; i < filter.parameters.size(); ++i) {
            const TFilterParameter& parameter = filter.parameter(i);
            if (parameter.scriptAccepts == tolv::EScriptAccepts::any)
                continue;
            bounded = true;
            // One value at its bound, the others as the base: refused, nothing changes.
            std::vector<double> refused = base;
            refused[i] = refusedValue(parameter);
            EXPECT_FALSE(filter.scriptRunsWith(refused)) << filter.scriptName << " " << i;
            bool refusedChanged = true;
            ASSERT_TRUE(runScriptCall(filter, refused, refusedChanged)) << filter.scriptName << " " << i;
            EXPECT_FALSE(refusedChanged) << filter.scriptName << " " << i;
        }
        if (bounded) {
            EXPECT_TRUE(changed) << filter.scriptName;
        }
    }
}

// Every described script function is one the host registers.
TEST_F(FilterDescriptionTest, DescribedScriptFunctionsAreRegistered)
{
    for (const tolv::TFilterDescription& filter : tolv::filterDescriptions()) {
        if (!filter.scriptName)
            continue;
        std::string source = std::string("assert(type(") + filter.scriptName + ") == \"function\")";
        tolv::CMangaFilterProgram program(ignoreMessage, nullptr);
        EXPECT_TRUE(program.load(source.c_str())) << filter.scriptName;
    }
}

} // namespace
