#pragma once

#include <QHash>
#include <QImage>
#include <QList>

#include <functional>
#include <memory>

#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesv/single_call.h"
#include "ui/project/version_reference_panel.h"

class DialogKesvImageItemAdd;
class ProjectTileBuffers;
class ProjectTileFrame;
class ICanvasHost;
class QMenu;
class QPoint;
class WidgetChild;
class KesvApiError;
class QItemSelectionModel;
class QListView;
class QModelIndex;
class QPushButton;
class QSettings;
class QSlider;
class QStandardItem;
class QStandardItemModel;
class QToolButton;

namespace Kesv {
class BookItemBase;
class ComicItem;
class IImageItemList;
class ImageBase;
class ImageContainerBase;
} // namespace Kesv

// The window of the one open cloud comic project. It works on its own copy of the project, fetched anew when
// opened together with its pages, which it shows as a grid of thumbnail tiles with a badge on the pages that
// have unread annotations; its pages are the project's canvases, which closing the project closes first.
class DialogProject : public DialogWithThumbnail {
    Q_OBJECT

public:
    // The data of a grid row besides its label and tile.
    enum class ItemRole : int {
        listIndex = Qt::UserRole + 1, // the row's index in the item list
        unreadAnnotations,            // the requester's number of unread annotations of the page
        thumbnailFile,                // the thumbnail's local file, once it is on disk
    };

    explicit DialogProject(QWidget* parent = nullptr);
    ~DialogProject() override;

    bool isProjectOpen() const { return project_ != nullptr; }
    // The open project, or null.
    Kesv::ImageContainerBase* project() const { return project_.get(); }
    // The item of a grid index whose list index names an item of the list; null otherwise.
    const Kesv::BookItemBase* itemAt(const QModelIndex& index) const;
    // The item of the grid's current index, or null.
    const Kesv::BookItemBase* currentItem() const;

    // Puts the thumbnail file on the row as its tile at the current grid size; a file that cannot be made
    // into a tile leaves the row's icon as it was. The frame is the current grid size's, shared by the rows
    // of one grid step.
    void updateItemIcon(QStandardItem* item, const QString& imageFile);
    void updateItemIcon(QStandardItem* item, const QString& imageFile, ProjectTileFrame& frame);
    void setItemThumbnail(QStandardItem* item, const QString& localFile) override;

    // Closes every canvas of the project with the given id; false when one refused to close.
    std::function<bool(qint64 projectId)> closeCanvasesOfProject;
    // The project was fetched (true), or closed (false).
    std::function<void(bool opened)> projectStatusChanged;
    // The window was shown (true) or hidden (false).
    std::function<void(bool visible)> visibilityChanged;
    // Whether a canvas of a page of the project with the given id has changes not saved.
    std::function<bool(qint64 projectId)> hasUnsavedCanvasOfProject;
    // The local file a new page copies, chosen as the main window opens files; empty when cancelled.
    std::function<QString()> chooseLocalFile;
    // Where the canvases of new pages are made and opened.
    ICanvasHost* canvasHost = nullptr;
    // The main window's side of the page commands: a page opened at a version (0 the latest) in a new
    // canvas, or null; annotation mode started on the canvas just opened; every canvas of an artwork
    // closed (false when one refused); the reference panel shown, with the page's version in it when a
    // page is given.
    std::function<WidgetChild*(Kesv::ImageBase& page, int version)> openPageCanvas;
    std::function<void()> startAnnotationMode;
    std::function<bool(qint64 artworkId)> closeArtworkCanvases;
    std::function<void(Kesv::ImageBase* page, int version)> showInReference;
    // The main window's reference panel and its command, handed to the version lists this window opens.
    TVersionReferencePanel referencePanel;
    // How a canvas shows an artwork, for the covers' command.
    enum class CanvasMatch { none = 0, sameVersion = 1, otherVersion = 2 };
    // The canvas that shows the artwork at the version, else the one of the highest other version, with
    // how it matched; null and none when no canvas shows the artwork.
    std::function<WidgetChild*(qint64 artworkId, int version, CanvasMatch& match)> canvasOfArtwork;
    // The face of the book preview shown in the reference window.
    std::function<void(const QImage& face)> showFaceInReference;
    // Config.ini, where the comic export keeps its choices between runs; no export without it.
    QSettings* config = nullptr;

