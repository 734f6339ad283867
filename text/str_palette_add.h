#pragma once

#include <QString>

class LanguageContext;

// The texts of the dialog that adds or edits a palette colour, by id.
QString StrPaletteAdd(const LanguageContext& context, int id);
