#pragma once

#include <QString>

class LanguageContext;

// The Select menu: its title and items, by id.
QString StrMenuSelect(const LanguageContext& context, int id);
