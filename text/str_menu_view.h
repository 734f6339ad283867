#pragma once

#include <QString>

class LanguageContext;

// The View menu: its title and items, by id. The zoom items 100% and 200% are held in English alone.
QString StrMenuView(const LanguageContext& context, int id);
