#pragma once

#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;
class ViewCommands;
class WidgetChild;

// The Filter menu's commands on the current canvas's active layer: the state of the menu by the layer's
// kind, the filters that run at once, the filters with a dialog that previews on the canvas, and the
// filter scripts. Each runs behind the guard with the menu's state handler as its pre-step and only on a
// canvas a filter may change; they reach the window through ICommandWindow. The gradation-map bar is
// the window's own.
class FilterCommands {
public:
    FilterCommands(ICommandWindow& window, ViewCommands& view) : window_(window), view_(view) {}
    FilterCommands(const FilterCommands&) = delete;
    FilterCommands& operator=(const FilterCommands&) = delete;

    // The form's Filter actions, each with its command.
    static const std::vector<TGroupCommand<FilterCommands>>& formCommands();

    // The menu's state handler: each filter enabled when the active layer is a pixel layer it takes.
    void onFilterMenu();

    // The filters that run at once on the canvas's active layer, inside the selection when it has one,
    // as one undo step: 0 cloud and 1 sand noise in the engine's colours (32- and 8-bit layers), 2
    // transparent and 3 opaque background (32-bit layers), 4 invert (32- and 8-bit layers). Other
    // layers are left alone; the views are refreshed all the same. Nothing without a canvas.
    void applyQuickFilter(int kind, WidgetChild* canvas);
    void onFilterCloud();
    void onFilterSand();
    // Afterwards a document without the transparent background shows it, so the result can be seen.
    void onFilterTransparent();
    void onFilterOpaque();
    void onFilterInverse();

    // The dialogs on the current canvas: each previews on the canvas and applies on OK as one undo entry
    // (levels and line extraction share one dialog in two modes). Radial blur shows its empty dialog
    // and applies nothing.
    void onFilterLevel();
    void onFilterExtract();
    void onFilterHue();
    void onFilterColorBalance();
    void onFilterChannelOp();
    void onFilterChromaticAberration();
    void onFilterGauss();
    void onFilterMotionBlur();
    void onFilterRadialBlur();
    void onFilterMosaic();
    // The tone curve, sharpen and line effect dialogs; bilateral filters inside its own OK.
    void onFilterToneCurve();
    void onFilterUnsharpMask();
    void onFilterLensBlur();
    void onFilterBilateral();
    void onFilterLineConcent();
    void onFilterLineRyusen();
    void onFilterLineUrchin();
    // A chosen filter script (read up to the scripts' size bound) runs on the active layer as one undo
    // entry; a script that fails to load or run shows its message under the system-error text.
    void onFilterScript();
    // The one-value dialogs: posterization (32-bit layers), transparent gradient, low opacity and
    // uniform opacity (32- and 8-bit layers); OK refreshes the views.
    void onFilterPosterize();
    void onFilterOpacityGrading();
    void onFilterOpacityLowCut();
    void onFilterOpacityUniform();
    // The noise dialog, which also sets the layer's blend mode, opacity and colour, and the Japanese
    // pattern fill; both preview on the canvas and refresh the views after OK.
    void onFilterPerlinNoise();
    void onFilterWagara();

private:
    // The command's guard with the menu's state handler as its pre-step.
    bool allowed(ActionId action);
    // The guard, then the canvas the filters may work on, if any.
    WidgetChild* filterCanvas(ActionId action);
    // A dialog filter's command: its dialog on the canvas it may work on.
    template <class Dialog, class... Args>
    void runFilterCommand(ActionId action, Args... args);
    // An opacity or colour-count filter's command: its dialog takes the current canvas itself and has
    // filtered the active layer once OK; the views follow.
    template <class Dialog>
    void runLayerDialogFilter(ActionId action);

    ICommandWindow& window_;
    ViewCommands& view_;
};
