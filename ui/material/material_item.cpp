#include "ui/material/material_item.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/builtin_tables.h"
#include "engine/files/file_paths.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"

namespace {

// Comic-material catalog ids of the category titles and the default folder name.
constexpr int categoryTitleIds[MaterialItem::categoryCount] = {13, 14, 10, 11, 12};
constexpr int newGroupText = 1603;

const char* const categoryFolders[MaterialItem::categoryCount] = {"zuvoItem", "orletItem", "tile", "tone", "item"};

// The icon: the image fitted into a square on a checkerboard; tiles and tones add a gap and a
// square showing the image's own texture.
constexpr int iconSquare = 48;
constexpr int iconGap = 8;
constexpr int iconWideWidth = iconSquare + iconGap + iconSquare;
constexpr int iconCheckerPeriod = 8;
constexpr uint32_t iconCheckerGrey = 0xFFF0F0F0u;
constexpr uint32_t iconCheckerWhite = 0xFFFFFFFFu;
constexpr int toneSampleMax = 192;
constexpr int previewSide = 256;
constexpr int savedDpi = 72;
constexpr uint8_t opaque = 255;
constexpr int32_t smoothUnlessHalved = 1;
// A material drag carries one item; anything larger is no payload of ours.
constexpr qsizetype maxItemPayload = 1 << 20;

// File names that could leave the category's folder are refused.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString& libraryDataFolder()
{
    static QString folder;
    return folder;
}

// The source resampled to w x h, area-averaged where it shrinks.
bool resampled(const tolv::CImage32& source, int32_t w, int32_t h, tolv::CImage32& out)
{
    if (!out.resize(w, h))
        return false;
    out.fill(0);
    return out.stretchRectFrom(source, 0, 0, w, h, smoothUnlessHalved, nullptr);
}

// The image as the PNG files and the icon hold it.
QImage toSavedImage(const tolv::CImage32& image)
{
    QImage target(image.width, image.height, QImage::Format_ARGB32);
    if (!target.isNull())
        image.toQImage(target, savedDpi);
    return target;
}

bool savePng(const QImage& image, const QString& folder, const QString& path)
{
    QDir().mkpath(folder);
    return !image.isNull() && image.save(path, "PNG");
}

// The source copied to a new file of the library, written beside it and renamed; its bytes are
// kept for decoding. It is not forced to disk: the library does that before a list names it, off
// the user's thread.
// The source copied into the library (its bytes kept for the read); why not, when it was not.
tolv::TOpenFailure copyIntoLibrary(const QString& source, const QString& target, QByteArray& bytes)
{
    QFile in(source);
    if (!tolv::openRegularFileRead(in))
        return tolv::TOpenFailure::unreadable;
    // A file larger than the pixels the decoder accepts holds no image it would load; it is refused
    // before it is read into memory.
    const qint64 limit = qint64(tolv::imageReadLimitMB()) << 20;
    if (limit > 0 && in.size() > limit)
        return tolv::TOpenFailure::tooLarge;
    bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return tolv::TOpenFailure::unreadable;
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush())
        return tolv::TOpenFailure::unreadable;
    out.setPermissions(in.permissions());
    if (!out.rename(target))
        return tolv::TOpenFailure::unreadable;
    out.setAutoRemove(false);
    return tolv::TOpenFailure::none;
}

// Qt's item reader reserves whatever counts a stream states, so a crafted drag could ask for any
// amount of memory. A payload is read only when it holds what our items carry: plain values whose
// sizes fit the bytes that are there.
bool plausibleItemPayload(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    const auto skip = [&stream](qint64 count) {
        return count >= 0 && count <= stream.device()->bytesAvailable() && stream.skipRawData(int(count)) == count;
    };
    quint32 count = 0;
    stream >> count;
    // A role, a type, a null flag and the smallest value.
    constexpr qint64 smallestEntry = 4 + 4 + 1;
    if (stream.status() != QDataStream::Ok || qint64(count) > stream.device()->bytesAvailable() / smallestEntry)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        qint32 role = 0;
        quint32 type = 0;
        qint8 isNull = 0;
        stream >> role >> type >> isNull;
        if (stream.status() != QDataStream::Ok)
            return false;
        bool ok = true;
        switch (type) {
        case QMetaType::UnknownType:
            break;
        case QMetaType::Bool:
            ok = skip(1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
            ok = skip(4);
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QSize:
            ok = skip(8);
            break;
        case QMetaType::QString: {
            quint32 length = 0;
            stream >> length;
            ok = stream.status() == QDataStream::Ok && (length == 0xFFFFFFFFu || (length % 2 == 0 && skip(length)));
            break;
        }
        default:
            ok = false;
        }
        if (!ok)
            return false;
    }
    qint32 flags = 0;
    stream >> flags;
    return stream.status() == QDataStream::Ok;
}

} // namespace

QStandardItem* MaterialItem::clone() const
{
    auto* copy = new MaterialItem;
    *copy = *this;
    return copy;
}

QString MaterialItem::categoryName(int category)
{
    return category >= 0 && category < categoryCount ? QLatin1String(categoryFolders[category]) : QString();
}

