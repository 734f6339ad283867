#include "ui/canvas/widget_file_droppable_base.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "ui/canvas/canvas_host.h"

WidgetFileDroppableBase::WidgetFileDroppableBase(QWidget* parent) : QWidget(parent)
{
}

void WidgetFileDroppableBase::dragEnterEvent(QDragEnterEvent* event)
{
    QWidget::dragEnterEvent(event);
    if (IHostInput* host = dropHost_)
        host->markDropTargets(event);
}

void WidgetFileDroppableBase::dragMoveEvent(QDragMoveEvent* event)
{
    QWidget::dragMoveEvent(event);
    if (IHostInput* host = dropHost_)
        host->markDropTargets(event);
}

void WidgetFileDroppableBase::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    if (IHostInput* host = dropHost_)
        host->clearDropTargets();
}

QList<QUrl> WidgetFileDroppableBase::takeDroppedUrls(QDropEvent* event)
{
    WidgetFileDroppableBase::dropEvent(event);
    const QMimeData* data = event->mimeData();
    return data && data->hasUrls() ? data->urls() : QList<QUrl>();
}

void WidgetFileDroppableBase::dropEvent(QDropEvent* event)
{
    QWidget::dropEvent(event);
    if (IHostInput* host = dropHost_)
        host->clearDropTargets();
}

bool carriesLocalFileWithSuffix(const QMimeData* mimeData, const QStringList& suffixes)
{
    if (!mimeData || !mimeData->hasUrls())
        return false;
    for (const QUrl& url : mimeData->urls())
        if (suffixes.contains(QFileInfo(url.toLocalFile()).suffix().toLower()))
            return true;
    return false;
}
