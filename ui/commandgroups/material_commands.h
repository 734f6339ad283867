#pragma once

class ICommandWindow;
class IHostSettings;
struct TPanelServices;
class LayerCommands;
class ToolCommands;

// The Layer menu's commands on frame materials: new panels from the comic guide, a panel divided into a
// grid, the current frame material's properties, its scale and angle reset. They reach the window through
// ICommandWindow and run their canvas edits through the layer commands' frame.
class MaterialCommands {
public:
    // The panels' services reach the material properties dialog's colour editor.
    MaterialCommands(ICommandWindow& window, IHostSettings& hostSettings, const TPanelServices& panelServices,
                     LayerCommands& layers, ToolCommands& tools)
        : window_(window), hostSettings_(hostSettings), panelServices_(panelServices), layers_(layers), tools_(tools)
    {
    }
    MaterialCommands(const MaterialCommands&) = delete;
    MaterialCommands& operator=(const MaterialCommands&) = delete;

    // New frames of the chosen line width: the guide's frame centred on each page, or one frame inset on
    // every side without a guide; then the divide tool.
    void onLayerMaterialAddKoma();
    // The current frame divided into rows and columns with 1 mm gaps.
    void onLayerMaterialDivide();
    // The current frame material's properties, behind the guard and the edit preamble.
    void onLayerMaterialProperty();
    // The current material's scale back to 100 %, or its angle back to 0.
    void onLayerMaterial100Per();
    void onLayerMaterial0Degree();
    // The properties dialog of the current frame material of the active layer, applied as one undo
    // step; nothing without a canvas, materials or with a picture material current.
    void editMaterialProperty();
    // As editMaterialProperty from the canvas, which then ends its pointer gesture.
    void editMaterialFromCanvas();

private:
    ICommandWindow& window_;
    // Where the frame width of the comic guide's panels is kept.
    IHostSettings& hostSettings_;
    const TPanelServices& panelServices_;
    LayerCommands& layers_;
    ToolCommands& tools_;
};
