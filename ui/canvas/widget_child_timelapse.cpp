#include "ui/canvas/widget_child.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimerEvent>

#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/user_folder.h"

QString WidgetChild::timelapseFolderPath() const
{
    return host_->dataFolder() + QStringLiteral("timelapse/") + timelapseFolder;
}

void WidgetChild::timerEvent(QTimerEvent* event)
{
    QWidget::timerEvent(event);
    // Without a data folder there is no private place for frames: they wait in the queue.
    if (event->timerId() != timelapseTimerId || timelapseBusy_ || host_->dataFolder().isEmpty())
        return;
    timelapseBusy_ = true;
    // The folder is made at every tick, with or without a frame, so that every window has one; the
    // frames show the user's work, so the folders are closed to other users. The names are our own
    // id and clock, never anything read from outside.
    const QString folder = timelapseFolderPath();
    if (!QFileInfo(folder).isDir()) {
        makeUserFolder(host_->dataFolder() + QStringLiteral("timelapse/"));
        makeUserFolder(folder);
    }
    tolv::CMangaDocument& document = *canvas.document;
    if (!document.timelapseFrames.empty())
        document.writeOldestTimelapseFrame(
            document.timelapseFrames.nextFramePath(folder.toStdU16String(), QDateTime::currentDateTime()));
    timelapseBusy_ = false;
}
