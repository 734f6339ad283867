#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/io/psd_write.h"
#include "engine/render/export_render.h"
#include "engine/tileops/image_tile_stretch.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvasfiles/image_file_write.h"
#include "ui/common/catalog_text.h"
#include "ui/common/file_dialogs.h"

namespace {

// Each pixel drawn over a colour at full opacity (CImage32::bitOp).
constexpr int32_t exportOverColour = 4;
constexpr uint32_t exportOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t exportThumbnailSide = 112;
constexpr int32_t exportAreaAverage = 1;

// A document window's save texts that exporting shares.
enum class ExportCloseText { saveFailed = 3, outOfMemory = 5, cmykPsdTitle = 8, softProofNeeded = 9 };
// The export dialog's block of the miscellaneous texts.
enum class ExportMiscText { title = 103 };

constexpr auto exportCloseText = catalogText<&AppContext::saveCloseText, ExportCloseText>;

// Where the soft proof is made possible, by the view menu's and the new-image dialog's texts.
enum class ExportViewText { menu = 0, colourSettings = 23 };
enum class ExportProfileText { selectCmykProfile = 57 };

// The soft proof stays greyed until a CMYK profile is chosen: the warning names that step, "View > Color
// Management Settings...: Select the CMYK Profile", in the UI language.
QString softProofSetupStep()
{
    const AppContext& context = AppContext::instance();
    return stripMnemonic(context.menuViewText(int(ExportViewText::menu))) + QStringLiteral(" > ")
        + context.menuViewText(int(ExportViewText::colourSettings)) + QStringLiteral(": ")
        + context.newImageText(int(ExportProfileText::selectCmykProfile));
}

// Each file format's filter with every suffix a typed name may give it (exportFormatNamedBy).
QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Png24:
    case ExportFormat::PngTransparent:
        return QStringLiteral("PNG (*.png)");
    case ExportFormat::Jpeg:
        return QStringLiteral("JPEG (*.jpg *.jpeg)");
    case ExportFormat::Bmp:
        return QStringLiteral("Bitmap (*.bmp)");
    case ExportFormat::Tiff:
        return QStringLiteral("TIFF (*.tif *.tiff)");
    case ExportFormat::Webp:
        return QStringLiteral("WebP (*.webp)");
    case ExportFormat::Psd:
        return QStringLiteral("PSD (*.psd)");
    case ExportFormat::Clipboard:
        break;
    }
    return QString();
}

// The chosen format's filter first, then the other file formats': a name typed with another format's
// suffix shows that format as the file's type, which it is written in.
QString exportFilters(ExportFormat chosen)
{
    QStringList filters{exportFilter(chosen)};
    for (const ExportFormat other : {ExportFormat::Png24, ExportFormat::Jpeg, ExportFormat::Bmp, ExportFormat::Tiff,
                                     ExportFormat::Webp, ExportFormat::Psd})
        if (const QString filter = exportFilter(other); !filters.contains(filter))
            filters.append(filter);
    return filters.join(QStringLiteral(";;"));
}

// The failure of a write names the file, as a failed save does.
void exportWriteFailed(QWidget* parent, const QString& path)
{
    showCanvasWarning(parent, exportCloseText(ExportCloseText::saveFailed) + QStringLiteral("\n\n") + path);
}

// The flattened page: transparent where a checkered page has no ink, white under it unless the
// export keeps transparency; scaled down into fitted when a smaller fit size is asked. The image
// to export, or null when memory ran out.
const tolv::CImageTile<tolv::CImage32>* exportFlatten(tolv::CMangaDocument& document, const TExportChoices& choices,
                                                      tolv::CImageTile<tolv::CImage32>& full,
                                                      tolv::CImageTile<tolv::CImage32>& fitted)
{
    tolv::CWaitCursorScope wait;
    tolv::TRenderOptions options;
    options.background = document.checkerBG ? 0u : document.background.value();
    options.monochromeColors = choices.forceBlackWhite ? 1 : 0;
    options.colorManaged = 1;
    if (!full.resize(document.width, document.height))
        return nullptr;
    tolv::renderDocumentToTiles(document, full, options);
    if (document.checkerBG && !choices.transparent)
        tolv::bitOpAllTiles(full, exportOverColour, exportOpaqueWhite);
    const bool fitValid = choices.fit && choices.fitWidth > 0 && choices.fitHeight > 0;
    if (!fitValid || (choices.fitWidth >= document.width && choices.fitHeight >= document.height))
        return &full;
    tolv::TRect target;
    tolv::fitAspect(choices.fitWidth, choices.fitHeight, document.width, document.height, target);
    target.w = std::max(target.w, 1);
    target.h = std::max(target.h, 1);
    if (!fitted.resize(target.w, target.h))
        return nullptr;
    stretchRectFrom(fitted, full, 0, 0, target.w, target.h, exportAreaAverage, nullptr);
    return &fitted;
}

