/*
 * Gives the cloud fonts in the list their preview pictures, cut from one sheet that the service
 * supplies. The sheet is kept on disk and fetched again when its id changes or the file is gone.
 * Each font's part is turned white and stored on its list entry in two sizes, a small one for the
 * row and a large one for the preview beside the list. A step that fails leaves the entries as
 * plain text.
 */
#include "ui/text/dialog_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/text/font_family.h"
#include "ui/canvas/canvas_host.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_text_render_proxy.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/text/pixmap_delegate.h"

namespace {

// General message "Retrieving preview image".
constexpr int retrievingPreviewText = 10001;
constexpr const char* previewCacheUuidKey = "textDialog/previewCacheUuid";
constexpr const char* previewCachePathKey = "textDialog/previewCachePath";
constexpr const char* previewMagKey = "env/textPreviewMag";
// Percentages; the value in use is divided by 100.
constexpr int previewMagDefault = 50;
constexpr int previewMagMin = 50;
constexpr int previewMagMax = 100;
constexpr int largePreviewSide = 240;
constexpr int pictureMargin = 4;
constexpr double pictureLineFactor = 1.2;

// The folder the preview sheet is kept in: the cloud cache, or the private temporary folder before the
// cache exists.
QString previewCacheFolder()
{
    const QString cache = Kesv::FileBase::cacheRoot();
    return cache.isEmpty() ? tempFolderPath() : cache;
}

// The cached sheet's path as Config.ini names it, only when it lies inside the cache folder: the file is
// deleted when the sheet changes, and the options file may name any file.
QString trustedPreviewPath(const QString& path)
{
    const QString folder = previewCacheFolder();
    if (path.isEmpty() || folder.isEmpty())
        return QString();
    // Canonical paths have links and ".." resolved and are empty for a file that does not exist.
    // The added slash keeps a sibling out: "/a/cache-old/x" does not lie in "/a/cache".
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return QString();
    return file;
}

} // namespace

void DialogText::makeFontPreviews()
{
    IHostSettings* host = settings_;
    auto* cloud = dynamic_cast<KesvApiTextEngine*>(engine_);
    if (!host || !cloud)
        return;
    Kesv::ImageFile sheet = cloud->previewImage();
    const QUuid cachedUuid =
        QUuid::fromString(host->settingsStore().value(QLatin1String(previewCacheUuidKey), QString()).toString());
    QString cachedPath =
        trustedPreviewPath(host->settingsStore().value(QLatin1String(previewCachePathKey), QString()).toString());
    // The old file goes first, since only one sheet is kept. Path and id are stored only after a
    // successful download; after a failed one the old path no longer resolves, so the next call
    // tries again.
    if (sheet.uuid() != cachedUuid || cachedPath.isEmpty()) {
        if (!cachedPath.isEmpty())
            QFile::remove(cachedPath);
        cachedPath.clear();
        KesvFileDownloadProxy download(&sheet, previewCacheFolder());
        if (download.runProxyWithDialog(AppContext::instance().messageText(retrievingPreviewText)) == 1
            && !sheet.localFilePath().isEmpty()) {
            cachedPath = sheet.localFilePath();
            host->settingsStore().setValue(QLatin1String(previewCachePathKey), cachedPath);
            host->settingsStore().setValue(QLatin1String(previewCacheUuidKey), sheet.uuid().toString());
        }
    }
    if (cachedPath.isEmpty() || !QFile::exists(cachedPath))
        return;
    // The sheet is the service's picture: decoded only within the bounds of its largest answer.
    QFile sheetFile(cachedPath);
    if (!sheetFile.open(QIODevice::ReadOnly))
        return;
    const QImage image = KesvTextRenderProxy::decodeServicePicture(sheetFile);
    if (image.isNull())
        return;
    // Text that is no number reads as 0 and is raised to the minimum: 0 and 30 both give 0.5, 80
    // gives 0.8 and 250 gives 1.0.
    const double magnification =
        std::clamp(host->settingsStore().value(QLatin1String(previewMagKey), previewMagDefault).toInt(), previewMagMin,
                   previewMagMax)
        / 100.0;
    // Room for the font's name above the picture, cut to whole pixels: a font height of 16 gives
    // 19.2, so 19.
    const int lineHeight = int(pictureLineFactor * fontList_->fontMetrics().height());
    auto* model = qobject_cast<QStandardItemModel*>(fontList_->model());
    int widest = 0;
    // Runs over the recent copies too, as they carry the same family as the entries below.
    for (int i = 0; model && i < fontList_->count(); ++i) {
        const auto* family = dynamic_cast<const KesvApiFontFamily*>(
            fontList_->itemData(i, PixmapDelegate::familyRole).value<tolv::CFontFamilyBase*>());
        if (!family)
            break;
        // The service's rectangle is outside data: only the part inside the sheet is taken.
        const QRect r = family->previewRect().intersected(image.rect());
        // A rectangle wholly outside the sheet leaves the entry without a preview, and the
        // delegate then draws it as text.
        if (r.isEmpty())
            continue;
        QImage crop(r.size(), QImage::Format_ARGB32_Premultiplied);
        crop.fill(Qt::transparent);
        {
            QPainter painter(&crop);
            painter.drawImage(QPoint(0, 0), image, r);
            // The glyphs keep their coverage and turn white.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(crop.rect(), Qt::white);
        }
        const QSize smallSize(int(std::lround(r.width() * magnification)),
                              int(std::lround(r.height() * magnification)));
        const QImage small = crop.scaled(smallSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Measured from the scaled picture, whose size may differ from smallSize because the
        // proportions are kept. A 300 by 80 crop at 0.5 becomes 150 by 40; with a line height of
        // 19 the whole picture is 158 by 63.
        QImage picture(small.width() + 2 * pictureMargin, small.height() + lineHeight + pictureMargin,
                       QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            continue;
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            // Drawn below the strip for the name, ending exactly at the lower edge: 19 + 4 + 40 =
            // 63.
            painter.drawImage(pictureMargin, lineHeight + pictureMargin, small);
        }
        QStandardItem* entry = model->item(i);
        entry->setData(QPixmap::fromImage(picture), PixmapDelegate::pictureRole);
        entry->setData(true, PixmapDelegate::hasPreviewRole);
        // Fitted into a square of 240 with its proportions kept, so 300 by 80 becomes 240 by 64;
        // smaller crops are enlarged.
        entry->setData(QPixmap::fromImage(crop.scaled(largePreviewSide, largePreviewSide, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)),
                       PixmapDelegate::largePreviewRole);
        // Puts the name into the free strip; centred, it would lie across the picture.
        entry->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        widest = std::max(widest, picture.width());
    }
    // The popup is only ever widened here, so a wide list keeps its width.
    if (QAbstractItemView* popup = fontList_->view(); popup && popup->width() < widest)
        popup->setFixedWidth(widest);
}
