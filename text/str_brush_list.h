#pragma once

#include <QString>

class LanguageContext;

// The brush list: its group menu, the warning before a group with brushes is deleted, the default set's brush names and the warning for a script brush that cannot be used, by id.
QString StrBrushList(const LanguageContext& context, int id);
