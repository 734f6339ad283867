#include "ui/kesv/kesv_material_proxies.h"

#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_material.h"
#include "ui/kesv/kesv_resource_base.h"
#include "ui/kesv/kesv_upload.h"

KesvApiReply* KesvMaterialFetchProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    if (multiBrushSupported)
        json.insert(QStringLiteral("multiBrushSupported"), true);
    return sendResourceRequest(resource()->path(), json);
}

KesvMaterialCreateProxy::KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* imageFile,
                                                 QObject* parent)
    : KesvResourceCreateProxy(material, parent), imageFile_(imageFile)
{
}

KesvMaterialCreateProxy::~KesvMaterialCreateProxy() = default;

std::unique_ptr<Kesv::FileUploadInfo> KesvMaterialCreateProxy::takeFileUploadInfo()
{
    return std::move(info_);
}

KesvApiReply* KesvMaterialCreateProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    resource()->exportToJson(json);
    if (imageFile_) {
        QJsonObject stat;
        imageFile_->exportToJson(stat);
        json.insert(QStringLiteral("fileStat"), stat);
    }
    return sendResourceRequest(resource()->basePath() + QStringLiteral("_create/"), json);
}

KesvApiError* KesvMaterialCreateProxy::parseReply(KesvApiReply* reply)
{
    KesvResourceFetchProxy::parseReply(reply);
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    const QJsonValue given = json ? json->body().value(QStringLiteral("fileUploadInfo")) : QJsonValue();
    if (!given.isObject())
        return nullptr;
    info_ = std::make_unique<Kesv::FileUploadInfo>();
    info_->importFromJson(given.toObject());
    if (imageFile_)
        info_->setFilePath(imageFile_->sourcePath());
    return nullptr;
}

KesvMaterialCreateCompletedProxy::KesvMaterialCreateCompletedProxy(Kesv::Material* material,
                                                                   std::unique_ptr<Kesv::FileUploadInfo> info,
                                                                   QObject* parent)
    : KesvResourceFetchProxy(material, parent), info_(std::move(info))
{
}

KesvMaterialCreateCompletedProxy::~KesvMaterialCreateCompletedProxy() = default;

KesvApiReply* KesvMaterialCreateCompletedProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    if (info_)
        json.insert(QStringLiteral("fileUploadUUID"), info_->uuidText());
    return sendResourceRequest(resource()->path() + QStringLiteral("_create_completed/"), json);
}
