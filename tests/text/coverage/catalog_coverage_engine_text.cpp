/*
 * Describes a catalog in which the translations are incomplete: it lists the ids that each
 * language lacks, then states facts about placeholders, line breaks and trailing blanks in the
 * texts that are there.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

namespace {

// Compares the first occurrences. A missing second gives -1, which can't exceed a once a >= 0
// holds, so it needs no test of its own. "%1 / %2" gives 0 and 5 and passes; "%2 of %1" gives 6
// and 0 and fails.
bool coverageHoldsInOrder(const QString& text, const char* first, const char* second)
{
    const qsizetype a = text.indexOf(QLatin1String(first));
    const qsizetype b = text.indexOf(QLatin1String(second));
    return a >= 0 && b > a;
}

} // namespace

TCatalogCoverage engineTextCoverage()
{
    const std::vector<int> shapes = idRange(21, 26); // no language has shape words of its own
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogEngineText;
    coverage.englishIds = idRange(0, 38);
    // Each language from 1 to 16 has an entry, since all of them lack at least the shape ids.
    // Language 10 lacks 6 + 6 + 10 = 22 of the 39 ids.
    coverage.lacking = {
        {1, shapes},
        {2, shapes},
        {3, shapes},
        {5, shapes},
        {6, shapes},
        {9, shapes},
        {4, idsJoined({{3, 4}, shapes})},
        {7, idsJoined({{3, 4}, shapes, {38}})},
        {8, idsJoined({{3, 4}, shapes, {38}})},
        {10, idsJoined({{3, 4, 14, 15, 19, 20}, shapes, idRange(29, 38)})},
        {11, idsJoined({{3, 4}, shapes, idRange(31, 38)})},
        {12, idsJoined({shapes, idRange(29, 37)})},
        {13, idsJoined({{3, 4}, shapes, idRange(29, 38)})},
        {14, idsJoined({{3, 4}, shapes, idRange(29, 38)})},
        {15, idsJoined({{3, 4}, shapes, idRange(29, 38)})},
        {16, idsJoined({{3, 4}, shapes, {29, 30, 38}})},
    };
    coverage.quoted = {{1, 0, "レイヤー"}};
    // The lambdas below copy this character because they are called after the function has
    // returned.
    const QChar ideographicSpace(0x3000);
    // The kinds lists follow the lacking entries above. For id 38, {0, 9} and {1, 2, 3, 4, 5, 6,
    // 12} are together exactly the languages that hold it, so a translation that gains the id must
    // join one of them.
    coverage.facts = {
        {"is the percentage \"%1%\"", {}, {37}, [](const QString& t) { return t == QLatin1String("%1%"); }},
        {"holds %1 before %2", {}, {34, 35, 36}, [](const QString& t) { return coverageHoldsInOrder(t, "%1", "%2"); }},
        {"joins its sentences with a slash and n, not a line break",
         {0, 9},
         {38},
         [](const QString& t) { return t.contains(QLatin1String("/n")) && !t.contains(QLatin1Char('\n')); }},
        {"breaks the line between its sentences",
         {1, 2, 3, 4, 5, 6, 12},
         {38},
         [](const QString& t) { return t.count(QLatin1Char('\n')) == 1; }},
        {"ends with an ideographic space",
         {0},
         {32, 35, 36},
         [ideographicSpace](const QString& t) { return t.endsWith(ideographicSpace); }},
        {"ends without an ideographic space",
         {1},
         {32, 35, 36},
         [ideographicSpace](const QString& t) { return !t.endsWith(ideographicSpace); }},
        // The status bar puts the next hint right after these, so every language whose sentences are
        // separated by blanks keeps the trailing one.
        {"ends with one blank",
         {0, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16},
         {14, 15},
         [](const QString& t) { return t.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1String("  ")); }},
        {"holds two blanks before the Shift hint",
         {0},
         {27},
         [](const QString& t) { return t.contains(QLatin1String("angles  by holding Shift")); }},
    };
    coverage.equalIds = {{11, 12}};
    return coverage;
}
