/*
 * Runs the material panel: a tab for each category, a view of its entries, a preview and a
 * toolbar. Changing the tab makes that category the view's root and current index, and the current
 * index then decides which actions are enabled. New entries come from a local file, the flattened
 * canvas or the cloud dialog, and file materials all enter through the model's addMaterialFile.
 * Pasting a library entry or a cloud download ends in pasteMaterial, which works out the position
 * and hands the file path to the canvas. The library is loaded when the panel is first shown, not
 * when it is built.
 */
#include "ui/panels/widget_material.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/common/file_dialogs.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"
#include "ui/materialbrowser/dialog_kesv_material_list2.h"
#include "ui/opening/open_problem_text.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Comic-material catalog ids.
enum MaterialText : int {
    panelTitleText = 0,
    addFromLocalText = 1606,
    addFromCanvasText = 1607,
    addFromCloudText = 1608,
    addFolderText = 1609,
    pasteText = 1610,
    previewText = 1611,
    removeText = 1612,
    selectMaterialText = 1613,
    // Texts 1614 to 1616 take one argument each: the entry's name, the number of rows in the
    // folder, and the size limit in pixels.
    removeQuestionText = 1614,
    removeGroupText = 1615,
    tooLargeText = 1616,
    tooLargeQuestionText = 1617,
};

// Main catalog: "%1 could not be written."
constexpr int fileNotWrittenText = 275;

// One tab's title, as an id of the comic-material catalog, and its icon resource; a null icon
// leaves a tab with text only.
struct TTabRow {
    int titleText;
    const char* icon;
};
// The tabs in category order; the partner tabs stay disabled.
constexpr TTabRow categoryTabs[MaterialItem::categoryCount] = {{13, nullptr},
                                                               {14, nullptr},
                                                               {10, ":/images/material_tile.png"},
                                                               {11, ":/images/material_tone.png"},
                                                               {12, ":/images/material_item.png"}};

// The tab the panel opens on, since the partner tabs cannot be clicked.
constexpr int firstLibraryTab = MaterialItem::Tile;
constexpr int toolIconSide = 16;
// The settings key for the folder where the local file dialog starts; it is read before the dialog
// and written after a file is chosen.
constexpr const char* openFolderKey = "main/openFolder";
// Materials made from the canvas are written under this name, so that their label reads so.
constexpr const char* canvasMaterialName = "Untitled.png";
// The flattened canvas has no background: white where nothing is painted, transparent.
constexpr uint32_t noBackground = 0xFFFFFF;

QAction* toolAction(QObject* parent, const char* icon, int text)
{
    auto* action = new QAction(QIcon(QLatin1String(icon)), AppContext::instance().comicMaterialText(text), parent);
    return action;
}

// Every value but the two partner categories counts as a library category, even the -1 that stands
// for no item, so activateActions also tests for an item.
bool isPartnerCategory(int category)
{
    return category == MaterialItem::ZuvoItem || category == MaterialItem::OrletItem;
}

// The cloud material type of a tab: the partner sets and items are item lists.
int cloudTypeOfCategory(int category)
{
    switch (category) {
    case MaterialItem::Tile:
        return int(Kesv::MaterialType::tile);
    case MaterialItem::Tone:
        return int(Kesv::MaterialType::tone);
    // Both partner tabs land here with the ordinary items; the cloud dialog tells them apart by
    // the two extra flags it is given.
    default:
        return int(Kesv::MaterialType::item);
    }
}

} // namespace

