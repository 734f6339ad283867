#include "ui/shell/main_window.h"

#include "engine/document/manga_layer.h"

#include <QDropEvent>

#include <algorithm>

#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_dnd_info_overlay.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_reference.h"
#include "ui/panels/widget_reference_main.h"
#include "ui/shell/window_groups.h"

void MainWindow::buildDropOverlays()
{
    setAcceptDrops(true);
    for (WidgetFileDroppableBase* target : std::initializer_list<WidgetFileDroppableBase*>{
             central_, groups_->panels.layerPanel->list, groups_->panels.referencePanel->view,
             groups_->panels.brushPanel})
        dropOverlays.append(new WidgetDnDInfoOverlay(target, this));
}

void MainWindow::markDropTargets(QDropEvent* event)
{
    for (WidgetDnDInfoOverlay* overlay : std::as_const(dropOverlays))
        if (WidgetFileDroppableBase* target = overlay->target())
            target->acceptsCurrentDrag = target->canDropMimeData(event->mimeData());
}

void MainWindow::clearDropTargets()
{
    for (WidgetDnDInfoOverlay* overlay : std::as_const(dropOverlays))
        if (WidgetFileDroppableBase* target = overlay->target())
            target->acceptsCurrentDrag = false;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    QMainWindow::dragEnterEvent(event);
    // Anything some part of the window could take: documents, pictures, brush files and scripts.
    static const QStringList suffixes = {QStringLiteral("kzp"),  QStringLiteral("png"),  QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("bmp"),  QStringLiteral("psd"),
                                         QStringLiteral("tif"),  QStringLiteral("webp"), QStringLiteral("kzb"),
                                         QStringLiteral("bs")};
    markDropTargets(event);
    // A drag the window refuses never tells it that it left, so the hints a target showed for it (a GIF
    // over the layer list, say) would stay: take every drag that some target could take.
    const bool marked =
        std::any_of(dropOverlays.cbegin(), dropOverlays.cend(), [](const WidgetDnDInfoOverlay* overlay) {
            return overlay->target() && overlay->target()->acceptsCurrentDrag;
        });
    if (marked || carriesLocalFileWithSuffix(event->mimeData(), suffixes))
        event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    QMainWindow::dragMoveEvent(event);
    markDropTargets(event);
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    QMainWindow::dragLeaveEvent(event);
    clearDropTargets();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QMainWindow::dropEvent(event);
    clearDropTargets();
    event->accept();
}
