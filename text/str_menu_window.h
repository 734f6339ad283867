#pragma once

#include <QString>

class LanguageContext;

// The Window menu: its title and the panel items, by id.
QString StrMenuWindow(const LanguageContext& context, int id);
