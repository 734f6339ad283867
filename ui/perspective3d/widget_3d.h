#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/uiview/manga_view3d.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

namespace tolv {
class CMangaDocument;
class CMangaVector;
} // namespace tolv

// The 3D editor's view: it holds the working copies of a 3D layer's scene and camera and hands its
// pointer events, in device pixels, to the engine-side view.
class Widget3D : public QWidget {
    Q_OBJECT
public:
    explicit Widget3D(QWidget* parent = nullptr);
    ~Widget3D() override;

    // The working copies become those of the content, its 3D window the aspect and the crop.
    void load(const tolv::CMangaVector& content);
    // The content takes the working copies; a camera is never left current in it.
    void store(tolv::CMangaVector& content) const;
    // The background afresh when the composite is shown, then the view's size and a repaint.
    void refresh();
    // A render and a repaint.
    void redraw();
    // One zoom step: closer for a negative wheel sum.
    void wheelZoom(bool negative);
    void updateCursor();

    // The document whose composite can be shown behind the scene; not owned.
    void setCompositeSource(const tolv::CMangaDocument* document) { compositeDocument = document; }
    void setCompositeShown(bool shown) { compositeShown = shown; }
    tolv::CMangaObject3D* currentObject() const { return view->currentObject(); }
    void setSceneModified() { view->sceneModified = 1; }

    // Wheel units gathered toward one zoom step; the editor clears it on every show.
    static int wheelAccumulator;
    // One zoom step per this many wheel units.
    static constexpr int wheelStep = 120;

    tolv::CMangaScene3D scene;
    tolv::CMangaCamera3D camera;
    std::unique_ptr<tolv::CMangaView3D> view;
    std::array<tolv::CImage32, 3> axisImages;
    tolv::CImage32 background;
    tolv::TRect crop;
    bool pressed = false;
    int pressedButton = 0;

signals:
    // After a press in the view: the list, the properties and the actions follow the scene.
    void viewPressed();
    // After a pointer move or a wheel zoom: the view camera may differ from the current camera.
    void viewCameraMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double viewRatio() const { return view->view.devicePixelRatio(); }

    const tolv::CMangaDocument* compositeDocument = nullptr;
    bool compositeShown = false;
};
