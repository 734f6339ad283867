/*
 * Builds the coverage record for the brush-list texts: English ids 0 to 22 and 30 to 32, and facts
 * that fix the brackets, trailing blank, empty line and closing question mark of English texts 13
 * and 14.
 */
#include "tests/text/coverage/catalog_coverage_menu_facts.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strBrushListCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrBrushList;
    coverage.englishIds = idsJoined({idRange(0, 22), idRange(30, 32)});
    coverage.facts = {
        onePlaceholderFact({13}),
        {"names the group in full-width brackets and ends with a blank",
         {0},
         {13},
         [](const QString& t) { return t.startsWith(QStringLiteral("「%1」")) && t.endsWith(QLatin1String(". ")); }},
        {"asks with a full-width question mark after an empty line",
         {0},
         {14},
         [](const QString& t) { return t.contains(QLatin1String("\n\n")) && t.endsWith(QChar(0xFF1F)); }},
    };
    return coverage;
}
