#pragma once

#include <QHash>
#include <QString>

#include "ui/cloud/dialog_sync_chains.h"

class MaterialItem;
class MaterialItemModel;

namespace Kesv {
class MaterialPreference;
} // namespace Kesv

// Brings a material set of the service into the library's folders: the set is read into the document's
// scratch tree, and every material it names is read from the service; one whose file the panel already
// holds in the same category (or this run placed there) takes that file, any other has its file
// downloaded into its category's folder under a name made of the time, the material id and the file's
// uuid, with its icon and preview. Accepted once every material is complete; rejected on the first failure (shown) or
// on Cancel. It changes no panel entry: its caller copies the categories after acceptance.
class DialogSyncMaterialDown : public DialogSyncDown {
    Q_OBJECT

public:
    // Neither is owned; the document's folder and partner marks name which set is read.
    DialogSyncMaterialDown(MaterialItemModel* localModel, Kesv::MaterialPreference* preference,
                           QWidget* parent = nullptr);

protected:
    void prepareEntries() override;
    size_t entryCount() override;
    KesvApiProxy* newMaterialFetch(size_t entry) override;
    TEntryNext materialFetched(size_t entry) override;
    bool storeDownload(size_t entry, const QString& downloaded) override;

private:
    // The panel's materials of a category, and of its folders, by their category and the uuid of their
    // cloud file; the first of a uuid wins.
    void collectLocalMaterials(int category);
    void rememberMaterial(const MaterialItem& item);

    MaterialItemModel* localModel_;
    Kesv::MaterialPreference* preference_;
    // The materials whose files are in the library, the panel's and those this run placed, by their
    // category and their file's uuid.
    QHash<QString, const MaterialItem*> localMaterials_;
};
