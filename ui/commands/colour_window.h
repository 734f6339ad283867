#pragma once

class WidgetBrushPreview;
class WidgetColor;
class WidgetPalette;

// What the Colour menu's commands need of the main window beyond ICommandWindow: the panels that show
// the colours and the brush preview that paints a shape in them. Each is null while not built.
class IColourWindow {
public:
    virtual ~IColourWindow() = default;

    virtual WidgetColor* colourSelector() const = 0;
    virtual WidgetPalette* colourPalette() const = 0;
    virtual WidgetBrushPreview* colourBrushPreview() const = 0;
};
