#pragma once

#include <QCursor>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gesture/cursor_kind.h"

// One of the canvas's own cursor images: the file under :/images/, its hot spot in logical pixels and the
// cursors of the event controller it stands for (the arrow, which has no image, ends the list).
struct TCanvasCursorImage {
    const char* file;
    int hotX;
    int hotY;
    tolv::CursorKind codes[3];
};

// The cursors of a canvas window: our own images, loaded once per window at the screen's scale, and the
// choice between them and Qt's standard shapes by the event controller's cursor code.
class CanvasCursors {
public:
    // The two images no cursor code selects: the material paste bar's move and the annotation placement.
    static constexpr int materialMove = 31;
    static constexpr int annotationAdd = 32;

    // Loads every image, at 2x when the ratio asks for it.
    explicit CanvasCursors(double ratio);

    static std::span<const TCanvasCursorImage> table();
    // The table row of a cursor code, or -1 when the code has a standard shape.
    static int imageIndexOf(tolv::CursorKind code);
    // The standard shape of a code without an image: the hand open or, while the view is dragged, closed;
    // the resize arrow of a frame handle (0 top-left, clockwise in steps of 45 degrees); the arrow for every
    // code nobody drew.
    static Qt::CursorShape shapeOf(tolv::CursorKind code, bool viewDragged, int32_t handleIndex);

    const QCursor& image(int index) const { return cursors_[size_t(index)]; }
    QCursor forCode(tolv::CursorKind code, bool viewDragged, int32_t handleIndex) const;

private:
    std::vector<QCursor> cursors_;
};
