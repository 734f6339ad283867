#pragma once

#include <QString>

class LanguageContext;

// The texts of the dialog that merges all layers, by id.
QString StrLayerMerge(const LanguageContext& context, int id);