WidgetMaterial::WidgetMaterial(QWidget* parent) : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    mTabBar = new QTabBar(this);
    mView = new MaterialItemView(this);
    mPreview = new MaterialItemPreview(this);
    mToolBar = new QToolBar(this);
    mActAddFromLocal = toolAction(this, ":/images/material_add.png", addFromLocalText);
    mActAddFromCanvas = toolAction(this, ":/images/material_canvas.png", addFromCanvasText);
    mActAddFromCloud = toolAction(this, ":/images/material_cloud.png", addFromCloudText);
    mActAddFolder = toolAction(this, ":/images/material_folder.png", addFolderText);
    mActPaste = toolAction(this, ":/images/material_paste.png", pasteText);
    mActPreview = toolAction(this, ":/images/material_preview_close.png", previewText);
    mActRemove = toolAction(this, ":/images/material_remove.png", removeText);
    mModel = new MaterialItemModel(this);
    mSelectionModel = new QItemSelectionModel(mModel, this);
    mDelegate = new MaterialItemDelegate(this);

    for (int category = 0; category < MaterialItem::categoryCount; ++category) {
        const TTabRow& row = categoryTabs[category];
        mTabBar->addTab(row.icon ? QIcon(QLatin1String(row.icon)) : QIcon(), context.comicMaterialText(row.titleText));
        mTabBar->setTabEnabled(category, !isPartnerCategory(category));
    }
    mView->setModel(mModel);
    // This has to follow setModel, which gives the view a new selection model of its own and would
    // replace this one. The currentChanged connections below depend on the view using
    // mSelectionModel.
    mView->setSelectionModel(mSelectionModel);
    // A view does not take ownership of its delegate; the panel owns it as its parent.
    mView->setItemDelegate(mDelegate);

    mToolBar->setIconSize(QSize(toolIconSide, toolIconSide));
    mToolBar->addAction(mActPaste);
    mToolBar->addAction(mActPreview);
    mToolBar->addSeparator();
    mToolBar->addAction(mActAddFromCloud);
    mToolBar->addAction(mActAddFromLocal);
    mToolBar->addAction(mActAddFromCanvas);
    mToolBar->addAction(mActAddFolder);
    mToolBar->addSeparator();
    mToolBar->addAction(mActRemove);
    mActAddFromCanvas->setEnabled(false);
    mActPaste->setEnabled(false);
    // The checked state is set before toggled is connected, so it only brings the button in line
    // with a preview that is not hidden yet.
    mActPreview->setCheckable(true);
    mActPreview->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view gets two parts of the spare height and the preview one. When the preview is hidden,
    // the view takes its share as well.
    layout->addWidget(mTabBar, 0);
    layout->addWidget(mView, 2);
    layout->addWidget(mPreview, 1);
    layout->addWidget(mToolBar, 0);
    setWindowTitle(context.comicMaterialText(panelTitleText));

    connect(mTabBar, &QTabBar::currentChanged, this, &WidgetMaterial::on_mTabBar_currentChanged);
    connect(mActAddFromLocal, &QAction::triggered, this, &WidgetMaterial::on_mActAddFromLocal_triggered);
    connect(mActAddFromCanvas, &QAction::triggered, this, &WidgetMaterial::on_mActAddFromCanvas_triggered);
    connect(mActAddFromCloud, &QAction::triggered, this, &WidgetMaterial::on_mActAddFromCloud_triggered);
    connect(mActAddFolder, &QAction::triggered, this, &WidgetMaterial::on_mActAddFolder_triggered);
    connect(mActPaste, &QAction::triggered, this, &WidgetMaterial::on_mActPaste_triggered);
    connect(mActRemove, &QAction::triggered, this, &WidgetMaterial::on_mActRemove_triggered);
    connect(mActPreview, &QAction::toggled, mPreview, &QWidget::setVisible);
    // Both clicked and currentChanged are needed: a click on the entry that is already current
    // raises no currentChanged, and moving with the keyboard raises no clicked.
    connect(mView, &QAbstractItemView::clicked, this, &WidgetMaterial::activateActions);
    connect(mView, &MaterialItemView::filesRefused, this, &WidgetMaterial::tellRefused);
    connect(mModel, &MaterialItemModel::writeFailed, this, &WidgetMaterial::reportWriteFailure);
    connect(mView, &QAbstractItemView::clicked, mPreview, &MaterialItemPreview::setMaterialItem);
    connect(mSelectionModel, &QItemSelectionModel::currentChanged, this, &WidgetMaterial::activateActions);
    connect(mSelectionModel, &QItemSelectionModel::currentChanged, mPreview, &MaterialItemPreview::setMaterialItem);
    // Pasting and adding from the canvas depend on an open canvas, so the actions are worked out
    // again when another canvas window is activated. Without a central widget this trigger is left
    // out.
    if (WidgetCentral* central = panelServices().central)
        connect(central->mdiArea, &QMdiArea::subWindowActivated, this, &WidgetMaterial::activateActions);
    // Sets the view's root and the actions directly, without moving the tab bar; showEvent does
    // both once the library is loaded.
    on_mTabBar_currentChanged(firstLibraryTab);
}

