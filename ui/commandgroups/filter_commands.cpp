/*
 * Runs the one-step filters and some of the filter dialogs on the current canvas, and decides
 * which Filter actions are enabled. A command first passes the guard, with the menu's state
 * handler as its pre-step, then asks for a canvas the filters may change, and ends silently if
 * either refuses. The one-step filters meet in a single function that picks the filter's
 * description by kind number, builds the pixel work for the layer's depth and hands it to the
 * canvas to run. Two tables tie the actions to the rest: one to filter ids for the enabling, the
 * other to the command methods.
 */
#include "ui/commandgroups/filter_commands.h"

#include <QAction>
#include <QDialog>

#include <functional>
#include <string>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_description.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/filter_dialog_frame.h"

namespace {

// The Filter menu's actions and the filters they run; which layers each takes is the filter's own.
struct TFilterEntry {
    ActionId action;
    tolv::EFilterId filter;
};

// The state handler walks this whole table, so the order of the rows has no effect, but an action
// without a row is neither disabled nor enabled by it. The gradation map has a row here although
// formCommands() lists no command for it: its state is kept with the others while its command lies
// elsewhere.
const TFilterEntry filterEntries[] = {
    {ActionId::FilterLevel, tolv::EFilterId::level},
    {ActionId::FilterToneCurve, tolv::EFilterId::toneCurve},
    {ActionId::FilterInverse, tolv::EFilterId::inverse},
    {ActionId::FilterOpacityUniform, tolv::EFilterId::opacityUniform},
    {ActionId::FilterOpacityGrading, tolv::EFilterId::opacityGrading},
    {ActionId::FilterOpacityLowCut, tolv::EFilterId::opacityLowCut},
    {ActionId::FilterUnsharpMask, tolv::EFilterId::unsharpMask},
    {ActionId::FilterGauss, tolv::EFilterId::gauss},
    {ActionId::FilterMotionBlur, tolv::EFilterId::motionBlur},
    {ActionId::FilterRadialBlur, tolv::EFilterId::radialBlur},
    {ActionId::FilterBilateral, tolv::EFilterId::bilateral},
    {ActionId::FilterMosaic, tolv::EFilterId::mosaic},
    {ActionId::FilterScript, tolv::EFilterId::script},
    {ActionId::FilterHue, tolv::EFilterId::hue},
    {ActionId::FilterColorBalance, tolv::EFilterId::colorBalance},
    {ActionId::FilterChromaticAberration, tolv::EFilterId::chromaticAberration},
    {ActionId::FilterGradMap, tolv::EFilterId::gradMap},
    {ActionId::FilterPosterize, tolv::EFilterId::posterize},
    {ActionId::FilterTransparent, tolv::EFilterId::transparent},
    {ActionId::FilterOpaque, tolv::EFilterId::opaque},
    {ActionId::FilterLensBlur, tolv::EFilterId::lensBlur},
    {ActionId::FilterExtract, tolv::EFilterId::extract},
    {ActionId::FilterChannelOp, tolv::EFilterId::channelOp},
    {ActionId::FilterPerlinNoise, tolv::EFilterId::perlinNoise},
    {ActionId::FilterCloud, tolv::EFilterId::cloud},
    {ActionId::FilterSand, tolv::EFilterId::sand},
    {ActionId::FilterWagara, tolv::EFilterId::wagara},
    {ActionId::FilterLineConcent, tolv::EFilterId::lineConcent},
    {ActionId::FilterLineRyusen, tolv::EFilterId::lineRyusen},
    {ActionId::FilterLineUrchin, tolv::EFilterId::lineUrchin},
};

// The filters of the Filter menu that run at once, by their kind number.
enum class QuickFilter { cloud = 0, sand = 1, transparent = 2, opaque = 3, invert = 4 };

} // namespace

// For dialogs that need nothing but the canvas. The template is defined in this source file and
// not in the header, so only commands in this file can instantiate it; a use from another source
// file would not link.
template <class Dialog>
void FilterCommands::runLayerDialogFilter(ActionId action)
{
    if (WidgetChild* canvas = filterCanvas(action))
        runFilterDialog<Dialog>(*canvas);
}

// The table is a function-local static, built on the first call and then shared, so the returned
// reference stays valid for callers that keep it. A new filter command needs a row here to be
// reachable and a row in filterEntries to have its state set.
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
    // The state handler goes along as the pre-step, so a command started without opening the menu,
    // by a shortcut for example, meets action states worked out for the layer that is active now.
    return window_.commandAllowed(action, [this] { onFilterMenu(); });
}

// The Filter menu's command of a one-step filter: the canvas the filters may work on, if any.
WidgetChild* FilterCommands::filterCanvas(ActionId action)
{
    WidgetChild* canvas = nullptr;
    // The guard has to come first: the short-circuit means that no canvas is looked up for a
    // refused command. The leading :: names the free function outside this class, which hands the
    // canvas back through its second argument.
    if (!allowed(action) || !::filterTargetCanvas(window_, canvas))
        return nullptr;
    return canvas;
}

