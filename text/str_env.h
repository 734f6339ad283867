#pragma once

#include <QString>

class LanguageContext;

// The settings texts: the application settings dialog, the brush environment settings dialog, the home
// dialog's settings button and the pressure curve, by id. Placeholders are left to the caller; the empty
// text of 31 hides its label.
QString StrEnv(const LanguageContext& context, int id);
