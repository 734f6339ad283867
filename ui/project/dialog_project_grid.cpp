/*
 * Builds the project window's widgets and keeps its page grid in step with the loaded item list.
 * setupUi must run before the other methods, which use the model, selection, slider and buttons it
 * creates. fillGrid takes the list over and stores each entry's position in its row; itemAt turns
 * that position back into an entry. A thumbnail travels from setItemThumbnail through the cache of
 * decoded pictures into a composed tile, and resizeGrid composes the tiles again for a new cell
 * size. selectItem switches the page commands by the current row and the user's permissions.
 */
#include "ui/project/dialog_project.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/flat_row.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/project/project_tile.h"

namespace {

constexpr int gridSizeMinimum = 80;
constexpr int gridSizeMaximum = 300;
constexpr int gridSizeInitial = 120;
// The cell is taller than the tile by the label's line.
constexpr int gridLabelHeight = 25;
// Holds until the first resizeGrid, which derives the height from the size instead: 120 + 25 =
// 145.
constexpr int initialGridHeight = 150;
constexpr const char* placeholderIcon = ":/images/project_dummyitem.png";

// The values are ids in the text catalog, so they must match its numbering, not the order of
// declaration here.
enum class GridProjectText {
    windowTitle = 0,
    project = 2,
    item = 3,
    reorder = 4,
    close = 5,
    detail = 6,
    hide = 10,
    moveToFront = 11,
    moveForward = 12,
    moveBehind = 13,
    moveToLast = 14,
    zoomThumbnails = 15,
    addPage = 104,
    deletePage = 105,
    showPageDetails = 106,
    showPageVersions = 107,
    openPage = 108,
    combineCover = 4200,
};
enum class GridGalleryText { reload = 1, openPreview = 11, postOnSite = 12 };
enum class GridMessageText { openAsMaterial = 9648, importFile = 50076, exportAll = 50093 };

// Each enumeration is paired with the getter of its own catalog. The pairing matters because ids
// overlap: 11 is moveToFront among the project texts and openPreview among the gallery texts.
constexpr auto gridProjectText = catalogText<&AppContext::comicProjectText, GridProjectText>;
constexpr auto gridGalleryText = catalogText<&AppContext::cloudGalleryText, GridGalleryText>;
constexpr auto gridMessageText = catalogText<&AppContext::messageText, GridMessageText>;

int role(DialogProject::ItemRole itemRole)
{
    return int(itemRole);
}

QFrame* separator(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// One tool button of the top row: the member that keeps it, its object name, icon and tool tip.
struct ToolButtonEntry {
    QToolButton* DialogProject::*member;
    const char* name;
    const char* icon;
    QString toolTip;
};

// Creates the buttons in list order, which is their order from left to right. The layout must
// already sit on a widget, since that widget becomes the parent and so the owner of the buttons.
void addToolButtons(DialogProject& dialog, QHBoxLayout* layout, std::initializer_list<ToolButtonEntry> entries)
{
    for (const ToolButtonEntry& entry : entries) {
        auto* button = new QToolButton(layout->parentWidget());
        button->setObjectName(QLatin1String(entry.name));
        button->setIcon(QIcon(QLatin1String(entry.icon)));
        button->setToolTip(entry.toolTip);
        layout->addWidget(button);
        // The pointer to member lets one loop fill different fields of the dialog; setupUi and
        // selectItem rely on these fields being set.
        dialog.*entry.member = button;
    }
}

// One push button of the bottom row: the member that keeps it, its object name and text.
struct PushButtonEntry {
    QPushButton* DialogProject::*member;
    const char* name;
    QString text;
};

void addPushButtons(DialogProject& dialog, QHBoxLayout* layout, std::initializer_list<PushButtonEntry> entries)
{
    for (const PushButtonEntry& entry : entries) {
        auto* button = new QPushButton(entry.text, layout->parentWidget());
        button->setObjectName(QLatin1String(entry.name));
        layout->addWidget(button);
        dialog.*entry.member = button;
    }
}

// The page commands, each group of the top row between its separators.
void addPageTools(DialogProject& dialog, QHBoxLayout* layout)
{
    QWidget* top = layout->parentWidget();
    layout->addWidget(label(top, "label_page", gridProjectText(GridProjectText::item)));
    addToolButtons(dialog, layout,
                   {{&DialogProject::buttonAddItem, "toolButton_addItem", ":/images/project_comicitem_add.png",
                     gridProjectText(GridProjectText::addPage)},
                    {&DialogProject::buttonRemoveItem, "toolButton_removeItem", ":/images/project_comicitem_remove.png",
                     gridProjectText(GridProjectText::deletePage)}});
    layout->addWidget(separator(top, "line_page1"));
    addToolButtons(
        dialog, layout,
        {{&DialogProject::buttonShowItemDetail, "toolButton_showItemDetail", ":/images/project_comicitem_detail.png",
          gridProjectText(GridProjectText::showPageDetails)},
         {&DialogProject::buttonShowItemVersions, "toolButton_showItemVersions",
          ":/images/project_comicitem_versions.png", gridProjectText(GridProjectText::showPageVersions)},
         {&DialogProject::buttonOpenItem, "toolButton_openItem", ":/images/project_comicitem_open.png",
          gridProjectText(GridProjectText::openPage)},
         {&DialogProject::buttonOpenAsReference, "toolButton_openAsReference",
          ":/images/project_comicitem_open_as_reference.png", gridMessageText(GridMessageText::openAsMaterial)}});
    layout->addWidget(separator(top, "line_page2"));
    layout->addWidget(label(top, "label_reorder", gridProjectText(GridProjectText::reorder)));
    addToolButtons(dialog, layout,
                   {{&DialogProject::buttonReorderFirst, "toolButton_reorderItem_first", ":/images/icons_gotop.png",
                     gridProjectText(GridProjectText::moveToFront)},
                    {&DialogProject::buttonReorderPrev, "toolButton_reorderItem_prev", ":/images/icons_goback.png",
                     gridProjectText(GridProjectText::moveForward)},
                    {&DialogProject::buttonReorderNext, "toolButton_reorderItem_next", ":/images/icons_gonext.png",
                     gridProjectText(GridProjectText::moveBehind)},
                    {&DialogProject::buttonReorderLast, "toolButton_reorderItem_last", ":/images/icons_goend.png",
                     gridProjectText(GridProjectText::moveToLast)}});
    layout->addWidget(separator(top, "line_reorder"));
}

// The grid size slider between its "smaller" and "larger" signs.
QSlider* addGridSizeSlider(QHBoxLayout* layout)
{
    QWidget* top = layout->parentWidget();
    QLabel* smaller = label(top, "label_gridSizeSmaller", QString());
    smaller->setPixmap(QPixmap(QStringLiteral(":/images/icons_minus.png")));
    layout->addWidget(smaller);
    auto* slider = new QSlider(Qt::Horizontal, top);
    slider->setObjectName(QStringLiteral("slider_gridSize"));
    // The range has to come before the value: a new slider ends at 99, so an initial 120 set first
    // would be cut to 99 and stay there.
    slider->setRange(gridSizeMinimum, gridSizeMaximum);
    slider->setValue(gridSizeInitial);
    slider->setToolTip(gridProjectText(GridProjectText::zoomThumbnails));
    layout->addWidget(slider);
    QLabel* larger = label(top, "label_gridSizeLarger", QString());
    larger->setPixmap(QPixmap(QStringLiteral(":/images/icons_plus.png")));
    layout->addWidget(larger);
    return slider;
}

QWidget* toolTop(DialogProject& dialog)
{
    QHBoxLayout* layout = flatRow(&dialog, "widget_toolTop", "hBoxLayout_toolTop");
    QWidget* top = layout->parentWidget();
    addPageTools(dialog, layout);
    // Takes up the spare width, which pushes the size slider to the right end of the row.
    layout->addStretch(1);
    dialog.sliderGridSize = addGridSizeSlider(layout);
    return top;
}

// The project commands; hide stands apart at the right end.
QWidget* toolBottom(DialogProject& dialog)
{
    QHBoxLayout* layout = flatRow(&dialog, "widget_toolBottom", "hBoxLayout_toolBottom");
    QWidget* bottom = layout->parentWidget();
    layout->addWidget(label(bottom, "label_project", gridProjectText(GridProjectText::project)));
    // The reload button gets an empty text here because it shows an icon, which can be set only
    // once the button exists.
    addPushButtons(
        dialog, layout,
        {{&DialogProject::buttonClose, "pushButton_closeContainer", gridProjectText(GridProjectText::close)},
         {&DialogProject::buttonReload, "pushButton_reloadContainer", QString()},
         {&DialogProject::buttonShowContainerDetail, "pushButton_showContainerDetail",
          gridProjectText(GridProjectText::detail)},
         {&DialogProject::buttonPreview, "pushButton_previewContainer", gridGalleryText(GridGalleryText::openPreview)},
         {&DialogProject::buttonPublish, "pushButton_publishContainer", gridGalleryText(GridGalleryText::postOnSite)},
         {&DialogProject::buttonCreateSpreadCover, "pushButton_createSpreadCover",
          gridProjectText(GridProjectText::combineCover)},
         {&DialogProject::buttonImportFiles, "button_importFiles", gridMessageText(GridMessageText::importFile)},
         {&DialogProject::buttonExportAllPages, "button_exportAllPages", gridMessageText(GridMessageText::exportAll)}});
    dialog.buttonReload->setIcon(QIcon(QStringLiteral(":/images/icons_reload.png")));
    dialog.buttonReload->setToolTip(gridGalleryText(GridGalleryText::reload));
    layout->addStretch(1);
    addPushButtons(dialog, layout,
                   {{&DialogProject::buttonHide, "pushButton_hide", gridProjectText(GridProjectText::hide)}});
    return bottom;
}

// An icon grid of fixed cells, one row selected at a time, without editing or dragging.
QListView* iconGrid(QWidget* parent)
{
    auto* grid = new QListView(parent);
    grid->setObjectName(QStringLiteral("listView"));
    grid->setViewMode(QListView::IconMode);
    // Icon mode by itself lets the user move the items about; Static keeps them in their cells, in
    // the order of the model's rows.
    grid->setMovement(QListView::Static);
    // Lays the cells out again when the view changes its width, so the number of columns follows
    // the window.
    grid->setResizeMode(QListView::Adjust);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideMiddle);
    grid->setIconSize(QSize(gridSizeInitial, gridSizeInitial));
    grid->setGridSize(QSize(gridSizeInitial, initialGridHeight));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDragEnabled(false);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    // A right click is reported through customContextMenuRequested with a position in viewport
    // coordinates, the kind that showContextMenuForItem maps to the screen.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

} // namespace

// Creates the widgets as children of the dialog, which deletes them with itself. Both tool rows
// are made before the states are set at the end, because that step goes through the button fields
// they fill.
void DialogProject::setupUi()
{
    setObjectName(QStringLiteral("DialogProject"));
    resize(809, 600);
    QWidget* top = toolTop(*this);

    model = new QStandardItemModel(this);
    grid = iconGrid(this);
    grid->setModel(model);
    // The buffers are sized for the largest cell the slider allows, 300 by 325 pixels, or 390000
    // bytes at 4 bytes a pixel. Raising gridSizeMaximum raises this with it; a tile larger than a
    // buffer would be given ordinary image memory.
    tileBuffers_ = std::make_unique<ProjectTileBuffers>(QSize(gridSizeMaximum, gridSizeMaximum + gridLabelHeight));
    // setModel gave the view a selection model of its own. It is remembered here because the view
    // does not delete it when another one is set, and it may go only after the replacement is in
    // place.
    QItemSelectionModel* made = grid->selectionModel();
    // Must be built on the same model as the view, or the view refuses it.
    selection = new QItemSelectionModel(model, this);
    grid->setSelectionModel(selection);
    delete made;

    QWidget* bottom = toolBottom(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    // The stretch factor gives the grid the extra height, while the two rows keep theirs.
    layout->addWidget(grid, 1);
    layout->addWidget(bottom);
    setWindowTitle(gridProjectText(GridProjectText::windowTitle));

    // The states at construction: versions, open as reference, combine cover and hide stay enabled.
    grid->setEnabled(false);
    // These wait for a project or a current page; selectItem later switches those that act on a
    // page.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             buttonAddItem, buttonRemoveItem, buttonShowItemDetail, buttonOpenItem, buttonReorderFirst,
             buttonReorderPrev, buttonReorderNext, buttonReorderLast, buttonClose, buttonReload,
             buttonShowContainerDetail, buttonPreview, buttonPublish})
        widget->setEnabled(false);
    buttonImportFiles->hide();
    buttonExportAllPages->hide();
}

