#include "ui/canvas/toolbar_keyboardless_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolButton>

#include <utility>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/manga_snap.h"
#include "ui/canvas/canvas_host.h"

namespace {

constexpr int keyboardlessShift = 16;
constexpr int keyboardlessCtrl = 17;
constexpr int keyboardlessTickMsec = 500;
constexpr int keyboardlessIconSide = 16;

// The tool indices whose tools follow each button's key.
struct TKeyboardlessToolButtons {
    int toolIndex;
    QAction* ToolBarKeyboardlessSupport::*action;
};

constexpr TKeyboardlessToolButtons keyboardlessToolButtons[] = {
    {3, &ToolBarKeyboardlessSupport::vhParaMoveAction},   {5, &ToolBarKeyboardlessSupport::gradVHAction},
    {7, &ToolBarKeyboardlessSupport::addSelectAction},    {7, &ToolBarKeyboardlessSupport::removeSelectAction},
    {8, &ToolBarKeyboardlessSupport::addSelectAction},    {8, &ToolBarKeyboardlessSupport::removeSelectAction},
    {9, &ToolBarKeyboardlessSupport::addSelectAction},    {9, &ToolBarKeyboardlessSupport::removeSelectAction},
    {14, &ToolBarKeyboardlessSupport::slantDivideAction}, {16, &ToolBarKeyboardlessSupport::handRotateAction},
};

void keyboardlessMarkKey(int key, bool held)
{
    held ? tolv::setVirtualKeyDown(key) : tolv::setVirtualKeyUp(key);
}

} // namespace

void ToolBarKeyboardlessSupport::setButtonTextVisible(bool visible)
{
    const Qt::ToolButtonStyle style = visible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    setToolButtonStyle(style);
    resetButton->setToolButtonStyle(style);
}

const QString ToolBarKeyboardlessSupport::pressMarker = QStringLiteral("keyPressEmulate");
const QString ToolBarKeyboardlessSupport::releaseMarker = QStringLiteral("keyReleaseEmulate");

ToolBarKeyboardlessSupport::ToolBarKeyboardlessSupport(QWidget* parent)
    : QToolBar(parent)
{
    const AppContext& context = AppContext::instance();
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(keyboardlessIconSide, keyboardlessIconSide));
    addWidget(new QLabel(context.messageText(9633), this));
    resetButton = new QToolButton(this);
    resetButton->setText(context.messageText(9634));
    resetButton->setToolTip(context.messageText(9621));
    resetButton->setStatusTip(context.messageText(9621));
    resetButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addWidget(resetButton);
    const struct {
        QAction* ToolBarKeyboardlessSupport::*member;
        int textId;
        int tipId;
        void (ToolBarKeyboardlessSupport::*handler)();
    } buttons[] = {
        {&ToolBarKeyboardlessSupport::gradVHAction, 9638, 9625, &ToolBarKeyboardlessSupport::onGradVHToggled},
        {&ToolBarKeyboardlessSupport::snapLockDegreeAction, 9640, 9627,
         &ToolBarKeyboardlessSupport::onSnapLockDegreeToggled},
        {&ToolBarKeyboardlessSupport::addSelectAction, 9641, 9628, &ToolBarKeyboardlessSupport::onAddSelectToggled},
        {&ToolBarKeyboardlessSupport::removeSelectAction, 9642, 9629,
         &ToolBarKeyboardlessSupport::onRemoveSelectToggled},
        {&ToolBarKeyboardlessSupport::vhParaMoveAction, 9643, 9630, &ToolBarKeyboardlessSupport::onVHParaMoveToggled},
        {&ToolBarKeyboardlessSupport::slantDivideAction, 9644, 9631,
         &ToolBarKeyboardlessSupport::onSlantDivideToggled},
        {&ToolBarKeyboardlessSupport::handRotateAction, 9645, 9632, &ToolBarKeyboardlessSupport::onHandRotateToggled},
    };
    for (const auto& button : buttons) {
        auto* action = new QAction(context.messageText(button.textId), this);
        action->setToolTip(context.messageText(button.tipId));
        action->setStatusTip(context.messageText(button.tipId));
        action->setCheckable(true);
        action->setEnabled(false);
        action->setVisible(false);
        addAction(action);
        this->*button.member = action;
        allActions.push_back(action);
    }
    oneShotActions = {snapLockDegreeAction};
    onResetClicked();
    enableAll(false);
    connect(resetButton, &QToolButton::clicked, this, &ToolBarKeyboardlessSupport::onResetClicked);
    for (const auto& button : buttons)
        connect(this->*button.member, &QAction::toggled, this, button.handler);
}

