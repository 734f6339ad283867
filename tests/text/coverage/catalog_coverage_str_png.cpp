/*
 * Builds the expectations for textCatalogStrPng, which has no ids 8 and 9. Its facts come in
 * opposite pairs: for id 11 the kinds 1 to 4 break the line once and all others stay on one line,
 * while for id 10 kind 6 ends with a blank and the other translations do not. English is in
 * neither list for id 10.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strPngCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrPng;
    coverage.englishIds = idsJoined({idRange(0, 7), idRange(10, 14)});
    // Every language holds exactly the English ids.
    coverage.facts = {
        {"ends with one blank",
         {6},
         {10},
         [](const QString& t) { return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  ")); }},
        {"does not end with a blank",
         {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {10},
         [](const QString& t) { return !t.endsWith(QLatin1Char(' ')); }},
        {"breaks the line once", {1, 2, 3, 4}, {11}, [](const QString& t) { return t.count(QLatin1Char('\n')) == 1; }},
        {"is one line",
         {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {11},
         [](const QString& t) { return !t.contains(QLatin1Char('\n')); }},
    };
    return coverage;
}
