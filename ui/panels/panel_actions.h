#pragma once

#include "ui/commands/action_id.h"

struct TPanelServices;

// Runs the form action of the panels' main window; nothing without the window or the action.
void triggerMainWindowAction(const TPanelServices& services, ActionId id);
// Brings the main window's checkable action to the state by triggering it, so that its command runs;
// nothing when it is in that state already.
void setMainWindowActionChecked(const TPanelServices& services, ActionId id, bool checked);
