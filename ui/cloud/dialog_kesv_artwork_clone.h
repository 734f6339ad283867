#pragma once

#include <functional>
#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

class DialogFileSaveCloud;
class KesvApiError;

namespace Kesv {
class Artwork;
class ArtworkBase;
} // namespace Kesv

// Copies a cloud illustration or comic into a new artwork: fetches the source whole, asks for the copy's
// title, description and team in the cloud save form, creates the copy on the service and, while the
// service is still making it, asks again (a second at first, backing off, within a deadline). Accepted
// once the copy exists; a failure is shown, and a cancelled form or Cancel rejects without creating more.
class DialogKesvArtworkClone : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // A null source leaves nothing to copy: the dialog rejects as soon as it is shown.
    explicit DialogKesvArtworkClone(const Kesv::Artwork& source, QWidget* parent = nullptr);
    ~DialogKesvArtworkClone() override;

    // Runs the save form; tests answer it in place of the user.
    std::function<int(DialogFileSaveCloud& form)> formRunner;

    // The working copy: the source's record until the form, then the new artwork.
    const Kesv::ArtworkBase* workingCopy() const { return copy_.get(); }

public slots:
    void fetched();
    void created(KesvApiError* error);
    void polled(KesvApiError* error);

protected:
    void startNetworkAccess() override;

private:
    void fetchSource();
    // Asks for the copy as the service holds it now.
    void pollCopy();

    std::unique_ptr<Kesv::ArtworkBase> copy_;
    // The new artwork's id while the service makes it; each ask reads into the copy under it.
    qint64 newId_ = -1;
};
