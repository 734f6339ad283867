#pragma once

#include <QString>

class LanguageContext;

// The texts of the simple filter dialogs (opacity, posterization, bilateral and noise filters), their noise
// presets and the tag of the noise filter's clipboard text, by id. The gradation-map panel borrows the
// "Blend" and "Opacity" labels.
QString StrFilterBase(const LanguageContext& context, int id);
