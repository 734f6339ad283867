#include "ui/kesv/kesv_material_upload_proxies.h"

#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_upload.h"

KesvMaterialCreateProxy::KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* file, QObject* parent)
    : KesvResourceFetchProxy(material, parent), file_(file)
{
}

KesvMaterialCreateProxy::~KesvMaterialCreateProxy() = default;

std::unique_ptr<Kesv::FileUploadInfo> KesvMaterialCreateProxy::takeRecord()
{
    return std::move(info_);
}

KesvApiReply* KesvMaterialCreateProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    resource()->exportToJson(json);
    if (file_) {
        QJsonObject stat;
        file_->exportToJson(stat);
        json.insert(QStringLiteral("fileStat"), stat);
    }
    return sendResourceRequest(resource()->basePath() + kesvSuffix(KesvEndpointId::materialCreate), json);
}

KesvApiError* KesvMaterialCreateProxy::parseReply(KesvApiReply* reply)
{
    KesvResourceFetchProxy::parseReply(reply);
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    // The transfer sends the file that was described, never one the reply names: a material made without
    // a file gets no descriptor, whatever the reply offers, so no empty upload is ever started.
    if (!json || !file_ || !json->body().value(QStringLiteral("fileUploadInfo")).isObject())
        return nullptr;
    info_ = std::make_unique<Kesv::FileUploadInfo>();
    info_->importFromJson(json->body().value(QStringLiteral("fileUploadInfo")).toObject());
    info_->setFilePath(file_->sourcePath());
    return nullptr;
}
