/*
 * Binds the shared create proxy to the material endpoint and names the JSON keys for file
 * description and upload descriptor.
 */
#include "ui/kesv/kesv_material_upload_proxies.h"

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_material.h"

KesvMaterialCreateProxy::KesvMaterialCreateProxy(Kesv::Material* material, const Kesv::ImageFile* file, QObject* parent)
    : KesvDescribedCreateProxy(
        {KesvEndpointId::materialCreate, QLatin1String("fileStat"), QLatin1String("fileUploadInfo"), true}, material,
        file, parent)
{
}
