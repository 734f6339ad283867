#pragma once

#include <QString>

class LanguageContext;

// The texts of the layer property dialog, the halftone dialog and the halftone settings, by id.
QString StrLayerProp(const LanguageContext& context, int id);
