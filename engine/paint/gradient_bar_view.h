#pragma once

#include <cstdint>

#include "engine/colour/gradient.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

class CMangaRedudState;

// Only anchors within these positions can be dragged.
constexpr double gradientAnchorMinPos()
{
    return 1e-4;
}
constexpr double gradientAnchorMaxPos()
{
    return 0.9999;
}

// What the gradient editor widget shows and edits: a horizontal strip of the gradient between
// margins of 10 device-independent pixels, with a square marker per anchor. The widget owns the
// gradient and hands every event here, positions in device pixels.
class CGradientBarView : public CImageView {
public:
    CGradientBarView() = default;

    using CImageView::resize;
    // The view becomes width x height device pixels at the ratio, the strip the same less the
    // two margins (empty when the margins fill the view).
    bool resize(int32_t width, int32_t height, double ratio);

    // Draws the bar into the view and the view onto the painter at (x, y).
    void redud(QPainter* painter, CMangaRedudState& state, TGradient& gradient, uint32_t background, int32_t x,
               int32_t y);
    // The bar: the gradient strip over a checkerboard on the background, one marker per anchor.
    void renderBar(CMangaRedudState& state, TGradient& gradient, uint32_t background);

    // The anchor whose marker lies within 7 pixels of the point, null for none.
    TGradientAnchor* hitTest(const TGradient& gradient, int32_t x, int32_t y) const;
    // hitTest's answer in hit; true when it is an inner anchor that may be dragged.
    bool hitTestMovable(const TGradient& gradient, int32_t x, int32_t y, TGradientAnchor*& hit) const;

    // Mouse press, move and release: select the anchor under the point and drag it if movable.
    void beginDrag(const TGradient& gradient, int32_t x, int32_t y);
    void drag(TGradient& gradient, int32_t x, int32_t y);
    void endDrag(TGradient& gradient, int32_t x, int32_t y);
    // Double click: a new anchor of the strip's colour under the point, made the selected one.
    // Null while the strip is empty.
    TGradientAnchor* addAnchorAt(TGradient& gradient, int32_t x, int32_t y);

    // The gradient position of a view column; 0 while the strip is empty.
    double positionAt(int32_t x) const;
    void bounds(TRect& out) const { out.set(0, 0, width, height); }

    TGradientAnchor* getSelectedAnchor() const { return selectedAnchor; }
    TGradientAnchor* getDragAnchor() const { return dragAnchor; }
    // The widget drops its hold when it replaces or edits the gradient.
    void setSelectedAnchor(TGradientAnchor* anchor) { selectedAnchor = anchor; }
    // After the gradient's anchors were replaced: neither the selected nor the dragged one exists.
    void forgetAnchors()
    {
        selectedAnchor = nullptr;
        dragAnchor = nullptr;
    }
    const CImage32& getStrip() const { return strip; }

private:
    // The strip's left edge in the view, and its width (0 when the margins fill the view).
    int32_t margin() const;
    int32_t stripWidth() const;

    CImage32 strip;
    TGradientAnchor* dragAnchor = nullptr;
    TGradientAnchor* selectedAnchor = nullptr;
};

} // namespace tolv
