/*
 * Shows the objects of a scene as a scrolling list, last object on top, and handles selecting,
 * hiding and reordering them. Pointer calls store positions and drag state; paint derives the
 * pointed row and the drop target from them afresh, through the same functions that a press and a
 * release use. What the list shows as the target is therefore what pointerUp acts on. Row numbers
 * on screen run opposite to object indices, and the conversion count - row - 1 appears wherever
 * one becomes the other.
 */
#include "engine/uiview/object_list_view3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "engine/base/key_state.h"
#include "engine/base/number_text.h"
#include "engine/base/wait_cursor.h"
#include "engine/colour/accent_colours.h"
#include "engine/draw/brush_circle.h"
#include "engine/uiview/list_scroll.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

namespace tolv {

namespace {

constexpr int objectListKeyControl = 17;

constexpr uint32_t objectListGround = 0xff808080u;
constexpr uint32_t objectListWhite = 0xffffffffu;
constexpr uint32_t objectListBlack = 0xff000000u;
constexpr uint32_t objectListRed = 0xffff0000u;
constexpr uint8_t currentRowOpacity = 128;
constexpr uint8_t hoverRowOpacity = 24;
constexpr uint8_t checkOutlineOpacity = 128;
constexpr uint8_t toggleTintOpacity = 12;
constexpr uint8_t draggedRowOpacity = 64;
// Rows between the dragged one and its target make room by this many device pixels.
constexpr int32_t dropShift = 10;
constexpr int32_t dragImageOffsetX = 50;

// The visibility mark: a dark disc with a light core, fainter for cameras, which cannot be hidden.
constexpr double markOuterRadius = 5.0;
constexpr double markInnerRadius = 2.5;
constexpr uint8_t markOuterOpacity = 64;
constexpr uint8_t markInnerOpacity = 96;
constexpr uint8_t cameraMarkOuterOpacity = 16;
constexpr uint8_t cameraMarkInnerOpacity = 24;

// The colour swatch at the bottom right of a row: a grey frame and the object's colour inside.
constexpr int32_t swatchFrameSide = 12;
constexpr int32_t swatchFrameInset = 16;
constexpr int32_t swatchSide = 10;
constexpr int32_t swatchInset = 15;

constexpr int32_t summaryFontSize = 12;
constexpr int32_t nameFontSize = 14;
constexpr int32_t firstLineTop = 10;
constexpr int32_t baselineDrop = 5;
constexpr int32_t secondLineOffset = 18;
constexpr int32_t normalWeight = 400;
constexpr int32_t boldWeight = 700;
constexpr int summaryDecimals = 2;

// Check state of the pointer: outside the visibility cells, over one, over one with Ctrl.
enum class CheckPointer : int32_t { none = 0, one = 1, others = 2 };

std::u16string sizeText(double value)
{
    return doubleToWString(value, summaryDecimals);
}

std::u16string threeSizes(const char16_t* kind, double a, double b, double c)
{
    // The inner brackets build a string first; without them two character pointers would be added,
    // which does not compile.
    return kind + (u" [" + sizeText(a)) + u" x " + sizeText(b) + u" x " + sizeText(c) + u" cm]";
}

bool isCamera(const CMangaObject3D& object)
{
    return object.kind == CMangaObject3D::kindCamera;
}

// Centres the mark in the visibility cell. The light core is drawn second so that it lies over the
// dark disc.
void drawVisibilityMark(CImageView& row, int32_t checkWidth, bool camera)
{
    const double cx = checkWidth / 2.0;
    const double cy = row.height / 2.0;
    TDabStyle outer = widgetDabStyle(objectListBlack);
    outer.opacity = camera ? cameraMarkOuterOpacity : markOuterOpacity;
    drawBrushCircle(row, cx, cy, markOuterRadius, outer);
    TDabStyle inner = widgetDabStyle(objectListWhite);
    inner.opacity = camera ? cameraMarkInnerOpacity : markInnerOpacity;
    drawBrushCircle(row, cx, cy, markInnerRadius, inner);
}

void drawRowText(CImageView& row, double ratio, int32_t textX, const std::u16string& summary,
                 const std::u16string& name, bool bold)
{
    QImage* target = row.image();
    if (!target)
        return;
    // The painter is local and ends with this function, before paintRow goes on drawing into the
    // same image.
    QPainter painter(target);
    painter.setPen(QColor(0, 0, 0, 255));
    QFont font = painter.font();
    font.setPixelSize(std::max(int32_t(summaryFontSize * ratio), 1));
    font.setWeight(QFont::Weight(normalWeight));
    painter.setFont(font);
    const int32_t drop = int32_t(baselineDrop * ratio);
    // Text is placed by its baseline: at ratio 1 the summary sits at 10 + 5 = 15 and the name at
    // 10 + 18 + 5 = 33.
    painter.drawText(textX, int32_t(firstLineTop * ratio + drop), QString::fromStdU16String(summary));
    font.setPixelSize(std::max(int32_t(nameFontSize * ratio), 1));
    font.setWeight(QFont::Weight(bold ? boldWeight : normalWeight));
    painter.setFont(font);
    painter.drawText(textX, int32_t(firstLineTop * ratio + int32_t(secondLineOffset * ratio + drop)),
                     QString::fromStdU16String(name));
}

} // namespace

void CObjectListView3D::bind(CMangaScene3D* workingScene, CMangaCamera3D* workingCamera)
{
    scene = workingScene;
    camera = workingCamera;
}

int32_t CObjectListView3D::rowHeight() const
{
    return int32_t(rowHeightLogical * image.devicePixelRatio());
}

int32_t CObjectListView3D::checkWidth() const
{
    return int32_t(checkWidthLogical * image.devicePixelRatio());
}

int32_t CObjectListView3D::textX() const
{
    return int32_t(textXLogical * image.devicePixelRatio());
}

int32_t CObjectListView3D::scrollOffset() const
{
    return scroll ? int32_t(image.devicePixelRatio() * scroll->value()) : 0;
}

int32_t CObjectListView3D::objectCount() const
{
    return scene ? scene->objectCount() : 0;
}

void CObjectListView3D::resize(int32_t w, int32_t h, double ratio)
{
    image.setDevicePixelRatio(ratio);
    image.resize(std::max(w, 1), std::max(h, 1));
    // The bar works in logical pixels, so the page height is divided by the ratio; a ratio of 0
    // would break that division.
    if (scroll && ratio > 0.0)
        scroll->setScrollRange(objectCount(), rowHeightLogical, int32_t(image.height / ratio));
}

int32_t CObjectListView3D::rowAtPointer() const
{
    const int32_t height = rowHeight();
    // The height test also protects the division below when a tiny ratio cuts the row height to 0.
    if (pointerY < 0 || pointerY >= image.height || height <= 0)
        return -1;
    const int32_t row = (pointerY + scrollOffset()) / height;
    const int32_t count = objectCount();
    // With 5 objects, row 0 is object 4 and row 4 is object 0; the empty space below the last row
    // gives -1.
    return row >= 0 && row < count ? count - row - 1 : -1;
}

void CObjectListView3D::pointerMove(int32_t x, int32_t y)
{
    pointerX = x;
    pointerY = y;
    hoverRow = rowAtPointer();
}

void CObjectListView3D::pointerDown(int32_t x, int32_t y)
{
    pressX = x;
    pressY = y;
    pressed = 1;
    if (x < 0)
        return;
    // doubleClickRow sets this flag and one press uses it up, leaving selection, visibility and
    // drag untouched.
    if (swallowNextPress) {
        swallowNextPress = 0;
        pressed = 0;
        return;
    }
    pointerX = x;
    pointerY = y;
    const int32_t o = rowAtPointer();
    if (o < 0 || !scene)
        return;
    CMangaObject3D& object = *scene->objectAt(o);
    if (x < checkWidth()) {
        // Ctrl inverts each of the other objects rather than hiding them: one that was hidden
        // becomes visible. The clicked object and the cameras keep their state.
        if (isKeyDown(objectListKeyControl)) {
            for (int32_t i = 0; i < scene->objectCount(); ++i) {
                CMangaObject3D& other = *scene->objectAt(i);
                if (i != o && !isCamera(other)) {
                    other.visible = other.visible ? 0 : 1;
                    sceneChanged = 1;
                }
            }
        } else if (!isCamera(object)) {
            object.visible = object.visible ? 0 : 1;
            sceneChanged = 1;
        }
        // A press in the visibility column ends here, so it neither selects the row nor starts a
        // drag.
        return;
    }
    if (o != scene->objects.currentIndex()) {
        CWaitCursorScope wait;
        scene->objects.setCurrentAndSelectOnly(o);
    }
    // Runs even when the row was already current, so clicking a camera again brings the working
    // camera back to its stored settings.
    if (isCamera(object) && camera)
        camera->setParams(object.camera);
    dragSource = o;
    dragging = 1;
}

int32_t CObjectListView3D::dropTarget() const
{
    // Being over the source row is no drop; when nothing is dragged and no row is pointed at, both
    // are -1 and this returns as well.
    const int32_t a = rowAtPointer();
    if (a == dragSource)
        return -1;
    const int32_t height = rowHeight();
    const int32_t half = height / 2;
    if (std::abs(pointerY - pressY) < half || pointerY < 0 || pointerY >= image.height || height <= 0)
        return -1;
    int32_t d = pointerY + scrollOffset();
    // The pointer has to pass the middle of a row before that row becomes the target. With rows of
    // 40, no scrolling and a press at 20 in row 0, y = 55 gives (55 - 20) / 40 = 0, still the
    // source, while y = 70 gives row 1. Going up, half a row is added instead, for the same
    // effect.
    d += pointerY < pressY ? half : -half;
    d /= height;
    const int32_t count = objectCount();
    return d >= 0 && d < count ? count - d - 1 : -1;
}

void CObjectListView3D::pointerUp()
{
    // Must be found before the reset below, because dropTarget() compares with dragSource.
    const int32_t t = dropTarget();
    if (t != -1 && dragSource != -1 && t != dragSource && scene) {
        CWaitCursorScope wait;
        // Only a move that the scene reports as done counts as a change.
        if (scene->moveObject(t, dragSource))
            sceneChanged = 1;
    }
    dragSource = -1;
    dragging = 0;
    pressed = 0;
}

int32_t CObjectListView3D::doubleClickRow()
{
    swallowNextPress = 1;
    if (pointerX < checkWidth()) {
        pointerDown(pointerX, pointerY);
        return -1;
    }
    return rowAtPointer();
}

std::u16string CObjectListView3D::summaryText(const CMangaObject3D& object)
{
    switch (object.kind) {
    case CMangaObject3D::kindCamera:
        return (object.defaultCamera ? u"*Camera [" : u"Camera [") + sizeText(object.camera.angle) + u" deg]";
    case CMangaObject3D::kindBox:
        return threeSizes(u"Box", object.boxSize.x, object.boxSize.y, object.boxSize.z);
    case CMangaObject3D::kindPlane:
        return u"Plane [" + sizeText(object.planeWidth) + u" x " + sizeText(object.planeDepth) + u" cm]";
    case CMangaObject3D::kindRoof:
        return threeSizes(u"Roof", object.roofWidth, object.roofHeight, object.roofDepth);
    case CMangaObject3D::kindStairway:
        return threeSizes(u"Stairway", object.stairWidth, object.stairRise, object.stairRun);
    case CMangaObject3D::kindMesh:
        return u"Obj [" + intToWString(int(object.vertices.size())) + u" vertices]";
    // Other kinds get an empty first line and show just their name.
    default:
        return {};
    }
}

void CObjectListView3D::paintRow(CImageView& row, const CMangaObject3D& object, int32_t index, int32_t current,
                                 int32_t pointed, int32_t checkState)
{
    const int32_t k = row.width;
    const int32_t h = row.height;
    const int32_t check = checkWidth();
    const CheckPointer state = CheckPointer(checkState);
    // The caller reuses one image for all rows, so the previous row has to be wiped. Tints come
    // next and text after them, which keeps the letters at full strength; the frame follows, over
    // the tints' edges.
    row.fill(objectListWhite);
    if (index == current)
        row.blendRect(check, 0, k - check, h, accentColor(), currentRowOpacity);
    // The hover tint is left out during a drag and while the pointer is in the visibility column,
    // where a click would not select.
    if (index == hoverRow && dragSource == -1 && state == CheckPointer::none)
        row.blendRect(check, 0, k - check, h, accentColor(), hoverRowOpacity);
    row.drawRectOutline(0, 0, check, h, objectListBlack, checkOutlineOpacity);
    const bool camera = isCamera(object);
    if (object.visible)
        drawVisibilityMark(row, check, camera);
    // Follows the choice pointerDown makes: the pointed row alone, or with Ctrl the rows other
    // than it.
    if ((state == CheckPointer::one && index == pointed) || (state == CheckPointer::others && index != pointed))
        row.blendRect(0, 0, check, h, objectListRed, toggleTintOpacity);
    const std::u16string name = camera && object.defaultCamera ? u"*" + object.name : object.name;
    drawRowText(row, image.devicePixelRatio(), textX(), summaryText(object), name, index == current);
    row.drawRectOutline(0, 0, k, h, objectListBlack, 255);
    if (!camera) {
        // The frame starts 16 pixels from the edge and the colour 15, so a 12 pixel square leaves
        // a 1 pixel border round the 10 pixel one.
        row.fillRect(k - swatchFrameInset, h - swatchFrameInset, swatchFrameSide, swatchFrameSide, objectListGround);
        row.fillRect(k - swatchInset, h - swatchInset, swatchSide, swatchSide, object.color);
    }
}

void CObjectListView3D::paint(QPainter* painter)
{
    image.fill(objectListGround);
    const int32_t count = objectCount();
    const int32_t k = image.width;
    const int32_t rowH = rowHeight();
    const int32_t current = scene ? scene->objects.currentIndex() : -1;
    const int32_t target = dropTarget();
    const int32_t pointed = rowAtPointer();
    int32_t checkState = int32_t(CheckPointer::none);
    if (pointerX >= 0 && pointerX < checkWidth())
        checkState = int32_t(isKeyDown(objectListKeyControl) ? CheckPointer::others : CheckPointer::one);
    const bool dropping = dragging && dragSource != -1 && target != -1 && target != current;
    // One row image serves the whole list: each row is painted into it and then copied to its
    // place.
    CImageView row(std::max(k, 1), std::max(rowH, 1));
    row.setDevicePixelRatio(image.devicePixelRatio());
    for (int32_t h = 0; h < count && rowH > 0; ++h) {
        const int32_t o = count - 1 - h;
        // Rows wholly above or below the image are skipped before any painting, so a long list
        // costs only its visible part.
        const int32_t y = h * rowH - scrollOffset();
        if (y + rowH <= 0 || y >= image.height)
            continue;
        paintRow(row, *scene->objectAt(o), o, current, pointed, checkState);
        int32_t shift = 0;
        if (dropping) {
            // A higher index lies further up, so dragging object 1 to object 3 moves it up the
            // screen, and objects 1 to 3 shift down by 10 to open a gap above. The other direction
            // shifts them up.
            if (dragSource < target && o >= dragSource && o <= target)
                shift = dropShift;
            else if (dragSource > target && o >= target && o <= dragSource)
                shift = -dropShift;
        }
        if (dropping && o == dragSource) {
            // The copy is needed because the next row overwrites this image. The row's old place
            // then shows it faintly, at opacity 64.
            dragImage.resize(row.width, row.height);
            dragImage.copy(0, 0, row);
            image.blendImage(0, y + shift, row, draggedRowOpacity);
        } else {
            image.copy(0, y + shift, row);
        }
    }
    // Drawn after the loop so that it lies over the rows. It follows the pointer's sideways travel
    // with an offset of 50 and is centred on the pointer vertically.
    if (dropping)
        image.copy(pointerX - pressX + dragImageOffsetX, pointerY - rowH / 2, dragImage);
    if (painter)
        image.draw(painter);
}

void objectListPainter3D(CObjectListView3D& view, QPainter* painter)
{
    view.paint(painter);
}

} // namespace tolv
