#pragma once

class WidgetChild;

namespace tolv {
class CImage32;
}

// Converts an image for display as the canvas shows its document: through the document's colour
// management when it is on. Nothing without a canvas, so that swatches and selectors show plain
// colours while no document is open.
void applyDisplayColorTransform(WidgetChild* canvas, tolv::CImage32& image);
