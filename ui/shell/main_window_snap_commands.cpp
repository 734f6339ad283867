#include "ui/shell/main_window.h"

#include <QAction>
#include <QToolBar>

#include <iterator>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/page/snap_ruler.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/dialogs/dialog_snap.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The Snap menu's mode entries, the engine snap mode each selects and, for the curve mode, the form.
struct TSnapCommand {
    ActionId action;
    int32_t mode;
    uint8_t form;
};

const TSnapCommand snapCommands[] = {
    {ActionId::SnapOff, tolv::CMangaSnap::modeOff, 0},
    {ActionId::SnapParallel, tolv::CMangaSnap::modeParallel, 0},
    {ActionId::SnapCrisscross, tolv::CMangaSnap::modeVerticalHorizontal, 0},
    {ActionId::SnapFour, tolv::CMangaSnap::modeFourPoint, 0},
    {ActionId::SnapRadial, tolv::CMangaSnap::modeRadial, 0},
    {ActionId::SnapCircle, tolv::CMangaSnap::modeConcentric, 0},
    {ActionId::SnapCurve, tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formCurve},
    {ActionId::SnapEllipse, tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formEllipse},
    {ActionId::Snap3D, tolv::CMangaSnap::mode3D, 0},
};

// The row of the engine's snap state: its mode, and for the curve mode its form.
bool snapCommandIsCurrent(const TSnapCommand& command, const tolv::CMangaSnap& snap)
{
    return command.mode == snap.getMode() && (command.mode != tolv::CMangaSnap::modeCurve || command.form == snap.curveForm);
}

// "Kind: name" of a saved guide as its Snap menu entry. The name comes from the document: its "&" are
// letters, not mnemonics.
QString savedSnapMenuText(const tolv::TSnapRuler& saved)
{
    static const int kindTexts[] = {75, 76, 77, 78, 79};
    const int kind = saved.type >= 0 && saved.type < int(std::size(kindTexts)) ? kindTexts[saved.type] : kindTexts[0];
    QString name = QString::fromStdU16String(saved.name);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return AppContext::instance().uiText(kind) + QStringLiteral(": ") + name;
}

} // namespace

void MainWindow::onSnapMenu()
{
    const TCommandScope command(*this, __func__);
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    for (const TSnapCommand& command : snapCommands)
        ui->action(command.action)->setChecked(snapCommandIsCurrent(command, snap));
    WidgetChild* child = currentChild();
    ui->action(ActionId::SnapAdd3D)->setEnabled(child != nullptr);
    // Only a curve of placed points can be stroked.
    const bool curveDrawable = child && snap.getMode() == tolv::CMangaSnap::modeCurve && !snap.controlPoints.empty();
    ui->action(ActionId::SnapDraw)->setEnabled(curveDrawable);
    ui->action(ActionId::SnapDrawFade)->setEnabled(curveDrawable);
    QAction* save = ui->action(ActionId::SnapSave);
    save->setEnabled(false);
    for (size_t i = 0; i < tolv::TSnapRuler::maxSaved; ++i)
        ui->action(actionAfter(ActionId::Snap0, int(i)))->setVisible(false);
    if (!child)
        return;
    // A guide of its own points can be kept, once it is placed.
    const int32_t mode = snap.getMode();
    save->setEnabled(!snap.editing && (mode == tolv::CMangaSnap::modeParallel || mode == tolv::CMangaSnap::modeFourPoint ||
                                       mode == tolv::CMangaSnap::modeRadial || mode == tolv::CMangaSnap::modeConcentric ||
                                       mode == tolv::CMangaSnap::modeCurve));
    const std::vector<tolv::TSnapRuler>& saved = child->canvas.document->snaps;
    for (size_t i = 0; i < tolv::TSnapRuler::maxSaved && i < saved.size(); ++i) {
        QAction* entry = ui->action(actionAfter(ActionId::Snap0, int(i)));
        entry->setText(savedSnapMenuText(saved[i]));
        entry->setVisible(true);
    }
    double x = 0.0;
    double y = 0.0;
    child->canvas.view->getCenterOnCanvas(x, y);
    snap.handleX = int32_t(x);
    snap.handleY = int32_t(y);
}

