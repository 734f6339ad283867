#include "ui/panels/widget_brush.h"

#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/paint/brush_info.h"
#include "ui/canvas/canvas_host.h"
#include "ui/panels/dialog_brush_edit.h"
#include "ui/panels/panel_canvas.h"
#include "ui/brush/widget_brush_list.h"

namespace {

const QString brushTipSuffix = QStringLiteral("png");

// The per-user folder of the tip images that brushes name.
QString brushTipFolder(const ICanvasHost& host)
{
    return host.dataFolder() + QStringLiteral("brush_bitmap/");
}

} // namespace

WidgetBrush::WidgetBrush(QWidget* parent)
    : WidgetFileDroppableBase(parent)
{
    list = new WidgetBrushList(this);
    list->brushEditor = [this](tolv::TBrushInfo& brush) { return runBrushEditDialog(brush, window()); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    setAcceptDrops(true);
}

bool WidgetBrush::canDropMimeData(const QMimeData* mimeData) const
{
    return carriesLocalFileWithSuffix(mimeData, {brushTipSuffix});
}

QString WidgetBrush::dropHintText() const
{
    return AppContext::instance().miscText(1705);
}

QString WidgetBrush::copyTipImageFile(const QString& source)
{
    const ICanvasHost* host = panelHost();
    if (!host)
        return QString();
    const QString folder = brushTipFolder(*host);
    QDir().mkpath(folder);
    const QString name =
        QString::number(QDateTime::currentSecsSinceEpoch()) + QLatin1Char('_') + QFileInfo(source).fileName();
    QFile::copy(source, folder + name);
    return name;
}

void WidgetBrush::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    event->accept();
}

void WidgetBrush::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    ICanvasHost* host = panelHost();
    if (urls.isEmpty() || !host)
        return;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (QFileInfo(path).suffix().toLower() != brushTipSuffix)
            continue;
        const QString tipName = copyTipImageFile(path);
        if (tipName.isEmpty())
            continue;
        // A copy that failed or a picture that is no tip still gives a brush, with an empty tip.
        tolv::TBrushInfo brush;
        brush.initBitmapBrush(tipName.toStdU16String(), QFileInfo(path).baseName().toStdU16String());
        list->brushes.push_back(brush);
    }
    // The last new brush becomes the one to paint with.
    list->relayout();
    list->selectBrush(int(list->brushes.size()) - 1);
    host->saveBrushes();
}
