#include "ui/shell/main_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"

namespace {

// The undo group of the layers one Open as layer adds.
const char* const openAsLayerUndoName = "File open as layer";
const QString openAsLayerFolderKey = QStringLiteral("main/openAsLayer_DefaultDir");
const QString openAsLayerFilter = QStringLiteral("PNG/JPEG/BMP/GIF (*.png *.jpeg *.jpg *.bmp *.gif)");

bool openAsLayerTakes(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
           || suffix == QLatin1String("bmp") || suffix == QLatin1String("gif");
}

} // namespace

QStringList MainWindow::chooseLayerFiles(const QString& folder)
{
    if (layerFilesChooser)
        return layerFilesChooser(folder, openAsLayerFilter);
    QFileDialog dialog(this, QString(), folder, openAsLayerFilter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const bool accepted = dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
    return accepted ? dialog.selectedFiles() : QStringList();
}

void MainWindow::onFileOpenAsLayer()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed("action_FileOpenAsLayer", &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    QString folder = settings_->value(openAsLayerFolderKey).toString();
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
    const QStringList paths = chooseLayerFiles(folder);
    // A cancelled dialog records nothing: an empty group would be an Undo that does nothing.
    if (paths.isEmpty())
        return;
    tolv::CMangaUndo& history = *child->canvas.history;
    history.pushGroupBegin(openAsLayerUndoName);
    for (const QString& path : paths) {
        if (!openAsLayerTakes(path))
            continue;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        tolv::CImage32 image;
        if (!tolv::fromQImage(reader.read(), image))
            continue;
        child->canvas.event->pasteImage32(image, openAsLayerUndoName);
    }
    history.pushGroupEnd(openAsLayerUndoName);
    settings_->setValue(openAsLayerFolderKey, QFileInfo(paths.last()).dir().path());
    child->repaintAll();
    refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}
