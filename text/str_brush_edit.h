#pragma once

#include <QString>

class LanguageContext;

// The brush editing texts: the brush kinds and the parameter labels of the brush edit dialog and the brush
// control panel, by id.
QString StrBrushEdit(const LanguageContext& context, int id);
