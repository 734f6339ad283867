#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>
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

// The versions of a cloud image, one page of 100 at a time in the order the service gives them, in
// fifteen columns; the selected version stays selected across refills while the page holds it. The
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
    // Where the relative creation times take "now" from; the current time when none is set.
    void setNowSource(std::function<QDateTime()> now) { now_ = std::move(now); }

    QTableView* tableView = nullptr;
    QLabel* label_page = nullptr;
    QToolButton* button_firstPage = nullptr;
    QToolButton* button_prevPage = nullptr;
    QToolButton* button_nextPage = nullptr;
    QToolButton* button_lastPage = nullptr;
    // Checked: every column but the update summary; unchecked: the check mark and the summary only.
    QToolButton* button_tableViewFullColumn = nullptr;
    QPushButton* button_openVersion = nullptr;
    QPushButton* button_openAsReference = nullptr;

public slots:
    void loadImageVersionList();
    void openVersion();
    void openAsReference();
    void onFirstPageClicked();
    void onPrevPageClicked();
    void onNextPageClicked();
    void onLastPageClicked();
    void tableViewFullColumnButtonToggled();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onVersionListFetchFinished(KesvApiError* error, KesvApiProxy* proxy);
    void selectVersion();

private:
    int pageCount() const;
    void updatePaging();

    Kesv::ImageBase* image_;
    QStandardItemModel* model_;
    std::unique_ptr<Kesv::ImageVersionList> versions_;
    KesvApiProxy* running_ = nullptr;
    bool firstShow_ = true;
    int requestedPage_ = 1;
    int versionCount_ = 0;
    int currentPage_ = 0;
    std::function<QDateTime()> now_;
    int currentVersionNumber_ = -1;
    bool openAsReference_ = false;
};
