#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

#include "ui/kesvmodel/kesv_library.h"

class KesvFileDownloadProxy;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class WidgetKesvLibraryBookItem;
class WidgetKesvLibraryPageItem;

// The pages of one book of the tutorial library under the book's banner, each marked when the library
// folder holds a download of it. A page opens its detail; an accepted detail accepts the list.
class DialogKesvLibraryPageList : public QDialog {
    Q_OBJECT

public:
    static constexpr int bannerSide = 480;

    // The book is copied; the caller keeps its own.
    explicit DialogKesvLibraryPageList(const Kesv::KesvLibraryBook* book, QWidget* parent = nullptr);
    ~DialogKesvLibraryPageList() override;

    // The rows in the book's order.
    const QList<WidgetKesvLibraryPageItem*>& items() const { return items_; }

    QLabel* label_title = nullptr;
    QLabel* label_headerImage = nullptr;

public slots:
    void itemClick(Kesv::KesvLibraryPage* page);
    void bannerDownloaded();

private:
    // The rows' thumbnails and the banner, once, after the dialog is up.
    void startDownloads();

    std::unique_ptr<Kesv::KesvLibraryBook> book_;
    Kesv::KesvLibraryImageFile banner_;
    QPointer<KesvFileDownloadProxy> bannerDownload_;
    QList<WidgetKesvLibraryPageItem*> items_;
};

// The entry of the tutorial library: one row per book, the library's request page, the library folder's
// settings and the folder itself in the system's file browser. A book opens its page list; an accepted
// page list accepts this dialog.
class DialogKesvLibraryBookList : public QDialog {
    Q_OBJECT

public:
    // The index is copied; the caller keeps its own.
    explicit DialogKesvLibraryBookList(const Kesv::KesvLibraries* libraries, QWidget* parent = nullptr);

    const QList<WidgetKesvLibraryBookItem*>& items() const { return items_; }

    QToolButton* button_settings = nullptr;
    QLabel* label_title = nullptr;
    QPushButton* button_request = nullptr;
    QPushButton* button_open_data_dir = nullptr;

public slots:
    void onItemClicked(Kesv::KesvLibraryBook* book);
    void onRequestButtonClicked();
    void onSettingsButtonClicked();
    void onOpenDataDirButtonClicked();

private:
    std::vector<std::unique_ptr<Kesv::KesvLibraryBook>> books_;
    QString requestPageUrl_;
    QList<WidgetKesvLibraryBookItem*> items_;
};
