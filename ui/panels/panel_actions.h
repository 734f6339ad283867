#pragma once

// Runs the main window's form action of the object name; nothing without the window or the
// action.
void triggerMainWindowAction(const char* name);
// Brings the main window's checkable action of the object name to the state by triggering it, so
// that its command runs; nothing when it is in that state already.
void setMainWindowActionChecked(const char* name, bool checked);
