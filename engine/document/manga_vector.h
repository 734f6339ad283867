#pragma once

#include <string>

#include "engine/document/vector_prop.h"
#include "engine/image/point2.h"
#include "engine/image/rect.h"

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
    }

    CMangaDocument* document = nullptr; // not owned
    TVectorProp prop;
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
};

} // namespace tolv
