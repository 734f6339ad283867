#include "ui/shell/main_window.h"

#include <QAction>
#include <QToolBar>

#include <iterator>

#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The Snap menu's mode entries, the engine snap mode each selects and, for the curve mode, the form.
struct TSnapCommand {
    const char* action;
    int32_t mode;
    uint8_t form;
};

const TSnapCommand snapCommands[] = {
    {"action_SnapOff", tolv::CMangaSnap::modeOff, 0},
    {"action_SnapParallel", tolv::CMangaSnap::modeParallel, 0},
    {"action_SnapCrisscross", tolv::CMangaSnap::modeVerticalHorizontal, 0},
    {"action_SnapFour", tolv::CMangaSnap::modeFourPoint, 0},
    {"action_SnapRadial", tolv::CMangaSnap::modeRadial, 0},
    {"action_SnapCircle", tolv::CMangaSnap::modeConcentric, 0},
    {"action_SnapCurve", tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formCurve},
    {"action_SnapEllipse", tolv::CMangaSnap::modeCurve, tolv::CMangaSnap::formEllipse},
    {"action_Snap3D", tolv::CMangaSnap::mode3D, 0},
};

// The row of the engine's snap state: its mode, and for the curve mode its form.
bool snapCommandIsCurrent(const TSnapCommand& command, const tolv::CMangaSnap& snap)
{
    return command.mode == snap.getMode() && (command.mode != tolv::CMangaSnap::modeCurve || command.form == snap.curveForm);
}

// The selection display's bit that tints what lies outside the selection.
constexpr uint32_t selectionDisplayHighlight = 0x2;

} // namespace

void MainWindow::onSnapMenu()
{
    const TCommandScope command(*this, __func__);
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    for (const TSnapCommand& command : snapCommands)
        ui->action(QString::fromLatin1(command.action))->setChecked(snapCommandIsCurrent(command, snap));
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
    // Snapping guides the drawing tools: the mode changes only while one of their bars shows.
    const auto shown = [](const QToolBar* bar) { return bar && bar->isVisible(); };
    if (!shown(optionBars.brushBar) && !shown(optionBars.dotBar) && !shown(optionBars.selectPenBar))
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
    // The guide last used in this mode comes back; without one the user places it now.
    const bool restored = guided && snap.restoreRuler(command.mode);
    snap.setMode(command.mode);
    applySnapButton();
    onSnapMenu();
    updateSnapButton();
    if (guided && !restored)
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
    if (!isCommandAllowed("action_ViewGuides", &MainWindow::onViewMenu))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.guidesVisible = settings.guidesVisible ? 0 : 1;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}

void MainWindow::onSelectHighlight()
{
    const TCommandScope command(*this, __func__);
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    if (ui->action(QStringLiteral("action_SelectHighlight"))->isChecked())
        settings.selectionDisplay |= selectionDisplayHighlight;
    else
        settings.selectionDisplay &= ~selectionDisplayHighlight;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}
