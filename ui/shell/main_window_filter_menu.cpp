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

struct TFilterEntry {
    const char* action;
    FilterLayers layers;
};

const TFilterEntry filterEntries[] = {
    {"action_FilterLevel", FilterLayers::colourOrGrey},
    {"action_FilterToneCurve", FilterLayers::colourOrGrey},
    {"action_FilterInverse", FilterLayers::colourOrGrey},
    {"action_FilterOpacityUniform", FilterLayers::colourOrGrey},
    {"action_FilterOpacityGrading", FilterLayers::colourOrGrey},
    {"action_FilterOpacityLowCut", FilterLayers::colourOrGrey},
    {"action_FilterUnsharpMask", FilterLayers::colourOrGrey},
    {"action_FilterGauss", FilterLayers::colourOrGrey},
    {"action_FilterMotionBlur", FilterLayers::colourOrGrey},
    // Its dialog has no parameters and no filter stands behind it: it is never offered.
    {"action_FilterRadialBlur", FilterLayers::none},
    {"action_FilterBilateral", FilterLayers::colourOrGrey},
    {"action_FilterMosaic", FilterLayers::colourOrGrey},
    {"action_FilterScript", FilterLayers::colourOrGrey},
    {"action_FilterHue", FilterLayers::colour},
    {"action_FilterColorBalance", FilterLayers::colour},
    {"action_FilterChromaticAberration", FilterLayers::colour},
    {"action_FilterGradMap", FilterLayers::colour},
    {"action_FilterPosterize", FilterLayers::colour},
    {"action_FilterTransparent", FilterLayers::colour},
    {"action_FilterOpaque", FilterLayers::colour},
    {"action_FilterLensBlur", FilterLayers::colour},
    {"action_FilterExtract", FilterLayers::colour},
    {"action_FilterChannelOp", FilterLayers::colourWithoutSelection},
    {"action_FilterPerlinNoise", FilterLayers::colourOrGrey},
    {"action_FilterCloud", FilterLayers::colourOrGrey},
    {"action_FilterSand", FilterLayers::colourOrGrey},
    {"action_FilterWagara", FilterLayers::colourOrGrey},
    // The line effects draw in the foreground colour, which every pixel depth takes.
    {"action_FilterLineConcent", FilterLayers::anyPixel},
    {"action_FilterLineRyusen", FilterLayers::anyPixel},
    {"action_FilterLineUrchin", FilterLayers::anyPixel},
};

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
    return false;
}

} // namespace

void MainWindow::onFilterMenu()
{
    const TCommandScope command(*this, __func__);
    for (const TFilterEntry& entry : filterEntries)
        ui->action(QString::fromLatin1(entry.action))->setEnabled(false);
    const WidgetChild* child = currentChild();
    const tolv::CMangaLayer* active = child ? child->canvas.document->getActiveLayer() : nullptr;
    // Filters change the pixels of the active layer itself: none while it is locked.
    if (!active || !active->isPixelKind() || active->attributes.locked)
        return;
    const bool selected = child->canvas.document->activeSelectionMask()->mask.hasContent();
    for (const TFilterEntry& entry : filterEntries)
        ui->action(QString::fromLatin1(entry.action))->setEnabled(filterTakesLayer(entry.layers, active->kind, selected));
}
