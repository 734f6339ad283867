#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "ui/cloud/dialog_network_progress_access.h"

namespace Kesv {
class BrushPreference;
class Material;
} // namespace Kesv

// Brings a brush set of the service onto this machine: the set is read, and every brush that has a
// cloud material of its own gets that material's script or tip picture stored in the brush folders under
// a name made of the time, the material id and the file's uuid; the brush records then name those files.
// Accepted once every material is stored; rejected on the first failure (shown) or on Cancel. It touches
// no brush panel: its caller merges the set after acceptance.
class DialogSyncBrushDown : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // The set is not owned; its folder names which set is read. The brush folders lie in the data folder.
    DialogSyncBrushDown(Kesv::BrushPreference* preference, const QString& dataFolder, QWidget* parent = nullptr);
    ~DialogSyncBrushDown() override;

protected:
    void startNetworkAccess() override;

private slots:
    void onGetPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onMaterialFetchFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onDownloadFileFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    // The next brush whose material is to be stored, or the end.
    void fetchNextMaterial();

    Kesv::BrushPreference* preference_;
    QString bitmapFolder_;
    QString scriptFolder_;
    std::vector<size_t> pending_;
    size_t current_ = 0;
    std::unique_ptr<Kesv::Material> material_;
};
