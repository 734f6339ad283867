#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

class CMangaCamera3D;
class CMangaObject3D;

// The 3D editor's view of a scene: the working camera (and through it the scene) drawn in device
// pixels, the pointer turned into camera navigation, picking, moves and the rotation gauges. The
// camera and the scene belong to the widget; the view keeps only the interaction state.
class CMangaView3D {
public:
    enum class Tool : int32_t { select = 0, move = 1, rotate = 2 };
    enum class Gauge : int32_t { y = 0, x = 1, z = 2 };
    static constexpr int32_t buttonLeft = 1;
    static constexpr int32_t buttonRight = 2;
    // The view camera never comes closer to its target than this: at 0 the eye sits on the
    // target and below it the picture turns inside out.
    static constexpr double minimumDistance = 1.0;
    // The layer's 3D window until a scene is loaded.
    static constexpr int32_t defaultAspectWidth = 640;
    static constexpr int32_t defaultAspectHeight = 480;

    explicit CMangaView3D(CMangaCamera3D* camera);
    CMangaView3D(const CMangaView3D&) = delete;
    CMangaView3D& operator=(const CMangaView3D&) = delete;

    // Positions in device pixels of the view image; button is buttonLeft or buttonRight.
    void pointerDown(int32_t x, int32_t y, int32_t button);
    void pointerMove(int32_t x, int32_t y);
    void pointerUp();
    // The view image becomes w x h device pixels at the ratio, the scene images the aspect fitted
    // into it; then a render.
    void resize(int32_t w, int32_t h, double ratio);
    // Draws the view image afresh; without a current object it keeps its last picture. A given
    // painter then receives the image.
    void render(QPainter* painter = nullptr);
    // The view image at (0, 0).
    void redud(QPainter& painter);
    // The object under the view point: the nearest visible solid, else the stage, else -1.
    int32_t hitTest(int32_t x, int32_t y);
    // One zoom step closer or farther; both render and count as a change of the scene.
    void zoomIn();
    void zoomOut();
    TRect gaugeRectY() const;
    TRect gaugeRectX() const;
    TRect gaugeRectZ() const;
    TRect gaugeRect(Gauge gauge) const;
    // Steps of zoom, pan and object moves by the absolute distance of the view camera.
    static double zoomStep(double distance);
    static double panStep(double distance);
    static double moveStep(double distance);
    // Camera mode, or Space or Alt held without Ctrl.
    bool isCameraNavigation() const;
    // Ctrl held with Space or Alt.
    static bool isZoomDrag();
    // None of Alt, Ctrl and Space held.
    static bool isPlainClick();

    // The size of the layer's 3D window, whose aspect the scene keeps.
    void setAspect(int32_t w, int32_t h) { aspect = TRect(0, 0, w, h); }
    // Drawn under the scene until cleared; not owned.
    void setBackground(const CImage32* image) { background = image; }
    // The scene's current object, null when there is none.
    CMangaObject3D* currentObject() const;
    // Where the scene image lands in the view image.
    int32_t sceneLeft() const { return view.width / 2 - sceneImage.width / 2; }
    int32_t sceneTop() const { return view.height / 2 - sceneImage.height / 2; }

    CImageView view;
    CImage32 sceneImage;
    CImage32 hiddenLineImage;
    TRect aspect{0, 0, defaultAspectWidth, defaultAspectHeight};
    uint8_t sceneModified = 0;
    uint8_t cameraMode = 0;
    Tool tool = Tool::select;
    uint8_t dragging = 0;
    int32_t button = 0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    std::array<uint8_t, 3> gaugeDrag{};

private:
    void drawGauges(const CMangaObject3D& object);
    void drawGauge(Gauge gauge, double radians, bool markerShown, bool covered);
    void dragGauges(int32_t x, int32_t y, CMangaObject3D& object);
    void navigate(int32_t dx, int32_t dy);
    void zoomByDrag(int32_t dy);
    void moveObject(int32_t dx, int32_t dy, CMangaObject3D& object);
    void setDistance(double distance);

    CMangaCamera3D* camera; // not owned
    const CImage32* background = nullptr;
};

} // namespace tolv
