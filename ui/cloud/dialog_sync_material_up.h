#pragma once

#include <QPersistentModelIndex>

#include <memory>
#include <vector>

#include "ui/cloud/dialog_sync_chains.h"

class MaterialItemModel;

namespace Kesv {
class MaterialPreference;
} // namespace Kesv

// Puts the material library into the user's cloud storage: every material of the item, tone and tile
// categories (and of their folders) that was never uploaded and whose file is there is created on the
// service with its picture, waited for until the service has taken it, and given its cloud id and file
// uuid, its category's list written; then the whole arrangement is put as the user's own material set.
// Accepted once the set is written; rejected on the first failure (shown) or on Cancel, when the
// materials recorded so far keep their ids.
class DialogSyncMaterialUp : public DialogSyncUp {
    Q_OBJECT

public:
    // The panel's model; not owned.
    explicit DialogSyncMaterialUp(MaterialItemModel* model, QWidget* parent = nullptr);
    ~DialogSyncMaterialUp() override;

protected:
    void startNetworkAccess() override;
    // A material whose picture went is asked for until the service has taken it in; then it is
    // recorded.
    void materialCreated(TMaterialUpload& upload, TCreated created) override;

private slots:
    void onPollFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    struct TNewMaterial {
        QPersistentModelIndex index;
        int materialType;
    };
    void collectNewMaterials(int category, int materialType);
    void createNextMaterial();
    void pollMaterial();
    void recordMaterial();
    void writePreference();

    MaterialItemModel* model_;
    std::vector<TNewMaterial> pending_;
    size_t current_ = 0;
    TMaterialUpload upload_;
    std::unique_ptr<Kesv::MaterialPreference> preference_;
};
