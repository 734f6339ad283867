#pragma once

#include <QString>

class LanguageContext;

// The texts of the dialog that draws the selection's border, by id.
QString StrBorder(const LanguageContext& context, int id);
