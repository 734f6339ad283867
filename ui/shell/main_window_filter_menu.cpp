/*
 * Decides which filter actions are enabled for the current canvas. onFilterMenu switches off each
 * action in filterEntries, then turns on those whose layer rule fits the active layer's depth and
 * the selection. With no canvas, no active layer, a layer without pixels or a locked one, it stops
 * after the first step and the actions stay off.
 */
#include "ui/shell/main_window.h"

#include <QAction>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_selection.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// Which layers a filter takes, by the active pixel layer's depth.
enum class FilterLayers { anyPixel, colourOrGrey, colour, colourWithoutSelection, none };

// Ties an action to the rule that filterTakesLayer evaluates for it.
struct TFilterEntry {
    ActionId action;
    FilterLayers layers;
};

// A new filter action needs a row here: onFilterMenu walks this table alone, so an action left out
// would keep whatever enabled state it had. The order of rows has no effect.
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

// For a kind8 layer, colourOrGrey gives true and colour gives false. For a kind32 layer with a
// selection, colour gives true but colourWithoutSelection gives false.
bool filterTakesLayer(FilterLayers layers, int32_t kind, bool selected)
{
    const bool colour = kind == tolv::CMangaLayer::kind32;
    switch (layers) {
    case FilterLayers::anyPixel: return true;
    case FilterLayers::colourOrGrey: return colour || kind == tolv::CMangaLayer::kind8;
    case FilterLayers::colour: return colour;
    case FilterLayers::colourWithoutSelection: return colour && !selected;
    case FilterLayers::none: return false;
    }
    // Reached just for a value outside the enumerators; it refuses the layer.
    return false;
}

} // namespace

void MainWindow::onFilterMenu()
{
    // Must come before the early return below, or actions enabled for an earlier layer would stay
    // on.
    for (const TFilterEntry& entry : filterEntries)
        ui->action(entry.action)->setEnabled(false);
    const WidgetChild* child = currentChild();
    // A missing canvas also gives a null layer, so the one test on active covers both cases and
    // child can be used freely after it.
    const tolv::CMangaLayer* active = child ? child->canvas.document->getActiveLayer() : nullptr;
    // Filters change the pixels of the active layer itself: none while it is locked.
    if (!active || !active->isPixelKind() || active->attributes.locked)
        return;
    const bool selected = child->canvas.document->activeSelectionMask()->mask.hasContent();
    for (const TFilterEntry& entry : filterEntries)
        ui->action(entry.action)->setEnabled(filterTakesLayer(entry.layers, active->kind, selected));
}
