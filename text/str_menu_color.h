#pragma once

#include <QString>

class LanguageContext;

// The Color menu: its title and items, by id. The two triangle items have no English text: only Japanese names them.
QString StrMenuColor(const LanguageContext& context, int id);
