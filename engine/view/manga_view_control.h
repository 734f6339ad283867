#pragma once

#include <cstdint>
#include <vector>

#include "engine/mask/selection_outline.h"

class QPainter;

namespace tolv {

class CMangaView;

// Navigation of one view behind the canvas window's zoom, fit, rotate and mirror commands. Each
// command redraws the view unless it says otherwise.
class CMangaViewControl {
public:
    explicit CMangaViewControl(CMangaView* view) : view(view) {}
    CMangaViewControl(const CMangaViewControl&) = delete;
    CMangaViewControl& operator=(const CMangaViewControl&) = delete;

    // Zooms keeping the document point at the view centre (held to the page) where it is.
    void setZoomKeepCenter(double z);
    void zoomIn();
    void zoomOut();
    // One step about the document point under the view point, or about the view centre when
    // the settings ask for that.
    void zoomInAt(double sx, double sy);
    void zoomOutAt(double sx, double sy);
    // Fits the document, turned by the view angle, into the view beside the rulers; the caller
    // redraws. Nothing happens when less than 10 x 10 pixels are available.
    void zoomToFit();
    void scrollToCenter(double cx, double cy);
    void zoomAroundAndUpdate(double cx, double cy, double sx, double sy);
    // The same with a redraw of only the overlays, for drag zooms while the pointer moves.
    void zoomAroundFast(double cx, double cy, double sx, double sy);
    // A turn from or to angle 0, or a forced one, redraws in full quality; the steps of a
    // continuous turn redraw fast.
    void setRotation(double a, bool force);
    void rotateBy(double delta);
    void resetRotation();
    void toggleMirror();
    void resizeView(int32_t w, int32_t h, double ratio);
    void setPointerPos(int32_t x, int32_t y)
    {
        pointerX = x;
        pointerY = y;
    }
    // The snapped document point, stored in view pixels.
    void setSnappedPointerPos(double x, double y);

    CMangaView* view;
    uint8_t handDragging = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    int32_t snappedPointerX = 0;
    int32_t snappedPointerY = 0;
    uint8_t outlineInBuffer = 0;

    // Marching ants of the active selection for the next paint, with the dashes at phase and the
    // outline's document origin at (ox, oy). Large outlines are drawn into the view's cleanImage
    // (outlineInBuffer set) and painted; the others go to pointBatch for the canvas window. False
    // when no outline is shown.
    bool drawSelectionOutline(QPainter& painter, int32_t phase, double ox, double oy, bool force);
    // Outlines with more segments than this are drawn into an image instead of as points.
    static constexpr size_t outlinePointLimit = 19999;
    // Screen points the canvas window paints after the view.
    std::vector<TOutlinePoint> pointBatch;

private:
    // The document point at the view centre, held to the page.
    void clampedCenter(double& cx, double& cy) const;
    void stepZoom(bool in);
    void stepZoomAt(bool in, double sx, double sy);
};

} // namespace tolv
