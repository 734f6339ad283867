#pragma once

#include <QString>

#include <vector>

#include "ui/cloud/dialog_sync_chains.h"

namespace Kesv {
class BrushPreference;
} // namespace Kesv

// Brings a brush set of the service onto this machine: the set is read, and every brush that has a
// cloud material of its own gets that material's script or tip picture stored in the brush folders under
// a name made of the time, the material id and the file's uuid; the brush records then name those files.
// Accepted once every material is stored; rejected on the first failure (shown) or on Cancel. It touches
// no brush panel: its caller merges the set after acceptance.
class DialogSyncBrushDown : public DialogSyncDown {
    Q_OBJECT

public:
    // The set is not owned; its folder names which set is read. The brush folders lie in the data folder.
    DialogSyncBrushDown(Kesv::BrushPreference* preference, const QString& dataFolder, QWidget* parent = nullptr);

protected:
    size_t entryCount() override;
    KesvApiProxy* newMaterialFetch(size_t entry) override;
    TEntryNext materialFetched(size_t entry) override;
    bool storeDownload(size_t entry, const QString& downloaded) override;

private:
    Kesv::BrushPreference* preference_;
    QString bitmapFolder_;
    QString scriptFolder_;
    // The brushes with a material of their own, by their place in the set.
    std::vector<size_t> pending_;
};
