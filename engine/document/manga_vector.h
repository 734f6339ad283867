#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/document/manga_scene3d.h"
#include "engine/document/vector_prop.h"
#include "engine/document/vector_render_param.h"
#include "engine/image/image32.h"
#include "engine/geometry/point2.h"
#include "engine/image/quarter_turn.h"
#include "engine/geometry/rect.h"

namespace tolv {

class CMangaDocument;

// One object of a vector or 3D layer: a shape, image, text block, comic frame or scene, its
// geometry in document pixels. The layer's object list creates and deletes it.
class CMangaVector {
public:
    CMangaVector() = default;
    CMangaVector(const CMangaVector&) = delete;
    CMangaVector& operator=(const CMangaVector&) = delete;

    void setDocument(CMangaDocument* owner) { document = owner; }
    // Takes the other object's properties and geometry, bound to the given document.
    void copyFrom(const CMangaVector& other, CMangaDocument* owner)
    {
        document = owner;
        prop = other.prop;
        rect = other.rect;
        points = other.points;
        rotation = other.rotation;
        pendingRotation = other.pendingRotation;
        fontName = other.fontName;
        thumbnail = other.thumbnail;
        if (other.scene3D) {
            if (!scene3D)
                scene3D = std::make_unique<CMangaScene3D>();
            scene3D->copyFrom(other.scene3D.get());
        } else {
            scene3D.reset();
        }
    }

    // Object kinds the operations below tell apart.
    static constexpr uint32_t kindRect = 1;
    static constexpr uint32_t kindPolygon = 2;
    static constexpr uint32_t kindEllipse = 3;
    static constexpr uint32_t kindFramePolygon = 5;
    static constexpr uint32_t kindFrameRect = 6;
    static constexpr uint32_t kindStroke = 20;
    static constexpr uint32_t kindLine = 21;
    static constexpr uint32_t kindFrameSet = 30;
    static constexpr uint32_t kindScene3D = 31;
    static constexpr int32_t scene3DViewportWidth = 640;
    static constexpr int32_t scene3DViewportHeight = 480;
    // Side of the object's preview square.
    static constexpr int32_t thumbnailSide = 40;

    // A 3D-scene object of that name with a new empty scene and a viewport (rect) of 640 x 480.
    void makeScene3D(const std::u16string& name)
    {
        prop.kind = kindScene3D;
        prop.name = name;
        rect = TRect(0, 0, scene3DViewportWidth, scene3DViewportHeight);
        scene3D = std::make_unique<CMangaScene3D>();
    }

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

    // Bytes held in the object's own tiled images and their levels; the shapes here hold none.
    int64_t memorySize() const { return 0; }

    // Drawing into a target image of w x h: prepareRender makes the outline for the parameters,
    // render draws it (filled shapes by their fill rule, lines along their points) in the
    // object's colour at its opacity. Hidden objects draw nothing. The job slot is that of the
    // caller's parallel job, -1 on a single thread.
    static void prepareRender(const CMangaVector& object, TVectorRenderCache& cache, int32_t w, int32_t h,
                              const TVectorRenderParam& param);
    static void render(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                       const TVectorRenderCache& cache, int32_t slot);
    // Both steps at once for an image of its own.
    static void renderToImage(const CMangaVector& object, CImage32& target, const TVectorImageParam& param);

    CMangaDocument* document = nullptr; // not owned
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
    // Font of a text object (kind 12).
    std::u16string fontName;
    // The scene of a 3D-scene object (kind 31); null for every other kind.
    std::unique_ptr<CMangaScene3D> scene3D;
    CImage32 thumbnail;
};

} // namespace tolv
