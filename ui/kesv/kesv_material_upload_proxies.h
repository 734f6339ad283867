#pragma once

#include <memory>

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_upload_proxies.h"

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class Material;
} // namespace Kesv

// Creates a material in its type's collection with the description of the local file that becomes its
// image (under "fileStat"; none for a material made only of a script); when the service wants the bytes,
// the reply gives the descriptor of where they go.
class KesvMaterialCreateProxy : public KesvDescribedCreateProxy {
    Q_OBJECT

public:
    KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* file, QObject* parent = nullptr);
};

namespace KesvEndpoint {
using MaterialCreate =
    KesvEndpointOf<KesvEndpointId::materialCreate, KesvMaterialCreateProxy, Kesv::Material*, const Kesv::ImageFile*>;
} // namespace KesvEndpoint
