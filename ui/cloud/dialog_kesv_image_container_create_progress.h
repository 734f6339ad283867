#pragma once

#include <QDialog>

#include <memory>

#include "ui/cloud/cloud_call_chain.h"

class KesvApiError;
class KesvApiProxy;
class QLabel;
class QProgressBar;

namespace Kesv {
class ImageBase;
class ImageContainerBase;
} // namespace Kesv

namespace tolv {
class MsecTimer;
} // namespace tolv

// Creates a new project on the service and then its first items, one call at a time: a cover, then the
// pages. While the service answers that the project is still being made, it asks again each wait.
class DialogKesvImageContainerCreateProgress : public QDialog {
    Q_OBJECT

public:
    // The project is not owned; the creation reply is read into it, so that it carries its id.
    DialogKesvImageContainerCreateProgress(Kesv::ImageContainerBase* project, int pageCount, bool withCover,
                                           QWidget* parent = nullptr);
    ~DialogKesvImageContainerCreateProgress() override;

    // Milliseconds between two asks while the service is still making the project.
    static constexpr int retryWaitMsec = 1000;

    QLabel* label_message = nullptr;
    QProgressBar* progressBar = nullptr;

public slots:
    // Aborts the running call and ends with 0.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void createContainer();
    // Asks for the project again after a wait.
    void fetchContainer();
    void onContainerCreated(KesvApiError* error, KesvApiProxy* proxy);
    void createItem();
    void onItemCreated(KesvApiError* error, KesvApiProxy* proxy);

private:
    void step(const QString& message);
    void run(KesvApiProxy* proxy, void (DialogKesvImageContainerCreateProgress::*slot)(KesvApiError*, KesvApiProxy*));
    // Ends the call that reported; false when it is not the running one.
    bool finishRunning(KesvApiProxy* proxy);

    Kesv::ImageContainerBase* project_;
    int pageCount_;
    int coverCount_;
    int createdCount_ = 0;
    // The wait between asks, on the injectable clock.
    tolv::MsecTimer* waitTimer_;
    bool started_ = false;
    CloudCallChain calls_;
    // The copy a wait fetches into, and the item whose creation runs.
    std::unique_ptr<Kesv::ImageContainerBase> fetched_;
    std::unique_ptr<Kesv::ImageBase> currentItem_;
};
