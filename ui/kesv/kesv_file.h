#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

// What the service says about one of its files (a stored document, an image, a preview) and where this
// side keeps the downloaded copy.
namespace Kesv {

class FileBase {
public:
    const QString& contentType() const { return contentType_; }
    // Bytes; 0 when the service did not say.
    qint64 size() const { return size_; }
    const QUuid& uuid() const { return uuid_; }
    // Where the file is downloaded from: an http or https address, or empty.
    const QUrl& url() const { return url_; }
    bool isNull() const { return url_.isEmpty(); }
    const QString& localFilePath() const { return localFilePath_; }
    void setLocalFilePath(const QString& path) { localFilePath_ = path; }

    // "contentType", "md5", "size", "uuid" and "url"; an address that is not http or https, a size that
    // is negative or no number, a uuid that does not read give their empty values.
    void importFromJson(const QJsonObject& json);

private:
    QString contentType_;
    QString md5_;
    qint64 size_ = 0;
    QUuid uuid_;
    QUrl url_;
    QString localFilePath_;
};

// An image file of the service with the pixel size the service gives for it.
class ImageFile : public FileBase {
public:
    // No image of the service is wider or higher.
    static constexpr int maxSide = 1 << 20;

    int width() const { return width_; }
    int height() const { return height_; }
    // The file's keys and "width" and "height"; a side that is negative, no number or beyond the bound
    // reads as 0.
    void importFromJson(const QJsonObject& json);

private:
    int width_ = 0;
    int height_ = 0;
};

} // namespace Kesv
