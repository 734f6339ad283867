#pragma once

#include <QLocale>
#include <QString>

#include <array>

#include "text/language_kind.h"

// One row of the language menu: the kind, the name the language is stored and shown under, and the
// system language that selects it under "Auto".
struct LanguageTableRow {
    LanguageKind kind;
    const char* displayName;
    QLocale::Language locale;
};

// The 17 rows in menu order (by display name). Both Chinese rows name the same system language; the
// territory tells them apart.
extern const std::array<LanguageTableRow, languageKindCount> languageTable;

// The code of a kind ("en", "ja", "zh_CN", ...); empty for a kind out of range.
QString localeCode(LanguageKind kind);

// The locale name of a kind: its code, but "zh_Hans" and "zh_Hant" for the two Chinese kinds.
QString localeNameForKind(LanguageKind kind);
