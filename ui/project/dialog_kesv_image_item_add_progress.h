#pragma once

#include "ui/kesv/cloud_poll.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class ICanvasHost;
class KesvApiError;
class WidgetChild;

namespace Kesv {
class FileBase;
class ImageContainerBase;
class ImageItemBase;
} // namespace Kesv

namespace tolv {
class MsecTimer;
}

// The wait while a new page is made on the service and its canvas opened. The item is created first;
// while the service answers that it is still busy ("R..."), the item is asked for again after a wait
// that grows under a deadline. Then each variant opens the page's canvas with its own first picture.
class DialogKesvImageItemAddProgressBase : public DialogNetworkAccess {
    Q_OBJECT

public:
    ~DialogKesvImageItemAddProgressBase() override;

    // Where canvases are made and files opened; the caller sets it before exec.
    void setCanvasHost(ICanvasHost* host) { host_ = host; }
    // The canvas opened for the item, or null; it lives in the host's document area.
    WidgetChild* resultCanvas() const { return resultCanvas_; }
    Kesv::ImageItemBase* item() const { return item_; }
    Kesv::ImageContainerBase* container() const { return container_; }

public slots:
    void reject() override;
    void createItem();

protected:
    DialogKesvImageItemAddProgressBase(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item, QWidget* parent);
    void startNetworkAccess() override { createItem(); }
    // The variant's step once the service holds the item.
    virtual void afterItemCreated() = 0;
    // A canvas of the project's page size for the item, linked to it.
    void createBlankCanvas();
    // Opens the file in a new canvas through the host; null when it did not open.
    WidgetChild* openCanvas(const QString& path);
    // Links the canvas to the item at its latest version and keeps it as the result.
    void keepCanvas(WidgetChild* canvas);
    // The error shown, then the dialog ends with 0.
    void failWith(KesvApiError* error);

private:
    // The answers to the create and to each ask after it (a null error on success).
    void onItemCreated(KesvApiError* error);
    void onItemPolled(KesvApiError* error);
    // The item's step runs on success and a refusal ends the dialog. True only for a busy answer, which
    // the caller follows with another ask.
    bool settleAnswer(KesvApiError* error);
    // Asks for the item again, under the id the service gave it (a busy answer may have emptied it).
    void askAgain();
    // The next ask after the poll's wait, or the last answer shown once the deadline has passed.
    void pollLater(KesvApiError* error);

    Kesv::ImageContainerBase* container_;
    Kesv::ImageItemBase* item_;
    ICanvasHost* host_ = nullptr;
    WidgetChild* resultCanvas_ = nullptr;
    CloudPoll poll_;
    tolv::MsecTimer* pollTimer_;
    qint64 createdId_ = -1;
    bool cancelled_ = false;
};

// A blank page of the project's size.
class DialogKesvImageItemAddProgressNone : public DialogKesvImageItemAddProgressBase {
    Q_OBJECT

public:
    DialogKesvImageItemAddProgressNone(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item,
                                       QWidget* parent = nullptr);

protected:
    void afterItemCreated() override;
};

// A page the service made as a copy of another image: its latest version's document is opened, or a
// blank page while the copy has no files yet.
class DialogKesvImageItemAddProgressCloud : public DialogKesvImageItemAddProgressBase {
    Q_OBJECT

public:
    DialogKesvImageItemAddProgressCloud(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item,
                                        QWidget* parent = nullptr);

public slots:
    void fetchFile();
    void openFile(Kesv::FileBase* file);

protected:
    void afterItemCreated() override { fetchFile(); }
};

// A page whose first picture is a local file, opened as it is; one wider or taller than a cloud save
// takes still opens, with a warning.
class DialogKesvImageItemAddProgressFile : public DialogKesvImageItemAddProgressBase {
    Q_OBJECT

public:
    DialogKesvImageItemAddProgressFile(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item,
                                       const QString& localFilePath, QWidget* parent = nullptr);

protected:
    void afterItemCreated() override;

private:
    QString localFilePath_;
};
