/*
 * Builds a tool bar of icon actions for the view passed in and sends each click on to it. The
 * operation slots go through run, which calls one method of the view and then updateActions; the
 * two mode buttons go through setSpoit instead. The view decides the mode and what is enabled, and
 * the panel only mirrors this in its buttons. When the view reports a change itself, its
 * actionsChanged callback leads to the same updateActions.
 */
#include "ui/reference/widget_reference_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

#include "app/app_context.h"
#include "ui/reference/widget_reference_main.h"

namespace {

// The actions the view enables (the others are always available or follow the mode).
constexpr int referencePanelViewActions = 10;
constexpr int referencePanelIconSide = 16;

// Each action's icon, by its index.
constexpr std::array<const char*, WidgetReferencePanel::actionCount> referencePanelIcons = {
    ":/images/reference_open.png",     ":/images/reference_close.png",           ":/images/reference_zoom_in.png",
    ":/images/reference_zoom_out.png", ":/images/reference_zoom_init.png",       ":/images/reference_spoit.png",
    ":/images/reference_left.png",     ":/images/reference_norot.png",           ":/images/reference_right.png",
    ":/images/reference_flip.png",     ":/images/reference_open_from_cloud.png", ":/images/reference_hand.png",
};

// Left to right; -1 is a separator, and the random action sits after open.
constexpr int referencePanelSeparator = -1;
// Both markers are negative, so neither can be taken for an action's index, which runs from 0 to
// 11.
constexpr int referencePanelRandom = -2;
// The casts give the entries one type, from which std::array deduces its element type and length.
// An action left out of this list would still be created and wired, but would have no button.
constexpr std::array referencePanelOrder = {
    int(WidgetReferencePanel::cloudAction),
    int(WidgetReferencePanel::openAction),
    referencePanelRandom,
    int(WidgetReferencePanel::closeAction),
    referencePanelSeparator,
    int(WidgetReferencePanel::zoomInAction),
    int(WidgetReferencePanel::fitAction),
    int(WidgetReferencePanel::zoomOutAction),
    referencePanelSeparator,
    int(WidgetReferencePanel::spoitActionIndex),
    int(WidgetReferencePanel::handAction),
    referencePanelSeparator,
    int(WidgetReferencePanel::leftAction),
    int(WidgetReferencePanel::norotAction),
    int(WidgetReferencePanel::rightAction),
    referencePanelSeparator,
    int(WidgetReferencePanel::flipAction),
};

} // namespace

// The view must not be null: it is dereferenced here and in each later update.
WidgetReferencePanel::WidgetReferencePanel(WidgetReferenceMain* view, QWidget* parent) : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("ReferencePanel"));
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    toolBar = new QToolBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    for (int i = 0; i < actionCount; ++i)
        actions_[size_t(i)] = new QAction(this);
    randomAction = new QAction(QIcon(QStringLiteral(":/images/ref_random.png")), QString(), this);
    randomAction->setVisible(false);
    // The first entry, 10, puts the cloud action leftmost; -2 is swapped for the random action,
    // which has no index in actions_.
    for (int index : referencePanelOrder) {
        if (index == referencePanelSeparator)
            toolBar->addSeparator();
        else
            toolBar->addAction(index == referencePanelRandom ? randomAction : actions_[size_t(index)]);
    }
    onUiPixelRatioChanged();
    spoitAction = actions_[spoitActionIndex];
    spoitAction->setCheckable(true);
    actions_[handAction]->setCheckable(true);
    actions_[handAction]->setChecked(true);
    auto* modeGroup = new QActionGroup(this);
    // A click on one of the two unchecks the other, and a click on the checked one leaves it
    // checked.
    modeGroup->setExclusive(true);
    modeGroup->addAction(spoitAction);
    modeGroup->addAction(actions_[handAction]);
    connect(actions_[cloudAction], &QAction::triggered, this, &WidgetReferencePanel::onOpenFromCloud);
    connect(actions_[openAction], &QAction::triggered, this, &WidgetReferencePanel::onAdd);
    connect(randomAction, &QAction::triggered, this, &WidgetReferencePanel::onAddRandom);
    connect(actions_[closeAction], &QAction::triggered, this, &WidgetReferencePanel::onRemove);
    connect(actions_[zoomInAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomIn);
    connect(actions_[zoomOutAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomOut);
    connect(actions_[fitAction], &QAction::triggered, this, &WidgetReferencePanel::onZoomInit);
    connect(actions_[leftAction], &QAction::triggered, this, &WidgetReferencePanel::onLeft);
    connect(actions_[norotAction], &QAction::triggered, this, &WidgetReferencePanel::onNorot);
    connect(actions_[rightAction], &QAction::triggered, this, &WidgetReferencePanel::onRight);
    connect(actions_[flipAction], &QAction::triggered, this, &WidgetReferencePanel::onFlip);
    // A click emits triggered but setChecked does not, so updateActions can set the check marks
    // without coming back here.
    connect(spoitAction, &QAction::triggered, this, [this](bool on) { setSpoit(on); });
    connect(actions_[handAction], &QAction::triggered, this, [this](bool on) { setSpoit(!on); });
    view_->actionsChanged = [this] { updateActions(); };
    // Comes last, because it uses spoitAction and replaces the hand's provisional check with the
    // view's real mode.
    updateActions();
}

// Action, icon and text share one index, so entry 4 of each belongs to fitAction. The random
// action is outside the array and keeps the icon set in the constructor.
void WidgetReferencePanel::onUiPixelRatioChanged()
{
    const AppContext& texts = AppContext::instance();
    for (int i = 0; i < actionCount; ++i)
        setButtonIconText(actions_[size_t(i)], toolBar, QLatin1String(referencePanelIcons[size_t(i)]),
                          texts.referencePanelText(i), QString(), referencePanelIconSide);
}

// Takes a pointer to a method of the view. The update must follow the call, since an operation
// such as closing the image can change what is enabled.
void WidgetReferencePanel::run(void (WidgetReferenceMain::*operation)())
{
    (view_->*operation)();
    updateActions();
}

void WidgetReferencePanel::onAdd()
{
    run(&WidgetReferenceMain::openFileDialog);
}

void WidgetReferencePanel::onOpenFromCloud()
{
    run(&WidgetReferenceMain::openFromCloud);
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

void WidgetReferencePanel::onAddRandom()
{
    run(&WidgetReferenceMain::openRandom);
}

// Writes the mode to the view first, since updateActions reads it back to set both check marks.
void WidgetReferencePanel::setSpoit(bool on)
{
    view_->spoitMode = on;
    updateActions();
}

// Asks the view about indices 0 to 9, so flipAction is the last one; the cloud action, index 10,
// is left as it is.
void WidgetReferencePanel::updateActions()
{
    for (int i = 0; i < referencePanelViewActions; ++i)
        actions_[size_t(i)]->setEnabled(view_->isActionEnabled(i));
    spoitAction->setChecked(view_->spoitMode);
    actions_[handAction]->setChecked(!view_->spoitMode);
    // The hand, index 11, is outside the loop and depends only on whether a picture is loaded.
    actions_[handAction]->setEnabled(view_->isLoaded());
}
