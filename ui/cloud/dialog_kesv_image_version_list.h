#pragma once

#include <QDialog>

#include <memory>

class KesvApiError;
class KesvApiProxy;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace Kesv {
class ImageBase;
class ImageVersionList;
} // namespace Kesv

// The versions of a cloud image, one page of 100 at a time, newest as the service orders them; the
// chosen version opens as a canvas or in the reference window.
class DialogKesvImageVersionList : public QDialog {
    Q_OBJECT

public:
    // The image is not owned.
    explicit DialogKesvImageVersionList(Kesv::ImageBase* image, QWidget* parent = nullptr);
    ~DialogKesvImageVersionList() override;

    // After acceptance: the chosen version, and whether it opens in the reference window.
    int currentVersionNumber() const { return currentVersionNumber_; }
    bool openAsReferenceChosen() const { return openAsReference_; }

    QTableView* tableView = nullptr;
    QLabel* label_page = nullptr;
    QToolButton* button_prevPage = nullptr;
    QToolButton* button_nextPage = nullptr;
    QPushButton* button_openVersion = nullptr;
    QPushButton* button_openAsReference = nullptr;

public slots:
    void loadImageVersionList();
    void openVersion();
    void openAsReference();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onVersionListFetchFinished(KesvApiError* error, KesvApiProxy* proxy);
    void selectVersion();

private:
    int pageCount() const;

    Kesv::ImageBase* image_;
    QStandardItemModel* model_;
    std::unique_ptr<Kesv::ImageVersionList> versions_;
    KesvApiProxy* running_ = nullptr;
    bool firstShow_ = true;
    int requestedPage_ = 1;
    int versionCount_ = 0;
    int currentVersionNumber_ = -1;
    bool openAsReference_ = false;
};
