/*
 * Shows and edits private copies of a scene and its camera. load copies them in, pointer and wheel
 * events go to the engine-side view that works on them, and store copies them out, so the layer's
 * content stays untouched until then. refresh prepares the background and the view's size, redraw
 * renders again after an edit, and paintEvent hands the painter to the view.
 */
#include "ui/perspective3d/widget_3d.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/image/qimage_convert.h"
#include "engine/vector/manga_vector.h"

int Widget3D::wheelAccumulator = 0;

namespace {

const char* const axisImagePaths[] = {":/images/obj3d_x.png", ":/images/obj3d_y.png", ":/images/obj3d_z.png"};

} // namespace

Widget3D::Widget3D(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    setContentsMargins(0, 0, 0, 0);
    camera.setScene(&scene);
    view = std::make_unique<tolv::CMangaView3D>(&camera);
    // The camera receives pointers into axisImages, so these images must stay in place as long as
    // the camera uses them. An image that fails to load leaves its handleImages entry as it was.
    for (size_t i = 0; i < axisImages.size(); ++i) {
        if (tolv::loadImageFile(QString::fromLatin1(axisImagePaths[i]), axisImages[i]))
            camera.handleImages[i] = &axisImages[i];
    }
}

Widget3D::~Widget3D() = default;

void Widget3D::load(const tolv::CMangaVector& content)
{
    scene.copyFrom(content.scene.get());
    camera.copyFrom(content.camera3D);
    view->setAspect(content.rect.w, content.rect.h);
    crop = content.rect;
    view->tool = tolv::CMangaView3D::Tool::select;
    // Must come last: refresh samples the composite with the crop and the aspect set above.
    refresh();
}

void Widget3D::store(tolv::CMangaVector& content) const
{
    if (!content.scene)
        content.scene = std::make_unique<tolv::CMangaScene3D>();
    content.scene->copyFrom(&scene);
    content.camera3D.copyFrom(camera);
    // Runs on the content's copy after copyFrom, so the widget's own scene keeps its current
    // object.
    content.scene->normalizeCurrent();
}

// Sizes are rounded up to whole device pixels so that the view covers the widget: 101 units at a
// ratio of 1.25 are 126.25, which gives 127.
void Widget3D::refresh()
{
    const double ratio = devicePixelRatioF();
    const int32_t w = int32_t(std::ceil(width() * ratio));
    const int32_t h = int32_t(std::ceil(height() * ratio));
    if (!compositeShown) {
        view->setBackground(nullptr);
    } else if (crop.w != 0 && crop.h != 0 && compositeDocument) {
        // Sampling the merged document may take time, hence the wait cursor. The composite is
        // sampled at the size fitted to the view's aspect, not at the full widget size.
        tolv::CWaitCursorScope wait;
        tolv::TRect fitted;
        tolv::fitAspect(w, h, view->aspect.w, view->aspect.h, fitted);
        compositeDocument->sampleMergedScaled(crop, fitted.w, fitted.h, background);
        view->setBackground(&background);
    }
    view->resize(w, h, ratio);
    update();
}

void Widget3D::redraw()
{
    view->render();
    update();
}

void Widget3D::wheelZoom(bool negative)
{
    if (negative)
        view->zoomIn();
    else
        view->zoomOut();
    update();
    emit viewCameraMoved();
}

// Later tests override earlier ones: camera mode wins over the tool, so a hand is shown even where
// a stage or camera object would give the forbidden cursor.
void Widget3D::updateCursor()
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const tolv::CMangaObject3D* current = currentObject();
    const bool fixed = current && (current->isStage() || current->kind == tolv::CMangaObject3D::kindCamera);
    if (view->tool == tolv::CMangaView3D::Tool::move)
        shape = fixed ? Qt::ForbiddenCursor : Qt::SizeAllCursor;
    if (view->tool == tolv::CMangaView3D::Tool::rotate && fixed)
        shape = Qt::ForbiddenCursor;
    if (view->cameraMode)
        shape = pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    setCursor(shape);
}

void Widget3D::mousePressEvent(QMouseEvent* event)
{
    pressed = true;
    // Every button other than the right one counts as the left one, the middle button included.
    pressedButton =
        event->button() == Qt::RightButton ? tolv::CMangaView3D::buttonRight : tolv::CMangaView3D::buttonLeft;
    const double r = viewRatio();
    // Positions are scaled to device pixels and then truncated: 10.6 at a ratio of 1.5 is 15.9 and
    // becomes 15.
    view->pointerDown(int32_t(event->position().x() * r), int32_t(event->position().y() * r), pressedButton);
    update();
    emit viewPressed();
    updateCursor();
}

void Widget3D::mouseMoveEvent(QMouseEvent* event)
{
    const double r = viewRatio();
    view->pointerMove(int32_t(event->position().x() * r), int32_t(event->position().y() * r));
    update();
    emit viewCameraMoved();
    updateCursor();
}

void Widget3D::mouseReleaseEvent(QMouseEvent*)
{
    pressed = false;
    view->pointerUp();
    update();
    updateCursor();
}

void Widget3D::wheelEvent(QWheelEvent* event)
{
    if (!view->cameraMode)
        return;
    // Small deltas add up, so three of 40 make one step. The sum is then cleared rather than
    // reduced by wheelStep: a single delta of 240 also gives one step, with no remainder kept.
    wheelAccumulator += event->angleDelta().y();
    if (std::abs(wheelAccumulator) >= wheelStep) {
        const bool negative = wheelAccumulator < 0;
        wheelAccumulator = 0;
        wheelZoom(negative);
    }
}

void Widget3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view->redud(painter);
}

void Widget3D::resizeEvent(QResizeEvent*)
{
    refresh();
}
