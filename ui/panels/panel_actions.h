#pragma once

// Runs the main window's form action of the object name; nothing without the window or the
// action.
void triggerMainWindowAction(const char* name);
