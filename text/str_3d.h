#pragma once

#include <QString>

class LanguageContext;

// The 3D perspective editor's texts: its window, tool bar and hint line, the object and property panels and
// the object name dialog, by id.
QString Str3D(const LanguageContext& context, int id);
