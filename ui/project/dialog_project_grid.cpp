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

#include <utility>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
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
constexpr int initialGridHeight = 150;
constexpr const char* placeholderIcon = ":/images/project_dummyitem.png";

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

} // namespace

void DialogProject::setupUi()
{
    setObjectName(QStringLiteral("DialogProject"));
    resize(809, 600);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_toolTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("hBoxLayout_toolTop"));
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto label = [](QWidget* parent, const char* name, const QString& text) {
        auto* made = new QLabel(text, parent);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    auto toolButton = [top, topLayout](const char* name, const char* icon, const QString& tip) {
        auto* button = new QToolButton(top);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setToolTip(tip);
        topLayout->addWidget(button);
        return button;
    };
    topLayout->addWidget(label(top, "label_page", gridProjectText(GridProjectText::item)));
    buttonAddItem = toolButton("toolButton_addItem", ":/images/project_comicitem_add.png",
                               gridProjectText(GridProjectText::addPage));
    buttonRemoveItem = toolButton("toolButton_removeItem", ":/images/project_comicitem_remove.png",
                                  gridProjectText(GridProjectText::deletePage));
    topLayout->addWidget(separator(top, "line_page1"));
    buttonShowItemDetail = toolButton("toolButton_showItemDetail", ":/images/project_comicitem_detail.png",
                                      gridProjectText(GridProjectText::showPageDetails));
    buttonShowItemVersions = toolButton("toolButton_showItemVersions", ":/images/project_comicitem_versions.png",
                                        gridProjectText(GridProjectText::showPageVersions));
    buttonOpenItem = toolButton("toolButton_openItem", ":/images/project_comicitem_open.png",
                                gridProjectText(GridProjectText::openPage));
    buttonOpenAsReference = toolButton("toolButton_openAsReference", ":/images/project_comicitem_open_as_reference.png",
                                       gridMessageText(GridMessageText::openAsMaterial));
    topLayout->addWidget(separator(top, "line_page2"));
    topLayout->addWidget(label(top, "label_reorder", gridProjectText(GridProjectText::reorder)));
    buttonReorderFirst = toolButton("toolButton_reorderItem_first", ":/images/icons_gotop.png",
                                    gridProjectText(GridProjectText::moveToFront));
    buttonReorderPrev = toolButton("toolButton_reorderItem_prev", ":/images/icons_goback.png",
                                   gridProjectText(GridProjectText::moveForward));
    buttonReorderNext = toolButton("toolButton_reorderItem_next", ":/images/icons_gonext.png",
                                   gridProjectText(GridProjectText::moveBehind));
    buttonReorderLast = toolButton("toolButton_reorderItem_last", ":/images/icons_goend.png",
                                   gridProjectText(GridProjectText::moveToLast));
    topLayout->addWidget(separator(top, "line_reorder"));
    topLayout->addStretch(1);
    QLabel* smaller = label(top, "label_gridSizeSmaller", QString());
    smaller->setPixmap(QPixmap(QStringLiteral(":/images/icons_minus.png")));
    topLayout->addWidget(smaller);
    sliderGridSize = new QSlider(Qt::Horizontal, top);
    sliderGridSize->setObjectName(QStringLiteral("slider_gridSize"));
    sliderGridSize->setRange(gridSizeMinimum, gridSizeMaximum);
    sliderGridSize->setValue(gridSizeInitial);
    sliderGridSize->setToolTip(gridProjectText(GridProjectText::zoomThumbnails));
    topLayout->addWidget(sliderGridSize);
    QLabel* larger = label(top, "label_gridSizeLarger", QString());
    larger->setPixmap(QPixmap(QStringLiteral(":/images/icons_plus.png")));
    topLayout->addWidget(larger);

    model = new QStandardItemModel(this);
    grid = new QListView(this);
    grid->setObjectName(QStringLiteral("listView"));
    grid->setViewMode(QListView::IconMode);
    grid->setMovement(QListView::Static);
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
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setModel(model);
    tileBuffers_ = std::make_unique<ProjectTileBuffers>(QSize(gridSizeMaximum, gridSizeMaximum + gridLabelHeight));
    QItemSelectionModel* made = grid->selectionModel();
    selection = new QItemSelectionModel(model, this);
    grid->setSelectionModel(selection);
    delete made;

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_toolBottom"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("hBoxLayout_toolBottom"));
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto pushButton = [bottom, bottomLayout](const char* name, const QString& text) {
        auto* button = new QPushButton(text, bottom);
        button->setObjectName(QLatin1String(name));
        bottomLayout->addWidget(button);
        return button;
    };
    bottomLayout->addWidget(label(bottom, "label_project", gridProjectText(GridProjectText::project)));
    buttonClose = pushButton("pushButton_closeContainer", gridProjectText(GridProjectText::close));
    buttonReload = pushButton("pushButton_reloadContainer", QString());
    buttonReload->setIcon(QIcon(QStringLiteral(":/images/icons_reload.png")));
    buttonReload->setToolTip(gridGalleryText(GridGalleryText::reload));
    buttonShowContainerDetail = pushButton("pushButton_showContainerDetail", gridProjectText(GridProjectText::detail));
    buttonPreview = pushButton("pushButton_previewContainer", gridGalleryText(GridGalleryText::openPreview));
    buttonPublish = pushButton("pushButton_publishContainer", gridGalleryText(GridGalleryText::postOnSite));
    buttonCreateSpreadCover =
        pushButton("pushButton_createSpreadCover", gridProjectText(GridProjectText::combineCover));
    buttonImportFiles = pushButton("button_importFiles", gridMessageText(GridMessageText::importFile));
    buttonExportAllPages = pushButton("button_exportAllPages", gridMessageText(GridMessageText::exportAll));
    bottomLayout->addStretch(1);
    buttonHide = pushButton("pushButton_hide", gridProjectText(GridProjectText::hide));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(grid, 1);
    layout->addWidget(bottom);
    setWindowTitle(gridProjectText(GridProjectText::windowTitle));

    // The states at construction: versions, open as reference, combine cover and hide stay enabled.
    grid->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             buttonAddItem, buttonRemoveItem, buttonShowItemDetail, buttonOpenItem, buttonReorderFirst,
             buttonReorderPrev, buttonReorderNext, buttonReorderLast, buttonClose, buttonReload,
             buttonShowContainerDetail, buttonPreview, buttonPublish})
        widget->setEnabled(false);
    buttonImportFiles->hide();
    buttonExportAllPages->hide();
}

