/*
 * Turns one page file into one output file, with exportComicPage as the way in. It checks the
 * input, makes a private work folder and picks one of three routes: native document, layered PSD,
 * or flat image. The native and layered routes share the same loading, text conversion,
 * preparation and scaling, except that an unscaled native source is copied without being loaded.
 * The flat route renders the page into a second document, which carries the colour management and
 * becomes the PSD when that type is asked for. Failures travel up as false or a null image; no
 * message is shown here.
 */
#include "ui/comicexport/comic_page_export.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include "engine/colour/color_management.h"
#include "engine/document/comic_guide.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/files/color_profile_path.h"
#include "engine/files/file_paths.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/geometry/rect.h"
#include "engine/io/psd_write.h"
#include "engine/io/text_package.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvasfiles/image_file_write.h"
#include "ui/comicexport/comic_export_plan.h"
#include "ui/comicexport/comic_export_settings.h"
#include "ui/kesv/artwork_metadata.h"
#include "ui/kesv/kesv_api_text_engine.h"

namespace {

// A PSD's preview fits in this square.
constexpr int32_t previewSide = 112;
// Transparent white keeps the alpha of empty areas; every other page is laid on opaque white.
constexpr uint32_t transparentWhite = 0x00FFFFFFu;
constexpr uint32_t opaqueWhite = 0xFFFFFFFFu;
// These two go into the compression argument of writeImageFile; formats without that choice pass
// -1.
constexpr int tiffCompressed = 1;
constexpr int tiffUncompressed = 0;

// The suffix is compared in lower case, so "DCI" counts as well.
bool isDraftPackage(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QStringLiteral("dci");
}

// The page file into the document: a draft package through the cloud text engine, a native
// document with its work files in the given folder.
bool loadPage(tolv::CMangaDocument& document, const QString& path, const QString& workFolder)
{
    // The importer reports success as 0, the native reader as true; both become the one bool the
    // callers test.
    if (isDraftPackage(path))
        return tolv::importCanvasTextPackage(document, path.toStdU16String(), KesvApiTextEngine::instance()) == 0;
    tolv::TLoadOption load;
    return tolv::readKzpFile(document, path.toStdU16String(), (workFolder + QLatin1Char('/')).toStdU16String(), nullptr,
                             load, nullptr);
}

// Turns text layers into 32-bit layers in place. Empty slots in the layer list are skipped.
void convertTextLayers(tolv::CMangaDocument& document)
{
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        tolv::CMangaLayer* layer = document.layers.at(i);
        if (layer && layer->kind == tolv::CMangaLayer::kindText)
            document.convertLayerTo32(layer, nullptr);
    }
}

// Scaled by the factor, each side cut towards zero; the comic guide follows when asked.
bool scalePage(tolv::CMangaDocument& document, double factor, bool withGuide)
{
    // An exact comparison works because 100 percent is computed as 100 / 100.0, which is exactly
    // 1.0. The document then keeps its pixels untouched.
    if (factor == 1.0)
        return true;
    // A side of 1001 pixels at factor 0.5 is 500.5 and becomes 500.
    const auto w = int32_t(document.width * factor);
    const auto h = int32_t(document.height * factor);
    if (!document.resizeImage(w, h, nullptr))
        return false;
    // The guide is scaled after the resize has succeeded, so a failed resize does not leave it at
    // a different scale from the page.
    if (withGuide)
        tolv::scaleComicGuide(document.comicGuide, factor);
    return true;
}

// Flattens the document into a small preview and hands it to the writer together with the full
// document. A page of 1500 by 3000 gets a preview of 56 by 112. The cmyk flag picks the writer and
// leaves the preview step the same.
bool writePsdWithPreview(const QString& path, tolv::CMangaDocument& document, bool cmyk = false)
{
    tolv::TRect size;
    tolv::fitAspect(previewSide, previewSide, document.width, document.height, size);
    tolv::CImage32 preview;
    if (!preview.resize(size.w, size.h))
        return false;
    tolv::flattenDocument(document, preview);
    if (cmyk)
        return tolv::writePsdCmyk(path.toStdU16String(), document, tolv::TPsdWriteOptions(), &preview,
                                  &CanvasFileCommands::encodeJpeg);
    return tolv::writePsd(path.toStdU16String(), document, tolv::TPsdWriteOptions(), &preview,
                          &CanvasFileCommands::encodeJpeg, nullptr);
}

// Moves the finished file over the target, replacing an earlier one in one step.
bool replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    // The overload with an error code reports failure as a value, where the other one would throw
    // through callers that expect a bool.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