void MainWindow::runSnapCommand(int row)
{
    const TSnapCommand& command = snapCommands[row];
    if (!isCommandAllowed(command.action, &MainWindow::onSnapMenu))
        return;
    WidgetChild* child = currentChild();
    // A guide belongs to a canvas; only switching snapping off needs none.
    if (!child && command.mode != tolv::CMangaSnap::modeOff)
        return;
    // Snapping guides the drawing tools: the mode changes only while one of their bars shows, and never
    // in the middle of a stroke.
    const auto shown = [](const QToolBar* bar) { return bar && bar->isVisible(); };
    if (!shown(optionBars.brushBar) && !shown(optionBars.dotBar) && !shown(optionBars.selectPenBar))
        return;
    if (isMenuForbidden())
        return;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    const bool guided = command.mode != tolv::CMangaSnap::modeOff &&
                        command.mode != tolv::CMangaSnap::modeVerticalHorizontal &&
                        command.mode != tolv::CMangaSnap::mode3D;
    // A guide being placed is given up for the new choice.
    if (command.mode != tolv::CMangaSnap::mode3D)
        snap.editing = 0;
    if (command.mode == tolv::CMangaSnap::modeCurve)
        snap.curveForm = command.form;
    // The guide last used in this mode comes back; without one, or while it lacks the points it is drawn
    // through (four vanishing points, three curve points), the user places it now.
    const bool restored = guided && restoreSnapMode(command.mode);
    snap.setMode(command.mode);
    const bool unplaced = (command.mode == tolv::CMangaSnap::modeFourPoint && snap.pointCount < 4) ||
                          (command.mode == tolv::CMangaSnap::modeCurve && snap.controlPoints.size() < 3);
    applySnapButton();
    onSnapMenu();
    updateSnapButton();
    if (guided && (!restored || unplaced))
        onSnapSettingButton();
    if (child) {
        child->repaintAll();
        child->updateCursor();
    }
}

void MainWindow::onSnapOff()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(0);
}
void MainWindow::onSnapParaShortcut()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(1);
}
void MainWindow::onSnapParaButton()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(1);
}
void MainWindow::onSnapXY()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(2);
}
void MainWindow::onSnapFour()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(3);
}
void MainWindow::onSnapRadial()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(4);
}
void MainWindow::onSnapCircle()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(5);
}
void MainWindow::onSnapCurve()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(6);
}
void MainWindow::onSnapEllipse()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(7);
}
void MainWindow::onSnap3D()
{
    const TCommandScope command(*this, __func__);
    runSnapCommand(8);
}

void MainWindow::onSnapSave()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::SnapSave, &MainWindow::onSnapMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    DialogSnap dialog(this);
    dialog.setName(AppContext::instance().uiText(72));
    if (!runCommandDialog(dialog))
        return;
    tolv::TSnapRuler saved = tolv::saveRuler(*tolv::CMangaEngine::instance().snap());
    saved.name = dialog.name().toStdU16String();
    tolv::pushSavedRuler(child->canvas.document->snaps, std::move(saved));
}

void MainWindow::loadSnap(int index)
{
    WidgetChild* child = currentChild();
    if (!child || index < 0)
        return;
    std::vector<tolv::TSnapRuler>& saved = child->canvas.document->snaps;
    // The guide loaded last is the first of the list.
    if (!tolv::moveSavedRulerToFront(saved, size_t(index)))
        return;
    saved.front().applyTo(*tolv::CMangaEngine::instance().snap());
    applySnapButton();
    updateSnapButton();
    child->repaintAll();
}

void MainWindow::runLoadSnapCommand(int index)
{
    if (isCommandAllowed(actionAfter(ActionId::Snap0, index), &MainWindow::onSnapMenu))
        loadSnap(index);
}

