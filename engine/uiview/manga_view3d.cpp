/*
 * Shows a 3D scene through a working camera and turns pointer input into changes of that camera or
 * of the current object. A press records the button and position, arms a gauge or picks an object,
 * and then runs through pointerMove, which does the dragging and renders again. Each move works on
 * the distance since the last event, except for the gauges, which read the pointer's absolute
 * place. Nearly everything depends on the scene having a current object: without one, moves and
 * renders return early.
 */
#include "engine/uiview/manga_view3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>

#include "engine/base/key_state.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

namespace tolv {

namespace {

// Windows virtual-key numbers of the keys the view reads at each pointer event.
constexpr int view3dKeyControl = 17;
constexpr int view3dKeyAlt = 18;
constexpr int view3dKeySpace = 32;

constexpr uint32_t view3dCheckerLight = 0xffd0d0d0u;
constexpr uint32_t view3dCheckerDark = 0xffe8e8e8u;
// Squares of 4 pixels: the checker repeats every 8.
constexpr int32_t view3dCheckerPeriod = 8;
constexpr uint32_t view3dWhite = 0xffffffffu;
constexpr uint32_t view3dBlack = 0xff000000u;
constexpr uint32_t view3dRed = 0xffff0000u;
// The hidden-line image starts in this colour; pixels still holding it are not drawn.
constexpr uint32_t view3dHiddenLineKey = 0xffff0000u;
constexpr uint8_t view3dHiddenLineOpacity = 16;
constexpr uint8_t view3dOutlineOpacity = 128;
constexpr uint8_t view3dTickOpacity = 128;
constexpr uint8_t view3dCoverOpacity = 64;

// A gauge is 180 view pixels long and 20 thick and spans a full turn.
constexpr int32_t gaugeLength = 180;
constexpr int32_t gaugeThickness = 20;
constexpr int32_t gaugeMargin = 10;
constexpr double gaugeHalfTurnPixels = 90.0;
constexpr int32_t gaugeTickLength = 4;
constexpr int32_t gaugeMiddleTickLength = 6;

// Radians the orbit turns per pointer pixel.
constexpr double orbitRadiansPerPixel = 0.01;

// One band of a step table: distances under the first number use the second. Rows must ascend,
// because the first match wins.
struct TDistanceStep {
    double below;
    double step;
};

constexpr TDistanceStep zoomSteps[] = {{10, 1}, {30, 2}, {100, 5}, {400, 10}, {600, 15}, {800, 20}, {2000, 40}};
constexpr double zoomStepFar = 100;
constexpr TDistanceStep panSteps[] = {{10, 0.1}, {30, 0.25}, {100, 0.5}, {500, 1}, {1000, 2}};
constexpr double panStepFar = 5;
constexpr TDistanceStep moveSteps[] = {{300, 0.25}, {1000, 1}, {3000, 2}};
constexpr double moveStepFar = 5;

// With the zoom table, a distance of 50 gives 5, exactly 10 already falls into the next band and
// gives 2, and 2000 or more gives the far step of 100.
template <size_t N>
double stepFor(double distance, const TDistanceStep (&table)[N], double far)
{
    const double d = std::fabs(distance);
    for (const TDistanceStep& row : table)
        if (d < row.below)
            return row.step;
    return far;
}

double degreesOf(double radians)
{
    return radians * 360.0 / (2.0 * std::numbers::pi);
}

// A gauge position as an angle: half a gauge either way is half a turn, held there beyond the ends.
double gaugeAngle(int32_t offset)
{
    // 45 pixels from the middle is a quarter turn; 120 pixels would exceed a half turn and is held
    // at pi.
    return std::clamp(offset / gaugeHalfTurnPixels * std::numbers::pi, -std::numbers::pi, std::numbers::pi);
}

// Returns a reference so that a drag or a reset can write the object's angle directly.
double& gaugeField(CMangaObject3D& object, CMangaView3D::Gauge gauge)
{
    switch (gauge) {
    case CMangaView3D::Gauge::y:
        return object.ry;
    case CMangaView3D::Gauge::x:
        return object.rx;
    case CMangaView3D::Gauge::z:
        break;
    }
    return object.rz;
}

constexpr CMangaView3D::Gauge allGauges[] = {CMangaView3D::Gauge::y, CMangaView3D::Gauge::x, CMangaView3D::Gauge::z};

} // namespace

CMangaView3D::CMangaView3D(CMangaCamera3D* viewCameraRecord) : camera(viewCameraRecord)
{
}

CMangaObject3D* CMangaView3D::currentObject() const
{
    const CMangaScene3D* scene = camera ? camera->scene : nullptr;
    return scene ? scene->objectAt(scene->objects.currentIndex()) : nullptr;
}

double CMangaView3D::zoomStep(double distance)
{
    return stepFor(distance, zoomSteps, zoomStepFar);
}

double CMangaView3D::panStep(double distance)
{
    return stepFor(distance, panSteps, panStepFar);
}

double CMangaView3D::moveStep(double distance)
{
    return stepFor(distance, moveSteps, moveStepFar);
}

bool CMangaView3D::isCameraNavigation() const
{
    // Ctrl overrides even camera mode, which keeps this and isZoomDrag from being true together.
    return (cameraMode || isKeyDown(view3dKeySpace) || isKeyDown(view3dKeyAlt)) && !isKeyDown(view3dKeyControl);
}

bool CMangaView3D::isZoomDrag()
{
    return isKeyDown(view3dKeyControl) && (isKeyDown(view3dKeySpace) || isKeyDown(view3dKeyAlt));
}

bool CMangaView3D::isPlainClick()
{
    return !isKeyDown(view3dKeyAlt) && !isKeyDown(view3dKeyControl) && !isKeyDown(view3dKeySpace);
}

TRect CMangaView3D::gaugeRectY() const
{
    // In a view 800 wide this spans x 590 to 770 and y 10 to 30. The X gauge starts at (770, 30),
    // so the two meet at a corner without overlapping.
    return TRect(view.width - gaugeLength - 3 * gaugeMargin, gaugeMargin, gaugeLength, gaugeThickness);
}

TRect CMangaView3D::gaugeRectX() const
{
    return TRect(view.width - gaugeThickness - gaugeMargin, gaugeThickness + gaugeMargin, gaugeThickness, gaugeLength);
}

TRect CMangaView3D::gaugeRectZ() const
{
    return TRect(gaugeMargin, view.height - gaugeThickness - gaugeMargin, gaugeLength, gaugeThickness);
}

TRect CMangaView3D::gaugeRect(Gauge gauge) const
{
    switch (gauge) {
    case Gauge::y:
        return gaugeRectY();
    case Gauge::x:
        return gaugeRectX();
    case Gauge::z:
        break;
    }
    return gaugeRectZ();
}

void CMangaView3D::resize(int32_t w, int32_t h, double ratio)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    TRect fitted;
    fitAspect(w, h, aspect.w, aspect.h, fitted);
    sceneImage.resize(std::max(fitted.w, 0), std::max(fitted.h, 0));
    // Both images must have one size, since the camera renders them with the same rectangle.
    hiddenLineImage.resize(sceneImage.width, sceneImage.height);
    view.setDevicePixelRatio(ratio);
    view.resize(w, h);
    render();
}

