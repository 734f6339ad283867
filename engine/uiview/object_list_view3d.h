#pragma once

#include <cstdint>
#include <string>

#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

class CMangaCamera3D;
class CMangaObject3D;
class CMangaScene3D;
class IListScroll;

// The 3D editor's object list: one row per object of the working scene, the last object on top,
// each with a visibility cell at the left. Presses toggle visibility or pick the current object
// (a camera row also moves the view camera there), a drag reorders, a double-click asks for a
// rename. Positions are device pixels; the scene and camera belong to the editor.
class CObjectListView3D {
public:
    // Logical pixels, scaled by the ratio of the list image.
    static constexpr int32_t rowHeightLogical = 40;
    static constexpr int32_t checkWidthLogical = 20;
    static constexpr int32_t textXLogical = 28;
    // Where the pointer goes when it leaves the list: no row lies there.
    static constexpr int32_t pointerOutside = 99999;

    void attach(IListScroll* bar) { scroll = bar; }
    void bind(CMangaScene3D* workingScene, CMangaCamera3D* workingCamera);
    // The list image becomes w x h device pixels at the ratio; the scroll range follows the
    // object count now.
    void resize(int32_t w, int32_t h, double ratio);
    void pointerMove(int32_t x, int32_t y);
    void pointerDown(int32_t x, int32_t y);
    void pointerUp();
    // The object a double-click asks to rename, or -1; the press that Qt sends no more is then
    // swallowed by the next pointerDown.
    int32_t doubleClickRow();
    int32_t rowAtPointer() const;
    int32_t dropTarget() const;

    int32_t rowHeight() const;
    int32_t checkWidth() const;
    int32_t textX() const;
    int32_t scrollOffset() const;
    int32_t objectCount() const;
    // Paints every row that meets the list image; a given painter then receives the image.
    void paint(QPainter* painter);

    // The summary line of a row: kind and sizes, "*" before a default camera.
    static std::u16string summaryText(const CMangaObject3D& object);

    CMangaScene3D* scene = nullptr;   // not owned
    CMangaCamera3D* camera = nullptr; // not owned
    IListScroll* scroll = nullptr;    // not owned
    CImageView image;
    CImageView dragImage;
    uint8_t pressed = 0;
    int32_t pointerX = -1;
    int32_t pointerY = -1;
    int32_t pressX = 0;
    int32_t pressY = 0;
    uint8_t dragging = 0;
    int32_t dragSource = -1;
    uint8_t swallowNextPress = 0;
    int32_t hoverRow = -1;
    // Set when a press or a drop changed visibility or order; the widget reports and clears it.
    uint8_t sceneChanged = 0;

private:
    void paintRow(CImageView& row, const CMangaObject3D& object, int32_t index, int32_t current, int32_t pointed,
                  int32_t checkState);
};

// The list's painting, as the widget calls it.
void objectListPainter3D(CObjectListView3D& view, QPainter* painter);

} // namespace tolv
