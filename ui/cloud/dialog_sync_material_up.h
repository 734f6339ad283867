#pragma once

#include <QPersistentModelIndex>

#include <memory>
#include <vector>

#include "ui/cloud/dialog_network_progress_access.h"
#include "ui/kesv/cloud_poll.h"

class MaterialItemModel;

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class Material;
class MaterialPreference;
} // namespace Kesv

// Puts the material library into the user's cloud storage: every material of the item, tone and tile
// categories (and of their folders) that was never uploaded and whose file is there is created on the
// service with its picture, waited for until the service has taken it, and given its cloud id and file
// uuid, its category's list written; then the whole arrangement is put as the user's own material set.
// Accepted once the set is written; rejected on the first failure (shown) or on Cancel, when the
// materials recorded so far keep their ids.
class DialogSyncMaterialUp : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // The panel's model; not owned.
    explicit DialogSyncMaterialUp(MaterialItemModel* model, QWidget* parent = nullptr);
    ~DialogSyncMaterialUp() override;

public slots:
    void reject() override;

protected:
    void startNetworkAccess() override;

private slots:
    void onCreateFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onUploadFileFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onCreateCompleteFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onPollFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onPutPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    struct TNewMaterial {
        QPersistentModelIndex index;
        int materialType;
    };
    void collectNewMaterials(int category, int materialType);
    void createNextMaterial();
    void pollMaterial();
    void recordMaterial();
    void putPreference();

    MaterialItemModel* model_;
    std::vector<TNewMaterial> pending_;
    size_t current_ = 0;
    std::unique_ptr<Kesv::Material> material_;
    std::unique_ptr<Kesv::ImageFile> file_;
    std::unique_ptr<Kesv::FileUploadInfo> info_;
    std::unique_ptr<Kesv::MaterialPreference> preference_;
    qint64 createdId_ = -1;
    int createdType_ = 0;
    // A material the service is still taking in is asked for again after waits that grow, until the
    // poll's deadline; the timer runs on the injectable clock.
    CloudPoll poll_;
    tolv::MsecTimer* pollTimer_;
};