int32_t CMangaView3D::hitTest(int32_t x, int32_t y)
{
    if (!camera || !camera->scene)
        return -1;
    // Undoes the centring of the scene image: in a view 800 wide with a scene 600 wide, x = 150
    // becomes 50. The halves are integer divisions as in sceneLeft() and sceneTop(), so picking
    // and drawing agree to the pixel.
    const double sx = double(x) + sceneImage.width / 2 - view.width / 2;
    const double sy = double(y) + sceneImage.height / 2 - view.height / 2;
    return camera->hitTest(TRect(0, 0, sceneImage.width, sceneImage.height), sx, sy);
}

void CMangaView3D::render(QPainter* painter)
{
    const CMangaObject3D* current = currentObject();
    if (!current)
        return;
    view.fillChecker(view3dCheckerLight, view3dCheckerDark, view3dCheckerPeriod);
    sceneImage.fill(view3dWhite);
    if (background)
        sceneImage.blendImage(0, 0, *background, 255);
    hiddenLineImage.fill(view3dHiddenLineKey);
    // Navigation and zoom change only the camera's angles, target and distance, so the eye is
    // brought up to date before each drawing.
    camera->updateEye();
    if (sceneImage.width > 0 && sceneImage.height > 0)
        camera->render(sceneImage, hiddenLineImage, TRect(0, 0, sceneImage.width, sceneImage.height));

    const int32_t x0 = sceneLeft();
    const int32_t y0 = sceneTop();
    view.copy(x0, y0, sceneImage);
    // Lays the hidden lines over the finished scene at opacity 16 of 255, which leaves them just
    // visible.
    TLayerBlend keyed;
    keyed.op = PASTE_KEYED;
    keyed.opacity = view3dHiddenLineOpacity;
    keyed.colorKey = view3dHiddenLineKey;
    view.blitAll(keyed, x0, y0, hiddenLineImage);
    view.drawRectOutline(x0, y0, sceneImage.width, sceneImage.height, view3dBlack, view3dOutlineOpacity);
    if (tool == Tool::rotate && current->isRotatable())
        drawGauges(*current);
    if (painter)
        view.draw(painter);
}

