#pragma once

#include <QString>

class LanguageContext;

// The layer property bar (opacity, blend mode, alpha lock, clipping, lock), the blend-mode names and the pass-through clipping warning, by id.
QString StrLayerPanel(const LanguageContext& context, int id);
