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

// A point in the middle of the title bar.
QPoint titlePoint(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const int titleHeight = std::max(window.geometry().top() - frame.top(), unknownTitleHeight);
    return {frame.center().x(), frame.top() + titleHeight / 2};
}

// The title bar's row lies in a screen's working area over at least part of its width: a window wider than
// its screen, or put partly past a side, can still be taken by its title and is left as it is.
bool titleOnSomeScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect titleRow(frame.left(), titlePoint(window).y(), frame.width(), 1);
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&titleRow](const QScreen* screen) { return screen->availableGeometry().intersects(titleRow); });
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
    const QRect frame = window.frameGeometry();
    const QSize border = frame.size() - window.size();
    const QSize fitting = window.size().boundedTo(area.size() - border).expandedTo(window.minimumSize());
    if (fitting != window.size())
        window.resize(fitting);
    const QSize outer = fitting + border;
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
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
