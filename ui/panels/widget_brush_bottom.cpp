/*
 * Runs the brush panel's button row: each button or menu item calls a slot that changes the brush
 * list. Most slots then call refresh, which updates the buttons here and the brush controls and
 * preview in their own docks, reached through the panel's services. The two commands that work
 * from the canvas check its size or content before they make a picture or a file. The cloud
 * command hands its services to a dialog and, if brushes were added, selects the last one and
 * saves the list.
 */
#include "ui/panels/widget_brush_bottom.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/file_name_parts.h"
#include "engine/format/kzp_container.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/panels/dialog_kesv_brush_material_list.h"
#include "ui/panels/panel_button_looks.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"

namespace {

// The catalog's texts of the buttons and their messages.
enum class BrushBottomText : int {
    // These numbers are the catalog's text ids, with 6 left out, so renumbering them would put the
    // wrong text on a button.
    add = 0,
    duplicate = 1,
    remove = 2,
    removeQuestion = 3,
    addBitmap = 4,
    addScript = 5,
    addFolder = 7,
    fromCanvas = 8,
    fromFile = 9,
    largeImage = 10,
    largeImageQuestion = 11,
    cloud = 12,
    tooLarge = 13,
    tooLargeInfo = 14,
    tooManyLayers = 15,
    tooManyLayersInfo = 16,
    multiFromCanvas = 17,
    addFailed = 18,
    noImage = 19,
};

constexpr int brushDocumentSideMost = 2048;
constexpr int brushDocumentLayersMost = 32;
// Transparent white around what the canvas shows.
constexpr uint32_t brushCanvasBackground = 0x00ffffffu;

constexpr auto brushBottomText = catalogText<&AppContext::brushBottomText, BrushBottomText>;

// The name every brush made from the canvas gets, in every language.
const std::u16string brushFromCanvasName = u"From Canvas";

// Shows one catalog text with an optional explanation and returns the button pressed. Callers that
// only give a notice take the defaults, a single OK, and ignore the result.
QMessageBox::StandardButton brushBottomBox(QWidget* parent, QMessageBox::Icon icon, BrushBottomText text,
                                           const QString& informative = QString(),
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    TCanvasBoxRequest request;
    request.parent = parent;
    request.icon = icon;
    request.text = brushBottomText(text);
    request.informativeText = informative;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return showCanvasBox(request);
}

// A layer of another kind or a raster layer with null content bounds does not count.
bool brushLayerHasContent(const tolv::CMangaLayer& layer)
{
    return layer.isPixelKind() && !layer.getContentBounds().isNull();
}

} // namespace

WidgetBrushBottom::WidgetBrushBottom(WidgetBrushList* list, QWidget* parent) : QWidget(parent), list_(list)
{
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(iconSize, iconSize));
    // The order of the calls from here on is the order of the buttons in the bar.
    cloudAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onCloud);
    addAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onAdd);

    auto* menu = new QMenu(this);
    const auto menuItem = [this, menu](BrushBottomText text, void (WidgetBrushBottom::*slot)()) {
        QAction* action = menu->addAction(brushBottomText(text));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Menu items get their text here, once, and no icon; the actions of the bar are made without
    // text and get their looks below.
    fromCanvasAction = menuItem(BrushBottomText::fromCanvas, &WidgetBrushBottom::onAddBitmapBrushFromCanvas);
    multiFromCanvasAction = menuItem(BrushBottomText::multiFromCanvas, &WidgetBrushBottom::onAddMultiBrushFromCanvas);
    fromFileAction = menuItem(BrushBottomText::fromFile, &WidgetBrushBottom::onAddBitmap);
    bitmapButton = addPanelMenuButton(toolBar, menu);

    scriptAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onAddScript);
    folderAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onFolder);
    duplicateAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onDuplicate);
    toolBar->addSeparator();
    removeAction = addPanelAction(toolBar, this, &WidgetBrushBottom::onRemove);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    // Both calls use the actions and the menu button made above, so they have to come after the
    // last of them.
    onUiPixelRatioChanged();
    updatePanel();
}