// The flattened page as a QImage: alpha kept when transparent, else 24-bit; null when it cannot be made.
QImage exportQImage(const tolv::CImageTile<tolv::CImage32>& tiles, bool transparent, int32_t dpi)
{
    QImage image(tiles.width(), tiles.height(), QImage::Format_ARGB32);
    if (image.isNull() || image.width() != tiles.width() || image.height() != tiles.height())
        return QImage();
    tiles.toQImage(image, dpi);
    if (!transparent)
        image.convertTo(QImage::Format_RGB888);
    return image;
}

} // namespace

bool CanvasFileCommands::encodeJpeg(const tolv::CImage32& image, uint8_t*& data, int32_t& length)
{
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    if (picture.isNull())
        return false;
    image.toQImage(picture, 0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG"))
        return false;
    data = static_cast<uint8_t*>(std::malloc(size_t(bytes.size())));
    if (!data)
        return false;
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    length = int32_t(bytes.size());
    return true;
}

void CanvasFileCommands::renderFlattened(tolv::CImageTile<tolv::CImage32>& target, const tolv::TExportOptions& options)
{
    tolv::renderDocument(target, *canvas_.document, options);
}

bool CanvasFileCommands::saveUnlinkedCopy(const QString& path, const QString& scratchFolder)
{
    tolv::CMangaDocument& document = *canvas_.document;
    const std::string artworkType = document.artworkType;
    const int64_t artworkId = document.artworkId;
    const int64_t parentArtworkId = document.parentArtworkId;
    const int32_t version = document.version;
    const int32_t parentVersion = document.parentVersion;
    // The document gets its own link back whatever the save gives.
    const auto restore = qScopeGuard([&] {
        document.setArtworkType(artworkType);
        document.artworkId = artworkId;
        document.parentArtworkId = parentArtworkId;
        document.version = version;
        document.parentVersion = parentVersion;
    });
    document.clearCloudLink();
    tolv::TSaveOption option;
    option.zlibTiles = 1;
    return writeNativeCopy(path, scratchFolder, option);
}

bool CanvasFileCommands::writeNativeCopy(const QString& path, const QString& scratchFolder,
                                         const tolv::TSaveOption& option)
{
    return tolv::saveKzpFileInFolder(*canvas_.document, path.toStdU16String(), scratchFolder.toStdU16String(), option);
}

bool CanvasFileCommands::renderAnimationFrame(tolv::CImageTile<tolv::CImage32>& target,
                                              const std::vector<int32_t>& frames, int32_t entry, int32_t background)
{
    return tolv::renderAnimationFrame(target, *canvas_.document, frames, entry, background);
}

tolv::CMangaDocument& CanvasFileCommands::playbackDocument()
{
    return *canvas_.document;
}

bool CanvasFileCommands::exportImage()
{
    tolv::CMangaDocument& document = *canvas_.document;
    const std::optional<TExportChoices> asked = askExport(document);
    if (!asked)
        return false;
    TExportChoices choices = *asked;
    QString path;
    if (choices.format != ExportFormat::Clipboard) {
        path = saveFileDialog(&owner_, AppContext::instance().miscText(int(ExportMiscText::title)),
                              proposedFilePath(QStringLiteral("main/exportFolder")), exportFilters(choices.format));
        if (path.isEmpty())
            return false;
        // A name typed with another format's suffix ("panel.png" while JPEG is chosen) is written in the
        // format it names, with the options the dialog holds for that one: the file is what its name says.
        const ExportFormat named = exportFormatNamedBy(path, choices);
        if (named != choices.format)
            choices = exportChoicesAs(choices, named);
    }
    tolv::CImageTile<tolv::CImage32> full;
    tolv::CImageTile<tolv::CImage32> fitted;
    const tolv::CImageTile<tolv::CImage32>* flattened = exportFlatten(document, choices, full, fitted);
    if (!flattened) {
        showCanvasWarning(&owner_, exportCloseText(ExportCloseText::outOfMemory));
        return false;
    }
    const tolv::CImageTile<tolv::CImage32>& tiles = *flattened;
    const int32_t dpi = choices.changeResolution && choices.dpi > 0 ? choices.dpi : int32_t(document.getDpi());
    if (choices.format == ExportFormat::Clipboard) {
        QImage image;
        {
            tolv::CWaitCursorScope wait;
            image = exportQImage(tiles, true, dpi);
        }
        if (image.isNull()) {
            showCanvasWarning(&owner_, exportCloseText(ExportCloseText::outOfMemory));
            return false;
        }
        QGuiApplication::clipboard()->setImage(image);
        return true;
    }
    bool written = false;
    if (choices.format == ExportFormat::Psd) {
        tolv::CWaitCursorScope wait;
        tolv::CMangaDocument flat(document.snapState, document.settings);
        if (flat.initFromImage32(tiles)) {
            flat.dpi = uint32_t(dpi);
            tolv::TRect size;
            tolv::fitAspect(exportThumbnailSide, exportThumbnailSide, flat.width, flat.height, size);
            tolv::CImage32 thumbnail;
            const bool hasThumbnail = thumbnail.resize(size.w, size.h);
            if (hasThumbnail)
                tolv::flattenDocument(flat, thumbnail);
            written = tolv::writePsd(path.toStdU16String(), flat, tolv::TPsdWriteOptions(),
                                     hasThumbnail ? &thumbnail : nullptr, &CanvasFileCommands::encodeJpeg, nullptr);
        }
    } else {
        QImage image;
        {
            tolv::CWaitCursorScope wait;
            image = exportQImage(tiles, choices.transparent, dpi);
        }
        if (image.isNull()) {
            showCanvasWarning(&owner_, exportCloseText(ExportCloseText::outOfMemory));
            return false;
        }
        tolv::CWaitCursorScope wait;
        switch (choices.format) {
        case ExportFormat::Jpeg:
            written = writeImageFile(image, path, "jpg", choices.quality, -1);
            break;
        case ExportFormat::Bmp:
            written = writeImageFile(image, path, "bmp", -1, -1);
            break;
        case ExportFormat::Tiff:
            written = writeImageFile(image, path, "tiff", -1, choices.tiffCompression);
            break;
        case ExportFormat::Webp:
            written = writeImageFile(image, path, "webp", choices.quality, -1);
            break;
        default:
            written = writeImageFile(image, path, "png", -1, -1);
            break;
        }
    }
    if (!written) {
        exportWriteFailed(&owner_, path);
        return false;
    }
    settings_->settingsStore().setValue(QStringLiteral("main/exportFolder"), QFileInfo(path).absolutePath());
    // The next export starts from the format the file was written in, not the one the name overrode.
    if (choices.format != asked->format)
        exportWritten(document, choices);
    return true;
}

bool CanvasFileCommands::exportPsdCmyk()
{
    tolv::CMangaDocument& document = *canvas_.document;
    tolv::CColorManagement& colour = document.getColorManagement();
    if (!colour.isEnabled() || !colour.isCmykView() || !colour.canSoftProof()) {
        TCanvasBoxRequest request;
        request.parent = &owner_;
        request.icon = QMessageBox::Warning;
        request.text = exportCloseText(ExportCloseText::softProofNeeded);
        if (!colour.canSoftProof())
            request.informativeText = softProofSetupStep();
        showCanvasBox(request);
        return false;
    }
    const QString path =
        saveFileDialog(&owner_, exportCloseText(ExportCloseText::cmykPsdTitle),
                       proposedFilePath(QStringLiteral("main/exportFolder")), QStringLiteral("PSD (*.psd)"));
    if (path.isEmpty())
        return false;
    bool written = false;
    {
        tolv::CWaitCursorScope wait;
        written = tolv::writePsdCmyk(path.toStdU16String(), document, tolv::TPsdWriteOptions(), nullptr, nullptr);
    }
    if (!written) {
        exportWriteFailed(&owner_, path);
        return false;
    }
    return true;
}

bool CanvasFileCommands::renderComposite(tolv::CImage32& target, const tolv::TRenderOptions& options)
{
    tolv::CMangaDocument& document = *canvas_.document;
    if (!target.resize(document.width, document.height))
        return false;
    tolv::renderDocumentToImage(document, target, options, nullptr);
    return true;
}
