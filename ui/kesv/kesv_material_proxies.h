#pragma once

#include <memory>

#include "ui/kesv/kesv_resource_proxies.h"

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class Material;
} // namespace Kesv

// Reads a material anew; with multiBrushSupported the service answers a brush material in the form that
// holds several brushes.
class KesvMaterialFetchProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    using KesvResourceFetchProxy::KesvResourceFetchProxy;

    bool multiBrushSupported = false;

protected:
    KesvApiReply* buildAndSend() override;
};

// Creates a material in the collection of its type, announcing the local file described (none for a
// material made only of a script) as its "fileStat". The reply fills the material and, when it says
// where the file's bytes go, a descriptor whose file is the one described, never one the reply names.
// Neither record is owned.
class KesvMaterialCreateProxy : public KesvResourceCreateProxy {
    Q_OBJECT

public:
    KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* imageFile, QObject* parent = nullptr);
    ~KesvMaterialCreateProxy() override;

    const Kesv::ImageFile* imageFile() const { return imageFile_; }
    // The descriptor made from the reply, handed to the caller; null when the reply gave none.
    std::unique_ptr<Kesv::FileUploadInfo> takeFileUploadInfo();

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    const Kesv::ImageFile* imageFile_;
    std::unique_ptr<Kesv::FileUploadInfo> info_;
};

// Confirms the upload of a material's file by its uuid ("fileUploadUUID", left out without a
// descriptor); the reply, a not-ready one included, is read into the material, which is not owned.
class KesvMaterialCreateCompletedProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvMaterialCreateCompletedProxy(Kesv::Material* material, std::unique_ptr<Kesv::FileUploadInfo> info,
                                     QObject* parent = nullptr);
    ~KesvMaterialCreateCompletedProxy() override;

protected:
    KesvApiReply* buildAndSend() override;

private:
    std::unique_ptr<Kesv::FileUploadInfo> info_;
};
