#pragma once

#include <memory>

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class Material;
} // namespace Kesv

// Creates a material in its type's collection with the description of the local file that becomes its
// image (under "fileStat"; none for a material made only of a script); the reply fills the material and, when the
// service wants the bytes, gives the descriptor of where they go, whose file is always the one described. Neither is
// owned.
class KesvMaterialCreateProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* file, QObject* parent = nullptr);
    ~KesvMaterialCreateProxy() override;

    const Kesv::ImageFile* imageFile() const { return file_; }
    // Null before a reply was read and when the reply wants no transfer.
    Kesv::FileUploadInfo* fileUploadInfo() const { return info_.get(); }
    std::unique_ptr<Kesv::FileUploadInfo> takeRecord();

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    const Kesv::ImageFile* file_;
    std::unique_ptr<Kesv::FileUploadInfo> info_;
};

namespace KesvEndpoint {
using MaterialCreate =
    KesvEndpointOf<KesvEndpointId::materialCreate, KesvMaterialCreateProxy, Kesv::Material*, const Kesv::ImageFile*>;
} // namespace KesvEndpoint
