#pragma once

#include <functional>
#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;

class WidgetChild;

namespace tolv {
class CMangaLayer;
} // namespace tolv

// The Layer menu's commands on the current canvas's layer stack: the menu's state, adding layers of
// each kind, duplicating, merging and removing, the active layer's toggles and conversions, aligning
// its content and clearing it. Each runs behind the guard with the menu's state handler as its pre-step;
// they reach the window through ICommandWindow. The layer dialogs, halftone and transforms are still the
// window's, and they and the frame-material commands run their own layer commands through runLayerCommand.
class LayerCommands {
public:
    explicit LayerCommands(ICommandWindow& window) : window_(window) {}
    LayerCommands(const LayerCommands&) = delete;
    LayerCommands& operator=(const LayerCommands&) = delete;

    // The form's Layer actions, each with its command.
    static const std::vector<TGroupCommand<LayerCommands>>& formCommands();

    // The menu's state handler: each entry enabled by the document, the active layer and its material.
    void onLayerMenu();

    // Whether a Layer command first finishes what floats over the canvas (the edit preamble).
    enum class TLayerPreamble { none, full };
    // A Layer command behind its guard on the current canvas: nothing without one, nothing while the
    // canvas is busy (a stroke under way), and with the full preamble nothing while a floating bar
    // stays open. Then the command, the canvas repainted and the layer views refreshed.
    void runLayerCommand(ActionId action, const std::function<void(WidgetChild&)>& command,
                         TLayerPreamble preamble = TLayerPreamble::full);
    // The layer views after a change of the layer stack: canvas laid out, list rebuilt, canvas
    // drawn again from its layers.
    void refreshLayerViews();

    void onLayerAdd1();
    void onLayerAdd8();
    void onLayerAdd32();
    void onLayerAddFolder();
    void onLayerAddMask();
    void onLayerAddStencil();
    void onLayerAdd3D();
    // Adds a layer of the add kind above the active one (0 folder, 1, 8, 32 bits, -3 3D, -4 mask,
    // -5 stencil) when the document has room; a 3D layer is named after its Snap menu entry.
    void onLayerAdd(int kind);
    // Layer > Add Mask (0) or Add Stencil (1); any other kind adds nothing. The views are refreshed
    // either way.
    void addMaskOrStencil(int kind);
    void onLayerDuplicate();
    void onLayerMerge();
    void onLayerMergeFolder();
    void onLayerCombineInFolder();
    void onLayerRemove();
    void onLayerProtectAlpha();
    void onLayerClipping();
    void onLayerLock();
    void onLayerConvertColor();
    void onLayerConvert8();
    void onLayerConvert1();
    // An 8-bit layer becomes a mask (stencil), stops being one, or turns from the other kind.
    void onLayerConvertMask();
    void onLayerConvertStencil();
    // The current layer's content to one of nine places of the canvas (0 top left ... 8 bottom right).
    void onLayerAlign0();
    void onLayerAlign1();
    void onLayerAlign2();
    void onLayerAlign3();
    void onLayerAlign4();
    void onLayerAlign5();
    void onLayerAlign6();
    void onLayerAlign7();
    void onLayerAlign8();
    // The selection's pixels off the current layer (the whole layer without a selection); the undo
    // bar's button runs the same.
    void onLayerClear();
    void onClearLayer();
    // The current layer filled with the foreground colour, flipped upside down or mirrored, and its
    // placed materials merged into its pixels.
    void onLayerFill();
    void onLayerRotateV();
    void onLayerRotateH();
    void onLayerMaterialRasterize();

private:
    // The command's guard with the menu's state handler as its pre-step.
    bool allowed(ActionId action);
    void runLayerAlign(int position);
    // The material entries of the menu by the current material of the pixel layer (null for none or
    // another kind).
    void enableMaterialActions(const tolv::CMangaLayer* pixelLayer);
    // The mask toggle of the 8-bit active layer, type 0 mask or 1 stencil, as one attribute entry.
    void toggleMaskType(ActionId action, int type);

    ICommandWindow& window_;
};
