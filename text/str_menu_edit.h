#pragma once

#include <QString>

class LanguageContext;

// The Edit menu: its title and items, by id. The title begins with a blank in several languages.
QString StrMenuEdit(const LanguageContext& context, int id);
