#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

std::vector<LanguageKind> textEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

} // namespace

TCatalogCoverage strTextCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrText;
    coverage.englishIds = idRange(0, 35);
    // The font notice and its question (32 to 35) are held only by ja, zh_CN, zh_TW, ko and es.
    for (LanguageKind kind : {5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        coverage.lacking.push_back({kind, idRange(32, 35)});
    coverage.facts = {
        // The preset note puts the angle's unit right after the number.
        {"is the degree sign itself, as in English (flagged same)",
         textEveryKind(),
         {19},
         [](const QString& t) { return t == QString(QChar(0x00B0)); }},
        {"holds %1 and %2 once each",
         textEveryKind(),
         {21},
         [](const QString& t) { return t.count(QLatin1String("%1")) == 1 && t.count(QLatin1String("%2")) == 1; }},
        {"ends with one blank",
         {6},
         {14, 15, 22, 25, 26, 28, 29, 30, 31},
         [](const QString& t) { return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  ")); }},
        {"does not end with a blank",
         {0},
         {14, 15, 22, 25, 26, 28, 29, 30, 31},
         [](const QString& t) { return !t.endsWith(QLatin1Char(' ')); }},
    };
    return coverage;
}
