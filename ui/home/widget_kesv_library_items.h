#pragma once

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_library.h"

class ClickableWidget;
class QLabel;

// Where the library's pictures are downloaded to: the run's network folder.
QString libraryDownloadFolder();
// The download of a picture of the library (thumbnail or banner) into a descriptor the caller keeps
// alive until the download ends or is dropped, made below the owner and sent: its success reaches
// `downloaded` while the owner lives, a failure ends it quietly. Null when nothing went out.
template <class Downloaded>
KesvFileDownloadProxy* startLibraryDownload(Kesv::FileBase& file, QObject* owner, Downloaded downloaded)
{
    return kesvCall<KesvEndpoint::FileDownload>(
        owner, {&file, libraryDownloadFolder()},
        [downloaded](KesvResultOf<KesvEndpoint::FileDownload> result) {
            if (result)
                downloaded();
        },
        {}, [&file](KesvFileDownloadProxy& call) { call.setBaseName(file.cacheBaseName()); });
}
// Ends a running download without letting it report back (an aborted reply finishes inside the abort),
// and lets it go; the pointer is empty afterwards.
void dropLibraryDownload(QPointer<KesvFileDownloadProxy>& download);
// The downloaded picture fitted into the box, decoded within the bounds of outside pictures; null when
// the file is missing or no picture.
QPixmap libraryPicture(const QString& path, const QSize& box);
// The library's fonts differ only in their point sizes.
void setLibraryPointSize(QWidget* widget, int points);

// The common part of a book's and a page's row: the thumbnail, the title and the clickable area.
class WidgetKesvLibraryItemBase : public QWidget {
    Q_OBJECT

public:
    static constexpr int thumbnailSide = 128;

    ~WidgetKesvLibraryItemBase() override;

    ClickableWidget* widget = nullptr;
    QLabel* label_thumbnail = nullptr;
    QLabel* label_title = nullptr;

public slots:
    // Starts the thumbnail download anew; a row without a thumbnail keeps its placeholder.
    void downloadThumbnail();
    void thumbDownloaded();

protected:
    // The row keeps its own copy of the thumbnail's descriptor, which the download fills.
    WidgetKesvLibraryItemBase(const QString& objectName, const Kesv::KesvLibraryImageFile& thumbnail, QWidget* parent);
    // A badge label of the colour with the text, 8 points, shown when the flag is set.
    QLabel* addBadge(const QString& text, const char* colour, bool shown, QWidget* parent);

private:
    Kesv::KesvLibraryImageFile thumbnail_;
    QPointer<KesvFileDownloadProxy> download_;
};

// One book of the library's book list: thumbnail, title and the beginner, popular and new badges.
class WidgetKesvLibraryBookItem : public WidgetKesvLibraryItemBase {
    Q_OBJECT

public:
    // The book is not owned and outlives the row.
    explicit WidgetKesvLibraryBookItem(Kesv::KesvLibraryBook* book, QWidget* parent = nullptr);

    QLabel* label_beginner = nullptr;
    QLabel* label_popular = nullptr;
    QLabel* label_new = nullptr;

signals:
    void itemClick(Kesv::KesvLibraryBook* book);

public slots:
    void onClick();

private:
    Kesv::KesvLibraryBook* book_;
};

// One page of a book's page list: thumbnail, title with the downloaded mark, the popular and new badges
// and, for a page that needs a login while nobody is signed in, "Login Required".
class WidgetKesvLibraryPageItem : public WidgetKesvLibraryItemBase {
    Q_OBJECT

public:
    WidgetKesvLibraryPageItem(const Kesv::KesvLibraryPage& page, bool downloaded, QWidget* parent = nullptr);

    QLabel* label_needlogin = nullptr;
    QLabel* label_downloaded = nullptr;
    QLabel* label_popular = nullptr;
    QLabel* label_new = nullptr;

signals:
    // The row's own copy, valid while the row lives.
    void pageSelected(Kesv::KesvLibraryPage* page);

public slots:
    void onClick();

private:
    Kesv::KesvLibraryPage page_;
};
