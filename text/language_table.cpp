/*
 * Ties each language kind to its menu name and Qt language, and turns a kind into a code or locale
 * name. The menu rows and the code array are ordered differently: the codes are indexed by kind,
 * while a row carries its kind as a field.
 */
#include "text/language_table.h"

// The stored language names and the system locales behind them are kept by Qt's enumerator numbers.
static_assert(QLocale::Chinese == 58 && QLocale::English == 75 && QLocale::French == 85 && QLocale::German == 94);
static_assert(QLocale::Indonesian == 112 && QLocale::Italian == 119 && QLocale::Japanese == 120);
static_assert(QLocale::Korean == 142 && QLocale::Malay == 176 && QLocale::Polish == 230);
static_assert(QLocale::Portuguese == 231 && QLocale::Russian == 239 && QLocale::Spanish == 270);
static_assert(QLocale::Thai == 289 && QLocale::Turkish == 298 && QLocale::Vietnamese == 310);

// Search by the kind field, never by position: row 0 holds kind 2, and English, kind 0, is row 2.
const std::array<LanguageTableRow, languageKindCount> languageTable = {{
    {2, "Chinese (Simplified)", QLocale::Chinese},
    {3, "Chinese (Traditional)", QLocale::Chinese},
    {0, "English", QLocale::English},
    {8, "French", QLocale::French},
    {7, "German", QLocale::German},
    {14, "Indonesian", QLocale::Indonesian},
    {10, "Italian", QLocale::Italian},
    {1, "Japanese", QLocale::Japanese},
    {4, "Korean", QLocale::Korean},
    {15, "Malay", QLocale::Malay},
    {13, "Polish", QLocale::Polish},
    {5, "Portugues", QLocale::Portuguese},
    {9, "Russian", QLocale::Russian},
    {6, "Spanish", QLocale::Spanish},
    {11, "Thai", QLocale::Thai},
    {16, "Turkish", QLocale::Turkish},
    {12, "Vietnamese", QLocale::Vietnamese},
}};

QString localeCode(LanguageKind kind)
{
    if (kind < 0 || kind >= languageKindCount)
        return {};
    // The range check above must come first, since this indexing is unchecked.
    const std::string_view code = languageCodes[kind];
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

QString localeNameForKind(LanguageKind kind)
{
    // Only these two kinds differ from their code: 2 gives "zh_Hans" here but "zh_CN" from
    // localeCode.
    if (kind == 2)
        return QStringLiteral("zh_Hans");
    if (kind == 3)
        return QStringLiteral("zh_Hant");
    return localeCode(kind);
}
