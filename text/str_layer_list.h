#pragma once

#include <QString>

class LanguageContext;

// The layer list's context menu, by id.
QString StrLayerList(const LanguageContext& context, int id);
