#pragma once

#include <cstdint>

class WidgetChild;

namespace tolv {
class CMangaCanvas;
} // namespace tolv

// The selection commands of one canvas, for the Select menu, the layer list and the window's ticks: each
// runs the engine command on the canvas's document and hands the refresh flags it returns to the canvas's
// one refresh place (WidgetChild::documentChanged). Reached as WidgetChild::selection().
class CanvasSelectionCommands {
public:
    CanvasSelectionCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasSelectionCommands(const CanvasSelectionCommands&) = delete;
    CanvasSelectionCommands& operator=(const CanvasSelectionCommands&) = delete;

    void selectAll();
    void selectClear();
    void selectInverse();
    // The selection taken from the active layer's opacity (source 0) or brightness (1), grown or shrunk
    // by a width with round or square corners; the canvas, the layer list and the navigator follow.
    void selectFromActiveLayer(int32_t source);
    void growSelection(int32_t width, bool round);
    void shrinkSelection(int32_t width, bool round);
    // The selection's border (position 0 inside, 1 centred, 2 outside) painted in the colour on the
    // active layer; nothing follows when the engine refused it.
    void fillSelectionBorder(uint32_t colour, int32_t position, int32_t width, bool round);
    // A selection from the layer's opacity, in place of the selection or added to it.
    void selectFromLayer(int32_t layerIndex, bool add);
    // After the selection was painted: its tiles of one value go back to fills and its outline follows.
    void settlePaintedSelection();
    // The view's marching ants one step on; false when there is no selection outline to animate.
    bool stepSelectionOutline(int phase);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};
