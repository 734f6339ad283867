/*
 * Moves a material library between three shapes: the panel's item model, a JSON document and a
 * private scratch model. Export walks the panel's rows and keeps the materials that have a cloud
 * id. Import builds rows in the scratch model and records a pointer to each new material in
 * `items_`; `applyCategory` then copies one scratch category into the panel. Those pointers are
 * borrowed from the scratch model, so list and model have to be copied together. An import has to
 * come before `applyCategory`, which otherwise finds nothing to add.
 */
#include "ui/cloud/material_preference.h"

#include <QDir>
#include <QHash>
#include <QIcon>
#include <QJsonArray>

#include <utility>

#include "ui/kesvmodel/kesv_resources.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace Kesv {

namespace {

// The document's keys of the library categories, in the order they are written and read.
struct TMaterialPreferenceKey {
    const char* key;
    int category;
};
// Export and import both loop over this table, so an entry added here travels in both directions.
// The order matters on import: earlier categories have first claim on `maxMaterials`, which is
// counted across all of them.
constexpr TMaterialPreferenceKey libraryKeys[] = {
    {"items", MaterialItem::Item}, {"tiles", MaterialItem::Tile}, {"tones", MaterialItem::Tone}};

bool isKind(const QStandardItem* item, int kind)
{
    // The null test lets callers pass `child(row)` unchecked. The type test is needed beside the
    // kind test, because an item without the role reads as 0 and would match a kind whose value is
    // 0.
    return item && item->type() == MaterialItem::itemType && item->data(MaterialItem::KindRole).toInt() == kind;
}

// A material the service already holds, as the document names it; false for one never uploaded.
bool appendUploadedMaterial(const QStandardItem* item, QJsonArray& list)
{
    if (!isKind(item, MaterialItem::MaterialKind))
        return false;
    const qint64 id = item->data(MaterialItem::CloudIdRole).toLongLong();
    // Only a negative id counts as never uploaded; 0 passes and is written.
    if (id < 0)
        return false;
    list.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("label"), item->text()}});
    return true;
}

QJsonObject exportCategory(const QStandardItem* category)
{
    QJsonArray groups;
    QJsonArray materials;
    // A null category skips the loop and still yields both arrays, empty, so the document keeps
    // its shape without a panel.
    for (int row = 0; category && row < category->rowCount(); ++row) {
        const QStandardItem* child = category->child(row);
        if (isKind(child, MaterialItem::FolderKind)) {
            QJsonArray inFolder;
            for (int inner = 0; inner < child->rowCount(); ++inner)
                appendUploadedMaterial(child->child(inner), inFolder);
            groups.append(
                QJsonObject{{QStringLiteral("label"), child->text()}, {QStringLiteral("materials"), inFolder}});
        } else {
            appendUploadedMaterial(child, materials);
        }
    }
    return QJsonObject{{QStringLiteral("groups"), groups}, {QStringLiteral("materials"), materials}};
}

// A copy of a tree's entry and everything below it; `copies` learns where each entry went.
QStandardItem* copyTree(const QStandardItem& source, QHash<const QStandardItem*, QStandardItem*>& copies)
{
    // `clone()` copies an item's own data but not its children, so the loop below adds them by
    // recursion. The result belongs to no model until the caller appends it.
    QStandardItem* copy = source.clone();
    copies.insert(&source, copy);
    for (int row = 0; row < source.rowCount(); ++row) {
        if (const QStandardItem* child = source.child(row))
            copy->appendRow(copyTree(*child, copies));
    }
    return copy;
}

MaterialItem* copiedMaterial(const QStandardItem& parent, const QStandardItem& source)
{
    // The new item is not appended to `parent` here; the caller decides where it goes.
    // `applyCategory` passes the category's row even for a copy that ends up inside a folder.
    MaterialItem* copy = MaterialItem::createMaterial(&parent);
    copy->setText(source.text());
    copy->setFileName(source.data(MaterialItem::FileNameRole).toString());
    copy->setImageSize(source.data(MaterialItem::ImageSizeRole).toSize());
    copy->setCloudId(source.data(MaterialItem::CloudIdRole).toLongLong());
    copy->setCloudUuid(source.data(MaterialItem::CloudUuidRole).toString());
    // A missing icon file gives an icon that shows nothing.
    copy->setIcon(QIcon(copy->iconPath()));
    return copy;
}

} // namespace

MaterialPreference::MaterialPreference(MaterialItemModel* target)
    : target_(target), scratch_(std::make_unique<MaterialItemModel>())
{
}

MaterialPreference::MaterialPreference(const MaterialPreference& other)
    : Preference(other), partner(other.partner), orlet(other.orlet), target_(other.target_),
      scratch_(std::make_unique<MaterialItemModel>())
{
    // Maps each entry of the other scratch tree to its copy, so that `items_` can be translated
    // below. Copying the pointers themselves would leave them dangling once `other` is destroyed
    // with its model.
    QHash<const QStandardItem*, QStandardItem*> copies;
    for (int row = 0; row < MaterialItem::categoryCount; ++row) {
        const QStandardItem* from = other.scratch_->item(row);
        QStandardItem* to = scratch_->item(row);
        for (int child = 0; from && to && child < from->rowCount(); ++child)
            to->appendRow(copyTree(*from->child(child), copies));
    }
    // Keeps the order of the original list. The cast relies on `clone()` giving a `MaterialItem`
    // for every imported material.
    for (MaterialItem* item : other.items_)
        items_.append(static_cast<MaterialItem*>(copies.value(item)));
}

