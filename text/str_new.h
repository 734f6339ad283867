#pragma once

#include <QString>

class LanguageContext;

// The new-image texts: the new-canvas dialog and its panes, the comic guide, background colour and
// colour-profile dialogs, paper sizes and comic page templates, by id. Callers append their own suffixes.
QString StrNew(const LanguageContext& context, int id);
