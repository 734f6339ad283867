#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimerEvent>
#include <QUuid>

#include "engine/document/manga_document.h"
#include "engine/tool/manga_canvas.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvasfiles/user_folder.h"

namespace {

constexpr int frameIntervalMsec = 100;

} // namespace

WidgetChildTimelapse::WidgetChildTimelapse(QObject& owner, tolv::CMangaCanvas& canvas, IHostSettings* settings)
    : owner_(owner), canvas_(canvas), settings_(settings),
      timelapseTimerId(owner.startTimer(frameIntervalMsec, Qt::CoarseTimer)),
      timelapseFolder(QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('/'))
{
}

WidgetChildTimelapse::~WidgetChildTimelapse()
{
    if (timelapseTimerId)
        owner_.killTimer(timelapseTimerId);
}

QString WidgetChildTimelapse::folderPath() const
{
    return settings_->dataFolder() + QStringLiteral("timelapse/") + timelapseFolder;
}

void WidgetChildTimelapse::onTimer(int timerId)
{
    // Without a data folder there is no private place for frames: they wait in the queue.
    const QString dataFolder = settings_->dataFolder();
    if (timerId != timelapseTimerId || timelapseBusy_ || dataFolder.isEmpty())
        return;
    timelapseBusy_ = true;
    // The folder is made at every tick, with or without a frame, so that every window has one; the
    // frames show the user's work, so the folders are closed to other users. The names are our own
    // id and clock, never anything read from outside.
    const QString folder = folderPath();
    if (!QFileInfo(folder).isDir()) {
        makeUserFolder(dataFolder + QStringLiteral("timelapse/"));
        makeUserFolder(folder);
    }
    tolv::CMangaDocument& document = *canvas_.document;
    if (!document.timelapseFrames.empty())
        document.writeOldestTimelapseFrame(
            document.timelapseFrames.nextFramePath(folder.toStdU16String(), QDateTime::currentDateTime()));
    timelapseBusy_ = false;
}

void WidgetChild::timerEvent(QTimerEvent* event)
{
    QWidget::timerEvent(event);
    families_->timelapse.onTimer(event->timerId());
}

int WidgetChild::timelapseTimerId() const
{
    return families_->timelapse.timerId();
}
const QString& WidgetChild::timelapseFolder() const
{
    return families_->timelapse.folder();
}
QString WidgetChild::timelapseFolderPath() const
{
    return families_->timelapse.folderPath();
}