// The downloaded document copied as it is, its link to the cloud artwork blanked in the copy.
bool copyNative(const QString& source, const QString& target)
{
    // The temporary file lies in the target's own folder, so the final rename stays on one volume
    // and does not turn into a copy. Until then an earlier target is untouched.
    QTemporaryFile copy(QFileInfo(target).absolutePath() + QStringLiteral("/.comic_export_XXXXXX.kzp"));
    if (!copy.open())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    // Copies in blocks of 1 MiB, so a large page is never held in memory whole. An empty read
    // before the end, or a short write, counts as failure.
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() || copy.write(bytes) != bytes.size())
            return false;
    }
    // Buffered bytes are pushed out, and an error in doing so noticed, before the file is reopened
    // by name for the checks below.
    if (!copy.flush())
        return false;
    copy.close();
    const std::u16string copied = copy.fileName().toStdU16String();
    // The copy is verified, not the source, so damage from the download and from the copying both
    // stop the export before the target is replaced.
    if (!tolv::isKzpFile(copied) || !tolv::verifyKzpFile(copied))
        return false;
    bool failed = false;
    const bool linked = readArtworkMetadata(failed, copy.fileName());
    // A copy without a link needs no change. A failed read of the link is treated as an error,
    // because the copy might still carry one.
    if (failed || (linked && !clearArtworkMetadata(copy.fileName())))
        return false;
    if (!replaceFile(copy.fileName(), target))
        return false;
    // After the rename the temporary name no longer belongs to this object, so it must not delete
    // it. Every earlier return leaves automatic removal on, which clears away the unfinished copy.
    copy.setAutoRemove(false);
    return true;
}

// The page loaded with its text layers as colour layers, made ready and scaled (the comic guide with it
// when asked), for the layered outputs.
bool loadLayeredPage(tolv::CMangaDocument& document, const ComicPageExportChoices& choices, const QString& path,
                     const QString& workFolder, bool scaleGuide)
{
    // The order matters: text becomes pixels first, so preparation and scaling treat it like the
    // other colour layers, and the halftone choice is applied at full size before the page
    // shrinks.
    if (!loadPage(document, path, workFolder))
        return false;
    convertTextLayers(document);
    tolv::prepareLayersForExport(document, choices.halftone);
    return scalePage(document, choices.factor, scaleGuide);
}

bool exportNative(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& target,
                  const QString& workFolder)
{
    // Copying keeps the document exactly as downloaded, text layers included. It needs a native
    // source and no reduction; a draft package at 100 percent, or a native page at 50 percent, is
    // loaded and saved again.
    if (choices.factor >= 1.0 && QFileInfo(page.path).suffix().toLower() == QStringLiteral("kzp"))
        return copyNative(page.path, target);
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    if (!loadLayeredPage(document, choices, page.path, workFolder, true))
        return false;
    const tolv::TSaveOption save;
    // Once saved, the target is checked to be a native document before its metadata is touched.
    if (!tolv::saveKzpFileInFolder(document, target.toStdU16String(), (workFolder + QLatin1Char('/')).toStdU16String(),
                                   save)
        || !tolv::isKzpFile(target.toStdU16String()))
        return false;
    bool failed = false;
    return !readArtworkMetadata(failed, target) || clearArtworkMetadata(target);
}

bool exportLayeredPsd(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& target,
                      const QString& workFolder)
{
    tolv::TSideDocument side;
    // Nothing is written when loading or scaling fails. The comic guide is left unscaled on this
    // route.
    return loadLayeredPage(side.document, choices, page.path, workFolder, false)
        && writePsdWithPreview(target, side.document);
}

