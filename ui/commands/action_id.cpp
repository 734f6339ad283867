#include "ui/commands/action_id.h"

#include <cstddef>

namespace {

// Made from the same form lines as the ids, so that an id and its name cannot drift apart.
const char* const actionObjectNames[] = {
#define REDUD_FORM_MENU(name, text)
#define REDUD_FORM_SUBMENU(name, flags)
#define REDUD_FORM_SEPARATOR()
#define REDUD_FORM_ACTION(id, text, flags) "action_" #id,
#include "ui/commands/command_form.inc"
#undef REDUD_FORM_MENU
#undef REDUD_FORM_SUBMENU
#undef REDUD_FORM_SEPARATOR
#undef REDUD_FORM_ACTION
};

} // namespace

const char* actionObjectName(ActionId id)
{
    return actionObjectNames[static_cast<size_t>(id)];
}
