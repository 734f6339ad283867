#pragma once

#include <functional>

#include "ui/commands/action_id.h"

// A command of a command group: the form action whose triggered() reaches it (when it has one), the
// name the command log knows it by, and the group's handler. The main window connects these rows and
// applies the command scope there, once for every command.
template <class Group>
struct TGroupCommand {
    ActionId action;
    const char* name;
    void (Group::*run)();
};

// A command of a group reached by something other than a form action (a bar's button), under the
// name the command log knows it by.
template <class Group>
struct TGroupSlot {
    const char* name;
    void (Group::*run)();
};

// Makes a connection's receiver that runs the command in the window's command scope, under the name the
// command log knows it by, as the window's own connections do.
using TCommandBinder = std::function<std::function<void()>(const char* name, std::function<void()> run)>;
