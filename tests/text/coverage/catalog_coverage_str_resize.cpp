/*
 * Builds the expectations for textCatalogStrResize; both facts take their ids from englishIds,
 * which must be filled before them.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strResizeCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrResize;
    coverage.englishIds = idsJoined({idRange(0, 8), {10, 11}, idRange(13, 16)});
    // Every language holds exactly the English ids, each with a text of its own.
    coverage.facts = {
        {"is one line", {}, coverage.englishIds, [](const QString& t) { return !t.contains(QLatin1Char('\n')); }},
        {"holds no unit label, which the dialog shows itself",
         {},
         coverage.englishIds,
         [](const QString& t) {
             // Only the bracketed forms are looked for, and case matters: "Width (px)" fails,
             // while "Width px" passes.
             return !t.contains(QLatin1String("(px)")) && !t.contains(QLatin1String("(cm)"))
                 && !t.contains(QLatin1String("(inch)"));
         }},
    };
    return coverage;
}
