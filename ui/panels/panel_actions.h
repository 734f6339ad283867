#pragma once

#include "ui/commands/action_id.h"

struct TPanelServices;

// Runs the main window's command of the form action directly, whatever the action's enabled state: the
// command guards itself. Nothing without a window.
void runMainWindowCommand(const TPanelServices& services, ActionId id);
// Brings the main window's checkable action to the state by triggering it, so that its command runs;
// nothing when it is in that state already.
void setMainWindowActionChecked(const TPanelServices& services, ActionId id, bool checked);