const Kesv::BookItemBase* DialogProject::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || !items_)
        return nullptr;
    bool isInt = false;
    const int listIndex = index.data(role(ItemRole::listIndex)).toInt(&isInt);
    if (!isInt || listIndex < 0 || listIndex >= items_->itemCount())
        return nullptr;
    return &items_->bookItemAt(listIndex);
}

const Kesv::BookItemBase* DialogProject::currentItem() const
{
    return itemAt(selection->currentIndex());
}

void DialogProject::fillGrid(std::unique_ptr<Kesv::IImageItemList> items)
{
    model->clear();
    decodedThumbnails_.clear();
    items_ = std::move(items);
    for (int i = 0; i < items_->itemCount(); ++i) {
        const Kesv::BookItemBase& entry = items_->bookItemAt(i);
        auto* row = new QStandardItem(entry.itemLabel());
        row->setData(i, role(ItemRole::listIndex));
        row->setData(entry.annotation().requesterNumberOfUnreadAnnotations(), role(ItemRole::unreadAnnotations));
        row->setIcon(QIcon(QLatin1String(placeholderIcon)));
        model->appendRow(row);
        // The loader serves only rows already in the model.
        if (!entry.thumbnail().isNull())
            thumbnailLoader->loadThumbnailToStandardItem(row, entry.thumbnail());
    }
}

void DialogProject::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty())
        return;
    item->setData(localFile, role(ItemRole::thumbnailFile));
    // The file may be new on disk under a name decoded before.
    decodedThumbnails_.remove(localFile);
    updateItemIcon(item, localFile);
}

void DialogProject::updateItemIcon(QStandardItem* item, const QString& imageFile)
{
    ProjectTileFrame frame(badge_, grid->gridSize(), tileBuffers_.get());
    updateItemIcon(item, imageFile, frame);
}

void DialogProject::updateItemIcon(QStandardItem* item, const QString& imageFile, ProjectTileFrame& frame)
{
    if (!item || imageFile.isEmpty())
        return;
    auto decoded = decodedThumbnails_.constFind(imageFile);
    if (decoded == decodedThumbnails_.constEnd())
        decoded = decodedThumbnails_.insert(imageFile, readProjectThumbnail(imageFile));
    const bool unread = item->data(role(ItemRole::unreadAnnotations)).toInt() > 0;
    QImage tile = frame.compose(*decoded, unread);
    if (tile.isNull())
        return;
    // The pixmap takes the tile's pixels over instead of copying them.
    item->setIcon(QIcon(QPixmap::fromImage(std::move(tile))));
}

void DialogProject::resizeGrid(int size)
{
    if (size < sliderGridSize->minimum() || size > sliderGridSize->maximum())
        return;
    grid->setGridSize(QSize(size, size + gridLabelHeight));
    grid->setIconSize(QSize(size, size));
    ProjectTileFrame frame(badge_, grid->gridSize(), tileBuffers_.get());
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row);
        const QString file = item->data(role(ItemRole::thumbnailFile)).toString();
        updateItemIcon(item, file.isEmpty() ? QLatin1String(placeholderIcon) : file, frame);
    }
}

void DialogProject::onThumbnailDelayLoaded(QStandardItem*)
{
    resizeGrid(sliderGridSize->value());
}

void DialogProject::selectItem()
{
    const Kesv::BookItemBase* item = project_ ? currentItem() : nullptr;
    for (QToolButton* button : {buttonOpenItem, buttonShowItemDetail, buttonShowItemVersions, buttonOpenAsReference})
        button->setEnabled(item);
    buttonRemoveItem->setEnabled(item && item->hasPermission(Kesv::PermissionRole::moderator));
    enableMovesByPlace(item && project_->hasPermission(Kesv::PermissionRole::moderator));
}