// The longest side, in pixels, that a canvas may have before the user is asked whether to add it.
// Zero marks a category that takes no material from the canvas.
int WidgetMaterial::canvasSizeLimit(int category)
{
    switch (category) {
    case MaterialItem::Tile:
        return 512;
    case MaterialItem::Tone:
        return 8000;
    case MaterialItem::Item:
        return 2048;
    default:
        return 0;
    }
}

void WidgetMaterial::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows stop here, so the library is loaded once for each panel.
    if (!mFirstShow)
        return;
    mModel->loadLibrary();
    emit dataLoaded();
    mFirstShow = false;
    mTabBar->setCurrentIndex(firstLibraryTab);
    // The line above raises currentChanged only if the tab really changes. The direct call sets
    // the root to the loaded category even when the tab was already current; otherwise it just
    // sets the same state twice.
    on_mTabBar_currentChanged(firstLibraryTab);
}

void WidgetMaterial::on_mTabBar_currentChanged(int tab)
{
    const bool library = !isPartnerCategory(tab);
    mActAddFromLocal->setEnabled(library);
    mActAddFromCanvas->setEnabled(library);
    const QModelIndex category = mModel->categoryIndex(tab);
    mView->setRootIndex(category);
    // The category itself becomes current, so no entry of the previous tab stays current for
    // pasting or removing.
    mView->setCurrentIndex(category);
    // Must come last: it reads the current index just set, and its answer for the canvas action
    // replaces the one above, because that action also needs an open canvas.
    activateActions();
}

// Works out three actions from the current item and the open canvas. Without an item, kind and
// category are -1, which matches no test, so all three go off. Pasting needs a canvas and a
// material; removing needs no canvas and also accepts a folder.
void WidgetMaterial::activateActions()
{
    const QModelIndex current = mView->currentIndex();
    const QStandardItem* item = mModel->itemFromIndex(current);
    const int kind = item ? item->data(MaterialItem::KindRole).toInt() : -1;
    const bool canvas = panelCanvas() != nullptr;
    const int category = item ? item->data(MaterialItem::CategoryRole).toInt() : -1;
    mActAddFromCanvas->setEnabled(canvas && item && !isPartnerCategory(category));
    mActPaste->setEnabled(canvas && kind == MaterialItem::MaterialKind);
    mActRemove->setEnabled(kind == MaterialItem::MaterialKind || kind == MaterialItem::FolderKind);
}

WidgetMaterial::~WidgetMaterial()
{
    // The model writes what it still owes when it goes, after this panel; a failure is shown while
    // the panel still stands, and none can reach it half destroyed.
    mModel->flushLists();
    // This has to follow the flush, since a failed write reaches reportWriteFailure through the
    // connection cut here. The model is a child of the panel and is destroyed only after this
    // body, in the base class destructor.
    disconnect(mModel, nullptr, this, nullptr);
}

void WidgetMaterial::reportWriteFailure(const QString& path)
{
    showCanvasWarning(this, AppContext::instance().uiText(fileNotWrittenText).arg(QDir::toNativeSeparators(path)));
}

