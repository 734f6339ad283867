#pragma once

#include <QString>

class LanguageContext;

// The mosaic dialog's texts, by id.
QString StrMosaic(const LanguageContext& context, int id);
