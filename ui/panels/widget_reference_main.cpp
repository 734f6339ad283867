/*
 * Loads one picture from a path or a drop and paints it centred in the view. A drop hands its
 * local files to openPath, which checks the suffix, decodes the file into an engine image and
 * converts that to a QImage. Picture and path are replaced together, after the last step that can
 * return false, so a failed open leaves both as they were. Native documents are first read and
 * flattened in a temporary document.
 */
#include "ui/panels/widget_reference_main.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/composite_band.h"
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/image/image32.h"
#include "engine/paint/manga_snap.h"
#include "engine/image/qimage_convert.h"
#include "ui/canvas/document_formats.h"

namespace {

// A native document flattened over transparency, read into a document that no canvas shows, with a
// snap state and settings of its own so that reading it changes nothing the canvases use.
bool referenceFlattenNative(const QString& path, tolv::CImage32& image)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.loadNative)
        return false;
    // Declared before the document, which is given their addresses, so that they are destroyed
    // after it.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(&snap, &settings);
    // The load has to come first: the image takes its size from the document just read.
    if (!formats.loadNative(document, path) || !image.resize(document.width, document.height))
        return false;
    tolv::TRenderOptions options;
    options.background = 0;
    return tolv::renderDocumentToImage(document, image, options, nullptr);
}

} // namespace

const QStringList WidgetReferenceMain::dropSuffixes = {QStringLiteral("kzp"), QStringLiteral("png"),
                                                       QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                       QStringLiteral("gif")};
// Entries must be in lower case, since openPath lowers the suffix before looking it up. The bmp
// suffix is accepted here but not for drops.
const QStringList WidgetReferenceMain::openSuffixes = {QStringLiteral("png"), QStringLiteral("jpg"),
                                                       QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                                       QStringLiteral("gif"), QStringLiteral("kzp")};

WidgetReferenceMain::WidgetReferenceMain(QWidget* parent)
    : WidgetFileDroppableBase(parent)
{
    setAcceptDrops(true);
}

bool WidgetReferenceMain::openPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!openSuffixes.contains(suffix))
        return false;
    tolv::CImage32 image;
    bool ok = false;
    {
        // The wait cursor covers the decoding and ends with this block.
        const tolv::CWaitCursorScope wait;
        ok = suffix == QLatin1String("kzp") ? referenceFlattenNative(path, image) : tolv::loadImageFile(path, image);
    }
    if (!ok)
        return false;
    QImage shown(image.width, image.height, QImage::Format_ARGB32);
    // A QImage is null for a zero size or when its memory cannot be allocated.
    if (shown.isNull())
        return false;
    image.toQImage(shown, -1);
    picture_ = shown;
    path_ = path;
    update();
    return true;
}

bool WidgetReferenceMain::canDropMimeData(const QMimeData* mimeData) const
{
    return carriesLocalFileWithSuffix(mimeData, dropSuffixes);
}

QString WidgetReferenceMain::dropHintText() const
{
    return AppContext::instance().miscText(1704);
}

void WidgetReferenceMain::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    event->accept();
}

void WidgetReferenceMain::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    // With several files the last one opened stays shown.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            openPath(url.toLocalFile());
}

void WidgetReferenceMain::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400 by 200 picture in a 100 by 100 view is fitted to 100 by 50 and drawn at 0, 25.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, picture_);
}
