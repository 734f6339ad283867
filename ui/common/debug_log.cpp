/*
 * Keeps the process's single log window behind a guarded pointer. The window is created on demand
 * by showDebugLog, while the writers look the pointer up on each call and do nothing when it is
 * null.
 */
#include "ui/common/debug_log.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>

#include "ui/common/dialog_debug.h"

namespace {

// Guarded: a window destroyed by whoever owns it leaves a null pointer, never a dangling one.
QPointer<DialogDebug>& debugWindow()
{
    static QPointer<DialogDebug> window;
    return window;
}

// Advances only when a line is written, so dropped lines leave no gap; clearing the log does not
// restart it.
int32_t debugLineCounter = 0;

} // namespace

DialogDebug* showDebugLog()
{
    QPointer<DialogDebug>& window = debugWindow();
    if (!window)
        window = new DialogDebug(nullptr);
    window->show();
    return window;
}

DialogDebug* debugLogWindow()
{
    return debugWindow();
}

void debugLog(const QString& text)
{
    DialogDebug* window = debugWindow();
    if (!window || !window->addLog->isChecked())
        return;
    window->log->append(QLatin1Char('[') + QString::number(debugLineCounter) + QStringLiteral("] ") + text);
    window->log->append(QString());
    ++debugLineCounter;
}

void setDebugStatus(int line, const QString& text)
{
    DialogDebug* window = debugWindow();
    // The unsigned cast turns a negative line into a huge number, so one comparison rejects -1 as
    // well as 3.
    if (window && unsigned(line) < unsigned(DialogDebug::statusLineCount))
        window->statusLines[line]->setText(text);
}
