#pragma once

#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QPointer>

#include <functional>

#include "engine/image/image_view.h"
#include "ui/canvas/widget_file_droppable_base.h"
#include "ui/panels/panel_canvas.h"
#include "ui/reference/reference_pyramid.h"

class QGestureEvent;
class QNetworkAccessManager;
class QNetworkReply;
class QPinchGesture;
class QSettings;

// The reference view: one picture beside the canvas, panned, zoomed, turned and mirrored without
// changing it, from which colours are picked into the foreground colour. Pictures come from files,
// drops (files and web addresses) and downloads; the shown file is remembered in "Reference.ini" of the
// data folder and shown again at the next start.
namespace Kesv {
class ArtworkBase;
}

class WidgetReferenceMain : public WidgetFileDroppableBase, public PanelServicesHolder {
    Q_OBJECT

public:
    // What a drop may carry (compared in lower case), and what the view can open.
    static const QStringList dropSuffixes;
    static const QStringList openSuffixes;
    static constexpr double minZoom = 0.01;
    static constexpr double maxZoom = 64.0;
    static constexpr double wheelZoomStep() { return 1.2; }
    // The most bytes a download may bring.
    static constexpr qint64 maxDownloadBytes = 64ll << 20;

    explicit WidgetReferenceMain(QWidget* parent = nullptr);
    ~WidgetReferenceMain() override;

    // The picture or the flattened native document of the file; false (the view emptied, "Open failed"
    // said) when it cannot be read. A missing file only repaints.
    bool openFile(const QString& path);
    // openFile, then the picture fitted to the view.
    void openPath(const QString& path);
    // A file dialog in the last reference folder, then openPath.
    void openFileDialog();
    // A picture that has no file (a cloud picture): shown fitted, nothing remembered.
    void setImage(const QImage& image);
    // The picture or flattened native document of a file that is not kept (a downloaded cloud version):
    // shown as setImage does; false (the view emptied, "Open failed" shown) when it does not read.
    bool openPicture(const QString& path);
    // The view emptied and nothing remembered.
    void closeImage();
    // Fetches an http or https address; the newest request wins, its bytes are opened when they are a
    // JPEG, PNG or GIF picture.
    void download(const QUrl& url);
    // The random-picture address when one is configured (randomPictureUrl); nothing otherwise.
    void openRandom();
    // A version (-1 the latest) of a cloud illustration, comic page, draft page or material, brought
    // down into a private file that is shown as openPicture shows it and removed; false for another
    // kind or when nothing came.
    bool openCloudImage(Kesv::ArtworkBase& artwork, int version);
    // The cloud artwork list, fixed to illustrations; the chosen one opens by openCloudImage.
    void openFromCloud();
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    void rotateLeft();
    void rotateRight();
    void resetRotation();
    void flip();
    void zoomBy(double factor);
    void rotateBy(double radians);
    // Which of the reference bar's actions is enabled: 0 always, 7 while turned, 1 to 6, 8 and 9 while
    // a picture is shown.
    bool isActionEnabled(int index) const;
    // The widget point's picture point, with or without the view's turn.
    QPointF imagePointAt(const QPointF& widgetPoint, bool withRotation) const;
    // "Reference.ini" written with the shown file, or removed when none is shown.
    void saveReference();
    // The remembered file shown again (at the first show).
    void restoreReference();
    QString downloadPath(int kind) const;

    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    const QImage& picture() const { return image; }
    const QString& path() const { return path_; }
    bool isLoaded() const { return loaded; }

    // Set by the main window: the data folder (ending in "/"), its options file, the eyedropper mode of
    // the reference bar, "env/gesture", the random-picture address (configuration; none by default), and
    // what runs after each change of the bar's state.
    QString dataFolder;
    QSettings* options = nullptr;
    bool spoitMode = false;
    bool gestureMode = false;
    QUrl randomPictureUrl;
    std::function<void()> actionsChanged;

    // The view state (logical widget units): where the picture's centre lies, widget units per
    // picture pixel, the turn in radians and the mirror.
    QPointF pan{0.0, 0.0};
    double zoom = 1.0;
    double rotation = 0.0;
    bool mirror = false;
    QPointF lastPos;
    bool dragging = false;
    bool pickPending = false;
    int wheelAccum = 0;
    QPointF scrollAccum;
    double pinchScale = 1.0;
    int pinchAngle = 0;
    int64_t restoreStamp = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The picture or flattened native document of the file; null after showing why it did not read.
    QImage readPicture(const QString& path);
    void replyFinished(QNetworkReply* reply);
    void gestureEvent(QGestureEvent* event);
    void pinchGestureTriggered(QPinchGesture* gesture);
    void updateCursor();
    void pickColour();
    void rebuildPyramid();
    void notifyActions();

    QNetworkAccessManager* networkManager = nullptr;
    QPointer<QNetworkReply> pendingReply_;
    QCursor spoitCursor;
    bool firstShow = true;
    bool loaded = false;
    tolv::CImageView view;
    QImage checkerTile;
    QImage image;
    ReferencePyramid pyramid;
    QString path_;
};
