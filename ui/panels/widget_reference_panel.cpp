/*
 * Turns tool bar actions into operations of the reference view and shows the view's state in them.
 * Most slots go through run, which calls one view method and then updateActions; the picker and
 * hand actions go through setSpoit instead. The view keeps the state, and the actions are set from
 * it after each operation and whenever the view calls actionsChanged.
 */
#include "ui/panels/widget_reference_panel.h"

#include <QAction>

#include "app/app_context.h"
#include "ui/panels/widget_reference_main.h"

namespace {

// The actions the view enables (the others are always available or follow the mode).
constexpr int referencePanelViewActions = 10;

} // namespace

// The actions are created in index order, and one index serves as catalog text number and place in
// actions_. They must all exist before the tips are set and the slots connected.
WidgetReferencePanel::WidgetReferencePanel(WidgetReferenceMain* view, QWidget* parent)
    : QToolBar(parent)
    , view_(view)
{
    setObjectName(QStringLiteral("ReferencePanel"));
    const AppContext& texts = AppContext::instance();
    for (int i = 0; i < actionCount; ++i)
        actions_[size_t(i)] = addAction(texts.referencePanelText(i));
    onUiPixelRatioChanged();
    spoitAction = actions_[spoitActionIndex];
    spoitAction->setCheckable(true);
    actions_[handAction]->setCheckable(true);
    actions_[handAction]->setChecked(true);
    // No cloud picture list is reachable from here yet.
    actions_[cloudAction]->setVisible(false);
    connect(actions_[openAction], &QAction::triggered, this, &WidgetReferencePanel::onAdd);
    connect(actions_[closeAction], &QAction::triggered, this, &WidgetReferencePanel::onRemove);
    connect(actions_[zoomInAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomIn);
    connect(actions_[zoomOutAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomOut);
    connect(actions_[fitAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomInit);
    connect(actions_[leftAction], &QAction::triggered, this, &WidgetReferencePanel::onLeft);
    connect(actions_[norotAction], &QAction::triggered, this, &WidgetReferencePanel::onNorot);
    connect(actions_[rightAction], &QAction::triggered, this, &WidgetReferencePanel::onRight);
    connect(actions_[flipAction], &QAction::triggered, this, &WidgetReferencePanel::onFlip);
    connect(spoitAction, &QAction::triggered, this, [this](bool on) { setSpoit(on); });
    // The hand is the inverse of the picker. Clicking the hand while it is checked unchecks it, so
    // on is false and setSpoit(true) switches to the picker.
    connect(actions_[handAction], &QAction::triggered, this, [this](bool on) { setSpoit(!on); });
    // The callback captures this panel, so the view must not call it once the panel is gone.
    view_->actionsChanged = [this] { updateActions(); };
    updateActions();
}

// Sets the status tips and tool tips from the catalog; the constructor uses it for the first
// setting too.
void WidgetReferencePanel::onUiPixelRatioChanged()
{
    const AppContext& texts = AppContext::instance();
    for (int i = 0; i < actionCount; ++i) {
        actions_[size_t(i)]->setStatusTip(texts.referencePanelText(i));
        actions_[size_t(i)]->setToolTip(texts.referencePanelText(i));
    }
}

// Takes a pointer to a view method without arguments, so that each slot names its operation and
// the refresh afterwards is written once.
void WidgetReferencePanel::run(void (WidgetReferenceMain::*operation)())
{
    (view_->*operation)();
    updateActions();
}

void WidgetReferencePanel::onAdd()
{
    run(&WidgetReferenceMain::openFileDialog);
}

void WidgetReferencePanel::onRemove()
{
    run(&WidgetReferenceMain::closeImage);
}

void WidgetReferencePanel::onZoomIn()
{
    run(&WidgetReferenceMain::zoomIn);
}

void WidgetReferencePanel::onZoomOut()
{
    run(&WidgetReferenceMain::zoomOut);
}

void WidgetReferencePanel::onZoomInit()
{
    run(&WidgetReferenceMain::fitToWindow);
}

void WidgetReferencePanel::onLeft()
{
    run(&WidgetReferenceMain::rotateLeft);
}

void WidgetReferencePanel::onNorot()
{
    run(&WidgetReferenceMain::resetRotation);
}

void WidgetReferencePanel::onRight()
{
    run(&WidgetReferenceMain::rotateRight);
}

void WidgetReferencePanel::onFlip()
{
    run(&WidgetReferenceMain::flip);
}

void WidgetReferencePanel::setSpoit(bool on)
{
    view_->spoitMode = on;
    updateActions();
}

// Checks are set with setChecked, which does not emit triggered, so the refresh cannot call
// setSpoit again. Picker and hand are both derived from spoitMode, which keeps exactly one of them
// checked.
void WidgetReferencePanel::updateActions()
{
    for (int i = 0; i < referencePanelViewActions; ++i)
        actions_[size_t(i)]->setEnabled(view_->isActionEnabled(i));
    spoitAction->setChecked(view_->spoitMode);
    actions_[handAction]->setChecked(!view_->spoitMode);
    actions_[handAction]->setEnabled(view_->isLoaded());
}
