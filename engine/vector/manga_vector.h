#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/quarter_turn.h"
#include "engine/page/vector_prop.h"
#include "engine/page/vector_render_param.h"
#include "engine/page/vector_stroke_point.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/text/text_style.h"
#include "engine/tile/image_tile.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"
#include "engine/vector/vector_page.h"

namespace tolv {

class CMangaSnap;
struct TGridSetting;

// One object of a vector or 3D layer: a shape, image, text block, comic frame or scene, its
// geometry in document pixels. The layer's object list creates and deletes it.
class CMangaVector {
public:
    CMangaVector() = default;
    CMangaVector(const CMangaVector&) = delete;
    CMangaVector& operator=(const CMangaVector&) = delete;

    void setDocument(const IVectorPage* owner) { document = owner; }
    // Makes this object a copy of other bound to the given page: properties, geometry, the
    // image content of image and text objects, the text style, the scene and the previews.
    void copyFrom(const CMangaVector& other, const IVectorPage* owner);

    // Object kinds the operations below tell apart.
    static constexpr uint32_t kindRect = 1;
    static constexpr uint32_t kindPolygon = 2;
    static constexpr uint32_t kindEllipse = 3;
    static constexpr uint32_t kindFramePolygon = 5;
    static constexpr uint32_t kindFrameRect = 6;
    static constexpr uint32_t kindImage = 11;
    static constexpr uint32_t kindText = 12;
    static constexpr uint32_t kindStroke = 20;
    static constexpr uint32_t kindLine = 21;
    static constexpr uint32_t kindFrameSet = 30;
    static constexpr uint32_t kindScene3D = 31;
    static constexpr int32_t scene3DViewportWidth = 640;
    static constexpr int32_t scene3DViewportHeight = 480;
    // Side of the object's preview square.
    static constexpr int32_t thumbnailSide = 40;

    // Kind setters: each gives the object its kind and the listed geometry. Sizes are truncated
    // to whole pixels; a frame rectangle of negative width or height is moved so that its
    // width and height are positive.
    void setRect(double x, double y, double w, double h);
    void setEllipse(double x, double y, double w, double h);
    void setFrameRect(double x, double y, double w, double h, double width);
    void setPolygon(const TPointList& list, bool smooth, double rate);
    void setFramePolygon(const TPointList& list, double width);
    void setLine(const TPointList& list, bool smooth, double rate, double width);
    void setStroke(const TVectorStrokePointList& list, double width, double m, int32_t flag);
    // Image content of depth 32, 8 or 1 as an image (kind 11) or text (kind 12) object: a deep
    // copy of the tiled image, the rectangle (0, 0, its width, its height), the previews.
    void setImage32(const CImageTile<CImage32>& image, uint32_t kind);
    void setImage8(const CImageTile<CImage8>& image, uint32_t kind);
    void setImage1(const CImageTile<CImage1>& image, uint32_t kind);
    // A text object of depth 32 named after its text; its image comes from renderText or a file.
    void setText(const std::u16string& name);
    void setComicFrame(const std::u16string& name);
    // A 3D-scene object of that name with a new empty scene and a viewport (rect) of 640 x 480.
    void setScene3D(const std::u16string& name);
    // The position (for the kinds that have one) and every path point through the snapping of
    // the snap settings and grid at the view's zoom and the dpi; without them each coordinate
    // still comes to rest on a whole pixel.
    void snapPoints(const CMangaSnap* snap, const TGridSetting* grid, double zoom, int32_t dpi);
    // Replaces the object's name; nothing else changes.
    void setName(const std::u16string& name) { prop.name = name; }
    // Moves the rectangle of the kinds that have one; false, changing nothing, for the others.
    bool setPosition(int32_t x, int32_t y);
    // Kind tests of the property record.
    bool hasPoints() const;
    bool hasRect() const;
    // The object's extent in document pixels, never smaller than 1 x 1.
    TRect getBounds() const;
    // Displayed size of one repeat: an image object's pixels at the document's resolution over
    // its own, times its zoom; the rectangle's size for every other kind.
    double displayedWidth() const;
    double displayedHeight() const;
    // Renders the style's lines at the document's resolution as the object's image: hard-edged
    // 1-bit pixels when the object is not anti-aliased and the text has no edge and no rotation,
    // else 32-bit pixels in the object's colour. The position is kept. False, with the image as it
    // was, when the engine draws nothing (no font, or text too large for an image).
    bool renderText(const TTextStyle& style);
    // The reduced levels and the previews after the image content changed.
    void rebuildLevels();

