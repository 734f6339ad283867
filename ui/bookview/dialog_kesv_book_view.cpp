/*
 * Shows a cloud book face by face beside a list of thumbnails, fetching what it needs as it goes.
 * load() fetches the book, then the item list; showBookItems() builds the faces and asks for each
 * page's thumbnail, details and picture; face 0 is selected once its pictures have arrived.
 * Navigation and the list both end in showFace(), which takes its picture from a small cache
 * filled by BookViewGenerateImage, either on demand or ahead of time by the prefetch timer.
 * Workers read the faces and the book from other threads, so stopAllThreads() has to run before
 * either is changed or freed.
 */
#include "ui/bookview/dialog_kesv_book_view.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QStandardItemModel>
#include <QThread>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/bookview/face_image_view.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

namespace {

// Team comic project texts.
constexpr int firstPageText = 3000;    // "Go to First Page"
constexpr int previousPageText = 3001; // "Go to Previous Page"
constexpr int nextPageText = 3002;     // "Go to Next Page"
constexpr int lastPageText = 3003;     // "Go to Last Page"
// General message.
constexpr int openAsMaterialText = 9648; // "Open as a material"

enum class Direction { leftToRight = 1, rightToLeft = 2, topToBottom = 3 };

constexpr QSize dialogSize(800, 600);
constexpr int outerMargin = 4;
constexpr int listMaxWidth = 170;
constexpr QSize listIconSize(140, 100);

QString uuidKey(const QUuid& uuid)
{
    // The braces keep a file's key apart from the page ids in plain digits that fetchBookItem()
    // uses.
    return uuid.toString(QUuid::WithBraces);
}

// The dialog owns the item list its faces point into; its calls fill the pages in place.
Kesv::BookItemBase* owned(const Kesv::BookItemBase* page)
{
    return const_cast<Kesv::BookItemBase*>(page);
}

} // namespace

DialogKesvBookView::DialogKesvBookView(std::unique_ptr<Kesv::BookBase> book, QWidget* parent)
    : DialogNetworkAccessBase(parent), book_(std::move(book)), model_(new QStandardItemModel(this)),
      selectionModel_(new QItemSelectionModel(model_, this)), prefetchTimer_(new tolv::MsecTimer(this))
{
    AppContext::removeHelpButton(this);
    // The connections below need the buttons made here. Nothing is fetched yet: that waits for
    // load().
    setUpForm();
    setNavigationToolTips(false);
    buttonOpenAsReference->setToolTip(AppContext::instance().messageText(openAsMaterialText));
    connect(selectionModel_, &QItemSelectionModel::currentRowChanged, this, &DialogKesvBookView::selectFace);
    connect(buttonOpenAsReference, &QToolButton::clicked, this, &DialogKesvBookView::onButtonOpenAsReferenceClicked);
    prefetchTimer_->setCallback([this] { prefetch(); });
    items_.setQuery([this] { return Kesv::newItemList(*book_); });
    connect(&items_, &KesvPagedList::pageShown, this, &DialogKesvBookView::showBookItems);
    connect(&items_, &KesvPagedList::failed, this, &DialogKesvBookView::onBookItemListFailed);
}

DialogKesvBookView::~DialogKesvBookView()
{
    // Stopped first so that no prefetch() can start a worker once the threads are gone.
    prefetchTimer_->stop();
    // The workers read the faces and the book below: they end first.
    stopAllThreads();
    // The calls fill the pages and the book: they go before them.
    dropAll();
    removeDownloadedFiles();
    clearFaceImages();
}

