#pragma once

#include <QString>

class LanguageContext;

// The layer panel's button row: the button tips and the add-other-layer menu, by id.
QString StrLayerBottom(const LanguageContext& context, int id);
