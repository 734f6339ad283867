#pragma once

#include <QString>

class LanguageContext;

// The Tool menu: its title and the tool items, by id.
QString StrMenuTool(const LanguageContext& context, int id);
