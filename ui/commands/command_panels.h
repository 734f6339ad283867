#pragma once

// The panel steps that refresh flags name, and those run after every refresh. Each copes with its panel
// not being built yet.
class ICommandPanels {
public:
    virtual ~ICommandPanels() = default;

    virtual void repaintLayerList() = 0;
    virtual void relayoutLayerList() = 0;
    virtual void repaintNavigator() = 0;
    virtual void rebuildNavigator() = 0;
    virtual void refreshColor() = 0;
    virtual void rebuildColor() = 0;
    // The layer list scrolled to the active layer and repainted.
    virtual void scrollToActiveLayer() = 0;
    virtual void refreshBrushPreview() = 0;
    virtual void refreshBrushControl() = 0;
    // The brush preview's sample stroke drawn again.
    virtual void renderBrushSample() = 0;
    virtual void repaintBrushList() = 0;
    // The layer panel's property bar and its buttons follow the active layer.
    virtual void updateLayerPanel() = 0;
    virtual void updateLayerButtons() = 0;
};
