#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace tolv {
class CMangaDocument;
}

// What the service says about one of its files (a stored document, an image, a preview) and where this
// side keeps the downloaded copy.
namespace Kesv {

class FileBase {
public:
    FileBase() = default;
    FileBase(const FileBase&) = default;
    FileBase& operator=(const FileBase&) = default;
    // Descriptors are kept by value; a subclass places its copy elsewhere.
    virtual ~FileBase() = default;

    const QString& contentType() const { return contentType_; }
    // Bytes; 0 when the service did not say.
    qint64 size() const { return size_; }
    const QUuid& uuid() const { return uuid_; }
    // Where the file is downloaded from: an http or https address, or empty.
    const QUrl& url() const { return url_; }
    bool isNull() const { return url_.isEmpty(); }
    // The downloaded copy in the file cache. When none is recorded, the cache folder is searched for a
    // copy named by the uuid (the first by name wins) and that one is recorded; empty when none is found
    // or the uuid is null. A recorded path is not tested again.
    const QString& localFilePath() const;
    void setLocalFilePath(const QString& path) { localFilePath_ = path; }
    // Deletes the cached copy (a failure is ignored) and forgets its path.
    void removeLocalFile();
    // The folder of the cached copy: the cache root, then the first and the second digit of the compact
    // uuid as two folders. Empty while the cache root is not set.
    virtual QString cacheDir() const;
    // The name of the cached copy without its suffix: the compact uuid.
    virtual QString cacheBaseName() const;

    // The file cache root, ending with "/"; set once at start-up, empty until then.
    static QString& cacheRoot();
    // The cache folder of a uuid below a root that ends with "/", and the copy of the uuid found there
    // (the first by name of any suffix; empty when none).
    static QString cacheFolderIn(const QString& root, const QUuid& uuid);
    static QString findCachedCopy(const QString& folder, const QUuid& uuid);
    // Empties the whole cache: every cached file and the emptied folders under the root go. Nothing
    // outside the root is touched: no link is followed, and a root that is itself a link is left alone.
    // Descriptors keep the paths they recorded.
    static void clearCache();
    // 32 lower-case hexadecimal digits; empty until described or read.
    const QString& md5() const { return md5_; }
    void setContentType(const QString& type) { contentType_ = type; }
    // The local file last described, the one an upload sends.
    const QString& sourcePath() const { return sourcePath_; }

    // Describes a local file about to be uploaded: its content type by suffix (kept when the suffix is
    // not one the service knows), its size and the MD5 digest of its content, read in blocks.
    void importFromFileName(const QString& path);
    // "contentType", "md5" and "size", always; the uuid and the address are never sent.
    void exportToJson(QJsonObject& json) const;

    // "contentType", "md5", "size", "uuid" and "url"; an address that is not http or https, a size that
    // is negative or no number, a uuid that does not read give their empty values.
    void importFromJson(const QJsonObject& json);

private:
    QString contentType_;
    QString md5_;
    qint64 size_ = 0;
    QUuid uuid_;
    QUrl url_;
    mutable QString localFilePath_;
    QString sourcePath_;
};

// A picture of the service: the file's keys and its size in pixels.
class ImageFileBase : public FileBase {
public:
    // No image of the service is wider or higher.
    static constexpr int maxSide = 1 << 20;

    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int height() const { return height_; }
    void setHeight(int height) { height_ = height; }

    // The file's description, then the picture's size from its header; 0 and 0 when it does not read as
    // a picture (a native document, a PSD file, a missing file).
    void importFromFileName(const QString& path);
    // The file's keys, then "height" and "width", always.
    void exportToJson(QJsonObject& json) const;
    // The file's keys, then "width" and "height": a side that is negative, no number or beyond maxSide
    // reads as 0.
    void importFromJson(const QJsonObject& json);

private:
    int height_ = 0;
    int width_ = 0;
};

// The preview picture of an artwork, a version, a user or a team; kept in the file cache by its uuid.
class Thumbnail : public ImageFileBase {};

// The banner of a contest. Banners are kept apart from the file cache, in their own folder, and named
// by a hash of their address: the address is the service's text, and no name it carries reaches the disk.
class ContestBanner : public ImageFileBase {
public:
    // The banners' folder, ending with "/"; set at start-up beside the cache root, empty until then.
    static QString& bannerRoot();
    QString cacheDir() const override { return bannerRoot(); }
    QString cacheBaseName() const override;
};

// A name for a cached copy made from a hash of the file's address: the prefix and 32 hexadecimal digits
// of the SHA-256 of the encoded address. Two descriptors of one address share one copy.
QString hashedUrlBaseName(const QString& prefix, const QUrl& url);

// An image file of the service, or a picture or document this side announces with a new version or
// material: the picture's keys, its colour mode, resolution and layer count.
class ImageFile : public ImageFileBase {
public:
    // 0 not set, 1 rgba32, 2 grayscale8, 3 monochrome1.
    int colorMode() const { return colorMode_; }
    int dpi() const { return dpi_; }
    int numberOfLayers() const { return numberOfLayers_; }

    // The picture's description, then its resolution and colour mode when it reads as an image (a
    // native document does not: its caller describes it from the loaded document).
    void importFromFileName(const QString& path);
    // The native document's type, size, resolution, layer count and colour mode: the first 32-bit
    // layer that is not a draft makes it colour, else an 8-bit one grayscale, else monochrome.
    void importFromMangaEngine(const tolv::CMangaDocument& document);
    // What is known of a document from elsewhere (its import table): size, resolution, mode and layers.
    void setImageInfo(int width, int height, int dpi, int colorMode, int numberOfLayers)
    {
        setWidth(width);
        setHeight(height);
        dpi_ = dpi;
        colorMode_ = colorMode;
        numberOfLayers_ = numberOfLayers;
    }
    // The picture's keys, "colorMode" always, "dpi" and "numberOfLayers" when set.
    void exportToJson(QJsonObject& json) const;
    // The picture's keys, the colour mode by its word, and the resolution and layer count when they are
    // sensible.
    void importFromJson(const QJsonObject& json);

private:
    int colorMode_ = 0;
    int dpi_ = 0;
    int numberOfLayers_ = 0;
};

} // namespace Kesv