void MainWindow::onSnap0()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(0);
}
void MainWindow::onSnap1()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(1);
}
void MainWindow::onSnap2()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(2);
}
void MainWindow::onSnap3()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(3);
}
void MainWindow::onSnap4()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(4);
}
void MainWindow::onSnap5()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(5);
}
void MainWindow::onSnap6()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(6);
}
void MainWindow::onSnap7()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(7);
}
void MainWindow::onSnap8()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(8);
}
void MainWindow::onSnap9()
{
    const TCommandScope command(*this, __func__);
    runLoadSnapCommand(9);
}

void MainWindow::strokeSnapGuide(bool fade)
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    {
        const tolv::CWaitCursorScope wait;
        // The curve's own points, drawn as the smooth open curve through them.
        child->canvas.event->strokePath(tolv::CMangaEngine::instance().snap()->controlPoints, fade, true, false);
    }
    refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD | tolv::RefreshFlag::LAYER_R);
}

void MainWindow::onSnapAdd3D()
{
    const TCommandScope command(*this, __func__);
    onLayerAdd3D();
}

void MainWindow::onSnapDraw()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed(ActionId::SnapDraw, &MainWindow::onSnapMenu) && !isMenuForbidden())
        strokeSnapGuide(false);
}

void MainWindow::onSnapDrawFade()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed(ActionId::SnapDrawFade, &MainWindow::onSnapMenu) && !isMenuForbidden())
        strokeSnapGuide(true);
}

void MainWindow::applySnapButton()
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // The bar's actions follow the menu's mode rows one to one; the settings action is no mode.
    for (size_t i = 0; i < std::size(snapCommands); ++i)
        optionBars.snapActions[i]->setChecked(snapCommandIsCurrent(snapCommands[i], snap));
}

void MainWindow::reapplySnapGuide()
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // A guide being placed is the user's work in progress, not to be replaced.
    if (!snap.editing)
        snap.restoreGuide();
}

void MainWindow::updateSnapButton()
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    const int32_t mode = snap.getMode();
    // Every mode but off and the grid has settings, which wait while its guide is being placed.
    const bool enabled = currentChild() && !snap.editing && mode != tolv::CMangaSnap::modeOff &&
                         mode != tolv::CMangaSnap::modeVerticalHorizontal;
    optionBars.snapActions[OptionBars::snapSettingsAction]->setEnabled(enabled);
    emit snapButtonUpdated(enabled);
}

void MainWindow::onSnapSettingButton()
{
    const TCommandScope command(*this, __func__);
    WidgetChild* child = currentChild();
    if (!child)
        return;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    snap.editing = 1;
    switch (snap.getMode()) {
    case tolv::CMangaSnap::modeParallel: {
        double x = 0.0;
        double y = 0.0;
        child->canvas.view->getCenterOnCanvas(x, y);
        snap.handleX = int32_t(x);
        snap.handleY = int32_t(y);
        break;
    }
    case tolv::CMangaSnap::modeFourPoint:
        snap.pointCount = 0;
        break;
    case tolv::CMangaSnap::modeCurve:
        snap.controlPoints.clear();
        snap.curveCache.clear();
        break;
    default:
        break;
    }
    child->repaintAll();
    updateSnapButton();
}

void MainWindow::onViewGuides()
{
    const TCommandScope command(*this, __func__);
    // The entry is offered only while the document holds guides, but the switch itself is the engine's
    // and may be set at any time but under a stroke.
    if (isMenuForbidden())
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.guidesVisible = settings.guidesVisible ? 0 : 1;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}

void MainWindow::resetSnapPoints()
{
    tolv::CMangaEngine::instance().snap()->forgetRulers();
}

bool MainWindow::restoreSnapMode(int mode)
{
    return tolv::CMangaEngine::instance().snap()->restoreRuler(mode);
}