// Makes a new entry current, which also refreshes the actions and the preview, and opens its
// editor in the view. The item must already be in the model, or it has no valid index.
void WidgetMaterial::startEditing(MaterialItem* item)
{
    const QModelIndex index = mModel->indexFromItem(item);
    mView->setCurrentIndex(index);
    mView->edit(index);
}

// Gathers all refused files into one message, so dropping several bad files brings up one box.
void WidgetMaterial::tellRefused(const TMaterialRefusals& refused)
{
    std::vector<TOpenRefusal> refusals;
    for (const auto& [path, problem] : refused)
        refusals.push_back({path, problem});
    showCanvasWarning(this, openFailureText(AppContext::instance(), refusals));
}

bool WidgetMaterial::addMaterial(const QString& path, const QString& label, tolv::TOpenProblem* problem)
{
    // baseName stops at the first dot, so dots.v2.png gets the name dots.
    const QString name = label.isEmpty() ? QFileInfo(path).baseName() : label;
    // A null result means the file was not added; the reason is left to the model through problem,
    // and the caller decides whether to show it.
    MaterialItem* item = mModel->addMaterialFile(mView->targetIndex(), path, name, problem);
    if (item)
        startEditing(item);
    return item;
}

void WidgetMaterial::addMaterial(const QString& path)
{
    addMaterial(path, QString());
}

void WidgetMaterial::on_mActAddFromLocal_triggered()
{
    // Without a host there are no settings: the dialog then starts at the desktop and the chosen
    // folder is not remembered.
    IHostSettings* host = panelHost<IHostSettings>();
    QString folder =
        host ? host->settingsStore().value(QString::fromLatin1(openFolderKey), QString()).toString() : QString();
    if (folder.isEmpty())
        folder = tolv::desktopFolder();
    const QString path = openFileDialog(this, AppContext::instance().comicMaterialText(selectMaterialText), folder,
                                        QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return;
    if (tolv::TOpenProblem problem; !addMaterial(path, QString(), &problem))
        tellRefused({{path, problem}});
    // This also runs after a file was refused. A cancelled dialog has returned earlier and leaves
    // the stored folder as it was.
    if (host)
        host->settingsStore().setValue(QString::fromLatin1(openFolderKey), QFileInfo(path).dir().path());
}

void WidgetMaterial::on_mActAddFromCanvas_triggered()
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    // The categories are the model's top rows in category order, so the row of the view's root is
    // the category, whichever entry inside it is current.
    const int limit = canvasSizeLimit(mView->rootIndex().row());
    if (limit == 0)
        return;
    const tolv::CMangaDocument& document = child->document();
    tolv::TExportOptions options;
    options.background = noBackground;
    options.mode = tolv::TExportOptions::modeAuto;
    if (!options.resolveRect(document))
        return;
    const tolv::TRect area = options.getRect();
    // One side over the limit is enough: on the Tile tab, 600 x 400 asks and 512 x 512 does not.
    // OK goes on with the same options, so the limit is a question and not a ban.
    if (area.w > limit || area.h > limit) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text = context.comicMaterialText(tooLargeText).arg(limit);
        request.informativeText = context.comicMaterialText(tooLargeQuestionText);
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        if (showCanvasBox(request) != QMessageBox::Ok)
            return;
    }
    tolv::CImageTile<tolv::CImage32> flat;
    child->files().renderFlattened(flat, options);
    QImage image(flat.width(), flat.height(), QImage::Format_ARGB32);
    // QImage is null when the size is empty or the memory cannot be had; there is nothing to save
    // then.
    if (image.isNull())
        return;
    flat.toQImage(image, 0);
    // A private folder, so nothing another user or program put in the data folder is taken.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(canvasMaterialName));
    // QTemporaryDir deletes the folder when this function returns, so the model must be done with
    // the file by the end of addMaterial. Nothing is added if the folder could not be made or the
    // PNG could not be saved.
    if (folder.isValid() && image.save(path, "PNG"))
        addMaterial(path);
}

