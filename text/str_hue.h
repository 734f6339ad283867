#pragma once

#include <QString>

class LanguageContext;

// The texts of the hue, saturation and brightness dialog and of the gradation map's hue row, by id.
QString StrHue(const LanguageContext& context, int id);
