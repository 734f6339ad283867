#pragma once

#include <QString>

class LanguageContext;

// The brush group name dialog: its title and field label, by id.
QString StrBrushFolder(const LanguageContext& context, int id);
