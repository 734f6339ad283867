#include "ui/shell/main_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/debug_log.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// Tab is the shortcut of Window > Show/Hide; in a field the user types into it moves the focus, as
// everywhere else, instead of hiding every panel.
namespace {

bool isTabInTypingField(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus)
        || qobject_cast<const QTextEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus);
}

// A widget Shift+Tab can give the focus to from the focused one: it takes focus by Tab itself or
// through its proxy, is shown and enabled in this window, and is not a compound whose proxy lies
// inside it (a spin box: its field is met first and takes the focus).
bool takesFocusBack(const QWidget& candidate, const QWidget& focus, const QWidget& window)
{
    const QWidget* proxy = candidate.focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    const QWidget& taker = proxy ? *proxy : candidate;
    return candidate.window() == &window && (taker.focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && candidate.isVisibleTo(&window) && candidate.isEnabled() && &taker != &focus
        && !(proxy && candidate.isAncestorOf(proxy));
}

} // namespace

bool MainWindow::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    if (next || !focus || focus->window() != this)
        return QMainWindow::focusNextPrevChild(next);
    for (QWidget* w = focus->previousInFocusChain(); w && w != focus; w = w->previousInFocusChain()) {
        if (takesFocusBack(*w, *focus, *this)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

bool MainWindow::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTabInTypingField(*key)) {
            event->accept();
            return true;
        }
        // Qt matches the key against the shortcuts before its press reaches this window: a command
        // the mouse has made available since the last key must be on by then. Left unaccepted, so
        // the shortcut still runs and the key still reaches the canvas; a held key counts once.
        if (!key->isAutoRepeat())
            refreshActionStates();
    }
    if (const TRestoredFitWatch::TFitCause cause =
            groups_->restoredFit.fitDue(*event, windowState(), normalGeometry(), tolv::elapsedMsec());
        cause != TRestoredFitWatch::TFitCause::none)
        // Once the event is handled; a size given to the window before then is left as it is.
        QTimer::singleShot(0, this, [this, cause, due = size()] {
            if (size() != due)
                return;
            TRestoredFitWatch& watch = groups_->restoredFit;
            bool moved = false;
            watch.runFit([&] { moved = groups_->options.fitRestoredWindow(watch.earlierGeometry()); });
            if (!moved && cause == TRestoredFitWatch::TFitCause::answer)
                watch.settle();
        });
    if (type == QEvent::ActivationChange) {
        // A key let go while another window had the keyboard never reaches this one.
        releaseHeldKeys();
        if (WidgetChild* child = currentChild())
            child->showEditorState(WidgetChild::TEditorStateShown::display);
        debugLog(QStringLiteral("QEvent::ActivationChange"));
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key counts once: its repeats reach neither the log nor the canvas. The held-key
        // table follows the application's own key filter.
        if (key->isAutoRepeat())
            return true;
        const bool press = type == QEvent::KeyPress;
        if (key->key() == Qt::Key_Alt)
            altHeld = press;
        debugLog((press ? tr("M::KeyPress: ") : tr("M::KeyRelease: ")) + QString::number(key->key()));
        // A shortcut of the next key acts on the rules after this one.
        refreshActionStates();
    }
    return QMainWindow::event(event);
}

void MainWindow::refreshActionStates()
{
    onFileMenu();
    onEditMenu();
    onLayerMenu();
    onFilterMenu();
    groups_->select.onSelectMenu();
    groups_->snap.onSnapMenu();
    groups_->colour.onColorMenu();
    onToolMenu();
    groups_->view.onViewMenu();
    onWindowMenu();
    onHelpMenu();
    onTimelapseMenu();
}

void MainWindow::setProfessionalMode(bool on)
{
    professionalMode = on;
    ui->action(ActionId::LayerConvertColor)->setVisible(true);
    ui->action(ActionId::LayerConvert8)->setVisible(true);
    ui->menu(QStringLiteral("menu_LayerConvert"))->setEnabled(true);
    ui->action(ActionId::LayerAdd8)->setVisible(on);
    ui->action(ActionId::LayerAdd1)->setVisible(on);
    if (groups_->panels.layerPanel && groups_->panels.layerPanel->bottom)
        groups_->panels.layerPanel->bottom->setBitDepthButtonsVisible(on);
}

void MainWindow::releaseHeldKeys()
{
    tolv::clearPhysicalKeys();
    tolv::clearVirtualKeys();
    if (keyboardSupportBar)
        keyboardSupportBar->reapplyHeldKeys();
    for (QMdiSubWindow* window : central_->mdiArea->subWindowList())
        if (auto* canvas = qobject_cast<WidgetChild*>(window->widget()))
            canvas->input().clearHeldKeys();
    if (WidgetChild* child = currentChild())
        child->updateCursor();
}
