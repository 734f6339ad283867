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
    run(newKesvCall<KesvEndpoint::ResourceFetch>(this, {set_}), &DialogSyncDown::onGetPreferenceFinished);
}

void DialogSyncDown::onGetPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    stepProgress();
    if (!finishRunning(error, proxy))
        return;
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
    run(newMaterialFetch(current_), &DialogSyncDown::onMaterialFetchFinished);
}

void DialogSyncDown::onMaterialFetchFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    switch (materialFetched(current_)) {
    case TEntryNext::stored:
        completeCurrent();
        return;
    case TEntryNext::download:
        if (KesvApiProxy* download = newTempDownload(material_->file()))
            run(download, &DialogSyncDown::onDownloadFileFinished);
        return;
    case TEntryNext::failed:
        return;
    }
}

void DialogSyncDown::onDownloadFileFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    const QString downloaded = finishDownload(error, proxy, material_->file());
    if (!downloaded.isEmpty() && storeDownload(current_, downloaded))
        completeCurrent();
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
    run(newKesvCall<KesvEndpoint::MaterialCreate>(this, {upload.material.get(), upload.imageFile.get()}),
        &DialogSyncUp::onCreateFinished);
}

bool DialogSyncUp::hasServiceId(const Kesv::Material& material)
{
    if (material.id() > 0)
        return true;
    qDebug() << "BUG";
    reject();
    return false;
}

void DialogSyncUp::onCreateFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    TMaterialUpload& upload = *upload_;
    upload.uploadInfo = static_cast<KesvMaterialCreateProxy*>(proxy)->takeRecord();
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
    run(newKesvCall<KesvEndpoint::FileUpload>(this, {upload.uploadInfo.get(), upload.material.get()}),
        &DialogSyncUp::onUploadFileFinished);
}

void DialogSyncUp::onUploadFileFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(error, proxy))
        return;
    TMaterialUpload& upload = *upload_;
    run(newKesvCall<KesvEndpoint::CreateCompleted>(this, {upload.material.get(), upload.uploadInfo.get()}),
        &DialogSyncUp::onCreateCompleteFinished);
}

void DialogSyncUp::onCreateCompleteFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunningOrNotReady(error, proxy))
        return;
    upload_->material->setMaterialType(upload_->createdType);
    materialCreated(*upload_, error ? TCreated::notReady : TCreated::ready);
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
    run(newKesvCall<KesvEndpoint::ResourcePut>(this, {set}), &DialogSyncUp::onPutPreferenceFinished);
}

void DialogSyncUp::onPutPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!takeRunning(proxy))
        return;
    if (error) {
        error->showApiError(false);
        reject();
    } else {
        stepProgress();
        accept();
    }
    preferencePut();
}
