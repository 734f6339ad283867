/*
 * Passes an image through the colour management of the canvas's document, and leaves it unchanged
 * when the canvas or its document is missing.
 */
#include "ui/canvas/display_color_transform.h"

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

void applyDisplayColorTransform(WidgetChild* canvas, tolv::CImage32& image)
{
    if (!canvas || !canvasEngine(*canvas).document)
        return;
    canvasEngine(*canvas).document->getColorManagement().applyToImage(image);
}