void CMangaView3D::redud(QPainter& painter)
{
    view.draw(&painter);
}

void CMangaView3D::drawGauges(const CMangaObject3D& object)
{
    // A billboard's turn about Y cannot be dragged, so its gauge is darkened and has no marker.
    drawGauge(Gauge::y, object.ry, !object.billboard, object.billboard != 0);
    drawGauge(Gauge::x, object.rx, true, false);
    drawGauge(Gauge::z, object.rz, true, false);
}

void CMangaView3D::drawGauge(Gauge gauge, double radians, bool markerShown, bool covered)
{
    const TRect r = gaugeRect(gauge);
    view.fillRect(r.x, r.y, r.w, r.h, view3dWhite);
    const bool vertical = gauge == Gauge::x;
    const int32_t length = vertical ? r.h : r.w;
    for (int32_t k = 0; k < 4; ++k) {
        // The ticks of a 180 pixel gauge sit at 0, 45, 90 and 135; the longer one at 90 marks the
        // zero angle.
        const int32_t offset = k * (length / 4);
        const int32_t tick = k == 2 ? gaugeMiddleTickLength : gaugeTickLength;
        if (vertical)
            view.drawHLine(r.x, r.x + tick - 1, r.y + offset, view3dBlack, view3dTickOpacity);
        else
            view.drawVLine(r.x + offset, r.y, r.y + tick - 1, view3dBlack, view3dTickOpacity);
    }
    if (markerShown) {
        // Positive turns about Y lie to the left, about X downwards and about Z to the right.
        const int32_t shift = int32_t(degreesOf(radians) / 360.0 * length);
        if (gauge == Gauge::x)
            view.drawHLine(r.x, r.x + r.w - 1, r.y + r.h / 2 + shift, view3dRed, 255);
        else
            view.drawVLine(r.x + r.w / 2 + (gauge == Gauge::y ? -shift : shift), r.y, r.y + r.h - 1, view3dRed, 255);
    }
    view.drawRectOutline(r.x, r.y, r.w, r.h, view3dBlack, 255);
    if (covered)
        view.blendRect(r.x, r.y, r.w, r.h, view3dBlack, view3dCoverOpacity);
}

void CMangaView3D::pointerDown(int32_t x, int32_t y, int32_t pressed)
{
    button = pressed;
    lastX = x;
    lastY = y;
    // Has to be set before the pointerMove at the end, which does nothing outside a drag.
    dragging = 1;
    CMangaObject3D* current = currentObject();
    if (tool == Tool::rotate && current) {
        for (Gauge gauge : allGauges) {
            if (!gaugeRect(gauge).contains(x, y))
                continue;
            // A left press only arms the gauge; the pointerMove below then brings the angle to the
            // pointer. A right press zeroes the angle and arms nothing, so it stays at zero.
            if (pressed == buttonLeft)
                gaugeDrag[size_t(gauge)] = 1;
            else if (pressed == buttonRight && current->isRotatable())
                gaugeField(*current, gauge) = 0.0;
        }
    }
    if (tool == Tool::select && isPlainClick() && camera && camera->scene) {
        CMangaScene3D& scene = *camera->scene;
        int32_t hit = hitTest(x, y);
        // A click that hits no object selects the stage, so a click on empty space also changes
        // the current object.
        if (hit == -1)
            hit = scene.stageIndex();
        if (hit >= 0 && hit != scene.objects.currentIndex())
            scene.objects.setCurrentAndSelectOnly(hit);
    }
    // The position was stored above, so both distances are 0 here: an armed gauge jumps to the
    // pointer and the view renders, but nothing pans, turns or moves.
    pointerMove(x, y);
}