// Defined where `MaterialItemModel` is a complete type, which `unique_ptr` needs in order to
// delete it.
MaterialPreference::~MaterialPreference() = default;

QString MaterialPreference::basePath() const
{
    return Preference::basePath() + QStringLiteral("materials/");
}

QJsonObject MaterialPreference::fetchRequestJson() const
{
    // Both flags are needed: `orlet` without `partner` sends the same empty request as an ordinary
    // set, and so does `partner` alone.
    if (partner && orlet)
        return QJsonObject{{QStringLiteral("zuvoCategory"), QStringLiteral("orlet")}};
    return QJsonObject();
}

void MaterialPreference::exportToJson(QJsonObject& json) const
{
    for (const TMaterialPreferenceKey& key : libraryKeys)
        json.insert(QLatin1String(key.key), exportCategory(target_ ? target_->item(key.category) : nullptr));
    json.insert(QStringLiteral("zuvoCategory"), QStringLiteral("orlet"));
}

int MaterialPreference::itemsCategory() const
{
    if (!partner)
        return MaterialItem::Item;
    return orlet ? MaterialItem::OrletItem : MaterialItem::ZuvoItem;
}

void MaterialPreference::importFromJson(const QJsonObject& json)
{
    for (const TMaterialPreferenceKey& key : libraryKeys) {
        // Only "items" is redirected for a partner set; tiles and tones land in their usual
        // categories. Whoever calls `applyCategory` afterwards has to name the category actually
        // filled here.
        const int category = key.category == MaterialItem::Item ? itemsCategory() : key.category;
        importCategory(json.value(QLatin1String(key.key)).toObject(), category);
    }
}

void MaterialPreference::importCategory(const QJsonObject& object, int category)
{
    auto* root = static_cast<MaterialItem*>(scratch_->item(category));
    if (!root)
        return;
    const QJsonArray groups = object.value(QStringLiteral("groups")).toArray();
    // The limit counts array positions, so an element that is no object still uses one up and
    // gives a folder with an empty name.
    for (qsizetype index = 0; index < groups.size() && index < maxGroups; ++index) {
        const QJsonObject group = groups.at(index).toObject();
        MaterialItem* folder =
            MaterialItem::createFolder(root, group.value(QStringLiteral("label")).toString().left(maxLabelLength));
        root->appendRow(folder);
        importMaterials(group.value(QStringLiteral("materials")).toArray(), *folder);
    }
    // Materials outside folders come last, so they are the first of a category to be lost when the
    // limit is reached.
    importMaterials(object.value(QStringLiteral("materials")).toArray(), *root);
}

void MaterialPreference::importMaterials(const QJsonArray& list, MaterialItem& parent)
{
    for (const QJsonValue& element : list) {
        // `items_` is never emptied, so the limit spans folders, categories and repeated imports.
        // With 6000 items and 3000 tiles already made, only the first 1000 tones are added; later
        // folders are still created but stay empty.
        if (items_.size() >= maxMaterials)
            return;
        const QJsonObject material = element.toObject();
        MaterialItem* item = MaterialItem::createMaterial(&parent);
        item->setText(material.value(QStringLiteral("label")).toString().left(maxLabelLength));
        item->setCloudId(jsonInteger(material, QStringLiteral("id")));
        item->setCloudUuid(QString());
        parent.appendRow(item);
        items_.append(item);
    }
}

void MaterialPreference::applyCategory(int category)
{
    if (!target_)
        return;
    QStandardItem* panel = target_->item(category);
    QStandardItem* scratch = scratch_->item(category);
    if (!panel || !scratch)
        return;
    // The category number is stored on both rows before any entry is created or copied beneath the
    // panel's row.
    panel->setData(category, MaterialItem::CategoryRole);
    scratch->setData(category, MaterialItem::CategoryRole);
    const QString folder = MaterialItem::libraryRoot() + QLatin1Char('/') + MaterialItem::categoryName(category);
    for (const char* sub : {"", "/icons", "/previews"})
        QDir().mkpath(folder + QLatin1String(sub));
    // One write of the category afterwards, by the caller, in place of one per copied entry.
    const bool held = std::exchange(target_->savingHeld, true);
    // Entries are copied, not moved, so the pointers in `items_` stay valid and a second call adds
    // the same entries again.
    for (int row = 0; row < scratch->rowCount(); ++row) {
        const QStandardItem* entry = scratch->child(row);
        if (isKind(entry, MaterialItem::FolderKind)) {
            MaterialItem* copy = MaterialItem::createFolder(panel, entry->text());
            // The row is looked up afresh for each folder, since every insertion pushes the
            // materials down. With two folders and then materials, the first new folder goes to
            // row 2 and the next to row 3.
            panel->insertRow(MaterialItemModel::firstMaterialRow(panel), copy);
            for (int inner = 0; inner < entry->rowCount(); ++inner) {
                if (isKind(entry->child(inner), MaterialItem::MaterialKind))
                    copy->appendRow(copiedMaterial(*panel, *entry->child(inner)));
            }
        } else if (isKind(entry, MaterialItem::MaterialKind)) {
            panel->appendRow(copiedMaterial(*panel, *entry));
        }
    }
    // Puts back the earlier value, not plain false, so a caller that already held saving still
    // holds it after this call.
    target_->savingHeld = held;
}

} // namespace Kesv