ToolBarKeyboardlessSupport::~ToolBarKeyboardlessSupport()
{
    if (timerId)
        killTimer(timerId);
}

void ToolBarKeyboardlessSupport::start()
{
    QWidget* window = AppContext::instance().mainWindow;
    host_ = dynamic_cast<ICanvasHost*>(window);
    // Tool switches come by the window's signal, where it has one.
    if (window && window->metaObject()->indexOfSignal("afterToolSelected(int)") >= 0)
        connect(window, SIGNAL(afterToolSelected(int)), this, SLOT(onToolChanged(int)));
    if (window && window->metaObject()->indexOfSignal("snapButtonUpdated(bool)") >= 0)
        connect(window, SIGNAL(snapButtonUpdated(bool)), this, SLOT(onSnapButtonUpdated()));
    lastSnapMode = tolv::CMangaEngine::instance().snap()->getMode();
    updateForTool();
    uncheckAll();
    timerId = startTimer(keyboardlessTickMsec, Qt::CoarseTimer);
}

void ToolBarKeyboardlessSupport::pressEmulatedKey(int qtKey, int virtualKey)
{
    if (QWidget* window = AppContext::instance().mainWindow)
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, 0,
                                                          quint32(virtualKey), 0, pressMarker));
}

void ToolBarKeyboardlessSupport::releaseEmulatedKey(int qtKey, int virtualKey)
{
    QWidget* window = AppContext::instance().mainWindow;
    if (!window)
        return;
    tolv::setVirtualKeyUp(virtualKey);
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, 0,
                                                      quint32(virtualKey), 0, releaseMarker));
}

void ToolBarKeyboardlessSupport::onKeyPress(QKeyEvent* event)
{
    if (event->text() != pressMarker)
        uncheckAll();
}

void ToolBarKeyboardlessSupport::onKeyRelease(QKeyEvent* event)
{
    if (event->text() != releaseMarker)
        uncheckAll();
}

void ToolBarKeyboardlessSupport::onCanvasMouseEvent(QMouseEvent* event)
{
    if (!host_ || !host_->currentChild())
        return;
    if (event->type() != QEvent::MouseButtonRelease)
        return;
    for (QAction* action : oneShotActions)
        if (action->isChecked())
            action->setChecked(false);
}

void ToolBarKeyboardlessSupport::onSnapButtonUpdated()
{
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    lastSnapMode = snap.getMode();
    // Turning by fixed steps applies while a parallel guide is being set.
    snapLockDegreeAction->setVisible(lastSnapMode == tolv::CMangaSnap::modeParallel && snap.editing != 0);
    // A hidden button lets its key go: nothing else could release it.
    if (!snapLockDegreeAction->isVisible())
        snapLockDegreeAction->setChecked(false);
    adjustSize();
}

void ToolBarKeyboardlessSupport::uncheckAll()
{
    for (QAction* action : allActions)
        action->setChecked(false);
}

void ToolBarKeyboardlessSupport::updateForTool()
{
    for (QAction* action : allActions) {
        action->setChecked(false);
        action->setVisible(false);
    }
    const int tool = host_ ? host_->currentToolIndex() : -1;
    for (const TKeyboardlessToolButtons& entry : keyboardlessToolButtons)
        if (entry.toolIndex == tool)
            (this->*entry.action)->setVisible(true);
    adjustSize();
}

