#pragma once

#include <QString>

class LanguageContext;

// The File menu: its title, items and the titles of its Open Recent File and Prefs and Settings sub-menus, by id.
QString StrMenuFile(const LanguageContext& context, int id);
