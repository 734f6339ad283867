#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

constexpr int commandAltKey = 18;
constexpr uint32_t commandLayerRefresh = 0x820;

// A command and the form action that carries it.
struct TMainCommand {
    const char* action;
    void (MainWindow::*slot)();
};

const TMainCommand mainCommands[] = {
    {"action_FileNew", &MainWindow::onFileNew},
    {"action_FileOpen", &MainWindow::onFileOpen},
    {"action_FileSave", &MainWindow::onFileSave},
    {"action_FileSaveAs", &MainWindow::onFileSaveAs},
    {"action_FileClose", &MainWindow::onFileClose},
    {"action_EditUndo", &MainWindow::onEditUndo},
    {"action_EditRedo", &MainWindow::onEditRedo},
    {"action_LayerAdd1", &MainWindow::onLayerAdd1},
    {"action_LayerAdd8", &MainWindow::onLayerAdd8},
    {"action_LayerAdd32", &MainWindow::onLayerAdd32},
    {"action_LayerAddFolder", &MainWindow::onLayerAddFolder},
    {"action_LayerAddMask", &MainWindow::onLayerAddMask},
    {"action_LayerAddStencil", &MainWindow::onLayerAddStencil},
    {"action_LayerDuplicate", &MainWindow::onLayerDuplicate},
    {"action_LayerMerge", &MainWindow::onLayerMerge},
    {"action_LayerMergeFolder", &MainWindow::onLayerMergeFolder},
    {"action_LayerCombineInFolder", &MainWindow::onLayerCombineInFolder},
    {"action_LayerRemove", &MainWindow::onLayerRemove},
    {"action_LayerProtectAlpha", &MainWindow::onLayerProtectAlpha},
    {"action_LayerClipping", &MainWindow::onLayerClipping},
    {"action_LayerLock", &MainWindow::onLayerLock},
    {"action_LayerConvertColor", &MainWindow::onLayerConvertColor},
    {"action_LayerConvert8", &MainWindow::onLayerConvert8},
    {"action_LayerConvert1", &MainWindow::onLayerConvert1},
    {"action_ViewZoomIn", &MainWindow::onViewZoomIn},
    {"action_ViewZoomOut", &MainWindow::onViewZoomOut},
    {"action_ViewZoomAdjust", &MainWindow::onViewZoomAdjust},
    {"action_ViewZoom100", &MainWindow::onViewZoom100},
    {"action_ViewZoom200", &MainWindow::onViewZoom200},
    {"action_ViewFlip", &MainWindow::onViewFlip},
    {"action_ViewFlipInit", &MainWindow::onViewFlipInit},
    {"action_ViewRight", &MainWindow::onViewRight},
    {"action_ViewLeft", &MainWindow::onViewLeft},
    {"action_ViewGrid", &MainWindow::onViewGrid},
    {"action_ViewBrushSize", &MainWindow::onViewBrushSize},
    {"action_LayerFill", &MainWindow::onLayerFill},
    {"action_LayerVertically", &MainWindow::onLayerRotateV},
    {"action_LayerHorizontally", &MainWindow::onLayerRotateH},
    {"action_LayerRasterizeMaterial", &MainWindow::onLayerMaterialRasterize},
    {"action_SelectAll", &MainWindow::onSelectAll},
    {"action_SelectDeselect", &MainWindow::onSelectDeselect},
    {"action_SelectInverse", &MainWindow::onSelectInverse},
    {"action_SelectFromOpacity", &MainWindow::onSelectFromLayerOpacity},
    {"action_SelectFromBrightness", &MainWindow::onSelectFromLayerBrightness},
    {"action_ColorSwap", &MainWindow::onColorSwap},
    {"action_ColorInitialize", &MainWindow::onColorInitialize},
    {"action_ToolBrush", &MainWindow::setBrushTool},
    {"action_ToolDotBrush", &MainWindow::setDotTool},
    {"action_ToolEraser", &MainWindow::setEraserTool},
    {"action_ToolMove", &MainWindow::setMoveTool},
    {"action_ToolBucket", &MainWindow::setBucketTool},
    {"action_ToolGradient", &MainWindow::setGradTool},
    {"action_ToolFill", &MainWindow::setFillTool},
    {"action_ToolSelect", &MainWindow::setSelectTool},
    {"action_ToolLasso", &MainWindow::setLassoTool},
    {"action_ToolWand", &MainWindow::setWandTool},
    {"action_ToolSelectPen", &MainWindow::setSelectPenTool},
    {"action_ToolText", &MainWindow::setTextTool},
    {"action_ToolObject", &MainWindow::setPathTool},
    {"action_toolDivide", &MainWindow::setDivTool},
    {"action_ToolSpoit", &MainWindow::setSpoitTool},
    {"action_ToolHand", &MainWindow::setHandTool},
    {"action_ToolLassoEraser", &MainWindow::setLassoEraserTool},
    {"action_ToolSelectErase", &MainWindow::setSelectEraseTool},
    {"action_ToolShapeBrush", &MainWindow::setShapeBrushTool},
    {"action_SnapOff", &MainWindow::onSnapOff},
    {"action_SnapParallel", &MainWindow::onSnapParaShortcut},
    {"action_SnapCrisscross", &MainWindow::onSnapXY},
    {"action_SnapFour", &MainWindow::onSnapFour},
    {"action_SnapRadial", &MainWindow::onSnapRadial},
    {"action_SnapCircle", &MainWindow::onSnapCircle},
    {"action_SnapCurve", &MainWindow::onSnapCurve},
    {"action_SnapEllipse", &MainWindow::onSnapEllipse},
    {"action_Snap3D", &MainWindow::onSnap3D},
    {"action_ViewGuides", &MainWindow::onViewGuides},
    {"action_SelectHighlight", &MainWindow::onSelectHighlight},
    {"action_SelectExpand", &MainWindow::onSelectExpand},
    {"action_SelectContract", &MainWindow::onSelectContract},
    {"action_SelectBorder", &MainWindow::onSelectBorder},
};

