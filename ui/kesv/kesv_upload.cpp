/*
 * Describes files for upload and reads the service's instructions for sending them. FileUploadInfo
 * takes the upload's id, address and form fields from a reply. ImageFile gathers size, resolution,
 * colour mode and layer count either from a picture on disk or from an open document, and
 * exportToJson then writes them out, so one of the imports has to run first.
 */
#include "ui/kesv/kesv_upload.h"

#include <QImage>
#include <QImageReader>

#include "app/service_endpoints.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/kesv/kesv_enums.h"

namespace Kesv {

namespace {
constexpr int colourMode = 1;
constexpr int grayscaleMode = 2;
constexpr int monochromeMode = 3;
constexpr double centimetresPerInch = 2.54;
constexpr double centimetresPerMetre = 100.0;
} // namespace

int UploadFile::apiId() const
{
    return int(ApiFamily::upload);
}

QString UploadFile::path() const
{
    // Made from the id alone, so the id must be set before the path is used: 42 gives "42/".
    return QStringLiteral("%1/").arg(id_);
}

void UploadFile::exportToJson(QJsonObject& json) const
{
    FileBase::exportToJson(json);
    json.insert(QStringLiteral("refType"), refType_);
}

// refType_ is sent but not read back here.
void UploadFile::importFromJson(const QJsonObject& json)
{
    FileBase::importFromJson(json);
}

void FileUploadInfo::importFromJson(const QJsonObject& json)
{
    uuid_ = QUuid::fromString(json.value(QStringLiteral("uuid")).toString());
    // In strict mode a malformed address gives an invalid QUrl instead of a repaired one.
    url_ = QUrl(json.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    filePropertyName_ = json.value(QStringLiteral("filePropertyName")).toString();
    const QJsonObject form = json.value(QStringLiteral("formData")).toObject();
    for (auto it = form.begin(); it != form.end(); ++it) {
        // At the limit the loop stops at the first new key; a key already held from an earlier
        // import can still be overwritten.
        if (formData_.size() >= maxFormFields && !formData_.contains(it.key()))
            break;
        // A value that is not a string is stored as an empty one.
        formData_.insert(it.key(), it.value().toString());
    }
}

void ImageFile::importFromFileName(const QString& path)
{
    FileBase::importFromFileName(path);
    // Only the header is read for the size; a picture too large for this side gives nothing.
    QImageReader reader(path);
    const QSize size = reader.size();
    width_ = size.isValid() ? size.width() : 0;
    height_ = size.isValid() ? size.height() : 0;
    // For a file that is no image or has no readable size, resolution, colour mode and layer count
    // keep their former values.
    if (!contentType().startsWith(QLatin1String("image/")) || !size.isValid())
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // Converts dots per metre to dots per inch and rounds to the nearest: 11811 gives 299.9994,
    // plus 0.5 and cut, 300.
    dpi_ = int(image.dotsPerMeterX() * centimetresPerInch / centimetresPerMetre + 0.5);
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        colorMode_ = monochromeMode;
        break;
    case QImage::Format_Indexed8:
        colorMode_ = grayscaleMode;
        break;
    default:
        colorMode_ = colourMode;
        break;
    }
    // A picture file is flat, so it counts as one layer.
    numberOfLayers_ = 1;
}

void ImageFile::importFromMangaEngine(const tolv::CMangaDocument& document)
{
    setContentType(QStringLiteral("image/vnd.emberlyn"));
    width_ = document.width;
    height_ = document.height;
    dpi_ = int(document.dpi);
    // Counts all layers, drafts too, though drafts have no say in the colour mode below.
    numberOfLayers_ = document.layers.count();
    // Starts at the lowest mode and is raised by the layers, so a document without 8-bit or 32-bit
    // layers stays monochrome.
    colorMode_ = monochromeMode;
    for (int32_t index = 0; index < numberOfLayers_; ++index) {
        const tolv::CMangaLayer* layer = document.getLayer(index);
        if (!layer || layer->attributes.draft)
            continue;
        // Nothing ranks above colour, so the search ends here. An 8-bit layer does not end it,
        // since a later layer may be 32-bit: layers of 8 and then 32 bits give colour.
        if (layer->kind == tolv::CMangaLayer::kind32) {
            colorMode_ = colourMode;
            break;
        }
        if (layer->kind == tolv::CMangaLayer::kind8)
            colorMode_ = grayscaleMode;
    }
}

void ImageFile::exportToJson(QJsonObject& json) const
{
    FileBase::exportToJson(json);
    json.insert(QStringLiteral("height"), height_);
    json.insert(QStringLiteral("width"), width_);
    // Mode 0 has no name and is sent as an empty string; the key itself is always present, unlike
    // dpi and numberOfLayers, which are left out when 0.
    json.insert(QStringLiteral("colorMode"), colorMode_ == 0 ? QString() : colorModeToString(colorMode_));
    if (dpi_ != 0)
        json.insert(QStringLiteral("dpi"), dpi_);
    if (numberOfLayers_ != 0)
        json.insert(QStringLiteral("numberOfLayers"), numberOfLayers_);
}

} // namespace Kesv
