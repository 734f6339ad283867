/*
 * Pushes and pops the wait cursor on Qt's override stack, and leaves the stack alone when the
 * application object is not a QGuiApplication, as in a console run.
 */
#include "engine/base/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tolv {

TCursorHandle setWaitCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return {true};
}

void restoreCursor(TCursorHandle previous)
{
    if (previous.overridden && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tolv
