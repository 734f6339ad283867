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
    QString localFilePath_;
    QString sourcePath_;
};

} // namespace Kesv
