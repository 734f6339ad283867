#pragma once

#include <QString>

class LanguageContext;

// The texts of the layer rotation dialog and the unit of the navigator's rotation value, by id.
QString StrRotate(const LanguageContext& context, int id);
