/*
 * Builds the navigator's tool bar of view commands and keeps its actions in line with the current
 * canvas. A click is handed to the main window as an action id, so the view itself is not changed
 * here. The table actions_, filled in the constructor, drives both the refresh of icons and tips
 * and the enabling, so an action missing from it would get neither.
 */
#include "ui/panels/widget_navi_panel.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_canvas.h"

namespace {

constexpr int naviIconSide = 16;

} // namespace

WidgetNaviPanel::WidgetNaviPanel()
{
    setObjectName(QStringLiteral("NaviPanel"));
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(naviIconSide, naviIconSide));
    // Fills the member passed by reference and enters the action in actions_. The icon path is
    // stored as a bare pointer, so it has to outlive the panel, as the literals below do.
    const auto make = [this](QAction*& action, const char* icon, int textId, void (WidgetNaviPanel::*slot)()) {
        action = new QAction(this);
        actions_.push_back({action, icon, textId});
        connect(action, &QAction::triggered, this, slot);
    };
    // The number picks the tip's text and does not follow the order of the calls: actual pixels
    // comes fourth and takes 7.
    make(zoomInAction, ":/images/navi_zoom_in.png", 0, &WidgetNaviPanel::onZoomIn);
    make(zoomOutAction, ":/images/navi_zoom_out.png", 1, &WidgetNaviPanel::onZoomOut);
    make(fitAction, ":/images/navi_zoom_init.png", 2, &WidgetNaviPanel::onZoomInit);
    make(actualPixelsAction, ":/images/navi_actual_pixels.png", 7, &WidgetNaviPanel::onActulaPixels);
    make(rotateLeftAction, ":/images/navi_left.png", 3, &WidgetNaviPanel::onLeft);
    make(clearRotationAction, ":/images/navi_norot.png", 4, &WidgetNaviPanel::onNorot);
    make(rotateRightAction, ":/images/navi_right.png", 5, &WidgetNaviPanel::onRight);
    make(flipAction, ":/images/navi_flip.png", 6, &WidgetNaviPanel::onFlip);
    flipAction->setCheckable(true);
    // The order on the bar is set here, independent of the order of creation above.
    toolBar->addAction(actualPixelsAction);
    toolBar->addSeparator();
    toolBar->addActions({zoomInAction, fitAction, zoomOutAction});
    toolBar->addSeparator();
    toolBar->addActions({rotateLeftAction, clearRotationAction, rotateRightAction});
    toolBar->addSeparator();
    toolBar->addAction(flipAction);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    // Both calls walk actions_, so they have to come after the last make.
    onUiPixelRatioChanged();
    updatePanel();
}

void WidgetNaviPanel::onUiPixelRatioChanged()
{
    const AppContext& context = AppContext::instance();
    for (const TNaviAction& entry : actions_) {
        entry.action->setIcon(QIcon(QLatin1String(entry.icon)));
        const QString tip = context.naviPanelText(entry.textId);
        entry.action->setToolTip(tip);
        entry.action->setStatusTip(tip);
    }
    toolBar->setIconSize(QSize(naviIconSide, naviIconSide));
}

void WidgetNaviPanel::updatePanel()
{
    const WidgetChild* child = panelCanvas();
    // The canvas alone decides first; clear rotation is narrowed down afterwards, so this loop has
    // to run before it.
    for (const TNaviAction& entry : actions_)
        entry.action->setEnabled(child != nullptr);
    if (!child) {
        flipAction->setChecked(false);
        return;
    }
    const tolv::CMangaViewTransform& view = child->view().transform;
    clearRotationAction->setEnabled(view.isRotatedOrMirrored());
    // setChecked does not emit triggered, so following the view here never runs the flip command.
    flipAction->setChecked(view.isMirrored());
}

// The main window's view commands refuse while a stroke runs or the canvas is busy, and bring the
// navigator back in line afterwards.
void WidgetNaviPanel::onZoomIn()
{
    runMainWindowCommand(panelServices(), ActionId::ViewZoomIn);
}

void WidgetNaviPanel::onZoomOut()
{
    runMainWindowCommand(panelServices(), ActionId::ViewZoomOut);
}

void WidgetNaviPanel::onZoomInit()
{
    runMainWindowCommand(panelServices(), ActionId::ViewZoomAdjust);
}

void WidgetNaviPanel::onActulaPixels()
{
    runMainWindowCommand(panelServices(), ActionId::ViewZoom100);
}

void WidgetNaviPanel::onLeft()
{
    runMainWindowCommand(panelServices(), ActionId::ViewLeft);
}

void WidgetNaviPanel::onNorot()
{
    runMainWindowCommand(panelServices(), ActionId::ViewFlipInit);
}

void WidgetNaviPanel::onRight()
{
    runMainWindowCommand(panelServices(), ActionId::ViewRight);
}

void WidgetNaviPanel::onFlip()
{
    // The click has already toggled the check state, so a refused command would leave the button
    // showing a mirroring the view does not have.
    runMainWindowCommand(panelServices(), ActionId::ViewFlip);
    // The action's check state is the view's, whatever the command made of it.
    updatePanel();
}
