#include "ui/kesvmodel/kesv_upload.h"

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

int UploadFile::apiId() const
{
    return int(ApiFamily::upload);
}

QString UploadFile::path() const
{
    return QStringLiteral("%1/").arg(id_);
}

void UploadFile::exportToJson(QJsonObject& json) const
{
    FileBase::exportToJson(json);
    json.insert(QStringLiteral("refType"), refType_);
}

void UploadFile::importFromJson(const QJsonObject& json)
{
    FileBase::importFromJson(json);
}

void FileUploadInfo::importFromJson(const QJsonObject& json)
{
    uuid_ = QUuid::fromString(json.value(QStringLiteral("uuid")).toString());
    url_ = QUrl(json.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    filePropertyName_ = json.value(QStringLiteral("filePropertyName")).toString();
    const QJsonObject form = json.value(QStringLiteral("formData")).toObject();
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (formData_.size() >= maxFormFields && !formData_.contains(it.key()))
            break;
        formData_.insert(it.key(), it.value().toString());
    }
}

} // namespace Kesv
