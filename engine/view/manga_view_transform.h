#pragma once

#include <cstdint>
#include <vector>

#include "engine/view/view_level.h"

namespace tolv {

class CMangaView;

// Zoom, pan, rotation and mirror of a document view. The document centre sits at the view centre
// plus the pan; the pan is in zoomed but unrotated view pixels. The conversions to and from view
// pixels that need the rotation live on the view, which knows its own size and the document's.
class CMangaViewTransform {
public:
    // The owner gives the view size, the document (and through it the zoom-step table) and the
    // marks that make annotation markers lay out again; it may be null for private transforms
    // of the compositor.
    explicit CMangaViewTransform(CMangaView* owner) : owner(owner) {}
    CMangaViewTransform(const CMangaViewTransform&) = delete;
    CMangaViewTransform& operator=(const CMangaViewTransform&) = delete;

    // Zoom held to the first and last zoom step.
    void setZoom(double z);
    // One step up or down the zoom-step table; a zoom between two steps goes to the next one.
    void zoomIn();
    void zoomOut();
    // Step i of the table, the first for i < 0 and the last for i past the end.
    double zoomStep(int32_t i) const;
    // The step equal to z (exact set), else the largest step below z; 0 when every step is above.
    void findZoomStep(double z, int32_t& index, bool& exact) const;

    void setPan(double x, double y);
    void scrollBy(double dx, double dy);
    // A drag of (dx, dy) view pixels, turned into pan space through the mirror and rotation.
    void scrollByScreen(double dx, double dy);
    // Below zoom 1 the pan is truncated to whole pixels, so that a reduced view is not drawn at
    // a fraction of a pixel once scrolling ends.
    void snapPanToPixels();
    // Radians; one turn is added to or taken from an angle just outside [0, 2 pi).
    void setRotation(double a);

    bool isMirrored() const { return xFactor != 1.0; }
    bool isRotatedOrMirrored() const { return angle != 0.0 || xFactor != 1.0 || yFactor != 1.0; }

    // Conversions between view pixels and document coordinates without rotation and mirror.
    void screenToCanvasPlain(double x, double y, double& outX, double& outY) const;
    void canvasToScreenPlain(double x, double y, double& outX, double& outY) const;

    TViewLevel levelForZoom() const { return levelOfZoom(zoom); }
    // The level rule for any zoom.
    static TViewLevel levelOfZoom(double zoom);
    // The rule for a picture of the whole page in a small view (the navigator, a preview): a page
    // hundreds of times that view takes the deepest level, reduced further.
    static TViewLevel levelOfFit(double zoom);
    // Zoom, pan, angle and both factors; the owner stays.
    void copyFrom(const CMangaViewTransform& other);
    // (c zoom + min(a, 0), d zoom + min(b, 0)).
    void scaleOffset(double a, double b, double c, double d, double& outX, double& outY) const;

    CMangaView* owner;
    double zoom = 1.0;
    double panX = 0.0;
    double panY = 0.0;
    double angle = 0.0;
    double xFactor = 1.0;
    double yFactor = 1.0;

private:
    const std::vector<double>& zoomSteps() const;
    void markMoved(bool zoomChanged) const;
};

} // namespace tolv
