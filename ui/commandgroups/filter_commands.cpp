#include "ui/commandgroups/filter_commands.h"

#include <QAction>
#include <QDialog>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/filter_dialog_frame.h"

namespace {

// Which layers a filter takes, by the active pixel layer's depth.
enum class FilterLayers { anyPixel, colourOrGrey, colour, colourWithoutSelection, none };

struct TFilterEntry {
    ActionId action;
    FilterLayers layers;
};

const TFilterEntry filterEntries[] = {
    {ActionId::FilterLevel, FilterLayers::colourOrGrey},
    {ActionId::FilterToneCurve, FilterLayers::colourOrGrey},
    {ActionId::FilterInverse, FilterLayers::colourOrGrey},
    {ActionId::FilterOpacityUniform, FilterLayers::colourOrGrey},
    {ActionId::FilterOpacityGrading, FilterLayers::colourOrGrey},
    {ActionId::FilterOpacityLowCut, FilterLayers::colourOrGrey},
    {ActionId::FilterUnsharpMask, FilterLayers::colourOrGrey},
    {ActionId::FilterGauss, FilterLayers::colourOrGrey},
    {ActionId::FilterMotionBlur, FilterLayers::colourOrGrey},
    // Its dialog has no parameters and no filter stands behind it: it is never offered.
    {ActionId::FilterRadialBlur, FilterLayers::none},
    {ActionId::FilterBilateral, FilterLayers::colourOrGrey},
    {ActionId::FilterMosaic, FilterLayers::colourOrGrey},
    {ActionId::FilterScript, FilterLayers::colourOrGrey},
    {ActionId::FilterHue, FilterLayers::colour},
    {ActionId::FilterColorBalance, FilterLayers::colour},
    {ActionId::FilterChromaticAberration, FilterLayers::colour},
    {ActionId::FilterGradMap, FilterLayers::colour},
    {ActionId::FilterPosterize, FilterLayers::colour},
    {ActionId::FilterTransparent, FilterLayers::colour},
    {ActionId::FilterOpaque, FilterLayers::colour},
    {ActionId::FilterLensBlur, FilterLayers::colour},
    {ActionId::FilterExtract, FilterLayers::colour},
    {ActionId::FilterChannelOp, FilterLayers::colourWithoutSelection},
    {ActionId::FilterPerlinNoise, FilterLayers::colourOrGrey},
    {ActionId::FilterCloud, FilterLayers::colourOrGrey},
    {ActionId::FilterSand, FilterLayers::colourOrGrey},
    {ActionId::FilterWagara, FilterLayers::colourOrGrey},
    // The line effects draw in the foreground colour, which every pixel depth takes.
    {ActionId::FilterLineConcent, FilterLayers::anyPixel},
    {ActionId::FilterLineRyusen, FilterLayers::anyPixel},
    {ActionId::FilterLineUrchin, FilterLayers::anyPixel},
};

bool filterTakesLayer(FilterLayers layers, int32_t kind, bool selected)
{
    const bool colour = kind == tolv::CMangaLayer::kind32;
    switch (layers) {
    case FilterLayers::anyPixel:
        return true;
    case FilterLayers::colourOrGrey:
        return colour || kind == tolv::CMangaLayer::kind8;
    case FilterLayers::colour:
        return colour;
    case FilterLayers::colourWithoutSelection:
        return colour && !selected;
    case FilterLayers::none:
        return false;
    }
    return false;
}

// The filters of the Filter menu that run at once, by their kind number.
enum class QuickFilter { cloud = 0, sand = 1, transparent = 2, opaque = 3, invert = 4 };

} // namespace

