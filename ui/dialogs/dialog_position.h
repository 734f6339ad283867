#pragma once

#include <QString>

class QWidget;

// Where each kind of dialog was last hidden, for as long as the program runs (never on disk). A
// dialog shown for the first time of its kind is centred on the main window.
void moveToRememberedPosition(QWidget& dialog, const QString& key);
void rememberDialogPosition(const QWidget& dialog, const QString& key);
// Forgets every remembered position, as at program start.
void forgetDialogPositions();