// The menus' state handlers, run as they open.
struct TMainMenuHandler {
    const char* menu;
    void (MainWindow::*handler)();
};

const TMainMenuHandler mainMenuHandlers[] = {
    {"menu_File", &MainWindow::onFileMenu},
    {"menu_Edit", &MainWindow::onEditMenu},
    {"menu_Layer", &MainWindow::onLayerMenu},
    {"menu_View", &MainWindow::onViewMenu},
    {"menu_Tool", &MainWindow::onToolMenu},
    {"menu_Select", &MainWindow::onSelectMenu},
    {"menu_Snap", &MainWindow::onSnapMenu},
};

// Every top-level menu but Timelapse releases Alt as it closes.
const char* const mainMenusReleasingAlt[] = {"menu_File", "menu_Edit",  "menu_Layer", "menu_Filter",
                                              "menu_Select", "menu_Snap", "menu_Color", "menu_View",
                                              "menu_Tool", "menu_Window", "menu_Help"};

} // namespace

void MainWindow::connectActions()
{
    for (const TMainCommand& command : mainCommands)
        connect(ui->action(QString::fromLatin1(command.action)), &QAction::triggered, this, command.slot);
    for (const TMainMenuHandler& entry : mainMenuHandlers)
        connect(ui->menu(QString::fromLatin1(entry.menu)), &QMenu::aboutToShow, this, entry.handler);
    for (const char* menu : mainMenusReleasingAlt)
        connect(ui->menu(QString::fromLatin1(menu)), &QMenu::aboutToHide, this, &MainWindow::onMenuHide);
    for (int i = 0; i < 8; ++i)
        connect(ui->action(QStringLiteral("action_File%1").arg(i)), &QAction::triggered, this,
                [this, i] { onFileRecent(i); });
    connectOptionBars();
    QAction* aboutQt = ui->action(QStringLiteral("action_HelpQt"));
    aboutQt->setStatusTip(tr("Show the Qt library's About box"));
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
}

bool MainWindow::isCommandAllowed(const char* action, void (MainWindow::*preStep)())
{
    QAction* sent = qobject_cast<QAction*>(sender());
    if (!sent)
        return true;
    QAction* own = ui->action(QString::fromLatin1(action));
    if (!own)
        return false;
    if (preStep)
        (this->*preStep)();
    return own->isEnabled();
}

void MainWindow::onFileMenu()
{
    const bool canvas = currentChild() != nullptr;
    for (const char* name : {"action_FileSave", "action_FileSaveAs", "action_FileClose"})
        ui->action(QString::fromLatin1(name))->setEnabled(canvas);
    for (int i = 0; i < 8; ++i) {
        QAction* entry = ui->action(QStringLiteral("action_File%1").arg(i));
        const bool used = i < recentFiles.size();
        entry->setVisible(used);
        if (used)
            entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(recentFiles[i]));
    }
}

void MainWindow::onFileRecent(int index)
{
    if (index < 0 || index >= recentFiles.size())
        return;
    openDocumentPath(recentFiles[index], true, false);
}

void MainWindow::onMenuHide()
{
    tolv::setPhysicalKeyHeld(commandAltKey, false);
    if (WidgetChild* child = currentChild())
        child->canvas.event->keyState.release(commandAltKey);
}

