#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

#include "ui/bookview/book_faces.h"
#include "ui/bookview/book_view_generate_image.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class FaceImageView;
class KesvApiError;
class QLabel;
class QListView;
class QStandardItemModel;
class QItemSelectionModel;
class QLayout;
class QThread;
class QToolButton;
class QWidget;

namespace tolv {
class MsecTimer;
}

namespace Kesv {
class BookBase;
class BookItemBase;
class FileBase;
class IImageItemList;
} // namespace Kesv

// The preview of a cloud book the way it is read: face by face, listed with thumbnail icons and shown
// fitted, navigated in the book's reading direction. Faces near the one asked for are composed ahead on
// worker threads, one a face; the last few composed stay in memory. It is modeless and deletes itself
// when closed; the page pictures it downloaded go with it.
class DialogKesvBookView : public DialogNetworkAccessBase {
    Q_OBJECT

public:
    // Takes the book. Loading starts on the first show.
    explicit DialogKesvBookView(std::unique_ptr<Kesv::BookBase> book, QWidget* parent = nullptr);
    ~DialogKesvBookView() override;

    // The composed faces kept in memory, and the prefetch's rhythm and reach.
    static constexpr int faceImageCapacity = 10;
    static constexpr int prefetchIntervalMsec = 1000;
    static constexpr int prefetchReach = 4;
    static constexpr int prefetchThreadLimit = 3;
    // The face index each row carries.
    static constexpr int faceIndexRole = Qt::UserRole + 1;

    // Hands the face on screen, whole, to the reference window (which it shows first when hidden).
    std::function<void(const QImage& face)> openAsReference;

    QListView* itemView = nullptr;
    FaceImageView* faceImageView = nullptr;
    QWidget* navigationH = nullptr;
    QWidget* navigationV = nullptr;
    QLabel* labelNav = nullptr;
    QToolButton* buttonOpenAsReference = nullptr;
    QToolButton* buttonLeftEnd = nullptr;
    QToolButton* buttonLeft = nullptr;
    QToolButton* buttonRight = nullptr;
    QToolButton* buttonRightEnd = nullptr;
    QToolButton* buttonUpEnd = nullptr;
    QToolButton* buttonUp = nullptr;
    QToolButton* buttonDown = nullptr;
    QToolButton* buttonDownEnd = nullptr;

    const Kesv::FaceList& faceList() const { return faceList_; }
    int requestedFace() const { return requestedFace_; }
    int shownFace() const { return shownFace_; }
    bool isFaceCached(int index) const { return faceImages_.contains(index); }
    int runningWorkers() const { return int(threads_.size()); }
    const QStringList& downloadedFiles() const { return downloadedFiles_; }

    // Shows the face by its index; an index out of range, or a face whose pictures are not all on disk,
    // leaves the face on screen.
    void showFace(int index);

public slots:
    void reject() override;
    void done(int result) override;
    void onGenerateImageFinished(int index, TFacePyramidPtr pyramid);
    void onButtonOpenAsReferenceClicked();
    void selectFace();

protected:
    void startNetworkAccess() override { load(); }

private:
    // A failure hands no list: no face is built.
    void showBookItems();
    void onBookItemListFailed(const KesvApiError& error);
    // Where a navigation button leads, by the reading direction.
    enum class Step { first, previous, next, last };

    void setUpForm();
    QToolButton* addNavigationButton(QLayout* layout, const char* name, const char* icon, Step step, bool vertical);
    void navigate(Step step, bool vertical);
    void setNavigationToolTips(bool reversed);
    void setControlsEnabled(bool enabled);

    void load();
    void fetchItemList();
    // Sends the endpoint's call registered under the key (an automatic one when empty), its record going
    // to `fetched` on success; a failure is shown, and gives the controls back when `enableOnFailure`.
    // False when nothing went out.
    template <class Endpoint, class Fetched>
    bool sendRegistered(typename Endpoint::Args args, const QString& key, Fetched fetched, bool enableOnFailure);
    // The book is loaded: the window takes its title and reading direction, and the items are fetched.
    void onBookFetched();
    void onImageFileDownloaded(const Kesv::FileBase& file);
    void downloadThumbnail(const Kesv::BookItemBase* page);
    void thumbnailAvailable(const Kesv::BookItemBase* page);
    void fetchBookItem(const Kesv::BookItemBase* page);
    void downloadImageFile(const Kesv::BookItemBase* page);
    // The list's page whose thumbnail or image the file is; null when none.
    const Kesv::BookItemBase* pageOfFile(const Kesv::FileBase* file) const;

    // Makes sure the face is composed or being composed; with wait it is composed (or its worker awaited)
    // before returning. False when the face cannot be composed yet.
    bool requestFaceImage(int index, bool wait);
    void storeFaceImage(int index, TFacePyramidPtr pyramid);
    void clearFaceImages();
    void stopAllThreads();
    void prefetch();
    void removeDownloadedFiles();

    std::unique_ptr<Kesv::BookBase> book_;
    // The book's pages and covers, which come whole; the fetch is one of the view's running calls.
    KesvPagedListModel<Kesv::IImageItemList> items_{this, 0, this};
    Kesv::FaceList faceList_;
    QStandardItemModel* model_;
    QItemSelectionModel* selectionModel_;
    int requestedFace_ = -1;
    int shownFace_ = -1;
    QStringList downloadedFiles_;
    // The pyramids are shared with the face view: one evicted while on screen lives on there.
    QMap<int, TFacePyramidPtr> faceImages_;
    // Most recently stored first.
    QList<int> faceImageOrder_;
    QMap<int, QThread*> threads_;
    tolv::MsecTimer* prefetchTimer_;
};