void WidgetBrushBottom::onUiPixelRatioChanged()
{
    // Run again in full when the pixel ratio changes, because the icons are made for one ratio.
    // Each entry names its target, so the order here need not follow the bar's.
    setPanelButtonLooks(
        toolBar,
        {
            {addAction, ":/images/brush_add.png", brushBottomText(BrushBottomText::add)},
            {scriptAction, ":/images/brush_script.png", brushBottomText(BrushBottomText::addScript)},
            {folderAction, ":/images/brush_folder.png", brushBottomText(BrushBottomText::addFolder)},
            {duplicateAction, ":/images/brush_duplicate.png", brushBottomText(BrushBottomText::duplicate)},
            {removeAction, ":/images/brush_remove.png", brushBottomText(BrushBottomText::remove)},
            {bitmapButton, ":/images/brush_bitmap.png", brushBottomText(BrushBottomText::addBitmap)},
            {cloudAction, ":/images/brush_cloud.png", brushBottomText(BrushBottomText::cloud)},
        },
        iconSize);
}

void WidgetBrushBottom::updatePanel()
{
    const bool any = !list_->brushes.empty();
    // Adding works on an empty list too, unlike the two commands below.
    addAction->setEnabled(true);
    duplicateAction->setEnabled(any);
    removeAction->setEnabled(any);
}

void WidgetBrushBottom::refresh()
{
    updatePanel();
    const TPanelServices& services = panelServices();
    // The controls and the preview belong to other docks and may be null, as they are until the
    // services are handed over.
    if (services.brushControl)
        services.brushControl->updateControl();
    if (services.brushPreview) {
        services.brushPreview->updateSample();
        services.brushPreview->updatePreview();
    }
}

void WidgetBrushBottom::onAdd()
{
    list_->addBrushWithEditor();
    refresh();
}

void WidgetBrushBottom::onAddBitmap()
{
    list_->addBitmapBrushFromFile(list_);
    refresh();
}

void WidgetBrushBottom::onAddScript()
{
    list_->addScriptBrushFromFile(list_);
    refresh();
}

void WidgetBrushBottom::onFolder()
{
    list_->addGroup();
    refresh();
}

void WidgetBrushBottom::onDuplicate()
{
    list_->duplicateActiveBrush();
    refresh();
}

void WidgetBrushBottom::onRemove()
{
    // Tested before the question, because the box shows the name of the brush at this index. With
    // 3 brushes, 0 to 2 go on, while -1 and 3 end here.
    const int active = list_->activeIndex();
    if (active < 0 || active >= int(list_->brushes.size()))
        return;
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.text = brushBottomText(BrushBottomText::removeQuestion) + QStringLiteral("\n\n")
        + QString::fromStdU16String(list_->brushes[size_t(active)].name);
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Any answer but OK leaves the list as it is.
    if (showCanvasBox(request) != QMessageBox::Ok)
        return;
    list_->removeActiveBrush();
    refresh();
}

void WidgetBrushBottom::onAddBitmapBrushFromCanvas()
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    // The selection's content when there is one, else the whole canvas.
    tolv::TExportOptions options;
    options.background = brushCanvasBackground;
    options.mode = tolv::TExportOptions::modeAuto;
    // Besides deciding whether there is anything to take, this settles options.rect, which the
    // size check below reads and the rendering is given. Without a usable rectangle the command
    // ends silently.
    if (!options.resolveRect(document))
        return;
    // One long side is enough to ask: 600 by 100 does, 512 by 512 does not.
    if (options.rect.w > recommendedTipSide || options.rect.h > recommendedTipSide) {
        const QString text = brushBottomText(BrushBottomText::largeImage);
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text = text.arg(recommendedTipSide);
        request.informativeText = brushBottomText(BrushBottomText::largeImageQuestion);
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel is the default, so that pressing Enter at once does not accept the large picture.
        request.defaultButton = QMessageBox::Cancel;
        if (showCanvasBox(request) != QMessageBox::Ok)
            return;
    }
    tolv::CImageTile<tolv::CImage32> image;
    // The same options go in, so the picture covers the rectangle that was just checked and keeps
    // its transparent background.
    child->files().renderFlattened(image, options);
    list_->addCanvasBrush(image, brushFromCanvasName);
    refresh();
}