QString MaterialItem::categoryTitle(int category)
{
    if (category < 0 || category >= categoryCount)
        return QString();
    return AppContext::instance().comicMaterialText(categoryTitleIds[category]);
}

QSize MaterialItem::iconSize(int category)
{
    return category == Tile || category == Tone ? QSize(iconWideWidth, iconSquare) : QSize(iconSquare, iconSquare);
}

MaterialItem* MaterialItem::createCategory(Category category)
{
    auto* item = new MaterialItem;
    item->setText(categoryTitle(category));
    item->setDragEnabled(false);
    item->setData(CategoryKind, KindRole);
    item->setCategory(category);
    return item;
}

MaterialItem* MaterialItem::createFolder(const QStandardItem* parent, const QString& name)
{
    auto* item = new MaterialItem;
    item->setText(name.isEmpty() ? AppContext::instance().comicMaterialText(newGroupText) : name);
    item->setData(FolderKind, KindRole);
    item->setCategory(parent ? parent->data(CategoryRole).toInt() : 0);
    return item;
}

MaterialItem* MaterialItem::createMaterial(const QStandardItem* parent)
{
    auto* item = new MaterialItem;
    item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
    item->setDropEnabled(false);
    item->setData(MaterialKind, KindRole);
    item->setCategory(parent ? parent->data(CategoryRole).toInt() : 0);
    item->setCloudId(-1);
    item->setCloudUuid(QString());
    return item;
}

QSize MaterialItem::imageSize() const
{
    const QVariant size = data(ImageSizeRole);
    return size.isValid() ? size.toSize() : QSize();
}

void MaterialItem::setDataFolder(const QString& folder)
{
    libraryDataFolder() = folder;
}

QString MaterialItem::dataFolder()
{
    return libraryDataFolder();
}

QString MaterialItem::libraryFolder(const QString& dataFolder)
{
    return dataFolder + materialLibraryFolderName + QLatin1Char('/');
}

QString MaterialItem::libraryRoot()
{
    return libraryDataFolder() + materialLibraryFolderName;
}

QMap<int, QVariant> MaterialItem::placementRoles() const
{
    return {{CategoryRole, data(CategoryRole)}, {FileNameRole, data(FileNameRole)}, {PathRole, data(PathRole)}};
}

QString MaterialItem::folderPath() const
{
    return libraryRoot() + QLatin1Char('/') + categoryName(category()) + QLatin1Char('/');
}

QString MaterialItem::iconsFolder() const
{
    return folderPath() + QStringLiteral("icons/");
}

QString MaterialItem::previewsFolder() const
{
    return folderPath() + QStringLiteral("previews/");
}

QString MaterialItem::filePath() const
{
    const QString outside = data(PathRole).toString();
    if (!outside.isEmpty())
        return outside;
    return isBareFileName(fileName()) ? folderPath() + fileName() : QString();
}

QString MaterialItem::iconPath() const
{
    return isBareFileName(fileName()) ? iconsFolder() + fileName() : QString();
}

QString MaterialItem::previewPath() const
{
    const QString outside = data(PathRole).toString();
    if (!outside.isEmpty())
        return outside;
    return isBareFileName(fileName()) ? previewsFolder() + fileName() : QString();
}

QString MaterialItem::dropFilePath(const QMap<int, QVariant>& item, const QString& dataFolder)
{
    const QString library = QDir::cleanPath(QFileInfo(libraryFolder(dataFolder)).absoluteFilePath());
    const QString path = item.value(PathRole).toString();
    if (!path.isEmpty()) {
        // The canonical form resolves links and "..", so that nothing outside the library passes.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString canonicalLibrary = QFileInfo(library).canonicalFilePath();
        if (!canonical.isEmpty() && !canonicalLibrary.isEmpty()
            && canonical.startsWith(canonicalLibrary + QLatin1Char('/')))
            return canonical;
    }
    const QString folder = categoryName(item.value(CategoryRole, -1).toInt());
    const QString name = QFileInfo(item.value(FileNameRole).toString()).fileName();
    if (folder.isEmpty() || !isBareFileName(name))
        return QString();
    return library + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

QString MaterialItem::newFileName(const QString& sourcePath, const QString& folder)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString suffix = QFileInfo(sourcePath).suffix();
    const QString dot = suffix.isEmpty() && !sourcePath.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    QString name = stamp + dot + suffix;
    // Several files added within one millisecond (a drop of many) must not meet.
    for (int n = 2; QFileInfo::exists(folder + name); ++n)
        name = stamp + QLatin1Char('_') + QString::number(n) + dot + suffix;
    return name;
}

bool MaterialItem::loadImage(const MaterialItem& item, tolv::CImage32& image)
{
    return tolv::readPictureFile(item.filePath(), image).ok();
}