void ToolBarKeyboardlessSupport::enableAll(bool enabled)
{
    resetButton->setEnabled(enabled);
    for (QAction* action : allActions)
        action->setEnabled(enabled);
}

void ToolBarKeyboardlessSupport::onResetClicked()
{
    uncheckAll();
    tolv::setVirtualKeyUp(keyboardlessCtrl);
    tolv::setVirtualKeyUp(keyboardlessShift);
    releaseEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
    releaseEmulatedKey(Qt::Key_Shift, keyboardlessShift);
}

void ToolBarKeyboardlessSupport::reassertModifiers()
{
    const std::pair<QAction*, int> latches[] = {
        {gradVHAction, keyboardlessShift},      {snapLockDegreeAction, keyboardlessCtrl},
        {slantDivideAction, keyboardlessShift}, {handRotateAction, keyboardlessShift},
        {addSelectAction, keyboardlessShift},   {removeSelectAction, keyboardlessCtrl},
        {vhParaMoveAction, keyboardlessShift},
    };
    for (const auto& [action, key] : latches)
        if (action && action->isChecked())
            tolv::setVirtualKeyDown(key);
}

void ToolBarKeyboardlessSupport::onToolChanged(int previous)
{
    if (host_ && previous == host_->currentToolIndex())
        return;
    updateForTool();
    onResetClicked();
}

void ToolBarKeyboardlessSupport::onGradVHToggled()
{
    keyboardlessMarkKey(keyboardlessShift, gradVHAction->isChecked());
}

void ToolBarKeyboardlessSupport::onSnapLockDegreeToggled()
{
    keyboardlessMarkKey(keyboardlessCtrl, snapLockDegreeAction->isChecked());
}

void ToolBarKeyboardlessSupport::onSlantDivideToggled()
{
    keyboardlessMarkKey(keyboardlessShift, slantDivideAction->isChecked());
}

void ToolBarKeyboardlessSupport::onHandRotateToggled()
{
    keyboardlessMarkKey(keyboardlessShift, handRotateAction->isChecked());
}

void ToolBarKeyboardlessSupport::onAddSelectToggled()
{
    if (addSelectAction->isChecked()) {
        // Adding and removing exclude each other: the other button lets its Ctrl go first.
        if (removeSelectAction->isChecked())
            removeSelectAction->setChecked(false);
        pressEmulatedKey(Qt::Key_Shift, keyboardlessShift);
        tolv::setVirtualKeyDown(keyboardlessShift);
    } else {
        releaseEmulatedKey(Qt::Key_Shift, keyboardlessShift);
        tolv::setVirtualKeyUp(keyboardlessShift);
    }
}

void ToolBarKeyboardlessSupport::onRemoveSelectToggled()
{
    if (removeSelectAction->isChecked()) {
        if (addSelectAction->isChecked())
            addSelectAction->setChecked(false);
        pressEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
        tolv::setVirtualKeyDown(keyboardlessCtrl);
    } else {
        releaseEmulatedKey(Qt::Key_Control, keyboardlessCtrl);
        tolv::setVirtualKeyUp(keyboardlessCtrl);
    }
}

void ToolBarKeyboardlessSupport::onVHParaMoveToggled()
{
    if (vhParaMoveAction->isChecked()) {
        pressEmulatedKey(Qt::Key_Shift, keyboardlessShift);
        tolv::setVirtualKeyDown(keyboardlessShift);
    } else {
        releaseEmulatedKey(Qt::Key_Shift, keyboardlessShift);
        tolv::setVirtualKeyUp(keyboardlessShift);
    }
}

void ToolBarKeyboardlessSupport::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId)
        return;
    const bool canvasOpen = host_ && host_->currentChild();
    if (canvasOpen && !canvasEnabled) {
        enableAll(true);
        canvasEnabled = true;
    } else if (!canvasOpen && canvasEnabled) {
        onResetClicked();
        enableAll(false);
        canvasEnabled = false;
    }
}
