#pragma once

#include <QString>

class LanguageContext;

// The text tool's texts (the text-layer editor, its tool tips and font notices) and those of the saved
// dialog settings (the preset buttons and the save and restore dialogs), by id. Placeholders are left to
// the caller.
QString StrText(const LanguageContext& context, int id);
