/*
 * Builds the main window's form as a constant table by including command_form.inc with macros that
 * turn its lines into TFormEntry rows, in the order of that list. An action's name is made from
 * its id, so FilterHue becomes "action_FilterHue".
 */
#include "ui/shell/main_window_form_table.h"

#include <iterator>

// The form lines of the command form as entries.
const TFormEntry mainWindowFormTable[] = {
#define REDUD_FORM_MENU(name, text) {TFormEntry::menu, name, text, 0},
#define REDUD_FORM_SUBMENU(name, flags) {TFormEntry::submenu, name, nullptr, flags},
#define REDUD_FORM_SEPARATOR() {TFormEntry::separator, nullptr, nullptr, 0},
#define REDUD_FORM_ACTION(id, text, flags) {TFormEntry::action, "action_" #id, text, flags},
#include "ui/commands/command_form.inc"
#undef REDUD_FORM_MENU
#undef REDUD_FORM_SUBMENU
#undef REDUD_FORM_SEPARATOR
#undef REDUD_FORM_ACTION
};

// Points one past the last row; the header declares the array without a size, so other sources
// need this to stop.
const TFormEntry* mainWindowFormEnd = mainWindowFormTable + std::size(mainWindowFormTable);

const char* const mainWindowMenuBarOrder[12] = {"menu_File",   "menu_Edit",   "menu_Layer",     "menu_Filter",
                                                "menu_Select", "menu_Snap",   "menu_Color",     "menu_View",
                                                "menu_Tool",   "menu_Window", "menu_Timelapse", "menu_Help"};
