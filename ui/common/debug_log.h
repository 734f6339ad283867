#pragma once

#include <QString>

class DialogDebug;

// The process-wide log window, made on first request; it lives until it is closed for good or the
// program ends, and the writers below check that it still exists before they touch it.
DialogDebug* showDebugLog();
DialogDebug* debugLogWindow();

// Appends "[n] text" and an empty line while the window exists and lets lines in; n counts the
// lines written, from 0.
void debugLog(const QString& text);

// Shows the text on status line 0, 1 or 2 of the window; any other line, or no window, does nothing.
void setDebugStatus(int line, const QString& text);
