#pragma once

#include <QString>

class LanguageContext;

// The hints of the reference window's tool bar, one per action, by id.
QString StrReferencePanel(const LanguageContext& context, int id);
