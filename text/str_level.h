#pragma once

#include <QString>

class LanguageContext;

// The texts of the levels and line extraction dialog, by id.
QString StrLevel(const LanguageContext& context, int id);