    // Objects whose geometry is their point list, which the tools transform point by point.
    bool isPathKind() const;

    // Geometry in document pixels. rotate turns the points of path objects about the centre and
    // leaves other kinds as they are; scale with scaleWidth set scales the line width too.
    void moveBy(int32_t dx, int32_t dy);
    void getCenter(double& x, double& y) const;
    void rotate(double angle, double cx, double cy);
    void scale(double sx, double sy, bool scaleWidth);
    // The object carried along when the whole w x h canvas turns or flips: positions and points
    // follow the canvas, a quarter turn swaps a box's sides, a flip reverses its rotation.
    void turnWithCanvas(TQuarterTurn turn, int32_t w, int32_t h);
    void rotateRight(int32_t w, int32_t h) { turnWithCanvas(TQuarterTurn::right, w, h); }
    void rotateLeft(int32_t w, int32_t h) { turnWithCanvas(TQuarterTurn::left, w, h); }
    void mirror(int32_t w, int32_t h) { turnWithCanvas(TQuarterTurn::mirror, w, h); }
    void flipVertical(int32_t w, int32_t h) { turnWithCanvas(TQuarterTurn::upsideDown, w, h); }
    void rotate180(int32_t w, int32_t h) { turnWithCanvas(TQuarterTurn::half, w, h); }

    // The object's preview: its document fitted into the preview square.
    void updateThumbnailSize();
    void renderThumbnail();

    // Bytes held in the tiles of the object's own tiled images and their reduced levels.
    int64_t memorySize() const;

    // Drawing into a target image of w x h: prepareRender makes the outline for the parameters,
    // render fills it (a polyline as a band of its line width) in the object's colour at its
    // opacity; a stroke has no outline and draws nothing. Image content is drawn from the
    // reduced level nearest above the scale. Hidden objects draw nothing. The job slot is that of the
    // caller's parallel job, -1 on a single thread. A 3D scene is drawn only on screen and only
    // on the calling thread, as it writes the camera's guides and the scene's placement; render
    // is false only when its window misses the target.
    static void prepareRender(const CMangaVector& object, TVectorRenderCache& cache, int32_t w, int32_t h,
                              const TVectorRenderParam& param);
    static bool render(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                       const TVectorRenderCache& cache, int32_t slot);
    // Both steps at once for an image of its own.
    static bool renderToImage(const CMangaVector& object, CImage32& target, const TVectorImageParam& param);

    // The page (document) the object lies on.
    const IVectorPage* document = nullptr; // not owned
    TVectorProp prop;
    // The visible flag as the view last showed the object; the view brings it up to date from
    // prop before every render of the layer's display image.
    uint8_t displayedVisible = 1;
    // Position and size of the box-shaped kinds.
    TRect rect;
    // Vertices of polygons, frame polygons and polylines.
    TPointList points;
    // Radians: the rotation of rectangles and ellipses about their centre, and the angle the
    // rotate tool has accumulated but not yet applied.
    double rotation = 0.0;
    double pendingRotation = 0.0;
    // Points of a stroke (kind 20).
    TVectorStrokePointList strokePoints;
    // Depth of the image content of image and text objects: 32, 8 or 1; 0 without content.
    int32_t bpp = 0;
    CImageTile<CImage32> image32;
    CImageTile<CImage8> image8;
    CImageTile<CImage1> image1;
    // Reduced levels of the image content for drawing it zoomed out; level 0 of each is the
    // image of that depth, the levels of 1-bit content are 8-bit coverage. rebuildLevels keeps
    // the levels of the content's depth current.
    CMipmapTile levels32{&image32};
    CImagePyramid<CImage8> levels8{&image8};
    CImagePyramid<CImage1> levels1{&image1};
    // Style and lines of a text object.
    TTextStyle textStyle;
    // The scene of a 3D-scene object (kind 31); null for every other kind.
    std::unique_ptr<CMangaScene3D> scene;
    // The camera the scene is seen through; drawing the scene refreshes its guide lists.
    mutable CMangaCamera3D camera3D;
    // Where the last drawing of the scene put it: the window's part inside the target (target
    // pixels), the window's top-left in the document, and the viewport's top-left relative to
    // the drawn part (negative where the window was cut off at the left or top).
    mutable TRect sceneRect;
    mutable TPoint2 sceneOrigin;
    mutable TPoint2 sceneClip;
    // Preview picture, and the preview of 8-bit and 1-bit image content, at most 40 x 40.
    CImage32 preview;
    CImage8 previewMask;
};

} // namespace tolv
