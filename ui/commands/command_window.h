#pragma once

class WidgetChild;

// What the command guard and the refresh dispatcher need of the main window: its current canvas,
// the panels and buttons that refresh flags name, and the state of its floating bars. The main
// window implements it; every panel routine copes with there being no canvas.
class ICommandWindow {
public:
    virtual ~ICommandWindow() = default;

    // The canvas of the active sub-window, or null.
    virtual WidgetChild* currentChild() const = 0;

    // Panel steps of the refresh flags.
    virtual void repaintLayerList() = 0;
    virtual void relayoutLayerList() = 0;
    virtual void repaintNavigator() = 0;
    virtual void rebuildNavigator() = 0;
    virtual void applySnapButton() = 0;
    virtual void reapplySnapGuide() = 0;
    virtual void refreshColor() = 0;
    virtual void rebuildColor() = 0;
    // The layer list scrolled to the active layer and repainted.
    virtual void scrollToActiveLayer() = 0;
    virtual void refreshBrushPreview() = 0;
    virtual void refreshBrushControl() = 0;
    // The brush preview's sample stroke drawn again.
    virtual void renderBrushSample() = 0;
    virtual void repaintBrushList() = 0;

    // Undo, redo and the actions bound to Delete held silent (true) or released.
    virtual void blockUndoRedoSignals(bool block) = 0;
    virtual void blockDeleteShortcut(bool block) = 0;

    // Steps run after every refresh, with or without a canvas.
    virtual void updateLayerPanel() = 0;
    virtual void updateLayerButtons() = 0;
    virtual void updateUndoButtons() = 0;
    virtual void updateSelectionActions() = 0;

    // The central widget's bars that hold an edit in progress.
    virtual bool isGradMapBarVisible() const = 0;
    // The free-transform, mesh-transform or gradation-map bar shows.
    virtual bool hasFloatingBar() const = 0;
    // Finishes the current canvas's floating edit, if any.
    virtual void commitCurrentCanvasEdit() = 0;
    // Stops a material paste that is being placed.
    virtual void cancelMaterialPaste() = 0;
};
