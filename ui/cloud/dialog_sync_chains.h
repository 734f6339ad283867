#pragma once

#include <QString>

#include <cstddef>
#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class Material;
class ResourceBase;
} // namespace Kesv

// The chain both set downloads run: the set is read; then each of its entries in turn has its material
// read and, unless what the material says completes the entry, the material's file downloaded and
// stored. Accepted once every entry is stored; rejected on the first failure (shown) or on Cancel. The
// derived dialog says which entries the set has and how each is stored.
class DialogSyncDown : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    ~DialogSyncDown() override;

protected:
    // What the material of an entry leaves to do once read.
    enum class TEntryNext { stored, download, failed };

    // The set is not owned. The account texts are shown while the set is read and while its materials
    // are.
    DialogSyncDown(Kesv::ResourceBase* set, int setText, int materialsText, QWidget* parent);

    void startNetworkAccess() override;
    // Before the set is read.
    virtual void prepareEntries() {}
    // Once the set is read: how many of its entries are brought down.
    virtual size_t entryCount() = 0;
    // The call that reads the material of the entry into material_.
    virtual KesvApiProxy* newMaterialFetch(size_t entry) = 0;
    // The material of the entry is read; failed has already rejected the dialog.
    virtual TEntryNext materialFetched(size_t entry) = 0;
    // The material's file lies at `downloaded`; false has already rejected the dialog.
    virtual bool storeDownload(size_t entry, const QString& downloaded) = 0;

    // The material of the current entry.
    std::unique_ptr<Kesv::Material> material_;

private slots:
    void onGetPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onMaterialFetchFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onDownloadFileFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    // The next entry's material, or the end.
    void fetchNextMaterial();
    void completeCurrent();

    Kesv::ResourceBase* set_;
    int materialsText_;
    size_t count_ = 0;
    size_t current_ = 0;
};

// The chain both set uploads run for each new material: it is created on the service (with the
// description of its picture when it has one), the picture's bytes are sent where the creation's reply
// says, and the creation is confirmed. The derived dialog says what follows; it holds the uploads and
// drops the running call before they go.
class DialogSyncUp : public DialogNetworkProgressAccess {
    Q_OBJECT

protected:
    // One new material on its way with what its calls carry.
    struct TMaterialUpload {
        std::unique_ptr<Kesv::Material> material;
        // The picture's description, released once the creation has answered; none for a script.
        std::unique_ptr<Kesv::ImageFile> imageFile;
        // Where the picture's bytes go, from the creation's reply.
        std::unique_ptr<Kesv::FileUploadInfo> uploadInfo;
        // The picture must go up: a creation reply without a place for its bytes fails. Otherwise the
        // service may want none, and the material is created as it is.
        bool pictureRequired = false;
        // What the material was created as: later replies may rename it, never retype or renumber it.
        int createdType = 0;
        qint64 createdId = -1;
    };
    // How a material came to be created.
    enum class TCreated { withoutPicture, ready, notReady };

    using DialogNetworkProgressAccess::DialogNetworkProgressAccess;

    // Sends the creation of the material; the upload stays the derived dialog's until it is created.
    void uploadMaterial(TMaterialUpload& upload);
    // The material is numbered and its picture, when it went, is in.
    virtual void materialCreated(TMaterialUpload& upload, TCreated created) = 0;
    // A reply that leaves the material without an id of the service is not one to go on with: false,
    // the dialog rejected.
    bool hasServiceId(const Kesv::Material& material);
    // A new material of the type, the owner's alone.
    static std::unique_ptr<Kesv::Material> newPrivateMaterial(int type, qint64 ownerId, const QString& title);
    // Writes the set (not owned) as the user's own: accepted once it is written, rejected with the
    // failure shown when not.
    void putPreference(Kesv::ResourceBase* set);
    // The set's writing has ended, whether it was written or not.
    virtual void preferencePut() {}

private slots:
    void onCreateFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onUploadFileFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onCreateCompleteFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onPutPreferenceFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    TMaterialUpload* upload_ = nullptr;
};
