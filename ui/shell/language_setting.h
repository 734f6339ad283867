#pragma once

#include <QString>
#include <QVariant>

// The UI language stored in Language.ini: "language/name" when it holds a value, else the name of
// the "language/index" entry (1 English, 2 Japanese ... 16 Malay), else "Auto".
QString languageNameFromSettings(const QVariant& name, const QVariant& index);
