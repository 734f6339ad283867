#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"

// The records of sending a local file to the service: the file as an upload of the upload family and the
// service's answer where its bytes go.
namespace Kesv {

// A local file announced to the service. The create reply gives it an id, under which its completion
// is sent; the resource flags are its own, apart from the file part's.
class UploadFile : public FileBase, public ResourceBase {
public:
    const QString& refType() const { return refType_; }
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    // The processing state the detail call last read (uploadStatusFromString); -1 before that or for a
    // word the client does not know.
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }

    int apiId() const override;
    // Uploads have no collection: "_create/" stands alone.
    QString basePath() const override { return QString(); }
    // The id in decimal and "/", whatever the id is.
    QString path() const override;
    // The file's three keys and "refType".
    void exportToJson(QJsonObject& json) const override;
    // The file's keys only: the id, the kind and the flags stay.
    void importFromJson(const QJsonObject& json) override;
    UploadFile* clone() const override { return new UploadFile(*this); }

private:
    QString refType_ = QStringLiteral("illustration_image");
    qint64 id_ = -1;
    int status_ = -1;
};

// Where the bytes of one upload go: the address, the form fields sent with them, the name of the field
// that carries the file, and the uuid that confirms the upload afterwards.
class FileUploadInfo {
public:
    // The most form fields a reply may give; the rest are not read.
    static constexpr int maxFormFields = 256;

    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    const QString& filePropertyName() const { return filePropertyName_; }
    const QHash<QString, QString>& formData() const { return formData_; }
    const QUrl& url() const { return url_; }
    const QUuid& uuid() const { return uuid_; }
    // The uuid as 36 characters without braces, as the completion sends it.
    QString uuidText() const { return uuid_.toString(QUuid::WithoutBraces); }

    // "uuid", "url", "filePropertyName" and the entries of "formData", added to those already held; a
    // value that is not a string gives an empty text. Never fails.
    void importFromJson(const QJsonObject& json);

private:
    QString filePath_;
    QString filePropertyName_;
    QHash<QString, QString> formData_;
    QUrl url_;
    QUuid uuid_;
};

} // namespace Kesv
