#pragma once

#include <QString>

class LanguageContext;

// The palette panel's texts: its button tips and the delete question, by id.
QString StrPalette(const LanguageContext& context, int id);