void CMangaView3D::pointerMove(int32_t x, int32_t y)
{
    CMangaObject3D* current = currentObject();
    if (!dragging || !current)
        return;
    const int32_t dx = x - lastX;
    const int32_t dy = y - lastY;
    // Gauges follow the pointer whatever keys are held. After them at most one of navigation, zoom
    // and object move runs, in that order of priority.
    dragGauges(x, y, *current);
    if (isCameraNavigation())
        navigate(dx, dy);
    else if (isZoomDrag())
        zoomByDrag(dy);
    else if (tool == Tool::move && current->kind != CMangaObject3D::kindCamera)
        moveObject(dx, dy, *current);
    render();
    lastX = x;
    lastY = y;
}

void CMangaView3D::pointerUp()
{
    dragging = 0;
    gaugeDrag = {};
}

void CMangaView3D::dragGauges(int32_t x, int32_t y, CMangaObject3D& object)
{
    if (!object.isRotatable())
        return;
    for (Gauge gauge : allGauges) {
        // An armed gauge keeps following after the pointer has left its rectangle, until pointerUp
        // disarms it.
        if (!gaugeDrag[size_t(gauge)] || (gauge == Gauge::y && object.billboard))
            continue;
        const TRect r = gaugeRect(gauge);
        double angle = 0.0;
        if (gauge == Gauge::x)
            angle = gaugeAngle(y - r.h / 2 - r.y);
        else
            angle = gaugeAngle(x - r.w / 2 - r.x);
        // Y is negated to match its marker: 45 pixels to the right of the middle gives -pi / 2,
        // which drawGauge shows on the right again.
        gaugeField(object, gauge) = gauge == Gauge::y ? -angle : angle;
        sceneModified = 1;
    }
}

void CMangaView3D::navigate(int32_t dx, int32_t dy)
{
    if (button == buttonRight) {
        // The camera's own left and up directions are found by turning the axes about X first and
        // then about Y. Moving the target along them pans parallel to the picture at any viewing
        // angle. Moving the pointer right shifts the target left, so the scene follows the
        // pointer; at distance 200, 10 pixels make 10 units.
        TVector3 left(-1.0, 0.0, 0.0);
        TVector3 up(0.0, 1.0, 0.0);
        left.rotateX(camera->rx);
        left.rotateY(camera->ry);
        up.rotateX(camera->rx);
        up.rotateY(camera->ry);
        const double s = panStep(camera->distance);
        left.scale(dx * s);
        up.scale(dy * s);
        camera->target.add(left);
        camera->target.add(up);
    } else {
        // Any other button orbits: 100 pixels turn the camera by one radian.
        camera->rx -= dy * orbitRadiansPerPixel;
        camera->ry -= dx * orbitRadiansPerPixel;
    }
    sceneModified = 1;
}

void CMangaView3D::zoomByDrag(int32_t dy)
{
    // Only the direction of the move counts, not its length: at distance 200 each event changes
    // the distance by 5, closer when the pointer goes down.
    const double half = 0.5 * zoomStep(camera->distance);
    if (dy > 0)
        setDistance(camera->distance - half);
    else if (dy < 0)
        setDistance(camera->distance + half);
    sceneModified = 1;
}

void CMangaView3D::moveObject(int32_t dx, int32_t dy, CMangaObject3D& object)
{
    if (object.isStage())
        return;
    const double s = moveStep(camera->distance);
    if (button == buttonRight) {
        // The right button moves along Y alone; pointer y grows downwards, hence the minus.
        object.moveY(-dy * s);
    } else {
        // Turns the pointer's move by the camera's angle about Y, so the object follows the
        // pointer on the ground from any side. At angle 0 and distance 200, a move of (4, 2) gives
        // 1 along X and -0.5 along Z.
        const double c = std::cos(camera->ry);
        const double n = std::sin(camera->ry);
        object.moveXZ((c * dx + n * dy) * s, (n * dx - c * dy) * s);
    }
    sceneModified = 1;
}

void CMangaView3D::setDistance(double distance)
{
    // Zooming in from 1.5 by a step of 1 would give 0.5 and is held at 1.
    camera->distance = std::max(distance, minimumDistance);
}

void CMangaView3D::zoomIn()
{
    // The step comes from the distance before the change, so zooming in and out need not cancel:
    // 30 goes in by 5 to 25, then out by 2 to 27.
    setDistance(camera->distance - zoomStep(camera->distance));
    render();
    sceneModified = 1;
}

void CMangaView3D::zoomOut()
{
    setDistance(camera->distance + zoomStep(camera->distance));
    render();
    sceneModified = 1;
}

} // namespace tolv
