#include "ui/cloud/dialog_sync_material_up.h"

#include <QDebug>
#include <QFileInfo>

#include "app/app_context.h"
#include "ui/cloud/library_materials.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_material_proxies.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

// "Reading Material Settings...", "Uploading Materials..." and "Uploading Material Settings..."
constexpr int materialSettingsReadText = 6001;
constexpr int materialsUpText = 6002;
constexpr int materialSettingsUpText = 6003;

// The categories uploaded, in this order, with the type each material is created as.
struct TUploadedCategory {
    int category;
    Kesv::MaterialType type;
};
constexpr TUploadedCategory uploadedCategories[] = {{MaterialItem::Item, Kesv::MaterialType::item},
                                                    {MaterialItem::Tone, Kesv::MaterialType::tone},
                                                    {MaterialItem::Tile, Kesv::MaterialType::tile}};

} // namespace

DialogSyncMaterialUp::DialogSyncMaterialUp(MaterialItemModel* model, QWidget* parent)
    : DialogSyncUp(AppContext::instance().accountText(materialSettingsReadText), parent), model_(model)
{
    setObjectName(QStringLiteral("DialogSyncMaterialUp"));
    setPollAsk([this] { pollMaterial(); });
}

DialogSyncMaterialUp::~DialogSyncMaterialUp()
{
    stopPoll();
    // The call goes before the records it fills.
    cancelRunning();
}

void DialogSyncMaterialUp::startNetworkAccess()
{
    if (!model_) {
        reject();
        return;
    }
    for (const TUploadedCategory& uploaded : uploadedCategories)
        collectNewMaterials(uploaded.category, int(uploaded.type));
    if (pending_.empty()) {
        writePreference();
        return;
    }
    setMessage(AppContext::instance().accountText(materialsUpText));
    setProgressSteps(int(pending_.size()) + 1, 0);
    current_ = 0;
    createNextMaterial();
}

void DialogSyncMaterialUp::collectNewMaterials(int category, int materialType)
{
    forEachCategoryMaterial(model_->item(category), [this, materialType](const MaterialItem& entry) {
        // A material whose file is gone keeps its negative id and is tried again next time.
        if (entry.cloudId() < 0 && QFileInfo(entry.filePath()).isFile())
            pending_.push_back({QPersistentModelIndex(entry.index()), materialType});
    });
}

void DialogSyncMaterialUp::createNextMaterial()
{
    for (; current_ < pending_.size(); ++current_) {
        const MaterialItem* item = asLibraryEntry(model_->itemFromIndex(pending_[current_].index));
        if (!item || !QFileInfo(item->filePath()).isFile())
            continue;
        upload_ = TMaterialUpload();
        upload_.material =
            newPrivateMaterial(pending_[current_].materialType, Kesv::authUser().primaryTeamId(), item->text());
        upload_.imageFile = std::make_unique<Kesv::ImageFile>();
        upload_.imageFile->importFromFileName(item->filePath());
        uploadMaterial(upload_);
        return;
    }
    writePreference();
}

void DialogSyncMaterialUp::materialCreated(TMaterialUpload&, TCreated created)
{
    if (created == TCreated::withoutPicture) {
        recordMaterial();
        return;
    }
    startPoll();
    pollMaterial();
}

void DialogSyncMaterialUp::pollMaterial()
{
    // Answers that the service is not ready are read into the material too: it is asked for by what it
    // was created as.
    upload_.material->setId(upload_.createdId);
    upload_.material->setMaterialType(upload_.createdType);
    run(newKesvCall<KesvEndpoint::MaterialFetch>(this, {upload_.material.get()}),
        &DialogSyncMaterialUp::onPollFinished);
}

void DialogSyncMaterialUp::onPollFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!takeRunning(proxy))
        return;
    if (!error) {
        recordMaterial();
        return;
    }
    if (!error->isNotReady()) {
        error->showApiError(false);
        reject();
        return;
    }
    // The service is still taking the material in: it is asked again after a wait, and when the
    // deadline comes first the user is told what it last said and the sync ends.
    keepNotReady(*error);
    waitAndAsk();
}

void DialogSyncMaterialUp::recordMaterial()
{
    if (auto* item = const_cast<MaterialItem*>(asLibraryEntry(model_->itemFromIndex(pending_[current_].index)))) {
        const QUuid uuid = upload_.material->file().uuid();
        // One write of the category's list for both values.
        const bool held = std::exchange(model_->savingHeld, true);
        item->setCloudId(upload_.material->id());
        item->setCloudUuid(uuid.isNull() ? QString() : uuid.toString(QUuid::WithBraces));
        model_->savingHeld = held;
        model_->save(item->index());
    }
    upload_ = TMaterialUpload();
    stepProgress();
    ++current_;
    createNextMaterial();
}

void DialogSyncMaterialUp::writePreference()
{
    setMessage(AppContext::instance().accountText(materialSettingsUpText));
    stepProgress();
    preference_ = std::make_unique<Kesv::MaterialPreference>(model_);
    putPreference(preference_.get());
}