// The page loaded, prepared, scaled, rendered, numbered and put in its depth: the image to write,
// and the output document holding it as its single layer. Null when the page cannot be loaded.
QImage renderPage(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& workFolder,
                  tolv::CMangaDocument& output)
{
    // Two documents are in play: this one holds the loaded page and goes away on return, while
    // output belongs to the caller and receives the finished image.
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    if (!loadPage(document, page.path, workFolder))
        return {};
    // The output's colour management has to be set up before this call, because the page takes
    // part in the rendering with those profiles.
    document.getColorManagement().copyProfiles(output.getColorManagement());
    tolv::TExportOptions options = choices.options;
    // The keep-alpha choice counts for PNG alone; if it is still set when the format is JPEG, the
    // page is laid on opaque white.
    options.background =
        choices.format == QStringLiteral("PNG") && choices.pngKeepAlpha ? transparentWhite : opaqueWhite;
    // When text is to be left out, the layers keep their text kind, since converted ones could no
    // longer be told from ordinary colour layers.
    if (!options.excludeText)
        convertTextLayers(document);
    tolv::prepareLayersForExport(document, choices.halftone);
    // Scaling comes first and takes the comic guide along, so the canvas is cut to the chosen area
    // with guide and pixels at the same size.
    if (!scalePage(document, choices.factor, true) || !tolv::prepareComicPageCanvas(document, options))
        return {};
    tolv::CImageTile<tolv::CImage32> rendered;
    tolv::renderComicPage(rendered, document, options, options.background);
    const auto dpi = int32_t(document.getDpi());
    // The depth can differ from page to page, because the page's own finish colour mode goes into
    // the decision beside the two export choices.
    const tolv::PageColourDepth depth =
        tolv::pageColourDepth(choices.colorForAllPages, choices.rasterColorIndex, page.colorMode);
    QImage image = tolv::pageImageForDepth(rendered, depth, dpi);
    if (image.isNull())
        return {};
    // A page can go without a number even when printing is on; -1 marks it.
    if (choices.printPageNumber && page.printNumber != -1) {
        const tolv::TComicGuide& guide = document.comicGuide;
        // Without a comic guide the frame passes 0.0 for the outer size, and the placement has the
        // image size and spacing to go by.
        const bool framed = guide.present != 0;
        const tolv::TPageNumberFrame frame{image.width(),
                                           image.height(),
                                           dpi,
                                           framed ? guide.outerWidth : 0.0,
                                           framed ? guide.outerHeight : 0.0,
                                           choices.numberHSpaceCm,
                                           choices.numberVSpaceCm};
        const tolv::TPageNumberAnchor anchor =
            tolv::placePageNumber(frame, choices.numberPosition, choices.numberStyle.blind, page.side);
        // The choices are const and shared by all pages, so the style is copied before the edge
        // width is set. The width is stored in millimetres and depends on this page's resolution:
        // 0.5 mm at 600 dpi is about 11.8 pixels before rounding.
        tolv::TPageNumberStyle style = choices.numberStyle;
        style.edgePixels = tolv::pageNumberEdgePixels(choices.numberEdgeWidthMm, dpi);
        if (!tolv::drawPageNumber(image, page.printNumber, style, anchor))
            return {};
    }
    // The number is already drawn at this point, so the image returned and the layer in the output
    // document show the same thing.
    if (!tolv::setPageImageLayer(output, image, depth))
        return {};
    output.setDpi(dpi);
    return image;
}

// Nothing, at once, for a path that names no regular file: a FIFO would keep the open waiting for ever.
QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file; callers cannot
    // tell the two apart.
    QFile file(path);
    return tolv::openRegularFileRead(file) ? file.readAll() : QByteArray();
}

// The output document's colour management for a CMYK export: the chosen RGB and CMYK profiles, the
// user's display profile when one is set, intent and black point; false when a profile is unusable.
bool setUpCmyk(const ComicPageExportChoices& choices, tolv::CColorManagement& management)
{
    const QByteArray rgb = fileBytes(choices.rgbProfilePath);
    const QByteArray cmyk = fileBytes(choices.cmykProfilePath);
    // Both profiles are required. The setters judge the bytes, and one refusal ends the CMYK
    // export.
    if (!management.setRgbProfile(reinterpret_cast<const uint8_t*>(rgb.constData()), size_t(rgb.size()))
        || !management.setCmykProfile(reinterpret_cast<const uint8_t*>(cmyk.constData()), size_t(cmyk.size())))
        return false;
    const QString monitor = QString::fromStdU16String(tolv::colorProfilePath());
    if (!monitor.isEmpty()) {
        const QByteArray bytes = fileBytes(monitor);
        // The display profile is optional: one that cannot be used is passed over and the export
        // goes on. The flag is set after the profile has been accepted.
        if (management.setMonitorProfile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
            management.setUseChosenMonitorProfile(true);
    }
    management.setIntent(choices.renderingIntent);
    management.setBlackPointCompensation(choices.blackPointCompensation);
    management.setEnabled(true);
    management.setCmykView(true);
    // The transforms are rebuilt last, once the profiles, intent, black point and view are all in
    // place; a setting changed after this would need another rebuild.
    management.rebuildTransforms();
    return true;
}

bool exportRaster(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& target,
                  const QString& workFolder)
{
    tolv::TSideDocument outputSide;
    tolv::CMangaDocument& output = outputSide.document;
    // The profiles are set up before the page is loaded, so an unusable one fails early and
    // renderPage finds the output ready.
    if (choices.useCmyk && !setUpCmyk(choices, output.getColorManagement()))
        return false;
    const QImage image = renderPage(choices, page, workFolder, output);
    if (image.isNull())
        return false;
    const QString& format = choices.format;
    // The format string doubles as the writer's format name. The two -1 arguments stand where JPEG
    // passes its quality and TIFF its compression.
    if (format == QStringLiteral("PNG") || format == QStringLiteral("BMP"))
        return writeImageFile(image, target, format.toLatin1().constData(), -1, -1);
    if (format == QStringLiteral("JPEG"))
        return writeImageFile(image, target, "JPEG", choices.jpegQuality, -1);
    if (format == QStringLiteral("TIFF"))
        return writeImageFile(image, target, "TIFF", -1, choices.tiffCompress ? tiffCompressed : tiffUncompressed);
    // Formats not handled above arrive here and are written as PSD. renderPage gave the output the
    // page's own resolution; a page at 350 dpi in a 600 dpi project is switched to 600. A project
    // value of 0 keeps the page's.
    if (choices.projectDpi > 0 && int32_t(output.getDpi()) != choices.projectDpi) {
        output.setDpi(choices.projectDpi);
        output.rebuildResolutionDependent();
    }
    return writePsdWithPreview(target, output, choices.useCmyk);
}

} // namespace

