#pragma once

#include <QString>

class LanguageContext;

// The Snap menu: its title and items, by id; the 3D perspective item also names a new 3D layer.
QString StrMenuSnap(const LanguageContext& context, int id);
