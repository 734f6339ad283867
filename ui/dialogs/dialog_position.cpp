#include "ui/dialogs/dialog_position.h"

#include <QGuiApplication>
#include <QHash>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "ui/common/window_services.h"

namespace {

QHash<QString, QPoint>& rememberedDialogPositions()
{
    static QHash<QString, QPoint> positions;
    return positions;
}

// The screen a frame at this rectangle would mostly show on: the one under its centre, else the main
// window's, else the dialog's own.
const QScreen* dialogScreen(const QWidget& dialog, const QRect& frame)
{
    if (const QScreen* screen = QGuiApplication::screenAt(frame.center()))
        return screen;
    if (const QWidget* window = windowServices().window; window && window->screen())
        return window->screen();
    return dialog.screen();
}

// The start of a span moved into the area's span where it sticks out; at the area's start when it is
// longer than the area.
int keptInside(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

void moveToRememberedPosition(QWidget& dialog, const QString& key)
{
    const QHash<QString, QPoint>& positions = rememberedDialogPositions();
    const auto stored = positions.constFind(key);
    if (stored != positions.constEnd())
        moveDialogTo(dialog, *stored);
    else
        centreDialogOnMainWindow(dialog);
}

void rememberDialogPosition(const QWidget& dialog, const QString& key)
{
    rememberedDialogPositions().insert(key, dialogPlace(dialog));
}

void forgetDialogPositions()
{
    rememberedDialogPositions().clear();
}

QString dialogKindKey(const QObject& dialog)
{
    return QString::fromLatin1(dialog.metaObject()->className());
}

QPoint dialogPlace(const QWidget& dialog)
{
    return dialog.geometry().topLeft();
}

void moveDialogFrameTo(QWidget& dialog, QPoint framePosition)
{
    QRect frame(framePosition, dialog.frameGeometry().size());
    if (const QScreen* screen = dialogScreen(dialog, frame)) {
        const QRect area = screen->availableGeometry();
        frame.moveTo(keptInside(frame.x(), frame.width(), area.x(), area.width()),
                     keptInside(frame.y(), frame.height(), area.y(), area.height()));
    }
    dialog.move(frame.topLeft());
}

void moveDialogTo(QWidget& dialog, QPoint place)
{
    // The frame's offset from the client area; nothing while the frame is not known yet, and a move
    // then places the client area itself.
    const QPoint frameOffset = dialog.geometry().topLeft() - dialog.pos();
    moveDialogFrameTo(dialog, place - frameOffset);
}

void centreDialogOnMainWindow(QWidget& dialog)
{
    const QWidget* window = windowServices().window;
    if (!window)
        return;
    moveDialogFrameTo(dialog, window->geometry().center() - dialog.rect().center());
}