void WidgetBrushBottom::onAddMultiBrushFromCanvas()
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    // A hard limit, where the single picture only asks: 2048 by 2048 passes, 2049 on either side
    // ends the command with a message.
    if (document.width > brushDocumentSideMost || document.height > brushDocumentSideMost) {
        brushBottomBox(this, QMessageBox::Critical, BrushBottomText::tooLarge,
                       brushBottomText(BrushBottomText::tooLargeInfo).arg(brushDocumentSideMost));
        return;
    }
    if (document.layers.count() > brushDocumentLayersMost) {
        brushBottomBox(this, QMessageBox::Critical, BrushBottomText::tooManyLayers,
                       brushBottomText(BrushBottomText::tooManyLayersInfo).arg(brushDocumentLayersMost));
        return;
    }
    bool content = false;
    // Stops at the first layer with content, since one is enough to go on.
    for (int32_t i = 0; i < document.layers.count() && !content; ++i)
        content = brushLayerHasContent(*document.getLayer(i));
    if (!content) {
        brushBottomBox(this, QMessageBox::Warning, BrushBottomText::noImage);
        return;
    }
    // File names are appended to this path directly, so it has to end with a separator; the same
    // holds for the data folder below.
    const QString folder = list_->tipFolder();
    // A fresh UUID gives each save a scratch folder of its own, so that removing it afterwards
    // takes no other save's files.
    const QString scratch = panelHost<IHostSettings>()->dataFolder() + QStringLiteral("brush_temp/")
        + QUuid::createUuid().toString(QUuid::Id128);
    // The empty path is tested first, before a folder is made from it. mkpath also succeeds when
    // the folder is there already.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QDir().mkpath(scratch)) {
        brushBottomBox(this, QMessageBox::Critical, BrushBottomText::addFailed);
        return;
    }
    // The name is built from the current second, such as 1700000000_canvas.kzp. Two brushes made
    // within one second would share it, hence the pass through uniqueFilePath.
    const QString target = QString::fromStdU16String(tolv::uniqueFilePath(
        (folder + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral("_canvas.kzp"))
            .toStdU16String()));
    // The copy carries no cloud link, and the scratch folder goes whatever the save gives.
    const bool saved = child->files().saveUnlinkedCopy(target, scratch);
    QDir(scratch).removeRecursively();
    // The written file is tested as well as the save's own result, so that the list gets no brush
    // whose tip is not a native document.
    if (!saved || !tolv::isKzpFile(target.toStdU16String())) {
        brushBottomBox(this, QMessageBox::Critical, BrushBottomText::addFailed);
        return;
    }
    // The bare file name is enough, because the copy was written into the list's own tip folder.
    list_->addBitmapBrushWithEditor(QFileInfo(target).fileName().toStdU16String(), brushFromCanvasName);
    refresh();
}

void WidgetBrushBottom::onCloud()
{
    if (!serviceConfiguredOrNoticeShown())
        return;
    DialogKesvBrushMaterialList dialog(list_);
    // The dialog keeps a pointer to the services, not a copy. They stay valid because exec returns
    // before the dialog goes out of scope.
    dialog.setPanelServices(&panelServices());
    dialog.exec();
    // With nothing added, the active brush stays as it was and nothing is saved.
    if (dialog.addedBrushCount() <= 0)
        return;
    // The last record becomes the active one: with 5 brushes that is index 4. This comes before
    // the scrolling and applyActiveBrush, which both work on the active brush.
    list_->view.setActive(int32_t(list_->brushes.size()) - 1);
    list_->scrollToActive();
    if (IHostSettings* host = panelHost<IHostSettings>())
        host->saveBrushes();
    list_->relayout();
    // As after a file drop, the paint state needs the active record again, because growing the
    // list may have moved it.
    list_->applyActiveBrush();
}
