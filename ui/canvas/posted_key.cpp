/*
 * Posts a newly allocated key event, which Qt's event queue owns and deletes after delivery;
 * without a receiver none is created.
 */
#include "ui/canvas/posted_key.h"

#include <QCoreApplication>
#include <QKeyEvent>

void postKeyEvent(QObject* receiver, QEvent::Type type, int qtKey, int nativeKey, const QString& marker)
{
    if (receiver)
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(type, qtKey, Qt::NoModifier, 0, quint32(nativeKey), 0, marker));
}
