#include "ui/common/title_bar_keeper.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

// The title bar's height where the frame is not known yet.
constexpr int unknownTitleHeight = 1;
// How much of a title bar wider than that has to show for the window to be taken and moved by it.
constexpr int reachableTitleWidth = 120;

bool hasTitleBar(const QWidget& window)
{
    if (!window.isWindow() || !window.isVisible())
        return false;
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::Sheet)
        return false;
    const Qt::WindowFlags flags = window.windowFlags();
    return !flags.testAnyFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint)
        && !window.windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

int titleHeight(const QWidget& window)
{
    return std::max(window.geometry().top() - window.frameGeometry().top(), unknownTitleHeight);
}

// The whole height of the title bar, and enough of its width, lie in one screen's working area.
bool titleOnSomeScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect title(frame.left(), frame.top(), frame.width(), titleHeight(window));
    const int needed = std::min(frame.width(), reachableTitleWidth);
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect shown = title & screen->availableGeometry();
        return shown.height() == title.height() && shown.width() >= needed;
    });
}

QRect workingArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Only the top: a window the user drags partly off a side stays where it is put.
void keepTitleBelowTheTop(QWidget& window)
{
    const QRect area = workingArea(window);
    if (!hasTitleBar(window) || area.isEmpty() || titleOnSomeScreen(window))
        return;
    const QRect frame = window.frameGeometry();
    if (frame.top() < area.top())
        window.move(frame.left(), area.top());
}

void checkLater(QWidget& window)
{
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (target)
            keepTitleBarOnScreen(*target);
    });
}

} // namespace

void keepTitleBarOnScreen(QWidget& window)
{
    const QRect area = workingArea(window);
    if (!hasTitleBar(window) || area.isEmpty() || titleOnSomeScreen(window))
        return;
    // A window that fits comes wholly into the working area; a larger one as far as its title bar.
    const QRect frame = window.frameGeometry();
    const int needed = std::min(frame.width(), reachableTitleWidth);
    const int x = frame.width() <= area.width()
        ? std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width())
        : std::clamp(frame.left(), area.left() + needed - frame.width(), area.right() + 1 - needed);
    const int y = frame.height() <= area.height()
        ? std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height())
        : std::clamp(frame.top(), area.top(), area.bottom() + 1 - titleHeight(window));
    window.move(x, y);
}

TitleBarKeeper::TitleBarKeeper(QObject* parent) : QObject(parent)
{
}

bool TitleBarKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
    case QEvent::Show:
        if (widget.isWindow())
            checkLater(widget);
        break;
    case QEvent::WindowStateChange:
        if (static_cast<QWindowStateChangeEvent*>(event)->oldState().testAnyFlags(Qt::WindowMaximized
                                                                                  | Qt::WindowFullScreen))
            checkLater(widget);
        break;
    case QEvent::Move:
        if (widget.isWindow())
            keepTitleBelowTheTop(widget);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