void WidgetMaterial::on_mActAddFolder_triggered()
{
    if (MaterialItem* folder = mModel->addFolder(mView->targetIndex()))
        startEditing(folder);
}

void WidgetMaterial::on_mActPaste_triggered()
{
    pasteMaterial(mModel->materialItem(mView->currentIndex()));
}

void WidgetMaterial::on_mActRemove_triggered()
{
    const QModelIndex current = mView->currentIndex();
    const QStandardItem* item = mModel->itemFromIndex(current);
    const int kind = item ? item->data(MaterialItem::KindRole).toInt() : -1;
    // Checks the kind again on its own, so a call that does not come from the enabled action
    // cannot remove a category.
    if (kind != MaterialItem::MaterialKind && kind != MaterialItem::FolderKind)
        return;
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Information;
    request.text = context.comicMaterialText(removeQuestionText).arg(item->text());
    // rowCount counts the folder's direct rows only; anything deeper is not in the number shown.
    if (kind == MaterialItem::FolderKind)
        request.informativeText = context.comicMaterialText(removeGroupText).arg(item->rowCount());
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    if (showCanvasBox(request) != QMessageBox::Ok)
        return;
    mModel->removeRow(current.row(), current.parent());
}

void WidgetMaterial::pasteMaterial(MaterialItem* item)
{
    WidgetChild* canvas = panelCanvas();
    if (!item || !canvas)
        return;
    const tolv::CMangaDocument& document = canvas->document();
    // The canvas centre is the default position; a selection with content replaces it below.
    int32_t x = document.width / 2;
    int32_t y = document.height / 2;
    if (const tolv::CMangaSelection* selection = document.activeSelectionMask();
        selection && selection->mask.hasTiles()) {
        const tolv::TRect bounds = selection->mask.getContentBounds();
        // A mask can have tiles and still no content. The canvas centre is kept then, as it is
        // without a selection.
        if (!bounds.isNull()) {
            // The centre of the selection's bounds in whole pixels: x 100 with width 51 gives 125.
            x = bounds.x + bounds.w / 2;
            y = bounds.y + bounds.h / 2;
        }
    }
    double sx = 0.0;
    double sy = 0.0;
    canvas->view().canvasToScreen(x, y, sx, sy);
    // canvasToScreen gives coordinates that still include the view ratio, and the paste call gets
    // them divided by it: 300 at a ratio of 1.5 becomes 200.
    const double r = canvas->viewRatio();
    // The panel's own entries name files of this side: the library's, or a cloud download.
    canvas->edit().pasteMaterialFile(item->category(), item->filePath(), QPointF(sx / r, sy / r));
}

// The partner is tested first and overrides the type, so a partner's tone still goes to the
// partner's tab. A type that is neither item nor tone counts as a tile.
MaterialItem::Category WidgetMaterial::categoryForCloud(int type, Kesv::MaterialList::ZuvoCategory partner)
{
    if (partner == Kesv::MaterialList::zuvo)
        return MaterialItem::ZuvoItem;
    if (partner == Kesv::MaterialList::orlet)
        return MaterialItem::OrletItem;
    if (type == int(Kesv::MaterialType::item))
        return MaterialItem::Item;
    if (type == int(Kesv::MaterialType::tone))
        return MaterialItem::Tone;
    return MaterialItem::Tile;
}

