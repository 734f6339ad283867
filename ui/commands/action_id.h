#pragma once

#include <cstdint>

// The main window's actions by typed id, one per action line of the form and in form order, so that
// code names an action the compiler checks in place of its object name.
enum class ActionId : uint16_t {
#define REDUD_FORM_MENU(name, text)
#define REDUD_FORM_SUBMENU(name, flags)
#define REDUD_FORM_SEPARATOR()
#define REDUD_FORM_ACTION(id, text, flags) id,
#include "ui/commands/command_form.inc"
#undef REDUD_FORM_MENU
#undef REDUD_FORM_SUBMENU
#undef REDUD_FORM_SEPARATOR
#undef REDUD_FORM_ACTION
};

// The action offset places after the first of a numbered run (File0 ... File7, LayerAlign0 ... LayerAlign8,
// Snap0 ... Snap9), which the form keeps together and in order.
constexpr ActionId actionAfter(ActionId first, int offset)
{
    return static_cast<ActionId>(static_cast<int>(first) + offset);
}

// The action's object name in the form, "action_" followed by its id.
const char* actionObjectName(ActionId id);
