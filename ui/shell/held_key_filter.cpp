#include "ui/shell/held_key_filter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include "engine/base/key_state.h"
#include "ui/canvas/virtual_key.h"
#include "ui/shell/main_window.h"

namespace {

bool isModifierKeyCode(int vk)
{
    return vk == tolv::keyCodeShift || vk == tolv::keyCodeControl || vk == tolv::keyCodeAlt;
}

void followModifiers(Qt::KeyboardModifiers modifiers)
{
    tolv::setPhysicalKeyHeld(tolv::keyCodeShift, modifiers.testFlag(Qt::ShiftModifier));
    tolv::setPhysicalKeyHeld(tolv::keyCodeControl, modifiers.testFlag(Qt::ControlModifier));
    tolv::setPhysicalKeyHeld(tolv::keyCodeAlt, modifiers.testFlag(Qt::AltModifier));
}

} // namespace

HeldKeyFilter::HeldKeyFilter(QObject* parent) : QObject(parent)
{
}

void HeldKeyFilter::letGoOfEveryKey()
{
    tolv::clearPhysicalKeys();
    if (window_)
        window_->releaseHeldKeys();
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Every widget sees the key first here, so only the window's own copy counts.
        if (!watched->isWindowType())
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        const int vk = virtualKeyOfQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
        if (vk)
            tolv::setPhysicalKeyHeld(vk, event->type() == QEvent::KeyPress);
        // A modifier's own event reports the modifiers as they were before it; any other key reports
        // them as they are.
        if (event->spontaneous() && !isModifierKeyCode(vk))
            followModifiers(key->modifiers());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // The program's own synthetic events say nothing of the keyboard.
        if (event->spontaneous())
            followModifiers(static_cast<QInputEvent*>(event)->modifiers());
        break;
    case QEvent::Enter:
    case QEvent::ApplicationActivate:
        followModifiers(QGuiApplication::queryKeyboardModifiers());
        break;
    case QEvent::Show:
        // A modal dialog takes the keyboard: the releases of the keys that opened it go to it, or
        // nowhere while it blocks the window that saw the presses.
        if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow() && widget->isModal())
            letGoOfEveryKey();
        break;
    case QEvent::ApplicationDeactivate:
        letGoOfEveryKey();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
