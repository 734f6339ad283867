#include "ui/cloud/dialog_sync_chains.h"

#include <QDebug>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_material_upload_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_upload.h"

namespace {

// The usability and visibility of a new material: the owner's alone.
constexpr int privateMaterial = 1;

// Where a picture's bytes go: an address and the uuid that confirms them.
bool uploadInfoUsable(const Kesv::FileUploadInfo* info)
{
    return info && info->url().isValid() && !info->uuid().isNull();
}

} // namespace

DialogSyncDown::DialogSyncDown(Kesv::ResourceBase* set, int setText, int materialsText, QWidget* parent)
    : DialogNetworkProgressAccess(AppContext::instance().accountText(setText), parent), set_(set),
      materialsText_(materialsText)
{
}

DialogSyncDown::~DialogSyncDown()
{
    // The call goes before the records it fills.
    cancelRunning();
}

void DialogSyncDown::startNetworkAccess()
{
    if (!set_) {
        reject();
        return;
    }
    prepareEntries();
    runCall<KesvEndpoint::ResourceFetch>({set_}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        stepProgress();
        if (result)
            onGetPreferenceFinished();
        else
            failStep(*result.error());
    });
}

void DialogSyncDown::onGetPreferenceFinished()
{
    count_ = entryCount();
    current_ = 0;
    if (count_ == 0) {
        accept();
        return;
    }
    setMessage(AppContext::instance().accountText(materialsText_));
    setProgressSteps(int(count_) + 1, 1);
    fetchNextMaterial();
}

void DialogSyncDown::fetchNextMaterial()
{
    if (current_ >= count_) {
        accept();
        return;
    }
    fetchMaterial(current_);
}

void DialogSyncDown::onMaterialFetchFinished()
{
    switch (materialFetched(current_)) {
    case TEntryNext::stored:
        completeCurrent();
        return;
    case TEntryNext::download:
        runTempDownload(material_->file(), [this](const QString& downloaded) {
            if (storeDownload(current_, downloaded))
                completeCurrent();
        });
        return;
    case TEntryNext::failed:
        return;
    }
}

void DialogSyncDown::completeCurrent()
{
    material_.reset();
    stepProgress();
    ++current_;
    fetchNextMaterial();
}

void DialogSyncUp::uploadMaterial(TMaterialUpload& upload)
{
    upload_ = &upload;
    upload.createdType = upload.material->materialType();
    runStep<KesvEndpoint::MaterialCreate>(
        {upload.material.get(), upload.imageFile.get()},
        [this](std::unique_ptr<Kesv::FileUploadInfo> info) { onCreateFinished(std::move(info)); });
}

bool DialogSyncUp::hasServiceId(const Kesv::Material& material)
{
    if (material.id() > 0)
        return true;
    qDebug() << "BUG";
    reject();
    return false;
}

void DialogSyncUp::onCreateFinished(std::unique_ptr<Kesv::FileUploadInfo> info)
{
    TMaterialUpload& upload = *upload_;
    upload.uploadInfo = std::move(info);
    const bool sendsFile = upload.imageFile != nullptr;
    upload.imageFile.reset();
    upload.material->setMaterialType(upload.createdType);
    if (!hasServiceId(*upload.material))
        return;
    upload.createdId = upload.material->id();
    if (!sendsFile || (!upload.uploadInfo && !upload.pictureRequired)) {
        materialCreated(upload, TCreated::withoutPicture);
        return;
    }
    // A picture needs the place its bytes go; a reply without one would leave the material without it.
    if (!uploadInfoUsable(upload.uploadInfo.get())) {
        qDebug() << "BUG";
        reject();
        return;
    }
    runStep<KesvEndpoint::FileUpload>({upload.uploadInfo.get(), upload.material.get()},
                                      [this](Kesv::FileUploadInfo*) { onUploadFileFinished(); });
}

void DialogSyncUp::onUploadFileFinished()
{
    TMaterialUpload& upload = *upload_;
    runCall<KesvEndpoint::CreateCompleted>({upload.material.get(), upload.uploadInfo.get()},
                                           notReadyAnswer<KesvEndpoint::CreateCompleted>(
                                               [this](KesvApiError* notReady) { onCreateCompleteFinished(notReady); }));
}

void DialogSyncUp::onCreateCompleteFinished(KesvApiError* notReady)
{
    upload_->material->setMaterialType(upload_->createdType);
    materialCreated(*upload_, notReady ? TCreated::notReady : TCreated::ready);
}

std::unique_ptr<Kesv::Material> DialogSyncUp::newPrivateMaterial(int type, qint64 ownerId, const QString& title)
{
    auto material = std::make_unique<Kesv::Material>(type);
    material->setOwnerId(ownerId);
    material->setTitle(title);
    material->setUsability(privateMaterial);
    material->setVisibility(privateMaterial);
    return material;
}

void DialogSyncUp::putPreference(Kesv::ResourceBase* set)
{
    runCall<KesvEndpoint::ResourcePut>(
        {set}, [this](KesvResultOf<KesvEndpoint::ResourcePut> result) { onPutPreferenceFinished(result.error()); });
}

void DialogSyncUp::onPutPreferenceFinished(KesvApiError* error)
{
    if (error) {
        error->showApiError(false);
        reject();
    } else {
        stepProgress();
        accept();
    }
    preferencePut();
}
