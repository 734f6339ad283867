#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "engine/view/manga_annotation.h"
#include "engine/view/shape_input.h"

namespace tolv {

class CMangaLayer;
class CMangaLayerMaterials;
class CMangaMaterial;
class CMangaVector;
class CMangaView;

// Everything a view shows over the document pixels: grid, snap ruler guides and the curve ruler,
// document guides, the comic page guide and the two rulers. Each pass draws from scratch into the
// image the view hands it: the canvas-aligned buffer, where document point (x, y) lies at
// (originX + x renderScale, originY + y renderScale), or the screen image, reached through the
// view's canvasToScreen. Lines come in contrasting pairs so that they show on any artwork. No
// pass reports failure; whatever misses the image is clipped away.
class CMangaViewOverlay {
public:
    static constexpr uint32_t comicGuideColor = 0xff4de2e2;
    static constexpr uint8_t comicGuideOpacity = 196;
    static constexpr int32_t materialIconCount = 6;
    // Material bar buttons, in their order on the bar.
    enum : int32_t {
        materialRotate = 0,
        materialFlip = 1,
        materialMoveUp = 2,
        materialMoveDown = 3,
        materialDelete = 4,
        materialProperties = 5
    };
    // Side of a material button before the display scale, and the gap above the bar.
    static constexpr int32_t materialButtonSize = 30;
    static constexpr int32_t materialBarGap = 5;
    // A point of the shape being entered nearer than this to the pointer (view pixels) takes the
    // rubber band's place.
    static constexpr double shapeSnapDistance = 15.0;
    // Resource name of the icon that removes a shape point.
    static constexpr const char* removeIconName = ":/images/icons_remove.png";
    // Thickness of the ruler band.
    static constexpr int32_t rulerSize = 20;

    explicit CMangaViewOverlay(CMangaView* owner);
    CMangaViewOverlay(const CMangaViewOverlay&) = delete;
    CMangaViewOverlay& operator=(const CMangaViewOverlay&) = delete;
    ~CMangaViewOverlay();

    // Icon index 0..5 takes a copy of the source; a higher index is ignored.
    void setMaterialIcon(int32_t index, const CImage32& source);
    void setClipRect(const TRect& r) { clipRect = r; }
    // The rulers follow the view size: width x 20 and 20 x height device pixels.
    void resizeRulers(int32_t w, int32_t h, double ratio);

    // Canvas-aligned passes; clip is the buffer region being drawn.
    void drawGrid(CImage32& image, const TRect& clip);
    void drawSnapGuides(CImage32& image, const TRect& clip, bool fast);
    // Screen passes.
    void drawCurveRuler(CImage32& image, const TRect& clip, bool fast);
    void drawGuides(CImage32& image, const TRect& ignored, bool fast);
    void drawComicGuide(CImage32& image);
    void drawRulers();
    // The tool previews collected in the overlay lists (engine/view/overlay_lists.h), lines and
    // ellipse outlines then points, each opaque in its colour; the lists are emptied.
    void drawToolOverlay(CImage32& image);

    // Pieces of the comic guide, lengths in centimetres unless said otherwise.
    void canvasCenterOnScreen(double& outX, double& outY) const;
    // One guide line between two view points of the unrotated guide, turned with the view about
    // the document centre and skipped when it lies wholly to one side of clipRect.
    void drawGuideLine(CImage32& image, double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity,
                       bool thick);
    void drawComicFrame(CImage32& image, double x, double y, double w, double h);
    void drawComicFrameAtCenter(CImage32& image, double w, double h);
    void drawTrimMarks(CImage32& image);

    CMangaView* view; // not owned
    TRect materialBarRect;
    CImage32 materialIcons[materialIconCount];
    std::unique_ptr<CImageView> horizontalRuler;
    std::unique_ptr<CImageView> verticalRuler;
    int32_t anchorRadius = 6;
    TRect clipRect;

    // Annotation marks: clustered again after a zoom change, laid out again after a move, then
    // drawn on the screen image.
    void drawAnnotations();
    std::unique_ptr<CMangaAnnotation> annotations = std::make_unique<CMangaAnnotation>();