void DialogKesvBookView::setUpForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogKesvBookView"));
    resize(dialogSize);
    setWindowTitle(QStringLiteral("BookView"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("layout_dialog"));
    layout->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("widget_toolBar"));
    new QHBoxLayout(toolBar);
    toolBar->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(splitter, 1);

    itemView = new QListView(splitter);
    itemView->setObjectName(QStringLiteral("itemView"));
    itemView->setMaximumWidth(listMaxWidth);
    itemView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    itemView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    itemView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemView->setSelectionMode(QAbstractItemView::SingleSelection);
    itemView->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemView->setIconSize(listIconSize);
    itemView->setTextElideMode(Qt::ElideNone);
    // setModel() gives the view a selection model of its own, so the shared one has to be set
    // after it. Both must belong to model_.
    itemView->setModel(model_);
    itemView->setSelectionModel(selectionModel_);

    auto* outer = new QWidget(splitter);
    outer->setObjectName(QStringLiteral("widget_mainOuter"));
    auto* outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(outer);
    inner->setObjectName(QStringLiteral("widget_mainInner"));
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outerLayout->addWidget(inner, 1);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    auto* faceHolder = new QWidget(inner);
    faceHolder->setObjectName(QStringLiteral("widget"));
    auto* faceLayout = new QHBoxLayout(faceHolder);
    faceLayout->setContentsMargins(0, 0, 0, 0);
    faceImageView = new FaceImageView(faceHolder);
    faceLayout->addWidget(faceImageView);
    innerLayout->addWidget(faceHolder, 1);

    navigationH = new QWidget(inner);
    navigationH->setObjectName(QStringLiteral("widget_navH"));
    auto* navH = new QHBoxLayout(navigationH);
    navH->setSpacing(0);
    navH->setContentsMargins(0, 0, 0, 0);
    buttonOpenAsReference = new QToolButton(navigationH);
    buttonOpenAsReference->setObjectName(QStringLiteral("button_openAsReference"));
    buttonOpenAsReference->setIcon(QIcon(QStringLiteral(":/images/bookview_open_as_reference.png")));
    buttonOpenAsReference->setText(QStringLiteral("..."));
    navH->addWidget(buttonOpenAsReference);
    auto* line = new QFrame(navigationH);
    line->setObjectName(QStringLiteral("vLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    navH->addWidget(line);
    buttonLeftEnd = addNavigationButton(navH, "button_leftEnd", ":/images/icons_gotop.png", Step::first, false);
    buttonLeft = addNavigationButton(navH, "button_left", ":/images/icons_goback.png", Step::previous, false);
    navH->addSpacerItem(new QSpacerItem(24, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelNav = new QLabel(navigationH);
    labelNav->setObjectName(QStringLiteral("label_nav"));
    navH->addWidget(labelNav);
    navH->addSpacerItem(new QSpacerItem(24, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRight = addNavigationButton(navH, "button_right", ":/images/icons_gonext.png", Step::next, false);
    buttonRightEnd = addNavigationButton(navH, "button_rightEnd", ":/images/icons_goend.png", Step::last, false);
    innerLayout->addWidget(navigationH);

    navigationV = new QWidget(outer);
    navigationV->setObjectName(QStringLiteral("widget_navV"));
    auto* navV = new QVBoxLayout(navigationV);
    navV->setSpacing(0);
    navV->setContentsMargins(0, 0, 0, 0);
    buttonUpEnd = addNavigationButton(navV, "button_upEnd", ":/images/icons_goupend.png", Step::first, true);
    buttonUp = addNavigationButton(navV, "button_up", ":/images/icons_goup.png", Step::previous, true);
    navV->addSpacerItem(new QSpacerItem(16, 245, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonDown = addNavigationButton(navV, "button_down", ":/images/icons_godown.png", Step::next, true);
    buttonDownEnd = addNavigationButton(navV, "button_downEnd", ":/images/icons_godownend.png", Step::last, true);
    outerLayout->addWidget(navigationV);
    navigationV->hide();
}

QToolButton* DialogKesvBookView::addNavigationButton(QLayout* layout, const char* name, const char* icon, Step step,
                                                     bool vertical)
{
    auto* button = new QToolButton(layout->parentWidget());
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    layout->addWidget(button);
    // The button passes on only where it stands; what that means in this book is decided at the
    // click, since the direction may not be known before the book is fetched.
    connect(button, &QToolButton::clicked, this, [this, step, vertical] { navigate(step, vertical); });
    return button;
}

void DialogKesvBookView::setNavigationToolTips(bool reversed)
{
    const AppContext& context = AppContext::instance();
    const QString first = context.comicProjectText(firstPageText);
    const QString previous = context.comicProjectText(previousPageText);
    const QString next = context.comicProjectText(nextPageText);
    const QString last = context.comicProjectText(lastPageText);
    // Mirrors the swap in navigate(), so that each text names what the button does. The vertical
    // buttons are never swapped.
    buttonLeftEnd->setToolTip(reversed ? last : first);
    buttonLeft->setToolTip(reversed ? next : previous);
    buttonRight->setToolTip(reversed ? previous : next);
    buttonRightEnd->setToolTip(reversed ? first : last);
    buttonUpEnd->setToolTip(first);
    buttonUp->setToolTip(previous);
    buttonDown->setToolTip(next);
    buttonDownEnd->setToolTip(last);
}

void DialogKesvBookView::navigate(Step step, bool vertical)
{
    // Each set of buttons leads only in the books it is shown for.
    const Direction direction = Direction(book_->pageProgressionDirection());
    if (vertical != (direction == Direction::topToBottom))
        return;
    const int last = int(faceList_.faces.size()) - 1;
    // The left side leads backwards in a book read from right to left.
    const bool mirrored = direction == Direction::rightToLeft;
    // Steps count from requestedFace_, not from the face on screen, so quick clicks add up while a
    // face is not ready. With ten faces read from right to left, the left end leads to face 9 and
    // the left arrow from 3 to 4.
    switch (step) {
    case Step::first:
        showFace(mirrored ? last : 0);
        break;
    case Step::previous:
        showFace(mirrored ? requestedFace_ + 1 : requestedFace_ - 1);
        break;
    case Step::next:
        showFace(mirrored ? requestedFace_ - 1 : requestedFace_ + 1);
        break;
    case Step::last:
        showFace(mirrored ? 0 : last);
        break;
    }
}

void DialogKesvBookView::setControlsEnabled(bool enabled)
{
    for (QToolButton* button : {buttonLeftEnd, buttonLeft, buttonRight, buttonRightEnd, buttonUpEnd, buttonUp,
                                buttonDown, buttonDownEnd, buttonOpenAsReference})
        button->setEnabled(enabled);
    itemView->setEnabled(enabled);
}

void DialogKesvBookView::reject()
{
    // done() only schedules the deletion, so the members can still be used after the base has
    // closed the dialog. The timer stops before the threads, as in the destructor.
    DialogNetworkAccessBase::reject();
    prefetchTimer_->stop();
    stopAllThreads();
}

void DialogKesvBookView::done(int result)
{
    // The dialog frees itself on closing: it must be made with new, and a pointer to it is dead
    // once the event loop has run again.
    QDialog::done(result);
    deleteLater();
}

// Sends one call; fetched runs with the record when the answer is good, otherwise the error is
// shown. Callers take false to mean that no answer will come and carry on by themselves.
// enableOnFailure is for the steps whose failure must give back the controls that load() switched
// off. The lambda holds copies of its callbacks, because it can outlive this function.
template <class Endpoint, class Fetched>
bool DialogKesvBookView::sendRegistered(typename Endpoint::Args args, const QString& key, Fetched fetched,
                                        bool enableOnFailure)
{
    const auto answered = [this, fetched, enableOnFailure](KesvResultOf<Endpoint> result) {
        if (result) {
            fetched(result.record());
            return;
        }
        result.error()->showApiError(false);
        if (enableOnFailure)
            setControlsEnabled(true);
    };
    return kesvCall<Endpoint>(this, std::move(args), answered, {this, key}) != nullptr;
}

void DialogKesvBookView::load()
{
    setControlsEnabled(false);
    stopAllThreads();
    // Pictures are kept by face index, which means nothing for a new list of faces.
    clearFaceImages();
    prefetchTimer_->start(prefetchIntervalMsec);
    if (book_->isLoaded()) {
        onBookFetched();
        return;
    }
    if (!sendRegistered<KesvEndpoint::ResourceFetch>(
            {book_.get()}, QString(), [this](Kesv::ResourceBase*) { onBookFetched(); }, true))
        setControlsEnabled(true);
}

void DialogKesvBookView::onBookFetched()
{
    setWindowTitle(book_->title());
    const Direction direction = Direction(book_->pageProgressionDirection());
    const bool vertical = direction == Direction::topToBottom;
    // The direction is known only now. In a vertical book just the four arrow buttons of the
    // horizontal bar go, since that bar also holds the button for opening a reference.
    navigationV->setVisible(vertical);
    for (QToolButton* button : {buttonLeftEnd, buttonLeft, buttonRight, buttonRightEnd})
        button->setVisible(!vertical);
    setNavigationToolTips(direction == Direction::rightToLeft);
    fetchItemList();
}

void DialogKesvBookView::fetchItemList()
{
    // The faces point into the list being replaced, and the workers read them.
    stopAllThreads();
    faceList_.clear();
    items_.clear();
    if (!items_.refresh())
        setControlsEnabled(true);
}

void DialogKesvBookView::onBookItemListFailed(const KesvApiError& error)
{
    error.showApiError(false);
    setControlsEnabled(true);
}

void DialogKesvBookView::showBookItems()
{
    faceList_.build(book_.get(), items_.records());
    {
        // Clearing and refilling the model can move the current row, and selectFace() would then
        // run on a half-filled list.
        const QSignalBlocker viewBlock(itemView);
        const QSignalBlocker selectionBlock(selectionModel_);
        model_->clear();
        for (int i = 0; i < faceList_.faces.size(); ++i) {
            QStandardItem* row = faceList_.faces[i].item();
            // selectFace() reads the face back from this number, and the model owns the row from
            // the next line on.
            row->setData(i, faceIndexRole);
            model_->appendRow(row);
        }
        for (int i = 0; i < faceList_.faces.size(); ++i)
            for (const Kesv::BookItemBase* page : std::as_const(faceList_.faces[i].pages))
                if (page) {
                    downloadThumbnail(page);
                    fetchBookItem(page);
                }
    }
    setControlsEnabled(true);
}

void DialogKesvBookView::downloadThumbnail(const Kesv::BookItemBase* page)
{
    auto& thumbnail = owned(page)->thumbnail();
    // A page without a thumbnail, with one on disk, or whose download cannot be sent falls through
    // and is settled at once; otherwise the answer settles it. Without that, its face would wait
    // for ever for an icon.
    if (!thumbnail.isNull() && thumbnail.localFilePath().isEmpty()) {
        const QString folder = cloudFileCacheFolder(thumbnail.uuid());
        if (!folder.isEmpty()
            && sendRegistered<KesvEndpoint::FileDownload>(
                {&thumbnail, folder}, uuidKey(thumbnail.uuid()),
                [this](Kesv::FileBase* file) {
                    // The page is looked up again by the file's address, so an answer for a file
                    // that is no longer in the list finds nothing.
                    if (const Kesv::BookItemBase* shown = pageOfFile(file))
                        thumbnailAvailable(shown);
                },
                false))
            return;
    }
    thumbnailAvailable(page);
}

void DialogKesvBookView::thumbnailAvailable(const Kesv::BookItemBase* page)
{
    for (Kesv::Face& face : faceList_.faces)
        if (face.pages.contains(page)) {
            face.updateThumbnail(*book_, page);
            return;
        }
}

void DialogKesvBookView::fetchBookItem(const Kesv::BookItemBase* page)
{
    // The applied version comes with the page's details, so the picture can be asked for only
    // after the fetch.
    if (page->isLoaded()) {
        downloadImageFile(page);
        return;
    }
    sendRegistered<KesvEndpoint::ResourceFetch>(
        {owned(page)}, QString::number(page->id()),
        [this](Kesv::ResourceBase* item) {
            if (const auto* fetched = dynamic_cast<const Kesv::BookItemBase*>(item))
                downloadImageFile(fetched);
        },
        true);
}

void DialogKesvBookView::downloadImageFile(const Kesv::BookItemBase* page)
{
    const Kesv::ImageVersion& applied = page->appliedVersion();
    // A page without a picture needs nothing, and one already on disk stays out of
    // downloadedFiles_, so the dialog will not delete it.
    if (applied.isNull() || applied.exportFile().isNull() || !applied.exportFile().localFilePath().isEmpty())
        return;
    Kesv::ImageFile& file = owned(page)->appliedVersion().exportFile();
    const QString folder = cloudFileCacheFolder(file.uuid());
    if (!folder.isEmpty())
        sendRegistered<KesvEndpoint::FileDownload>(
            {&file, folder}, uuidKey(file.uuid()),
            [this](Kesv::FileBase* downloaded) { onImageFileDownloaded(*downloaded); }, false);
}

const Kesv::BookItemBase* DialogKesvBookView::pageOfFile(const Kesv::FileBase* file) const
{
    const Kesv::IImageItemList* items = items_.records();
    if (!items)
        return nullptr;
    for (int i = 0; i < items->itemCount(); ++i) {
        const Kesv::BookItemBase& page = items->bookItemAt(i);
        if (file == &page.thumbnail() || file == &page.appliedVersion().exportFile())
            return &page;
    }
    return nullptr;
}

void DialogKesvBookView::onImageFileDownloaded(const Kesv::FileBase& file)
{
    const QString path = file.localFilePath();
    if (!path.isEmpty() && !downloadedFiles_.contains(path, Qt::CaseSensitive))
        downloadedFiles_.append(path);
    // While nothing is shown yet, each finished file tests face 0; once its last picture is there,
    // selecting the row leads through selectFace() to showFace().
    if (shownFace_ < 0 && !faceList_.faces.isEmpty() && faceList_.faces[0].isImageReady())
        itemView->setCurrentIndex(model_->index(0, 0));
}

void DialogKesvBookView::selectFace()
{
    const QModelIndex current = selectionModel_->currentIndex();
    if (!current.isValid())
        return;
    bool ok = false;
    const int index = current.data(faceIndexRole).toInt(&ok);
    if (ok)
        showFace(index);
}

void DialogKesvBookView::showFace(int index)
{
    buttonOpenAsReference->setEnabled(false);
    if (index < 0 || index >= faceList_.faces.size())
        return;
    // Kept even if no picture can be shown, so navigation and prefetch() go on from the face asked
    // for.
    requestedFace_ = index;
    if (index == shownFace_) {
        buttonOpenAsReference->setEnabled(true);
        return;
    }
    // Waits until the picture is made. A face whose files are still on their way is refused, and
    // the view keeps the last picture.
    requestFaceImage(index, true);
    const auto cached = faceImages_.constFind(index);
    if (cached == faceImages_.constEnd())
        return;
    faceImageView->setMipmap(*cached);
    // Set before the row moves: blocking the view does not silence selectionModel_, so
    // selectFace() calls back into showFace(), which stops at the test for the shown face.
    shownFace_ = index;
    const QModelIndex current = itemView->currentIndex();
    if (!current.isValid() || current.row() != shownFace_) {
        const QSignalBlocker block(itemView);
        itemView->setCurrentIndex(model_->index(shownFace_, 0));
    }
    buttonOpenAsReference->setEnabled(true);
}

// Sees to it that a face's picture is in the cache or on its way; false means no such face or
// files still missing. With wait it is made on this thread, or the running worker is waited for;
// without, a new thread makes it.
bool DialogKesvBookView::requestFaceImage(int index, bool wait)
{
    if (index < 0 || index >= faceList_.faces.size() || !faceList_.faces[index].isImageReady())
        return false;
    if (faceImages_.contains(index))
        return true;
    QThread* running = threads_.value(index);
    if (!running || running->isFinished()) {
        // The worker keeps this address, so the face list must not change while it runs. It has no
        // parent, since an object with a parent cannot move to another thread.
        auto* worker = new BookViewGenerateImage(index, &faceList_.faces[index], book_.get());
        if (wait) {
            // A finished worker's late delivery finds no entry and is dropped: this one takes its place.
            threads_.remove(index);
            // The signal is not connected on this path, so the returned value is stored directly.
            storeFaceImage(index, worker->doWork());
            worker->deleteLater();
            return true;
        }
        auto* thread = new QThread;
        worker->moveToThread(thread);
        // Connected before quit, so the picture is queued to the dialog ahead of the end of the
        // thread.
        connect(worker, &BookViewGenerateImage::generateImageFinished, this,
                &DialogKesvBookView::onGenerateImageFinished);
        connect(worker, &BookViewGenerateImage::generateImageFinished, thread, &QThread::quit);
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(thread, &QThread::started, worker, &BookViewGenerateImage::doWork);
        thread->start(QThread::InheritPriority);
        // Entering it after the start is early enough: the picture is delivered through this
        // thread's event loop, which cannot run in between.
        threads_.insert(index, thread);
        return true;
    }
    if (wait) {
        // An event loop is needed, not a plain wait(): the worker's quit() is queued to this
        // thread, and the worker thread would never end if this one were blocked.
        QEventLoop loop;
        connect(running, &QThread::finished, &loop, &QEventLoop::quit);
        // A worker that ended before the wait began sends no second finish.
        if (!running->isFinished())
            loop.exec();
        // Its face was queued before its end: take it now.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    return true;
}

void DialogKesvBookView::onGenerateImageFinished(int index, TFacePyramidPtr pyramid)
{
    if (threads_.remove(index) > 0)
        storeFaceImage(index, std::move(pyramid));
    // Otherwise its workers were stopped: the last reference frees it here.
}

void DialogKesvBookView::storeFaceImage(int index, TFacePyramidPtr pyramid)
{
    // A face already stored keeps its picture and only moves to the front; the new one is dropped.
    if (faceImageOrder_.removeOne(index)) {
        faceImageOrder_.prepend(index);
        return;
    }
    if (!pyramid)
        return;
    if (faceImageOrder_.size() >= faceImageCapacity) {
        // The earliest stored goes, never the face on screen.
        for (auto it = faceImageOrder_.crbegin(); it != faceImageOrder_.crend(); ++it)
            if (*it != shownFace_) {
                // With the order 7, 6, 5 and face 5 on screen, 5 is passed over and 6 goes. The
                // loop must end here, as removing from the list invalidates its iterators.
                faceImages_.remove(*it);
                faceImageOrder_.removeOne(*it);
                break;
            }
    }
    // The map and the order list hold the same indices; both have to change together.
    faceImages_.insert(index, std::move(pyramid));
    faceImageOrder_.prepend(index);
}

void DialogKesvBookView::clearFaceImages()
{
    faceImages_.clear();
    faceImageOrder_.clear();
}

void DialogKesvBookView::stopAllThreads()
{
    // quit() does not interrupt a face being drawn, so the wait can last until it is done. It is
    // called directly because the quit() queued by the worker cannot be delivered while this
    // thread waits.
    for (QThread* thread : std::as_const(threads_))
        if (!thread->isFinished())
            thread->quit();
    for (QThread* thread : std::as_const(threads_))
        if (!thread->isFinished())
            thread->wait();
    threads_.clear();
}

void DialogKesvBookView::prefetch()
{
    for (int k = 1; k <= prefetchReach; ++k) {
        // Tested once per distance, so the two neighbours can take the count one past the limit.
        // From face 5 the search goes outwards, 6 and 4, then 7 and 3, as far as prefetchReach
        // allows; requestFaceImage() turns away indices out of range and faces not ready.
        if (threads_.size() >= prefetchThreadLimit)
            continue;
        for (const int index : {requestedFace_ + k, requestedFace_ - k})
            if (!faceImages_.contains(index))
                requestFaceImage(index, false);
    }
}

void DialogKesvBookView::removeDownloadedFiles()
{
    for (const QString& path : std::as_const(downloadedFiles_))
        QFile::remove(path);
    downloadedFiles_.clear();
}

void DialogKesvBookView::onButtonOpenAsReferenceClicked()
{
    // showBookItems() enables the button before any face is shown, so a missing picture has to be
    // expected here.
    const auto cached = faceImages_.constFind(requestedFace_);
    if (cached == faceImages_.constEnd() || !(*cached)->face || !openAsReference)
        return;
    const tolv::CImageTile<tolv::CImage32>& face = *(*cached)->face;
    QImage image(face.width(), face.height(), QImage::Format_ARGB32);
    // A face that could not be drawn has no size and gives a null image.
    if (image.isNull())
        return;
    face.toQImage(image, 0);
    openAsReference(image);
}