ComicPageExportChoices comicPageChoices(const ComicExportSettings& s, int projectDpi, const QString& rgbProfilePath,
                                        const QString& cmykProfilePath)
{
    ComicPageExportChoices c;
    // Copies the part that both structs inherit from ComicFileChoices in one go; a field added to
    // that base is carried over without a line here.
    static_cast<ComicFileChoices&>(c) = s;
    c.options.excludeText = s.excludeText ? 1 : 0;
    c.options.colorManaged = s.useCmyk ? 1 : 0;
    // Bleed takes the whole document and trim marks the paper; any other value falls to the
    // finished page.
    c.options.mode = s.rasterArea == ComicExportLimits::areaBleed ? tolv::TExportOptions::modeDocument
        : s.rasterArea == ComicExportLimits::areaTrimMarks        ? tolv::TExportOptions::modePaper
                                                                  : tolv::TExportOptions::modeFinishedPage;
    c.useCmyk = s.useCmyk;
    c.rgbProfilePath = rgbProfilePath;
    c.cmykProfilePath = cmykProfilePath;
    c.renderingIntent = s.renderingIntent;
    c.blackPointCompensation = s.blackPointCompensation;
    // The percentage becomes a fraction: 50 gives 0.5 and 100 gives exactly 1.0, which scalePage
    // treats as nothing to do.
    c.factor = comicExportPercent(s.reduceImgSize) / 100.0;
    // The stored number is cast directly, as is the page number position below, so the settings
    // and the enums have to keep the same numbering.
    c.halftone = tolv::HalftoneExport(s.halfToneMode);
    c.fileNameLength = s.fileNameLength;
    c.projectDpi = projectDpi;
    c.printPageNumber = s.printPageNumber;
    c.numberPosition = tolv::PageNumberPosition(s.pageNumberPosition);
    c.numberStyle.family = s.pageNumberFont.family().toStdU16String();
    c.numberStyle.pointSize = s.pageNumberFontSize;
    c.numberStyle.antialias = s.pageNumberAntialias;
    c.numberStyle.color = s.pageNumberFgColor;
    c.numberStyle.edgeColor = s.pageNumberBgColor;
    c.numberStyle.blind = s.pageNumberBlind;
    c.numberEdgeWidthMm = s.pageNumberEdgeWidth;
    c.numberHSpaceCm = s.pageNumberHSpace;
    c.numberVSpaceCm = s.pageNumberVSpace;
    return c;
}

bool exportComicPage(const ComicPageExportChoices& choices, const ComicPageSource& page, const QString& destination,
                     const QString& workFolder)
{
    // A factor must lie above 0 and at most 1, so pages are never enlarged. The comparison runs
    // before a work folder is made.
    if (choices.factor <= 0.0 || choices.factor > 1.0 || !QFileInfo::exists(page.path))
        return false;
    // Needs workFolder to exist already. The folder and its contents are deleted when this object
    // leaves scope, which is after the chosen route has returned.
    QTemporaryDir work(workFolder + QStringLiteral("/page_XXXXXX"));
    if (!work.isValid())
        return false;
    // The file name takes the page's place in the project, not the number printed on it, so pages
    // without a printed number still get distinct names.
    const QString target = comicExportFileName(destination, page.index, choices.fileNameLength, choices.format);
    if (choices.format == QStringLiteral("KZP"))
        return exportNative(choices, page, target, work.path());
    if (choices.format == QStringLiteral("PSD") && !choices.psdRasterize)
        return exportLayeredPsd(choices, page, target, work.path());
    return exportRaster(choices, page, target, work.path());
}
