#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "ui/kesvmodel/kesv_library.h"

class KesvFileDownloadProxy;
class QLabel;
class QPushButton;

// One lesson of the tutorial library: its title, thumbnail and description, its web page and video, and
// its model document, downloaded into the library folder under a stamped name and opened as a canvas, or
// the newest earlier download opened again. Ends Accepted once a document was handed to the opener.
class DialogKesvLibraryPageDetail : public QDialog {
    Q_OBJECT

public:
    static constexpr int thumbnailSide = 388;
    // Tries for a free name when a download's stamp is taken: one millisecond later each time.
    static constexpr int maxStampTries = 1000;

    // The page is copied; the caller keeps its own.
    explicit DialogKesvLibraryPageDetail(const Kesv::KesvLibraryPage* page, QWidget* parent = nullptr);
    ~DialogKesvLibraryPageDetail() override;

    // The local time a download is stamped with; tests fix it.
    std::function<QDateTime()> currentTime;
    // The file name (without folder) of the newest earlier download, empty when there is none.
    const QString& recentFile() const { return recentFile_; }

    QLabel* label_title = nullptr;
    QLabel* label_thumbnail = nullptr;
    QLabel* label_description = nullptr;
    QPushButton* button_open_web_site = nullptr;
    QPushButton* button_watch_video = nullptr;
    QPushButton* button_recent = nullptr;
    QPushButton* button_download = nullptr;

public slots:
    void onDownloadButtonClick();
    void onRecentButtonClick();
    void onOpenWebSiteButtonClick();
    void onWatchVideoButtonClick();
    void thumbDownloaded();

private:
    // Shows the thumbnail from its copy, or downloads it; once, after the dialog is up.
    void showThumbnail();
    void setThumbnail(const QString& path);
    // The downloaded file moved into the folder under a fresh stamped name; empty when that failed.
    QString moveIntoLibrary(const QString& source, const QString& folder) const;
    void openAndAccept(const QString& path);

    std::unique_ptr<Kesv::KesvLibraryPage> page_;
    QPointer<KesvFileDownloadProxy> thumbnailDownload_;
    QString recentFile_;
};