// Finds the entry through the index stored in the row, not through the row number. The result
// points into items_ and is valid until fillGrid replaces that list. It is null for an invalid
// index, before the first list, or when the stored index does not fit the list.
const Kesv::BookItemBase* DialogProject::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || !items_)
        return nullptr;
    // Stays false when the row holds no number under this role; without it a missing value would
    // read as 0 and pass for the first entry.
    bool isInt = false;
    const int listIndex = index.data(role(ItemRole::listIndex)).toInt(&isInt);
    if (!isInt || listIndex < 0 || listIndex >= items_->itemCount())
        return nullptr;
    return &items_->bookItemAt(listIndex);
}

// Goes by the current index of the selection model, so it gives null while no row is current.
const Kesv::BookItemBase* DialogProject::currentItem() const
{
    return itemAt(selection->currentIndex());
}

// Replaces the grid's content; items must not be null, since it is read at once. Pointers from
// itemAt or currentItem and item pointers to the old rows are dangling afterwards.
void DialogProject::fillGrid(std::unique_ptr<Kesv::IImageItemList> items)
{
    // The rows go before the list, because the indexes they store refer to the old one.
    model->clear();
    decodedThumbnails_.clear();
    items_ = std::move(items);
    for (int i = 0; i < items_->itemCount(); ++i) {
        const Kesv::BookItemBase& entry = items_->bookItemAt(i);
        auto* row = new QStandardItem(entry.itemLabel());
        // This is the link that itemAt follows back to the entry.
        row->setData(i, role(ItemRole::listIndex));
        // The count is kept in the row so that a tile can be composed again without looking the
        // entry up.
        row->setData(entry.annotation().requesterNumberOfUnreadAnnotations(), role(ItemRole::unreadAnnotations));
        // Shown until a thumbnail arrives, and kept if the entry has none or its picture cannot be
        // decoded.
        row->setIcon(QIcon(QLatin1String(placeholderIcon)));
        model->appendRow(row);
        // The loader serves only rows already in the model.
        if (!entry.thumbnail().isNull())
            thumbnailLoader->loadThumbnailToStandardItem(row, entry.thumbnail());
    }
}

