#include "ui/cloud/dialog_sync_material_down.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include "engine/image/image32.h"
#include "ui/cloud/library_materials.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

// "Downloading Material Settings..." and "Downloading Materials..."
constexpr int materialSettingsDownText = 6004;
constexpr int materialsDownText = 6005;

// The panel's categories in the order their materials are indexed.
constexpr int indexedCategories[] = {MaterialItem::Item, MaterialItem::Tile, MaterialItem::Tone, MaterialItem::ZuvoItem,
                                     MaterialItem::OrletItem};

// A material's file is found by its category's folder and its uuid.
QString localMaterialKey(int category, const QString& uuid)
{
    return QString::number(category) + QLatin1Char('/') + uuid;
}

// The service's material of a library category: the partner categories hold partner items.
std::unique_ptr<Kesv::Material> cloudMaterialFor(int category, qint64 id)
{
    Kesv::MaterialType type = Kesv::MaterialType::tile;
    if (category == MaterialItem::Item || category == MaterialItem::ZuvoItem || category == MaterialItem::OrletItem)
        type = Kesv::MaterialType::item;
    else if (category == MaterialItem::Tone)
        type = Kesv::MaterialType::tone;
    auto material = std::make_unique<Kesv::Material>(int(type), id);
    material->setZuvoOnly(category == MaterialItem::ZuvoItem || category == MaterialItem::OrletItem);
    material->setOrlet(category == MaterialItem::OrletItem);
    return material;
}

} // namespace

DialogSyncMaterialDown::DialogSyncMaterialDown(MaterialItemModel* localModel, Kesv::MaterialPreference* preference,
                                               QWidget* parent)
    : DialogSyncDown(preference, materialSettingsDownText, materialsDownText, parent), localModel_(localModel),
      preference_(preference)
{
    setObjectName(QStringLiteral("DialogSyncMaterialDown"));
}

void DialogSyncMaterialDown::prepareEntries()
{
    for (int category : indexedCategories)
        collectLocalMaterials(category);
}

void DialogSyncMaterialDown::collectLocalMaterials(int category)
{
    forEachCategoryMaterial(localModel_ ? localModel_->item(category) : nullptr,
                            [this](const MaterialItem& entry) { rememberMaterial(entry); });
}

void DialogSyncMaterialDown::rememberMaterial(const MaterialItem& item)
{
    const QString key = localMaterialKey(item.category(), item.cloudUuid());
    if (!item.cloudUuid().isEmpty() && !localMaterials_.contains(key))
        localMaterials_.insert(key, &item);
}

size_t DialogSyncMaterialDown::entryCount()
{
    return size_t(preference_->items().size());
}

KesvApiProxy* DialogSyncMaterialDown::newMaterialFetch(size_t entry)
{
    const MaterialItem* item = preference_->items()[entry];
    material_ = cloudMaterialFor(item->category(), item->cloudId());
    return newKesvCall<KesvEndpoint::ResourceFetch>(this, {material_.get()});
}

DialogSyncDown::TEntryNext DialogSyncMaterialDown::materialFetched(size_t entry)
{
    // A material is stored under its file's uuid: without a file or a uuid there is nothing to store.
    if (material_->file().isNull() || material_->file().uuid().isNull()) {
        qDebug() << "BUG (DialogSyncMaterialDown::onMaterialFetchFinished)";
        reject();
        return TEntryNext::failed;
    }
    MaterialItem* item = preference_->items()[entry];
    const QString uuid = material_->file().uuid().toString(QUuid::WithBraces);
    // A copy serves only an entry of its own category: the entry finds its file in its category's
    // folder.
    const MaterialItem* local = localMaterials_.value(localMaterialKey(item->category(), uuid));
    if (!local)
        return TEntryNext::download;
    item->setFileName(local->fileName());
    item->setImageSize(local->imageSize());
    item->setCloudId(local->cloudId());
    item->setCloudUuid(local->cloudUuid());
    return TEntryNext::stored;
}

bool DialogSyncMaterialDown::storeDownload(size_t entry, const QString& downloaded)
{
    MaterialItem* item = preference_->items()[entry];
    // Every part of the name is of this side's making: the suffix is the one the download chose.
    const QString name = QStringLiteral("%1_cloud_%2_%3.%4")
                             .arg(QString::number(quint64(QDateTime::currentSecsSinceEpoch())))
                             .arg(material_->id())
                             .arg(material_->file().uuid().toString(QUuid::Id128), QFileInfo(downloaded).suffix());
    item->setCloudId(material_->id());
    item->setCloudUuid(material_->file().uuid().toString(QUuid::WithBraces));
    item->setFileName(name);
    const QString folder = item->folderPath();
    QDir().mkpath(folder + QStringLiteral("icons"));
    QDir().mkpath(folder + QStringLiteral("previews"));
    QFile::remove(item->filePath());
    if (!QFile::rename(downloaded, item->filePath())) {
        QFile::remove(downloaded);
        reject();
        return false;
    }
    // The size is the picture's own, not what the reply said of it.
    tolv::CImage32 image;
    if (!MaterialItem::loadImage(*item, image) || !MaterialItem::makeIcon(*item, image)
        || !MaterialItem::makePreview(*item, image)) {
        qDebug() << "BUG (DialogSyncMaterialDown::onDownloadFileFinished) - 3";
        QFile::remove(item->filePath());
        reject();
        return false;
    }
    item->setImageSize(QSize(image.width, image.height));
    item->setIcon(QIcon(item->iconPath()));
    rememberMaterial(*item);
    return true;
}
