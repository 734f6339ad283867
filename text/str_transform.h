#pragma once

#include <QString>

class LanguageContext;

// The free and mesh transform bars: labels, the interpolation and anchor lists, check boxes and buttons, by id.
QString StrTransform(const LanguageContext& context, int id);