// Records a thumbnail's local file for the row and draws it. A null item or an empty name changes
// nothing.
void DialogProject::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty())
        return;
    // resizeGrid reads the name back from here; without it the row would return to the placeholder
    // at the next change of size.
    item->setData(localFile, role(ItemRole::thumbnailFile));
    // The file may be new on disk under a name decoded before.
    decodedThumbnails_.remove(localFile);
    updateItemIcon(item, localFile);
}

// Draws a single tile with a frame made for it. Preparing a frame means filling a checkerboard and
// converting the badge, so loops over many rows make one frame and call the other overload.
void DialogProject::updateItemIcon(QStandardItem* item, const QString& imageFile)
{
    ProjectTileFrame frame(badge_, grid->gridSize(), tileBuffers_.get());
    updateItemIcon(item, imageFile, frame);
}

void DialogProject::updateItemIcon(QStandardItem* item, const QString& imageFile, ProjectTileFrame& frame)
{
    if (!item || imageFile.isEmpty())
        return;
    // Decoded pictures are kept by file name, so a change of size scales them again without
    // reading the disk. A failed decode is kept as a null image too, and is not tried again until
    // setItemThumbnail or fillGrid drops it.
    auto decoded = decodedThumbnails_.constFind(imageFile);
    if (decoded == decodedThumbnails_.constEnd())
        decoded = decodedThumbnails_.insert(imageFile, readProjectThumbnail(imageFile));
    const bool unread = item->data(role(ItemRole::unreadAnnotations)).toInt() > 0;
    // Null when the picture could not be decoded or the tile could not be made; the row then keeps
    // the icon it has.
    QImage tile = frame.compose(*decoded, unread);
    if (tile.isNull())
        return;
    // The pixmap takes the tile's pixels over instead of copying them.
    item->setIcon(QIcon(QPixmap::fromImage(std::move(tile))));
}