    // Edit handles between document points: a black band beside a white one, each as wide as
    // the UI scale times the device pixel ratio (rounded), so that they show on any artwork.
    void drawHandleLineAlpha(CImage32& image, double x0, double y0, double x1, double y1, uint8_t opacity);
    void drawHandleLine(CImage32& image, double x0, double y0, double x1, double y1)
    {
        drawHandleLineAlpha(image, x0, y0, x1, y1, 128);
    }
    // The smooth curve through the points; two points give a line, fewer nothing.
    void drawHandleCurveAlpha(CImage32& image, const TPointList& points, uint8_t opacity);
    void drawHandleCurve(CImage32& image, const TPointList& points) { drawHandleCurveAlpha(image, points, 128); }
    // A stroke of the given width between two document points.
    void drawStrokeLine(CImage32& image, double x0, double y0, double x1, double y1, uint32_t colour, double width);
    // An anchor marker at a document point: a black ring inside which lies a white one, the
    // colours exchanged when selected.
    void drawAnchor(CImage32& image, double x, double y, bool selected);
    // Paths and anchors of the selected vector objects of a vector layer (null: nothing), drawn
    // on the view's screen image; the anchors show selected while several objects are.
    void drawSelectedVectorPaths(CMangaLayer* layer);
    void drawVectorPath(const CMangaVector& object, bool several);
    // While the path tool is chosen: the frames of the layer's placed materials, the handles of
    // the current one and, under it, the bar of its six buttons (stored in materialBarRect).
    void drawMaterialFrames(CMangaLayer* layer);
    // The material bar button (0..5, left to right) under a view point; -1 off the bar or
    // before the bar was drawn.
    int32_t materialBarButtonAt(int32_t x, int32_t y) const;

    // Previews of the shape being entered click by click, in the colour at the width (view
    // pixels), always opaque: the smooth curve, or the polyline (a polygon when asked) with a
    // rubber band to the snapped pointer, and the point markers with the remove icon.
    void drawCurvePreview(CImage32& image, TShapeInput& input, uint32_t colour, uint8_t opacity, double width,
                          double zoom);
    void drawPolylinePreview(CImage32& image, TShapeInput& input, bool polygon, uint32_t colour, uint8_t opacity,
                             double width, double zoom);
    void drawPathPoints(CImage32& image, TShapeInput& input);

private:
    // Whether some point of the shape shows within shapeSnapDistance view pixels of the snapped
    // pointer, and the snapped pointer in document coordinates.
    bool shapePointNearPointer(const TShapeInput& input) const;
    TPoint2 snappedPointerOnCanvas() const;
    void drawMaterialBar(const CMangaLayerMaterials& materials, const CMangaMaterial& current);
    // One handle segment in view pixels, its bands stacked along the minor axis (y or x).
    void drawHandleSegment(CImage32& image, double x0, double y0, double x1, double y1, bool minorY, uint8_t opacity);
    // View pixels of a length in centimetres at the document resolution and the view zoom.
    double cmToView(double cm) const;
    void drawComicCross(CImage32& image, double x, double y);
    void drawTrimCorner(CImage32& image, double x, double y, double sx, double sy);
    void drawRulerTicks(CImageView& ruler, bool horizontal, double origin, double documentLength, double sign,
                        uint32_t tickColour);
    // One family of grid lines: line i = first..count at floor(step i / divisor + origin) along the
    // axis, visited only where it can fall inside the clip, appended to lines. Kinds below.
    enum : int32_t { gridNormal = 0, gridPixel = 1, gridMillimetre = 2, gridCentimetre = 3 };
    struct TGridLine {
        bool vertical;
        int32_t pos;
        // The line's ends across the axis, both drawn, in either order.
        int32_t from;
        int32_t to;
        uint32_t colour;
        uint8_t opacity;
    };
    void addGridLines(std::vector<TGridLine>& lines, const CImage32& image, const TRect& clip, bool vertical,
                      double step, double divisor, int64_t count, int32_t kind, int64_t period) const;
    // The lines blended in their order.
    static void drawGridLines(CImage32& image, const std::vector<TGridLine>& lines);
    // Snap ruler pieces.
    void drawScriptOrigin(CImage32& image);
    void bufferPoint(double x, double y, double& outX, double& outY) const;
};

} // namespace tolv
