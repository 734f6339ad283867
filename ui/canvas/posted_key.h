#pragma once

#include <QEvent>

class QObject;
class QString;

// Queues one key press or release for the receiver, as the keyboard would deliver it: no modifiers,
// scan code 0, the given native virtual key, not auto-repeated. The marker becomes the event's text,
// which tells the synthetic key from a real one.
void postKeyEvent(QObject* receiver, QEvent::Type type, int qtKey, int nativeKey, const QString& marker);