// Applies a new cell width and composes each row's tile again. Sizes outside the slider's range
// are ignored, which also keeps the tiles within the buffers made in setupUi.
void DialogProject::resizeGrid(int size)
{
    if (size < sliderGridSize->minimum() || size > sliderGridSize->maximum())
        return;
    // A size of 200 gives cells of 200 by 225, the extra 25 being the label's line.
    grid->setGridSize(QSize(size, size + gridLabelHeight));
    grid->setIconSize(QSize(size, size));
    // Has to follow setGridSize, since the frame takes its measures from the grid. The one frame
    // serves all rows.
    ProjectTileFrame frame(badge_, grid->gridSize(), tileBuffers_.get());
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row);
        const QString file = item->data(role(ItemRole::thumbnailFile)).toString();
        // A row without a file gets the placeholder composed as a tile, so it has the checkerboard
        // and badge like the others.
        updateItemIcon(item, file.isEmpty() ? QLatin1String(placeholderIcon) : file, frame);
    }
}

// Redraws all rows at the slider's current size, whichever item has arrived; pictures already
// decoded come from the cache.
void DialogProject::onThumbnailDelayLoaded(QStandardItem*)
{
    resizeGrid(sliderGridSize->value());
}

// Sets the page buttons for the current row. Without a project or a current row, item is null and
// they are all disabled.
void DialogProject::selectItem()
{
    const Kesv::BookItemBase* item = project_ ? currentItem() : nullptr;
    for (QToolButton* button : {buttonOpenItem, buttonShowItemDetail, buttonShowItemVersions, buttonOpenAsReference})
        button->setEnabled(item);
    // Removal asks for the moderator role on the page, the moves below ask for it on the project.
    // There project_ can be used unchecked, because item is non-null only with a project.
    buttonRemoveItem->setEnabled(item && item->hasPermission(Kesv::PermissionRole::moderator));
    enableMovesByPlace(item && project_->hasPermission(Kesv::PermissionRole::moderator));
}