    QListView* grid = nullptr;
    QStandardItemModel* model = nullptr;
    QItemSelectionModel* selection = nullptr;
    QSlider* sliderGridSize = nullptr;
    QToolButton* buttonAddItem = nullptr;
    QToolButton* buttonRemoveItem = nullptr;
    QToolButton* buttonShowItemDetail = nullptr;
    QToolButton* buttonShowItemVersions = nullptr;
    QToolButton* buttonOpenItem = nullptr;
    QToolButton* buttonOpenAsReference = nullptr;
    QToolButton* buttonReorderFirst = nullptr;
    QToolButton* buttonReorderPrev = nullptr;
    QToolButton* buttonReorderNext = nullptr;
    QToolButton* buttonReorderLast = nullptr;
    QPushButton* buttonClose = nullptr;
    QPushButton* buttonReload = nullptr;
    QPushButton* buttonShowContainerDetail = nullptr;
    QPushButton* buttonPreview = nullptr;
    QPushButton* buttonPublish = nullptr;
    QPushButton* buttonCreateSpreadCover = nullptr;
    QPushButton* buttonImportFiles = nullptr;
    QPushButton* buttonExportAllPages = nullptr;
    QPushButton* buttonHide = nullptr;

public slots:
    // Opens a copy of the project; the caller keeps its object. Refused with a message while a project
    // is open. Without noWait it returns only once the project's load has ended.
    void openProject(Kesv::ImageContainerBase* project, bool justCreated = false, bool noWait = false);
    // True when no project is open afterwards; false when one of its canvases refused to close.
    bool closeProject();
    // Fetches the open project and its pages anew.
    void loadProject();
    // The project is fetched anew the next time the window is shown.
    void loadProjectLater() { reloadOnShow_ = true; }
    // Hands the open comic or draft comic to the posting site, which only its owner may do, and offers
    // the user's posts page where the submission is completed.
    void publishProject();
    // The project's commands beside publishing, each doing nothing without an open project: the book
    // preview beside the window, the settings form sent back by the user's role, local files imported
    // as new pages, and every page exported through the comic export.
    void previewProject();
    void showContainerDetail();
    void onImportFilesClicked();
    void onExportAllPagesClicked();
    // Tiles of size x size in cells of size x (size + 25), every tile made anew; a size outside the
    // slider's range does nothing.
    void resizeGrid(int size);
    // Enables the page commands by the current page and the requester's roles.
    void selectItem();
    void onThumbnailDelayLoaded(QStandardItem* item);
    // Sends the project's pages in the order of the ids and reloads the project, at once or, with later, at the
    // next show.
    void reorderItem(const QList<qint64>& ids, bool later = false);
    void reorderItemToFirst() { moveCurrentItem(PageMove::toFirst); }
    void reorderItemToPrev() { moveCurrentItem(PageMove::forward); }
    void reorderItemToNext() { moveCurrentItem(PageMove::behind); }
    void reorderItemToLast() { moveCurrentItem(PageMove::toLast); }
    // Describes a new page, has the service make it and opens its canvas; the project is fetched anew
    // once the page's first version is saved.
    void addItem();
    // The commands on the current page; each does nothing without one.
    void removeItem();
    void openItem();
    void openAsReference();
    void showItemDetail();
    void showItemVersions();
    void showContextMenuForItem(const QPoint& pos);
    // The page menu for the current page (the caller owns it), or null without one.
    QMenu* createItemContextMenu();
    // Joins the 1st cover, the spine and the 4th cover into one spread document and adds it to the
    // project as a new cover item, made from the pages' latest versions.
    void onCreateSpreadCoverClicked();
    // Whether a cover page may go into the spread as its latest version: asks when a canvas shows
    // another version of it, or that version with unsaved changes. True for no page.
    bool confirmCoverSource(const Kesv::ComicItem* page);

signals:
    void projectLoadFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The project's own fetch ended (a null error on success, or when nothing was asked).
    void onFetchContainerFinished(KesvApiError* error);
    // A failed fetch, or one that could not go out, hands no list.
    // The pages came, failed or could not be asked for.
    void onItemListEnded();
    enum class PageMove { toFirst, forward, behind, toLast };

    // The ids of the pages in the service's order.
    QList<qint64> pageIds() const;
    // The order after the move of the current page; empty when the page is not among the ids, and for the
    // first page moved forward or the last moved behind, which have no page to swap with.
    static QList<qint64> movedPageOrder(const QList<qint64>& ids, qint64 current, PageMove move);
    void moveCurrentItem(PageMove move);
    // A copy of the current page for a command to work on, or null.
    std::unique_ptr<Kesv::BookItemBase> currentItemCopy() const;
    // The window hides while the page is in the canvas, and fetches the project when shown after the
    // page's next cloud save.
    void followPageCanvas(WidgetChild* canvas);
    // Has the service make the page the form describes and opens its canvas; the window hides and
    // fetches the project after the page's first cloud save, which a local file's page starts at once.
    void makeDescribedPage(DialogKesvImageItemAdd& form);
    // The moves when the project allows them; forward not on the first page, behind not on the last.
    void enableMovesByPlace(bool reorder);
    void setupUi();
    void connectProjectCommands();
    void setLoadCommandsEnabled(bool enabled);
    void setPageCommandsEnabled(bool enabled);
    void enableProjectCommandsByPermission();
    // Rows for every item of the new list, which replaces the old one.
    void fillGrid(std::unique_ptr<Kesv::IImageItemList> items);
    // Aborts the project's fetches still running, so that no reply reaches the window after them.
    void abortLoads();

    std::unique_ptr<Kesv::ImageContainerBase> project_;
    std::unique_ptr<Kesv::IImageItemList> items_;
    KesvSingleCall runningFetch_;
    // The page list being fetched, which replaces the grid's when its reply arrives.
    // The project's pages and covers, which come whole; a good answer's list goes to the grid.
    KesvPagedListModel<Kesv::IImageItemList> itemList_{this};
    // The decoded thumbnails by file, so that a grid resize rescales from memory instead of reading every
    // file again; emptied with the grid.
    QHash<QString, QImage> decodedThumbnails_;
    // The tiles' pixel memory, handed on from step to step while the slider moves.
    std::unique_ptr<ProjectTileBuffers> tileBuffers_;
    QImage badge_;
    bool reloadOnShow_ = false;
};