template <class Dialog>
void FilterCommands::runLayerDialogFilter(ActionId action)
{
    if (!filterCanvas(action))
        return;
    Dialog dialog;
    if (dialog.exec() == QDialog::Accepted)
        window_.refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

const std::vector<TGroupCommand<FilterCommands>>& FilterCommands::formCommands()
{
    static const std::vector<TGroupCommand<FilterCommands>> commands = {
        {ActionId::FilterCloud, "onFilterCloud", &FilterCommands::onFilterCloud},
        {ActionId::FilterSand, "onFilterSand", &FilterCommands::onFilterSand},
        {ActionId::FilterTransparent, "onFilterTransparent", &FilterCommands::onFilterTransparent},
        {ActionId::FilterOpaque, "onFilterOpaque", &FilterCommands::onFilterOpaque},
        {ActionId::FilterInverse, "onFilterInverse", &FilterCommands::onFilterInverse},
        {ActionId::FilterLevel, "onFilterLevel", &FilterCommands::onFilterLevel},
        {ActionId::FilterExtract, "onFilterExtract", &FilterCommands::onFilterExtract},
        {ActionId::FilterHue, "onFilterHue", &FilterCommands::onFilterHue},
        {ActionId::FilterColorBalance, "onFilterColorBalance", &FilterCommands::onFilterColorBalance},
        {ActionId::FilterChannelOp, "onFilterChannelOp", &FilterCommands::onFilterChannelOp},
        {ActionId::FilterChromaticAberration, "onFilterChromaticAberration",
         &FilterCommands::onFilterChromaticAberration},
        {ActionId::FilterGauss, "onFilterGauss", &FilterCommands::onFilterGauss},
        {ActionId::FilterMotionBlur, "onFilterMotionBlur", &FilterCommands::onFilterMotionBlur},
        {ActionId::FilterRadialBlur, "onFilterRadialBlur", &FilterCommands::onFilterRadialBlur},
        {ActionId::FilterMosaic, "onFilterMosaic", &FilterCommands::onFilterMosaic},
        {ActionId::FilterToneCurve, "onFilterToneCurve", &FilterCommands::onFilterToneCurve},
        {ActionId::FilterUnsharpMask, "onFilterUnsharpMask", &FilterCommands::onFilterUnsharpMask},
        {ActionId::FilterLensBlur, "onFilterLensBlur", &FilterCommands::onFilterLensBlur},
        {ActionId::FilterBilateral, "onFilterBilateral", &FilterCommands::onFilterBilateral},
        {ActionId::FilterLineConcent, "onFilterLineConcent", &FilterCommands::onFilterLineConcent},
        {ActionId::FilterLineRyusen, "onFilterLineRyusen", &FilterCommands::onFilterLineRyusen},
        {ActionId::FilterLineUrchin, "onFilterLineUrchin", &FilterCommands::onFilterLineUrchin},
        {ActionId::FilterScript, "onFilterScript", &FilterCommands::onFilterScript},
        {ActionId::FilterPosterize, "onFilterPosterize", &FilterCommands::onFilterPosterize},
        {ActionId::FilterOpacityGrading, "onFilterOpacityGrading", &FilterCommands::onFilterOpacityGrading},
        {ActionId::FilterOpacityLowCut, "onFilterOpacityLowCut", &FilterCommands::onFilterOpacityLowCut},
        {ActionId::FilterOpacityUniform, "onFilterOpacityUniform", &FilterCommands::onFilterOpacityUniform},
        {ActionId::FilterPerlinNoise, "onFilterPerlinNoise", &FilterCommands::onFilterPerlinNoise},
        {ActionId::FilterWagara, "onFilterWagara", &FilterCommands::onFilterWagara},
    };
    return commands;
}

bool FilterCommands::allowed(ActionId action)
{
    return window_.commandAllowed(action, [this] { onFilterMenu(); });
}

// The Filter menu's command of a one-step filter: the canvas the filters may work on, if any.
WidgetChild* FilterCommands::filterCanvas(ActionId action)
{
    WidgetChild* canvas = nullptr;
    if (!allowed(action) || !::filterTargetCanvas(window_, canvas))
        return nullptr;
    return canvas;
}

void FilterCommands::onFilterMenu()
{
    for (const TFilterEntry& entry : filterEntries)
        window_.action(entry.action)->setEnabled(false);
    const WidgetChild* child = window_.currentChild();
    const tolv::CMangaLayer* active = child ? child->canvas.document->getActiveLayer() : nullptr;
    // Filters change the pixels of the active layer itself: none while it is locked.
    if (!active || !active->isPixelKind() || active->attributes.locked)
        return;
    const bool selected = child->canvas.document->activeSelectionMask()->mask.hasContent();
    for (const TFilterEntry& entry : filterEntries)
        window_.action(entry.action)->setEnabled(filterTakesLayer(entry.layers, active->kind, selected));
}

void FilterCommands::onFilterCloud()
{
    if (WidgetChild* canvas = filterCanvas(ActionId::FilterCloud))
        applyQuickFilter(int(QuickFilter::cloud), canvas);
}

void FilterCommands::onFilterSand()
{
    if (WidgetChild* canvas = filterCanvas(ActionId::FilterSand))
        applyQuickFilter(int(QuickFilter::sand), canvas);
}

void FilterCommands::onFilterTransparent()
{
    WidgetChild* canvas = filterCanvas(ActionId::FilterTransparent);
    if (!canvas)
        return;
    applyQuickFilter(int(QuickFilter::transparent), canvas);
    if (!canvas->canvas.document->checkerBG)
        view_.onViewTrans();
}

void FilterCommands::onFilterOpaque()
{
    if (WidgetChild* canvas = filterCanvas(ActionId::FilterOpaque))
        applyQuickFilter(int(QuickFilter::opaque), canvas);
}

void FilterCommands::onFilterInverse()
{
    if (WidgetChild* canvas = filterCanvas(ActionId::FilterInverse))
        applyQuickFilter(int(QuickFilter::invert), canvas);
}

void FilterCommands::applyQuickFilter(int kind, WidgetChild* canvas)
{
    if (!canvas)
        return;
    tolv::CMangaDocument& document = *canvas->canvas.document;
    tolv::CMangaEvent& event = *canvas->canvas.event;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    {
        const tolv::CWaitCursorScope wait;
        const bool colour = layer && layer->kind == tolv::CMangaLayer::kind32;
        const bool grey = layer && layer->kind == tolv::CMangaLayer::kind8;
        // A selection with content limits the filter to it; an empty one counts as none.
        tolv::CMangaSelection* selection = document.activeSelectionMask();
        tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
        tolv::CFilterApplier applier;
        if (colour)
            applier.setup(layer->image32, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
        else if (grey)
            applier.setup(layer->image8, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
        // Each filter that runs is one undo step without a name of its own.
        const auto bracket = [&event](const auto& work) {
            event.beginLayerFilter(std::string());
            work();
            event.finishLayerFilter();
        };
        switch (QuickFilter(kind)) {
        case QuickFilter::cloud:
        case QuickFilter::sand:
            if (colour || grey) {
                tolv::TNoiseParam param =
                    QuickFilter(kind) == QuickFilter::cloud ? tolv::noiseCloudParam() : tolv::noiseSandParam();
                const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
                param.setColors(state.getForeColor(), state.getBackColor());
                param.randomizeZ();
                bracket([&] {
                    if (colour)
                        applier.perlinNoise32(layer->image32, param);
                    else
                        applier.perlinNoise8(layer->image8, param);
                });
            }
            break;
        case QuickFilter::transparent:
            if (colour)
                bracket([&] { applier.transparent32(layer->image32); });
            break;
        case QuickFilter::opaque:
            if (colour)
                bracket([&] { applier.opaque32(layer->image32); });
            break;
        case QuickFilter::invert:
            if (colour)
                bracket([&] { applier.invert32(layer->image32); });
            else if (grey)
                bracket([&] { applier.invert8(layer->image8); });
            break;
        }
    }
    window_.refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

void FilterCommands::onFilterPosterize()
{
    runLayerDialogFilter<DialogFilterColorPosterization>(ActionId::FilterPosterize);
}

void FilterCommands::onFilterOpacityGrading()
{
    runLayerDialogFilter<DialogFilterOpacityGrading>(ActionId::FilterOpacityGrading);
}

void FilterCommands::onFilterOpacityLowCut()
{
    runLayerDialogFilter<DialogFilterOpacityLowCut>(ActionId::FilterOpacityLowCut);
}

void FilterCommands::onFilterOpacityUniform()
{
    runLayerDialogFilter<DialogFilterOpacityUniform>(ActionId::FilterOpacityUniform);
}

void FilterCommands::onFilterPerlinNoise()
{
    WidgetChild* canvas = nullptr;
    if (!allowed(ActionId::FilterPerlinNoise) || !::filterTargetCanvas(window_, canvas))
        return;
    beginFilterCommand(*canvas);
    bool accepted = false;
    {
        // The dialog filters the layer in its own OK, inside its undo group.
        DialogFilterNoisePerlin dialog;
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        window_.refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
    ::endFilterPreview(canvas);
}
