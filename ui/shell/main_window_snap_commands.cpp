#include "ui/shell/main_window.h"

#include <QAction>

#include "engine/document/manga_engine.h"
#include "engine/document/manga_settings.h"
#include "engine/image/manga_snap.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The Snap menu's mode entries and the engine snap mode each selects.
struct TSnapCommand {
    const char* action;
    int32_t mode;
};

const TSnapCommand snapCommands[] = {
    {"action_SnapOff", tolv::CMangaSnap::modeOff},
    {"action_SnapParallel", tolv::CMangaSnap::modeParallel},
    {"action_SnapCrisscross", tolv::CMangaSnap::modeVerticalHorizontal},
    {"action_SnapFour", tolv::CMangaSnap::modeFourPoint},
    {"action_SnapRadial", tolv::CMangaSnap::modeRadial},
    {"action_SnapCircle", tolv::CMangaSnap::modeConcentric},
    {"action_SnapCurve", tolv::CMangaSnap::modeCurve},
    {"action_Snap3D", tolv::CMangaSnap::mode3D},
};

// The selection display's bit that tints what lies outside the selection.
constexpr uint32_t selectionDisplayHighlight = 0x2;

} // namespace

void MainWindow::onSnapMenu()
{
    const int32_t mode = tolv::CMangaEngine::instance().snap()->getMode();
    for (const TSnapCommand& command : snapCommands)
        ui->action(QString::fromLatin1(command.action))->setChecked(command.mode == mode);
}

void MainWindow::runSnapCommand(const char* action, int32_t mode)
{
    if (!isCommandAllowed(action, &MainWindow::onSnapMenu))
        return;
    tolv::CMangaEngine::instance().snap()->setMode(mode);
    onSnapMenu();
    if (WidgetChild* child = currentChild()) {
        child->repaintAll();
        child->updateCursor();
    }
}

void MainWindow::onSnapOff() { runSnapCommand("action_SnapOff", tolv::CMangaSnap::modeOff); }
void MainWindow::onSnapParaShortcut() { runSnapCommand("action_SnapParallel", tolv::CMangaSnap::modeParallel); }
void MainWindow::onSnapXY() { runSnapCommand("action_SnapCrisscross", tolv::CMangaSnap::modeVerticalHorizontal); }
void MainWindow::onSnapFour() { runSnapCommand("action_SnapFour", tolv::CMangaSnap::modeFourPoint); }
void MainWindow::onSnapRadial() { runSnapCommand("action_SnapRadial", tolv::CMangaSnap::modeRadial); }
void MainWindow::onSnapCircle() { runSnapCommand("action_SnapCircle", tolv::CMangaSnap::modeConcentric); }
void MainWindow::onSnapCurve() { runSnapCommand("action_SnapCurve", tolv::CMangaSnap::modeCurve); }
void MainWindow::onSnap3D() { runSnapCommand("action_Snap3D", tolv::CMangaSnap::mode3D); }

void MainWindow::onViewGuides()
{
    if (!isCommandAllowed("action_ViewGuides", &MainWindow::onViewMenu))
        return;
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    settings.guidesVisible = settings.guidesVisible ? 0 : 1;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}

void MainWindow::onSelectHighlight()
{
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    if (ui->action(QStringLiteral("action_SelectHighlight"))->isChecked())
        settings.selectionDisplay |= selectionDisplayHighlight;
    else
        settings.selectionDisplay &= ~selectionDisplayHighlight;
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}
