/*
 * Expects English ids 0 to 19 and adds facts about placeholders, punctuation and blanks.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strBrushBottomCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrBrushBottom;
    coverage.englishIds = idRange(0, 19);
    // The placeholder fact covers every language, the other two English alone. The full-width
    // question mark lies outside Latin-1, hence QStringLiteral for that pattern.
    coverage.facts = {
        onePlaceholderFact({10, 14, 16}),
        {"asks with a full-width question mark and begins its last line with a blank",
         {0},
         {11},
         [](const QString& t) { return t.startsWith(QStringLiteral("Would you like to continue？\n\n ")); }},
        {"holds a blank on each side of its line break",
         {0},
         {18},
         [](const QString& t) { return t.count(QLatin1Char('\n')) == 1 && t.contains(QLatin1String(" \n ")); }},
    };
    return coverage;
}