void FilterCommands::onFilterMenu()
{
    // Everything is switched off first, so the early return below leaves the whole menu disabled
    // without any further work.
    for (const TFilterEntry& entry : filterEntries)
        window_.action(entry.action)->setEnabled(false);
    const WidgetChild* child = window_.currentChild();
    // Without a canvas this becomes null as well, and the check below then returns before child is
    // used again.
    const tolv::CMangaLayer* active = child ? child->filters().filterLayer() : nullptr;
    // Filters change the pixels of the active layer itself: none while it is locked.
    if (!active || !active->isPixelKind() || active->attributes.locked)
        return;
    const bool selected = child->filters().filterSelection()->mask.hasContent();
    // The two flags exclude each other, and both are false for a pixel layer of another kind. An
    // 8-bit layer without a selection, for example, asks filterTakesLayer with colour false, grey
    // true and selected false, and each filter's own layer rule gives the answer.
    const bool colour = active->kind == tolv::CMangaLayer::kind32;
    const bool grey = active->kind == tolv::CMangaLayer::kind8;
    for (const TFilterEntry& entry : filterEntries)
        window_.action(entry.action)
            ->setEnabled(tolv::filterTakesLayer(tolv::filterDescription(entry.filter).layers, colour, grey, selected));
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
    // With the checkerboard already showing, the view needs no change, so the filter's own undo
    // step is enough and no group is opened.
    if (canvas->document().checkerBG) {
        applyQuickFilter(int(QuickFilter::transparent), canvas);
        return;
    }
    // The view's switch to the checkerboard records a step of its own: the two are one step, so one
    // undo gives back the layer's bytes and the view as they were.
    canvas->filters().applyFilterGroup(std::string(), nullptr, [&] {
        // The filter's step is recorded before the view's, both inside the group. The view command
        // is reached only on this branch, where the checkerboard is off.
        applyQuickFilter(int(QuickFilter::transparent), canvas);
        view_.onViewTrans();
    });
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

// The kind must be one of the QuickFilter numbers, 0 to 4, because it is used directly as an array
// index. Kind 3, for example, picks the fourth array entry, opaque, whose description then says
// which depths it has a kernel for.
void FilterCommands::applyQuickFilter(int kind, WidgetChild* canvas)
{
    if (!canvas)
        return;
    const tolv::CMangaLayer* active = canvas->filters().filterLayer();
    // A missing active layer leaves both flags false, so runs is false too and no work is built.
    const bool colour = active && active->kind == tolv::CMangaLayer::kind32;
    const bool grey = active && active->kind == tolv::CMangaLayer::kind8;
    const QuickFilter quick = QuickFilter(kind);
    // In the order of QuickFilter.
    const tolv::EFilterId filters[] = {tolv::EFilterId::cloud, tolv::EFilterId::sand, tolv::EFilterId::transparent,
                                       tolv::EFilterId::opaque, tolv::EFilterId::inverse};
    const tolv::TFilterDescription& described = tolv::filterDescription(filters[size_t(quick)]);
    // A depth the filter leaves alone records nothing.
    const bool runs = (colour && described.kernel32) || (grey && described.kernel8);
    // Stays empty unless the filter has a kernel for the layer's depth. If the layer is 8-bit and
    // the description has only a 32-bit kernel, runs is false and the empty function is what
    // reaches runDirectFilter.
    std::function<void(tolv::CMangaLayer&)> work;
    // Declared at function level so that the wait cursor also covers the call at the end, where
    // the filter is run.
    const tolv::CWaitCursorScope wait;
    // The noise filters paint in the foreground and background colours; the others take no values.
    const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // The foreground colour is at index 0 and the background colour at index 1. They are turned
    // into doubles because a filter's run takes its values as an array of doubles.
    const double colours[] = {double(state.getForeColor()), double(state.getBackColor())};
    if (runs) {
        // Each filter that runs is one undo step without a name of its own.
        work = [&](tolv::CMangaLayer& layer) {
            // A selection with content limits the filter to it; an empty one counts as none.
            tolv::CMangaSelection* selection = canvas->filters().filterSelection();
            // Points into the canvas's own selection, without a copy; null means that no mask is
            // passed at all.
            tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
            tolv::CFilterApplier applier;
            // Only the image that matches the layer's kind may be used. Both the setup and the run
            // must get that same image, and the layer's offsets go along with the mask so the two
            // can be lined up.
            if (colour) {
                applier.setup(layer.image32, layer.attributes.ofsx, layer.attributes.ofsy, mask, nullptr);
                described.run(applier, layer.image32, colours);
            } else {
                applier.setup(layer.image8, layer.attributes.ofsx, layer.attributes.ofsy, mask, nullptr);
                described.run(applier, layer.image8, colours);
            }
        };
    }
    // Called even with empty work, so that the views are refreshed for a layer the filter leaves
    // alone. The work captures locals of this function by reference, so it must not be kept beyond
    // this call.
    canvas->filters().runDirectFilter(work);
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
    runLayerDialogFilter<DialogFilterNoisePerlin>(ActionId::FilterPerlinNoise);
}