void MainWindow::runLayerCommand(const char* action, const std::function<void(tolv::CMangaEvent&)>& command)
{
    if (!isCommandAllowed(action, &MainWindow::onLayerMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    command(*child->canvas.event);
    child->repaintAll();
    refreshViews(commandLayerRefresh);
    child->updateWindowTitle();
    updateStatusBar();
}

void MainWindow::onLayerMenu()
{
    const WidgetChild* child = currentChild();
    const tolv::CMangaDocument* doc = child ? child->canvas.document.get() : nullptr;
    const tolv::CMangaLayer* active = doc ? doc->getActiveLayer() : nullptr;
    const bool add = doc && doc->canAddLayer();
    for (const char* name : {"action_LayerAdd1", "action_LayerAdd8", "action_LayerAdd32", "action_LayerAddFolder",
                             "action_LayerAddMask", "action_LayerAddStencil"})
        ui->action(QString::fromLatin1(name))->setEnabled(add);
    ui->action(QStringLiteral("action_LayerDuplicate"))->setEnabled(doc && doc->canDuplicateLayers());
    ui->action(QStringLiteral("action_LayerRemove"))->setEnabled(doc && doc->canDeleteLayers());
    ui->action(QStringLiteral("action_LayerMerge"))->setEnabled(doc && doc->canMergeDown());
    ui->action(QStringLiteral("action_LayerMergeFolder"))->setEnabled(doc && doc->canMergeFolder());
    ui->action(QStringLiteral("action_LayerCombineInFolder"))->setEnabled(doc && doc->canMergeFolder());
    const bool pixel = active && active->isPixelKind();
    for (const char* name : {"action_LayerProtectAlpha", "action_LayerClipping", "action_LayerLock"})
        ui->action(QString::fromLatin1(name))->setEnabled(active != nullptr);
    ui->action(QStringLiteral("action_LayerProtectAlpha"))->setChecked(active && active->attributes.protectAlpha);
    ui->action(QStringLiteral("action_LayerClipping"))->setChecked(active && active->attributes.clipping);
    ui->action(QStringLiteral("action_LayerLock"))->setChecked(active && active->attributes.locked);
    ui->action(QStringLiteral("action_LayerConvertColor"))
        ->setEnabled(pixel && active->kind != tolv::CMangaLayer::kind32);
    ui->action(QStringLiteral("action_LayerConvert8"))->setEnabled(pixel && active->kind != tolv::CMangaLayer::kind8);
    ui->action(QStringLiteral("action_LayerConvert1"))->setEnabled(pixel && active->kind != tolv::CMangaLayer::kind1);
    const bool flip = child && child->canvas.event->canFlipLayer();
    ui->action(QStringLiteral("action_LayerVertically"))->setEnabled(flip);
    ui->action(QStringLiteral("action_LayerHorizontally"))->setEnabled(flip);
    ui->action(QStringLiteral("action_LayerFill"))->setEnabled(pixel);
    ui->action(QStringLiteral("action_LayerRasterizeMaterial"))->setEnabled(pixel && active->materials.hasMaterials());
}

void MainWindow::onLayerAdd1()
{
    runLayerCommand("action_LayerAdd1", [](tolv::CMangaEvent& e) { e.addLayer(1); });
}

void MainWindow::onLayerAdd8()
{
    runLayerCommand("action_LayerAdd8", [](tolv::CMangaEvent& e) { e.addLayer(8); });
}

void MainWindow::onLayerAdd32()
{
    runLayerCommand("action_LayerAdd32", [](tolv::CMangaEvent& e) { e.addLayer(32); });
}

void MainWindow::onLayerAddFolder()
{
    runLayerCommand("action_LayerAddFolder", [](tolv::CMangaEvent& e) { e.addLayer(0); });
}

void MainWindow::onLayerAddMask()
{
    runLayerCommand("action_LayerAddMask", [](tolv::CMangaEvent& e) { e.addLayer(-4); });
}

void MainWindow::onLayerAddStencil()
{
    runLayerCommand("action_LayerAddStencil", [](tolv::CMangaEvent& e) { e.addLayer(-5); });
}

void MainWindow::onLayerDuplicate()
{
    runLayerCommand("action_LayerDuplicate", [](tolv::CMangaEvent& e) { e.duplicateLayers(); });
}

void MainWindow::onLayerMerge()
{
    runLayerCommand("action_LayerMerge", [](tolv::CMangaEvent& e) { e.mergeDown(); });
}

void MainWindow::onLayerMergeFolder()
{
    runLayerCommand("action_LayerMergeFolder", [](tolv::CMangaEvent& e) { e.mergeFolder(); });
}

void MainWindow::onLayerCombineInFolder()
{
    runLayerCommand("action_LayerCombineInFolder", [](tolv::CMangaEvent& e) { e.combineInFolder(); });
}

void MainWindow::onLayerRemove()
{
    runLayerCommand("action_LayerRemove", [](tolv::CMangaEvent& e) { e.deleteLayers(); });
}

void MainWindow::onLayerProtectAlpha()
{
    runLayerCommand("action_LayerProtectAlpha", [](tolv::CMangaEvent& e) { e.toggleProtectAlpha(); });
}

void MainWindow::onLayerClipping()
{
    runLayerCommand("action_LayerClipping", [](tolv::CMangaEvent& e) { e.toggleClipping(); });
}

void MainWindow::onLayerLock()
{
    runLayerCommand("action_LayerLock", [](tolv::CMangaEvent& e) { e.toggleLocked(); });
}

void MainWindow::onLayerConvertColor()
{
    runLayerCommand("action_LayerConvertColor", [](tolv::CMangaEvent& e) { e.convertTo32bpp(); });
}

void MainWindow::onLayerConvert8()
{
    runLayerCommand("action_LayerConvert8", [](tolv::CMangaEvent& e) { e.convertTo8bpp(true); });
}

void MainWindow::onLayerConvert1()
{
    runLayerCommand("action_LayerConvert1", [](tolv::CMangaEvent& e) { e.convertTo1bpp(); });
}

void MainWindow::onViewMenu()
{
    const WidgetChild* child = currentChild();
    for (const char* name : {"action_ViewZoomIn", "action_ViewZoomOut", "action_ViewZoomAdjust", "action_ViewZoom100",
                             "action_ViewZoom200", "action_ViewFlip", "action_ViewFlipInit", "action_ViewRight",
                             "action_ViewLeft"})
        ui->action(QString::fromLatin1(name))->setEnabled(child != nullptr);
    ui->action(QStringLiteral("action_ViewFlip"))->setChecked(child && child->canvas.view->transform.isMirrored());
    const tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    ui->action(QStringLiteral("action_ViewGrid"))->setChecked(settings.grid.enabled != 0);
    ui->action(QStringLiteral("action_ViewBrushSize"))->setChecked(settings.showBrushSize != 0);
    ui->action(QStringLiteral("action_ViewGuides"))->setChecked(settings.guidesVisible != 0);
}

void MainWindow::runViewCommand(const char* action, const std::function<uint32_t(WidgetChild&)>& command)
{
    if (!isCommandAllowed(action, &MainWindow::onViewMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    const uint32_t flags = command(*child);
    child->canvas.view->updateScrollBars();
    child->repaintAll();
    refreshViews(flags);
    updateStatusBar();
}

void MainWindow::onViewZoomIn()
{
    runViewCommand("action_ViewZoomIn", [](WidgetChild& c) {
        c.zoomStep(true);
        return 0u;
    });
}

void MainWindow::onViewZoomOut()
{
    runViewCommand("action_ViewZoomOut", [](WidgetChild& c) {
        c.zoomStep(false);
        return 0u;
    });
}

void MainWindow::onViewZoomAdjust()
{
    runViewCommand("action_ViewZoomAdjust", [](WidgetChild& c) {
        c.zoomToFit();
        return 0u;
    });
}

void MainWindow::onViewZoom100()
{
    runViewCommand("action_ViewZoom100", [](WidgetChild& c) {
        c.canvas.view->control.setZoomKeepCenter(1.0);
        c.canvas.view->update();
        return 0x10u;
    });
}

void MainWindow::onViewZoom200()
{
    runViewCommand("action_ViewZoom200", [](WidgetChild& c) {
        c.canvas.view->control.setZoomKeepCenter(2.0);
        c.canvas.view->update();
        return 0x10u;
    });
}

void MainWindow::onViewFlip()
{
    runViewCommand("action_ViewFlip", [](WidgetChild& c) {
        c.canvas.view->control.toggleMirror();
        return 0x10u;
    });
}

void MainWindow::onViewFlipInit()
{
    runViewCommand("action_ViewFlipInit", [](WidgetChild& c) {
        if (c.canvas.view->transform.isMirrored())
            c.canvas.view->control.toggleMirror();
        c.canvas.view->control.resetRotation();
        return 0x10u;
    });
}

void MainWindow::onViewRight()
{
    runViewCommand("action_ViewRight", [](WidgetChild& c) {
        return c.canvas.event->rotateViewStep(nullptr, true, tolv::CMangaEngine::instance().settings()->rotateStep);
    });
}

void MainWindow::onViewLeft()
{
    runViewCommand("action_ViewLeft", [](WidgetChild& c) {
        return c.canvas.event->rotateViewStep(nullptr, false, tolv::CMangaEngine::instance().settings()->rotateStep);
    });
}

void MainWindow::onViewGrid()
{
    if (!isCommandAllowed("action_ViewGrid", &MainWindow::onViewMenu))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.grid.enabled = settings.grid.enabled ? 0 : 1;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}

void MainWindow::onViewBrushSize()
{
    if (!isCommandAllowed("action_ViewBrushSize", &MainWindow::onViewMenu))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.showBrushSize = settings.showBrushSize ? 0 : 1;
}
