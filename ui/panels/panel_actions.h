#pragma once

#include "ui/commands/action_id.h"

// Runs the main window's form action; nothing without the window or the action.
void triggerMainWindowAction(ActionId id);
// Brings the main window's checkable action to the state by triggering it, so that its command runs;
// nothing when it is in that state already.
void setMainWindowActionChecked(ActionId id, bool checked);
