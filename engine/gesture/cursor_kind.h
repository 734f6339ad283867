#pragma once

#include <cstdint>

namespace tolv {

// The cursor the canvas shows, as the event controller's cursor code. The canvas window maps
// each code to an image or a standard shape and also reads two facts from it: the navigation
// codes (scroll, zoomIn, zoomOut, rotateView) and brushRefused (a stroke would be refused).
// The gaps are codes nothing produces.
enum class CursorKind : uint32_t {
    arrow = 0, // nothing special, a ruler control or an annotation
    brush = 1,
    move = 2,
    scroll = 3, // the hand
    rotate = 4,
    brushSize = 5, // the brush-size drag's image; the controller gives no code for it
    zoomIn = 6,
    zoomOut = 7,
    shapeFill = 8, // shape fill, the Alt+Ctrl key mode
    eraser = 10,
    selectRect = 12, // then add (13) and subtract (14)
    wand = 15,       // then add (16) and subtract (17)
    bucket = 18,
    eyedropper = 19,
    viewLine = 20,
    forbidden = 21, // the tool cannot act here
    clone = 22,
    cloneSetSource = 23,
    moveGrouped = 26,  // a layer in a group or a folder
    brushRefused = 27, // outside the selection, on protected transparency, no curve ruler point
    moveSelection = 28,
    brushRuler = 29, // a brush guided by a ruler
    gradation = 30,
    brushStraight = 32, // straight-line or shape modes, Z, the pen's eraser end, multi-click input
    moveSelected = 33,
    copySelected = 34,
    pickLayer = 35,
    editBusy = 36,
    lasso = 37,         // then add (38) and subtract (39)
    selectPolygon = 40, // then add (41) and subtract (42)
    selectEllipse = 43, // then add (44) and subtract (45)
    pathPlain = 46,
    sizeCorner = 47,
    pathShift = 48,
    pathCtrl = 49,
    pathBend = 50, // Alt+Ctrl on a stroke's outline
    dragHandle = 52,
    pathAdd = 53,
    pathDelete = 54,
    sizeSide = 55,
    sizeTopBottom = 56,
    textBeam = 57,
    cloneMode1 = 58,
    rotateView = 59,
    divideFrame = 62,
};

// How a selection tool combines with the selection in force: the offset of its cursor from the
// replace form.
enum class SelectCombine : uint32_t { replace = 0, add = 1, subtract = 2 };

constexpr CursorKind combinedCursor(CursorKind replaceForm, SelectCombine combine)
{
    return CursorKind(uint32_t(replaceForm) + uint32_t(combine));
}

} // namespace tolv
