#pragma once

#include <memory>

#include "ui/cloud/dialog_network_progress_access.h"

class KesvApiError;

namespace Kesv {
class ImageBase;
class ImageContainerBase;
} // namespace Kesv

// Creates a new project on the service and then its first items, one call at a time: a cover, then the
// pages. While the service answers that the project is still being made, it asks again after waits that
// grow, until the poll's deadline; then the service's last answer is shown and the dialog ends with 0.
class DialogKesvImageContainerCreateProgress : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    // The project is not owned; the creation reply is read into it, so that it carries its id.
    DialogKesvImageContainerCreateProgress(Kesv::ImageContainerBase* project, int pageCount, bool withCover,
                                           QWidget* parent = nullptr);
    ~DialogKesvImageContainerCreateProgress() override;

protected:
    void startNetworkAccess() override;

private slots:
    void createContainer();
    void onContainerCreated(KesvApiError* error);
    void createItem();
    void onItemCreated();

private:
    // Asks for the project as the service holds it now.
    void fetchContainer();

    Kesv::ImageContainerBase* project_;
    int pageCount_;
    int coverCount_;
    int createdCount_ = 0;
    // The copy a wait fetches into, and the item whose creation runs.
    std::unique_ptr<Kesv::ImageContainerBase> fetched_;
    std::unique_ptr<Kesv::ImageBase> currentItem_;
};