void WidgetMaterial::on_mActAddFromCloud_triggered()
{
    // The dialog is built on first use and kept, so its signals are connected once and not again
    // at each click.
    if (!mCloudDialog) {
        mCloudDialog = new DialogKesvMaterialList2(this, false);
        mCloudDialog->setPlacementWindow(panelServices().window);
        // The dialog gets a function and not a number, so each call gives the dpi of the canvas
        // open at that moment, or 0 without one.
        mCloudDialog->setCanvasDpiSource([this] {
            const WidgetChild* canvas = panelCanvas();
            return canvas ? int(canvas->document().getDpi()) : 0;
        });
        connect(mCloudDialog, &DialogKesvMaterialList2::publishedMaterialPaste, this, &WidgetMaterial::pasteFromCloud);
        connect(mCloudDialog, &DialogKesvMaterialList2::publishedMaterialStore, this, &WidgetMaterial::storeFromCloud);
        connect(mCloudDialog, &DialogKesvMaterialList2::typeFilterButtonClicked, this,
                &WidgetMaterial::changeCategoryFromCloud);
    }
    const int tab = mTabBar->currentIndex();
    // Set on every opening, so the dialog's filter follows the tab that is current now.
    mCloudDialog->setTypeFilterButtonChecked(cloudTypeOfCategory(tab), tab == MaterialItem::ZuvoItem,
                                             tab == MaterialItem::OrletItem);
    runCloudDialog(*mCloudDialog);
}

void WidgetMaterial::changeCategoryFromCloud(int type, Kesv::MaterialList::ZuvoCategory partner)
{
    // A real change of tab raises currentChanged, so the view's root moves to the new category as
    // if the user had clicked the tab.
    mTabBar->setCurrentIndex(categoryForCloud(type, partner));
}

// Writes the cloud ids first and then makes the entry current, so the handlers of the selection
// change already find them.
void WidgetMaterial::markCloudMaterial(MaterialItem* item, const Kesv::Material& material)
{
    item->setCloudId(material.id());
    item->setCloudUuid(material.file().uuid().toString(QUuid::WithBraces));
    mView->setCurrentIndex(mModel->indexFromItem(item));
}

void WidgetMaterial::addMaterial(const QString& path, Kesv::Material* material, MaterialItem::Category category)
{
    if (!material)
        return;
    // Adds directly under the given category, whatever the view has selected; storeFromCloud uses
    // the view's target index instead.
    MaterialItem* item = mModel->addMaterialFile(mModel->categoryIndex(category), path, material->title());
    if (!item)
        return;
    // The tab must change before the entry is marked: the tab handler makes the category current,
    // and in the other order that would undo the selection of the new entry.
    mTabBar->setCurrentIndex(category);
    markCloudMaterial(item, *material);
}

void WidgetMaterial::storeFromCloud(const QString& path, int, Kesv::Material* material)
{
    if (!material)
        return;
    // The browser has already switched the tab to the material's category.
    if (MaterialItem* item = mModel->addMaterialFile(mView->targetIndex(), path, material->title()))
        markCloudMaterial(item, *material);
}

void WidgetMaterial::pasteFromCloud(const QString& path, int type, Kesv::Material* material,
                                    Kesv::MaterialList::ZuvoCategory partner)
{
    // The category's top row serves only as the template that createMaterial builds the entry
    // from; nothing is inserted under it.
    const QStandardItem* category = mModel->item(categoryForCloud(type, partner));
    if (!category)
        return;
    // A stand-in entry that only carries what the placement reads; it is never part of the library.
    const std::unique_ptr<MaterialItem> item(MaterialItem::createMaterial(category));
    // Unlike storing, pasting goes on without a material: the entry then just carries no cloud
    // ids.
    if (material) {
        item->setCloudId(material->id());
        item->setCloudUuid(material->file().uuid().toString(QUuid::WithBraces));
    }
    item->setData(path, MaterialItem::PathRole);
    // The entry belongs to the unique_ptr and is freed on return. pasteMaterial takes only its
    // category and path, so nothing may hold on to the pointer after the call.
    pasteMaterial(item.get());
    // Unchecking the action hides the preview through its toggled signal. This happens even when
    // no canvas was open to paste into.
    mActPreview->setChecked(false);
}