QImage MaterialItem::drawIcon(int category, const tolv::CImage32& image)
{
    const QSize size = iconSize(category);
    tolv::CImage32 icon;
    if (!icon.resize(size.width(), size.height()))
        return QImage();
    icon.fillChecker(iconCheckerGrey, iconCheckerWhite, iconCheckerPeriod);

    tolv::TRect fitted;
    tolv::fitAspect(iconSquare, iconSquare, image.width, image.height, fitted);
    tolv::CImage32 small;
    if (fitted.w > 0 && fitted.h > 0 && resampled(image, fitted.w, fitted.h, small))
        icon.blendImage((iconSquare - fitted.w) / 2, (iconSquare - fitted.h) / 2, small, opaque);

    if (category == Tile || category == Tone) {
        icon.fillRect(iconSquare, 0, iconGap, iconSquare, 0u);
        tolv::CImage32 square;
        if (!square.resize(iconSquare, iconSquare))
            return QImage();
        square.fill(0);
        if (category == Tile) {
            square.tileFrom(image);
        } else {
            const int32_t side = std::min({image.width, image.height, toneSampleMax});
            tolv::CImage32 sample;
            if (side > 0 && sample.resize(side, side)) {
                sample.copyRect(0, 0, image, 0, 0, side, side);
                resampled(sample, iconSquare, iconSquare, square);
            }
        }
        icon.blendImage(iconSquare + iconGap, 0, square, opaque);
    }
    return toSavedImage(icon);
}

bool MaterialItem::makeIcon(const MaterialItem& item, const tolv::CImage32& image)
{
    return savePng(drawIcon(item.category(), image), item.iconsFolder(), item.iconPath());
}

bool MaterialItem::makePreview(const MaterialItem& item, const tolv::CImage32& image)
{
    return writePreview(item.category(), image, item.previewsFolder(), item.previewPath());
}

bool MaterialItem::writePreview(int category, const tolv::CImage32& image, const QString& folder, const QString& path)
{
    if (category == Tile)
        return savePng(toSavedImage(image), folder, path);
    tolv::TRect fitted;
    tolv::fitAspect(previewSide, previewSide, image.width, image.height, fitted);
    tolv::CImage32 preview;
    if (fitted.w <= 0 || fitted.h <= 0 || !resampled(image, fitted.w, fitted.h, preview))
        return false;
    return savePng(toSavedImage(preview), folder, path);
}

MaterialItem* MaterialItem::createFromFile(const QStandardItem* parent, const QString& sourcePath, const QString& label,
                                           const TWriteLater& writeLater, tolv::TOpenProblem* problem)
{
    tolv::TOpenProblem refused;
    std::unique_ptr<MaterialItem> item(createMaterial(parent));
    item->setText(label.isEmpty() ? QFileInfo(sourcePath).baseName() : label);
    const QString folder = item->folderPath();
    item->setFileName(newFileName(sourcePath, folder));
    QDir().mkpath(folder);
    QByteArray bytes;
    auto image = std::make_shared<tolv::CImage32>();
    QImage icon;
    const tolv::TOpenFailure copy = copyIntoLibrary(sourcePath, item->filePath(), bytes);
    if (copy != tolv::TOpenFailure::none) {
        refused.fail(copy);
    } else if (const tolv::TImageFileRead read = tolv::readPictureBytes(bytes, *image); !read.ok()) {
        refused = tolv::pictureReadProblem(read);
    } else {
        // The icon shows at once, as drawn; its file and the preview are written later.
        icon = drawIcon(item->category(), *image);
        if (icon.isNull())
            refused.fail(tolv::TOpenFailure::noMemory);
    }
    if (refused.failure != tolv::TOpenFailure::none) {
        // What is not added leaves nothing behind in the library (a failed copy left nothing).
        if (copy == tolv::TOpenFailure::none)
            QFile::remove(item->filePath());
        if (problem)
            *problem = refused;
        return nullptr;
    }
    item->setImageSize(QSize(image->width, image->height));
    item->setIcon(QIcon(QPixmap::fromImage(icon)));
    writeLater(item->iconPath(),
               [icon, folder = item->iconsFolder(), path = item->iconPath()] { return savePng(icon, folder, path); });
    writeLater(item->previewPath(),
               [image, category = item->category(), folder = item->previewsFolder(), path = item->previewPath()] {
                   return writePreview(category, *image, folder, path);
               });
    return item.release();
}

bool MaterialItem::makeIconAndPreview(MaterialItem& item)
{
    tolv::CImage32 image;
    if (!loadImage(item, image) || !makeIcon(item, image))
        return false;
    item.setIcon(QIcon(item.iconPath()));
    return makePreview(item, image);
}

QByteArray MaterialItem::toByteArray(const MaterialItem& item)
{
    // The icon stays behind: the receiver finds it by the file name, and a payload of plain
    // values is one a receiver can check before reading.
    MaterialItem plain;
    plain = item;
    plain.setData(QVariant(), Qt::DecorationRole);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    plain.write(stream);
    return bytes;
}

bool MaterialItem::fromByteArray(MaterialItem& item, const QByteArray& bytes)
{
    if (bytes.size() > maxItemPayload || !plausibleItemPayload(bytes))
        return false;
    QDataStream stream(bytes);
    item.read(stream);
    if (stream.status() != QDataStream::Ok)
        return false;
    // The payload may come from another program: the file name stays a name inside the folder.
    if (!isBareFileName(item.fileName()))
        item.setFileName(QString());
    return true;
}
