#pragma once

#include <QString>

#include <cstddef>

#include "engine/base/text_helpers.h"

// What a widget shows of a text from outside (a name read from a file, a brush or material name, a
// script's message): the engine's rule of tolv::shownText on a QString, its first maxUnits UTF-16 units
// and an ellipsis when cut, never half a character.
QString shownUiText(const QString& text, size_t maxUnits = tolv::kShownNameUnits);
