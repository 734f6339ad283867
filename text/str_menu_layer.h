#pragma once

#include <QString>

class LanguageContext;

// The Layer menu with its sub-menus, and the Filter menu: titles and items, by id.
QString StrMenuLayer(const LanguageContext& context, int id);
