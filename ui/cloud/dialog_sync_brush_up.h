#pragma once

#include <QFutureWatcher>
#include <QString>

#include <memory>
#include <vector>

#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_chains.h"

namespace Kesv {
class BrushPreference;
class Material;
} // namespace Kesv

struct TBrushUpFiles;

// Saves the brush list to the service as the user's own set. Every brush that needs a file of its own (a
// tip picture or a script) and has no cloud material yet becomes a private brush material: its setting,
// plus its tip picture or its script. Each new material's id (and its file's uuid) is recorded on the
// brush and the list saved, so the brush is not sent again. Built-in brushes the service already holds
// get their fixed ids instead. Then, once the service has finished every new material, the whole list
// with its groups is written as the set; brushes that needed a material and have none are left out.
// Accepted once the set is written; rejected on the first failure (shown) or on Cancel, with the brushes
// recorded before it staying recorded. The brushes' files are read, described and hashed off the GUI
// thread before the first call; Cancel meanwhile drops what that reading makes.
class DialogSyncBrushUp : public DialogSyncUp {
    Q_OBJECT

public:
    // The service's own materials of the built-in brushes.
    static constexpr qint64 builtInTipId = 201829;
    static constexpr qint64 builtInGPenId = 201830;
    static constexpr qint64 builtInRoundPenId = 201831;
    static constexpr qint64 builtInSymmetryId = 440462;

    // The brush folders lie in the data folder; new materials belong to the team.
    DialogSyncBrushUp(TBrushUploadSource source, const QString& dataFolder, qint64 ownerTeamId,
                      QWidget* parent = nullptr);
    ~DialogSyncBrushUp() override;

    // From the wait for the new materials until the set has been written or that wait failed.
    bool uploadingPreference() const { return uploadingPreference_; }
    // Drops the running call and the wait for the new materials.
    void stop();

signals:
    void syncBrushUpFinished();

public slots:
    void reject() override;

protected:
    void startNetworkAccess() override;
    // The brush is recorded with its material; a material the service has not finished is asked for
    // before the set is written.
    void materialCreated(TMaterialUpload& upload, TCreated created) override;
    void preferencePut() override;

private slots:
    void onPollFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onFilesRead();

private:
    // One brush on its way to the service as a material.
    struct TBrushUpload : TMaterialUpload {
        size_t index = 0;
    };

    // Records a built-in brush at once with its fixed id; true when the brush at the index is one.
    bool recordBuiltIn(size_t index);
    // Queues the material of the brush at the index with what was read of its files, unless it gets
    // none: a tip picture that is missing or does not read, a script that is missing, empty or does not
    // run.
    void createMaterial(TBrushUpFiles& files);
    void createNextMaterial();
    // The current brush is recorded with its material; on to the next.
    void finishCurrent();
    // Every material call has ended: the set waits for the new materials, then is written.
    void beginPreference();
    void pollNext();
    void writePreference();
    void recordBrush(size_t index, qint64 id, const Kesv::Material* material);

    TBrushUploadSource source_;
    QString bitmapFolder_;
    QString scriptFolder_;
    qint64 ownerTeamId_;
    // The reading of the brushes' files before the first call.
    QFutureWatcher<std::shared_ptr<std::vector<TBrushUpFiles>>> filesRead_;
    std::vector<TBrushUpload> uploads_;
    size_t current_ = 0;
    // Materials the service had not finished when their creation was confirmed.
    std::vector<qint64> pendingMaterialIds_;
    // The place in pendingMaterialIds_ asked about in the running round; -1 between rounds.
    int pollCursor_ = -1;
    std::unique_ptr<Kesv::Material> polled_;
    std::unique_ptr<Kesv::BrushPreference> preference_;
    bool uploadingPreference_ = false;
};
