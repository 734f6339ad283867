#include "ui/kesvmodel/kesv_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <QImage>
#include <QImageReader>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/file_paths.h"
#include "engine/files/regular_files.h"
#include "engine/image/qimage_convert.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/web_address.h"

namespace Kesv {

namespace {
constexpr int rgbaColourMode = 1;
constexpr int grayscaleColourMode = 2;
constexpr int monochromeColourMode = 3;
constexpr double imageCentimetresPerInch = 2.54;
constexpr double imageCentimetresPerMetre = 100.0;
// Resolutions and layer counts a reply may give; anything else reads as unset.
constexpr qint64 maxImageFileDpi = 100000;
constexpr qint64 maxImageFileLayers = 100000;
// Enough of a SHA-256 to tell cached copies apart.
constexpr int hashedNameHexDigits = 32;

// A JSON number within 0 to bound; anything else reads as 0.
int boundedNumber(const QJsonObject& json, const QString& key, qint64 bound)
{
    if (!json.value(key).isDouble())
        return 0;
    const qint64 value = jsonInteger(json, key);
    return value < 0 || value > bound ? 0 : int(value);
}
} // namespace

void FileBase::importFromJson(const QJsonObject& json)
{
    contentType_ = json.value(QStringLiteral("contentType")).toString();
    md5_ = json.value(QStringLiteral("md5")).toString();
    size_ = std::max<qint64>(jsonInteger(json, QStringLiteral("size")), 0);
    uuid_ = QUuid::fromString(json.value(QStringLiteral("uuid")).toString());
    // Only web addresses are fetched; anything else from a reply is no file.
    const QUrl url(json.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    url_ = isWebAddress(url) ? url : QUrl();
}

QString& FileBase::cacheRoot()
{
    static QString root;
    return root;
}

QString FileBase::cacheFolderIn(const QString& root, const QUuid& uuid)
{
    const QString digits = compactUuidString(uuid);
    return root + digits.left(1) + QLatin1Char('/') + digits.mid(1, 1) + QLatin1Char('/');
}

QString FileBase::findCachedCopy(const QString& folder, const QUuid& uuid)
{
    if (folder.isEmpty() || uuid.isNull())
        return QString();
    const QDir dir(folder);
    const QStringList found =
        dir.entryList({compactUuidString(uuid) + QStringLiteral(".*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QString() : dir.absoluteFilePath(found.first());
}

QString FileBase::cacheDir() const
{
    return cacheRoot().isEmpty() ? QString() : cacheFolderIn(cacheRoot(), uuid_);
}

QString FileBase::cacheBaseName() const
{
    return compactUuidString(uuid_);
}

const QString& FileBase::localFilePath() const
{
    if (localFilePath_.isEmpty())
        localFilePath_ = findCachedCopy(cacheDir(), uuid_);
    return localFilePath_;
}

void FileBase::removeLocalFile()
{
    if (const QString path = localFilePath(); !path.isEmpty())
        QFile::remove(path);
    localFilePath_.clear();
}

void FileBase::clearCache()
{
    const QString root = cacheRoot();
    if (root.isEmpty() || QFileInfo(QDir::cleanPath(root)).isSymLink())
        return;
    // Cached files lie two folders deep; every level is emptied without following a link.
    constexpr QDir::Filters realFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden;
    const QDir rootDir(root);
    for (const QString& first : rootDir.entryList(realFolders)) {
        const QDir firstDir(rootDir.filePath(first));
        for (const QString& second : firstDir.entryList(realFolders))
            tolv::deleteRegularFilesIn(firstDir.filePath(second));
        tolv::deleteRegularFilesIn(firstDir.path());
        tolv::removeEmptySubfolders(firstDir.path());
    }
    tolv::deleteRegularFilesIn(root);
    tolv::removeEmptySubfolders(root);
}

void FileBase::importFromFileName(const QString& path)
{
    sourcePath_ = path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const struct {
        const char* suffix;
        const char* type;
    } types[] = {{"kzp", "image/vnd.emberlyn"},
                 {"bmp", "image/bmp"},
                 {"gif", "image/gif"},
                 {"jpg", "image/jpeg"},
                 {"jpeg", "image/jpeg"},
                 {"png", "image/png"},
                 {"psd", "image/vnd.adobe.photoshop"}};
    for (const auto& entry : types) {
        if (suffix == QLatin1String(entry.suffix)) {
            contentType_ = QLatin1String(entry.type);
            break;
        }
    }
    size_ = QFileInfo(path).size();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(path);
    if (tolv::openRegularFileRead(file))
        hash.addData(&file);
    md5_ = QString::fromLatin1(hash.result().toHex());
}

void FileBase::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("contentType"), contentType_);
    json.insert(QStringLiteral("md5"), md5_);
    // The whole size, also of 2 GiB or more: a size cut to 32 bits would announce other bytes than the
    // upload sends, and the service's check of the upload would fail.
    json.insert(QStringLiteral("size"), QJsonValue(std::max<qint64>(size_, 0)));
}

void ImageFileBase::importFromFileName(const QString& path)
{
    FileBase::importFromFileName(path);
    // Only the header is read: a picture too large for this side gives nothing.
    QImageReader reader(path);
    const QSize size = tolv::readDeclaredImageSize(reader);
    width_ = size.isValid() ? size.width() : 0;
    height_ = size.isValid() ? size.height() : 0;
}

void ImageFileBase::exportToJson(QJsonObject& json) const
{
    FileBase::exportToJson(json);
    json.insert(QStringLiteral("height"), height_);
    json.insert(QStringLiteral("width"), width_);
}

void ImageFileBase::importFromJson(const QJsonObject& json)
{
    FileBase::importFromJson(json);
    width_ = boundedNumber(json, QStringLiteral("width"), maxSide);
    height_ = boundedNumber(json, QStringLiteral("height"), maxSide);
}

QString& ContestBanner::bannerRoot()
{
    static QString root;
    return root;
}

QString ContestBanner::cacheBaseName() const
{
    return hashedUrlBaseName(QStringLiteral("banner-"), url());
}

QString hashedUrlBaseName(const QString& prefix, const QUrl& url)
{
    const QByteArray digest =
        QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256).toHex();
    return prefix + QString::fromLatin1(digest.left(hashedNameHexDigits));
}

void ImageFile::importFromFileName(const QString& path)
{
    ImageFileBase::importFromFileName(path);
    if (!contentType().startsWith(QLatin1String("image/")) || width() == 0 || height() == 0)
        return;
    // Decoded only for its resolution and colour mode, within what the file can hold.
    QImage image;
    QImageReader reader(path);
    if (!tolv::readQImage(reader, image).ok())
        return;
    dpi_ = int(image.dotsPerMeterX() * imageCentimetresPerInch / imageCentimetresPerMetre + 0.5);
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        colorMode_ = monochromeColourMode;
        break;
    case QImage::Format_Indexed8:
        colorMode_ = grayscaleColourMode;
        break;
    default:
        colorMode_ = rgbaColourMode;
        break;
    }
    numberOfLayers_ = 1;
}

void ImageFile::importFromMangaEngine(const tolv::CMangaDocument& document)
{
    setContentType(QStringLiteral("image/vnd.emberlyn"));
    setWidth(document.width);
    setHeight(document.height);
    dpi_ = int(document.dpi);
    numberOfLayers_ = document.layers.count();
    colorMode_ = monochromeColourMode;
    for (int32_t index = 0; index < numberOfLayers_; ++index) {
        const tolv::CMangaLayer* layer = document.getLayer(index);
        if (!layer || layer->attributes.draft)
            continue;
        if (layer->kind == tolv::CMangaLayer::kind32) {
            colorMode_ = rgbaColourMode;
            break;
        }
        if (layer->kind == tolv::CMangaLayer::kind8)
            colorMode_ = grayscaleColourMode;
    }
}

void ImageFile::exportToJson(QJsonObject& json) const
{
    ImageFileBase::exportToJson(json);
    json.insert(QStringLiteral("colorMode"), colorMode_ == 0 ? QString() : colorModeToString(colorMode_));
    if (dpi_ != 0)
        json.insert(QStringLiteral("dpi"), dpi_);
    if (numberOfLayers_ != 0)
        json.insert(QStringLiteral("numberOfLayers"), numberOfLayers_);
}

void ImageFile::importFromJson(const QJsonObject& json)
{
    ImageFileBase::importFromJson(json);
    colorMode_ = colorModeFromString(json.value(QStringLiteral("colorMode")).toString());
    dpi_ = boundedNumber(json, QStringLiteral("dpi"), maxImageFileDpi);
    numberOfLayers_ = boundedNumber(json, QStringLiteral("numberOfLayers"), maxImageFileLayers);
}

} // namespace Kesv
