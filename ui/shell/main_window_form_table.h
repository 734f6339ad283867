#pragma once

#include <cstdint>

// One line of the main window's form: a menu, an action, a separator or a submenu entry.
struct TFormEntry {
    enum Kind : uint8_t { menu, action, separator, submenu };
    enum Flag : uint8_t { checkable = 1, hidden = 2 };
    Kind kind;
    const char* name;
    const char* text;
    uint8_t flags;
};

extern const TFormEntry mainWindowFormTable[];
extern const TFormEntry* mainWindowFormEnd;
// Object names of the menu bar's menus, left to right.
extern const char* const mainWindowMenuBarOrder[12];
